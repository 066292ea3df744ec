// SPDX-License-Identifier: GPL-3.0-or-later
// The breaker on small, known cases.
#include <QTest>
#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "BreakerTest.h"
#include "analysis/Breaker.h"
#include "analysis/LanguageModel.h"
#include "analysis/ModelTables.h"
#include "analysis/breaker/RareLetters.h"
#include "analysis/breaker/Valuation.h"
#include "cipher/Keyword.h"
#include "cipher/Normalize.h"
#include "cipher/Substitution.h"

using namespace valtrin;
using namespace valtrin::test;

namespace {

// J and X occur once each in the first few hundred letters, where the
// swapped reading ("Xa, heute", "Graf Javer") scores as well; the rest of
// the text leaves no doubt.
const char* const kRareLettersText =
    "Ja, heute ist in der kleinen Stadt am Meer ein grosses Fest, und Graf Xaver geht mit seinen Freunden "
    "durch die Gassen zum Hafen hinunter. Die Sonne scheint, die Kinder lachen, und auf dem Platz spielt eine "
    "Kapelle alte Lieder, waehrend die Haendler ihre Waren anbieten und die Fischer von ihren Booten "
    "erzaehlen, die am Morgen hinausgefahren sind. Am Abend gehen alle muede nach Hause, und es wird still in "
    "den Strassen der Stadt. Jeder Junge im Dorf kannte die alte Hexe, die jenseits des Waldes wohnte. Jahr "
    "fuer Jahr brachte man ihr Jod und Wachs, und sie schrieb dafuer lange Texte ueber das Jagen und das "
    "Boxen. Jetzt aber war sie fort, und im Juli fand man nur noch eine Axt und einen Jutesack voller "
    "Taxusnadeln.";

// The word reading of capitals A to Z.
std::int32_t wordScore(const QByteArray& text, std::int32_t unknownCost)
{
    std::vector<std::uint8_t> letters;
    for (char c : text)
        letters.push_back(static_cast<std::uint8_t>(c - 'A'));
    std::vector<std::int32_t> scratch;
    return WordScore(letters.data(), letters.size(), unknownCost, scratch);
}

}  // namespace

class TestBreaker : public QObject {
    Q_OBJECT
private slots:
    void breaks_data();
    void breaks();
    void deterministicForASeed();
    void textsWithoutAnswer_data();
    void textsWithoutAnswer();
    void nonsenseIsNotConfident();
    void exchangedRareLettersAreNoCertainty();
    void guessedRareLetterIsNoCertainty_data();
    void guessedRareLetterIsNoCertainty();
    void wordReadingCoversLetters_data();
    void wordReadingCoversLetters();
    void wordReadingPrefersGerman_data();
    void wordReadingPrefersGerman();
    void tablesDerivedAtBuildTime();
    void fiveGramsReadLongerContexts();
    void modelTablesCheckedOnLoad_data();
    void modelTablesCheckedOnLoad();
    void parameterByName_data();
    void parameterByName();
    void parametersReachTheSearch();
};

