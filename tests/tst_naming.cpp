// SPDX-License-Identifier: GPL-3.0-or-later
// How rows are named: keyword forms read back out of rows, the cheapest
// name of a keyword, and the row shown among those that decrypt a text alike.
#include <QTest>
#include <algorithm>
#include <numeric>
#include <random>

#include "BreakerTest.h"
#include "analysis/Breaker.h"
#include "analysis/breaker/RareLetters.h"
#include "analysis/breaker/RowNaming.h"
#include "analysis/breaker/Valuation.h"
#include "cipher/Keyword.h"
#include "cipher/Normalize.h"
#include "cipher/Substitution.h"

using namespace valtrin;
using namespace valtrin::test;

Q_DECLARE_METATYPE(valtrin::RowName)

class TestNaming : public QObject {
    Q_OBJECT
private slots:
    void recoverKeyword_data();
    void recoverKeyword();
    void generalRowHasNoShortKeyword();
    void keywordRowIsAlwaysAPermutation_data();
    void keywordRowIsAlwaysAPermutation();
    void namesKeyword_data();
    void namesKeyword();
    void namesRow_data();
    void namesRow();
    void keywordFormAsNamed();
    void twoWords_data();
    void twoWords();
    void rareLettersAgainstKeywordRows_data();
    void rareLettersAgainstKeywordRows();
};

void TestNaming::recoverKeyword_data()
{
    QTest::addColumn<QByteArray>("keyword");
    QTest::addColumn<int>("position");
    for (const char* kw : {"", "Q", "ZEBRA", "Schluessel", "WOLKENBRUCH", "XYLOPHON", "QWERTZUIOPASDFGHJ"})
        for (int p : {0, 1, 13, 25})
            QTest::addRow("%s at %d", kw, p) << QByteArray(kw) << p;
}

void TestNaming::recoverKeyword()
{
    QFETCH(QByteArray, keyword);
    QFETCH(int, position);
    const Alphabet row = BuildCipherAlphabet(PrepareKeyword(keyword.toStdString()), position);
    const auto found = RecoverKeyword(row);
    QVERIFY(found.has_value());
    QVERIFY(found->keyword.size() <= PrepareKeyword(keyword.toStdString()).size());
    QVERIFY(BuildCipherAlphabet(PrepareKeyword(found->keyword), found->position) == row);
}

void TestNaming::keywordRowIsAlwaysAPermutation_data()
{
    QTest::addColumn<QByteArray>("letters");
    QTest::addColumn<QByteArray>("row");
    QTest::newRow("distinct") << QByteArray("\x05\x08\x12", 3) << QByteArray("FISABCDEGHJKLMNOPQRTUVWXYZ");
    // As a damaged word-list index once gave them: the row must not grow past 26.
    QTest::newRow("repeated") << QByteArray("\x05\x08\x05\x08", 4) << QByteArray("FIABCDEGHJKLMNOPQRSTUVWXYZ");
    QTest::newRow("outside the alphabet") << QByteArray("\x1A\xFF\x02", 3) << QByteArray("CABDEFGHIJKLMNOPQRSTUVWXYZ");
    QByteArray many;
    for (int i = 0; i < 60; ++i)
        many.append(static_cast<char>((i * 7) % 26));
    QTest::newRow("sixty letters") << many << QByteArray("AHOVCJQXELSZGNUBIPWDKRYFMT");
}

void TestNaming::keywordRowIsAlwaysAPermutation()
{
    QFETCH(QByteArray, letters);
    QFETCH(QByteArray, row);
    const auto* codes = reinterpret_cast<const std::uint8_t*>(letters.constData());
    for (int position : {0, 7, 25}) {
        const Alphabet built = KeywordRow(codes, static_cast<std::size_t>(letters.size()), position);
        QCOMPARE(QByteArray(MixedAt(built, position).data(), 26), row);
    }
}

void TestNaming::generalRowHasNoShortKeyword()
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

