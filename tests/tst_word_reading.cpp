// SPDX-License-Identifier: GPL-3.0-or-later
// What a word-divided text's own words pin down for the judgement: a letter
// that another reading would exchange, with the words it makes and unmakes
// and what they cost in their sentence;
// a letter met once in a rare word; what a listed keyword's row settles;
// and the rare letters proved by the text's letters, each in its own words.
#include <QTest>

#include "BreakerTest.h"
#include "CryptogramTest.h"
#include "analysis/Breaker.h"
#include "analysis/breaker/Sample.h"
#include "analysis/breaker/WordReading.h"
#include "cipher/Keyword.h"
#include "cipher/Layout.h"
#include "cipher/Normalize.h"
#include "cipher/Substitution.h"

using namespace valtrin;
using namespace valtrin::test;

class TestWordReading : public QObject {
    Q_OBJECT
private slots:
    void madeWordsTraded_data();
    void madeWordsTraded();
    void pinnedInContext_data();
    void pinnedInContext();
    void onceInARareWord_data();
    void onceInARareWord();
    void listedKeywordRow_data();
    void listedKeywordRow();
    void dividedTextTrustedByLetters_data();
    void dividedTextTrustedByLetters();
};

// A letter read as one the text lacks may make a word of one the lexicon
// lacks while it unmakes another: it is pinned only when what it trades
// costs more, each form counted once.
void TestWordReading::madeWordsTraded_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<bool>("pinned");
    // F read as P makes RESPEKT and unmakes SCHIFFER, said twice: one form
    // each way, and RESFEKT reads far worse as letters than SCHIPPER.
    QTest::newRow("as cheap as what it unmakes")
        << QByteArray("SO WAS VON KAMERAD! RESFEKT! UND SCHIFFER HEISST ER? SIE GRUEBELTE VOR SICH HIN, ALS WUERDE "
                      "EINE ERINNERUNG IN IHR LEBENDIG. SCHIFFER?")
        << false;
    // The right reading: P read as F makes SCHIFFER, but RESFEKT costs more.
    QTest::newRow("dearer than what it unmakes")
        << QByteArray("SO WAS VON KAMERAD! RESPEKT! UND SCHIPPER HEISST ER? SIE GRUEBELTE VOR SICH HIN, ALS WUERDE "
                      "EINE ERINNERUNG IN IHR LEBENDIG. SCHIPPER?")
        << true;
}

void TestWordReading::madeWordsTraded()
{
    QFETCH(QByteArray, plain);
    QFETCH(bool, pinned);
    const std::string text = plain.toStdString();
    const breaker::WordReading reading =
        breaker::ReadWords(CipherLettersOf(text), breaker::WordsOf(text, Layout::Words), nullptr, BreakParameters{});
    QCOMPARE(reading.lettersPinned, pinned);
}

// Another reading's words are costed after the words before them: where
// each word alone reads as well either way, the sentence may not.
void TestWordReading::pinnedInContext_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<bool>("pinned");
    QTest::addColumn<bool>("pinnedAlone");  // each word costed alone
    QTest::newRow("durch den wald") << QByteArray("UM MUTTERSEELENALLEIN DURCH DEN WALD ZU STREIFEN") << true << false;
    QTest::newRow("eine gute zeit") << QByteArray("ES WAR EINE GUTE ZEIT FUER UNS ALLE") << true << false;
    QTest::newRow("da bat sie") << QByteArray("ES DIR ERZAEHLE. ES WAR IM FRUEHJAHR. DA BAT SIE MICH") << true << false;
    // Where the sentence reads as well either way, the letter stays open.
    QTest::newRow("gar or war nicht") << QByteArray("SEINE SACHEN GAR NICHT SELBER") << false << false;
    QTest::newRow("liebt or liegt er") << QByteArray("NUN LIEBT ER SIE SEHR") << false << false;
}

void TestWordReading::pinnedInContext()
{
    QFETCH(QByteArray, plain);
    QFETCH(bool, pinned);
    QFETCH(bool, pinnedAlone);
    const std::string text = plain.toStdString();
    BreakParameters parameters;
    const auto read = [&] {
        return breaker::ReadWords(CipherLettersOf(text), breaker::WordsOf(text, Layout::Words), nullptr, parameters)
            .lettersPinned;
    };
    QCOMPARE(read(), pinned);
    parameters.judgeInContext = false;
    QCOMPARE(read(), pinnedAlone);
}

