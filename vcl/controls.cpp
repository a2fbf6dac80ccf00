#include "vcl/controls.h"

#include "vcl/forms.h"

#include <QPainter>

namespace vcl {

TControl::TControl(TForm* AParent, QWidget* widget, const QString& name, TBounds bounds, bool visible)
    : TComponent(AParent), FParent(AParent), FWidget(widget), FBounds(bounds), FVisible(visible)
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
    if (bounds.Left == FBounds.Left && bounds.Top == FBounds.Top && bounds.Width == FBounds.Width
        && bounds.Height == FBounds.Height)
        return;
    FBounds = bounds;
    FWidget->setGeometry(BoundsRect());
    FParent->ControlBoundsChanged();
}

void TControl::SetVisible(bool visible)
{
    if (visible == FVisible)
        return;
    FVisible = visible;
    FWidget->setVisible(visible);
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

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter canvas(this);
        FControl.Paint(canvas);
    }

private:
    TGraphicControl& FControl;
};

TGraphicControl::TGraphicControl(TForm* AParent, const QString& name, TBounds bounds, bool visible)
    : TControl(AParent, new Surface(*this), name, bounds, visible)
{
    AParent->StackBelowWindowedControls(Handle());
}

TWinControl::TWinControl(TForm* AParent, QWidget* widget, const QString& name, TBounds bounds, bool visible,
                         int tabOrder)
    : TControl(AParent, widget, name, bounds, visible), FTabOrder(tabOrder)
{
    widget->setFocusPolicy(Qt::StrongFocus);
    widget->raise();
    AParent->UpdateTabOrder();
}

void TWinControl::SetTabOrder(int order)
{
    FTabOrder = order;
    Parent()->UpdateTabOrder();
}

void TWinControl::SetFocus()
{
    Handle()->setFocus(Qt::OtherFocusReason);
}

} // namespace vcl
