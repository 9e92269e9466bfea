/*
 * Checks NoteValidator's filtering of the message field on its own, with no QApplication.
 * Table-driven rows give a proposed text and cursor to the static NoteValidator::filtered and
 * compare the text and cursor it returns. A second table repeats this for several wheel counts and
 * also runs a validator object, which lets an edit through as it stands or rejects it and holds
 * the filtered form. A last test checks that takeFiltered hands out that held form once and that
 * an accepted edit clears it.
 */
#include "engine/wheelset.h"
#include "ui/main/notevalidator.h"

#include <QtTest>

using namespace torvane;

namespace {
// The cases below hold a letter for each wheel of the standard set.
const int standardLimit = WheelSet::standard().count();
} // namespace

// The message field's filter on its own: what any typed, pasted or dropped
// text turns into, and where the cursor ends up. No window needed.
class TestNoteFilter : public QObject {
    Q_OBJECT
  private slots:
    void filtered_data();
    void filtered();
    // The same checks at limits of 5, 25 and 36 wheels, so nothing here depends on the standard
    // count.
    void filteredToTheWheels_data();
    void filteredToTheWheels();
    void rejectedEditKeepsItsFilteredFormOnce();
};

void TestNoteFilter::filtered_data() {
    QTest::addColumn<QString>("proposed"); // the field's text after the edit
    QTest::addColumn<int>("cursor");       // just after what was typed or pasted
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursorAfter");

    // Holds the 24 letters a to x; the rows below treat it as a full field, so they expect the
    // standard set to hold 24 wheels.
    const QString full = QStringLiteral("abcdefghijklmnopqrstuvwx");
    QTest::newRow("letters pass") << "Hello" << 5 << "Hello" << 5;
    // The blank stood before the cursor at 3, so removing it moves the cursor back one, to 2.
    QTest::newRow("blank typed") << "he llo" << 3 << "hello" << 2;
    // Three of the six characters go, all before the cursor, so the cursor falls from 6 to 3.
    QTest::newRow("digits, punctuation") << "a1b,c!" << 6 << "abc" << 3;
    QTest::newRow("letters outside A-Z") << QStringLiteral("\u00DF\u0416abc") << 5 << "abc" << 3;
    QTest::newRow("accented letter is not A-Z") << QStringLiteral("\u00E9\u00DFabc") << 5 << "abc" << 3;
    // \r\n counts as two characters: the 9-character paste loses the blank, CR and LF, leaving 6
    // letters with the cursor at 6.
    QTest::newRow("mail paste with line break") << "xyAB CD\r\n" << 9 << "xyABCD" << 6;
    // The Z typed at index 5 would make 25 letters; it is dropped whole and the cursor returns
    // from 6 to 5, where it stood before typing.
    QTest::newRow("full field refuses a typed letter") << full.left(5) + "Z" + full.mid(5) << 6 << full << 5;
    QTest::newRow("25th at the end") << full + "Z" << 25 << full << 24;
    QTest::newRow("long paste into empty") << full + "ABCDEF" << 30 << full << 24;
    // The field held abcXYZ with the cursor after abc; pasting 24 letters there would give 30, so
    // only the paste's first 24 - 6 = 18 letters stay and the cursor lands after them, at 3 + 18 =
    // 21.
    QTest::newRow("long paste in the middle")
        << "abc" + full + "XYZ" << 27 << "abc" + full.left(18) + "XYZ" << 21;
    // A cursor past the text is pulled back to the text's length, here 2.
    QTest::newRow("cursor beyond the end") << "ab" << 9 << "ab" << 2;

    // Whatever a clipboard may hold, pasted at the end of "Key" and into an
    // empty field.
    QString megabyteOfLetters;
    // 2^20 characters cycling a to z; only the first 24 letters can survive the cut.
    for (int i = 0; i < (1 << 20); ++i)
        megabyteOfLetters.append(QChar(u'a' + i % 26));
    // A short letter message between a megabyte of dots and 1000 NUL characters: the dots, the
    // NULs and the message's blanks all vanish.
    const QString megabyteOfJunk =
        QString(1 << 20, QChar(u'.')) + QStringLiteral("attack at dawn") + QString(1000, QChar(0));
    // The literal is split after \x1b because a hex escape would otherwise swallow the following
    // C, itself a hex digit; every control character, DEL and U+0085 included, must vanish while A
    // to J stay.
    const QString controls = QString(QChar(0)) +
                             QStringLiteral("A\aB\x1b"
                                            "C\tD\rE\nF\r\nG\fH\vI") +
                             QChar(0x7F) + QChar(0x85) + QStringLiteral("J");
    // In the expected letters, a letter followed by combining marks is dropped along with them,
    // while a letter followed by a variation selector is kept, as the yo rows show.
    const struct {
        const char *name;
        QString clipboard;
        QString letters;
    } pastes[] = {
        {"1 MB of letters", megabyteOfLetters, QStringLiteral("abcdefghijklmnopqrstuvwx")},
        {"message after 1 MB of junk", megabyteOfJunk, QStringLiteral("attackatdawn")},
        {"control characters", controls, QStringLiteral("ABCDEFGHIJ")},
        {"Hebrew with ASCII", QStringLiteral("\u05E9\u05DC\u05D5\u05DD abc \u05E2\u05D5\u05DC\u05DD"),
         QStringLiteral("abc")},
        {"Arabic with ASCII", QStringLiteral("\u0645\u0631\u062D\u0628\u0627 XYZ \u0661\u0662"),
         QStringLiteral("XYZ")},
        {"direction marks", QStringLiteral("\u202Edcba\u202C \u202Dxy\u202C\u200F\u200Ez\u2067q\u2069"),
         QStringLiteral("dcbaxyzq")},
        {"a letter with combining marks goes whole", QStringLiteral("cafe\u0301 a\u0301\u0302\u0303b \u0301"),
         QStringLiteral("cafb")},
        {"composed accented letters likewise", QStringLiteral("caf\u00E9 \u00C5ngstr\u00F6m"),
         QStringLiteral("cafngstrm")},
        {"variation selector after a letter", QStringLiteral("yo\uFE0F"), QStringLiteral("yo")},
        {"emoji, ZWJ family, skin tone",
         QStringLiteral("\U0001F469\u200D\U0001F469\u200D\U0001F467 hi \U0001F44D\U0001F3FD yo\uFE0F"),
         QStringLiteral("hiyo")},
        {"flags from regional indicators", QStringLiteral("\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA ok"),
         QStringLiteral("ok")},
        {"lone surrogates", QString(QChar(0xD800)) + QStringLiteral("ab") + QChar(0xDC00),
         QStringLiteral("ab")},
        {"nothing usable", QStringLiteral("\U0001F600 12 \u0416\u05D0 \t"), QString()},
    };
    // Each paste becomes two rows: one into an empty field with the cursor at the paste's end, and
    // one appended to Key, where only standardLimit - 3 of its letters fit.
    const QString held = QStringLiteral("Key");
    for (const auto &paste : pastes) {
        // The sizes are cast to int because the column is declared int, and QTest requires each
        // row value to match its column's type exactly.
        QTest::addRow("%s, into an empty field", paste.name)
            << paste.clipboard << int(paste.clipboard.size()) << paste.letters << int(paste.letters.size());
        // A long paste is cut at its end: the field keeps what it held.
        const QString kept = held + paste.letters.left(standardLimit - held.size());
        QTest::addRow("%s, after a word", paste.name)
            << held + paste.clipboard << int(held.size() + paste.clipboard.size()) << kept
            << int(kept.size());
    }
}

