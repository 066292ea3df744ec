// SPDX-License-Identifier: GPL-3.0-or-later
// The breaker's judgement of its answer: certain only when right, and a
// text that is not German said to be so, word-divided and in groups (what
// a word-divided text's own words pin down: tst_word_reading).
#include <QTest>
#include <fstream>
#include <random>
#include <sstream>

#include "BreakerTest.h"
#include "CryptogramTest.h"
#include "analysis/Breaker.h"
#include "analysis/breaker/Sample.h"
#include "cipher/Normalize.h"
#include "cipher/Substitution.h"

using namespace valtrin;
using namespace valtrin::test;

class TestJudgement : public QObject {
    Q_OBJECT
private slots:
    void judgement_data();
    void judgement();
    void evidenceLetters_data();
    void evidenceLetters();
    void repeatedTextIsNotCertain_data();
    void repeatedTextIsNotCertain();
    void judgementText_data();
    void judgementText();
    void notGermanIsNeverCertain_data();
    void notGermanIsNeverCertain();
    void longTextReadOnAllItsWords();
};

void TestJudgement::judgement_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<bool>("certain");
    // From 40 letters, a text read wholly as German words is trusted.
    QTest::newRow("German words, 50 letters") << QByteArray("ER WUSSTE NICHT, WAS ER SAGEN SOLLTE, UND SCHWIEG LANGE ZEIT.") << true;
    // W could as well be S, which the text lacks: SIR is a word too.
    QTest::newRow("a letter not pinned down") << QByteArray("WIR FUEHREN HEUTE NACH BERLIN, ABER NICHT MIT DEM ZUG.") << false;
    // F is met once, in FROEHNTE, which the lexicon lacks; read as D it
    // gives DROEHNTE, a rare word: nothing else in the text tells the two,
    // and a list of two thousand words cannot say that no other word fits.
    QTest::newRow("a letter met once, in a rare word") << QByteArray("MANCHERLEI ZU VERSCHWEIGEN. WURSTELER FROEHNTE") << false;
    // Read with F for P, SCHIFFER (said twice) is a word and only RESFEKT
    // is not; read right, RESPEKT is one and SCHIPPER, a name, is not. The
    // text does not tell the two readings.
    QTest::newRow("a word made of one the lexicon lacks")
        << QByteArray("SO WAS VON KAMERAD! RESPEKT! UND SCHIPPER HEISST ER? SIE GRUEBELTE VOR SICH HIN, ALS WUERDE "
                      "EINE ERINNERUNG IN IHR LEBENDIG. SCHIPPER?")
        << false;
    QTest::newRow("under 40 letters") << QByteArray("DER HUND BELLT, UND DIE KATZE SCHLAEFT.") << false;
    // X stands only in a name: whatever it reads as is a guess.
    QTest::newRow("a letter only in a name")
        << QByteArray("UNSER FREUND REX HALTE SICH MIT DEM OHR FUER DAS SCHADLOS, WAS ER MIT DEM MUNDE VERSAEUMT.") << false;
}

void TestJudgement::judgement()
{
    QFETCH(QByteArray, plain);
    QFETCH(bool, certain);
    const std::string cipher = Encrypt(plain.toStdString(), Shuffled(21));
    const BreakResult r = BreakCipher(cipher, WithTestWords());
    QCOMPARE(r.confident, certain);
    QVERIFY(!r.farFromGerman);
    if (certain)
        QCOMPARE(QByteArray::fromStdString(ShownPlaintext(cipher, r)), plain);
}

void TestJudgement::evidenceLetters_data()
{
    QTest::addColumn<QByteArray>("letters");
    QTest::addColumn<int>("run");
    QTest::addColumn<QByteArray>("kept");  // the letters that are evidence
    const QByteArray sentence = "ERWUSSTENICHTWASERSAGENSOLLTE";  // no run of 3 letters twice
    QTest::newRow("nothing") << QByteArray() << 8 << QByteArray();
    QTest::newRow("shorter than a run") << QByteArray("QXZ") << 8 << QByteArray("QXZ");
    QTest::newRow("no run met twice") << sentence << 8 << sentence;
    QTest::newRow("a sentence three times") << sentence.repeated(3) << 8 << sentence;
    QTest::newRow("three letters over and over") << QByteArray("QXZ").repeated(500) << 8 << QByteArray("QXZ");
    // ER, EN and TE come back: as runs of two they are no evidence the second time.
    QTest::newRow("shorter runs say less") << sentence << 2 << QByteArray("ERWUSSTENICHTWASSAGSOLL");
    QTest::newRow("a passage between new letters")
        << QByteArray("AMMORGENGINGER") + sentence + "DERALTEMANN" + sentence + "MITSEINEMHUND" << 8
        << QByteArray("AMMORGENGINGER") + sentence + "DERALTEMANN" + "MITSEINEMHUND";
}

