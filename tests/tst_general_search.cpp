// SPDX-License-Identifier: GPL-3.0-or-later
// Stages of the general search, each shown on texts (most in groups) it
// reads right and that are read otherwise without it.
#include <QTest>
#include <algorithm>

#include "BreakerTest.h"
#include "CryptogramTest.h"
#include "analysis/Breaker.h"
#include "cipher/Normalize.h"
#include "cipher/Substitution.h"

using namespace valtrin;
using namespace valtrin::test;

namespace {

// The plaintext's letters under a general alphabet given as its 26 cipher letters.
std::string CipherOf(const QByteArray& plain, const QByteArray& row)
{
    Alphabet alphabet;
    std::copy_n(row.constData(), 26, alphabet.begin());
    return EncryptText(plain.toStdString(), alphabet);
}

// How many letters `found` reads as `plain` does.
std::size_t LettersRight(const QByteArray& plain, const std::string& found)
{
    std::size_t k = 0;
    for (qsizetype i = 0; i < plain.size() && static_cast<std::size_t>(i) < found.size(); ++i)
        k += found[static_cast<std::size_t>(i)] == plain[i];
    return k;
}

}  // namespace

class TestGeneralSearch : public QObject {
    Q_OBJECT
private slots:
    void pairsTellLettersMetOnce_data();
    void pairsTellLettersMetOnce();
    void annealingFindsWhatClimbsMiss_data();
    void annealingFindsWhatClimbsMiss();
    void poorReadingGetsMoreStarts_data();
    void poorReadingGetsMoreStarts();
    void twoRareLettersAtOnce_data();
    void twoRareLettersAtOnce();
};

void TestGeneralSearch::pairsTellLettersMetOnce_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("row");
    // Each reads as well letter by letter with the one letter met once
    // read otherwise (WAR NICHT, LIEBT, DIE ICH); the word before tells.
    QTest::newRow("GAR NICHT") << QByteArray("CHENACKERBAUVERSTANDERVIELLEICHTGARNICHT")
                               << QByteArray("QWERTZUIOPASDFGHJKLYXCVBNM");
    QTest::newRow("LIEGT ER") << QByteArray("LTUNDNUNLIEGTERINDERKLOSTERKIRCHEUNDDIES")
                              << QByteArray("MNBVCXYLKJHGFDSAPOIUZTREWQ");
    QTest::newRow("WIE ICH") << QByteArray("MIRVORSCHREIBENLASSENWIEICHMIT") << QByteArray("PLOKMIJNUHBZGVTFCRDXESYWAQ");
}

void TestGeneralSearch::pairsTellLettersMetOnce()
{
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, row);
    const std::string cipher = CipherOf(plain, row);
    BreakOptions options;
    QCOMPARE(bytes(BreakCipher(cipher, options).letters), plain);
    options.parameters.weighPairs = false;
    QVERIFY(bytes(BreakCipher(cipher, options).letters) != plain);
}

void TestGeneralSearch::annealingFindsWhatClimbsMiss_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("row");
    // Under these rows every climb ends in one wrong basin that reads
    // nearly as German letter by letter (ERERESELBERTRITTEN...).
    QTest::newRow("UEBERZEUGUNG") << QByteArray("EUEUEBERZEUGUNGGESCHRIEBENSTAN")
                                  << QByteArray("GMHBKCRSNWFLIOUZADQVTPYJXE");
    QTest::newRow("THEORIE") << QByteArray("RREIFENTHEORIEENDAEMMERTEIHMHE") << QByteArray("BAYNDIRUZXWFSQOKJHLMTEGPVC");
    QTest::newRow("SENTIMENTALITAET") << QByteArray("ICHTABERSENTIMENTALITAETUNDDER")
                                      << QByteArray("QDSYPIKXRVMTAEZNBGUHFOWCJL");
}

void TestGeneralSearch::annealingFindsWhatClimbsMiss()
{
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, row);
    const std::string cipher = CipherOf(plain, row);
    const auto letters = static_cast<std::size_t>(plain.size());
    BreakOptions options;
    QVERIFY2(6 * LettersRight(plain, BreakCipher(cipher, options).letters) >= 5 * letters, "five letters in six right");
    options.parameters.annealBelow = 0;
    QVERIFY2(2 * LettersRight(plain, BreakCipher(cipher, options).letters) < letters, "without it, fewer than half");
}

