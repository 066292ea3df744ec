// SPDX-License-Identifier: GPL-3.0-or-later
// The cipher and analysis rules, tested on the core directly.
#include <QTest>
#include <random>
#include <string>

#include "analysis/Frequency.h"
#include "analysis/RankBreaking.h"
#include "cipher/Keyword.h"
#include "cipher/Normalize.h"
#include "cipher/Substitution.h"

using namespace valtrin;

namespace {

// Checks the cipher core by direct calls: preparing keywords and texts, building the alphabet,
// enciphering, parsing numbers, and the letter counts behind breaking by rank. Texts are single
// bytes as in Windows-1252, where \xFC is ü, and small converters carry them between std::string
// and the QByteArray that Qt Test stores in its tables and prints. The full path runs from
// PrepareKeyword to BuildCipherAlphabet, from NormalizePlaintext to EncryptText, and back through
// NormalizeCiphertext and DecryptText. It must return the normalized text, not the typed one.
QByteArray bytes(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }
// Passes the size along, so a NUL byte inside a test text survives; the pointer alone would end
// the string there.
std::string str(const QByteArray& b) { return std::string(b.constData(), static_cast<std::size_t>(b.size())); }
std::string row(const Alphabet& a) { return std::string(a.begin(), a.end()); }
// Reads 26 characters without checking, so s must hold at least that many.
Letters letters(const char* s)
{
    Letters l{};
    for (int k = 0; k < 26; ++k)
        l[k] = s[k];
    return l;
}

// Strips the blanks, groups the letters again and expects the same text. That also pins the blank
// after a full last group: "ABCDE " passes and "ABCDE" fails. An empty text passes.
bool isGroupedCapitals(const std::string& text)
{
    std::string letters;
    for (char c : text) {
        if (c != ' ')
            letters.push_back(c);
        if (c != ' ' && !isCapital(c))
            return false;
    }
    return GroupOfFive(letters) == text;
}

}  // namespace

// Qt Test does not run a slot ending in _data as a test; it calls it to fill the table for the
// slot of the same name, which then runs once per row.
class TestCore : public QObject {
    Q_OBJECT
private slots:
    void prepareKeyword_data();
    void prepareKeyword();
    void cipherAlphabet_data();
    void cipherAlphabet();
    void alphabetIsAlwaysAPermutation();
    void mixedAlphabetBeforeTheMove();
    void strToInt_data();
    void strToInt();
    void strToIntRejects_data();
    void strToIntRejects();
    void groupOfFive_data();
    void groupOfFive();
    void normalizePlaintext_data();
    void normalizePlaintext();
    void normalizeCiphertext_data();
    void normalizeCiphertext();
    void encryptAndDecrypt_data();
    void encryptAndDecrypt();
    void decryptTakesLeftmostColumn();
    void randomTextsKeepTheInvariants();
    void largeTextIsLinear();
    void percentLine_data();
    void percentLine();
    void rankingWorkedExample();
    void breakByRank_data();
    void breakByRank();
};

void TestCore::prepareKeyword_data()
{
    QTest::addColumn<QByteArray>("keyword");
    QTest::addColumn<QByteArray>("prepared");
    QTest::newRow("empty") << QByteArray("") << QByteArray("");
    QTest::newRow("letters with repeats") << QByteArray("Hallo") << QByteArray("HALO");
    QTest::newRow("both cases once each") << QByteArray("aA") << QByteArray("A");
    QTest::newRow("one letter many times") << QByteArray("qqQq") << QByteArray("Q");
    // The umlaut becomes UE before repeats are dropped: SCHLUESSEL keeps S, C, H, L, U, E, and its
    // remaining letters have all been seen.
    QTest::newRow("umlaut expanded") << QByteArray("Schl\xFCssel") << QByteArray("SCHLUE");
    QTest::newRow("sharp s and umlauts") << QByteArray("\xDF\xC4\xF6") << QByteArray("SAEO");
    // Digits are spelled out one by one: GEHEIM VIER ZWEI loses its repeated letters and leaves
    // GEHIMVRZW.
    QTest::newRow("digits and punctuation") << QByteArray("Geheim 42!") << QByteArray("GEHIMVRZW");
    QTest::newRow("only punctuation") << QByteArray("!?;[{ ") << QByteArray("");
    QTest::newRow("brace after semicolon") << QByteArray(";{x") << QByteArray("X");
    QTest::newRow("accents folded") << QByteArray("\xE9t\xE9") << QByteArray("ET");
    // The explicit length is needed because the text contains a NUL, which would otherwise end it
    // after the a.
    QTest::newRow("control codes and NUL") << QByteArray("a\0b\tc\r\n", 7) << QByteArray("ABC");
}

