// The Long Message window with a megabyte: from the click on Encipher or
// Decipher to the result shown, and the longest the event loop went without
// a turn meanwhile (how long the window could not repaint or take a Cancel).
// Baseline: encipherMessage / decipherMessage on the same letters, called
// directly on one thread.
//   bench_longmessage [runs]
#include "analysis/longmessage.h"
#include "bench/benchreport.h"
#include "bench/startup/benchstats.h"
#include "ui/app.h"
#include "ui/main/window1.h"
#include "ui/tools/longmessagewindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>

using namespace torvane;

namespace {

// Measures, for about a megabyte of repeated prose, how long the Long Message window takes from a
// click on Encipher or Decipher until it emits finished, and the longest time its event loop went
// without a turn meanwhile. The baseline is encipherMessage and decipherMessage called directly.
// Each run enciphers on the first tab, copies the shown cipher into the second tab's input and
// deciphers it, then times the direct calls on the same prose. Medians over all runs are printed
// and reported against a 1000 ms limit, labelled with the QPA platform.
const char *const kProse =
    "Dear Margaret, thank you for the lovely afternoon at the harbour last Sunday. The children have not "
    "stopped talking about the boats and the old man at the lighthouse who showed them his brass "
    "telescope.\n";

struct Timing {
    double total = 0;   // click to result shown, ms
    double longest = 0; // longest gap between turns of the event loop, ms
};

// Clicks the button, then turns the event loop with a timer that keeps
// firing until the window reports its result.
Timing timedClick(LongMessageWindow *tool, const char *button) {
    // The spy exists before the click, so a finished signal emitted during the click is still
    // recorded and the wait below can end.
    QSignalSpy shown(tool, &LongMessageWindow::finished);
    QElapsedTimer clock;
    QTimer ticker;
    // A zero-interval timer fires once per turn of the event loop, so the gap between two firings
    // is how long the loop was held up.
    ticker.setInterval(0);
    double last = 0, longest = 0;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const double now = clock.nsecsElapsed() / 1e6;
        longest = std::max(longest, now - last);
        last = now;
    });
    clock.start();
    ticker.start();
    QTest::mouseClick(tool->findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
    // WaitForMoreEvents sleeps while nothing is pending; the ticker keeps events arriving, so each
    // tick is timed.
    while (shown.isEmpty())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double total = clock.nsecsElapsed() / 1e6;
    // Counts the last stretch, from the final tick to the result, which no tick would close; ticks
    // at 0, 5 and 40 ms and a result at 300 ms give 260 ms.
    longest = std::max(longest, total - last);
    return {total, longest};
}

template <typename Work> double timedCall(Work work) {
    const auto begin = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

} // namespace

int main(int argc, char **argv) {
    QApplication application(argc, argv);
    // A missing or non-numeric argument parses to 0 and is raised to 1, so every median has at
    // least one value.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    App app([](int) {});
    app.Event_Open();
    Window1 *main = Window1::existing();
    LongMessageWindow *tool = LongMessageWindow::instance();
    // The direct baseline calls use the wheel order parsed from the main window's sequence field.
    const WheelOrder order = *parseWheelOrder(main->CylinderSequence()->text().toStdString()).order;

    // One megabyte of letters, as prose with blanks and line breaks.
    std::string prose;
    // Whole copies of kProse are appended until the letters reach 1000000, so the count overshoots
    // by less than one copy's letters.
    while (lettersOf(prose).size() < 1000000)
        prose += kProse;
    const std::string letters = lettersOf(prose);
    // (n + 23) / 24 rounds up to whole blocks of 24 letters: 1000008 letters give 41667 blocks,
    // 1000009 give 41668.
    std::printf("message: %zu characters, %zu letters (%zu blocks)\n", prose.size(), letters.size(),
                (letters.size() + 23) / 24);

    auto *tabs = tool->findChild<QTabWidget *>(QStringLiteral("Modes"));
    auto *message = tool->findChild<QPlainTextEdit *>(QStringLiteral("MessageText"));
    auto *cipherOut = tool->findChild<QPlainTextEdit *>(QStringLiteral("CipherText"));
    auto *cipherIn = tool->findChild<QPlainTextEdit *>(QStringLiteral("CipherInput"));
    message->setPlainText(QString::fromStdString(prose));

    std::vector<double> encipherTotal, encipherGap, decipherTotal, decipherGap, encipherBase, decipherBase;
    std::size_t cipherLetters = 0;
    for (int run = 0; run < runs; ++run) {
        // Each click is preceded by selecting its tab: index 0 for Encipher, index 1 for Decipher.
        tabs->setCurrentIndex(0);
        const Timing enciphered = timedClick(tool, "Encipher");
        encipherTotal.push_back(enciphered.total);
        encipherGap.push_back(enciphered.longest);

        // Deciphering works on exactly the cipher the window showed, so both window timings cover
        // the same message.
        const QString cipher = cipherOut->toPlainText();
        // Only the last run's count survives to be printed.
        cipherLetters = lettersOf(cipher.toStdString()).size();
        tabs->setCurrentIndex(1);
        cipherIn->setPlainText(cipher);
        const Timing deciphered = timedClick(tool, "Decipher");
        decipherTotal.push_back(deciphered.total);
        decipherGap.push_back(deciphered.longest);

        // The direct decipher takes the direct encipher's output, not the window's, so the
        // baseline does not depend on the window.
        RandomGenerator random;
        std::string baseCipher;
        encipherBase.push_back(timedCall([&] { baseCipher = encipherMessage(order, prose, random).cipher; }));
        decipherBase.push_back(timedCall([&] { (void)decipherMessage(order, baseCipher); }));
    }
    std::printf("cipher: %zu letters\n", cipherLetters);
    std::printf("encipher through the window: %.0f ms (longest the event loop waited: %.0f ms); "
                "encipherMessage alone: %.0f ms\n",
                median(encipherTotal), median(encipherGap), median(encipherBase));
    std::printf("decipher through the window: %.0f ms (longest the event loop waited: %.0f ms); "
                "decipherMessage alone: %.0f ms\n",
                median(decipherTotal), median(decipherGap), median(decipherBase));
    std::printf("(medians of %d runs)\n", runs);
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    const std::string on = std::string(" (") + (platform ? platform : "default") + ")";
    // The third figure is window time over direct time, 1.00 meaning no cost beyond the direct
    // call.
    bench::reportFigure("encipher 1 MB in the Long Message window" + on,
                        bench::number(median(encipherTotal), 0) + " ms",
                        bench::number(median(encipherBase), 0) + " ms (encipherMessage alone)",
                        bench::number(median(encipherTotal) / median(encipherBase), 2), "<= 1000 ms",
                        median(encipherTotal) <= 1000 ? "yes" : "no");
    bench::reportFigure("decipher 1 MB in the Long Message window" + on,
                        bench::number(median(decipherTotal), 0) + " ms",
                        bench::number(median(decipherBase), 0) + " ms (decipherMessage alone)",
                        bench::number(median(decipherTotal) / median(decipherBase), 2), "<= 1000 ms",
                        median(decipherTotal) <= 1000 ? "yes" : "no");
    tool->close();
    main->close();
    return 0;
}
