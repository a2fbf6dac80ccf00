#pragma once
// What the random user-event tests share: a run is its seed and its number
// of events, read from the environment, so that the same run repeats on any
// machine at any speed; the events run one by one, each checked after.
//   CROMABANDA_RANDOM_EVENTS   how many events
//   CROMABANDA_RANDOM_SEED     the seed
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QString>
#include <QtTest>

namespace randomrun {

// The locales a run moves between, and the decimal separators they write.
inline const char* const kLocales[] = {"C.UTF-8", "es_ES.UTF-8", "ps_AF.UTF-8", "en_US.UTF-8"};
inline const char* const kSeparators[] = {".", ",", "\u066B"};

// The desktop announcing new regional settings, as it does when the user changes them.
inline void AnnounceLocale(const char* locale)
{
    qputenv("LC_ALL", locale);
    QEvent announcement(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &announcement);
}

struct Run {
    long events;
    unsigned seed;
};

inline Run FromEnvironment(long events, unsigned seed)
{
    return {qEnvironmentVariable("CROMABANDA_RANDOM_EVENTS", QString::number(events)).toLong(),
            qEnvironmentVariable("CROMABANDA_RANDOM_SEED", QString::number(seed)).toUInt()};
}

// Runs the events, `event(what)` making one and saying what it was and
// `check(after, index)` checking the window after it, until the first
// failure; then says how fast they went.
template <typename Event, typename Check>
void Events(const Run& run, Event event, Check check)
{
    QVERIFY2(run.events > 0, "CROMABANDA_RANDOM_EVENTS must be a positive number");
    QElapsedTimer clock;
    clock.start();
    for (long index = 0; index < run.events; ++index) {
        QString what;
        event(what);
        if (QTest::currentTestFailed())
            return;
        check(QString("after event %1 (%2), seed %3").arg(index).arg(what).arg(run.seed), index);
        if (QTest::currentTestFailed())
            return;
    }
    const double seconds = clock.elapsed() / 1000.0;
    qInfo("%ld random events in %.1f s (%.0f a second), seed %u", run.events, seconds, run.events / seconds, run.seed);
}

} // namespace randomrun
