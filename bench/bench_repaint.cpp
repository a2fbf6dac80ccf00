// Time from a user's choice in a band list to the window having repainted,
// offscreen: a key press goes to the focused list, then the event loop runs
// until the marker and the value label have painted. Prints the median and
// the 90th percentile over many choices.
//   bench_repaint [choices]   (default 2000)
#include "bench/offscreen_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};


} // namespace

int main(int argc, char* argv[])
{
    const int choices = argc > 1 ? std::max(10, std::atoi(argv[1])) : 2000;
    const auto application = OpenWindowOffscreen(argv[0]);

    PaintCounter counter;
    Form1->lblValorOhms->Handle()->installEventFilter(&counter);
    QWidget* list = Form1->ComboBox1->Handle();
    list->setFocus();

    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(choices));
    for (int i = 0; i < choices; ++i) {
        // Walk down and back up the digit list, so every step is a real change.
        const Qt::Key key = (i / 9) % 2 == 0 ? Qt::Key_Down : Qt::Key_Up;
        const int paintsBefore = counter.paints;
        QElapsedTimer clock;
        clock.start();
        PressKey(list, key);
        while (counter.paints == paintsBefore)
            QApplication::processEvents();
        micros.push_back(static_cast<double>(clock.nsecsElapsed()) / 1000.0);
    }
    std::sort(micros.begin(), micros.end());
    std::printf("choice to repaint, offscreen, %d choices: median %.1f us, p90 %.1f us, max %.1f us\n", choices,
                micros[micros.size() / 2], micros[micros.size() * 9 / 10], micros.back());
    return 0;
}
