#pragma once
// Shared by the in-process benchmarks: the main window opened offscreen, and
// key presses sent to it as a user's would arrive.
#include "ui/form1.h"

#include <QApplication>
#include <QKeyEvent>
#include <memory>

inline std::unique_ptr<vcl::TApplication> OpenWindowOffscreen(char* argv0)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char* argv[] = {argv0, nullptr};
    auto application = std::make_unique<vcl::TApplication>(argc, argv);
    application->Initialize();
    application->CreateForm(Form1);
    Form1->Show();
    QApplication::processEvents();
    return application;
}

inline void PressKey(QWidget* widget, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}