void TestCore::prepareKeyword()
{
    QFETCH(QByteArray, keyword);
    QFETCH(QByteArray, prepared);
    QCOMPARE(bytes(PrepareKeyword(str(keyword))), prepared);
}

// The row starts as the keyword followed by the unused letters in order, and is then moved right
// by the position, with the end wrapping to the front. ZEBRA at 2 brings the last two letters, X
// and Y, before the Z. Positions count modulo 26, also below zero: -1 acts as 25, and 100 as 100 -
// 78 = 22.
void TestCore::cipherAlphabet_data()
{
    QTest::addColumn<QByteArray>("keyword");
    QTest::addColumn<int>("position");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("empty 0") << QByteArray("") << 0 << QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    QTest::newRow("empty 3") << QByteArray("") << 3 << QByteArray("XYZABCDEFGHIJKLMNOPQRSTUVW");
    QTest::newRow("empty 25") << QByteArray("") << 25 << QByteArray("BCDEFGHIJKLMNOPQRSTUVWXYZA");
    QTest::newRow("empty 26") << QByteArray("") << 26 << QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    QTest::newRow("five letters 0") << QByteArray("ZEBRA") << 0 << QByteArray("ZEBRACDFGHIJKLMNOPQSTUVWXY");
    QTest::newRow("five letters 2") << QByteArray("ZEBRA") << 2 << QByteArray("XYZEBRACDFGHIJKLMNOPQSTUVW");
    QTest::newRow("five letters 25") << QByteArray("ZEBRA") << 25 << QByteArray("EBRACDFGHIJKLMNOPQSTUVWXYZ");
    QTest::newRow("five letters 26") << QByteArray("ZEBRA") << 26 << QByteArray("ZEBRACDFGHIJKLMNOPQSTUVWXY");
    QTest::newRow("27 acts as 1") << QByteArray("ZEBRA") << 27 << QByteArray("YZEBRACDFGHIJKLMNOPQSTUVWX");
    QTest::newRow("-1 acts as 25") << QByteArray("ZEBRA") << -1 << QByteArray("EBRACDFGHIJKLMNOPQSTUVWXYZ");
    QTest::newRow("100 acts as 22") << QByteArray("ZEBRA") << 100 << QByteArray("ACDFGHIJKLMNOPQSTUVWXYZEBR");
    // 2147483648 leaves 24 when divided by 26, so this position acts as -24, which is 2. Negating
    // it in 32 bits would overflow.
    QTest::newRow("most negative") << QByteArray("") << int(INT32_MIN) << QByteArray("YZABCDEFGHIJKLMNOPQRSTUVWX");
    QTest::newRow("one letter") << QByteArray("Q") << 0 << QByteArray("QABCDEFGHIJKLMNOPRSTUVWXYZ");
    QTest::newRow("lower case") << QByteArray("zebra") << 0 << QByteArray("ZEBRACDFGHIJKLMNOPQSTUVWXY");
}

void TestCore::cipherAlphabet()
{
    QFETCH(QByteArray, keyword);
    QFETCH(int, position);
    QFETCH(QByteArray, expected);
    QCOMPARE(bytes(row(BuildCipherAlphabet(str(keyword), position))), expected);
}

void TestCore::alphabetIsAlwaysAPermutation()
{
    // Any typed keyword, once prepared, gives a row that holds every letter once.
    for (const char* typed : {"Schl\xFC\xDF" "el", "Geheim 42!", "{;[]", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789",
                              "\xE4\xC4\xF6\xD6\xFC\xDC\xDF"}) {
        for (int p : {0, 7, 26, -3}) {
            // The keywords cover the extremes: one that prepares to nothing and gives the plain
            // row, and one that uses up the alphabet and leaves no rest to append. Sorting removes
            // the order, so a doubled or lost letter shows.
            std::string r = row(BuildCipherAlphabet(PrepareKeyword(typed), p));
            std::sort(r.begin(), r.end());
            QCOMPARE(bytes(r), QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
        }
    }
}

// The optional third argument receives the row before it is moved, so position 2 must leave no
// trace in it.
void TestCore::mixedAlphabetBeforeTheMove()
{
    Alphabet mixed{};
    BuildCipherAlphabet("ZEBRA", 2, &mixed);
    QCOMPARE(bytes(row(mixed)), QByteArray("ZEBRACDFGHIJKLMNOPQSTUVWXY"));
}

void TestCore::strToInt_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("zero") << QByteArray("0") << 0;
    QTest::newRow("leading blanks") << QByteArray(" 12") << 12;
    QTest::newRow("plus") << QByteArray("+3") << 3;
    QTest::newRow("minus") << QByteArray("-1") << -1;
    QTest::newRow("max") << QByteArray("2147483647") << 2147483647;
    QTest::newRow("min") << QByteArray("-2147483648") << int(INT32_MIN);
    QTest::newRow("leading zeros") << QByteArray("007") << 7;
}