void TestGeneralSearch::poorReadingGetsMoreStarts_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<bool>("withoutClasses");
    // Names and rare words: under these rows the first four starts all
    // end in one wrong basin, which reads poorly as words.
    QTest::newRow("BISMARCK, 50 letters") << QByteArray("DASSMYRIADENBRAVERDEUTSCHERVORBISMARCKDARNACHGESTR")
                                          << QByteArray("KYEVXNQROHAUWCPFSBZMJLITDG") << false;
    QTest::newRow("SCHLAFROCK, 60 letters")
        << QByteArray("ISSENSCHAFTMODERNUNDELEGANTSCHLAFROCKWIRDUNSCHICKLICHSELBSTF")
        << QByteArray("BAHZVINJSOXLWCGUKDFYEPQRTM") << false;
    QTest::newRow("CATILINA, 60 letters")
        << QByteArray("TDIESERCATILINAEINGEISTREICHERSCHWAERMERGUTWAGTERSABERMEINDO")
        << QByteArray("LGBFDYPQOMVXAUNRZCWISTEJHK") << false;
    // Word-divided: the one start and the readings of the words by their
    // patterns end in words that are no German (OGH KOEN ZEIT UNSERM). With
    // the word classes weighed in, this start ends in DAS ODEM WEIB UMGEHT
    // INS GRABE, words enough not to be poor, and no start finds the text
    // without a word list: the row shows the starts without the classes.
    QTest::newRow("word-divided, GLUECK") << QByteArray("IST. VIEL MEHR GLUECK HAT UNSRE")
                                          << QByteArray("HMVCGRNDWAQOKZFXEULBJTPSYI") << true;
    QTest::newRow("word-divided, SCHWERPUNKT") << QByteArray("JENEM GRUNDE DEN SCHWERPUNKT")
                                               << QByteArray("BJHQVZGSDXFCYPUITRKEAWLOMN") << false;
}

void TestGeneralSearch::poorReadingGetsMoreStarts()
{
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, row);
    QFETCH(bool, withoutClasses);
    const QByteArray letters = bytes(PlainLettersOf(plain.toStdString()));
    const std::string cipher = letters == plain ? CipherOf(plain, row) : Encrypt(plain.toStdString(), rowOf(row, 0));
    BreakOptions options;
    if (withoutClasses)
        options.parameters.classWeight = 0;
    QCOMPARE(bytes(BreakCipher(cipher, options).letters), letters);
    options.parameters.generalStartsPoor = 1;
    QVERIFY2(2 * LettersRight(letters, BreakCipher(cipher, options).letters) < static_cast<std::size_t>(letters.size()),
             "without them, fewer than half right");
}

void TestGeneralSearch::twoRareLettersAtOnce_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("row");
    // Two letters met once or twice read wrong together, where either
    // mended alone reads worse (BRUSTTASWIEMOSELBST, URGRAEMTE).
    QTest::newRow("BRUSTTASCHE") << QByteArray("EAUSDERBRUSTTASCHEWOSELBSTUNSERGROSSERNA")
                                 << QByteArray("QIFBUHNAMXDZRGLPTVEKJOWYSC");
    QTest::newRow("URKRAEFTE") << QByteArray("ENEPTUNISCHENUNDPLUTONISCHENURKRAEFTEDIE")
                               << QByteArray("ELWHDBZGURQAMKXSFYNJVIPCOT");
    QTest::newRow("EINZIGEN") << QByteArray("EMEINZIGENISTSIENAEMLICHNOCHGA") << QByteArray("SMRAYHGXQPOJDEWBVNFLUIKTZC");
}

void TestGeneralSearch::twoRareLettersAtOnce()
{
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, row);
    const std::string cipher = CipherOf(plain, row);
    BreakOptions options;
    QCOMPARE(bytes(BreakCipher(cipher, options).letters), plain);
    options.parameters.rarePairsBelow = 0;
    QVERIFY(bytes(BreakCipher(cipher, options).letters) != plain);
}

QTEST_APPLESS_MAIN(TestGeneralSearch)
#include "tst_general_search.moc"
