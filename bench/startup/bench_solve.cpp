// The worst-case Solve (every wheel 25 turns, 600 visible steps) against 600
// synchronous repaints of the whole main window (with, for reference, 600 of
// a single letter cell), and one row-step press against its 24 waits of
// 0.01 s. Runs on whatever QT_QPA_PLATFORM says.
#include "bench/benchreport.h"
#include "bench/startup/benchstats.h"
#include "ui/app.h"
#include "ui/main/machine.h"
#include "ui/main/updownarrows.h"
#include "ui/main/window1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace torvane;

namespace {

// A message that every wheel reaches only after 25 turns: the letter just
// before the one it shows.
QString worstCaseMessage() {
    QString message;
    for (int n = 1; n <= 24; ++n) {
        const int pointer = machine().module().PPointer(n);
        message +=
            QString::fromStdString(machine().module().P(n)[static_cast<std::size_t>((pointer + 25) % 26)]);
    }
    return message;
}

} // namespace

int main(int argc, char **argv) {
    QApplication application(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    char configDir[] = "/tmp/torvane-bench-XXXXXX";
    if (!mkdtemp(configDir))
        return 1;
    qputenv("XDG_CONFIG_HOME", configDir);

    App app([](int) {});
    app.Event_Open();
    Window1 *window = Window1::existing();
    if (!QTest::qWaitForWindowExposed(window))
        return 1;

    std::vector<double> solveMs, repaintMs, letterMs, stepMs;
    for (int round = 0; round < rounds; ++round) {
        // Clear the field first: a new message unlocks Solve.
        window->MyNote()->clear();
        window->MyNote()->setText(worstCaseMessage());
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        window->Solve()->click();
        solveMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (window->CylinderLetters()->text() != window->MyNote()->text())
            return 1;
        QCoreApplication::processEvents();

        timer.restart();
        for (int step = 0; step < 600; ++step)
            window->repaint();
        repaintMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        QCoreApplication::processEvents();

        // The least a visible step can cost: one letter cell repainted and
        // flushed, 600 times.
        QLabel *letter = window->StaticText(1);
        timer.restart();
        for (int step = 0; step < 600; ++step)
            letter->repaint();
        letterMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        QCoreApplication::processEvents();

        UpDownArrows *arrows = window->UpDownArrows25();
        timer.restart();
        QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(arrows->width() / 2, 4));
        stepMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        QCoreApplication::processEvents();
    }
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    const std::string platformName = platform ? platform : "(default)";
    // Every visible step repaints at least one letter cell: that is Solve's
    // floor, and the guard is a multiple of it.
    const double solveCeiling = 2.2;
    std::printf("platform %s, %d rounds\n", platformName.c_str(), rounds);
    std::printf("worst-case Solve (600 steps): %.1f ms; 600 repaints of one letter cell: %.1f ms; ratio %.2f "
                "(target <= %.1f)\n",
                median(solveMs), median(letterMs), median(solveMs) / median(letterMs), solveCeiling);
    std::printf("(600 full-window repaints: %.1f ms; Solve %.3f of it)\n", median(repaintMs),
                median(solveMs) / median(repaintMs));
    std::printf("one row-step press: %.1f ms; ratio to 240 ms %.3f (target <= 1.05)\n", median(stepMs),
                median(stepMs) / 240.0);
    bench::reportRatio("worst-case Solve / 600 repaints of one letter cell (" + platformName + ")",
                       median(solveMs), median(letterMs), "ms", solveCeiling);
    bench::reportRatio("one row-step press / its 0.24 s of waits (" + platformName + ")", median(stepMs),
                       240.0, "ms", 1.05);
    window->close();
    return 0;
}
