// Linked into a program, reports on standard output the monotonic time at
// which its first window has finished painting its first frame:
//   first-frame <nanoseconds>
// then how many shared libraries it has loaded by then, and how many of them
// are image format plugins, OpenCV's or libheif:
//   libraries <all> <image plugins> <opencv> <libheif>
// and ends the program there. With PROBE_IDLE_MS=N it stays N ms longer (after
// settling for half a second), counting event-loop wake-ups and paint events:
//   idle <wake-ups> <paints> <milliseconds>
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>

namespace {

long long MonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

void PrintLoadedLibraries()
{
    std::set<std::string> libraries;
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        const std::size_t path = line.find('/');
        if (path != std::string::npos && line.find(".so", path) != std::string::npos)
            libraries.insert(line.substr(path));
    }
    int imagePlugins = 0;
    int opencv = 0;
    int heif = 0;
    for (const std::string& library : libraries) {
        imagePlugins += library.find("/imageformats/") != std::string::npos;
        opencv += library.find("libopencv_") != std::string::npos;
        heif += library.find("libheif") != std::string::npos;
    }
    std::printf("libraries %zu %d %d %d\n", libraries.size(), imagePlugins, opencv, heif);
}

class StartupProbe : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        if (m_counting)
            ++m_paints;
        else if (!m_painted && static_cast<QWidget*>(watched)->window()->isVisible()) {
            m_painted = true;
            // The frame is flushed once this round of painting is over.
            QTimer::singleShot(0, this, [this] { FirstFrame(); });
        }
        return false;
    }

private:
    void FirstFrame()
    {
        std::printf("first-frame %lld\n", MonotonicNanoseconds());
        PrintLoadedLibraries();
        std::fflush(stdout);
        const int idleMs = qEnvironmentVariableIntValue("PROBE_IDLE_MS");
        if (idleMs <= 0)
            _exit(0);
        QTimer::singleShot(500, this, [this, idleMs] {
            m_counting = true;
            connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, this,
                    [this] { ++m_wakeups; });
            QTimer::singleShot(idleMs, this, [this, idleMs] {
                // The timer that ends the count woke the loop once itself.
                std::printf("idle %d %d %d\n", m_wakeups - 1, m_paints, idleMs);
                std::fflush(stdout);
                _exit(0);
            });
        });
    }

    bool m_painted = false;
    bool m_counting = false;
    int m_wakeups = 0;
    int m_paints = 0;
};

void InstallStartupProbe()
{
    qApp->installEventFilter(new StartupProbe);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallStartupProbe)