void TestBreaker::breaks_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("keyword");
    QTest::addColumn<int>("position");  // -1: the keyword column holds a general alphabet
    QTest::addColumn<QByteArray>("words");
    // What the answer must show beyond the plaintext: "alike", a keyword no
    // longer than the one used whose row decrypts the text alike; "row",
    // exactly the row used; "named", the keyword given as `reported`.
    QTest::addColumn<QByteArray>("check");
    QTest::addColumn<QByteArray>("reported");
    QTest::addColumn<bool>("confident");
    const QByteArray longText(kLongText), shortText(kShortText), rare(kRareLettersText);
    // Only the first letters are searched; J, P and Q come long after them,
    // each in a word between words (a rare letter in a name, XYLOPHON or
    // QUAKTEN, pins nothing: see guessedRareLetterIsNoCertainty).
    const QByteArray late = longText.repeated(3) + " Am Ende spielte jemand Klavier, und die Quelle sprudelte dazu.";
    const QByteArray three = "Hafen Leuchtturm Boot";
    // The long text lacks J, P, Q, X and Y: under QXPVMZ at 5 keywords as
    // short that differ only there decrypt it alike.
    QTest::newRow("word at 0") << longText << QByteArray("Hafenmauer") << 0 << QByteArray() << QByteArray("row") << QByteArray() << true;
    QTest::newRow("word at 17") << longText << QByteArray("Nebel") << 17 << QByteArray() << QByteArray("row") << QByteArray() << true;
    QTest::newRow("made-up letters") << longText << QByteArray("QXPVMZ") << 5 << QByteArray() << QByteArray("alike") << QByteArray() << true;
    QTest::newRow("empty keyword") << longText << QByteArray("") << 11 << QByteArray() << QByteArray("row") << QByteArray() << true;
    QTest::newRow("with a word list") << longText << QByteArray("Leuchtturm") << 23 << three << QByteArray("row") << QByteArray() << true;
    QTest::newRow("general alphabet") << longText << QByteArray("MZKQAVHRDXUWCJOBEYLNPGTFIS") << -1 << QByteArray() << QByteArray() << QByteArray() << true;
    QTest::newRow("letters only late, keyword") << late << QByteArray("DAMPFER") << 4 << QByteArray() << QByteArray("row") << QByteArray() << true;
    QTest::newRow("letters only late, general") << late << QByteArray("XGNBRWEKVJPSDHYAQUOMZLCITF") << -1 << QByteArray() << QByteArray() << QByteArray() << true;
    QTest::newRow("short text, word of the list")
        << shortText << QByteArray("WOLKENBRUCH") << 9 << QByteArray("Regen Wolkenbruch Sonnenschein Gewitter")
        << QByteArray("named") << QByteArray("WOLKENBRUCH") << true;
    QTest::newRow("rare letters, Sommerabend at 7") << rare << QByteArray("Sommerabend") << 7 << QByteArray("*") << QByteArray() << QByteArray() << true;
    QTest::newRow("rare letters, no word list") << rare << QByteArray("Sommerabend") << 7 << QByteArray() << QByteArray() << QByteArray() << true;
    QTest::newRow("rare letters, Wolkenbruch at 3") << rare << QByteArray("Wolkenbruch") << 3 << QByteArray() << QByteArray() << QByteArray() << true;
    // Texts this short need words as well as letter statistics.
    QTest::newRow("made-up letters, 48 letters")
        << QByteArray("Am Morgen ging der alte Mann mit seinem Hund durch den Wald.") << QByteArray("QXPVMZ") << 5
        << QByteArray("*") << QByteArray() << QByteArray() << false;
    QTest::newRow("two words, 38 letters")
        << QByteArray("Sie wartete am Fenster, bis der Zug endlich kam.") << QByteArray("Sommerregen") << 20
        << QByteArray("*") << QByteArray() << QByteArray() << false;
    // Two long words whose first alone decrypts too little of the text for
    // the word list's first pass.
    QTest::newRow("Sonnenblume Kapitaen at 11, 70 letters")
        << QByteArray("Der Wind hatte sich am Abend gelegt, und ueber dem stillen Wasser lag ein feiner Nebel")
        << QByteArray("SonnenblumeKapitaen") << 11 << QByteArray("*") << QByteArray() << QByteArray() << false;
    QTest::newRow("Gewitterwolke Haustuer at 2, 80 letters")
        << QByteArray("Der Wind hatte sich am Abend gelegt, und ueber dem stillen Wasser lag ein feiner Nebel, durch den di")
        << QByteArray("GewitterwolkeHaustuer") << 2 << QByteArray("*") << QByteArray() << QByteArray() << false;
    QTest::newRow("Abkratzen Losung at 11, 50 letters")
        << QByteArray("Als der Winter kam, zogen die Hirten mit ihren Herden hinunte") << QByteArray("AbkratzenLosung")
        << 11 << QByteArray("*") << QByteArray() << QByteArray() << false;
    QTest::newRow("general alphabet, 97 letters")
        << QByteArray("Wir gingen am Abend noch lange am Ufer des Sees entlang, und als es dunkel wurde, "
                      "kehrten wir langsam in das Dorf zurueck.")
        << QByteArray("LSXZKRHBQWEPUNTMJGVYDIAFOC") << -1 << QByteArray("*") << QByteArray() << QByteArray() << false;
    // The best answer by letter statistics reads "LAUF SCHNEE"; the right one
    // is found only by searching on from other good answers too.
    QTest::newRow("general alphabet, 44 letters")
        << QByteArray("Wir haben den ganzen Winter ueber kaum Schnee gehabt")
        << QByteArray("RBFJMOPZGSWIXCVUTYNKHDLQEA") << -1 << QByteArray("*") << QByteArray() << QByteArray() << false;
}

