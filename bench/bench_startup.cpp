// Start-up as whole processes: time from starting the process to its first
// painted frame, and peak resident memory, for Cromabanda and for a bare Qt
// Widgets program with as many widgets, run alternately; medians and ratios.
// Then each is left idle for a while to count wake-ups and repaints.
//   bench_startup [runs] [idle-ms]   (defaults 21 and 3000)
// Runs on the offscreen platform unless QT_QPA_PLATFORM is set.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double startupMs = -1;
    double peakMiB = -1;
    std::string output;
};

long long MonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

Run Launch(const std::string& program)
{
    int out[2];
    if (pipe(out) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};

    Run run;
    const long long started = MonotonicNanoseconds();
    pid_t child = 0;
    const int failed = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (failed != 0) {
        close(out[0]);
        return run;
    }
    char buffer[256];
    ssize_t got = 0;
    while ((got = read(out[0], buffer, sizeof buffer)) > 0)
        run.output.append(buffer, static_cast<std::size_t>(got));
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const std::size_t at = run.output.find("first-frame ");
    if (at != std::string::npos && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        run.startupMs = (std::atoll(run.output.c_str() + at + 12) - started) / 1e6;
        run.peakMiB = usage.ru_maxrss / 1024.0;
    }
    return run;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

double Fastest(const std::vector<double>& values)
{
    return values.empty() ? -1 : *std::min_element(values.begin(), values.end());
}

std::string IdleReport(const std::string& program, int idleMs)
{
    setenv("PROBE_IDLE_MS", std::to_string(idleMs).c_str(), 1);
    const Run run = Launch(program);
    unsetenv("PROBE_IDLE_MS");
    const std::size_t at = run.output.find("idle ");
    if (at == std::string::npos)
        return "no report";
    int wakeups = 0, paints = 0, ms = 0;
    std::sscanf(run.output.c_str() + at, "idle %d %d %d", &wakeups, &paints, &ms);
    return std::to_string(wakeups) + " wake-ups, " + std::to_string(paints) + " repaints in " + std::to_string(ms) +
           " ms";
}

std::string LibrariesReport(const std::string& output)
{
    const std::size_t at = output.find("libraries ");
    if (at == std::string::npos)
        return "no report";
    int all = 0, imagePlugins = 0, opencv = 0, heif = 0;
    std::sscanf(output.c_str() + at, "libraries %d %d %d %d", &all, &imagePlugins, &opencv, &heif);
    return std::to_string(all) + " libraries, " + std::to_string(imagePlugins) + " image plugins, " +
           std::to_string(opencv) + " of OpenCV, " + std::to_string(heif) + " of libheif";
}

} // namespace

struct Program {
    const char* label;
    std::string path;
    std::vector<double> ms;
    std::vector<double> mib;
    std::string libraries;
};

int main(int argc, char* argv[])
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    const int idleMs = argc > 2 ? std::atoi(argv[2]) : 3000;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::string folder = argv[0];
    folder = folder.substr(0, folder.find_last_of('/') + 1);
    Program programs[] = {
        {"bare Qt Widgets, 38 empty widgets", folder + "bare_widgets_probe", {}, {}, {}},
        {"the same window in plain Qt", folder + "plain_qt_window_probe", {}, {}, {}},
        {"Cromabanda", folder + "cromabanda_probe", {}, {}, {}},
    };

    for (Program& program : programs) // warms the file cache too
        program.libraries = LibrariesReport(Launch(program.path).output);
    for (int i = 0; i < runs; ++i)
        for (Program& program : programs) { // alternated, so drifts in the machine hit all alike
            const Run run = Launch(program.path);
            if (run.startupMs < 0) {
                std::fprintf(stderr, "%s failed:\n%s", program.label, run.output.c_str());
                return 1;
            }
            program.ms.push_back(run.startupMs);
            program.mib.push_back(run.peakMiB);
        }

    std::printf("start-up to first painted frame, median of %d runs each, platform %s\n", runs,
                std::getenv("QT_QPA_PLATFORM"));
    std::printf("  %-36s %8s %8s %10s\n", "", "median", "fastest", "peak RSS");
    for (const Program& program : programs)
        std::printf("  %-36s %5.1f ms %5.1f ms %6.1f MiB\n", program.label, Median(program.ms), Fastest(program.ms),
                    Median(program.mib));
    const Program& ours = programs[2];
    for (const Program* floor : {&programs[0], &programs[1]})
        std::printf("  Cromabanda / %-23s %8.2f %8.2f %10.2f\n", floor == &programs[0] ? "bare" : "plain Qt",
                    Median(ours.ms) / Median(floor->ms), Fastest(ours.ms) / Fastest(floor->ms),
                    Median(ours.mib) / Median(floor->mib));
    std::printf("  (targets: start-up 1.15, peak memory 1.10)\n");
    std::printf("loaded by the first frame\n");
    for (const Program& program : programs)
        std::printf("  %-36s %s\n", program.label, program.libraries.c_str());
    if (idleMs > 0) {
        std::printf("idle between banner ticks, after the first frame has settled\n");
        for (const Program& program : programs)
            std::printf("  %-36s %s\n", program.label, IdleReport(program.path, idleMs).c_str());
    }
    return 0;
}
