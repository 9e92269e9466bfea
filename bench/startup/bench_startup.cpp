// Process start -> first paint, and peak memory after start-up, of the
// program's start against a window of the same size holding one text label,
// built the same way: the least any window that shows text pays, font set-up
// included. A bare window without text is measured too, for reference. Runs
// itself as the child for each start; the platform (offscreen, xcb) is
// whatever QT_QPA_PLATFORM says.
#include "bench/benchreport.h"
#include "bench/startup/benchstats.h"
#include "ui/app.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// Reports, once, the moment the first paint of `window` has been flushed, and
// its size; lets start-up settle, then ends the loop.
class FirstPaint : public QObject {
  public:
    FirstPaint(QWidget *window, int outFd) : window_(window), fd_(outFd) { window->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // Runs once the paint that is under way has been flushed.
            QTimer::singleShot(0, [this] {
                const std::string line = std::to_string(monotonicNs()) + ' ' +
                                         std::to_string(window_->width()) + ' ' +
                                         std::to_string(window_->height()) + '\n';
                (void)!write(fd_, line.data(), line.size());
                QTimer::singleShot(300, [] { std::_Exit(0); });
            });
        }
        return false;
    }

  private:
    QWidget *window_;
    int fd_;
    bool seen_ = false;
};

int child(int argc, char **argv, const std::string &what, int width, int height) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("torvane"));
    std::unique_ptr<FirstPaint> watcher;
    if (what == "window") {
        static torvane::App app;
        app.Event_Open();
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->objectName() == QLatin1String("Window1"))
                watcher = std::make_unique<FirstPaint>(top, STDOUT_FILENO);
        }
    } else if (what == "text") {
        static QWidget bare;
        static QLabel label(QStringLiteral("Wheel Sequence"), &bare);
        bare.setFixedSize(width, height);
        bare.show();
        watcher = std::make_unique<FirstPaint>(&bare, STDOUT_FILENO);
    } else {
        static QWidget bare;
        bare.setFixedSize(width, height);
        bare.show();
        watcher = std::make_unique<FirstPaint>(&bare, STDOUT_FILENO);
    }
    return QApplication::exec();
}

struct Run {
    double ms;
    double rssMB;
    int width, height;
};

Run spawnChild(const char *self, const std::string &what, int width, int height) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        std::abort();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const std::string w = std::to_string(width), h = std::to_string(height);
    char *args[] = {const_cast<char *>(self),         const_cast<char *>("--child"),
                    const_cast<char *>(what.c_str()), const_cast<char *>(w.c_str()),
                    const_cast<char *>(h.c_str()),    nullptr};
    const long long start = monotonicNs();
    pid_t pid = 0;
    if (posix_spawn(&pid, self, &actions, nullptr, args, environ) != 0)
        std::abort();
    close(pipeFds[1]);
    char buffer[128] = {};
    std::size_t got = 0;
    ssize_t n = 0;
    while ((n = read(pipeFds[0], buffer + got, sizeof buffer - 1 - got)) > 0)
        got += static_cast<std::size_t>(n);
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    long long painted = 0;
    Run run{};
    if (std::sscanf(buffer, "%lld %d %d", &painted, &run.width, &run.height) != 3) {
        std::fprintf(stderr, "child %s reported nothing\n", what.c_str());
        std::exit(1);
    }
    run.ms = double(painted - start) / 1e6;
    run.rssMB = double(usage.ru_maxrss) / 1024.0;
    return run;
}

} // namespace

int main(int argc, char **argv) {
    if (argc >= 5 && std::strcmp(argv[1], "--child") == 0)
        return child(argc, argv, argv[2], std::atoi(argv[3]), std::atoi(argv[4]));

    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    // Keep the preferences of the runs away from the user's own.
    char configDir[] = "/tmp/torvane-bench-XXXXXX";
    if (!mkdtemp(configDir))
        return 1;
    setenv("XDG_CONFIG_HOME", configDir, 1);

    // One start to learn the window's size (and to warm the caches).
    const Run first = spawnChild(argv[0], "window", 0, 0);
    spawnChild(argv[0], "bare", first.width, first.height);
    std::vector<double> windowMs, bareMs, windowRss, bareRss, textMs, textRss;
    for (int i = 0; i < runs; ++i) {
        const Run window = spawnChild(argv[0], "window", 0, 0);
        const Run bare = spawnChild(argv[0], "bare", first.width, first.height);
        const Run text = spawnChild(argv[0], "text", first.width, first.height);
        textMs.push_back(text.ms);
        textRss.push_back(text.rssMB);
        windowMs.push_back(window.ms);
        bareMs.push_back(bare.ms);
        windowRss.push_back(window.rssMB);
        bareRss.push_back(bare.rssMB);
    }
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    const std::string platformName = platform ? platform : "(default)";
    // The floors measured before: guards against getting worse, tighter
    // under X11, where every window pays the same round trips.
    const bool offscreen = platformName == "offscreen";
    const double startCeiling = offscreen ? 1.20 : 1.15;
    const double memoryCeiling = offscreen ? 1.16 : 1.14;
    std::printf("platform %s, %d alternating starts each, window %dx%d\n", platformName.c_str(), runs,
                first.width, first.height);
    std::printf("start -> first paint: main window %.1f ms, window with one text label %.1f ms, ratio %.2f "
                "(target <= %.2f)\n",
                median(windowMs), median(textMs), median(windowMs) / median(textMs), startCeiling);
    std::printf("peak RSS after start: main window %.1f MB, window with one text label %.1f MB, ratio %.2f "
                "(target <= %.2f)\n",
                median(windowRss), median(textRss), median(windowRss) / median(textRss), memoryCeiling);
    bench::reportRatio("start to first paint, main window / one-label window (" + platformName + ")",
                       median(windowMs), median(textMs), "ms", startCeiling);
    bench::reportRatio("peak memory, main window / one-label window (" + platformName + ")",
                       median(windowRss), median(textRss), "MB", memoryCeiling);
    std::printf(
        "for reference, a bare window without text: %.1f ms, %.1f MB (main window %.2f, %.2f of it)\n",
        median(bareMs), median(bareRss), median(windowMs) / median(bareMs),
        median(windowRss) / median(bareRss));
    return 0;
}
