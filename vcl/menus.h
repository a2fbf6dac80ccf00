#pragma once
// Popup menus and their items. An item's shortcut works whenever the window
// that shows its menu is active, not only while the menu is open.
#include "vcl/classes.h"

#include <QKeySequence>
#include <QString>
#include <memory>
#include <vector>

class QAction;
class QMenu;

namespace vcl {

using TShortCut = QKeySequence;

// One command of a menu: its caption ("&" before the access key), its
// shortcut, and OnClick, raised when the user picks it either way.
class TMenuItem : public TComponent {
public:
    struct Props {
        QString Name{};
        QString Caption{};
        TShortCut ShortCut{};
    };

    TMenuItem(TComponent* AOwner, const Props& props);
    ~TMenuItem() override;

    QString Caption() const;
    TShortCut ShortCut() const;
    void Click(); // as if the user picked it

    TNotifyEvent OnClick;

    QAction* Handle() const { return FAction.get(); }

private:
    std::unique_ptr<QAction> FAction;
};

// A menu that opens where the user asks for it: the right mouse button, the
// Menu key or Shift+F10 (see TForm::SetPopupMenu).
class TPopupMenu : public TComponent {
public:
    struct Props {
        QString Name{};
    };

    TPopupMenu(TComponent* AOwner, const Props& props);
    ~TPopupMenu() override;

    void Add(TMenuItem* item);
    const std::vector<TMenuItem*>& Items() const { return FItems; }

    // Opens the menu with its top-left corner at a point on the screen.
    void Popup(int X, int Y);
    bool Visible() const;

    QMenu* Handle() const { return FMenu.get(); }

private:
    std::unique_ptr<QMenu> FMenu;
    std::vector<TMenuItem*> FItems;
};

} // namespace vcl
