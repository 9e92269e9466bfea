/*
 * Drives the Build Kit dialog inside the running program. Each test opens it from the Wheel Set
 * window on the M-94 set, works its widgets by object name, and checks the dialog's format,
 * parameters and verdict text. init starts the program with a fresh temporary folder, and cleanup
 * stops it before that folder is removed. Builds are pointed at the folder through recorder's
 * savePath. The test then reads back the messages and file dialogs that recorder holds, and the
 * files that appeared.
 */
#include "fabricate/kitbuilder.h"
#include "tests/support/runningprogram.h"
#include "tests/support/sandbox.h"
#include "ui/tools/buildkitdialog.h"
#include "ui/tools/wheelsetwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace torvane;

class TestBuildKitDialog : public QObject, private test::RunningProgram {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void kindsFollowTheirDefaultsAndFields();
    void refusedDimensionsAreSaidAndNothingIsAsked();
    void buildsEachKindWhereAsked_data();
    void buildsEachKindWhereAsked();

  private:
    // The Wheel Set window on the M-94, and its Build Kit dialog open.
    BuildKitDialog *openDialog();
    void click(QWidget *parent, const char *button);

    // Made anew by each init and dropped by cleanup, so every test function starts with an empty
    // folder.
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestBuildKitDialog::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(startProgram());
}

void TestBuildKitDialog::cleanup() {
    // Stopped before dir_ is reset, so the folder outlives the program that may have written into
    // it.
    TORVANE_STOP_PROGRAM();
    dir_.reset();
}

// QVERIFY2 returns only from this helper, not from the calling test. A missing or disabled button
// records a failure named by the button, and the caller goes on.
void TestBuildKitDialog::click(QWidget *parent, const char *button) {
    auto *pushButton = parent->findChild<QPushButton *>(QLatin1String(button));
    QVERIFY2(pushButton && pushButton->isEnabled(), button);
    QTest::mouseClick(pushButton, Qt::LeftButton);
}

// The window is one instance shared by every test. A failed click does not stop this method, so
// the set is checked again. Returns null when the set is still not M-94 or no visible dialog was
// found, and each caller's QVERIFY(dialog) then ends the test.
BuildKitDialog *TestBuildKitDialog::openDialog() {
    WheelSetWindow *setWindow = WheelSetWindow::instance();
    if (!(setWindow->set() == WheelSet::m94())) // remembered from the test before
        click(setWindow, "UseM94");
    if (!(setWindow->set() == WheelSet::m94()))
        return nullptr;
    click(setWindow, "BuildKit");
    auto *dialog = setWindow->findChild<BuildKitDialog *>();
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

// Kind indices used here: 0 gives PDF, 1 SVG, and 3 STL with plate set. Each kind enables only its
// own field: the page for paper, the sheet width for SVG, the thickness for STL.
void TestBuildKitDialog::kindsFollowTheirDefaultsAndFields() {
    BuildKitDialog *dialog = openDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("KitSet"))->text(),
             QStringLiteral("Wheel set M-94, fingerprint 3344 0109 95ef 5431: 25 discs"));
    auto *kind = dialog->findChild<QComboBox *>(QStringLiteral("KitKind"));
    auto *thickness = dialog->findChild<QDoubleSpinBox *>(QStringLiteral("KitThickness"));
    auto *sheet = dialog->findChild<QDoubleSpinBox *>(QStringLiteral("KitSheetWidth"));
    auto *page = dialog->findChild<QComboBox *>(QStringLiteral("KitPage"));
    // Paper first, at its own defaults.
    QCOMPARE(dialog->format(), KitFormat::Pdf);
    QCOMPARE(dialog->parameters().diameter, 60.0);
    QCOMPARE(dialog->verdict(), QStringLiteral("Ready: 25 discs 60 mm across, letters 4 mm high."));
    QVERIFY(page->isEnabled() && !sheet->isEnabled() && !thickness->isEnabled());
    // A laser sheet takes the M-94's discs; a solid its thickness.
    kind->setCurrentIndex(1);
    QCOMPARE(dialog->format(), KitFormat::Svg);
    QCOMPARE(dialog->parameters().diameter, 38.0);
    QCOMPARE(dialog->parameters().letterHeight, 2.5);
    QVERIFY(!page->isEnabled() && sheet->isEnabled() && !thickness->isEnabled());
    // Set to 45 so the switch to the STL kind can show the value is kept rather than reset to a
    // default.
    dialog->findChild<QDoubleSpinBox *>(QStringLiteral("KitDiameter"))->setValue(45);
    kind->setCurrentIndex(3);
    QCOMPARE(dialog->format(), KitFormat::Stl);
    QVERIFY(dialog->parameters().plate);
    QCOMPARE(dialog->parameters().diameter, 45.0); // kept between kinds that share a default
    QVERIFY(!page->isEnabled() && !sheet->isEnabled() && thickness->isEnabled());
    click(dialog, "closeBuildKit");
    QVERIFY(!dialog->isVisible());
}

