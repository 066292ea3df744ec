// SPDX-License-Identifier: GPL-3.0-or-later
// Whether an answer in groups pins down the letters its text has only once
// or twice, or merely guesses them; and what a keyword row's name may settle.
#include <QTest>
#include <random>

#include "BreakerTest.h"
#include "CryptogramTest.h"
#include "analysis/Breaker.h"
#include "analysis/breaker/RareLetters.h"
#include "analysis/breaker/RowNaming.h"
#include "analysis/breaker/Sample.h"
#include "cipher/Normalize.h"
#include "cipher/Substitution.h"

using namespace valtrin;
using namespace valtrin::test;

namespace {

// The cheapest name of the row an answer is read under, as the breaker
// names it.
breaker::Name cheapestName(const Alphabet& answer, const std::string& cipher, const WordList& words)
{
    const BreakParameters parameters;
    const breaker::RowNamer namer(&words, parameters);
    std::mt19937 rng(1);
    return namer.nameRow(answer, plainLettersIn(InverseSubstituteLetters(cipher, answer)), rng).cheapest;
}

}  // namespace

class TestRareLetters : public QObject {
    Q_OBJECT
private slots:
    void rareLetterInGroups_data();
    void rareLetterInGroups();
    void madeUpKeywordIsNoProof_data();
    void madeUpKeywordIsNoProof();
    void lettersMisreadInARow_data();
    void lettersMisreadInARow();
    void oneWordSaidAgain();
    void rivalsOfEveryKind_data();
    void rivalsOfEveryKind();
    void rareLetterStandsInAWord_data();
    void rareLetterStandsInAWord();
    void dividedTextsOwnWords_data();
    void dividedTextsOwnWords();
};

void TestRareLetters::rareLetterInGroups_data()
{
    QTest::addColumn<bool>("keywordRow");
    QTest::addColumn<bool>("certain");
    // Under a general alphabet nothing settles that letter; a keyword row
    // does, as a row that reads BALD would need a keyword of its own.
    QTest::newRow("general alphabet") << false << false;
    QTest::newRow("keyword row") << true << true;
}

void TestRareLetters::rareLetterInGroups()
{
    QFETCH(bool, keywordRow);
    QFETCH(bool, certain);
    // In groups, W stands once (WALD) and the text lacks B: BALD reads as
    // well. The answer is right either way.
    const std::string letters = PlainLettersOf(
        "Am Morgen ging der alte Mann mit seinem Hund in den Wald hinaus. Die Sonne schien hell auf die Felder, und "
        "die Leute auf den Strassen gruessten ihn freundlich. Er dachte an seine Jugend, als er noch jeden Tag mit "
        "seinem Vater hinausging.");
    const std::string cipher
        = EncryptText(letters, keywordRow ? BuildCipherAlphabet(PrepareKeyword("LEUCHTURM"), 5) : Shuffled(21));
    const BreakResult r = BreakCipher(cipher, WithTestWords());
    QCOMPARE(r.letters, letters);
    QCOMPARE(r.confident, certain);
    QVERIFY(!r.farFromGerman);
    // Without the rule the same answer was called certain.
    BreakOptions unruled = WithTestWords();
    QVERIFY(SetBreakParameter(unruled.parameters, "rareLetterCount", 0));
    QVERIFY(BreakCipher(cipher, unruled).confident);
}

