// SPDX-License-Identifier: GPL-3.0-or-later
// Tables the program is built on: German's reference shares, the letters of
// words with their ends, the classes of words by what follows what, the bit count the tries find their children by, and
// the model's tables read where they lie; and the readings of a text that are
// taken up again instead of afresh.
#include <QTest>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "analysis/GermanReference.h"
#include "analysis/LanguageModel.h"
#include "analysis/Lexicon.h"
#include "analysis/ModelTables.h"
#include "analysis/WordTrie.h"
#include "analysis/breaker/Valuation.h"

using namespace valtrin;

namespace {

// Capitals as the letter codes 0 to 25.
std::vector<std::uint8_t> codesOf(const QByteArray& word)
{
    std::vector<std::uint8_t> codes;
    for (char c : word)
        codes.push_back(static_cast<std::uint8_t>(c - 'A'));
    return codes;
}

}  // namespace

class TestTables : public QObject {
    Q_OBJECT
private slots:
    void germanReferenceAgrees();
    void wordLettersKnowWordEnds_data();
    void wordLettersKnowWordEnds();
    void wordClassesKnowWhatFollows_data();
    void wordClassesKnowWhatFollows();
    void countBitsAsTheLibrary();
    void modelTablesViewedInPlace_data();
    void modelTablesViewedInPlace();
    void wordReadingTakenUpAgain();
    void wordPiecesAreTheReading_data();
    void wordPiecesAreTheReading();
    void swappedRatingIsTheRating_data();
    void swappedRatingIsTheRating();
};

// German's reference table: each share as shown is its number, each list
// falls, and the letters are A to Z once each.
void TestTables::germanReferenceAgrees()
{
    const auto check = [](const auto& table, std::size_t runLength) {
        double before = 100;
        for (const ReferenceShare& r : table) {
            QCOMPARE(r.run.size(), runLength);
            QString shown = QString::fromLatin1(r.shown.data(), static_cast<qsizetype>(r.shown.size()));
            QVERIFY(shown.startsWith("~ ") && shown.endsWith(" %"));
            QCOMPARE(shown.mid(2, shown.size() - 4).replace(',', '.').toDouble(), r.percent);
            QVERIFY(r.percent <= before);
            before = r.percent;
        }
    };
    check(kGermanLetters, 1);
    check(kGermanPairs, 2);
    check(kGermanTriples, 3);
    Letters sorted = kGermanOrder;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(QByteArray(sorted.data(), 26), QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
}

void TestTables::wordLettersKnowWordEnds_data()
{
    QTest::addColumn<QByteArray>("likely");
    QTest::addColumn<QByteArray>("unlikely");
    // The same letters, where only a word's start or end tells them apart.
    QTest::newRow("NG starts no word") << QByteArray("ANGEBOT") << QByteArray("NGEBOTA");
    QTest::newRow("CH starts few words") << QByteArray("ICH") << QByteArray("CHI");
    QTest::newRow("W ends few words") << QByteArray("WEGE") << QByteArray("EGEW");
    QTest::newRow("one-letter words") << QByteArray("O") << QByteArray("Q");
}

// A word's letters are valued with its start and end: letters running on
// across word divisions value ANGEBOT and NGEBOTA alike inside a text.
void TestTables::wordLettersKnowWordEnds()
{
    QFETCH(QByteArray, likely);
    QFETCH(QByteArray, unlikely);
    const auto score = [](const QByteArray& word) {
        const std::vector<std::uint8_t> codes = codesOf(word);
        return WordLettersScore(codes.data(), codes.size());
    };
    QVERIFY2(score(likely) > score(unlikely), qPrintable(QString("%1 %2").arg(score(likely)).arg(score(unlikely))));
}

void TestTables::wordClassesKnowWhatFollows_data()
{
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<bool>("likely");
    QTest::newRow("er pries") << QByteArray("ER") << QByteArray("PRIES") << true;
    QTest::newRow("er brief") << QByteArray("ER") << QByteArray("BRIEF") << false;
    QTest::newRow("aufs ohr") << QByteArray("AUFS") << QByteArray("OHR") << true;
    QTest::newRow("aufs mir") << QByteArray("AUFS") << QByteArray("MIR") << false;
    QTest::newRow("du bist") << QByteArray("DU") << QByteArray("BIST") << true;
    QTest::newRow("du bin") << QByteArray("DU") << QByteArray("BIN") << false;
    QTest::newRow("wir haben") << QByteArray("WIR") << QByteArray("HABEN") << true;
    QTest::newRow("wir hat") << QByteArray("WIR") << QByteArray("HAT") << false;
    QTest::newRow("der frau") << QByteArray("DER") << QByteArray("FRAU") << true;
    QTest::newRow("den frau") << QByteArray("DEN") << QByteArray("FRAU") << false;
}

// Pairs met too seldom to be stored are judged by their words' classes: a
// class file that numbers the words otherwise than the lexicon, or lifts
// read the wrong way round, fail here.
void TestTables::wordClassesKnowWhatFollows()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(bool, likely);
    const auto number = [](const QByteArray& word) {
        const std::vector<std::uint8_t> codes = codesOf(word);
        return LexiconLookup(codes.data(), codes.size()).number;
    };
    QVERIFY(number(first) >= 0 && number(second) >= 0);
    const double lift = ClassLift(number(first), number(second));
    QVERIFY2(likely ? lift > 2 : lift < 0.2, qPrintable(QString::number(lift)));
    QCOMPARE(ClassLift(-1, number(second)), 1.0);
    QCOMPARE(ClassLift(number(first), -1), 1.0);
}

