// The breaker on small, known cases.
#include <QTest>
#include <random>

#include "InstalledWordList.h"
#include "analysis/Breaker.h"
#include "analysis/LanguageModel.h"
#include "cipher/Keyword.h"
#include "cipher/Normalize.h"
#include "cipher/Substitution.h"

using namespace valtrin;

namespace {

// Our own German prose, long enough to leave no doubt.
const char* const kLongText =
    "Am Abend kamen die Fischer mit ihren Booten in den kleinen Hafen zurueck. Der Wind hatte sich gelegt, "
    "und ueber dem Wasser lag ein feiner Nebel, durch den die Lichter der Haeuser schimmerten. Die Kinder "
    "liefen zum Steg hinunter, um beim Ausladen zu helfen, waehrend die Frauen auf der Mauer sassen und "
    "von den Ereignissen des Tages erzaehlten.";

// A word list from words parted by spaces.
WordList wordListOf(const QByteArray& spaced)
{
    std::vector<std::string> words;
    for (const QByteArray& w : spaced.split(' '))
        words.push_back(w.toStdString());
    return WordList::FromWords(words);
}

const char* const kShortText = "Morgen regnet es in der ganzen Stadt und niemand geht hinaus.";

// The word reading of capitals A to Z.
std::int32_t wordScore(const QByteArray& text, std::int32_t unknownCost)
{
    std::vector<std::uint8_t> letters;
    for (char c : text)
        letters.push_back(static_cast<std::uint8_t>(c - 'A'));
    std::vector<std::int32_t> scratch;
    return WordScore(letters.data(), letters.size(), unknownCost, scratch);
}

QByteArray bytes(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

class TestBreaker : public QObject {
    Q_OBJECT
private slots:
    void recoverKeyword_data();
    void recoverKeyword();
    void generalRowHasNoShortKeyword();
    void breaksKeywordCipher_data();
    void breaksKeywordCipher();
    void breaksGeneralAlphabet();
    void lettersOnlyLateInALongText();
    void shortTextWithWordFromList();
    void deterministicForASeed();
    void textsWithoutAnswer_data();
    void textsWithoutAnswer();
    void nonsenseIsNotConfident();
    void wordReadingCoversLetters_data();
    void wordReadingCoversLetters();
    void wordReadingPrefersGerman_data();
    void wordReadingPrefersGerman();
    void listedKeywordReported_data();
    void listedKeywordReported();
    void runOnWordCostsAsTheWord_data();
    void runOnWordCostsAsTheWord();
    void singleWordBeforeTwo_data();
    void singleWordBeforeTwo();
    void rareLettersFromTheWholeText_data();
    void rareLettersFromTheWholeText();
    void twoWords_data();
    void twoWords();
    void breaksShortText_data();
    void breaksShortText();
};

void TestBreaker::recoverKeyword_data()
{
    QTest::addColumn<QByteArray>("keyword");
    QTest::addColumn<int>("position");
    for (const char* kw : {"", "Q", "ZEBRA", "Schluessel", "WOLKENBRUCH", "XYLOPHON", "QWERTZUIOPASDFGHJ"})
        for (int p : {0, 1, 13, 25})
            QTest::addRow("%s at %d", kw, p) << QByteArray(kw) << p;
}

void TestBreaker::recoverKeyword()
{
    QFETCH(QByteArray, keyword);
    QFETCH(int, position);
    const Alphabet row = BuildCipherAlphabet(PrepareKeyword(keyword.toStdString()), position);
    const auto found = RecoverKeyword(row);
    QVERIFY(found.has_value());
    QVERIFY(found->keyword.size() <= PrepareKeyword(keyword.toStdString()).size());
    QVERIFY(BuildCipherAlphabet(PrepareKeyword(found->keyword), found->position) == row);
}

void TestBreaker::generalRowHasNoShortKeyword()
{
    // The reversed alphabet has no ascending tail longer than two letters.
    Alphabet row{};
    const char* letters = "ZYXWVUTSRQPONMLKJIHGFEDCBA";
    std::copy(letters, letters + 26, row.begin());
    QVERIFY(!RecoverKeyword(row, kKeywordFormMaxLength).has_value());
    const auto full = RecoverKeyword(row);
    QVERIFY(full && full->keyword.size() == 24);
    QVERIFY(BuildCipherAlphabet(full->keyword, full->position) == row);
}

void TestBreaker::breaksKeywordCipher_data()
{
    QTest::addColumn<QByteArray>("keyword");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("withWords");
    // Whether the text fixes the row: it lacks J, P, Q, X and Y, and under
    // QXPVMZ at 5 keywords as short that differ only there decrypt it alike.
    QTest::addColumn<bool>("rowFixed");
    QTest::newRow("word at 0") << QByteArray("Hafenmauer") << 0 << false << true;
    QTest::newRow("word at 17") << QByteArray("Nebel") << 17 << false << true;
    QTest::newRow("made-up letters") << QByteArray("QXPVMZ") << 5 << false << false;
    QTest::newRow("empty keyword") << QByteArray("") << 11 << false << true;
    QTest::newRow("with a word list") << QByteArray("Leuchtturm") << 23 << true << true;
}

void TestBreaker::breaksKeywordCipher()
{
    QFETCH(QByteArray, keyword);
    QFETCH(int, position);
    QFETCH(bool, withWords);
    QFETCH(bool, rowFixed);
    const std::string plain = PlainLettersOf(kLongText);
    const Alphabet row = BuildCipherAlphabet(PrepareKeyword(keyword.toStdString()), position);
    const WordList words = WordList::FromWords({"Hafen", "Leuchtturm", "Boot"});
    BreakOptions options;
    options.words = withWords ? &words : nullptr;
    const BreakResult r = BreakCipher(EncryptText(plain, row), options);
    QCOMPARE(bytes(r.letters), bytes(plain));
    QVERIFY(r.confident);
    QVERIFY(r.keyword.has_value());
    // A keyword no longer than the one used that decrypts the text alike.
    const Alphabet found = BuildCipherAlphabet(r.keyword->keyword, r.keyword->position);
    QCOMPARE(bytes(InverseSubstituteLetters(EncryptText(plain, row), found)), bytes(plain));
    QVERIFY(r.keyword->keyword.size() <= PrepareKeyword(keyword.toStdString()).size());
    if (rowFixed)
        QVERIFY(found == row);
    QCOMPARE(r.cipherLetters, plain.size());
}

void TestBreaker::breaksGeneralAlphabet()
{
    const std::string plain = PlainLettersOf(kLongText);
    Alphabet row = kPlainAlphabet;
    std::mt19937 rng(99);
    std::shuffle(row.begin(), row.end(), rng);
    const BreakResult r = BreakCipher(EncryptText(plain, row));
    QCOMPARE(bytes(r.letters), bytes(plain));
    // The letters of the text decrypt alike; the row is the one shown.
    QCOMPARE(bytes(InverseSubstituteLetters(SubstituteLetters(plain, row), r.row)), bytes(plain));
}

void TestBreaker::lettersOnlyLateInALongText()
{
    // Only the first letters are searched; X, Y and Q come long after them.
    const std::string plain = PlainLettersOf(std::string(kLongText) + kLongText + kLongText
                                             + " Am Ende spielte jemand Xylophon, und die Enten quakten dazu.");
    QVERIFY(plain.size() > 600);
    for (Alphabet row : {BuildCipherAlphabet("DAMPFER", 4), Alphabet{}}) {
        if (row[0] == 0) {  // a general alphabet
            row = kPlainAlphabet;
            std::mt19937 rng(3);
            std::shuffle(row.begin(), row.end(), rng);
        }
        const BreakResult r = BreakCipher(EncryptText(plain, row));
        QCOMPARE(bytes(r.letters), bytes(plain));
    }
}

void TestBreaker::shortTextWithWordFromList()
{
    const std::string plain = PlainLettersOf(kShortText);
    const Alphabet row = BuildCipherAlphabet("WOLKENBRUCH", 9);
    const WordList words = WordList::FromWords({"Regen", "Wolkenbruch", "Sonnenschein", "Gewitter"});
    BreakOptions options;
    options.words = &words;
    const BreakResult r = BreakCipher(EncryptText(plain, row), options);
    QCOMPARE(bytes(r.letters), bytes(plain));
    QVERIFY(r.keyword.has_value());
    QCOMPARE(bytes(r.keyword->keyword), QByteArray("WOLKENBRUCH"));
    QCOMPARE(r.keyword->position, 9);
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

void TestBreaker::listedKeywordReported_data()
{
    QTest::addColumn<QByteArray>("keyword");
    QTest::addColumn<int>("position");
    // The short text lacks plain letters under some of these keywords' letters,
    // so shorter keywords decrypt it alike.
    QTest::newRow("Lahmte at 0") << QByteArray("Lahmte") << 0;
    QTest::newRow("Nebelhorn at 9") << QByteArray("Nebelhorn") << 9;
    QTest::newRow("Wolkenbruch at 0") << QByteArray("Wolkenbruch") << 0;
    QTest::newRow("Hafenmauer at 9") << QByteArray("Hafenmauer") << 9;
    QTest::newRow("Kapitaen at 15") << QByteArray("Kapitaen") << 15;
    QTest::newRow("Brandung at 21") << QByteArray("Brandung") << 21;
    // Two words of the list run together.
    QTest::newRow("Sturmflut Hafenmauer at 4") << QByteArray("SturmflutHafenmauer") << 4;
    QTest::newRow("Nebelhorn Kapitaen at 12") << QByteArray("NebelhornKapitaen") << 12;
    QTest::newRow("Segelboot Brandung at 19") << QByteArray("SegelbootBrandung") << 19;
    QTest::newRow("Lahmte Wolkenbruch at 2") << QByteArray("LahmteWolkenbruch") << 2;
    // A word that starts with Z builds the same row as the rest of it one
    // position on, and that shorter keyword is no word.
    QTest::newRow("Zugvogel at 7") << QByteArray("Zugvogel") << 7;
    QTest::newRow("Zugvogel at 25") << QByteArray("Zugvogel") << 25;
}

void TestBreaker::listedKeywordReported()
{
    QFETCH(QByteArray, keyword);
    QFETCH(int, position);
    const WordList words = WordList::FromWords({"Lahmte", "Nebelhorn", "Wolkenbruch", "Hafenmauer", "Kapitaen",
                                                "Brandung", "Segelboot", "Sturmflut", "Zugvogel"});
    const std::string plain = PlainLettersOf(kShortText);
    const std::string prepared = PrepareKeyword(keyword.toStdString());
    BreakOptions options;
    options.words = &words;
    const BreakResult r = BreakCipher(EncryptText(plain, BuildCipherAlphabet(prepared, position)), options);
    QCOMPARE(bytes(r.letters), bytes(plain));
    // The word of the list, not a shorter string that decrypts the text alike.
    QVERIFY(r.keyword.has_value());
    QCOMPARE(bytes(r.keyword->keyword), bytes(prepared));
    QCOMPARE(r.keyword->position, position);
}

void TestBreaker::runOnWordCostsAsTheWord_data()
{
    QTest::addColumn<QByteArray>("keyword");
    QTest::addColumn<QByteArray>("listed");
    QTest::addColumn<bool>("named");
    // FENSTRGL and OPER build the same rows as FENSTRGLA (Fensterglas) and
    // OPERA: the letter after them in order is A.
    QTest::newRow("Fensterglas") << QByteArray("FENSTRGL") << QByteArray("Fensterglas Abend Sommer") << true;
    QTest::newRow("Opera") << QByteArray("OPER") << QByteArray("Opera Abend Sommer") << true;
    QTest::newRow("the keyword itself") << QByteArray("OPER") << QByteArray("Oper Abend Sommer") << true;
    QTest::newRow("a list of one word") << QByteArray("OPER") << QByteArray("Opera") << true;
    // ZUGVOEL one position back builds the same row as UGVOEL.
    QTest::newRow("Zugvogel") << QByteArray("UGVOEL") << QByteArray("Zugvogel Abend Sommer") << true;
    QTest::newRow("Zugvogel and more") << QByteArray("UGVOE") << QByteArray("Zugvogel Abend Sommer") << false;
    QTest::newRow("Operette is another row") << QByteArray("OPER") << QByteArray("Operette Abend Sommer") << false;
    QTest::newRow("Operas runs on too far") << QByteArray("OPER") << QByteArray("Operas Abend Sommer") << false;
}

void TestBreaker::runOnWordCostsAsTheWord()
{
    QFETCH(QByteArray, keyword);
    QFETCH(QByteArray, listed);
    QFETCH(bool, named);
    const WordList words = wordListOf(listed);
    const KeywordForm form{keyword.toStdString(), 8};
    const Alphabet row = BuildCipherAlphabet(form.keyword, form.position);
    const std::string cipher = EncryptText(PlainLettersOf(kLongText), row);
    BreakOptions withList;
    withList.words = &words;
    // What naming the keyword as a word of the list saves over naming it letter by letter.
    const double saved = AnswerValue(cipher, row, form, withList) - AnswerValue(cipher, row, form);
    QCOMPARE(saved > 1.0, named);
}

void TestBreaker::singleWordBeforeTwo_data()
{
    QTest::addColumn<QByteArray>("keyword");
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QByteArray>("reported");
    // The long text lacks J, P, Q, X and Y: at position 8, FENSTRGLA and
    // FENSTRGAM (Fenster and Gamma run together) decrypt it alike.
    QTest::newRow("one word, two alike") << QByteArray("Fensterglas") << QByteArray("Fensterglas Fenster Gamma")
                                         << QByteArray("FENSTRGLA");
    QTest::newRow("two words, none alike") << QByteArray("FensterGamma") << QByteArray("Fenster Gamma")
                                           << QByteArray("FENSTRGAM");
    QTest::newRow("two words, one alike") << QByteArray("FensterGamma") << QByteArray("Fenster Gamma Fensterglas")
                                          << QByteArray("FENSTRGLA");
}

void TestBreaker::singleWordBeforeTwo()
{
    QFETCH(QByteArray, keyword);
    QFETCH(QByteArray, list);
    QFETCH(QByteArray, reported);
    const WordList words = wordListOf(list);
    const std::string plain = PlainLettersOf(kLongText);
    BreakOptions options;
    options.words = &words;
    const BreakResult r
        = BreakCipher(EncryptText(plain, BuildCipherAlphabet(PrepareKeyword(keyword.toStdString()), 8)), options);
    QCOMPARE(bytes(r.letters), bytes(plain));
    // A single word of the list costs less to name than two.
    QVERIFY(r.keyword.has_value());
    QCOMPARE(bytes(r.keyword->keyword), reported);
    QCOMPARE(r.keyword->position, 8);
}

void TestBreaker::rareLettersFromTheWholeText_data()
{
    QTest::addColumn<QByteArray>("keyword");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("withWords");
    QTest::newRow("Sommerabend at 7") << QByteArray("Sommerabend") << 7 << true;
    QTest::newRow("Sommerabend at 7, no word list") << QByteArray("Sommerabend") << 7 << false;
    QTest::newRow("Wolkenbruch at 3, no word list") << QByteArray("Wolkenbruch") << 3 << false;
}

void TestBreaker::rareLettersFromTheWholeText()
{
    // J and X occur once each in the first few hundred letters, where the
    // swapped reading ("Xa, heute", "Graf Javer") scores as well; the rest
    // of the text leaves no doubt.
    const std::string plain = PlainLettersOf(
        "Ja, heute ist in der kleinen Stadt am Meer ein grosses Fest, und Graf Xaver geht mit seinen Freunden "
        "durch die Gassen zum Hafen hinunter. Die Sonne scheint, die Kinder lachen, und auf dem Platz spielt eine "
        "Kapelle alte Lieder, waehrend die Haendler ihre Waren anbieten und die Fischer von ihren Booten "
        "erzaehlen, die am Morgen hinausgefahren sind. Am Abend gehen alle muede nach Hause, und es wird still in "
        "den Strassen der Stadt. Jeder Junge im Dorf kannte die alte Hexe, die jenseits des Waldes wohnte. Jahr "
        "fuer Jahr brachte man ihr Jod und Wachs, und sie schrieb dafuer lange Texte ueber das Jagen und das "
        "Boxen. Jetzt aber war sie fort, und im Juli fand man nur noch eine Axt und einen Jutesack voller "
        "Taxusnadeln.");
    QFETCH(QByteArray, keyword);
    QFETCH(int, position);
    QFETCH(bool, withWords);
    BreakOptions options;
    options.words = withWords ? &InstalledWordList() : nullptr;
    const Alphabet row = BuildCipherAlphabet(PrepareKeyword(keyword.toStdString()), position);
    const BreakResult r = BreakCipher(EncryptText(plain, row), options);
    QCOMPARE(bytes(r.letters), bytes(plain));
}

void TestBreaker::twoWords_data()
{
    QTest::addColumn<QByteArray>("prepared");
    QTest::addColumn<bool>("twoWords");
    QTest::newRow("Sommer Abend") << QByteArray("SOMERABND") << true;
    QTest::newRow("Abend Sommer") << QByteArray("ABENDSOMR") << true;
    // The second word's letters that the first has are gone, even its first.
    QTest::newRow("Sommer Regen") << QByteArray("SOMERGN") << true;
    QTest::newRow("Regen Bogen") << QByteArray("REGNBO") << true;
    QTest::newRow("second word cut short") << QByteArray("SOMERABN") << false;
    QTest::newRow("one word") << QByteArray("SOMER") << false;
    QTest::newRow("word and letters") << QByteArray("SOMERXYZ") << false;
    QTest::newRow("letters and word") << QByteArray("XYABEND") << false;
    QTest::newRow("second word not left out") << QByteArray("SOMERREGN") << false;
}

void TestBreaker::twoWords()
{
    QFETCH(QByteArray, prepared);
    QFETCH(bool, twoWords);
    const WordList words = WordList::FromWords({"Sommer", "Abend", "Regen", "Bogen"});
    QCOMPARE(words.twoWords(prepared.toStdString()), twoWords);
}

void TestBreaker::breaksShortText_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("keyword");
    QTest::addColumn<int>("position");
    // Texts this short need words as well as letter statistics.
    QTest::newRow("made-up letters, 48 letters")
        << QByteArray("Am Morgen ging der alte Mann mit seinem Hund durch den Wald.") << QByteArray("QXPVMZ") << 5;
    QTest::newRow("two words, 38 letters")
        << QByteArray("Sie wartete am Fenster, bis der Zug endlich kam.") << QByteArray("Sommerregen") << 20;
    // Two long words whose first alone decrypts too little of the text for
    // the word list's first pass.
    QTest::newRow("Sonnenblume Kapitaen at 11, 70 letters")
        << QByteArray("Der Wind hatte sich am Abend gelegt, und ueber dem stillen Wasser lag ein feiner Nebel")
        << QByteArray("SonnenblumeKapitaen") << 11;
    QTest::newRow("Gewitterwolke Haustuer at 2, 80 letters")
        << QByteArray("Der Wind hatte sich am Abend gelegt, und ueber dem stillen Wasser lag ein feiner Nebel, durch den di")
        << QByteArray("GewitterwolkeHaustuer") << 2;
    QTest::newRow("Abkratzen Losung at 11, 50 letters")
        << QByteArray("Als der Winter kam, zogen die Hirten mit ihren Herden hinunte") << QByteArray("AbkratzenLosung")
        << 11;
    // Position -1: the keyword column holds a general alphabet.
    QTest::newRow("general alphabet, 97 letters")
        << QByteArray("Wir gingen am Abend noch lange am Ufer des Sees entlang, und als es dunkel wurde, "
                      "kehrten wir langsam in das Dorf zurueck.")
        << QByteArray("LSXZKRHBQWEPUNTMJGVYDIAFOC") << -1;
    // The best answer by letter statistics reads "LAUF SCHNEE"; the right one
    // is found only by searching on from other good answers too.
    QTest::newRow("general alphabet, 44 letters")
        << QByteArray("Wir haben den ganzen Winter ueber kaum Schnee gehabt")
        << QByteArray("RBFJMOPZGSWIXCVUTYNKHDLQEA") << -1;
}

void TestBreaker::breaksShortText()
{
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, keyword);
    QFETCH(int, position);
    const std::string letters = PlainLettersOf(plain.toStdString());
    Alphabet row = kPlainAlphabet;
    if (position >= 0) {
        row = BuildCipherAlphabet(PrepareKeyword(keyword.toStdString()), position);
    } else {
        QCOMPARE(keyword.size(), 26);
        std::copy(keyword.begin(), keyword.end(), row.begin());
    }
    BreakOptions options;
    options.words = &InstalledWordList();
    const BreakResult r = BreakCipher(EncryptText(letters, row), options);
    QCOMPARE(bytes(r.letters), bytes(letters));
}

QTEST_APPLESS_MAIN(TestBreaker)
#include "tst_breaker.moc"