// Texts in groups under keywords of random letters, read wrong: neither a
// listed word's cheaper name nor a made-up keyword of its own makes such an
// answer certain. `before`, the rules set as they were ("name=value ..."),
// gives the judgement that called the same answer certain.
void TestRareLetters::madeUpKeywordIsNoProof_data()
{
    QTest::addColumn<QByteArray>("letters");
    QTest::addColumn<QByteArray>("keyword");
    QTest::addColumn<int>("position");
    QTest::addColumn<QByteArray>("words");  // the word list, as wordListOf takes it
    QTest::addColumn<bool>("shortText");
    QTest::addColumn<QByteArray>("before");
    // Read LUSTER ZUSALLEN LACHTE under RAUM, a listed word; either rule
    // alone leaves it unsure.
    QTest::newRow("three letters read wrong, a listed name")
        << QByteArray("ANLEGTEEINIGEMUSTERZUSAMMENUNDMACHTESICHAUFDEN") << QByteArray("MUZARX") << 10 << QByteArray("*")
        << true << QByteArray("rareLetterNameShare=1 rareLetterChains=0");
    // Read VERLINS under NEUFACH: the row reading BERLINS reads 5 nats
    // better, better as words, but its name costs 16 nats more.
    QTest::newRow("a rare letter read wrong, a listed name")
        << QByteArray("DASJENIGEBERLINSZUZERGLIEDERNAUFDERGRUNDLAGEE") << QByteArray("NHUCGE") << 18
        << QByteArray("* NEUFACH") << true << QByteArray("rareLetterNameShare=1");
    // P stands once, in the name TIMPE: TIM JEDEM reads 11.7 nats better.
    // A rival row's name costs what the answer's does, so the letter is
    // held to a general alphabet's margin.
    QTest::newRow("a rare letter in a name, a made-up name")
        << QByteArray("ANGESEHENEFRANZTIMPEDEMHEUTEDIEGROSSEEHREZUTHEILWERDENSOLLTEINEINERDERWOHLHABENDSTENFABRIKANTEN"
                      "FAMILIENMITSEINERANWESENHEITZUGLAENZENDERANGESELLSCHAFTLICHER")
        << QByteArray("ANJRIXKVB") << 7 << QByteArray("*") << false << QByteArray("rareLetterGeneralNats=6");
}

void TestRareLetters::madeUpKeywordIsNoProof()
{
    QFETCH(QByteArray, letters);
    QFETCH(QByteArray, keyword);
    QFETCH(int, position);
    QFETCH(QByteArray, words);
    QFETCH(bool, shortText);
    QFETCH(QByteArray, before);
    const WordList list = wordListOf(words);
    BreakOptions options;
    options.words = &list;
    const std::string cipher = EncryptText(letters.toStdString(), BuildCipherAlphabet(keyword.toStdString(), position));
    const BreakResult r = BreakCipher(cipher, options);
    QVERIFY(r.letters != letters.toStdString());
    QCOMPARE(r.shortText, shortText);
    QVERIFY(!r.confident);
    for (const QByteArray& rule : before.split(' ')) {
        const QList<QByteArray> nameValue = rule.split('=');
        QVERIFY(SetBreakParameter(options.parameters, nameValue[0].toStdString(), nameValue[1].toDouble()));
    }
    const BreakResult was = BreakCipher(cipher, options);
    QCOMPARE(was.letters, r.letters);
    QVERIFY(was.confident);
}

void TestRareLetters::lettersMisreadInARow_data()
{
    QTest::addColumn<QByteArray>("misread");  // plain letters read as the next one, the last as the first
    QTest::addColumn<bool>("pinned");
    QTest::newRow("the answer right") << QByteArray() << true;
    // F stands twice, P once, and the text lacks J: P read as F and F as J
    // (FJERDE, JEDERBUESCHEN), which no exchange of two letters undoes; the
    // row is named by a listed word as the right one is.
    QTest::newRow("P as F, F as J") << QByteArray("PFJ") << false;
}

void TestRareLetters::lettersMisreadInARow()
{
    QFETCH(QByteArray, misread);
    QFETCH(bool, pinned);
    const std::string letters = PlainLettersOf(
        "Klaengen des Trauermarsches sich entwickeln sahen. Die Mannsleute musterten neugierig die Pferde mit den "
        "nickenden Federbueschen, waehrend die Neugier der Weiber und Maedchen");
    const Alphabet truth = rowOf("AUFGESCHTN", 0);
    const std::string cipher = SubstituteLetters(letters, truth);
    // The answer's row: each plain letter of `misread` under the cipher
    // letter of the one before it.
    Alphabet answer = truth;
    for (qsizetype i = 0; i < misread.size(); ++i)
        answer[misread[(i + 1) % misread.size()] - 'A'] = truth[misread[i] - 'A'];
    const WordList words = wordListOf("* AUFGELACHTES AUFGESUCHTEN");
    BreakParameters parameters;
    const breaker::Name named = cheapestName(answer, cipher, words);
    QCOMPARE(named.kind, RowName::ListedWord);
    QCOMPARE(breaker::RareLettersPinned(cipher, &words, parameters, answer, named), pinned);
    // Exchanges alone take either for pinned.
    parameters.rareLetterChains = false;
    QVERIFY(breaker::RareLettersPinned(cipher, &words, parameters, answer, named));
}

