#include "vcl/menus.h"

#include <QAction>
#include <QMenu>

namespace vcl {

TMenuItem::TMenuItem(TComponent* AOwner, const Props& props)
    : TComponent(AOwner), FAction(std::make_unique<QAction>(props.Caption))
{
    SetName(props.Name);
    FAction->setObjectName(props.Name);
    FAction->setShortcut(props.ShortCut);
    FAction->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(FAction.get(), &QAction::triggered, FAction.get(), [this] { RaiseEvent(OnClick, this); });
}

TMenuItem::~TMenuItem() = default;

QString TMenuItem::Caption() const
{
    return FAction->text();
}

TShortCut TMenuItem::ShortCut() const
{
    return FAction->shortcut();
}

void TMenuItem::Click()
{
    FAction->trigger();
}

TPopupMenu::TPopupMenu(TComponent* AOwner, const Props& props) : TComponent(AOwner), FMenu(std::make_unique<QMenu>())
{
    SetName(props.Name);
    FMenu->setObjectName(props.Name);
}

TPopupMenu::~TPopupMenu()
{
    DestroyComponents(); // the items' actions go before the menu that shows them
}

void TPopupMenu::Add(TMenuItem* item)
{
    FItems.push_back(item);
    FMenu->addAction(item->Handle());
}

void TPopupMenu::Popup(int X, int Y)
{
    FMenu->popup(QPoint(X, Y));
}

bool TPopupMenu::Visible() const
{
    return FMenu->isVisible();
}

} // namespace vcl
