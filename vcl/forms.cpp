#include "vcl/forms.h"

#include "colorcode/decimalseparator.h"
#include "vcl/clipbrd.h"
#include "vcl/controls.h"
#include "vcl/dialogs.h"
#include "vcl/menus.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QHelpEvent>
#include <QImage>
#include <QLibraryInfo>
#include <QLocale>
#include <QMimeData>
#include <QScrollArea>
#include <QShortcut>
#include <QShowEvent>
#include <QStyle>
#include <QToolTip>
#include <QTranslator>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace vcl {

// Set by the TApplication constructor and cleared by its destructor, so it is null outside that
// lifetime.
TApplication* Application = nullptr;

// ---------------------------------------------------------------------------
// TForm

class TForm::Window : public QScrollArea {
public:
    // Runs from the form's initializer list, while the form is still being built, so it only keeps
    // the reference and calls nothing on it.
    explicit Window(TForm& form) : FForm(form)
    {
        setFrameShape(QFrame::NoFrame);
        // Lets the client area fill the window, with scroll bars appearing once the window is
        // smaller than the minimum size set by ControlBoundsChanged.
        setWidgetResizable(true);
        setFocusPolicy(Qt::NoFocus);
        viewport()->setFocusPolicy(Qt::NoFocus);
        viewport()->setAcceptDrops(true); // drops reach a scroll area through its viewport
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QScrollArea::showEvent(event);
        FForm.FirstShown();
    }

    // The right mouse button anywhere in the window; the keyboard's requests
    // come through the form's own shortcuts, which place the menu by the focus.
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        // Menu requests from the keyboard are left to PopupAtFocus.
        if (!FForm.FPopupMenu || event->reason() != QContextMenuEvent::Mouse) {
            event->ignore();
            return;
        }
        FForm.FPopupMenu->Popup(event->globalPos().x(), event->globalPos().y());
    }

    // Closing the main window ends the program, whatever other windows are open.
    void closeEvent(QCloseEvent* event) override
    {
        QScrollArea::closeEvent(event);
        if (event->isAccepted() && Application && Application->MainForm() == &FForm)
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }

    void dragEnterEvent(QDragEnterEvent* event) override { dragMoveEvent(event); }
    void dragMoveEvent(QDragMoveEvent* event) override
    {
        if (TakesFiles(event->mimeData()) || TakesPicture(event->mimeData()))
            event->acceptProposedAction();
        else
            event->ignore();
    }
    // A local file goes first: it is the original, where a picture carried
    // along with it is at best a copy.
    void dropEvent(QDropEvent* event) override
    {
        const QMimeData* data = event->mimeData();
        if (TakesFiles(data)) {
            event->acceptProposedAction();
            const TFileNames files = LocalFilesOf(data);
            RaiseEvent([&](TObject* sender) { FForm.OnDropFiles(sender, files); }, &FForm);
        } else if (TakesPicture(data)) {
            event->acceptProposedAction();
            const TPictureData picture = PictureDataOf(data);
            RaiseEvent([&](TObject* sender) { FForm.OnDropPicture(sender, picture); }, &FForm);
        } else {
            event->ignore();
        }
    }
    bool TakesFiles(const QMimeData* data) const { return FForm.OnDropFiles && !LocalFilesOf(data).isEmpty(); }
    bool TakesPicture(const QMimeData* data) const { return FForm.OnDropPicture && HoldsPicture(data); }

    // The client area grows with the window past the size it was laid out
    // for, and anchored controls follow; graphic controls take no mouse, so
    // their tips are shown from here.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == FForm.FClientArea && event->type() == QEvent::Resize) {
            FForm.PlaceControls();
            RaiseEvent(FForm.OnResize, &FForm);
        }
        if (event->type() != QEvent::ToolTip || watched != FForm.FClientArea)
            return QScrollArea::eventFilter(watched, event);
        const auto* help = static_cast<QHelpEvent*>(event);
        if (!FForm.ShowHintAt(help->pos(), help->globalPos())) {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }

private:
    TForm& FForm;
};

namespace {

// A type of its own, so that the accessibility factory can tell a client area from other widgets.
class ClientAreaWidget : public QWidget {};

// The client area as screen readers see it: its controls, less decoration.
class ClientAreaAccessible : public QAccessibleWidget {
public:
    explicit ClientAreaAccessible(QWidget* area) : QAccessibleWidget(area, QAccessible::Client) {}

