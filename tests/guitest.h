#pragma once
// What the window tests share: quieter offscreen popups, driving a modal
// window (a message, a dialog) from inside its own event loop, and closing
// messages as they come.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace guitest {

// The offscreen platform says, for every popup, that it cannot raise or grab.
inline QtMessageHandler gDefaultHandler = nullptr;
inline void QuietOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.startsWith(QLatin1String("This plugin does not support")))
        gDefaultHandler(type, context, message);
}
inline void InstallQuietOffscreenNotes()
{
    gDefaultHandler = qInstallMessageHandler(QuietOffscreenNotes);
}

// Runs `act`, which opens a modal window, and `inside` once it is up; closes
// the window if `inside` left it open, so that a failed check cannot hang.
template <typename Window>
void WithModal(QObject* context, const std::function<void()>& act, const std::function<void(Window*)>& inside)
{
    bool reached = false;
    QTimer::singleShot(0, context, [&] {
        QTRY_VERIFY(qobject_cast<Window*>(QApplication::activeModalWidget()));
        reached = true;
        auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
        inside(window);
        if (QApplication::activeModalWidget() == window)
            window->close();
    });
    act(); // returns once the modal window is closed
    QVERIFY(reached);
    QVERIFY(!QApplication::activeModalWidget());
}

// Closes each message as it comes up, for as long as it lives: a random run
// meets refusals (a paste that reads as nothing, a picture that cannot be
// read) it does not look at.
class MessagesClosed {
public:
    MessagesClosed()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->close();
        });
        m_timer.start(0);
    }

private:
    QTimer m_timer;
};

} // namespace guitest