void TestNoteFilter::filtered() {
    QFETCH(QString, proposed);
    QFETCH(int, cursor);
    QFETCH(QString, text);
    QFETCH(int, cursorAfter);
    // The filter is a static function, so no validator object or widget is built here.
    const auto result = NoteValidator::filtered(proposed, cursor, standardLimit);
    QCOMPARE(result.text, text);
    QCOMPARE(result.cursor, cursorAfter);
}

void TestNoteFilter::filteredToTheWheels_data() {
    QTest::addColumn<int>("limit"); // the number of wheels
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursorAfter");
    const QString alphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    const QString letters36 = alphabet + alphabet.left(10);
    for (int limit : {5, 25, 36}) {
        const QString full = letters36.left(limit);
        QTest::addRow("%d wheels, full field refuses a typed letter", limit)
            << limit << full.left(2) + "Z" + full.mid(2) << 3 << full << 2;
        QTest::addRow("%d wheels, one letter short takes it", limit)
            << limit << full.left(limit - 1) + "Z" << limit << full.left(limit - 1) + "Z" << limit;
        QTest::addRow("%d wheels, long paste cut at its end", limit)
            << limit << "Ab" + letters36 + "XYZ" << 41 << "Ab" + letters36.left(limit - 2) << limit;
    }
}

void TestNoteFilter::filteredToTheWheels() {
    QFETCH(int, limit);
    QFETCH(QString, proposed);
    QFETCH(int, cursor);
    QFETCH(QString, text);
    QFETCH(int, cursorAfter);
    const auto result = NoteValidator::filtered(proposed, cursor, limit);
    QCOMPARE(result.text, text);
    QCOMPARE(result.cursor, cursorAfter);
    // The field's own validator keeps to the limit it was given.
    NoteValidator validator(FewestWheels);
    validator.setLimit(limit);
    QString input = proposed;
    int pos = cursor;
    // An edit that needs no filtering, such as the one-letter-short row, is not rejected and stays
    // as typed; any other is rejected, and its filtered text is held for takeFiltered.
    if (validator.validate(input, pos) == QValidator::Invalid)
        QCOMPARE(validator.takeFiltered()->text, text);
    else
        QCOMPARE(input, text);
}

void TestNoteFilter::rejectedEditKeepsItsFilteredFormOnce() {
    // The field lets an edit through untouched when it needs no filtering;
    // any other it turns down and asks for the filtered form afterwards.
    NoteValidator validator(standardLimit);
    QString input = QStringLiteral("ab c");
    int pos = 4;
    QCOMPARE(validator.validate(input, pos), QValidator::Invalid);
    QCOMPARE(input, QStringLiteral("ab c")); // the field undoes the edit itself
    const auto wanted = validator.takeFiltered();
    QVERIFY(wanted);
    QCOMPARE(wanted->text, QStringLiteral("abc"));
    QCOMPARE(wanted->cursor, 3);
    // A second take finds nothing: the held form is handed out only once.
    QVERIFY(!validator.takeFiltered());

    // An accepted edit forgets an earlier rejected one.
    input = QStringLiteral("a1");
    pos = 2;
    QCOMPARE(validator.validate(input, pos), QValidator::Invalid);
    // The rejected a1 left a held form behind; accepting abc must clear it.
    input = QStringLiteral("abc");
    pos = 3;
    QCOMPARE(validator.validate(input, pos), QValidator::Acceptable);
    QVERIFY(!validator.takeFiltered());
}

// No QApplication is created, since the filter and validator are exercised without any window or
// event loop.
QTEST_APPLESS_MAIN(TestNoteFilter)
#include "test_notefilter.moc"