// A letter that lies in a run met before is no evidence; what is, is kept
// in its order, and counted up to what is enough.
void TestJudgement::evidenceLetters()
{
    QFETCH(QByteArray, letters);
    QFETCH(int, run);
    QFETCH(QByteArray, kept);
    const std::vector<bool> repeated = breaker::RepeatedLetters(letters.toStdString(), static_cast<std::size_t>(run));
    QCOMPARE(QByteArray::fromStdString(breaker::EvidenceText(letters.toStdString(), repeated)), kept);
    QCOMPARE(breaker::EvidenceLetters(repeated, 150), static_cast<std::size_t>(kept.size()));
    QCOMPARE(breaker::EvidenceLetters(repeated, 10), std::min<std::size_t>(10, static_cast<std::size_t>(kept.size())));
}

void TestJudgement::repeatedTextIsNotCertain_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<bool>("groups");
    QTest::addColumn<QString>("said");  // what the judgement says; empty: certain
    const QString repeats = QStringLiteral("wiederholt sich zu sehr, um sicher zu sein");
    // Thirty copies of a sentence were read EIN JETZT SEIN and called certain.
    QTest::newRow("a sentence thirty times") << QByteArray("ICH LIEBE DICH. ").repeated(30).trimmed() << false << repeats;
    QTest::newRow("one word over and over") << QByteArray("UND ").repeated(400).trimmed() << false << repeats;
    QTest::newRow("one word over and over, in groups") << QByteArray("UND ").repeated(400).trimmed() << true << repeats;
    // W stands in WALD and JUWEL; read as B (BALD, JUBEL) the text is as
    // German, and the text lacks B. Said once, the answer is not trusted;
    // said twice, the second JUWEL counted as evidence and the wrong
    // answer was called certain.
    const QByteArray forest = "AM MORGEN GING DER ALTE MANN MIT SEINEM HUND IN DEN WALD HINAUS. DIE SONNE SCHIEN HELL "
                              "AUF DIE FELDER, UND DIE LEUTE AUF DEN STRASSEN GRUESSTEN IHN FREUNDLICH. ER SAGTE "
                              "NICHTS, DENN ER DACHTE NACH.";
    const QByteArray jewel = "ER DACHTE AN DAS JUWEL. ";
    const QString open = QStringLiteral("Einzelne Buchstaben bestimmt der Text nicht");
    QTest::newRow("a sentence said once") << jewel + forest << false << open;
    QTest::newRow("a sentence said twice") << jewel.repeated(2) + forest << false << open;
    QTest::newRow("a sentence said twice, in groups") << jewel.repeated(2) + forest << true << open;
    // A rare word in three sentences, no passage repeated: W stands in
    // WALD, JUWEL and WO; JUBEL three times outweighed BO for WO.
    QTest::newRow("a rare word said three times")
        << QByteArray("AM MORGEN GING DER ALTE MANN MIT SEINEM HUND IN DEN WALD. ER DACHTE AN DAS JUWEL. SIE "
                      "SAGTE, DAS JUWEL SEI ECHT. DANN NAHM ER DAS JUWEL UND GING HINAUS IN DEN GARTEN, WO DIE "
                      "SONNE SCHIEN.")
        << false << QStringLiteral("zu kurz, um sicher zu sein");
    // A text that earns trust once keeps it when it is copied again.
    QTest::newRow("a trusted text twice")
        << QByteArray("ER WUSSTE NICHT, WAS ER SAGEN SOLLTE, UND SCHWIEG LANGE ZEIT. ").repeated(2).trimmed() << false << QString();
}

void TestJudgement::repeatedTextIsNotCertain()
{
    QFETCH(QByteArray, plain);
    QFETCH(bool, groups);
    QFETCH(QString, said);
    const std::string divided = Encrypt(plain.toStdString(), Shuffled(21));
    const std::string cipher = groups ? GroupOfFive(CipherLettersOf(divided)) : divided;
    const BreakResult r = BreakCipher(cipher, WithTestWords());
    QCOMPARE(r.wordDivided, !groups);
    QCOMPARE(r.confident, said.isEmpty());
    const QString judgement = QString::fromLatin1(BreakJudgement(r));
    QVERIFY2(judgement.contains(said), qPrintable(judgement));
    if (r.confident)
        QCOMPARE(QByteArray::fromStdString(ShownPlaintext(cipher, r)), plain);
}