void TestCore::strToInt()
{
    QFETCH(QByteArray, text);
    QFETCH(int, value);
    QCOMPARE(StrToInt(str(text)), value);
}

void TestCore::strToIntRejects_data()
{
    QTest::addColumn<QByteArray>("text");
    // Parsing is strict and limited to 32 bits. Blanks may lead but not follow, a tab does not
    // count as a blank, and a sign must touch its digits. The two ten-digit values lie one beyond
    // either end of the range.
    for (const char* t : {"", "x", "1e3", "0x1A", "99999999999", "2147483648", "-2147483649", "1,5",
                          "12 ", "+", "- 1", "\t3", "3x"})
        QTest::newRow(t[0] ? t : "empty") << QByteArray(t);
}

void TestCore::strToIntRejects()
{
    QFETCH(QByteArray, text);
    try {
        StrToInt(str(text));
        QFAIL("accepted");
    } catch (const ConvertError& e) {
        // The message quotes the text as typed, blanks included, and carries its ü as one byte,
        // like the other core texts.
        QCOMPARE(QByteArray(e.what()), "'" + text + "' ist kein g\xFCltiger Integerwert");
    }
}

// A blank follows a group as soon as it is full, even at the end of the text: five letters give a
// trailing blank, four or six do not.
void TestCore::groupOfFive_data()
{
    QTest::addColumn<QByteArray>("chars");
    QTest::addColumn<QByteArray>("grouped");
    QTest::newRow("0") << QByteArray("") << QByteArray("");
    QTest::newRow("4") << QByteArray("ABCD") << QByteArray("ABCD");
    QTest::newRow("5") << QByteArray("ABCDE") << QByteArray("ABCDE ");
    QTest::newRow("6") << QByteArray("ABCDEF") << QByteArray("ABCDE F");
    QTest::newRow("10") << QByteArray("ABCDEFGHIJ") << QByteArray("ABCDE FGHIJ ");
    QTest::newRow("12") << QByteArray("ABCDEFGHIJKL") << QByteArray("ABCDE FGHIJ KL");
}

void TestCore::groupOfFive()
{
    QFETCH(QByteArray, chars);
    QFETCH(QByteArray, grouped);
    QCOMPARE(bytes(GroupOfFive(str(chars))), grouped);
}

