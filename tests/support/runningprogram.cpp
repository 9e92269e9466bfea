#include "tests/support/runningprogram.h"

#include <QtTest>

namespace torvane::test {

bool RunningProgram::startProgram() {
    recorder = std::make_unique<RecordingPlatform>();
    app = std::make_unique<App>([](int) {});
    window = Window1::instance();
    return QTest::qWaitForWindowActive(window);
}

QStringList RunningProgram::stopProgram() {
    if (window)
        window->close();
    const QStringList left = visibleWindows();
    closeAllWindows();
    app.reset();
    recorder.reset();
    return left;
}

} // namespace torvane::test
