/*
 * Tests the wheel-set store, which keeps the chosen wheel set and its name in torvane-wheels.txt,
 * in the same folder as the preferences file. The cases cover round trips of sets and names,
 * hand-written files without a name line, owner-only permissions, the standard set leaving no
 * file, unreadable files falling back to the standard set under the name "standard", and the M-94
 * saved by name rather than by its wheels. init deletes both files before each test, so save and
 * load start from nothing. Own sets come from seededSet.
 */
#include "engine/wheelset.h"
#include "keys/wheelsetmaker.h"
#include "prefs/prefmodule.h"
#include "prefs/wheelsetstore.h"
#include "tests/support/sandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

using namespace torvane;

namespace {

// Every byte of the seed is the one given, and there are 24 wheels unless another count is asked
// for.
WheelSet seededSet(unsigned char seed, int count = 24) {
    WheelSetSeed bytes{};
    bytes.fill(seed);
    return wheelSetFromSeed(bytes, count);
}

// A missing file gives an empty array here.
QByteArray fileText(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &text) {
    // The folder is created first, since init removes only files.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(text), text.size());
}

// Every group and other bit; a saved wheel file must have none of them.
constexpr QFile::Permissions OthersMay = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                         QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

} // namespace

// The wheel set remembered between runs, in its own file beside torvane.txt.
class TestWheelSetStore : public QObject {
    Q_OBJECT
  private slots:
    // Removes the wheel file and the preferences file, so each row starts without either.
    void init();
    void roundTripWithItsName_data();
    void roundTripWithItsName();
    void setWithoutItsNameKeepsOne_data();
    void setWithoutItsNameKeepsOne();
    void ownerOnlyEvenOverAWiderFile();
    void standardSetLeavesNoFile();
    void unreadableFileMeansTheStandardSet_data();
    void unreadableFileMeansTheStandardSet();
    void preferencesFileUntouched();
    void ownSetOfAnySizeInItsFile_data();
    void ownSetOfAnySizeInItsFile();
    void m94RememberedAsTheBuiltInSet_data();
    void m94RememberedAsTheBuiltInSet();
};

void TestWheelSetStore::init() {
    QFile::remove(wheelSetStore::filePath());
    QFile::remove(prefModule::prefsFilePath());
}

// A line break in a name becomes a blank, and a leading one is dropped, so the name always stays
// on its one line.
void TestWheelSetStore::roundTripWithItsName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("readBack");
    QTest::newRow("file name") << "club.txt"
                               << "club.txt";
    QTest::newRow("made from a passphrase") << "made from a passphrase"
                                            << "made from a passphrase";
    // A name that would break the file's line apart reads back as one line.
    QTest::newRow("line break in the name") << "two\nlines.txt"
                                            << "two lines.txt";
    QTest::newRow("nothing but a wheel line") << "\n5 ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                              << "5 ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QTest::newRow("non-ASCII") << QStringLiteral("Schlüssel.txt") << QStringLiteral("Schlüssel.txt");
}

void TestWheelSetStore::roundTripWithItsName() {
    QFETCH(QString, name);
    QFETCH(QString, readBack);
    const WheelSet own = seededSet(1);
    QString error;
    QVERIFY2(wheelSetStore::save(own, name, &error), qPrintable(error));
    const wheelSetStore::Remembered remembered = wheelSetStore::load();
    QVERIFY(remembered.set == own);
    QCOMPARE(remembered.name, readBack);
    // The canonical text is all the wheel lines there are.
    const QByteArray text = fileText(wheelSetStore::filePath());
    QVERIFY(text.endsWith(QByteArray::fromStdString(own.canonicalText())));
    // The file ends with the set's canonical text, and its line breaks number the standard set's
    // wheel count plus one, so the name takes exactly one line whatever breaks it held.
    QCOMPARE(text.count('\n'), WheelSet::standard().count() + 1);
}