// The tries' bit count against the library's, on every pattern of the low
// bits a node can have and on words with high bits.
void TestTables::countBitsAsTheLibrary()
{
    std::uint32_t x = 0x9E3779B9u;
    for (int i = 0; i < 100000; ++i, x = x * 1664525u + 1013904223u) {
        QCOMPARE(CountBits(x), static_cast<std::uint32_t>(std::popcount(x)));
        QCOMPARE(CountBits(x & 0x3FFFFFFu), static_cast<std::uint32_t>(std::popcount(x & 0x3FFFFFFu)));
    }
    for (std::uint32_t edge : {0u, 1u, 0x80000000u, 0xFFFFFFFFu, 0x3FFFFFFu})
        QCOMPARE(CountBits(edge), static_cast<std::uint32_t>(std::popcount(edge)));
}

void TestTables::modelTablesViewedInPlace_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<int>("deepest");
    QTest::newRow("none") << QStringList{} << 0;
    QTest::newRow("one letter") << QStringList{"Z"} << 1;
    QTest::newRow("two sharing a start") << QStringList{"ABC", "ABD"} << 3;
    QTest::newRow("the longest in the first branch") << QStringList{"ABCDEFGH", "B", "CD"} << 8;
    QTest::newRow("the longest below a word") << QStringList{"AB", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ZZ"} << 26;
}

// The tables as linked in are read where they lie, after the same checks as
// a copy, from bytes that start at a multiple of 8 only; the deepest walk
// down the words' trie (how far back a changed letter's words may start) is
// the longest word, wherever it stands in the trie.
void TestTables::modelTablesViewedInPlace()
{
    QFETCH(QStringList, words);
    QFETCH(int, deepest);
    std::string coded, before;
    for (const QString& w : words) {
        const std::string word = w.toStdString();
        std::size_t shared = 0;
        while (shared < before.size() && shared < word.size() && before[shared] == word[shared])
            ++shared;
        coded += static_cast<char>(shared);
        coded += static_cast<char>(word.size() - shared);
        coded += word.substr(shared);
        coded += static_cast<char>(20);
        before = word;
    }
    const auto* codedBytes = reinterpret_cast<const std::uint8_t*>(coded.data());
    const ModelTables tables = DeriveModelTables(GermanQuadgrams(), codedBytes, codedBytes + coded.size());
    QCOMPARE(ViewOf(tables).forwardDepth, static_cast<std::size_t>(deepest));

    const std::string bytes = SaveModelTables(tables);
    std::vector<std::uint64_t> aligned(bytes.size() / 8 + 2);
    auto* at = reinterpret_cast<std::uint8_t*>(aligned.data());
    std::memcpy(at, bytes.data(), bytes.size());
    const auto view = ViewModelTables(at, bytes.size());
    QVERIFY(view.has_value());
    QCOMPARE(view->forwardDepth, static_cast<std::size_t>(deepest));
    QCOMPARE(view->forward.size, tables.forward.nodes.size());
    QCOMPARE(view->backward.size, tables.backward.nodes.size());
    QVERIFY(std::equal(view->nextLetters, view->nextLetters + tables.nextLetters.size(), tables.nextLetters.begin()));
    QVERIFY(std::equal(view->forward.nodes, view->forward.nodes + view->forward.size, tables.forward.nodes.begin()));
    QVERIFY(LoadModelTables(at, bytes.size()).forward == tables.forward);
    std::memmove(at + 4, at, bytes.size());
    QVERIFY(!ViewModelTables(at + 4, bytes.size()).has_value());
}