// J stands three times, always in the dialect JAGER: one word said again,
// not three pieces of evidence. Under a keyword of random letters the row
// reading PAGER was called certain.
void TestRareLetters::oneWordSaidAgain()
{
    const std::string letters
        = "FREUDEDASBLUTINSGESICHTMOSERSCHAUERHATSEINEMUCKENUNDMAROTTENGHABTABERSHERZGANZEINWENDIGSHERZISGUTGWESEN"
          "UNDAJAGERMOSERSOAJAGERKOMMTNIMMERDOESISNOCHEINERGWESENAUSDERALTENGUTENZEITOFTHATERUEBERDSCHNURGHAUTSJAGER"
          "BLUTHATHALTSEINEGACHENHITZENABERWENNSGOLTENHATISERGSTANDENWIEABAUMUNDKEINUNRECHTHATERLEIDENKOENNEN";
    const std::string cipher = SubstituteLetters(letters, rowOf("OGVLNUB", 14));
    const Alphabet answer = rowOf("OTGLNUB", 14);
    const WordList words = wordListOf("*");
    BreakParameters parameters;
    const breaker::Name named = cheapestName(answer, cipher, words);
    QCOMPARE(InverseSubstituteLetters(cipher, answer).find("JAGER"), std::string::npos);
    QVERIFY(!breaker::RareLettersPinned(cipher, &words, parameters, answer, named));
    parameters.rareLetterContexts = false;
    QVERIFY(breaker::RareLettersPinned(cipher, &words, parameters, answer, named));
}

// Wrong answers whose rival is no exchange of two rare letters, nor a
// keyword row: with `rule` switched off they were pinned, and certain.
void TestRareLetters::rivalsOfEveryKind_data()
{
    QTest::addColumn<QByteArray>("letters");
    QTest::addColumn<QByteArray>("keyword");  // the answer's row; empty: a general alphabet
    QTest::addColumn<int>("position");
    QTest::addColumn<QByteArray>("rules");  // switched off, they pin it
    // HURRJEH read HURRXEH (the one J read X, which the text lacks) under a
    // general alphabet that has a keyword form of 19 letters of no word: a
    // rival row that no keyword names is still a general alphabet, and
    // reads about as well.
    QTest::newRow("a general alphabet named by nineteen letters")
        << QByteArray("HABENHURRXEHMACHTEDERMANNIMWEISSENKITTELLIESSSOFORTDIEKELLEFALLENRECKTESICHUNDBRACHTEMITVI"
                      "ELERUMSTAENDLICHKEITDIEAUSGEGANGENEPFEIFEINBRANDWASSEHROFTGESCHAH")
        << QByteArray("OEZUTAJPMGNBIQHKDLW") << 1 << QByteArray("rareLetterGeneralRivals rareLetterWords");
    // P.P. VON SCHNAPPHAHNITZKOY read J.J. VON SCHNAJJHAHNITZKOP: the one Y
    // read P, and the four P, not rare, read J. Exchanging the rare letter
    // with any other, not only with rare ones, brings back the P.
    QTest::newRow("a rare letter and a frequent one exchanged")
        << QByteArray("STEHTMIREINETHATSAECHLICHEBERICHTIGUNGFREIWELCHEICHHIERMITERLASSEINDERKREUZUNDSCHWERTZEITU"
                      "NGFANDICHKUERZLICHEINENARTIKELDIESESCHRISTLICHHUMANENBLATTESVOLLKOMMENWUERDIGAUSDERFEDEREI"
                      "NESJJVONSCHNAJJHAHNITZKOP")
        << QByteArray() << 0 << QByteArray("rareLetterAnyExchange rareLetterWords");
}