// Only "# name: " with its blank and some non-blank text gives a name. Otherwise the name is the
// file name, torvane-wheels.txt. Other comment lines before it are passed over.
void TestWheelSetStore::setWithoutItsNameKeepsOne_data() {
    QTest::addColumn<QByteArray>("heading"); // the lines before the wheels
    QTest::addColumn<QString>("name");
    QTest::newRow("no name line") << QByteArray() << "torvane-wheels.txt";
    QTest::newRow("an empty name") << QByteArray("# name: \n") << "torvane-wheels.txt";
    QTest::newRow("blanks for a name") << QByteArray("# name: \t  \n") << "torvane-wheels.txt";
    QTest::newRow("another comment first") << QByteArray("# from Anna\n# name: club.txt\n") << "club.txt";
    QTest::newRow("name line without its blank") << QByteArray("# name:club.txt\n") << "torvane-wheels.txt";
}

void TestWheelSetStore::setWithoutItsNameKeepsOne() {
    // A set written by hand, or by an older copy of the program, is still
    // the set, under the name of the file that holds it.
    QFETCH(QByteArray, heading);
    QFETCH(QString, name);
    const WheelSet own = seededSet(6);
    writeFile(wheelSetStore::filePath(), heading + QByteArray::fromStdString(own.canonicalText()));
    const wheelSetStore::Remembered remembered = wheelSetStore::load();
    QVERIFY(remembered.set == own);
    QCOMPARE(remembered.name, name);
    // Saved again under that name, it reads back the same.
    QVERIFY(wheelSetStore::save(remembered.set, remembered.name));
    QCOMPARE(wheelSetStore::load().name, name);
}

// The old file is readable by group and others; after the save, the file allows the owner only,
// whatever it allowed before.
void TestWheelSetStore::ownerOnlyEvenOverAWiderFile() {
    writeFile(wheelSetStore::filePath(), "old");
    QVERIFY(QFile::setPermissions(wheelSetStore::filePath(), QFile::ReadOwner | QFile::WriteOwner |
                                                                 QFile::ReadGroup | QFile::ReadOther));
    QVERIFY(wheelSetStore::save(seededSet(2), QStringLiteral("x.txt")));
    const QFile::Permissions permissions = QFile::permissions(wheelSetStore::filePath());
    QCOMPARE(permissions & OthersMay, QFile::Permissions());
    QVERIFY(permissions & QFile::ReadOwner);
    QVERIFY(permissions & QFile::WriteOwner);
    // No temporary file left beside it.
    const QStringList left =
        QDir(QFileInfo(wheelSetStore::filePath()).absolutePath()).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(left, QStringList{QStringLiteral("torvane-wheels.txt")});
}

// Saving the standard set removes the file, and a missing file loads as the standard set named
// "standard".
void TestWheelSetStore::standardSetLeavesNoFile() {
    QVERIFY(wheelSetStore::save(WheelSet::standard(), QStringLiteral("standard")));
    QVERIFY(!QFile::exists(wheelSetStore::filePath()));
    QVERIFY(wheelSetStore::save(seededSet(3), QStringLiteral("y.txt")));
    QVERIFY(QFile::exists(wheelSetStore::filePath()));
    QVERIFY(wheelSetStore::save(WheelSet::standard(), QStringLiteral("standard")));
    QVERIFY(!QFile::exists(wheelSetStore::filePath()));
    const wheelSetStore::Remembered remembered = wheelSetStore::load();
    QVERIFY(remembered.set == WheelSet::standard());
    QCOMPARE(remembered.name, QStringLiteral("standard"));
}

// Each row is a file the store must not take: empty, half of a good set, random-looking bytes, a
// good set followed by 70,000 extra bytes, and a folder in the file's place.
void TestWheelSetStore::unreadableFileMeansTheStandardSet_data() {
    QTest::addColumn<QByteArray>("text");
    const QByteArray good = QByteArray::fromStdString(seededSet(4).canonicalText());
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("cut short") << good.left(good.size() / 2);
    QTest::newRow("binary") << QByteArray("\x00\xff\x01\x7f", 4).repeated(50);
    QTest::newRow("too large") << QByteArray("# name: big\n") + good + QByteArray(70000, '#');
    QTest::newRow("a folder's name") << QByteArray("folder");
}

void TestWheelSetStore::unreadableFileMeansTheStandardSet() {
    QFETCH(QByteArray, text);
    // This row's text is a marker, and mkpath makes a folder where the file would be.
    if (text == "folder")
        QVERIFY(QDir().mkpath(wheelSetStore::filePath()));
    else
        writeFile(wheelSetStore::filePath(), text);
    const wheelSetStore::Remembered remembered = wheelSetStore::load();
    QVERIFY(remembered.set == WheelSet::standard());
    QCOMPARE(remembered.name, QStringLiteral("standard"));
    // Deletes the folder the last row made; init handles the file in the other rows.
    QDir(wheelSetStore::filePath()).removeRecursively();
}

