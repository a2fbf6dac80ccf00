/*
 * Draws pictures, solid rectangles and two-tone edge lines, runs a repeating timer, and gives a
 * form a surface it can paint and take input on. A picture loads in two steps: LoadPicture settles
 * the file, its pixel ratio and the control's size, and Picture decodes the pixels when Paint or a
 * caller first asks. Both timer setters end in UpdateTimer, which alone starts or stops the
 * QTimer. The paint box's inner widget receives Qt's events and hands them to the box's handlers
 * through RaiseEvent; it has to be attached to its box first, and until then it raises nothing.
 */
#include "vcl/extctrls.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QFocusEvent>
#include <QPainter>
#include <QPen>
#include <QTimer>
#include <QWheelEvent>

namespace vcl {

namespace {

// Every pixel of the bottom-left pixel's colour made fully transparent.
QPixmap WithTransparentKey(const QPixmap& picture)
{
    // The loops below read each scan line as an array of QRgb, which holds only for a 32-bit
    // format; ARGB32 also gives the alpha that the key needs.
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    // Alpha is forced to opaque here and in the comparison, so only red, green and blue decide a
    // match. The picture must not be null, since the last row is read unconditionally; Picture
    // checks that before calling.
    const QRgb key = image.pixel(0, image.height() - 1) | 0xFF000000u;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] | 0xFF000000u) == key)
                line[x] = 0;
    }
    QPixmap keyed = QPixmap::fromImage(image);
    keyed.setDevicePixelRatio(picture.devicePixelRatio());
    return keyed;
}

// "name@2x.png" beside "name.png" serves screens scaled by more than 1.
QString SharpestFile(const QString& path, qreal* ratio)
{
    *ratio = 1.0;
    // Without an application object there is no screen ratio to ask for, and the plain file is
    // used.
    if (qApp && qApp->devicePixelRatio() > 1.0) {
        const QFileInfo info(path);
        const QString twice = info.path() + '/' + info.completeBaseName() + "@2x." + info.suffix();
        if (QFileInfo::exists(twice)) {
            *ratio = 2.0;
            return twice;
        }
    }
    return path;
}

} // namespace

TImage::TImage(TForm* AParent, const Props& props)
    : TGraphicControl(AParent, props.Name, props.Bounds, props.Visible),
      FAutoSize(props.AutoSize),
      FTransparent(props.Transparent)
{
    if (!props.Picture.isEmpty())
        LoadPicture(props.Picture);
}

void TImage::LoadPicture(const QString& path)
{
    // Only the size is read now; the pixels are decoded when first needed, so
    // a picture that starts hidden costs nothing at start-up.
    FFile = SharpestFile(path, &FRatio);
    // Emptying the cache is what makes Picture decode the new file instead of returning the
    // previous pixels.
    FPicture = QPixmap();
    const QSize pixels = OwnPictureSize(FFile);
    // Divides by the ratio because bounds are in logical pixels: a 64x32 file at ratio 2 gives a
    // 32x16 control. The corner comes from the laid-out bounds, and a size that cannot be read
    // leaves the bounds as they were.
    if (FAutoSize && pixels.isValid())
        SetBounds(LaidOut().Left, LaidOut().Top, qRound(pixels.width() / FRatio), qRound(pixels.height() / FRatio));
    Invalidate();
}

const QPixmap& TImage::Picture() const
{
    // A null pixmap means "not decoded yet", so a file that fails to decode is tried again on the
    // next call. With no file set, the result is simply a null pixmap.
    if (FPicture.isNull() && !FFile.isEmpty()) {
        FPicture = QPixmap::fromImage(ReadOwnPicture(FFile));
        if (FTransparent && !FPicture.isNull())
            FPicture = WithTransparentKey(FPicture);
        // Set last so it applies whether or not the pixmap was replaced by its keyed copy; it
        // makes the drawn size agree with the one LoadPicture computed.
        FPicture.setDevicePixelRatio(FRatio);
    }
    return FPicture;
}