void TestNaming::namesKeyword_data()
{
    QTest::addColumn<QByteArray>("keyword");
    QTest::addColumn<QByteArray>("listed");
    QTest::addColumn<RowName>("kind");
    // FENSTRGL and OPER build the same rows as FENSTRGLA (Fensterglas) and
    // OPERA: the letter after them in order is A.
    QTest::newRow("Fensterglas") << QByteArray("FENSTRGL") << QByteArray("Fensterglas Abend Sommer") << RowName::ListedWord;
    QTest::newRow("Opera") << QByteArray("OPER") << QByteArray("Opera Abend Sommer") << RowName::ListedWord;
    QTest::newRow("the keyword itself") << QByteArray("OPER") << QByteArray("Oper Abend Sommer") << RowName::ListedWord;
    QTest::newRow("a list of one word") << QByteArray("OPER") << QByteArray("Opera") << RowName::ListedWord;
    // ZUGVOEL one position back builds the same row as UGVOEL.
    QTest::newRow("Zugvogel") << QByteArray("UGVOEL") << QByteArray("Zugvogel Abend Sommer") << RowName::ListedWord;
    QTest::newRow("Zugvogel and more") << QByteArray("UGVOE") << QByteArray("Zugvogel Abend Sommer") << RowName::Letters;
    QTest::newRow("Operette is another row") << QByteArray("OPER") << QByteArray("Operette Abend Sommer") << RowName::Letters;
    QTest::newRow("Operas runs on too far") << QByteArray("OPER") << QByteArray("Operas Abend Sommer") << RowName::Letters;
    QTest::newRow("two words") << QByteArray("SOMERABND") << QByteArray("Sommer Abend Oper") << RowName::TwoWords;
    QTest::newRow("no list") << QByteArray("OPER") << QByteArray() << RowName::Letters;
    QTest::newRow("empty keyword") << QByteArray("") << QByteArray("Oper Abend") << RowName::Shift;
}

void TestNaming::namesKeyword()
{
    QFETCH(QByteArray, keyword);
    QFETCH(QByteArray, listed);
    QFETCH(RowName, kind);
    const WordList words = wordListOf(listed);
    const BreakParameters parameters;
    const breaker::RowNamer namer(&words, parameters);
    std::vector<std::uint8_t> letters;
    for (char c : keyword)
        letters.push_back(static_cast<std::uint8_t>(c - 'A'));
    const breaker::Name name = namer.name(letters.data(), letters.size());
    QCOMPARE(name.kind, kind);
    // A word costs one word and a letter; anything else at least its letters.
    const breaker::Score byLetters = namer.letterCost() * static_cast<breaker::Score>(letters.size() + 1);
    if (kind == RowName::ListedWord)
        QCOMPARE(name.cost, namer.wordCost() + namer.letterCost());
    else if (kind != RowName::TwoWords)
        QCOMPARE(name.cost, byLetters);
    QVERIFY(name.cost <= byLetters);
}

