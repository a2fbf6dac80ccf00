#pragma once
// Visible components: graphic controls that paint themselves on the form, and
// windowed controls that wrap a Qt widget and can take the keyboard focus.
#include "vcl/classes.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

class QPainter;

namespace vcl {

class TForm;

struct TBounds {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    friend bool operator==(const TBounds&, const TBounds&) = default;
};

// The sides of its form a control keeps its distance to once the form is
// larger than it was laid out for. Left and top alone, the default, keep it
// where it was laid out; right or bottom alone move it along with that side;
// both sides of a pair stretch it. Smaller than that, the form scrolls.
struct TAnchors {
    bool akLeft = true;
    bool akTop = true;
    bool akRight = false;
    bool akBottom = false;

    friend bool operator==(const TAnchors&, const TAnchors&) = default;
};

class TControl : public TComponent {
public:
    ~TControl() override;

    // Where the control is now, in its form's client area.
    int Left() const { return FPlaced.Left; }
    int Top() const { return FPlaced.Top; }
    int Width() const { return FPlaced.Width; }
    int Height() const { return FPlaced.Height; }
    QRect BoundsRect() const { return {Left(), Top(), Width(), Height()}; }
    // Lays the control out for the form's own size; its anchors place it
    // from there when the form is larger.
    void SetBounds(int left, int top, int width, int height);

    const TAnchors& Anchors() const { return FAnchors; }
    void SetAnchors(const TAnchors& anchors);

    bool Visible() const { return FVisible; }
    void SetVisible(bool visible);

    // What a screen reader says of the control: a short name and a longer description.
    virtual void SetAccessibility(const QString& name, const QString& description);

    // The tip shown while the mouse rests on the control.
    const QString& Hint() const { return FHint; }
    void SetHint(const QString& hint);

    TForm* Parent() const { return FParent; }
    // The Qt widget behind the control, for grabbing and accessibility.
    QWidget* Handle() const { return FWidget; }

protected:
    // Takes the widget and puts it on the parent form's client area.
    TControl(TForm* AParent, QWidget* widget, const QString& name, TBounds bounds, bool visible);
    const TBounds& LaidOut() const { return FBounds; } // what SetBounds was given
    void Invalidate();
    // Shows or hides the control as Visible says.
    virtual void ShowVisibility();

private:
    friend class TForm;
    // Places the widget by its anchors, the form being `surplus` larger than laid out for.
    void Place(QSize surplus);

    TForm* FParent;
    QPointer<QWidget> FWidget;
    TBounds FBounds; // as laid out
    TBounds FPlaced; // as placed by the anchors
    TAnchors FAnchors;
    bool FVisible;
    QString FHint;
};

// Paints itself with QPainter; never takes the focus or the mouse, and lies
// below every windowed control of its form. Hiding it only stops its
// painting, as hiding a drawing should: nothing is announced to assistive
// technology, so pictures that take turns (the banners) stay silent.
// A graphic control with neither text nor an accessible name is decoration,
// and screen readers do not see it at all.
class TGraphicControl : public TControl {
public:
    class Surface;
    // The text a screen reader reads for the control (a label's caption), if any.
    virtual QString AccessibleText() const { return {}; }

protected:
    TGraphicControl(TForm* AParent, const QString& name, TBounds bounds, bool visible);
    virtual void Paint(QPainter& canvas) = 0;
    void ShowVisibility() override;
    // Tells assistive technology that AccessibleText() changed.
    void AccessibleTextChanged();
};

// Whether a widget of a form's client area is a graphic control that is pure
// decoration (no text, no accessible name), which screen readers should skip.
bool IsDecoration(QWidget* widget);

// Wraps an interactive Qt widget; windowed controls lie above graphic ones and
// take the focus in their TabOrder.
class TWinControl : public TControl {
public:
    int TabOrder() const { return FTabOrder; }
    void SetFocus();

protected:
    TWinControl(TForm* AParent, QWidget* widget, const QString& name, TBounds bounds, bool visible, int tabOrder);

private:
    int FTabOrder;
};

} // namespace vcl
