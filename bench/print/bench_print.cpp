// Times the key sheet and the help print, each written to a PDF through the
// same path as the print dialog's "Print to File (PDF)", against a baseline
// measured in the same run: a blank one-page PDF job. Prints medians in ms.
//
//   QT_QPA_PLATFORM=offscreen build/bench/print/bench_print [runs]

#include "bench/benchreport.h"
#include "platform/platform.h"
#include "print/helpprinter.h"
#include "print/keysheet.h"
#include "ui/info/printcommands.h"
#include "ui/main/machine.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

namespace {

// The print dialog confirmed at once with its PDF destination.
class PdfPlatform : public torvane::Platform {
  public:
    explicit PdfPlatform(QString path) : path_(std::move(path)) {}
    std::unique_ptr<QPrinter> choosePrinter() override { return pdfPrinter(path_); }
    void messageBox(const QString &) override {}
    UpgradeChoice askUpgrade(const QString &, const QString &, const QString &, const QString &) override {
        return UpgradeChoice::Cancel;
    }
    bool confirm(const QString &, const QString &) override { return false; }
    QString chooseOpenFile(const QString &, const QString &) override { return {}; }
    QString chooseSaveFile(const QString &, const QString &, const QString &) override { return {}; }
    void openAddress(const QUrl &) override {}
    void alertSound() override {}
    void wait(double) override {}

    static std::unique_ptr<QPrinter> pdfPrinter(const QString &path) {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        return printer;
    }

  private:
    QString path_;
};

double medianMs(int runs, const std::function<void()> &job) {
    for (int i = 0; i < 3; ++i) // fonts and caches warm
        job();
    std::vector<double> times;
    QElapsedTimer timer;
    for (int i = 0; i < runs; ++i) {
        timer.start();
        job();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[static_cast<std::size_t>(runs / 2)];
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 51;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("bench.pdf"));
    PdfPlatform platform(pdf);
    torvane::setPlatform(&platform);
    torvane::machine().Initialize();

    const std::function<void()> blankPage = [&] {
        auto printer = PdfPlatform::pdfPrinter(pdf);
        QPainter painter(printer.get());
    };
    const std::function<void()> keySheet = [] { torvane::PrintKeySheet(torvane::machine().module()); };
    const std::function<void()> helpText = [] { torvane::PrintHelpText(); };
    // Everything loaded once (fonts, the PDF engine) before any timing.
    for (const auto *job : {&blankPage, &keySheet, &helpText})
        (*job)();

    const double blank = medianMs(runs, blankPage);
    const double sheet = medianMs(runs, keySheet);
    const double help = medianMs(runs, helpText);
    torvane::setPlatform(nullptr);

    std::printf("| print to PDF (median of %d) | ms | vs blank page |\n|---|---:|---:|\n", runs);
    std::printf("| blank one-page PDF (baseline) | %.2f | 1.00 |\n", blank);
    std::printf("| key sheet, 649 texts | %.2f | %.2f |\n", sheet, sheet / blank);
    std::printf("| help text, one page | %.2f | %.2f |\n", help, help / blank);
    // The user waits for the print dialog, not for the drawing: each print
    // within 50 ms; the blank job is the same run's baseline.
    for (const auto &[name, ms] : {std::pair{"key sheet to PDF", sheet}, std::pair{"help text to PDF", help}})
        bench::reportFigure(name, bench::number(ms, 2) + " ms", bench::number(blank, 2) + " ms (blank page)",
                            bench::number(ms / blank, 1), "<= 50 ms", ms <= 50 ? "yes" : "no");
    return 0;
}
