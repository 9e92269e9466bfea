// A challenge on paper, printed to a PDF and read back: the cipher text a
// block to a line in groups of five, the hints, the set's name and
// fingerprint, the check code, and the strips of a set of one's own after it.
#include "analysis/challengefile.h"
#include "keys/challengecode.h"
#include "keys/fingerprint.h"
#include "pdftext.h"
#include "print/challengesheet.h"
#include "tests/analysis/receivermachine.h"
#include "tests/support/sandbox.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

#include <random>

using namespace torvane;
using torvane::test::PdfText;
using torvane::test::PdfWord;

namespace {

// A challenge for `wheels` of `blocks` blocks: seeded letters stand in for
// the cipher text, which the sheet only copies.
Challenge challengeFor(const WheelSet &wheels, const std::string &name, int blocks) {
    Challenge challenge;
    challenge.wheels = name;
    challenge.fingerprint = wheelSetFingerprint(wheels);
    challenge.blocks = blocks;
    challenge.blockLetters = wheels.count();
    std::mt19937_64 random(std::uint64_t(blocks) * 1000 + std::uint64_t(wheels.count()));
    for (int i = 0; i < blocks * wheels.count(); ++i)
        challenge.cipher += char('A' + random() % 26);
    challenge.check = challengeCodeWithSalt("MEETMEATTHEOLDMILL", ChallengeSalt{7, 1, 9});
    challenge.certified = true;
    return challenge;
}

// The groups of five of block b (from 0), as the sheet prints them.
QStringList groupsOf(const Challenge &challenge, int b) {
    const std::string block = challenge.cipher.substr(std::size_t(b * challenge.blockLetters),
                                                      std::size_t(challenge.blockLetters));
    QStringList groups;
    for (std::size_t at = 0; at < block.size(); at += 5)
        groups << QString::fromStdString(block.substr(at, 5));
    return groups;
}

} // namespace

class TestChallengeSheet : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void sheetReadsBack_data();
    void sheetReadsBack();
    void longCipherRunsOnToMorePages();
    void refusesAnotherSetOrABrokenChallenge_data();
    void refusesAnotherSetOrABrokenChallenge();

  private:
    bool print(const Challenge &challenge, const WheelSet &wheels);

    std::unique_ptr<QTemporaryDir> dir_;
    QString pdfPath_;
};

void TestChallengeSheet::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    pdfPath_ = dir_->filePath(QStringLiteral("challenge.pdf"));
}

void TestChallengeSheet::cleanup() {
    dir_.reset();
}

bool TestChallengeSheet::print(const Challenge &challenge, const WheelSet &wheels) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath_);
    printer.setPageSize(QPageSize(QPageSize::A4));
    return drawChallengeSheet(printer, challenge, wheels);
}

void TestChallengeSheet::sheetReadsBack_data() {
    QTest::addColumn<QString>("set"); // standard, M-94 or own
    QTest::addColumn<int>("wheels");
    QTest::addColumn<int>("blocks");
    QTest::addColumn<bool>("rows");
    QTest::addColumn<QStringList>("hints");
    QTest::addColumn<int>("pages"); // the sheet, and the strips with their page on how to use them
    QTest::newRow("standard, cipher text alone") << "standard" << 24 << 3 << false << QStringList() << 1;
    QTest::newRow("M-94, rows and hints")
        << "M-94" << 25 << 2 << true << QStringList{"MILL", "NOON@2:5"} << 1;
    QTest::newRow("own set of 10, strips after") << "own" << 10 << 4 << false << QStringList{"DAWN"} << 3;
    QTest::newRow("own set of 36, strips after") << "own" << 36 << 2 << true << QStringList() << 5;
}