void TestBreaker::breaks()
{
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, keyword);
    QFETCH(int, position);
    QFETCH(QByteArray, words);
    QFETCH(QByteArray, check);
    QFETCH(QByteArray, reported);
    QFETCH(bool, confident);
    const std::string letters = PlainLettersOf(plain.toStdString());
    const Alphabet row = rowOf(keyword, position);
    QVERIFY(std::is_permutation(row.begin(), row.end(), kPlainAlphabet.begin()));
    const WordList list = wordListOf(words);
    BreakOptions options;
    options.words = words.isEmpty() ? nullptr : &list;
    const std::string cipher = EncryptText(letters, row);
    const BreakResult r = BreakCipher(cipher, options);
    QCOMPARE(bytes(r.letters), bytes(letters));
    QCOMPARE(r.cipherLetters, letters.size());
    if (confident)
        QVERIFY(r.confident);
    if (check.isEmpty())
        return;
    QVERIFY(r.keyword.has_value());
    const Alphabet found = BuildCipherAlphabet(r.keyword->keyword, r.keyword->position);
    QCOMPARE(bytes(InverseSubstituteLetters(cipher, found)), bytes(letters));
    if (check == "named") {
        QCOMPARE(bytes(r.keyword->keyword), reported);
        QCOMPARE(r.keyword->position, position);
        QCOMPARE(r.name, RowName::ListedWord);
        return;
    }
    QVERIFY(r.keyword->keyword.size() <= PrepareKeyword(keyword.toStdString()).size());
    if (check == "row")
        QVERIFY(found == row);
}

void TestBreaker::deterministicForASeed()
{
    const std::string cipher = EncryptText(PlainLettersOf(kShortText), BuildCipherAlphabet("QXPVMZ", 3));
    BreakOptions options;
    options.seed = 7;
    const BreakResult a = BreakCipher(cipher, options);
    const BreakResult b = BreakCipher(cipher, options);
    QCOMPARE(bytes(a.letters), bytes(b.letters));
    QVERIFY(a.row == b.row);
}

void TestBreaker::textsWithoutAnswer_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("no letters") << QByteArray("12345 !?\r\n\xE4\xF6\xFC");
    QTest::newRow("control codes") << QByteArray("\x01\x02\0\x7F", 4);
}

void TestBreaker::textsWithoutAnswer()
{
    QFETCH(QByteArray, text);
    const BreakResult r = BreakCipher(text.toStdString());
    QCOMPARE(r.cipherLetters, std::size_t(0));
    QVERIFY(r.letters.empty());
    QVERIFY(!r.confident);
}

void TestBreaker::nonsenseIsNotConfident()
{
    for (const char* text : {"a", "qq", "xyz", "QQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQ", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"}) {
        const BreakResult r = BreakCipher(text);
        QCOMPARE(r.letters.size(), CipherLettersOf(text).size());
        QVERIFY2(!r.confident, text);
    }
}

void TestBreaker::exchangedRareLettersAreNoCertainty()
{
    // Far beyond the letters searched, X and Y once each: under a general
    // alphabet nothing but the letters around them tells XYLOPHON from
    // YXLOPHON, so neither reading may be called certain.
    const std::string letters = PlainLettersOf(QByteArray(kLongText).repeated(3).toStdString()
                                               + " Am Ende spielte jemand Xylophon, und die Enten quakten dazu.");
    const BreakResult r = BreakCipher(EncryptText(letters, rowOf("XGNBRWEKVJPSDHYAQUOMZLCITF", -1)));
    QVERIFY(r.letters.find("XYLOPHON") != std::string::npos || r.letters.find("YXLOPHON") != std::string::npos);
    QVERIFY(!r.confident);
}

void TestBreaker::guessedRareLetterIsNoCertainty_data()
{
    QTest::addColumn<QByteArray>("answer");  // the letters an answer reads
    QTest::addColumn<bool>("trusted");
    // The long text lacks J, P, Q, X and Y. A letter met once in a name or
    // rare word, read as one the text lacks, loses fewer nats than a word
    // the model knows: the letters around it are a guess.
    const QByteArray text(kLongText);
    QTest::newRow("BOA") << text + " Ein Boa." << true;
    QTest::newRow("JOA for BOA") << text + " Ein Joa." << false;
    QTest::newRow("CUPACIUS for CUJACIUS") << text + " Cupacius kam." << false;
}

void TestBreaker::guessedRareLetterIsNoCertainty()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, trusted);
    // Under a general alphabet, the answer's own letters with the row that
    // reads them so; no word list, no keyword.
    const std::string letters = PlainLettersOf(answer.toStdString());
    QCOMPARE(breaker::RareLettersPinned(letters, nullptr, BreakParameters{}, kPlainAlphabet, std::nullopt), trusted);
}