void TestJudgement::judgementText_data()
{
    QTest::addColumn<bool>("confident");
    QTest::addColumn<bool>("far");
    QTest::addColumn<bool>("shortText");
    QTest::addColumn<bool>("repetitive");
    QTest::addColumn<QString>("text");
    QTest::newRow("sure") << true << false << false << false << QString();
    QTest::newRow("far from German") << false << true << false << false << QStringLiteral("sieht nicht nach deutschem Text aus");
    QTest::newRow("short") << false << false << true << false << QStringLiteral("zu kurz, um sicher zu sein");
    // Long, but no more evidence than a short text: not "too short".
    QTest::newRow("repeating itself") << false << false << true << true << QStringLiteral("wiederholt sich zu sehr, um sicher zu sein");
    // A long text is not "too short": some of its letters are open.
    QTest::newRow("long, not sure") << false << false << false << false << QStringLiteral("Einzelne Buchstaben bestimmt der Text nicht");
}

void TestJudgement::judgementText()
{
    QFETCH(bool, confident);
    QFETCH(bool, far);
    QFETCH(bool, shortText);
    QFETCH(bool, repetitive);
    QFETCH(QString, text);
    BreakResult r;
    r.cipherLetters = 200;
    r.confident = confident;
    r.farFromGerman = far;
    r.shortText = shortText;
    r.repetitive = repetitive;
    const QString said = QString::fromLatin1(BreakJudgement(r));
    QCOMPARE(said.isEmpty(), text.isEmpty());
    QVERIFY2(said.contains(text), qPrintable(said));
    if (!text.isEmpty())
        QVERIFY(said.endsWith(QString::fromUtf8("Angezeigt wird die beste gefundene Lösung.")));
}

void TestJudgement::notGermanIsNeverCertain_data()
{
    QTest::addColumn<QByteArray>("plain");
    std::ifstream licence("/usr/share/common-licenses/GPL-3");
    std::stringstream english;
    english << licence.rdbuf();
    const std::string text = english.str();
    QVERIFY(text.size() > 20000);
    // English prose; read by letters alone, all but the first were called
    // certain in groups.
    for (std::size_t from : {3000u, 4000u, 10000u, 16000u, 22000u})
        QTest::addRow("English from %zu", from) << QByteArray::fromStdString(text.substr(from, 300));
    std::mt19937 rng(8);
    QByteArray random;
    while (random.size() < 250) {  // words of 2 to 9 random letters
        for (int k = 2 + static_cast<int>(rng() % 8); k > 0; --k)
            random += static_cast<char>('A' + rng() % 26);
        random += ' ';
    }
    QTest::newRow("random words") << random;
}

void TestJudgement::notGermanIsNeverCertain()
{
    QFETCH(QByteArray, plain);
    const std::string cipher = Encrypt(plain.toUpper().toStdString(), Shuffled(11));
    // Word-divided as it stands, and the same letters in groups.
    for (const std::string& text : {cipher, GroupOfFive(CipherLettersOf(cipher))}) {
        const BreakResult r = BreakCipher(text, WithTestWords());
        QCOMPARE(r.wordDivided, text == cipher);
        QVERIFY(!r.confident);
        QVERIFY(r.farFromGerman);
    }
}

// 305 letters in groups: searched on their first 150 as words, F, M and P
// were read M, P and F (HAMIS, LAEPPCHEN, MORTSETZTE, BERGE PIT OZON),
// which letter by letter reads better; past the 150th letter MIT twice
// reads as words and PIT does not. Mended on all its words the answer is
// right, and the judgement calls the right one certain.
void TestJudgement::longTextReadOnAllItsWords()
{
    const std::string letters =
        "ROSEVONSCHIRASVONHAFISBESUNGENWERDENWILLSINDSIEVIELLEICHTGROSSERKUENSTLEREINVERWANDTERDESHAFISERSCHR"
        "ICKNICHTLAEMMCHENWANDTESIESICHZUKAETHEDIEERSCHROCKENGENUGAUSSAHHERRHELLBACHWUERDESICHERNICHTSDAGEGEN"
        "HABENWENNSIEIHREROLLENUEBUNGFORTSETZTEBERGEMITOZONUNDATELIERSMITOELFARBENGERUCHDASSEIENDIEEINZIGENLO"
        "CALE";
    const std::string cipher = SubstituteLetters(letters, Shuffled(3));
    BreakOptions options = WithTestWords();
    const BreakResult r = BreakCipher(cipher, options);
    QCOMPARE(r.letters, letters);
    QVERIFY(r.confident);
    options.parameters.checkAllWords = false;
    const BreakResult was = BreakCipher(cipher, options);
    QVERIFY(was.letters.find("BERGEPITOZON") != std::string::npos);
    QVERIFY(was.confident);
}

QTEST_MAIN(TestJudgement)
#include "tst_judgement.moc"