void TestNaming::namesRow_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("keyword");
    QTest::addColumn<int>("position");
    QTest::addColumn<QByteArray>("listed");
    QTest::addColumn<bool>("scrambled");  // start from a row that only decrypts the text alike
    QTest::addColumn<QByteArray>("named");
    QTest::addColumn<int>("namedAt");
    QTest::addColumn<RowName>("kind");
    const QByteArray nine = "Lahmte Nebelhorn Wolkenbruch Hafenmauer Kapitaen Brandung Segelboot Sturmflut Zugvogel";
    // The short text lacks plain letters under some of these keywords'
    // letters, so shorter keywords decrypt it alike.
    for (const bool scrambled : {false, true}) {
        const char* how = scrambled ? ", from an alike row" : "";
        for (const auto& [kw, p] : std::vector<std::pair<const char*, int>>{
                 {"Lahmte", 0}, {"Nebelhorn", 9}, {"Wolkenbruch", 0}, {"Hafenmauer", 9}, {"Kapitaen", 15}, {"Brandung", 21}})
            QTest::addRow("%s at %d%s", kw, p, how) << QByteArray(kShortText) << QByteArray(kw) << p << nine << scrambled
                                                   << QByteArray(PrepareKeyword(kw).c_str()) << p << RowName::ListedWord;
        // A word that starts with Z builds the same row as the rest of it
        // one position on, and that shorter keyword is no word.
        for (int p : {7, 25})
            QTest::addRow("Zugvogel at %d%s", p, how) << QByteArray(kShortText) << QByteArray("Zugvogel") << p << nine
                                                     << scrambled << QByteArray("ZUGVOEL") << p << RowName::ListedWord;
    }
    // Two words of the list run together.
    for (const auto& [kw, p] : std::vector<std::pair<const char*, int>>{
             {"SturmflutHafenmauer", 4}, {"NebelhornKapitaen", 12}, {"SegelbootBrandung", 19}, {"LahmteWolkenbruch", 2}})
        QTest::addRow("%s at %d", kw, p) << QByteArray(kShortText) << QByteArray(kw) << p << nine << false
                                         << QByteArray(PrepareKeyword(kw).c_str()) << p << RowName::TwoWords;
    // The long text lacks J, P, Q, X and Y: at position 8, FENSTRGLA and
    // FENSTRGAM (Fenster and Gamma run together) decrypt it alike; a single
    // word costs less to name than two.
    QTest::newRow("one word, two alike") << QByteArray(kLongText) << QByteArray("Fensterglas") << 8
                                         << QByteArray("Fensterglas Fenster Gamma") << false << QByteArray("FENSTRGLA")
                                         << 8 << RowName::ListedWord;
    QTest::newRow("two words, none alike") << QByteArray(kLongText) << QByteArray("FensterGamma") << 8
                                           << QByteArray("Fenster Gamma") << false << QByteArray("FENSTRGAM") << 8
                                           << RowName::TwoWords;
    QTest::newRow("two words, one alike") << QByteArray(kLongText) << QByteArray("FensterGamma") << 8
                                          << QByteArray("Fenster Gamma Fensterglas") << false << QByteArray("FENSTRGLA")
                                          << 8 << RowName::ListedWord;
    // ZEBRA at 3 builds the row of EBR at 4, and "Eber" gives EBR: the
    // longer word is shown, the one the row was most likely made of.
    QTest::newRow("Zebra, not Eber") << QByteArray(kLongText) << QByteArray("Zebra") << 3 << QByteArray("Eber Zebra")
                                     << false << QByteArray("ZEBRA") << 3 << RowName::ListedWord;
    // The alphabet moved by a position keeps the empty keyword, although "AB"
    // is a word that builds the same row.
    QTest::newRow("a shift stays a shift") << QByteArray(kLongText) << QByteArray("") << 3 << QByteArray("Ab Abend")
                                           << false << QByteArray("") << 3 << RowName::Shift;
    QTest::newRow("letters") << QByteArray(kLongText) << QByteArray("QXPVMZ") << 5 << QByteArray("Abend")
                             << false << QByteArray("QXPVMZ") << 5 << RowName::Letters;
}

void TestNaming::namesRow()
{
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, keyword);
    QFETCH(int, position);
    QFETCH(QByteArray, listed);
    QFETCH(bool, scrambled);
    QFETCH(QByteArray, named);
    QFETCH(int, namedAt);
    QFETCH(RowName, kind);
    const WordList words = wordListOf(listed);
    const std::string letters = PlainLettersOf(plain.toStdString());
    const auto used = plainLettersIn(letters);
    Alphabet row = rowOf(keyword, position);
    if (scrambled) {
        // The cipher letters of the plain letters the text lacks, moved round by one.
        std::vector<int> free;
        for (int k = 0; k < 26; ++k)
            if (!used[k])
                free.push_back(k);
        QVERIFY(free.size() >= 2);
        const char first = row[free[0]];
        for (std::size_t i = 0; i + 1 < free.size(); ++i)
            row[free[i]] = row[free[i + 1]];
        row[free.back()] = first;
        QVERIFY(row != rowOf(keyword, position));
    }
    const BreakParameters parameters;
    const breaker::RowNamer namer(&words, parameters);
    std::mt19937 rng(1);
    const breaker::NamedRow r = namer.nameRow(row, used, rng);
    QVERIFY(r.form.has_value());
    QCOMPARE(bytes(r.form->keyword), named);
    QCOMPARE(r.form->position, namedAt);
    QCOMPARE(r.name.kind, kind);
    QVERIFY(BuildCipherAlphabet(r.form->keyword, r.form->position) == r.row);
    QCOMPARE(bytes(InverseSubstituteLetters(EncryptText(letters, row), r.row)), bytes(letters));
}