void TestBreaker::wordReadingCoversLetters_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("allInWords");
    QTest::newRow("empty") << QByteArray("") << true;
    QTest::newRow("words") << QByteArray("UNDDIEKINDERSPIELTEN") << true;
    QTest::newRow("starts inside a word") << QByteArray("CHTUNDDIEKINDER") << true;
    QTest::newRow("stops inside a word") << QByteArray("UNDDIEKINDERSPIE") << true;
    QTest::newRow("both") << QByteArray("ICHTUNDDIEKINDERSPIE") << true;
    QTest::newRow("letters no word has") << QByteArray("UNDQXQDIE") << false;
    QTest::newRow("starts with no word end") << QByteArray("QXUNDDIE") << false;
}

void TestBreaker::wordReadingCoversLetters()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, allInWords);
    // With unknown letters priced out of reach, only a reading by words stays cheap.
    constexpr std::int32_t kOutOfReach = 1'000'000;
    const std::int32_t score = wordScore(text, kOutOfReach);
    QCOMPARE(score > -kOutOfReach, allInWords);
    if (text.isEmpty())
        QCOMPARE(score, 0);
}

void TestBreaker::wordReadingPrefersGerman_data()
{
    QTest::addColumn<QByteArray>("german");
    QTest::addColumn<QByteArray>("other");
    QTest::newRow("F for W") << QByteArray("FUERDIEKINDER") << QByteArray("WUERDIEKINDER");
    QTest::newRow("frequent word") << QByteArray("SIEHATTE") << QByteArray("SIEHASTE");
    QTest::newRow("shuffled") << QByteArray("ERGINGNACHHAUSE") << QByteArray("NGRIECHANHGUSEA");
    QTest::newRow("word end at the start") << QByteArray("CHTMEHR") << QByteArray("CKTMEHR");
}

void TestBreaker::wordReadingPrefersGerman()
{
    QFETCH(QByteArray, german);
    QFETCH(QByteArray, other);
    const std::int32_t unknown = static_cast<std::int32_t>(5.0 / kModelStep);
    QVERIFY(wordScore(german, unknown) > wordScore(other, unknown));
    // "UND" is among the commonest words: a few nats, not a rare word's cost.
    const double undNats = -wordScore("UND", unknown) * kModelStep;
    QVERIFY2(undNats > 2.0 && undNats < 5.0, QByteArray::number(undNats));
}

void TestBreaker::tablesDerivedAtBuildTime()
{
    // The tables linked in are the ones the model gives now, not a stale build.
    std::vector<std::uint8_t> next(kQuadgrams);
    DeriveNextLetters(GermanQuadgrams(), next.data());
    QVERIFY(std::equal(next.begin(), next.end(), GermanNextLetters()));
    // E is German's commonest letter, Q among its rarest.
    const auto& logs = GermanLetterLogs();
    QVERIFY(std::max_element(logs.begin(), logs.end()) - logs.begin() == 'E' - 'A');
    QVERIFY(logs['Q' - 'A'] < logs['X' - 'A'] + 5.0f / static_cast<float>(kModelStep));
}

void TestBreaker::fiveGramsReadLongerContexts()
{
    // German prose fits the letters after four better than after three.
    const std::string letters = PlainLettersOf(kLongText);
    breaker::LetterCodes codes;
    for (char c : letters)
        codes.push_back(static_cast<std::uint8_t>(c - 'A'));
    const double five = static_cast<double>(breaker::FiveGramScore(codes));
    const double four = static_cast<double>(breaker::TableScore(codes, GermanNextLetters()));
    QVERIFY2(five > four, qPrintable(QStringLiteral("%1 <= %2").arg(five).arg(four)));
    // And shuffled, far worse.
    std::mt19937 rng(7);
    std::shuffle(codes.begin(), codes.end(), rng);
    QVERIFY(static_cast<double>(breaker::FiveGramScore(codes)) < four - 1.0 / kModelStep * static_cast<double>(codes.size()));
}

void TestBreaker::modelTablesCheckedOnLoad_data()
{
    QTest::addColumn<int>("cut");      // bytes cut from the end
    QTest::addColumn<int>("flipAt");   // a byte changed, counted from the end; -1 none
    QTest::addColumn<bool>("taken");
    QTest::newRow("whole") << 0 << -1 << true;
    QTest::newRow("cut short") << 1 << -1 << false;
    QTest::newRow("a leaf given a child beyond the trie") << 0 << 16 << false;
    QTest::newRow("a node's cost changed") << 0 << 8 << true;
}