// A letter met once, in a rare word of the lexicon, is pinned when a list
// that knows nearly every word has the word and no other word for it, and
// no other spelling reads as well (the tests' list is taken as such a list
// here).
void TestWordReading::onceInARareWord_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("listed");  // words the tests' list is given besides its own
    QTest::addColumn<int>("vocabularyWords");
    QTest::addColumn<bool>("certain");
    // J only in KAJUETE: no letter the text lacks makes another word of it,
    // nor a spelling that reads as well.
    const QByteArray cabin(
        "ER SASS LANGE AM KAMIN UND SCHWIEG, DENN ER WUSSTE NICHT, WAS ER IN DER KAJUETE SOLLTE.");
    QTest::newRow("no other word, a vocabulary") << cabin << QByteArray("KAJUETE") << 0 << true;
    QTest::newRow("no other word, a short list") << cabin << QByteArray("KAJUETE") << 100000 << false;
    // A word of the lexicon alone may be an old spelling or a name that
    // stands for a word neither knows (SEYEN for SEVEN).
    QTest::newRow("a word the list lacks") << cabin << QByteArray() << 0 << false;
    // J only in JUWEL, but ZUWEL reads as well as JUWEL: it may be a word
    // neither knows.
    QTest::newRow("another spelling reads as well")
        << QByteArray("ER SASS LANGE AM KAMIN UND SCHWIEG, DENN ER WUSSTE NICHT, WAS ER MIT DEM JUWEL SOLLTE.")
        << QByteArray("JUWEL") << 0 << false;
    // FROEHNTE and DROEHNTE both words of the list: the text does not tell
    // the two (DROEHNTE is read, and is wrong).
    QTest::newRow("another word in the list")
        << QByteArray("MANCHERLEI ZU VERSCHWEIGEN. WURSTELER FROEHNTE") << QByteArray("FROEHNTE DROEHNTE") << 0 << false;
    // The list knows DROEHNTE only (today's spelling is FROENTE): FROEHNTE
    // reads as well as DROEHNTE, and the text does not tell the two.
    QTest::newRow("an old spelling neither knows")
        << QByteArray("MANCHERLEI ZU VERSCHWEIGEN. WURSTELER FROEHNTE") << QByteArray("DROEHNTE") << 0 << false;
}

void TestWordReading::onceInARareWord()
{
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, listed);
    QFETCH(int, vocabularyWords);
    QFETCH(bool, certain);
    const WordList list = wordListOf("* " + listed);
    BreakOptions options = WithTestWords();
    options.words = &list;
    QVERIFY(SetBreakParameter(options.parameters, "vocabularyWords", vocabularyWords));
    const std::string cipher = Encrypt(plain.toStdString(), Shuffled(21));
    const BreakResult r = BreakCipher(cipher, options);
    QCOMPARE(r.confident, certain);
    if (certain)
        QCOMPARE(QByteArray::fromStdString(ShownPlaintext(cipher, r)), plain);
}

// A word-divided text under a keyword row named by a word of the list: the
// row fixes what the words alone leave open, once the words read as German,
// and its rare letters are pinned on its letters alone and on its own words.
void TestWordReading::listedKeywordRow_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("keyword");  // empty: a general alphabet
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("certain");
    // X stands only in the name REX, W could be a letter the text lacks
    // (WIR or SIR): the words alone pin neither.
    const QByteArray rex("UNSER FREUND REX HALTE SICH MIT DEM OHR FUER DAS SCHADLOS, WAS ER MIT DEM MUNDE VERSAEUMT.");
    const QByteArray berlin("WIR FUEHREN HEUTE NACH BERLIN, ABER NICHT MIT DEM ZUG.");
    const QByteArray late("ER KAM SPAET NACH HAUSE, DENN DER ZUG HIELT.");
    QTest::newRow("a name, listed keyword") << rex << QByteArray("GARTEN") << 7 << true;
    QTest::newRow("a name, another listed keyword") << rex << QByteArray("WOLKENBRUCH") << 19 << true;
    QTest::newRow("a letter not pinned, listed keyword") << berlin << QByteArray("FISCHERBOOT") << 2 << true;
    // From 30 letters under a listed keyword (34 here), where the words
    // alone need 40.
    QTest::newRow("34 letters, listed keyword") << late << QByteArray("WOLKENBRUCH") << 11 << true;
    QTest::newRow("34 letters, general alphabet") << late << QByteArray() << 0 << false;
    // The same under a general alphabet, or a keyword no list has: a guess.
    QTest::newRow("a name, general alphabet") << rex << QByteArray() << 0 << false;
    QTest::newRow("a name, made-up keyword") << rex << QByteArray("QUIXBLOMP") << 4 << false;
    // One word in four the lexicon lacks: the words alone prove nothing,
    // a listed keyword's row does.
    const QByteArray rare("UEBERFLUESSIGKEITEN, NICHTIGKEITEN, UNANNEHMLICHKEITEN, TAEUSCHUNGEN,");
    QTest::newRow("a word unknown, listed keyword") << rare << QByteArray("WOLKENBRUCH") << 3 << true;
    QTest::newRow("a word unknown, general alphabet") << rare << QByteArray() << 0 << false;
    // A listed keyword does not make a text of unknown words German.
    QTest::newRow("unknown words, listed keyword")
        << QByteArray("KRAMPOLT WIXENAU BRUNDEL, SCHAMPFLER OXTUNG GRIMPELHAUS ZWACKELNDORF VUMPE.")
        << QByteArray("GARTEN") << 7 << false;
    // The same under KLECKSEN, whose rows the next texts are read under.
    QTest::newRow("33 letters, another listed keyword")
        << QByteArray("SIE SAGTE NICHTS UND SAH AUS DEM FENSTER.") << QByteArray("KLECKSEN") << 7 << true;
    // B stands only in WURMB, which no list has; under KLECKSEN, a word of
    // the list too, it reads D. Read across the divisions WURMD ERREGT is
    // WURM DER REGT, and B lost to D by more than a rare letter may.
    QTest::newRow("a rare letter read across the divisions")
        << QByteArray("IHN KOLOSSAL! SAGTE WURMB ERREGT. IN VIELER") << QByteArray("KLECKSEND") << 21 << false;
    // On its words alone K, met once, loses to C by more than a rare letter
    // may: the lexicon has the old spelling CONTRASTES and not KONTRASTES.
    QTest::newRow("a rare letter in a word the lexicon lacks")
        << QByteArray("TAUFTE. DAS WAR NUN WEGEN DES KONTRASTES") << QByteArray("BEMALENS") << 22 << false;
}

