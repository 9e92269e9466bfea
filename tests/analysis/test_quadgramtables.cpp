// The quadgram tables of the five languages, as committed in data/ (the
// files the program assembles in): each must know its own language from the
// others.
#include "analysis/letterfolding.h"

#include <QtTest>

#include <array>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kQuadgrams = 26 * 26 * 26 * 26;
const std::array<const char *, 5> kLanguages = {"en", "de", "fr", "es", "it"};

std::vector<unsigned char> readTable(const QString &language) {
    const QString name = language == QLatin1String("en") ? QStringLiteral("quadgrams.bin")
                                                         : QStringLiteral("quadgrams-%1.bin").arg(language);
    std::ifstream in((QStringLiteral(TORVANE_DATA_DIR "/") + name).toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The mean cost of the letters' quadgrams, in bits per quadgram: what the
// table says it takes to write them down, lower for likelier text. A
// quadgram the table never saw costs its most, 25.5 bits.
double bitsPerQuadgram(const std::vector<unsigned char> &table, const std::string &letters) {
    double sum = 0;
    for (std::size_t i = 0; i + 4 <= letters.size(); ++i) {
        std::size_t index = 0;
        for (std::size_t k = 0; k < 4; ++k)
            index = index * 26 + std::size_t(letters[i + k] - 'A');
        sum += table[index] / 10.0;
    }
    return sum / double(letters.size() - 3);
}

} // namespace

class TestQuadgramTables : public QObject {
    Q_OBJECT
  private slots:
    void tablesHaveTheEnglishFormat();
    void eachLanguageReadsBestUnderItsOwnTable_data();
    void eachLanguageReadsBestUnderItsOwnTable();
};

void TestQuadgramTables::tablesHaveTheEnglishFormat() {
    for (const char *language : kLanguages) {
        const std::vector<unsigned char> table = readTable(QString::fromLatin1(language));
        QVERIFY2(table.size() == kQuadgrams, language);
        // Unseen quadgrams are 255, and only the rarest seen ones come near it.
        std::size_t seen = 0;
        for (unsigned char cost : table)
            seen += cost != 255;
        QVERIFY2(seen > kQuadgrams / 10 && seen < kQuadgrams, language);
    }
}

void TestQuadgramTables::eachLanguageReadsBestUnderItsOwnTable_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("en") << "en"
                        << "The old fisherman lived by the lake and went out early every morning.";
    QTest::newRow("de") << "de"
                        << "Der alte Fischer wohnte am Ufer des Sees und fuhr jeden Morgen früh hinaus.";
    QTest::newRow("fr") << "fr"
                        << "Le vieux pêcheur habitait au bord du lac et partait chaque matin à l'aube.";
    QTest::newRow("es") << "es"
                        << "El viejo pescador vivía a la orilla del lago y salía cada mañana muy temprano.";
    QTest::newRow("it") << "it"
                        << "Il vecchio pescatore abitava sulla riva del lago e usciva presto ogni mattina.";
}

void TestQuadgramTables::eachLanguageReadsBestUnderItsOwnTable() {
    QFETCH(QString, language);
    QFETCH(QString, sentence);
    const std::string letters = torvane::foldedLetters(sentence.toStdString());
    QVERIFY(letters.size() >= 24);
    const std::vector<unsigned char> own = readTable(language);
    QCOMPARE(own.size(), kQuadgrams);
    const double ownBits = bitsPerQuadgram(own, letters);

    // A clear lead over every other table: a bit per quadgram or more.
    constexpr double kLead = 1.0;
    QString report = QStringLiteral("%1 %2").arg(language).arg(ownBits, 0, 'f', 2);
    for (const char *other : kLanguages) {
        if (language == QLatin1String(other))
            continue;
        const double otherBits = bitsPerQuadgram(readTable(QString::fromLatin1(other)), letters);
        report += QStringLiteral(", %1 %2").arg(QLatin1String(other)).arg(otherBits, 0, 'f', 2);
        QVERIFY2(ownBits + kLead <= otherBits, qPrintable(report));
    }
    // And random letters of the same length, as a row of the wrong wheel
    // order reads, cost far more under the language's table.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> letter(0, 25);
    std::string noise;
    for (int i = 0; i < 2400; ++i)
        noise += char('A' + letter(random));
    const double noiseBits = bitsPerQuadgram(own, noise);
    report += QStringLiteral(", random %1").arg(noiseBits, 0, 'f', 2);
    QVERIFY2(ownBits + 3 * kLead <= noiseBits, qPrintable(report));
    qInfo("%s", qPrintable(report));
}

QTEST_MAIN(TestQuadgramTables)
#include "test_quadgramtables.moc"