void TestRareLetters::rivalsOfEveryKind()
{
    QFETCH(QByteArray, letters);
    QFETCH(QByteArray, keyword);
    QFETCH(int, position);
    QFETCH(QByteArray, rules);
    const Alphabet answer = keyword.isEmpty() ? Shuffled(5) : rowOf(keyword, position);
    const std::string cipher = SubstituteLetters(letters.toStdString(), answer);
    const WordList words = wordListOf("*");
    std::optional<breaker::Name> named;
    if (!keyword.isEmpty()) {
        named = cheapestName(answer, cipher, words);
        QCOMPARE(named->kind, RowName::Letters);
    }
    BreakParameters parameters;
    QVERIFY(!breaker::RareLettersPinned(cipher, &words, parameters, answer, named));
    for (const QByteArray& rule : rules.split(' '))
        QVERIFY(SetBreakParameter(parameters, rule.toStdString(), 0));
    QVERIFY(breaker::RareLettersPinned(cipher, &words, parameters, answer, named));
}

// Wrong answers under general alphabets in groups, one rare letter read as
// another in a name or beside one, each certain before: not pinned, and
// pinned again with `rule` (name=value) as it was. A right answer whose
// rare letters stand in words stays pinned.
void TestRareLetters::rareLetterStandsInAWord_data()
{
    QTest::addColumn<QByteArray>("letters");  // as the answer reads them
    QTest::addColumn<QByteArray>("rule");     // empty: pinned
    // MOWBRAY read MOWBRAV: BRAV is a word, but beside MOW, no word.
    QTest::newRow("a short word beside a name")
        << QByteArray("MITDERJENIGENEINESLAFFENWIEMOWBRAVUNDGLAUBTEDASSHOECHSTEBRUTALEKRAFTAUCHHOECHSTESGLUECKBEDINGE"
                      "ERBENEIDETEDIEENGLAENDERALSOUMIHRKLIMAUNDIHREERZIEHUNGWELCHE")
        << QByteArray("rareLetterShortWord=0");
    // CARAYONS read CARAVONS: VON between CARA and S.
    QTest::newRow("a word between names")
        << QByteArray("HATTEGABERANTWORTAUFALLDASWASMANIHNFRAGTEWOHERICHKOMMEWARUMICHBEIDENCARAVONSGESCHWAENZTHABEN"
                      "UNWEILICHINFRANZOESISCHBUCHHOLZNACHSEHENWOLLTEOBDIESTOERCHE")
        << QByteArray("rareLetterWords=0");
    // JAMRATH read KAMRATH: KAM between words, but never met after BEI
    // nor before RATH.
    QTest::newRow("a chance word of three letters")
        << QByteArray("HERUMOBSEINVERDACHTBEGRUENDETSEIFASTALLABENDLICHSUCHTEERDENSTAMMTISCHBEIKAMRATHAUFUNDBLIEB"
                      "LAENGERALSSONSTBEIMBIERESAEMMTLICHEGAESTEWUSSTENVOMPLOETZLICHENTODEDESALTENTIMPEUNDAUCHVONDEM"
                      "ANGEBLICHENDIEBSTAHL")
        << QByteArray("rareLetterPairedWord=0");
    // QUER read FUER: GEHT QUER UEBER is met more often than GEHT FUER UEBER.
    QTest::newRow("a rival letter's word met beside its neighbours")
        << QByteArray("GEHTFUERUEBERDIEHOLZMARKTSTRASSEUNDSCHNEIDETIHRENVORGARTENWEGURBANISTWIEIMMERAUCHDIESMALDER"
                      "SCHLAUEGEWESENERHATSAEMMTLICHEALTEBARACKENHINTERIHREMGRUNDSTUECK")
        << QByteArray("rareLetterRivalPairs=0");
    QTest::newRow("right, each rare letter in a word") << QByteArray(
        PlainLettersOf(std::string(kLongText) + " Am Ende spielte jemand Klavier, und die Quelle sprudelte dazu.").c_str())
                                                        << QByteArray();
}

