// A stand-in for the program at the moment it saves its window position: it
// saves over and over until it is killed, or once with "--once".
//
// Usage: prefsaver [--once] [--as-user UID]
//        prefsaver --store wheels|language --cut-at BYTES
// Saves alternately the two positions in prefsaver.h. Prints "saving" on its
// first line once the first save is done, so a test knows the loop is running.
// With --store, saves the wheel set or the language the test's own save
// replaces (savedWheelSet(1), savedLanguages[1]) once. With --cut-at, no file
// may grow past BYTES: the system ends the process the moment a save writes
// past it, as a kill at that byte of the save would.
#include "tests/prefs/prefsaver.h"
#include "prefs/languagestore.h"
#include "prefs/prefmodule.h"
#include "prefs/wheelsetstore.h"

#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace torvane;

int main(int argc, char **argv) {
    bool once = false;
    const char *store = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--once") == 0) {
            once = true;
        } else if (std::strcmp(argv[i], "--store") == 0 && i + 1 < argc) {
            store = argv[++i];
        } else if (std::strcmp(argv[i], "--cut-at") == 0 && i + 1 < argc) {
            const rlimit cut{std::strtoul(argv[++i], nullptr, 10), std::strtoul(argv[i], nullptr, 10)};
            const rlimit noCore{0, 0};
            if (setrlimit(RLIMIT_CORE, &noCore) != 0 || setrlimit(RLIMIT_FSIZE, &cut) != 0) {
                std::perror("prefsaver: cannot limit the file size");
                return test::PrefSaverCannotSwitchUser;
            }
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
    if (store && std::strcmp(store, "wheels") == 0)
        return wheelSetStore::save(test::savedWheelSet(1), test::savedWheelSetName) ? 0 : 1;
    if (store && std::strcmp(store, "language") == 0)
        return languageStore::save(QString::fromLatin1(test::savedLanguages[1])) ? 0 : 1;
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