void TImage::Paint(QPainter& canvas)
{
    // Only matters when the screen's ratio differs from the picture's (1.5 from 2).
    canvas.setRenderHint(QPainter::SmoothPixmapTransform);
    canvas.drawPixmap(0, 0, Picture());
}

TShape::TShape(TForm* AParent, const Props& props)
    : TGraphicControl(AParent, props.Name, props.Bounds, props.Visible), FBrushColor(props.BrushColor)
{
}

void TShape::SetBrushColor(TColor color)
{
    if (color == FBrushColor)
        return;
    FBrushColor = color;
    Invalidate();
}

void TShape::Paint(QPainter& canvas)
{
    canvas.fillRect(QRect(0, 0, Width(), Height()), ToQColor(FBrushColor));
}

TBevel::TBevel(TForm* AParent, const Props& props)
    : TGraphicControl(AParent, props.Name, props.Bounds, props.Visible), FShape(props.Shape), FStyle(props.Style)
{
}

void TBevel::Paint(QPainter& canvas)
{
    const bool raised = FStyle == TBevelStyle::bsRaised;
    const QColor first = ToQColor(raised ? clBtnHighlight : clBtnShadow);
    const QColor second = ToQColor(raised ? clBtnShadow : clBtnHighlight);
    switch (FShape) {
    case TBevelShape::bsLeftLine:
        canvas.fillRect(QRect(0, 0, 1, Height()), first);
        canvas.fillRect(QRect(1, 0, 1, Height()), second);
        break;
    case TBevelShape::bsBottomLine:
        // With a height of 10 the two tones fill rows 8 and 9, the last rows inside the control.
        canvas.fillRect(QRect(0, Height() - 2, Width(), 1), first);
        canvas.fillRect(QRect(0, Height() - 1, Width(), 1), second);
        break;
    }
}

TTimer::TTimer(TComponent* AOwner, const Props& props)
    : TComponent(AOwner), FTimer(std::make_unique<QTimer>()), FEnabled(props.Enabled)
{
    SetName(props.Name);
    FTimer->setObjectName(props.Name);
    FTimer->setTimerType(Qt::PreciseTimer); // ticks on the interval, not up to 5 % late
    FTimer->setInterval(props.Interval);
    // OnTimer is looked up at each tick, so it can be assigned or replaced after construction. The
    // connection ends with FTimer, which this object owns, so the captured pointer does not
    // outlive it.
    QObject::connect(FTimer.get(), &QTimer::timeout, FTimer.get(), [this] { RaiseEvent(OnTimer, this); });
    UpdateTimer();
}

TTimer::~TTimer() = default;

int TTimer::Interval() const
{
    return FTimer->interval();
}

void TTimer::SetInterval(int milliseconds)
{
    FTimer->setInterval(milliseconds);
    // Starting again counts the new interval from now. An interval of 0 stops the ticks but leaves
    // FEnabled set, so a later positive interval resumes them.
    UpdateTimer();
}

void TTimer::SetEnabled(bool enabled)
{
    FEnabled = enabled;
    UpdateTimer();
}

bool TTimer::Running() const
{
    return FTimer->isActive();
}

int TTimer::RemainingTime() const
{
    return FTimer->remainingTime();
}

void TTimer::UpdateTimer()
{
    // A QTimer with interval 0 would fire on every pass of the event loop; here zero means
    // stopped. Calling start on a running timer restarts its countdown, so enabling it twice
    // delays the next tick.
    if (FEnabled && FTimer->interval() > 0)
        FTimer->start();
    else
        FTimer->stop();
}

