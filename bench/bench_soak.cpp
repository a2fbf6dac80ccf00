// Soak: a million banner ticks and a hundred thousand band choices on the real
// window (offscreen), with the resident memory before and after each stretch.
//   bench_soak [ticks] [choices]   (defaults 1000000 and 100000)
#include "bench/offscreen_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}


void Report(const char* stage, long kib, double seconds)
{
    std::printf("%-34s RSS %7.1f MiB  (%.1f s)\n", stage, kib / 1024.0, seconds);
}

} // namespace

int main(int argc, char* argv[])
{
    const long ticks = argc > 1 ? std::atol(argv[1]) : 1000000;
    const long choices = argc > 2 ? std::atol(argv[2]) : 100000;
    const auto application = OpenWindowOffscreen(argv[0]);

    QElapsedTimer clock;
    clock.start();
    const long start = ResidentKiB();
    Report("after the first showing", start, 0);

    long halfTicks = 0;
    for (long i = 0; i < ticks; ++i) {
        (i % 5 < 4 ? Form1->Timer1Timer(Form1->Timer1) : Form1->Timer2Timer(Form1->Timer2));
        if (i % 1000 == 0)
            QApplication::processEvents(); // let the banners repaint now and then
        if (i == ticks / 2)
            halfTicks = ResidentKiB();
    }
    QApplication::processEvents();
    const long afterTicks = ResidentKiB();
    Report(qPrintable(QString("after %1 banner ticks").arg(ticks)), afterTicks, clock.elapsed() / 1000.0);

    QWidget* lists[] = {Form1->ComboBox1->Handle(), Form1->ComboBox2->Handle(), Form1->ComboBox3->Handle(),
                        Form1->ComboBox4->Handle()};
    long halfChoices = 0;
    for (long i = 0; i < choices; ++i) {
        QWidget* list = lists[i % 4];
        PressKey(list, (i / 36) % 2 == 0 ? Qt::Key_Down : Qt::Key_Up);
        QApplication::processEvents();
        if (i == choices / 2)
            halfChoices = ResidentKiB();
    }
    const long afterChoices = ResidentKiB();
    Report(qPrintable(QString("after %1 band choices").arg(choices)), afterChoices, clock.elapsed() / 1000.0);
    // Caches fill early on; a leak would keep growing through the second halves.
    std::printf("growth: ticks %+ld KiB (second half %+ld KiB), choices %+ld KiB (second half %+ld KiB)\n",
                afterTicks - start, afterTicks - halfTicks, afterChoices - afterTicks, afterChoices - halfChoices);
    return 0;
}