// The reading WordScore values, in its pieces: words, stretches no word
// covers ("?"), a word's part at either edge ("~"); side by side, they
// are the whole text.
void TestTables::wordPiecesAreTheReading_data()
{
    QTest::addColumn<QByteArray>("letters");
    QTest::addColumn<QByteArray>("pieces");
    QTest::newRow("words") << QByteArray("ERSAGTENICHTSUNDGINGNACHHAUSE")
                           << QByteArray("~ER SAGTE NICHTS UND GING ~NACHHAUSE");
    QTest::newRow("a name between words") << QByteArray("ERSAHMOWBRAYUNDGINGNACHHAUSE")
                                          << QByteArray("~ER SAH ?MOWBRAY UND GING ~NACHHAUSE");
    QTest::newRow("a word's end and start") << QByteArray("CHTENWIRGINGENINDENGARTENUNDDIEKA")
                                            << QByteArray("~CHTEN WIR GINGEN IN DEN GARTEN UND DIE ~KA");
    QTest::newRow("nothing") << QByteArray() << QByteArray();
}

void TestTables::wordPiecesAreTheReading()
{
    QFETCH(QByteArray, letters);
    QFETCH(QByteArray, pieces);
    std::vector<std::uint8_t> codes;
    for (char c : letters)
        codes.push_back(static_cast<std::uint8_t>(c - 'A'));
    QByteArray shown;
    std::uint32_t at = 0;
    for (const WordPiece& w : WordPieces(codes.data(), codes.size(), static_cast<std::int32_t>(std::lround(5.0 / kModelStep)))) {
        QCOMPARE(w.start, at);
        at += w.length;
        if (!shown.isEmpty())
            shown += ' ';
        shown += w.kind == WordPiece::Unknown ? "?" : w.kind == WordPiece::Part ? "~" : "";
        shown += letters.mid(w.start, w.length);
    }
    QCOMPARE(at, static_cast<std::uint32_t>(letters.size()));
    QCOMPARE(shown, pieces);
}

// A text's reading as words taken up from the first changed letter is the
// reading of the whole text afresh: German text with letters changed
// anywhere, as the search changes them, and texts of other lengths.
void TestTables::wordReadingTakenUpAgain()
{
    const char* german = "AMABENDKAMENDIEFISCHERMITIHRENBOOTENINDENKLEINENHAFENZURUECKDERWINDHATTESICHGELEGTUNDUEBERDEM"
                         "WASSERLAGEINFEINERNEBELDURCHDENDIELICHTERDERHAEUSERSCHIMMERTENDIEKINDERLIEFENZUMSTEGHINUNTER";
    std::vector<std::uint8_t> text;
    for (const char* c = german; *c; ++c)
        text.push_back(static_cast<std::uint8_t>(*c - 'A'));
    std::mt19937 rng(5);
    std::vector<std::int32_t> kept, fresh;
    std::vector<std::uint8_t> before;
    for (int trial = 0; trial < 3000; ++trial) {
        std::vector<std::uint8_t> now = text;
        now.resize(trial % 7 == 0 ? rng() % text.size() : text.size());
        for (int k = static_cast<int>(rng() % 4); k > 0 && !now.empty(); --k)
            now[rng() % now.size()] = static_cast<std::uint8_t>(rng() % 26);
        std::size_t from = 0;
        if (before.size() == now.size())
            while (from < now.size() && before[from] == now[from])
                ++from;
        const std::int32_t takenUp = WordScoreFrom(now.data(), now.size(), from, 60, kept);
        QCOMPARE(takenUp, WordScore(now.data(), now.size(), 60, fresh));
        QVERIFY(kept == fresh);
        before = now;
        if (trial % 3 == 0 && now.size() == text.size())
            text = now;  // changes pile up, as in a search
    }
}