// Letters of 2 mm are under the 2.5 mm least, so the verdict already gives the reason. Build then
// shows that same reason as its one message. It records no file dialog and writes nothing,
// although savePath names a file in the folder.
void TestBuildKitDialog::refusedDimensionsAreSaidAndNothingIsAsked() {
    BuildKitDialog *dialog = openDialog();
    QVERIFY(dialog);
    dialog->findChild<QDoubleSpinBox *>(QStringLiteral("KitLetterHeight"))->setValue(2);
    const QString reason =
        QStringLiteral("letters 2 mm high are too small to read once made: at least 2.5 mm");
    QCOMPARE(dialog->verdict(), QStringLiteral("Cannot be built well: %1.").arg(reason));
    recorder->savePath = dir_->filePath(QStringLiteral("kit.pdf"));
    click(dialog, "Build");
    QCOMPARE(recorder->messages, QStringList{QStringLiteral("The kit was not built: %1.").arg(reason)});
    QVERIFY(recorder->fileDialogs.isEmpty());
    QVERIFY(QDir(dir_->path()).isEmpty());
    dialog->close();
}

void TestBuildKitDialog::buildsEachKindWhereAsked_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<QString>("verdict");
    // Named 1 to 25 and sorted as text to match entryList's order by name: wheel-1, wheel-10 to
    // wheel-19, wheel-2, and so on.
    QStringList wheels;
    for (int n = 1; n <= 25; ++n)
        wheels << QStringLiteral("wheel-%1.stl").arg(n);
    wheels.sort();
    QTest::newRow("paper") << 0 << "discs.pdf" << QStringList{"discs.pdf"} << "Written: discs.pdf.";
    QTest::newRow("laser") << 1 << "sheet.svg" << QStringList{"sheet.svg"} << "Written: sheet.svg.";
    // Choosing wheel-1.stl for the per-disc kind yields all 25 files. Only the ending of its
    // verdict is given, since the test compares endings.
    QTest::newRow("a solid per disc") << 2 << "wheel-1.stl" << wheels << "wheel-1.stl to wheel-25.stl.";
    QTest::newRow("OpenSCAD") << 4 << "m94.scad" << QStringList{"m94.scad"} << "Written: m94.scad.";
}

void TestBuildKitDialog::buildsEachKindWhereAsked() {
    QFETCH(int, kind);
    QFETCH(QString, chosen);
    QFETCH(QStringList, written);
    QFETCH(QString, verdict);
    BuildKitDialog *dialog = openDialog();
    QVERIFY(dialog);
    dialog->findChild<QComboBox *>(QStringLiteral("KitKind"))->setCurrentIndex(kind);
    recorder->savePath = dir_->filePath(chosen);
    click(dialog, "Build");
    QCOMPARE(recorder->messages, QStringList());
    // Only the verdict's ending is compared; the full verdict is printed if it fails.
    QVERIFY2(dialog->verdict().endsWith(verdict), qPrintable(dialog->verdict()));
    QDir folder(dir_->path());
    QCOMPARE(folder.entryList(QDir::Files, QDir::Name), written);
    // The first file by name is opened. A PDF must hold the %PDF marker, and every other kind the
    // bytes M-94.
    QFile first(folder.filePath(written.front()));
    QVERIFY(first.open(QIODevice::ReadOnly));
    // Every kind names the set it was built from.
    QVERIFY(first.readAll().contains(kind == 0 ? QByteArray("%PDF") : QByteArray("M-94")));
    dialog->close();
}

TORVANE_TEST_MAIN(TestBuildKitDialog)
#include "test_buildkitdialog.moc"