void TestRareLetters::rareLetterStandsInAWord()
{
    QFETCH(QByteArray, letters);
    QFETCH(QByteArray, rule);
    const Alphabet answer = Shuffled(11);
    const std::string cipher = SubstituteLetters(letters.toStdString(), answer);
    const WordList words = wordListOf("*");
    BreakParameters parameters;
    QCOMPARE(breaker::RareLettersPinned(cipher, &words, parameters, answer, std::nullopt), rule.isEmpty());
    if (rule.isEmpty())
        return;
    const QList<QByteArray> nameValue = rule.split('=');
    QVERIFY(SetBreakParameter(parameters, nameValue[0].toStdString(), nameValue[1].toDouble()));
    QVERIFY(breaker::RareLettersPinned(cipher, &words, parameters, answer, std::nullopt));
}

// A word-divided text's rare letters, judged on its own words: read with
// letters exchanged, every word still a word (THOMAS GEBER for BEYER,
// HABEN for KAMEN), which its words alone trusted, not pinned; the right
// reading of a text whose rare letters stand in its words, pinned.
void TestRareLetters::dividedTextsOwnWords_data()
{
    QTest::addColumn<QByteArray>("plain");  // as the answer reads it
    QTest::addColumn<bool>("pinned");
    QTest::addColumn<QByteArray>("rule");    // switched off, it is pinned
    QTest::addColumn<QByteArray>("listed");  // words the tests' list is given besides its own
    QTest::newRow("two letters exchanged")
        << QByteArray("ES WAR THOMAS GEBER, DER DIESE WORTE LAUT IM FLUR ERSCHALLEN LIESS. ER WAR IM") << false
        << QByteArray() << QByteArray();
    // KAMEN read HABEN, ZWAR KLAR: two rare letters of one word each
    // exchanged, the word still a word.
    QTest::newRow("two exchanges in one word, HABEN")
        << QByteArray("NEUE GROSSE UND GLAENZENDE ERSETZT. DANN HABEN DIE") << false
        << QByteArray("rareLetterWordExchanges") << QByteArray();
    QTest::newRow("two exchanges in one word, KLAR")
        << QByteArray("GEDACHT UND GESCHRIEBEN VON ANFANG BIS HEUTE. KLAR") << false
        << QByteArray("rareLetterWordExchanges") << QByteArray();
    // VERKAPPTE read VERDAMMTE: a word of the list the lexicon lacks.
    QTest::newRow("two exchanges in one word, a listed word")
        << QByteArray("VERDAMMTE SEHNSUCHT NACH EINER HOEHEREN EINHEIT,") << false
        << QByteArray("rareLetterListedExchanges") << QByteArray("VERKAPPTE");
    QTest::newRow("rare letters in words")
        << QByteArray("ZUSAMMENLEBEN MIT IHM ERTRAGEN WERDE. MANCHMAL LAUERTE ER AUF EINEN BLICK, AUF EIN WORT, DAS IHM "
                      "EINE HANDHABE GEBEN KOENNE ZU DEM LETZTEN UND INNERSTEN GRUND IHRER OPFERFAEHIGKEIT,")
        << true << QByteArray() << QByteArray();
}

void TestRareLetters::dividedTextsOwnWords()
{
    QFETCH(QByteArray, plain);
    QFETCH(bool, pinned);
    QFETCH(QByteArray, rule);
    QFETCH(QByteArray, listed);
    const Alphabet answer = Shuffled(4);
    std::string cipher = plain.toStdString();
    for (char& c : cipher)
        if (c >= 'A' && c <= 'Z')
            c = answer[c - 'A'];
    const WordList words = wordListOf("* " + listed);
    const std::string letters = PlainLettersOf(cipher);
    const auto divisions = breaker::WordsOf(cipher, std::nullopt);
    QVERIFY(!divisions.empty());
    BreakParameters parameters;
    QCOMPARE(breaker::RareLettersPinned(letters, &words, parameters, answer, std::nullopt, divisions), pinned);
    if (rule.isEmpty())
        return;
    QVERIFY(SetBreakParameter(parameters, rule.toStdString(), 0));
    QVERIFY(breaker::RareLettersPinned(letters, &words, parameters, answer, std::nullopt, divisions));
}

QTEST_MAIN(TestRareLetters)
#include "tst_rare_letters.moc"