void TestTables::swappedRatingIsTheRating_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("divided");
    // Too short for a letter window, one window, the next-letter window and
    // five-letter ones, and longer than the words are read in.
    for (int length : {1, 3, 4, 5, 9, 60, 220})
        QTest::addRow("%d letters", length) << length << false;
    // Word-divided: each word read again only when its letters change, and
    // what a word's letters are worth kept for the next time they come.
    for (int length : {9, 60, 220})
        QTest::addRow("%d letters in words", length) << length << true;
}

// Two cipher letters' plain letters exchanged, valued around their places
// only, are valued as the whole answer afresh, however many exchanges were
// kept before.
void TestTables::swappedRatingIsTheRating()
{
    QFETCH(int, length);
    QFETCH(bool, divided);
    std::mt19937 rng(static_cast<std::uint32_t>(length));
    std::string letters;
    std::vector<breaker::WordSpan> words;
    for (int i = 0; i < length; ++i) {  // few cipher letters, so each stands in many places
        letters.push_back(static_cast<char>('A' + rng() % 12));
        if (divided && (words.empty() || words.back().length >= 1 + rng() % 9))
            words.push_back({static_cast<std::uint32_t>(i), 0});
        if (divided)
            ++words.back().length;
    }
    // Words of the text's own letters, so that some readings are listed words.
    std::vector<std::string> listed;
    for (const auto& w : words)
        listed.push_back(letters.substr(w.start, w.length));
    const WordList list = WordList::FromWords(listed);
    const BreakParameters parameters;
    const auto valuation = [&] {
        breaker::Valuation v(letters, &list, parameters);
        if (divided)
            v.divide(words);
        return v;
    };
    breaker::Valuation kept = valuation();
    breaker::Map d{};
    for (int c = 0; c < 26; ++c)
        d[c] = static_cast<std::uint8_t>(c);
    std::shuffle(d.begin(), d.end(), rng);
    breaker::Rating now = kept.rating(d);
    for (int trial = 0; trial < 2000; ++trial) {
        const int x = static_cast<int>(rng() % 26);
        const int y = static_cast<int>((x + 1 + rng() % 25) % 26);
        // Every other exchange asks for letters near the answer's: one that
        // falls short is left unread as words (only in a text in groups), and
        // what was read before stays as it was for the next.
        const breaker::Score least = trial % 2 ? now.letters - static_cast<breaker::Score>(rng() % 200)
                                               : breaker::Valuation::kAnyLetters;
        const breaker::Rating r = kept.swapped(d, now, x, y, least);
        breaker::Map e = d;
        std::swap(e[x], e[y]);
        breaker::Valuation fresh = valuation();
        const breaker::Rating truth = fresh.rating(e);
        QCOMPARE(r.letters, truth.letters);
        const bool unread = !divided && truth.letters < least;
        QCOMPARE(r.words, unread ? breaker::Valuation::kUnread : truth.words);
        QCOMPARE(fresh.rating(e, least).words, r.words);
        if (!unread && rng() % 3 == 0) {  // kept, as a search keeps a better answer
            d = e;
            now = r;
        }
    }
}

QTEST_APPLESS_MAIN(TestTables)
#include "tst_tables.moc"