void TestChallengeSheet::sheetReadsBack() {
    QFETCH(QString, set);
    QFETCH(int, wheels);
    QFETCH(int, blocks);
    QFETCH(bool, rows);
    QFETCH(QStringList, hints);
    QFETCH(int, pages);
    const WheelSet own = test::ownSet(29, wheels);
    const WheelSet &used = set == u"standard" ? WheelSet::standard() : set == u"M-94" ? WheelSet::m94() : own;
    QCOMPARE(used.count(), wheels);
    Challenge challenge = challengeFor(used, set == u"own" ? "club.txt" : set.toStdString(), blocks);
    for (const QString &hint : hints)
        challenge.hints.push_back(hint.toStdString());
    for (int b = 0; rows && b < blocks; ++b)
        challenge.rows.push_back(3 + 7 * b);

    QVERIFY(print(challenge, used));
    const PdfText pdf = PdfText::read(pdfPath_);
    QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
    QCOMPARE(pdf.pages.size(), pages);

    QStringList words;
    for (const PdfWord &word : pdf.wordsOnPage(1))
        words << word.text;
    const QString sheet = words.join(u' ');
    const QString fingerprint = QString::fromStdString(challenge.fingerprint);
    QVERIFY2(sheet.contains(QStringLiteral("%1 wheels, fingerprint %2").arg(wheels).arg(fingerprint)),
             qPrintable(sheet));
    QVERIFY2(sheet.contains(QString::fromStdString(challenge.wheels)), qPrintable(sheet));
    // Every block on a line of its own, numbered, its letters in groups of
    // five as they stand in the cipher text, then its row when given.
    for (int b = 0; b < blocks; ++b) {
        QString line = QStringLiteral("Block %1 ").arg(b + 1) + groupsOf(challenge, b).join(u' ');
        if (rows)
            line += QStringLiteral(" row %1").arg(challenge.rows[std::size_t(b)]);
        QVERIFY2(sheet.contains(line), qPrintable(line + u'|' + sheet));
    }
    QCOMPARE(sheet.contains(QStringLiteral("stands that many lines below its clear text")), rows);
    // The hints as sentences: where a word stands, when it is known.
    if (hints.isEmpty())
        QVERIFY2(sheet.contains(QStringLiteral("None: the cipher text is all you are given.")), qPrintable(sheet));
    if (hints.contains(u"NOON@2:5"))
        QVERIFY2(sheet.contains(QStringLiteral("MILL, somewhere in the message; NOON, block 2 from letter 5")),
                 qPrintable(sheet));
    // The code whole, as one word to copy, and the two ways to check by it.
    QVERIFY(words.contains(QString::fromStdString(challenge.check)));
    QVERIFY2(sheet.contains(QStringLiteral("torvane-cli challenge check --code CODE YOUR ANSWER")), qPrintable(sheet));
    QVERIFY2(sheet.contains(QStringLiteral("Tools > Challenge... > Check")), qPrintable(sheet));
    QVERIFY2(sheet.contains(QStringLiteral("Certified:")), qPrintable(sheet));

    // A set of one's own: its strips follow, every page naming the set.
    for (int page = 2; page <= pages; ++page) {
        QStringList on;
        for (const PdfWord &word : pdf.wordsOnPage(page))
            on << word.text;
        QVERIFY2(on.join(u' ').contains(fingerprint), qPrintable(on.join(u' ')));
        if (page == 2)
            QVERIFY2(on.join(u' ').contains(QStringLiteral("Wheels 1 to %1 of %2").arg(std::min(12, wheels)).arg(wheels)),
                     qPrintable(on.join(u' ')));
    }
    if (pages > 1) {
        QStringList last;
        for (const PdfWord &word : pdf.wordsOnPage(pages))
            last << word.text;
        QVERIFY(last.join(u' ').contains(QStringLiteral("Cut out the %1 strips").arg(wheels)));
    }
}

void TestChallengeSheet::longCipherRunsOnToMorePages() {
    // More blocks than one page holds: none lost or cut at the page's foot.
    const Challenge challenge = challengeFor(WheelSet::standard(), "standard", 40);
    QVERIFY(print(challenge, WheelSet::standard()));
    const PdfText pdf = PdfText::read(pdfPath_);
    QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
    QVERIFY(pdf.pages.size() >= 2);
    QString all;
    for (const PdfWord &word : pdf.words) {
        const QSizeF size = pdf.pages[word.page - 1];
        QVERIFY2(word.yMin >= 0 && word.yMax <= size.height() && word.xMax <= size.width(),
                 qPrintable(QStringLiteral("page %1: \"%2\" off the page").arg(word.page).arg(word.text)));
        all += word.text + u' ';
    }
    for (int b = 0; b < challenge.blocks; ++b) {
        const QString line = QStringLiteral("Block %1 ").arg(b + 1) + groupsOf(challenge, b).join(u' ');
        QVERIFY2(all.contains(line), qPrintable(line));
    }
    QVERIFY(all.contains(QString::fromStdString(challenge.check)));
}

void TestChallengeSheet::refusesAnotherSetOrABrokenChallenge_data() {
    QTest::addColumn<QString>("fault");
    QTest::newRow("another set of as many wheels") << "set";
    QTest::newRow("another count of wheels") << "count";
    QTest::newRow("cipher text short of its blocks") << "short";
    QTest::newRow("a row for some blocks only") << "rows";
}

void TestChallengeSheet::refusesAnotherSetOrABrokenChallenge() {
    // Strips of the wrong set, or a block cut short, would send the solver
    // after an answer that is not there.
    QFETCH(QString, fault);
    Challenge challenge = challengeFor(WheelSet::standard(), "standard", 3);
    WheelSet wheels = WheelSet::standard();
    if (fault == u"set")
        wheels = test::ownSet(5);
    else if (fault == u"count")
        challenge = challengeFor(WheelSet::m94(), "M-94", 3);
    else if (fault == u"short")
        challenge.cipher.pop_back();
    else
        challenge.rows = {4, 9};
    QVERIFY(!print(challenge, wheels));
    QVERIFY(!QFile::exists(pdfPath_) || QFile(pdfPath_).size() == 0);
}

TORVANE_TEST_MAIN(TestChallengeSheet)
#include "test_challengesheet.moc"