    // The count, child and indexOfChild all go through the same filtered list, so their indexes
    // agree. If the first of three child widgets is decoration, the count is 2 and index 0 is the
    // second widget.
    int childCount() const override { return int(Children().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> children = Children();
        return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return int(Children().indexOf(qobject_cast<QWidget*>(child->object())));
    }

private:
    QList<QWidget*> Children() const
    {
        QList<QWidget*> children;
        // Child windows are left out because they are top-level windows of their own, not content
        // of this area.
        for (QObject* object : widget()->children())
            if (auto* child = qobject_cast<QWidget*>(object); child && !child->isWindow() && !IsDecoration(child))
                children << child;
        return children;
    }
};

// Qt offers objects of other kinds here too; returning null leaves them to the other factories.
QAccessibleInterface* ClientAreaAccessibleFactory(const QString&, QObject* object)
{
    if (auto* area = dynamic_cast<ClientAreaWidget*>(object))
        return new ClientAreaAccessible(area);
    return nullptr;
}

} // namespace

TForm::TForm(TComponent* AOwner) : TComponent(AOwner), FWindow(std::make_unique<Window>(*this))
{
    RegisterFontSubstitutes();
    // A static initializer runs once per process, so the factory is installed once however many
    // forms are created.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(ClientAreaAccessibleFactory);
        return true;
    }();
    (void)factoryInstalled;
    auto* client = new ClientAreaWidget;
    client->setObjectName(QStringLiteral("ClientArea"));
    client->setAutoFillBackground(true);
    // The scroll area takes ownership of the client area, which is therefore destroyed with the
    // window.
    FWindow->setWidget(client);
    FClientArea = client;
    client->installEventFilter(FWindow.get());
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)}) {
        auto* shortcut = new QShortcut(keys, FWindow.get());
        QObject::connect(shortcut, &QShortcut::activated, FWindow.get(), [this] { PopupAtFocus(); });
    }
    // Pushes the fields' initial values into the window, so that Color and Font match what is
    // shown from the start.
    SetColor(FColor);
    SetFont(FFont);
}

TForm::~TForm()
{
    if (Application)
        Application->FormDestroyed(this);
    DestroyComponents(); // the controls' widgets live inside our window
}

void TForm::SetBounds(int left, int top, int width, int height)
{
    FWindow->move(left, top);
    FLaidOutFor = QSize(width - 2 * kFrameWidth, height - 2 * kFrameWidth - kCaptionHeight);
    FWindow->resize(FLaidOutFor);
    PlaceControls();
}

int TForm::ClientWidth() const
{
    return FWindow->width();
}

int TForm::ClientHeight() const
{
    return FWindow->height();
}

void TForm::SetClientHeight(int height)
{
    FWindow->resize(FWindow->width(), height);
}

QString TForm::Caption() const
{
    return FWindow->windowTitle();
}

void TForm::SetCaption(const QString& caption)
{
    FWindow->setWindowTitle(caption);
}

// The form's colour is its own, not the desktop's, so every colour drawn on it
// comes from the style's own light palette: a dark desktop's white text would
// not stand out from a button face that stays light.
void TForm::SetColor(TColor color)
{
    FColor = color;
    QPalette palette = FWindow->style()->standardPalette();
    palette.setColor(QPalette::Window, ToQColor(color));
    palette.setColor(QPalette::Button, ToQColor(color));
    FWindow->setPalette(palette);
}

void TForm::SetFont(const TFont& font)
{
    FFont = font;
    FWindow->setFont(font.ToQFont());
}

void TForm::Show()
{
    FWindow->show();
}

void TForm::BringToFront()
{
    // A hidden window can be neither raised nor activated to any effect, so it is shown first.
    FWindow->show();
    FWindow->raise();
    FWindow->activateWindow();
}

void TForm::SetPopupMenu(TPopupMenu* menu)
{
    // The items' actions are also added to the window, which makes their shortcuts work while the
    // menu is closed. The old menu's actions must come off first or its shortcuts would stay live.
    // The items are taken as they stand at this call.
    if (FPopupMenu)
        for (TMenuItem* item : FPopupMenu->Items())
            FWindow->removeAction(item->Handle());
    FPopupMenu = menu;
    if (FPopupMenu)
        for (TMenuItem* item : FPopupMenu->Items())
            FWindow->addAction(item->Handle());
}

void TForm::PopupAtFocus()
{
    if (!FPopupMenu)
        return;
    // Just below the focused control, or at the top left of the window.
    QWidget* focus = FWindow->focusWidget();
    // The window keeps a focus widget even while inactive. It counts only when it lies inside the
    // window; otherwise the menu opens at the client area's origin, with no height added.
    const bool focusInside = focus && FWindow->isAncestorOf(focus);
    QWidget* anchor = focusInside ? focus : FClientArea.data();
    const QPoint below = anchor->mapToGlobal(QPoint(0, focusInside ? anchor->height() : 0));
    FPopupMenu->Popup(below.x(), below.y());
}