void TestWordReading::listedKeywordRow()
{
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, keyword);
    QFETCH(int, position);
    QFETCH(bool, certain);
    const Alphabet row = keyword.isEmpty() ? Shuffled(21) : BuildCipherAlphabet(PrepareKeyword(keyword.toStdString()), position);
    const std::string cipher = Encrypt(plain.toStdString(), row);
    // The tests' words, and keywords whose rows read the last texts alike.
    const WordList list = wordListOf("* KLECKSEN KLECKSEND BEMALENS BEATLOKAL");
    BreakOptions options;
    options.words = &list;
    const BreakResult r = BreakCipher(cipher, options);
    QVERIFY(r.wordDivided);
    QCOMPARE(r.confident, certain);
    if (certain)
        QCOMPARE(QByteArray::fromStdString(ShownPlaintext(cipher, r)), plain);
}

// Word-divided texts under a general alphabet. One of 150 letters with
// words the lexicon lacks (OPFERFAEHIGKEIT): its letters prove it as in
// groups, each rare letter standing in one of its own words (not with
// `rule` switched off). One whose Y stands only in a name: never.
void TestWordReading::dividedTextTrustedByLetters_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<bool>("certain");
    QTest::addColumn<QByteArray>("rule");
    QTest::newRow("rare letters in words") << QByteArray(
        "ZUSAMMENLEBEN MIT IHM ERTRAGEN WERDE. MANCHMAL LAUERTE ER AUF EINEN BLICK, AUF EIN WORT, DAS IHM EINE "
        "HANDHABE GEBEN KOENNE ZU DEM LETZTEN UND INNERSTEN GRUND IHRER OPFERFAEHIGKEIT,") << true
                                           << QByteArray("dividedLettersProve");
    QTest::newRow("a rare letter in a name") << QByteArray(
        "MIT DERJENIGEN EINES LAFFEN WIE MOWBRAY UND GLAUBTE, DASS HOECHSTE BRUTALE KRAFT AUCH HOECHSTES GLUECK "
        "BEDINGE. ER BENEIDETE DIE ENGLAENDER ALSO UM IHR KLIMA UND IHRE ERZIEHUNG, WELCHE") << false << QByteArray();
}

void TestWordReading::dividedTextTrustedByLetters()
{
    QFETCH(QByteArray, plain);
    QFETCH(bool, certain);
    QFETCH(QByteArray, rule);
    const std::string cipher = Encrypt(plain.toStdString(), Shuffled(8));
    BreakOptions options = WithTestWords();
    const BreakResult r = BreakCipher(cipher, options);
    QVERIFY(r.wordDivided);
    QCOMPARE(QByteArray::fromStdString(ShownPlaintext(cipher, r)) == plain, certain);
    QCOMPARE(r.confident, certain);
    if (rule.isEmpty())
        return;
    QVERIFY(SetBreakParameter(options.parameters, rule.toStdString(), 0));
    const BreakResult was = BreakCipher(cipher, options);
    QCOMPARE(was.letters, r.letters);
    QCOMPARE(was.confident, !certain);
}

QTEST_MAIN(TestWordReading)
#include "tst_word_reading.moc"