void TestCore::normalizePlaintext_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("normalized");
    QTest::newRow("empty") << QByteArray("") << QByteArray("");
    QTest::newRow("only punctuation") << QByteArray("!?") << QByteArray("");
    // Grouping comes last and ignores the old word limits: 3 becomes DREI, ü becomes UE, and the
    // 20 letters form four full groups with a trailing blank.
    QTest::newRow("Hallo Welt") << QByteArray("Hallo Welt 3, Z\xFCrich!") << QByteArray("HALLO WELTD REIZU ERICH ");
    QTest::newRow("Strasse") << QByteArray("Stra\xDF" "e 12") << QByteArray("STRAS SEEIN SZWEI ");
    // The literals are split because a hex escape takes in the hex digits after it; the b of "ber"
    // would otherwise belong to \xFC.
    QTest::newRow("Aepfel") << QByteArray("\xC4pfel & \xD6l \xFC" "ber 7 Br\xFC" "cken")
                            << QByteArray("AEPFE LOELU EBERS IEBEN BRUEC KEN");
    QTest::newRow("digits") << QByteArray("0123456789")
                            << QByteArray("NULLE INSZW EIDRE IVIER FUENF SECHS SIEBE NACHT NEUN");
    // The signs just outside the letter ranges: @ stands before A, [ after Z and { after z. A
    // range check that is off by one would let one of them in.
    QTest::newRow("edges") << QByteArray("@AZ[az{") << QByteArray("AZAZ");
    QTest::newRow("two lines") << QByteArray("Hallo\r\nWelt") << QByteArray("HALLO WELT");
    QTest::newRow("accents folded to their letters") << QByteArray("\xE9 \xE0 \xF1") << QByteArray("EAN");
    QTest::newRow("letters of 128 to 255 folded, signs dropped") << QByteArray("\x9A\xFF\x80\xD7\xF7\xA9") << QByteArray("SY");
    QTest::newRow("control codes") << QByteArray("a\0b\x01" "c", 5) << QByteArray("ABC");
    QTest::newRow("French, Spanish, Swedish") << QByteArray("Caf\xE9 Fran\xE7" "ais, Se\xF1or, Zo\xEB, \xC5ngstr\xF6m, \x8Cuvre")
                                              << QByteArray("CAFEF RANCA ISSEN ORZOE ANGST ROEMO EUVRE ");
    QByteArray upperHalf;
    // The counter is an int because an 8-bit one could not go past 0xFF to end the loop.
    for (int c = 0xC0; c <= 0xFF; ++c)
        upperHalf += static_cast<char>(c);
    // Shows which codes give two letters: Ä and Æ become AE, Ö and Ø become OE, Ü becomes UE, Þ
    // becomes TH and ß becomes SS. Å gives a single A, and the signs × and ÷ vanish.
    QTest::newRow("every code of 192 to 255") << upperHalf << QByteArray("AAAAA EAAEC EEEEI IIIDN OOOOO EOEUU UUEYT HSSAA AAAEA AECEE EEIII IDNOO OOOEO EUUUU EYTHY ");
    QTest::newRow("the letters of 128 to 159") << QByteArray("\x8A\x8C\x8E\x9A\x9C\x9E\x9F\x80\x85\x99") << QByteArray("SOEZS OEZY");
}

void TestCore::normalizePlaintext()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, normalized);
    QCOMPARE(bytes(NormalizePlaintext(str(text))), normalized);
}

// Unlike plaintext, ciphertext gets nothing spelled out: digits, umlauts and accented letters are
// dropped. Expanding them would add letters that no encryption produced.
void TestCore::normalizeCiphertext_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("normalized");
    QTest::newRow("lower case") << QByteArray("hallo welt") << QByteArray("HALLO WELT");
    QTest::newRow("digits dropped") << QByteArray("ab12cd") << QByteArray("ABCD");
    QTest::newRow("brace dropped") << QByteArray("{") << QByteArray("");
    QTest::newRow("bracket dropped") << QByteArray("[") << QByteArray("");
    QTest::newRow("umlaut dropped") << QByteArray("\xE4x") << QByteArray("X");
    QTest::newRow("s caron dropped") << QByteArray("\x9A") << QByteArray("");
    QTest::newRow("lines") << QByteArray("ab\r\ncd\r\nefghij") << QByteArray("ABCDE FGHIJ ");
}

void TestCore::normalizeCiphertext()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, normalized);
    const std::string once = NormalizeCiphertext(str(text));
    QCOMPARE(bytes(once), normalized);
    QCOMPARE(NormalizeCiphertext(once), once);  // a second run changes nothing
}

void TestCore::encryptAndDecrypt_data()
{
    QTest::addColumn<QByteArray>("keyword");
    QTest::addColumn<int>("position");
    QTest::addColumn<QByteArray>("plaintext");
    QTest::addColumn<QByteArray>("ciphertext");
    QTest::newRow("plain row") << QByteArray("") << 0 << QByteArray("Hallo Welt 3, Z\xFCrich!")
                               << QByteArray("HALLO WELTD REIZU ERICH ");
    QTest::newRow("shift 3") << QByteArray("") << 3 << QByteArray("abc xyz") << QByteArray("XYZUV W");
    // Position 2 gives the row XYZEBRACDFGHIJKLMNOPQSTUVW. M is column 12 counted from 0 and
    // becomes I; O is column 14 and becomes K.
    QTest::newRow("keyword") << QByteArray("Zebra") << 2 << QByteArray("Morgen regnet es")
                             << QByteArray("IKNAB JNBAJ BPBO");
    QTest::newRow("typed with repeats") << QByteArray("HaLlO") << 7 << QByteArray("Geheim") << QByteArray("ZXHXA C");
}

