// SPDX-License-Identifier: GPL-3.0-or-later
// Breaking by hand: pairs and triples, a guess that stays a permutation, and
// the fields that rebuild a row.
#include <QTest>
#include <algorithm>
#include <random>

#include "analysis/Breaker.h"
#include "analysis/HandBreaking.h"
#include "cipher/Keyword.h"
#include "cipher/Normalize.h"
#include "cipher/Substitution.h"

using namespace valtrin;

namespace {
// Checks the tools for breaking by hand: counting runs of letters, changing a mapping guess by
// guess, and finding a keyword and position for a finished row. A row lists the cipher letters
// under A to Z, and HandMapping works the other way, from cipher letter to plain; the tests go
// there and back and compare. Each test builds its own mapping or row, so they share no state and
// need no order.
QByteArray bytes(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }

// Sorts a copy and compares it with A to Z, so one check finds a letter met twice, a letter
// missing and a byte that is no letter.
bool isPermutation(const Alphabet& row)
{
    Alphabet sorted = row;
    std::sort(sorted.begin(), sorted.end());
    return sorted == kPlainAlphabet;
}
}  // namespace

class TestHand : public QObject {
    Q_OBJECT
private slots:
    void nGrams_data();
    void nGrams();
    void assignSwaps();
    void randomAssignsKeepAPermutation();
    void rowRoundTrip();
    void rowThatIsNoPermutation();
    void fieldsRebuildAnyRow_data();
    void fieldsRebuildAnyRow();
};

void TestHand::nGrams_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("n");
    QTest::addColumn<QByteArray>("top");  // runs with counts, as "AB2 BC1"
    QTest::addColumn<int>("total");
    // Runs overlap: AB, BC, CA, AB, which is 5 - 2 + 1 = 4 in all.
    QTest::newRow("pairs") << QByteArray("ABCAB") << 2 << QByteArray("AB2 BC1 CA1") << 4;
    // EA reaches across the space between the groups, so ten letters give 9 pairs.
    QTest::newRow("group spaces ignored") << QByteArray("ABCDE ABCDE ") << 2 << QByteArray("AB2 BC2 CD2 DE2 EA1") << 9;
    QTest::newRow("triples") << QByteArray("EINEINE") << 3 << QByteArray("EIN2 INE2 NEI1") << 5;
    // The total still counts all 25 pairs, though only ten are listed.
    QTest::newRow("only the first ten") << QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZ") << 2
                                        << QByteArray("AB1 BC1 CD1 DE1 EF1 FG1 GH1 HI1 IJ1 JK1") << 25;
    // Fewer letters than the run is long must give 0, not a count below zero wrapped round.
    QTest::newRow("too short") << QByteArray("AB") << 3 << QByteArray("") << 0;
}

void TestHand::nGrams()
{
    QFETCH(QByteArray, text);
    QFETCH(int, n);
    QFETCH(QByteArray, top);
    QFETCH(int, total);
    const NGramCounts counts = CountNGrams(text.toStdString(), static_cast<std::size_t>(n), 10);
    QByteArrayList seen;
    for (const auto& [run, count] : counts.top)
        seen << bytes(run) + QByteArray::number(count);
    // The joined text fixes the order as well as the counts, with the most frequent run first.
    QCOMPARE(seen.join(' '), top);
    QCOMPARE(counts.total, total);
}

void TestHand::assignSwaps()
{
    HandMapping m;
    m.assign('Q', 'E');
    QCOMPARE(m.plainOf('Q'), 'E');
    QCOMPARE(m.plainOf('E'), 'Q');  // E gave its plain letter up and took Q's
    QVERIFY(m.setByHand('Q'));
    // E changed only because Q did, so it must not be marked as the user's own guess.
    QVERIFY(!m.setByHand('E'));
    QCOMPARE(bytes(m.decrypt("QXE QQ")), QByteArray("EXQ EE"));
    m.assign('Q', 'E');  // the same again changes nothing
    QCOMPARE(m.plainOf('Q'), 'E');
    QCOMPARE(m.plainOf('E'), 'Q');
}

void TestHand::randomAssignsKeepAPermutation()
{
    // The fixed seed repeats the same 2000 guesses on each run, so a failure can be reproduced.
    std::mt19937 rng(7);
    HandMapping m;
    for (int i = 0; i < 2000; ++i) {
        const char cipher = static_cast<char>('A' + rng() % 26), plain = static_cast<char>('A' + rng() % 26);
        m.assign(cipher, plain);
        QCOMPARE(m.plainOf(cipher), plain);
        // Checked after each guess, because a later swap could hide a letter that was doubled for
        // a moment.
        QVERIFY(isPermutation(m.row()));
    }
    // The row and the mapping say the same: encrypting with the row undoes the mapping.
    const std::string plain = "DERWINDHATTESICHGELEGT";
    QCOMPARE(bytes(m.decrypt(SubstituteLetters(plain, m.row()))), bytes(plain));
}

void TestHand::rowRoundTrip()
{
    const Alphabet row = BuildCipherAlphabet("FISCHERBOOT", 7);
    const HandMapping m = HandMapping::FromRow(row);
    QCOMPARE(m.row(), row);
    const std::string plain = "AMABENDKAMENDIEFISCHER";
    // EncryptText writes groups of five and decrypt leaves the spaces alone, so the plaintext
    // comes back grouped.
    QCOMPARE(bytes(m.decrypt(EncryptText(plain, row))), bytes(GroupOfFive(plain)));
}

void TestHand::rowThatIsNoPermutation()
{
    Alphabet row = BuildCipherAlphabet("ZEBRA", 0);
    // Overwrites R, and the next line overwrites C. Neither letter is left in the row, and FromRow
    // has to place them again to give a permutation.
    row[3] = row[0];  // two columns with Z
    row[5] = '\0';
    const HandMapping m = HandMapping::FromRow(row);
    QVERIFY(isPermutation(m.row()));
    QCOMPARE(m.plainOf('Z'), 'A');  // the first column keeps its letter
}

void TestHand::fieldsRebuildAnyRow_data()
{
    QTest::addColumn<Alphabet>("row");
    QTest::addColumn<QByteArray>("keyword");
    QTest::addColumn<int>("position");
    QTest::newRow("keyword row") << BuildCipherAlphabet("FISCHER", 4) << QByteArray("FISCHER") << 4;
    // Z, then A after the keyword, build the same row as the keyword without them one column on.
    QTest::newRow("shortest form") << BuildCipherAlphabet("ZEBRA", 4) << QByteArray("EBR") << 5;
    QTest::newRow("plain shift") << BuildCipherAlphabet("", 3) << QByteArray("") << 3;
    Alphabet reversed = kPlainAlphabet;
    std::reverse(reversed.begin(), reversed.end());
    // With no run in alphabetical order to leave out, the whole row is expected as the keyword.
    QTest::newRow("no keyword form") << reversed << QByteArray("ZYXWVUTSRQPONMLKJIHGFEDCBA") << 0;
}

void TestHand::fieldsRebuildAnyRow()
{
    QFETCH(Alphabet, row);
    QFETCH(QByteArray, keyword);
    QFETCH(int, position);
    const KeywordForm fields = KeywordFields(row);
    QCOMPARE(bytes(fields.keyword), keyword);
    QCOMPARE(fields.position, position);
    // Whatever keyword and position are found, they must build the very same row again.
    QCOMPARE(BuildCipherAlphabet(PrepareKeyword(fields.keyword), fields.position), row);
}

// No application object is created, as nothing here needs a window or an event loop.
QTEST_APPLESS_MAIN(TestHand)
#include "tst_hand.moc"