// Saving an own set and then the standard set, which deletes the wheel file, must leave
// torvane.txt byte for byte, and both files must share one folder.
void TestWheelSetStore::preferencesFileUntouched() {
    const QByteArray prefs = "#Window1Position 120,340\n";
    writeFile(prefModule::prefsFilePath(), prefs);
    QVERIFY(wheelSetStore::save(seededSet(5), QStringLiteral("z.txt")));
    QVERIFY(wheelSetStore::save(WheelSet::standard(), QStringLiteral("standard")));
    QCOMPARE(fileText(prefModule::prefsFilePath()), prefs);
    QCOMPARE(QFileInfo(wheelSetStore::filePath()).absolutePath(),
             QFileInfo(prefModule::prefsFilePath()).absolutePath());
}

// Wheel counts other than the default of 24, each expected back in full.
void TestWheelSetStore::ownSetOfAnySizeInItsFile_data() {
    QTest::addColumn<int>("wheels");
    QTest::newRow("5") << 5;
    QTest::newRow("25") << 25;
    QTest::newRow("36") << 36;
}

void TestWheelSetStore::ownSetOfAnySizeInItsFile() {
    QFETCH(int, wheels);
    const WheelSet own = seededSet(8, wheels);
    QVERIFY(wheelSetStore::save(own, QStringLiteral("club.txt")));
    QVERIFY(fileText(wheelSetStore::filePath()).endsWith(QByteArray::fromStdString(own.canonicalText())));
    const wheelSetStore::Remembered remembered = wheelSetStore::load();
    QVERIFY(remembered.set == own);
    QCOMPARE(remembered.set.count(), wheels);
    QCOMPARE(remembered.name, QStringLiteral("club.txt"));
}

// Whether the M-94 is saved under "M-94" or a file name, it loads as the M-94 named "M-94". Its
// wheels written out loads the same way. An unknown built-in name loads as the standard set.
void TestWheelSetStore::m94RememberedAsTheBuiltInSet_data() {
    QTest::addColumn<QByteArray>("text"); // the file as found; empty: as saved under `name`
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("m94");
    QTest::newRow("chosen") << QByteArray() << "M-94" << true;
    QTest::newRow("opened from a file") << QByteArray() << "discs.txt" << true;
    // Its alphabets written out are the M-94 still, under its own name.
    QTest::newRow("its wheels in the file")
        << QByteArray("# name: discs.txt\n") + QByteArray::fromStdString(WheelSet::m94().canonicalText())
        << "" << true;
    QTest::newRow("a built-in set this copy does not have")
        << QByteArray("# name: Enigma\n# built-in: enigma\n") << "" << false;
}

void TestWheelSetStore::m94RememberedAsTheBuiltInSet() {
    QFETCH(QByteArray, text);
    QFETCH(QString, name);
    QFETCH(bool, m94);
    if (text.isEmpty()) {
        QVERIFY(wheelSetStore::save(WheelSet::m94(), name));
        // Named, not copied: no wheel line, so a copy of the program that
        // does not carry it starts with the standard set rather than a
        // wrong one.
        const QByteArray saved = fileText(wheelSetStore::filePath());
        // Besides the built-in line, the file holds only comment lines and blank lines, and like
        // an own set it allows the owner only.
        QVERIFY2(saved.contains("# built-in: m94\n"), saved.constData());
        for (const QByteArray &line : saved.split('\n'))
            QVERIFY2(line.isEmpty() || line.startsWith('#'), line.constData());
        QCOMPARE(QFile::permissions(wheelSetStore::filePath()) & OthersMay, QFile::Permissions());
    } else {
        writeFile(wheelSetStore::filePath(), text);
    }
    const wheelSetStore::Remembered remembered = wheelSetStore::load();
    QVERIFY(remembered.set == (m94 ? WheelSet::m94() : WheelSet::standard()));
    QCOMPARE(remembered.name, m94 ? QStringLiteral("M-94") : QStringLiteral("standard"));
}

TORVANE_TEST_MAIN(TestWheelSetStore)
#include "test_wheelsetstore.moc"
