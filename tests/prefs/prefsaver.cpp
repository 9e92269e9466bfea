// A stand-in for the program at the moment it saves its window position: it
// saves over and over until it is killed, or once with "--once".
//
// Usage: prefsaver [--once] [--as-user UID]
// Saves alternately the two positions in prefsaver.h. Prints "saving" on its
// first line once the first save is done, so a test knows the loop is running.
#include "tests/prefs/prefsaver.h"
#include "prefs/prefmodule.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace torvane;

int main(int argc, char **argv) {
    bool once = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--once") == 0) {
            once = true;
        } else if (std::strcmp(argv[i], "--as-user") == 0 && i + 1 < argc) {
            // The superuser writes into any folder; an ordinary user's save is
            // what a read-only folder stops.
            const auto uid = static_cast<uid_t>(std::strtoul(argv[++i], nullptr, 10));
            if (setgid(uid) != 0 || setuid(uid) != 0) {
                std::perror("prefsaver: cannot become the other user");
                return test::PrefSaverCannotSwitchUser;
            }
            // Still inspectable by the tools that check it at exit (the leak checker).
            prctl(PR_SET_DUMPABLE, 1);
        }
    }
    for (unsigned long n = 0;; ++n) {
        const test::SavedPosition &position = test::savedPositions[n % 2];
        prefModule::Window1Top = position.top;
        prefModule::Window1Left = position.left;
        prefModule::savePrefs();
        if (once)
            return 0;
        if (n == 0) {
            std::fputs("saving\n", stdout);
            std::fflush(stdout);
        }
    }
}
