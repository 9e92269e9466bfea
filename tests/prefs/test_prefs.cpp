/*
 * Tests the preferences module: where its file lives, how loadPrefs reads the window position and
 * the directives from files well formed, odd and hostile, how savePrefs writes them back, and that
 * a save cut short by a kill or a file-size limit leaves a whole file. Through init, every test
 * function and data row begins with startOver, so the position globals, the directive list and the
 * file are reset. The crash tests run the separate saver program through setUpSaver, pointed at
 * the same XDG_CONFIG_HOME folder. They then judge what it left with readFile and loadPrefs.
 */
#include "prefs/languagestore.h"
#include "prefs/prefmodule.h"
#include "prefs/wheelsetstore.h"
#include "tests/prefs/prefsaver.h"
#include "tests/support/sandbox.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <unistd.h>

#include <limits>

using namespace torvane;

namespace {

// Expected values for the extreme and clamped rows: a number outside 32 bits is expected back as
// one of these, not wrapped.
constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();

// QFile::remove on a missing file only returns false. That makes this safe to call before every
// row, including rows where no file was ever written.
void startOver() {
    prefModule::Window1Top = 0;
    prefModule::Window1Left = 0;
    prefModule::gDirectives.clear();
    QFile::remove(prefModule::prefsFilePath());
}

// Truncate lets a shorter content fully replace a longer file from an earlier row. The count check
// catches a short write.
void writeFile(const QByteArray &content) {
    QFile file(prefModule::prefsFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
}

// The marker text differs from every expected content, including the empty file, so a missing file
// can never pass a comparison.
QByteArray readFile() {
    QFile file(prefModule::prefsFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

// Built with the module's own positionLine, so the expected text follows whatever format savePrefs
// uses for savedPositions[which].
QByteArray saverLine(int which) {
    return prefModule::positionLine(test::savedPositions[which].top, test::savedPositions[which].left);
}

// Everything in a folder, hidden entries included.
QStringList folderEntries(const QString &folder) {
    // Hidden and System make dot-named and special entries count too, and sorting by name lets two
    // listings be compared as lists.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// The saver with its configuration folder in `configHome`.
void setUpSaver(QProcess &saver, const QString &configHome) {
    // The whole environment is copied and only XDG_CONFIG_HOME is overridden, so the child writes
    // exactly the file the test then reads.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    saver.setProcessEnvironment(environment);
    saver.setProgram(QStringLiteral(PREFSAVER_PATH));
}

} // namespace

// Qt Test runs the private slots as test functions, calls init before each, and feeds each X_data
// slot's rows to X one at a time.
class TestPrefs : public QObject {
    Q_OBJECT
  private slots:
    void init() { startOver(); }
    void fileLivesInTheConfigFolder();
    void loadPosition_data();
    void loadPosition();
    void directivesKeepNameAndText();
    void savedLine_data();
    void savedLine();
    void saveDropsOtherLinesAndRoundTrips();
    void hostileFiles_data();
    void hostileFiles();
    void killedWhileSaving();
    void storedFileCutOffAtAnyByte_data();
    void storedFileCutOffAtAnyByte();
    void unwritableFolder_data();
    void unwritableFolder();
};

// Every other test reaches the file through prefsFilePath, so this pins all of them to the
// XDG_CONFIG_HOME folder.
void TestPrefs::fileLivesInTheConfigFolder() {
    QCOMPARE(prefModule::prefsFilePath(),
             qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/torvane.txt"));
}

// Taken together, the rows set the reading rules. An existing but empty file gives 0,0 where a
// missing one gives 150,150. Names match in any case, and a later position overrides an earlier
// one. A blank line, a line starting with a blank, or a line starting with neither # nor ' ends
// reading. Numbers take leading blanks and a sign, drop a fraction or trailing text, and ignore a
// third field.
void TestPrefs::loadPosition_data() {
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("left");

    QTest::newRow("no file") << false << QByteArray() << 150 << 150;
    QTest::newRow("empty file") << true << QByteArray() << 0 << 0;
    QTest::newRow("as written") << true << QByteArray("#Window1Position 150,150\n") << 150 << 150;
    QTest::newRow("without line end") << true << QByteArray("#Window1Position 7,8") << 7 << 8;
    QTest::newRow("name in lower case") << true << QByteArray("#window1position 40,60\n") << 40 << 60;
    QTest::newRow("missing left") << true << QByteArray("#Window1Position 40\n") << 40 << 0;
    QTest::newRow("no space after the name") << true << QByteArray("#Window1Position\n") << 0 << 0;
    // The first line is not taken as a position, yet it does not end the block, so the next line's
    // 1,2 is still read.
    QTest::newRow("no space, then a directive")
        << true << QByteArray("#Window1Position10,20\n#Window1Position 1,2\n") << 1 << 2;
    QTest::newRow("comment first") << true << QByteArray("'saved by hand\n#Window1Position 10,20\n") << 10
                                   << 20;
    QTest::newRow("blank first line ends the block")
        << true << QByteArray("\n#Window1Position 10,20\n") << 0 << 0;
    QTest::newRow("line starting with a blank ends the block")
        << true << QByteArray(" #Window1Position 10,20\n") << 0 << 0;
    QTest::newRow("nothing read after the block end")
        << true << QByteArray("#Window1Position 1,2\nx\n#Window1Position 3,4\n") << 1 << 2;
    QTest::newRow("last one wins") << true << QByteArray("#Window1Position 1,2\n#Window1Position 3,4\n") << 3
                                   << 4;
    QTest::newRow("other directive first")
        << true << QByteArray("#Colour red\n#Window1Position 10,20\n") << 10 << 20;
    QTest::newRow("negative") << true << QByteArray("#Window1Position -5,-20\n") << -5 << -20;
    QTest::newRow("CRLF") << true << QByteArray("'c\r\n#Window1Position 11,12\r\n") << 11 << 12;
    QTest::newRow("CR only") << true << QByteArray("'c\r#Window1Position 13,14\r#Foo bar\r") << 13 << 14;
    QTest::newRow("not a number") << true << QByteArray("#Window1Position abc,12\n") << 0 << 12;
    QTest::newRow("blanks, sign, fraction, extra field")
        << true << QByteArray("#Window1Position  +12.9, 30px,99\n") << 12 << 30;
    // Clamped, not wrapped: -4294967296 wrapped to 32 bits would be 0, but it is expected as Min.
    QTest::newRow("beyond 32 bits is clamped")
        << true << QByteArray("#Window1Position 99999999999999999999,-4294967296\n") << Max << Min;
    QTest::newRow("32-bit limits") << true << QByteArray("#Window1Position 2147483647,-2147483648\n") << Max
                                   << Min;
}

// init already removed the file, so when exists is false, loadPrefs sees no file at all.
void TestPrefs::loadPosition() {
    QFETCH(bool, exists);
    QFETCH(QByteArray, content);
    if (exists)
        writeFile(content);
    prefModule::loadPrefs();
    QFETCH(int, top);
    QFETCH(int, left);
    QCOMPARE(prefModule::Window1Top, top);
    QCOMPARE(prefModule::Window1Left, left);
}

// Names come back lower-cased, the non-ASCII one too. Text keeps everything after the single
// separating blank, so the two blanks after Colour leave one. "# empty name" gives an empty name
// with the rest as text. extractDirectives reports failure for an empty path and for a missing
// file.
void TestPrefs::directivesKeepNameAndText() {
    writeFile("#Colour  red and blue\n#\xC3\x84RGER x\n# empty name\n#Window1Position 10,20\n");
    prefModule::loadPrefs();
    const auto &directives = prefModule::gDirectives;
    QCOMPARE(directives.size(), 4);
    QCOMPARE(directives[0].name, QStringLiteral("colour"));
    QCOMPARE(directives[0].text, QStringLiteral(" red and blue"));
    QCOMPARE(directives[1].name, QStringLiteral("\u00E4rger"));
    QCOMPARE(directives[2].name, QString());
    QCOMPARE(directives[2].text, QStringLiteral("empty name"));
    QCOMPARE(directives[3].name, QStringLiteral("window1position"));
    QVERIFY(!prefModule::extractDirectives(QString()));
    QVERIFY(!prefModule::extractDirectives(prefModule::prefsFilePath() + QStringLiteral(".missing")));
}

// Each row is the whole file savePrefs is expected to write: one line, the 32-bit limits included.
void TestPrefs::savedLine_data() {
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("left");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("default") << 150 << 150 << QByteArray("#Window1Position 150,150\n");
    QTest::newRow("origin") << 0 << 0 << QByteArray("#Window1Position 0,0\n");
    QTest::newRow("off screen") << -5 << -20 << QByteArray("#Window1Position -5,-20\n");
    QTest::newRow("limits") << Min << Max << QByteArray("#Window1Position -2147483648,2147483647\n");
}

// The older comment and position are replaced, not merged. Then the written line, loaded into a
// fresh state, must give the same two numbers.
void TestPrefs::savedLine() {
    QFETCH(int, top);
    QFETCH(int, left);
    QFETCH(QByteArray, line);
    writeFile("'an older file\n#Window1Position 1,1\n");
    prefModule::Window1Top = top;
    prefModule::Window1Left = left;
    prefModule::savePrefs();
    QCOMPARE(readFile(), line);
    // and it reads back to the same place
    startOver();
    writeFile(line);
    prefModule::loadPrefs();
    QCOMPARE(prefModule::Window1Top, top);
    QCOMPARE(prefModule::Window1Left, left);
}

// loadPrefs keeps three directives (the comment is not one), but savePrefs writes back only the
// position line.
void TestPrefs::saveDropsOtherLinesAndRoundTrips() {
    writeFile("'comment\n#Colour red\n#Window1Position 10,20\n#Other x\n");
    prefModule::loadPrefs();
    QCOMPARE(prefModule::gDirectives.size(), 3);
    prefModule::savePrefs();
    QCOMPARE(readFile(), QByteArray("#Window1Position 10,20\n"));

    // A missing configuration folder is created rather than the save lost.
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // With the folder gone, the second save must create it again for the same line to be read
    // back.
    QVERIFY(QDir(config).removeRecursively());
    prefModule::savePrefs();
    QCOMPARE(readFile(), QByteArray("#Window1Position 10,20\n"));
}

// QRandomGenerator with the fixed seed 7 gives the same binary row on every run.
void TestPrefs::hostileFiles_data() {
    // A file is a head, a unit repeated up to a size, and a tail; the big ones
    // are written piece by piece.
    QTest::addColumn<QByteArray>("head");
    // The unit is written until at least size bytes are down, so a file may overshoot size by less
    // than one unit.
    QTest::addColumn<QByteArray>("unit");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("left");
    // Large enough that reading stops well before the tail; the exact stopping point is ReadLimit.
    constexpr qint64 HundredMB = 100 * 1024 * 1024;

    QByteArray binary(64 * 1024, '\0');
    QRandomGenerator random(7);
    for (char &byte : binary)
        byte = static_cast<char>(random.bounded(256));
    // A single 64 KiB unit after "#": whatever directives the random bytes form, no position may
    // result.
    QTest::newRow("binary") << QByteArray("#") << binary << qint64(binary.size()) << QByteArray() << 0 << 0;
    // 10,000 sevens for left clamp to Max, as in the 32-bit row of loadPosition_data.
    QTest::newRow("10,000-character line") << QByteArray("#Window1Position 10,") << QByteArray(10000, '7')
                                           << qint64(10000) << QByteArray("\n") << 10 << Max;
    QTest::newRow("long name and text")
        << QByteArray("#") << QByteArray(10000, 'n') << qint64(10000)
        << (QByteArray(" ") + QByteArray(10000, 't') + "\n#Window1Position 3,4\n") << 3 << 4;
    // A line that would move the window sits after 100 MB; reading stops long
    // before it, and a line cut off where reading stops is not taken.
    QTest::newRow("100 MB of comments")
        << QByteArray("#Window1Position 5,6\n") << (QByteArray(99, '\'') + '\n') << HundredMB
        << QByteArray("#Window1Position 7,8\n") << 5 << 6;
    // Every whole line gives 1,233333333. A copy cut off where reading stops would give a shorter
    // number, which the expected value rules out.
    QTest::newRow("100 MB of directives")
        << QByteArray() << QByteArray("#Window1Position 1,233333333\n") << HundredMB
        << QByteArray("#Window1Position 7,8\n") << 1 << 233333333;
    // The line never ends within what is read, so nothing is taken and the position stays 0,0.
    QTest::newRow("100 MB in one line") << QByteArray("#Window1Position 9,") << QByteArray(1024 * 1024, '1')
                                        << HundredMB << QByteArray() << 0 << 0;
}

void TestPrefs::hostileFiles() {
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, unit);
    QFETCH(qint64, size);
    QFETCH(QByteArray, tail);
    QFETCH(int, top);
    QFETCH(int, left);
    {
        QFile file(prefModule::prefsFilePath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(head);
        // Example: the 10,000-character row writes one unit, and the 100 MB comments row writes
        // 1,048,576 units of 100 bytes.
        for (qint64 written = 0; written < size; written += unit.size())
            file.write(unit);
        file.write(tail);
    }
    prefModule::loadPrefs();
    QCOMPARE(prefModule::Window1Top, top);
    QCOMPARE(prefModule::Window1Left, left);
    // What is kept stays small whatever the file holds.
    qint64 kept = 0;
    for (const directiveClass &directive : prefModule::gDirectives)
        kept += directive.name.size() + directive.text.size();
    // Names and texts together stay within ReadLimit, even for the 100 MB files.
    QVERIFY(kept <= prefModule::ReadLimit);
    // The text reader sees what the file reader sees.
    QCOMPARE(prefModule::extractDirectivesFromText(readFile()).size(), prefModule::gDirectives.size());
}

void TestPrefs::killedWhileSaving() {
    // The program killed at any moment of a save leaves the old position or
    // the new one, never an empty or cut-off file.
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    const QByteArrayList whole{saverLine(0), saverLine(1)};
    // The file starts as one of the two valid contents, so the check after the first kill already
    // holds either way.
    writeFile(whole[1]);
    // The seed is printed in every failure message, so a failing run can be repeated with the same
    // sleeps.
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    const QByteArray context = "random seed " + QByteArray::number(seed);
    constexpr int Kills = 200;
    for (int kill = 0; kill < Kills; ++kill) {
        QProcess saver;
        setUpSaver(saver, config);
        saver.start();
        // Killed once the loop runs, within the next few saves.
        QVERIFY2(saver.waitForReadyRead(10000), context);
        // Sleeps 0 to 1999 microseconds, which spreads the kills over different moments of a save.
        QThread::usleep(random.bounded(2000));
        // On Unix this is SIGKILL, so the saver runs no cleanup, and the exit is reported as a
        // crash.
        saver.kill();
        QVERIFY2(saver.waitForFinished(10000), context);
        QCOMPARE(saver.exitStatus(), QProcess::CrashExit);

        const QByteArray content = readFile();
        QVERIFY2(whole.contains(content), context + " after kill " + QByteArray::number(kill) + ": \"" +
                                              content.toPercentEncoding() + '"');
        // Cleared first, as startOver does, so each reading starts from an empty list.
        prefModule::gDirectives.clear();
        prefModule::loadPrefs();
        // The check above allows only whole[0] or whole[1], so anything other than whole[0] is
        // whole[1].
        const int which = content == whole[0] ? 0 : 1;
        QCOMPARE(prefModule::Window1Top, test::savedPositions[which].top);
        QCOMPARE(prefModule::Window1Left, test::savedPositions[which].left);
    }

    // A kill in the instant between putting the finished new file aside under
    // a temporary name and renaming it over the old one leaves it behind:
    // whole, and named after the file.
    QStringList stray = folderEntries(config);
    // The real file must be there; what remains are the temporary files the kills left.
    QVERIFY(stray.removeOne(QStringLiteral("torvane.txt")));
    // A temporary name is the file name, a dot and six letters or digits.
    static const QRegularExpression tempName(QStringLiteral("^torvane\\.txt\\.[A-Za-z0-9]{6}$"));
    for (const QString &name : std::as_const(stray)) {
        QVERIFY2(tempName.match(name).hasMatch(), qPrintable(name));
        QFile leftOver(QDir(config).filePath(name));
        QVERIFY(leftOver.open(QIODevice::ReadOnly));
        QVERIFY2(whole.contains(leftOver.readAll()), qPrintable(name));
    }
    qInfo("%d kills, %lld files left behind", Kills, qlonglong(stray.size()));
    // A save that runs to its end leaves nothing of its own behind.
    const QStringList before = folderEntries(config);
    prefModule::savePrefs();
    QCOMPARE(folderEntries(config), before);
}

void TestPrefs::storedFileCutOffAtAnyByte_data() {
    // Each row names a store; the same cut-off check runs against its file.
    QTest::addColumn<QString>("store"); // the saver's --store, empty for the preferences
    QTest::newRow("preferences") << QString();
    QTest::newRow("wheel set") << "wheels";
    QTest::newRow("language") << "language";
}

void TestPrefs::storedFileCutOffAtAnyByte() {
    // A save ended at any byte it writes (the system ends the saver there, as
    // a kill would) leaves the file as it was; one that runs to its end
    // leaves the new one. Deterministic: every cut is made at a given byte.
    QFETCH(QString, store);
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // Saves the old (0) or new (1) choice in this process; returns the
    // file's path.
    auto saveHere = [&store](int which) {
        if (store == u"wheels") {
            QVERIFY(wheelSetStore::save(test::savedWheelSet(which), which == 1
                                                                        ? test::savedWheelSetName
                                                                        : QStringLiteral("old set.txt")));
        } else if (store == u"language") {
            QVERIFY(languageStore::save(QString::fromLatin1(test::savedLanguages[which])));
        } else {
            // The saver's first save is savedPositions[0]: that is the new one.
            prefModule::Window1Top = test::savedPositions[1 - which].top;
            prefModule::Window1Left = test::savedPositions[1 - which].left;
            prefModule::savePrefs();
        }
    };
    // The store's own path, so fileText and removeStrays look at the file this row checks.
    const QString path = store == u"wheels"     ? wheelSetStore::filePath()
                         : store == u"language" ? languageStore::filePath()
                                                : prefModule::prefsFilePath();
    auto fileText = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
    };
    // Files named after the store's file plus a dot are temporary files from cut saves. Removing
    // them lets each cut start clean and keeps the final listing check exact.
    auto removeStrays = [&config, &path] {
        for (const QString &name : folderEntries(config)) {
            if (name.startsWith(QFileInfo(path).fileName() + u'.'))
                QFile::remove(QDir(config).filePath(name));
        }
    };
    // What a whole save of the saver's choice writes.
    saveHere(1);
    // The new content is recorded first, then replaced by the old one, which every cut save must
    // leave behind.
    const QByteArray whole = fileText();
    saveHere(0);
    const QByteArray old = fileText();
    // If old equalled whole, a cut save that left the new file could not be told apart.
    QVERIFY(old != whole);
    // What the program reads back from the file, as a user would see it.
    auto readBack = [&store] {
        if (store == u"wheels") {
            const wheelSetStore::Remembered remembered = wheelSetStore::load();
            return QString::fromStdString(remembered.set.canonicalText()) + remembered.name;
        }
        if (store == u"language")
            return languageStore::load();
        prefModule::gDirectives.clear();
        prefModule::loadPrefs();
        return QStringLiteral("%1,%2").arg(prefModule::Window1Top).arg(prefModule::Window1Left);
    };
    const QString oldReading = readBack();

    // Returns true only for a normal exit with code 0. Writing past RLIMIT_FSIZE raises SIGXFSZ,
    // which ends the saver abnormally, so a cut run returns false. A cut of 0 sets no limit.
    const auto run = [&store](qsizetype cut) {
        QProcess saver;
        setUpSaver(saver, qEnvironmentVariable("XDG_CONFIG_HOME"));
        QStringList arguments{QStringLiteral("--once")};
        if (!store.isEmpty())
            arguments << QStringLiteral("--store") << store;
        if (cut > 0)
            arguments << QStringLiteral("--cut-at") << QString::number(cut);
        saver.setArguments(arguments);
        saver.start();
        if (!saver.waitForFinished(10000))
            return false;
        return saver.exitStatus() == QProcess::NormalExit && saver.exitCode() == 0;
    };
    // Example: a 100-byte file gives step 6, so the cuts are 1, 7, …, 97, then 98 and 99, since
    // past that point the loop moves by one byte.
    const qsizetype step = std::max<qsizetype>(1, whole.size() / 16);
    for (qsizetype cut = 1; cut < whole.size(); cut = cut + step < whole.size() ? cut + step : cut + 1) {
        const QByteArray where =
            "cut at byte " + QByteArray::number(cut) + " of " + QByteArray::number(whole.size());
        // Any cut below the full size must stop the save, because the limit applies to every file
        // the saver writes, the temporary one included.
        QVERIFY2(!run(cut), where + ": the save did not end early");
        const QByteArray left = fileText();
        QVERIFY2(left == old, where + ": \"" + left.toPercentEncoding() + '"');
        QCOMPARE(readBack(), oldReading);
        removeStrays();
    }
    // Without a limit, the same run must finish and leave exactly the new bytes.
    QVERIFY(run(0));
    QCOMPARE(fileText(), whole);
    QVERIFY(readBack() != oldReading);
    // filter matches substrings, so any temporary file named after the file would show up here
    // beside it.
    QCOMPARE(folderEntries(config).filter(QFileInfo(path).fileName()),
             QStringList{QFileInfo(path).fileName()});
    // Removed so the next row, or the next test, starts without this store's file.
    QFile::remove(path);
}

void TestPrefs::unwritableFolder_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("read-only folder") << "read-only";
    QTest::newRow("folder is a file") << "file";
    QTest::newRow("file is a folder") << "folder";
}

// The folder lies in a fresh temporary directory, away from the usual configuration folder, so its
// permissions can be changed freely.
void TestPrefs::unwritableFolder() {
    // A save that cannot be made fails without a word and leaves what was
    // there as it was.
    QFETCH(QString, how);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString config = root.filePath(QStringLiteral("config"));
    const QString file = config + QStringLiteral("/torvane.txt");
    const QByteArray old = "'kept\n#Window1Position 5,6\n";
    QProcess saver;
    setUpSaver(saver, config);
    QStringList arguments{QStringLiteral("--once")};
    QStringList left; // what the folder holds afterwards
    // Writable again at the end, so the temporary folder can go.
    const auto restore = qScopeGuard(
        [&] { QFile::setPermissions(config, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });

    const auto writeOld = [&](const QString &path) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(old), old.size());
    };
    // The folder is left readable and enterable but not writable, so no new entry can be made in
    // it.
    if (how == QStringLiteral("read-only")) {
        QVERIFY(QDir().mkpath(config));
        writeOld(file);
        // The superuser writes into any folder: the save then runs as a user
        // who may read the folder but not write in it, and who may write the
        // file itself, as its owner could.
        if (geteuid() == 0) {
            // The other user is let into root and may write the file itself. That way the
            // unchanged text checked below shows the save did not write into the file in place.
            QVERIFY(QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                           QFile::ExeOwner | QFile::ReadOther |
                                                           QFile::ExeOther));
            QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther |
                                                    QFile::WriteOther));
            // The saver switches to this user before saving; if it cannot, it exits with
            // PrefSaverCannotSwitchUser.
            arguments << QStringLiteral("--as-user") << QStringLiteral("65534");
        }
        QVERIFY(QFile::setPermissions(config, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                                  QFile::ExeOther));
        left << QStringLiteral("torvane.txt");
    } else if (how == QStringLiteral("file")) {
        // The configuration folder's path is taken by an ordinary file, so the folder cannot be
        // made.
        writeOld(config);
    } else {
        // torvane.txt is a folder holding a file, so a new file cannot take its place.
        QVERIFY(QDir().mkpath(file));
        writeOld(file + QStringLiteral("/inside"));
        left << QStringLiteral("torvane.txt");
    }

    saver.setArguments(arguments);
    saver.start();
    QVERIFY(saver.waitForFinished(10000));
    // Exit code 3 means the saver could not become the other user, so this case cannot be tried.
    if (saver.exitCode() == test::PrefSaverCannotSwitchUser)
        QSKIP("running as the superuser, and cannot save as another user to try a read-only folder");
    QCOMPARE(saver.exitStatus(), QProcess::NormalExit);
    QCOMPARE(saver.exitCode(), 0);
    // A failed save must exit with status 0 and print nothing.
    QCOMPARE(saver.readAllStandardError(), QByteArray());

    // The old text is kept in the configuration path itself, inside the torvane.txt folder, or in
    // the file.
    const QString oldPath = how == QStringLiteral("file")     ? config
                            : how == QStringLiteral("folder") ? file + QStringLiteral("/inside")
                                                              : file;
    QFile kept(oldPath);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), old);
    // In the "file" case the configuration path is not a folder, so there is no listing to
    // compare.
    if (!left.isEmpty())
        QCOMPARE(folderEntries(config), left);
}

TORVANE_TEST_MAIN(TestPrefs)
#include "test_prefs.moc"
