#pragma once
// The application object and its forms.
#include "vcl/classes.h"
#include "vcl/clipbrd.h"
#include "vcl/graphics.h"

#include <QIcon>
#include <QMap>
#include <QPointer>
#include <QSize>
#include <QStringList>
#include <functional>
#include <memory>

class QApplication;
class QScrollArea;
class QTranslator;
class QWidget;

namespace vcl {

class TControl;
class TPopupMenu;

// Files dropped on a form from a file manager: local paths, in the order given.
using TDropFilesEvent = std::function<void(TObject* Sender, const TFileNames& Files)>;
// A picture dropped on a form with no local file, as a browser drags an image.
using TDropPictureEvent = std::function<void(TObject* Sender, const TPictureData& Picture)>;

// A top-level window. Its client area holds the controls at fixed positions;
// when the window is smaller than the area they cover, scroll bars appear.
// OnShow runs once, when the window is first shown (not again on restore).
class TForm : public TComponent {
public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    // Outer bounds, frame included, as a Windows desktop would place them. Linux
    // window managers add their own frame, so the client area gets what such a
    // frame would leave inside, and the frame goes at left, top.
    void SetBounds(int left, int top, int width, int height);
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientHeight(int height);
    QSize LaidOutClientSize() const { return FLaidOutFor; } // what SetBounds laid the controls out for

    QString Caption() const;
    void SetCaption(const QString& caption);
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& font);

    void Show();
    void BringToFront(); // shows the window above the others, with the focus

    // The menu of the right mouse button, the Menu key and Shift+F10; its
    // items' shortcuts work anywhere in the window. Set it once its items are in.
    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* menu);

    QWidget* Handle() const;     // the window
    QWidget* ClientArea() const; // where the controls live

    TNotifyEvent OnShow;
    TNotifyEvent OnResize; // the client area's size changed
    TDropFilesEvent OnDropFiles;     // the form takes dropped files only while it is set
    TDropPictureEvent OnDropPicture; // and pictures without a file only while this is

    // Frame a sizeable Windows window with a caption draws around its client area.
    static constexpr int kFrameWidth = 4;
    static constexpr int kCaptionHeight = 19;

private:
    class Window;
    friend class TControl;
    friend class TGraphicControl;
    friend class TWinControl;

    void ControlBoundsChanged();
    void PlaceControls(); // by their anchors, for the client area's size
    void StackBelowWindowedControls(QWidget* widget);
    void UpdateTabOrder();
    void FirstShown();
    void FocusFirstControl();
    void PopupAtFocus();
    bool ShowHintAt(const QPoint& where, const QPoint& globalWhere);

    std::unique_ptr<Window> FWindow;
    QPointer<QWidget> FClientArea;
    QSize FLaidOutFor; // the client size the controls were laid out for
    TColor FColor = clBtnFace;
    TFont FFont;
    bool FShownOnce = false;
    TPopupMenu* FPopupMenu = nullptr;
};

// Starts Qt, owns the forms, runs the message loop and reports exceptions that
// escape event handlers in a message box titled with the application title.
class TApplication : public TComponent {
public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // Starts the window system. Where no display can be reached it says so in
    // one line on standard error and ends the program with status 1.
    void Initialize();

    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& title) { FTitle = title; }
    void SetIcon(const QIcon& icon);
    // Entries of the program's version record ("FileVersion", "ProductVersion", ...).
    QString VersionInfo(const QString& key) const { return FVersionInfo.value(key); }

    template <typename T>
    void CreateForm(T*& reference)
    {
        reference = new T(this);
        if (!FMainForm)
            FMainForm = reference;
    }
    TForm* MainForm() const { return FMainForm; }
    int Run();

    // The decimal separator of the user's regional settings, read at start and
    // again whenever the desktop announces a change of them.
    const QString& DecimalSeparator() const { return FDecimalSeparator; }
    void ReadRegionalSettings();

    // Reports the exception being handled (call it inside a catch block).
    static void HandleException(TObject* Sender);

private:
    friend class TForm;
    class LocaleWatcher;
    void LoadProgramResources();
    void TranslateQtsOwnTexts();
    void FormDestroyed(TForm* form)
    {
        if (FMainForm == form)
            FMainForm = nullptr;
    }

    int& FArgc;
    char** FArgv;
    std::unique_ptr<QApplication> FOwnQApplication;
    std::unique_ptr<LocaleWatcher> FLocaleWatcher;
    std::unique_ptr<QTranslator> FQtTexts;
    QString FTitle;
    QMap<QString, QString> FVersionInfo;
    QString FDecimalSeparator = QStringLiteral(".");
    TForm* FMainForm = nullptr;
};

// The one application object, set while a TApplication exists.
extern TApplication* Application;

} // namespace vcl
