// SPDX-License-Identifier: GPL-3.0-or-later
// Text that comes in pieces: UTF-8 decoded across the places where a piece
// ends, groups of five that run on, counts past 32 bits.
#include <QTest>

#include "analysis/Frequency.h"
#include "cipher/Encoding.h"
#include "cipher/Normalize.h"

using namespace valtrin;

namespace {
// The length is passed along, so a zero byte in the text would not end the copy early.
QByteArray bytes(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }
}  // namespace

class TestText : public QObject {
    Q_OBJECT
private slots:
    void utf8EveryCut_data();
    void utf8EveryCut();
    void groupsRunOnAcrossPieces();
    void percentPast32Bits_data();
    void percentPast32Bits();
};

void TestText::utf8EveryCut_data()
{
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<QByteArray>("question");  // malformed sequences as '?'
    QTest::addColumn<QByteArray>("cp1252");    // from the first malformed byte on, the bytes
    QTest::addColumn<int>("refusedAt");        // where the first malformed sequence starts; -1: none
    QTest::newRow("umlauts and euro") << QByteArray("Gr\xc3\xbc\xc3\x9f \xe2\x82\xac") << QByteArray("Gr\xfc\xdf \x80")
                                      << QByteArray("Gr\xfc\xdf \x80") << -1;
    // The literal is split before B because B is a hex digit: unsplit, the escape would run on and
    // take it in. The same holds for the splits in the rows below.
    QTest::newRow("capital sharp s") << QByteArray("A\xe1\xba\x9e" "B") << QByteArray("ASSB") << QByteArray("ASSB") << -1;
    // Groups divided by thin or narrow no-break spaces stay apart.
    QTest::newRow("spaces the page lacks") << QByteArray("AB\xe2\x80\x89" "CD\xe2\x80\xaf" "EF") << QByteArray("AB\xa0" "CD\xa0" "EF")
                                           << QByteArray("AB\xa0" "CD\xa0" "EF") << -1;
    // Well formed but without a place in the page: one '?' for the whole character, not one for
    // each byte, and no fault, so both readings agree and nothing is refused.
    QTest::newRow("four bytes, outside the page") << QByteArray("a\xf0\x9f\x98\x80" "b") << QByteArray("a?b")
                                                  << QByteArray("a?b") << -1;
    // C1 81 would be the letter A (U+0041) spelt in two bytes. Each refused byte gives its own
    // '?', and the x before them puts the fault at offset 1.
    QTest::newRow("overlong two bytes") << QByteArray("x\xc1\x81y") << QByteArray("x??y") << QByteArray("x\xc1\x81y") << 1;
    QTest::newRow("overlong three bytes") << QByteArray("\xe0\x81\x81") << QByteArray("???") << QByteArray("\xe0\x81\x81") << 0;
    QTest::newRow("overlong four bytes") << QByteArray("\xf0\x80\x81\x81") << QByteArray("????")
                                         << QByteArray("\xf0\x80\x81\x81") << 0;
    // ED A0 80 works out to U+D800, a half of a UTF-16 pair, which UTF-8 may not carry.
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << QByteArray("???") << QByteArray("\xed\xa0\x80") << 0;
    // F4 90 80 80 works out to U+110000, the first number past the range.
    QTest::newRow("past U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << QByteArray("????")
                                   << QByteArray("\xf4\x90\x80\x80") << 0;
    // C3 opens a two-byte sequence, so the reader can't judge it until finish() says that no more
    // bytes follow.
    QTest::newRow("cut off at the end") << QByteArray("ab\xc3") << QByteArray("ab?") << QByteArray("ab\xc3") << 2;
    // FC is the fifth byte, hence offset 4. The last two bytes tell the modes apart: Question
    // decodes them to E4 again, while Cp1252 has given up UTF-8 by then and keeps C3 A4.
    QTest::newRow("Windows-1252 after good UTF-8") << QByteArray("\xc3\xa4 M\xfc\xc3\xa4") << QByteArray("\xe4 M?\xe4")
                                                   << QByteArray("\xe4 M\xfc\xc3\xa4") << 4;
}

void TestText::utf8EveryCut()
{
    QFETCH(QByteArray, utf8);
    QFETCH(QByteArray, question);
    QFETCH(QByteArray, cp1252);
    QFETCH(int, refusedAt);
    // Every place where the input may be cut into two pieces gives the same text.
    for (qsizetype cut = 0; cut <= utf8.size(); ++cut) {
        for (auto [mode, expected] : {std::pair{Utf8Reader::Malformed::Question, question},
                                      std::pair{Utf8Reader::Malformed::Cp1252, cp1252}}) {
            Utf8Reader reader(mode);
            std::string out;
            reader.read(std::string_view(utf8.constData(), cut), out);
            reader.read(std::string_view(utf8.constData() + cut, utf8.size() - cut), out);
            // Without this call a sequence still open at the end of the second piece would be
            // missing from the output.
            reader.finish(out);
            QCOMPARE(bytes(out), expected);
            // The columns differ just in the rows with a malformed sequence, so comparing them
            // tells whether the reader should have changed over. A character the page lacks is '?'
            // in both and must not cause it.
            QCOMPARE(reader.readsCp1252(), mode == Utf8Reader::Malformed::Cp1252 && cp1252 != question);
        }
        // Refused: the offset of the first fault, and nothing read from it on.
        Utf8Reader reader(Utf8Reader::Malformed::Refuse);
        std::string out;
        reader.read(std::string_view(utf8.constData(), cut), out);
        reader.read(std::string_view(utf8.constData() + cut, utf8.size() - cut), out);
        reader.finish(out);
        QCOMPARE(reader.refusedAt().has_value(), refusedAt >= 0);
        if (refusedAt >= 0) {
            QCOMPARE(*reader.refusedAt(), std::uint64_t(refusedAt));
            // What comes before the fault is well formed, so converting that prefix at once gives
            // the expected text: "ab" for the row cut off at the end.
            QCOMPARE(bytes(out), bytes(Utf8ToAnsi(std::string_view(utf8.constData(), refusedAt))));
        }
    }
    QCOMPARE(bytes(Utf8ToAnsi(utf8.toStdString())), question);
}

void TestText::groupsRunOnAcrossPieces()
{
    // 52 letters make ten full groups and a rest of two, so a short last group is covered too.
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // The first piece takes every length from 0 to 52 and so ends at each place within a group.
    // Where b equals a the middle piece is empty, which must not disturb the count carried on.
    for (std::size_t a = 0; a <= letters.size(); ++a)
        for (std::size_t b = a; b <= letters.size(); b += 3) {
            FiveGroups groups;
            std::string out;
            groups.append(letters.substr(0, a), out);
            groups.append(letters.substr(a, b - a), out);
            groups.append(letters.substr(b), out);
            QCOMPARE(bytes(out), bytes(GroupOfFive(letters)));
        }
}

void TestText::percentPast32Bits_data()
{
    QTest::addColumn<qint64>("count");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<QByteArray>("line");
    // The total does not fit in 32 bits: cut down to them it would be 705,032,704, less than the
    // count.
    QTest::newRow("half of 5 billion") << qint64(2'500'000'000) << qint64(5'000'000'000) << QByteArray("~ 50 %");
    QTest::newRow("one of 3 billion") << qint64(1'000'000'000) << qint64(3'000'000'000) << QByteArray("~ 33,33 %");
    // 2^32 and four times that both become 0 when cut to 32 bits, so a narrowed count or total
    // can't give 25 %.
    QTest::newRow("past 2^32 letters") << qint64(4'294'967'296) << qint64(4'294'967'296 * 4) << QByteArray("~ 25 %");
}

void TestText::percentPast32Bits()
{
    QFETCH(qint64, count);
    QFETCH(qint64, total);
    QFETCH(QByteArray, line);
    QCOMPARE(bytes(PercentLine(count, total, ",")), line);
}

QTEST_APPLESS_MAIN(TestText)
#include "tst_text.moc"
