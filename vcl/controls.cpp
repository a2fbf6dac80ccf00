#include "vcl/controls.h"

#include "vcl/forms.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

namespace vcl {

TControl::TControl(TForm* AParent, QWidget* widget, const QString& name, TBounds bounds, bool visible)
    : TComponent(AParent), FParent(AParent), FWidget(widget), FBounds(bounds), FPlaced(bounds), FVisible(visible)
{
    SetName(name);
    widget->setObjectName(name);
    widget->setParent(FParent->ClientArea());
    widget->setGeometry(BoundsRect());
    widget->setVisible(visible);
    FParent->ControlBoundsChanged();
}

TControl::~TControl()
{
    delete FWidget.data();
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    const TBounds bounds{left, top, width, height};
    if (bounds == FBounds)
        return;
    FBounds = bounds;
    FParent->ControlBoundsChanged();
}

void TControl::SetAnchors(const TAnchors& anchors)
{
    if (anchors == FAnchors)
        return;
    FAnchors = anchors;
    FParent->ControlBoundsChanged();
}

void TControl::Place(QSize surplus)
{
    TBounds placed = FBounds;
    const auto along = [](int& start, int& length, bool fromStart, bool fromEnd, int more) {
        if (fromStart && fromEnd)
            length += more;
        else if (fromEnd)
            start += more;
    };
    along(placed.Left, placed.Width, FAnchors.akLeft, FAnchors.akRight, surplus.width());
    along(placed.Top, placed.Height, FAnchors.akTop, FAnchors.akBottom, surplus.height());
    if (placed == FPlaced && FWidget->geometry() == BoundsRect())
        return;
    FPlaced = placed;
    FWidget->setGeometry(BoundsRect());
}

void TControl::SetVisible(bool visible)
{
    if (visible == FVisible)
        return;
    FVisible = visible;
    ShowVisibility();
}

void TControl::ShowVisibility()
{
    FWidget->setVisible(FVisible);
}

void TControl::SetAccessibility(const QString& name, const QString& description)
{
    FWidget->setAccessibleName(name);
    FWidget->setAccessibleDescription(description);
}

void TControl::SetHint(const QString& hint)
{
    FHint = hint;
    FWidget->setToolTip(hint); // graphic controls take no mouse: their form shows their tips
}

void TControl::Invalidate()
{
    FWidget->update();
}

class TGraphicControl::Surface : public QWidget {
public:
    explicit Surface(TGraphicControl& control) : FControl(control)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }
    const TGraphicControl& Control() const { return FControl; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!FControl.Visible())
            return;
        QPainter canvas(this);
        FControl.Paint(canvas);
    }

private:
    TGraphicControl& FControl;
};

namespace {

// Graphic controls paint on a plain widget; this tells a screen reader what
// they show: a label is static text read by its name (and caption), a picture
// or a line is a graphic.
class SurfaceAccessible : public QAccessibleWidget {
public:
    SurfaceAccessible(QWidget* widget, const TGraphicControl& control)
        : QAccessibleWidget(widget, control.AccessibleText().isNull() ? QAccessible::Graphic : QAccessible::StaticText),
          FControl(control)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = !FControl.Visible();
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        const QString caption = FControl.AccessibleText();
        switch (kind) {
        case QAccessible::Name:
            if (widget()->accessibleName().isEmpty())
                return caption;
            return caption.isEmpty() ? widget()->accessibleName() : widget()->accessibleName() + ": " + caption;
        case QAccessible::Value:
            return caption;
        default:
            return QAccessibleWidget::text(kind);
        }
    }

private:
    const TGraphicControl& FControl;
};

QAccessibleInterface* SurfaceAccessibleFactory(const QString&, QObject* object)
{
    if (auto* surface = dynamic_cast<TGraphicControl::Surface*>(object))
        return new SurfaceAccessible(surface, surface->Control());
    return nullptr;
}

} // namespace

bool IsDecoration(QWidget* widget)
{
    const auto* surface = dynamic_cast<const TGraphicControl::Surface*>(widget);
    return surface && surface->Control().AccessibleText().isEmpty() && widget->accessibleName().isEmpty();
}

TGraphicControl::TGraphicControl(TForm* AParent, const QString& name, TBounds bounds, bool visible)
    : TControl(AParent, new Surface(*this), name, bounds, visible)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(SurfaceAccessibleFactory);
        return true;
    }();
    (void)factoryInstalled;
    AParent->StackBelowWindowedControls(Handle());
    Handle()->show(); // hidden or not, the surface stays: only its painting stops
}

void TGraphicControl::ShowVisibility()
{
    Invalidate();
}

void TGraphicControl::AccessibleTextChanged()
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent nameChanged(Handle(), QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nameChanged);
}

TWinControl::TWinControl(TForm* AParent, QWidget* widget, const QString& name, TBounds bounds, bool visible,
                         int tabOrder)
    : TControl(AParent, widget, name, bounds, visible), FTabOrder(tabOrder)
{
    widget->setFocusPolicy(Qt::StrongFocus);
    widget->raise();
    AParent->UpdateTabOrder();
}

void TWinControl::SetFocus()
{
    Handle()->setFocus(Qt::OtherFocusReason);
}

} // namespace vcl