void TestCore::encryptAndDecrypt()
{
    QFETCH(QByteArray, keyword);
    QFETCH(int, position);
    QFETCH(QByteArray, plaintext);
    QFETCH(QByteArray, ciphertext);
    const Alphabet a = BuildCipherAlphabet(PrepareKeyword(str(keyword)), position);
    const std::string normalized = NormalizePlaintext(str(plaintext));
    const std::string encrypted = EncryptText(normalized, a);
    QCOMPARE(bytes(encrypted), ciphertext);
    // The way back ends at the normalized text, since spelled-out digits and lost punctuation
    // cannot be restored.
    QCOMPARE(DecryptText(NormalizeCiphertext(encrypted), a), normalized);
}

void TestCore::decryptTakesLeftmostColumn()
{
    // A row with B twice and no Z: both B decrypt to the leftmost column's A.
    Alphabet row = BuildCipherAlphabet("BB", 0);
    QCOMPARE(bytes(std::string(row.begin(), row.end())), QByteArray("BBACDEFGHIJKLMNOPQRSTUVWXY"));
    // The keyword skipped PrepareKeyword, so its repeat takes up a column and Z no longer fits
    // into the 26. A letter missing from the row is left out of the decrypted text, hence two
    // letters from three.
    QCOMPARE(bytes(DecryptText("BBZ", row)), QByteArray("AA"));
}

void TestCore::randomTextsKeepTheInvariants()
{
    // The fixed seed makes a failing round come back on the next run.
    std::mt19937 rng(20261216);
    // The pieces crowd in the difficult bytes: umlauts, digits that expand, control codes and the
    // signs next to the letter ranges. The NUL is built by count, since the literal "\0" would
    // convert to an empty string.
    const std::string pieces[] = {"Hallo ", "\xE4\xF6\xFC\xDF", "\xC4\xD6\xDC", "0123456789", "\r\n", "\t\x01\x1F",
                                  std::string(1, '\0'), "????", "{|}~\x7F", "\x80\x9A\xA0\xFF", "[\\]^_`"};
    for (int round = 0; round < 400; ++round) {
        std::string text;
        const int length = std::uniform_int_distribution<int>(0, 300)(rng);
        for (int i = 0; i < length; ++i) {
            if (rng() % 3 == 0)
                text += pieces[rng() % std::size(pieces)];
            else
                text.push_back(static_cast<char>(rng() % 256));
        }
        std::string keyword;
        for (int i = rng() % 40; i > 0; --i)
            keyword.push_back(static_cast<char>(rng() % 256));
        // Keeps all 32 random bits, so negative and very large positions occur as well.
        const auto position = static_cast<std::int32_t>(rng());

        const std::string plain = NormalizePlaintext(text);
        QVERIFY(isGroupedCapitals(plain));
        // Normalizing its own output must change nothing; otherwise a text fed in a second time
        // would encipher differently.
        QCOMPARE(NormalizePlaintext(plain), plain);
        const std::string cipherForm = NormalizeCiphertext(text);
        QVERIFY(isGroupedCapitals(cipherForm));
        QCOMPARE(NormalizeCiphertext(cipherForm), cipherForm);

        const Alphabet a = BuildCipherAlphabet(PrepareKeyword(keyword), position);
        const std::string encrypted = EncryptText(plain, a);
        QVERIFY(isGroupedCapitals(encrypted));
        QCOMPARE(DecryptText(NormalizeCiphertext(encrypted), a), plain);
    }
}

void TestCore::largeTextIsLinear()
{
    // 10 MB of mixed text goes through without trouble.
    std::string text;
    text.reserve(10'000'000);
    while (text.size() < 10'000'000)
        text += "Gr\xFC\xDF" "e aus K\xF6ln, 1899!\r\n";
    // The text grows here: a line of 23 bytes gives 31 letters because the year is spelled out
    // digit by digit. With the group blanks, 10 MB become about 16 MB.
    const std::string plain = NormalizePlaintext(text);
    const Alphabet a = BuildCipherAlphabet("KOELN", 11);
    QCOMPARE(DecryptText(EncryptText(plain, a), a), plain);
}