class TPaintBox::Surface : public QWidget {
public:
    void Attach(TPaintBox* box) { FBox = box; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter canvas(this);
        if (FBox && FBox->OnPaint) {
            // The save and restore pair keeps a transform or pen set by the handler from shifting
            // or restyling the focus frame.
            canvas.save();
            RaiseEvent([&](TObject* sender) { FBox->OnPaint(sender, canvas); }, FBox);
            canvas.restore();
        }
        if (hasFocus())
            DrawFocusFrame(canvas);
    }
    // Over whatever was painted, so a keyboard user sees where the keys go.
    void DrawFocusFrame(QPainter& canvas) const
    {
        canvas.setClipping(false);
        canvas.setRenderHint(QPainter::Antialiasing, false);
        canvas.setBrush(Qt::NoBrush);
        canvas.setPen(QPen(palette().color(QPalette::Highlight), kFocusFrameWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        // The pen is centred on its path, so half its width is kept inside: in a 100x50 box the
        // path runs from (1,1) to (99,49) and the stroke reaches exactly to the edges.
        const int inset = kFocusFrameWidth / 2;
        canvas.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
    }
    void focusInEvent(QFocusEvent* event) override
    {
        QWidget::focusInEvent(event);
        // The frame depends on hasFocus, so gaining or losing the focus needs a repaint.
        update();
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QWidget::focusOutEvent(event);
        update();
    }
    // The conditional yields a copy of the handler, so one that reassigns its own event while
    // running does not destroy itself.
    void mousePressEvent(QMouseEvent* event) override { Mouse(event, FBox ? FBox->OnMouseDown : TMouseEvent()); }
    void mouseMoveEvent(QMouseEvent* event) override { Mouse(event, FBox ? FBox->OnMouseMove : TMouseEvent()); }
    void mouseReleaseEvent(QMouseEvent* event) override { Mouse(event, FBox ? FBox->OnMouseUp : TMouseEvent()); }

    void wheelEvent(QWheelEvent* event) override
    {
        bool handled = false;
        // A purely horizontal turn has a vertical delta of 0 and goes to the base class without
        // raising the event.
        const int delta = event->angleDelta().y();
        if (FBox && FBox->OnMouseWheel && delta != 0)
            RaiseEvent([&](TObject* sender) { FBox->OnMouseWheel(sender, event->modifiers(), delta, event->position().toPoint(), handled); }, FBox);
        if (handled)
            event->accept();
        else
            QWidget::wheelEvent(event);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        // The handler gets a copy of the key by reference; zeroing it marks the key as used and
        // leaves the event's own key unchanged.
        int key = event->key();
        if (FBox && FBox->OnKeyDown)
            RaiseEvent([&](TObject* sender) { FBox->OnKeyDown(sender, key, event->modifiers()); }, FBox);
        if (key == 0)
            event->accept();
        else
            QWidget::keyPressEvent(event);
    }

private:
    void Mouse(QMouseEvent* event, const TMouseEvent& handler)
    {
        // The button pressed or let go, or for a move the one held (the left first).
        const Qt::MouseButtons which = event->type() == QEvent::MouseMove ? event->buttons() : Qt::MouseButtons(event->button());
        const bool left = which & Qt::LeftButton;
        // Other buttons, or an event with no handler, are ignored and so pass to the parent
        // widget, without moving the focus here.
        if ((!left && !(which & Qt::MiddleButton)) || !handler) {
            event->ignore();
            return;
        }
        // Focus is taken before the handler runs, so the keys that follow a click reach this box.
        setFocus(Qt::MouseFocusReason);
        const QPoint where = event->position().toPoint();
        const TMouseButton button = left ? TMouseButton::mbLeft : TMouseButton::mbMiddle;
        RaiseEvent([&](TObject* sender) { handler(sender, button, where); }, FBox);
    }

    TPaintBox* FBox = nullptr; // set once the box is built
};

TPaintBox::TPaintBox(TForm* AParent, const Props& props)
    : TWinControl(AParent, new Surface, props.Name, props.Bounds, props.Visible, props.TabOrder)
{
    // The widget has to be created for the base constructor, before this box is complete, so the
    // link back is made here. The cast holds because the handle is the Surface passed above.
    static_cast<Surface*>(Handle())->Attach(this);
}

void TPaintBox::Repaint()
{
    // update only schedules a paint, so several calls before the event loop runs merge into one
    // OnPaint.
    Handle()->update();
}

} // namespace vcl