// Whether a row has a keyword form, found without the list, is what naming
// it says, on rows with and without one: random alphabets, keyword rows,
// and keyword rows with two or three cipher letters exchanged, each with a
// random set of letters used.
void TestNaming::keywordFormAsNamed()
{
    const WordList words = wordListOf("Lahmte Nebelhorn Wolkenbruch Hafenmauer Kapitaen Brandung Segelboot Sturmflut");
    const BreakParameters parameters;
    const breaker::RowNamer namer(&words, parameters);
    const char* keywords[] = {"Lahmte", "Nebelhorn", "Wolkenbruch", "Kapitaen", "Sturmflut", "Zugvogel"};
    std::mt19937 draw(7);
    std::array<int, 2> seen{};
    for (int round = 0; round < 300; ++round) {
        Alphabet row = rowOf(keywords[draw() % 6], static_cast<int>(draw() % 26));
        const int kind = round % 3;
        if (kind == 0)
            std::shuffle(row.begin(), row.end(), draw);
        for (int k = 0; kind == 2 && k < 2 + round % 2; ++k)
            std::swap(row[draw() % 26], row[draw() % 26]);
        std::array<bool, 26> used{};
        const unsigned usedCount = 12 + draw() % 15;
        std::vector<int> order(26);
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), draw);
        for (unsigned i = 0; i < usedCount; ++i)
            used[order[i]] = true;
        std::mt19937 a(static_cast<unsigned>(round)), b(static_cast<unsigned>(round));
        const bool has = namer.hasKeywordForm(row, used, a);
        QCOMPARE(has, namer.nameRow(row, used, b).name.kind != RowName::None);
        ++seen[has];
    }
    // Both answers were met, so neither side of the comparison went untried.
    QVERIFY(seen[0] > 0 && seen[1] > 0);
}

void TestNaming::twoWords_data()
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

void TestNaming::twoWords()
{
    QFETCH(QByteArray, prepared);
    QFETCH(bool, twoWords);
    const WordList words = WordList::FromWords({"Sommer", "Abend", "Regen", "Bogen"});
    QCOMPARE(words.twoWords(prepared.toStdString(), BreakParameters().secondWordSteps), twoWords);
}

QTEST_APPLESS_MAIN(TestNaming)
#include "tst_naming.moc"

void TestNaming::rareLettersAgainstKeywordRows_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("answerKeyword");  // the keyword the answer is named by (at 15)
    QTest::addColumn<bool>("pinned");
    // P and V once each; WOLKENBRUCH at 15, the row used, puts W and B
    // under plain P and V among its own letters, so BOLKENWRUCH reads the
    // two exchanged.
    const QByteArray latin = "Der alte Lehrer schrieb mit Kreide den Satz mundus vult decipi an die Tafel und setzte sich "
                             "dann ans Fenster. Draussen fiel der Regen auf die Daecher der Stadt, die Kinder sassen "
                             "still auf ihren Baenken und schrieben den Satz ab, ohne ihn zu begreifen.";
    const QByteArray german = "Am Sonntag ging der Vater mit den Kindern zur Post und danach an den Fluss, wo sie lange "
                              "am Ufer sassen und den Schiffen nachsahen. Erst am Abend kehrten sie heim.";
    QTest::newRow("Vater, Post: the listed keyword") << german << QByteArray("WOLKENBRUCH") << true;
    QTest::newRow("Vater, Post: exchanged") << german << QByteArray("BOLKENWRUCH") << false;
    // Letters and words cannot tell VULT DECIPI from PULT DECIVI: a row
    // named by letters is no certainty while one named by a word of the
    // list reads the text the other way.
    QTest::newRow("Latin: exchanged") << latin << QByteArray("BOLKENWRUCH") << false;
}

void TestNaming::rareLettersAgainstKeywordRows()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, answerKeyword);
    QFETCH(bool, pinned);
    const std::string letters = PlainLettersOf(text.toStdString());
    const WordList words = wordListOf("Regen Wolkenbruch Sonnenschein Gewitter");
    const BreakParameters parameters;
    const std::string cipher = SubstituteLetters(letters, rowOf("Wolkenbruch", 15));
    const Alphabet answer = rowOf(answerKeyword, 15);
    const breaker::RowNamer namer(&words, parameters);
    std::mt19937 rng(1);
    const breaker::NamedRow named = namer.nameRow(answer, plainLettersIn(letters), rng);
    QCOMPARE(named.cheapest.kind, pinned ? RowName::ListedWord : RowName::Letters);
    QCOMPARE(breaker::RareLettersPinned(cipher, &words, parameters, answer, named.cheapest), pinned);
}