// The value is cut after two decimals, not rounded: 2 of 3 is 66.666 and shows 66,66. Zeros at the
// end are dropped, so 1 of 8 shows 12,5.
void TestCore::percentLine_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("total");
    QTest::addColumn<QByteArray>("comma");
    QTest::addColumn<QByteArray>("point");
    QTest::newRow("6 of 30") << 6 << 30 << QByteArray("~ 20 %") << QByteArray("~ 20 %");
    QTest::newRow("5 of 30") << 5 << 30 << QByteArray("~ 16,66 %") << QByteArray("~ 16.66 %");
    QTest::newRow("2 of 30") << 2 << 30 << QByteArray("~ 6,66 %") << QByteArray("~ 6.66 %");
    QTest::newRow("1 of 30") << 1 << 30 << QByteArray("~ 3,33 %") << QByteArray("~ 3.33 %");
    QTest::newRow("2 of 3") << 2 << 3 << QByteArray("~ 66,66 %") << QByteArray("~ 66.66 %");
    QTest::newRow("1 of 36") << 1 << 36 << QByteArray("~ 2,77 %") << QByteArray("~ 2.77 %");
    // Guards against cutting a floating-point result: 0.57 * 100 comes out just below 57 in a
    // double and would show as 56,99.
    QTest::newRow("57 of 100") << 57 << 100 << QByteArray("~ 57 %") << QByteArray("~ 57 %");
    QTest::newRow("1 of 8") << 1 << 8 << QByteArray("~ 12,5 %") << QByteArray("~ 12.5 %");
    QTest::newRow("7 of 50") << 7 << 50 << QByteArray("~ 14 %") << QByteArray("~ 14 %");
    QTest::newRow("3 of 10000") << 3 << 10000 << QByteArray("~ 0,03 %") << QByteArray("~ 0.03 %");
    // A total of zero must give 0 and not divide.
    QTest::newRow("0 of 0") << 0 << 0 << QByteArray("~ 0 %") << QByteArray("~ 0 %");
    // The count times 100 does not fit into 32 bits, so the calculation needs a wider type.
    QTest::newRow("all of a huge pane") << 2000000000 << 2000000000 << QByteArray("~ 100 %") << QByteArray("~ 100 %");
}

void TestCore::percentLine()
{
    QFETCH(int, count);
    QFETCH(int, total);
    QFETCH(QByteArray, comma);
    QFETCH(QByteArray, point);
    QCOMPARE(bytes(PercentLine(count, total, ",")), comma);
    QCOMPARE(bytes(PercentLine(count, total, ".")), point);
}

// E occurs 6 times and J 5 times. Ties go by the alphabet, so I, O and Q with 3 each stand in that
// order, and the letters that do not occur follow from B to Z. The counts are in rank order as
// well, matching the letters beside them.
void TestCore::rankingWorkedExample()
{
    const Ranking r = RankLetters(CountLetters("FKOIE JOEIJ EQEPA JGEOI XJWEJ PQXGQ "));
    QCOMPARE(bytes(std::string(r.letters.begin(), r.letters.end())), QByteArray("EJIOQGPXAFKWBCDHLMNRSTUVYZ"));
    const Counts expected = {6, 5, 3, 3, 3, 2, 2, 2, 1, 1, 1, 1};
    QCOMPARE(r.counts, expected);
    // Lower case is not counted, so every count is zero and the ranking falls back to the
    // alphabet.
    const Ranking none = RankLetters(CountLetters(" 123 abc"));
    QCOMPARE(bytes(std::string(none.letters.begin(), none.letters.end())), QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
}

void TestCore::breakByRank_data()
{
    QTest::addColumn<QByteArray>("ciphertext");
    QTest::addColumn<QByteArray>("broken");
    QTest::newRow("worked example") << QByteArray("FKOIE JOEIJ EQEPA JGEOI XJWEJ PQXGQ ")
                                    << QByteArray("ULRIE NREIN ESETH NAERI DNGEN TSDAS ");
    // Breaking does not normalize: lower case, digits and line breaks are dropped, while blanks
    // stay where they were. The blank after the dropped first word therefore leads the result, and
    // nothing is grouped again.
    QTest::newRow("lower case, digits, line break") << QByteArray("fkoie JOEIJ\r\nX1") << QByteArray(" NREIND");
    QTest::newRow("runs of spaces") << QByteArray("E   J ") << QByteArray("E   N ");
    QTest::newRow("empty") << QByteArray("") << QByteArray("");
}

// The letter at a rank in the first row is replaced by the one at the same rank in the second: J,
// second in the cipher, becomes N, second in the target order. The ranking is passed in and not
// taken from the text, so short rows use the worked example's order too.
void TestCore::breakByRank()
{
    QFETCH(QByteArray, ciphertext);
    QFETCH(QByteArray, broken);
    QCOMPARE(bytes(BreakByRank(str(ciphertext), letters("EJIOQGPXAFKWBCDHLMNRSTUVYZ"),
                               letters("ENIRSATDHULGCOMBFWKZPVJYXQ"))),
             broken);
}

// No application object is created; these tests call plain functions and need no event loop.
QTEST_APPLESS_MAIN(TestCore)
#include "tst_core.moc"