// The hint of the topmost visible control under a point of the client area.
bool TForm::ShowHintAt(const QPoint& where, const QPoint& globalWhere)
{
    // Walks backwards so that of two overlapping controls the later component wins. A control with
    // no hint is passed over and does not hide the hint of one beneath it.
    const auto& components = Components();
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
        const auto* control = dynamic_cast<const TControl*>(*it);
        if (control && control->Visible() && !control->Hint().isEmpty() && control->BoundsRect().contains(where)) {
            // Giving Qt the control's rectangle makes the tip vanish when the mouse leaves that
            // control.
            QToolTip::showText(globalWhere, control->Hint(), FClientArea, control->BoundsRect());
            return true;
        }
    }
    return false;
}

QWidget* TForm::Handle() const
{
    return FWindow.get();
}

QWidget* TForm::ClientArea() const
{
    return FClientArea;
}

void TForm::FirstShown()
{
    if (FShownOnce)
        return;
    // Set before OnShow, so a handler that causes another show event does not run this again.
    // Focus is chosen afterwards, so it respects controls the handler showed, hid or reordered.
    FShownOnce = true;
    RaiseEvent(OnShow, this);
    FocusFirstControl();
}

void TForm::FocusFirstControl()
{
    TWinControl* first = nullptr;
    // The strict comparison keeps the earlier component on a tie: tab orders 2, 0, 0 select the
    // second. With no visible windowed control the focus is left alone.
    for (TComponent* component : Components())
        if (auto* windowed = dynamic_cast<TWinControl*>(component))
            if (windowed->Visible() && (!first || windowed->TabOrder() < first->TabOrder()))
                first = windowed;
    if (first)
        first->SetFocus();
}

void TForm::ControlBoundsChanged()
{
    // The scroll range covers every control as laid out, visible or not.
    QRect covered;
    for (TComponent* component : Components())
        if (auto* control = dynamic_cast<TControl*>(component)) {
            const TBounds& laidOut = control->LaidOut();
            covered |= QRect(laidOut.Left, laidOut.Top, laidOut.Width, laidOut.Height);
        }
    FClientArea->setMinimumSize(std::max(0, covered.right() + 1), std::max(0, covered.bottom() + 1));
    PlaceControls();
}

void TForm::PlaceControls()
{
    const QSize laidOutFor = FLaidOutFor.expandedTo(FClientArea->minimumSize());
    const QSize surplus = (FClientArea->size() - laidOutFor).expandedTo(QSize(0, 0));
    for (TComponent* component : Components())
        if (auto* control = dynamic_cast<TControl*>(component))
            control->Place(surplus);
}

void TForm::StackBelowWindowedControls(QWidget* widget)
{
    // Going directly under the first windowed control keeps graphic controls in creation order
    // among themselves: label A, button B, then image C end up stacked A, C, B. stackUnder needs
    // both widgets to share a parent. With no windowed control the order stays as it is.
    for (TComponent* component : Components())
        if (auto* windowed = dynamic_cast<TWinControl*>(component)) {
            widget->stackUnder(windowed->Handle());
            return;
        }
}

void TForm::UpdateTabOrder()
{
    std::vector<TWinControl*> order;
    for (TComponent* component : Components())
        if (auto* windowed = dynamic_cast<TWinControl*>(component))
            order.push_back(windowed);
    // Stable, so controls with equal TabOrder keep creation order: values 1, 0, 1 give second,
    // first, third.
    std::stable_sort(order.begin(), order.end(),
                     [](const TWinControl* a, const TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
    // Qt links one pair at a time, so the pairs must run from first to last: for a, b, c that is
    // (a, b) and then (b, c).
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1]->Handle(), order[i]->Handle());
}

// ---------------------------------------------------------------------------
// TApplication

class TApplication::LocaleWatcher : public QObject {
public:
    explicit LocaleWatcher(TApplication& application) : FApplication(application) {}

protected:
    // Installed on the application object, so it sees events for the objects in the GUI thread. It
    // always returns false, so the locale change still reaches its receiver.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt hands the announcement to the application and then to every
        // widget; reading it once per window is plenty.
        if (event->type() == QEvent::LocaleChange
            && (watched == qApp || (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())))
            FApplication.ReadRegionalSettings();
        return false;
    }

private:
    TApplication& FApplication;
};