void TestBreaker::modelTablesCheckedOnLoad()
{
    QFETCH(int, cut);
    QFETCH(int, flipAt);
    QFETCH(bool, taken);
    // Two words, front-coded: ABC (cost 10), then AB shared and D added (cost 12).
    const std::uint8_t words[] = {0, 3, 'A', 'B', 'C', 10, 2, 1, 'D', 12};
    const ModelTables tables = DeriveModelTables(GermanQuadgrams(), words, words + sizeof words);
    QCOMPARE(tables.forward.nodes.size(), std::size_t(5));  // root, A, B, C, D
    std::string bytes = SaveModelTables(tables);
    bytes.resize(bytes.size() - static_cast<std::size_t>(cut));
    if (flipAt >= 0) {
        // The last node, 16 bytes, is a leaf of the backward trie: children, first, cost, part cost.
        bytes[bytes.size() - static_cast<std::size_t>(flipAt)] ^= 0x01;
    }
    const ModelTables loaded = LoadModelTables(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    QCOMPARE(!loaded.nextLetters.empty(), taken);
    if (taken && flipAt < 0) {
        QVERIFY(loaded.nextLetters == tables.nextLetters);
        QVERIFY(loaded.letterLogs == tables.letterLogs);
        QVERIFY(loaded.forward == tables.forward);
        QVERIFY(loaded.backward == tables.backward);
    }
}

void TestBreaker::parameterByName_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("taken");
    QTest::newRow("a count") << QByteArray("shortText") << 120.0 << true;
    QTest::newRow("a factor") << QByteArray("letterChoiceFactor") << 1.5 << true;
    QTest::newRow("a switch") << QByteArray("rowSwaps") << 0.0 << true;
    QTest::newRow("a count is whole") << QByteArray("shortText") << 120.5 << false;
    QTest::newRow("a switch is 0 or 1") << QByteArray("rowSwaps") << 2.0 << false;
    QTest::newRow("a factor is finite") << QByteArray("letterChoiceFactor") << std::numeric_limits<double>::infinity() << false;
    QTest::newRow("unknown name") << QByteArray("shorttext") << 1.0 << false;
    // Out of range: a shuffle every 0 rounds divides by zero, contexts wider
    // than the sampled start read before the text.
    QTest::newRow("every 0 rounds") << QByteArray("generalShuffleEvery") << 0.0 << false;
    QTest::newRow("contexts too wide") << QByteArray("contextLetters") << 400.0 << false;
    QTest::newRow("a share above 1") << QByteArray("confidentKnownWords") << 1.5 << false;
    QTest::newRow("not a number") << QByteArray("wordWeight") << std::numeric_limits<double>::quiet_NaN() << false;
    QTest::newRow("at the edge") << QByteArray("shortText") << 1.0 << true;
}

void TestBreaker::parameterByName()
{
    QFETCH(QByteArray, name);
    QFETCH(double, value);
    QFETCH(bool, taken);
    BreakParameters parameters;
    QCOMPARE(SetBreakParameter(parameters, name.toStdString(), value), taken);
    const BreakParameters defaults;
    if (name == "shortText")
        QCOMPARE(parameters.shortText, taken ? static_cast<int>(value) : defaults.shortText);
    if (name == "letterChoiceFactor")
        QCOMPARE(parameters.letterChoiceFactor, taken ? value : defaults.letterChoiceFactor);
    if (name == "rowSwaps")
        QCOMPARE(parameters.rowSwaps, taken ? value != 0 : defaults.rowSwaps);
}

void TestBreaker::parametersReachTheSearch()
{
    // An answer is trusted when it reads no more than 1.5 nats a letter below
    // German; asked to read 5 nats above it, the same answer is not.
    const std::string letters = PlainLettersOf(kLongText);
    const std::string cipher = EncryptText(letters, BuildCipherAlphabet("WOLKENBRUCH", 9));
    BreakOptions options;
    QVERIFY(BreakCipher(cipher, options).confident);
    QVERIFY(SetBreakParameter(options.parameters, "confidentNats", -5));
    const BreakResult r = BreakCipher(cipher, options);
    QCOMPARE(bytes(r.letters), bytes(letters));
    QVERIFY(!r.confident);
}

QTEST_APPLESS_MAIN(TestBreaker)
#include "tst_breaker.moc"
