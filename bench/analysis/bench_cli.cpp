// torvane-cli as a user meets it: `wheels` from spawn to exit against
// /bin/true in the same run, and `decrypt` of 1 MB of cipher from a file.
//   bench_cli PATH-TO-torvane-cli [runs]
#include "analysis/longmessage.h"
#include "bench/benchreport.h"
#include "bench/startup/benchstats.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The parent's environment, passed on unchanged to each spawned program.
extern char **environ;

namespace {

// Milliseconds from spawn to exit, standard input from `input` (or /dev/null),
// standard output to /dev/null.
double timedRun(std::vector<std::string> args, const char *input = "/dev/null") {
    // The child reads standard input from `input` and writes standard output to /dev/null, so the
    // run's printing is not what gets timed.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input, O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<char *> argv;
    for (std::string &arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    // The clock starts before the spawn, so each figure covers starting the process, running it
    // and waiting for it to exit.
    const auto begin = std::chrono::steady_clock::now();
    pid_t pid;
    // posix_spawn does not search PATH, so argv[0] must be a path, as with /bin/true.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        std::perror("posix_spawn");
        std::exit(1);
    }
    int status = 0;
    // The exit status is not checked; only the elapsed time counts.
    waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_cli PATH-TO-torvane-cli [runs]\n");
        return 2;
    }
    const std::string cli = argv[1];
    const int runs = argc > 2 ? std::max(3, std::atoi(argv[2])) : 51;
    std::vector<double> wheels, baseline;
    // Alternating the two programs exposes both to the same conditions, so the ratio of their
    // medians compares like with like.
    for (int i = 0; i < runs; ++i) {
        wheels.push_back(timedRun({cli, "wheels"}));
        baseline.push_back(timedRun({"/bin/true"}));
    }
    std::printf("torvane-cli wheels: %.2f ms; /bin/true: %.2f ms (medians of %d)\n", median(wheels),
                median(baseline), runs);
    bench::reportFigure("torvane-cli wheels, start to exit", bench::number(median(wheels), 2) + " ms",
                        bench::number(median(baseline), 2) + " ms (/bin/true)",
                        bench::number(median(wheels) / median(baseline), 2), "", "");

    const torvane::WheelOrder order = torvane::sortedWheelOrder();
    std::string text;
    while (text.size() < 1000000)
        text += "THEMESSENGERLEAVESATDAWNANDCARRIESTHEMAPTOTHEFORDBELOWTHEMILL";
    text.resize(1000000);
    torvane::RandomGenerator random(3);
    // The cipher is made under the sorted order, the same order passed to decrypt through
    // formatWheelOrder.
    const std::string cipher = torvane::encipherMessage(order, text, random).cipher;
    char path[] = "/tmp/torvane-bench-cli-XXXXXX";
    const int fd = mkstemp(path);
    // A failed temp file or a short write ends the bench with 1.
    if (fd < 0 || write(fd, cipher.data(), cipher.size()) != static_cast<ssize_t>(cipher.size()))
        return 1;
    close(fd);
    std::vector<double> decrypt;
    for (int i = 0; i < 5; ++i)
        decrypt.push_back(timedRun({cli, "decrypt", "--order", torvane::formatWheelOrder(order)}, path));
    unlink(path);
    std::printf("torvane-cli decrypt of 1 MB (%zu letters): %.0f ms (median of 5)\n", cipher.size(),
                median(decrypt));
    bench::reportAtMost("torvane-cli decrypt of 1 MB", median(decrypt), "ms", 500, 0);
    return 0;
}