namespace {

QtMessageHandler gPreviousHandler = nullptr;
// Points at a local vector in Initialize and is set only while HoldStartupMessages is installed;
// the handler uses it without a null test.
std::vector<std::pair<QtMsgType, QString>>* gHeldMessages = nullptr;

// While the window system starts, Qt's own complaints are held back; if it
// cannot start at all, the user gets one plain line instead of an abort.
void HoldStartupMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) {
        const char* display = std::getenv("DISPLAY");
        std::fprintf(stderr,
                     "Cromabanda: no se puede abrir la ventana: no hay ninguna pantalla disponible "
                     "(DISPLAY=%s).\n",
                     display && *display ? display : "sin definir");
        // _Exit skips destructors and exit handlers and need not flush streams, so the line is
        // flushed by hand.
        std::fflush(stderr);
        std::_Exit(1);
    }
    gHeldMessages->emplace_back(type, message);
}

} // namespace

// Touches no Qt application yet; the arguments are kept for Initialize to build one from.
TApplication::TApplication(int& argc, char** argv) : TComponent(nullptr), FArgc(argc), FArgv(argv)
{
    Application = this;
}

TApplication::~TApplication()
{
    DestroyComponents(); // forms go before Qt does
    // Clears the global only if it still refers to this object, so a newer application's pointer
    // survives.
    if (Application == this)
        Application = nullptr;
}

void TApplication::Initialize()
{
    if (!QCoreApplication::instance()) {
        std::vector<std::pair<QtMsgType, QString>> held;
        gHeldMessages = &held;
        gPreviousHandler = qInstallMessageHandler(HoldStartupMessages);
        FOwnQApplication = std::make_unique<QApplication>(FArgc, FArgv);
        qInstallMessageHandler(gPreviousHandler);
        gHeldMessages = nullptr;
        for (const auto& [type, message] : held)
            qt_message_output(type, QMessageLogContext(), message);
    }
    LoadProgramResources();
    TranslateQtsOwnTexts();
    FLocaleWatcher = std::make_unique<LocaleWatcher>(*this);
    qApp->installEventFilter(FLocaleWatcher.get());
    ReadRegionalSettings();
}

void TApplication::LoadProgramResources()
{
    // The program's icon, in every size it has, as :/MAINICON/<size>.png.
    QIcon icon;
    for (const QFileInfo& file : QDir(QStringLiteral(":/MAINICON")).entryInfoList(QDir::Files)) {
        if (const QImage picture = ReadOwnPicture(file.filePath()); !picture.isNull())
            icon.addPixmap(QPixmap::fromImage(picture));
    }
    if (!icon.isNull())
        SetIcon(icon);

    // The version record: "Key=Value" lines in :/VERSIONINFO (file and product
    // versions, the program's internal name and its desktop entry).
    QFile record(QStringLiteral(":/VERSIONINFO"));
    if (record.open(QIODevice::ReadOnly | QIODevice::Text)) {
        while (!record.atEnd()) {
            const QString line = QString::fromUtf8(record.readLine()).trimmed();
            const qsizetype equals = line.indexOf('=');
            if (equals > 0)
                FVersionInfo.insert(line.left(equals), line.mid(equals + 1));
        }
    }
    QCoreApplication::setApplicationVersion(FVersionInfo.value(QStringLiteral("FileVersion")));
    if (FVersionInfo.contains(QStringLiteral("InternalName")))
        QCoreApplication::setApplicationName(FVersionInfo.value(QStringLiteral("InternalName")));
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(FVersionInfo.value(QStringLiteral("DesktopEntry")));
}

// The program speaks Spanish whatever the desktop's language, and so do the
// texts Qt writes itself: the file dialog's, an edit box's menu. Debian ships
// them in qt6-translations-l10n; without it they stay in English.
void TApplication::TranslateQtsOwnTexts()
{
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        && QCoreApplication::installTranslator(translator.get()))
        FQtTexts = std::move(translator);
}

void TApplication::SetIcon(const QIcon& icon)
{
    QApplication::setWindowIcon(icon);
}

int TApplication::Run()
{
    // A main form is optional: without one the event loop still runs, and its exit code is
    // returned either way.
    if (FMainForm) {
        FMainForm->Show();
        FMainForm->Handle()->activateWindow(); // the window manager may still say no
    }
    return QApplication::exec();
}

void TApplication::ReadRegionalSettings()
{
    // Cached here at start-up and again on each locale change the watcher picks up.
    FDecimalSeparator = QString::fromStdString(colorcode::userDecimalSeparator());
}

void TApplication::HandleException(TObject*)
{
    QString message;
    try {
        // Rethrows the exception being handled, to learn its type, so this must be called from
        // inside a catch block; with no active exception, throw ends the program. The text is
        // copied out before the dialog opens, since what() belongs to the exception, and is read
        // as UTF-8.
        throw;
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
        message = QStringLiteral("Se produjo un error desconocido.");
    }
    MessageDlg(message, TMsgDlgType::mtError);
}

} // namespace vcl
