#pragma once
// Pictures, filled shapes, bevel lines and timers.
#include "vcl/controls.h"
#include "vcl/graphics.h"

#include <QPixmap>
#include <QPoint>
#include <functional>
#include <memory>

class QTimer;

namespace vcl {

// A picture drawn at its natural size from the top-left corner and clipped to
// the control. AutoSize gives the control the picture's size; Transparent
// leaves undrawn every pixel of the colour of the bottom-left pixel.
class TImage : public TGraphicControl {
public:
    struct Props {
        QString Name{};
        TBounds Bounds{};
        QString Picture{}; // a file or resource path; "name@2x.png" beside it serves sharp screens
        bool AutoSize = false;
        bool Transparent = false;
        bool Visible = true;
    };

    TImage(TForm* AParent, const Props& props);

    const QPixmap& Picture() const;
    void LoadPicture(const QString& path);
    bool AutoSize() const { return FAutoSize; }
    bool Transparent() const { return FTransparent; }

protected:
    void Paint(QPainter& canvas) override;

private:
    QString FFile;
    qreal FRatio = 1.0;
    mutable QPixmap FPicture; // decoded on first use
    bool FAutoSize;
    bool FTransparent;
};

// A rectangle filled with a solid brush and drawn with a clear pen (no outline).
class TShape : public TGraphicControl {
public:
    struct Props {
        QString Name{};
        TBounds Bounds{};
        TColor BrushColor = clBlack;
        bool Visible = true;
    };

    TShape(TForm* AParent, const Props& props);

    TColor BrushColor() const { return FBrushColor; }
    void SetBrushColor(TColor color);

protected:
    void Paint(QPainter& canvas) override;

private:
    TColor FBrushColor;
};

enum class TBevelShape { bsLeftLine, bsBottomLine };
enum class TBevelStyle { bsLowered, bsRaised };

// A two-pixel line along one edge: highlight then shadow when raised, the
// other way round when lowered.
class TBevel : public TGraphicControl {
public:
    struct Props {
        QString Name{};
        TBounds Bounds{};
        TBevelShape Shape = TBevelShape::bsLeftLine;
        TBevelStyle Style = TBevelStyle::bsRaised;
        bool Visible = true;
    };

    TBevel(TForm* AParent, const Props& props);

    TBevelShape Shape() const { return FShape; }
    TBevelStyle Style() const { return FStyle; }

protected:
    void Paint(QPainter& canvas) override;

private:
    TBevelShape FShape;
    TBevelStyle FStyle;
};

using TPaintEvent = std::function<void(TObject* Sender, QPainter& Canvas)>;
enum class TMouseButton { mbLeft, mbMiddle };
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, QPoint Where)>;
// Key is a Qt::Key; a handler that acts on it sets it to 0, and a key left
// alone goes on to the form (its shortcuts).
using TKeyEvent = std::function<void(TObject* Sender, int& Key, Qt::KeyboardModifiers Shift)>;
// WheelDelta in eighths of a degree (120 a notch, up or away positive), at
// MousePos in the box's pixels; a handler that acts on it sets Handled, and
// a turn left alone scrolls the form.
using TMouseWheelEvent = std::function<void(TObject* Sender, Qt::KeyboardModifiers Shift, int WheelDelta, QPoint MousePos, bool& Handled)>;

// A surface its form paints in OnPaint. Unlike a picture it takes the focus
// (in its TabOrder), the mouse and the keyboard, so a form can offer drawing
// on it with either. Repaint() asks for OnPaint again.
class TPaintBox : public TWinControl {
public:
    struct Props {
        QString Name{};
        TBounds Bounds{};
        int TabOrder = 0;
        bool Visible = true;
    };

    TPaintBox(TForm* AParent, const Props& props);

    void Repaint();

    // While the box has the keyboard focus, a frame this wide in the
    // palette's highlight colour is drawn around its edge, over OnPaint's.
    static constexpr int kFocusFrameWidth = 2;

    TPaintEvent OnPaint;
    TMouseEvent OnMouseDown; // the left or middle button, in the box's own pixels
    TMouseEvent OnMouseMove; // while one of them is down
    TMouseEvent OnMouseUp;
    TKeyEvent OnKeyDown;
    TMouseWheelEvent OnMouseWheel;

private:
    class Surface;
};

// Raises OnTimer every Interval milliseconds while Enabled.
class TTimer : public TComponent {
public:
    struct Props {
        QString Name{};
        int Interval = 1000;
        bool Enabled = true;
    };

    TTimer(TComponent* AOwner, const Props& props);
    ~TTimer() override;

    int Interval() const;
    void SetInterval(int milliseconds);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool enabled);
    bool Running() const;
    int RemainingTime() const; // ms until the next tick, -1 when stopped

    TNotifyEvent OnTimer;

private:
    void UpdateTimer();

    std::unique_ptr<QTimer> FTimer;
    bool FEnabled;
};

} // namespace vcl
