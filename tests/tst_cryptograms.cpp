// SPDX-License-Identifier: GPL-3.0-or-later
// Cryptograms as people bring them: word divisions recognised and used, the
// answer laid out as the ciphertext, in the core, valtrin-cli and the window.
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QTest>
#include <random>

#include "BreakerTest.h"
#include "CliTest.h"
#include "CryptogramTest.h"
#include "WindowTest.h"
#include "analysis/Breaker.h"
#include "analysis/breaker/Sample.h"
#include "analysis/breaker/Valuation.h"
#include "cipher/Keyword.h"
#include "cipher/Layout.h"
#include "cipher/Normalize.h"
#include "cipher/Substitution.h"
#include "window/Unit1.h"

using namespace valtrin;
using namespace valtrin::test;

class TestCryptograms : public QObject {
    Q_OBJECT
private slots:
    void recognisesTheLayout_data();
    void recognisesTheLayout();
    void decryptsLaidOut();
    void breaksLaidOut_data();
    void breaksLaidOut();
    void keptLettersStayInTheirWords_data();
    void keptLettersStayInTheirWords();
    void groupsBreakAsBefore_data();
    void groupsBreakAsBefore();
    void wordsTheLexiconLacks_data();
    void wordsTheLexiconLacks();
    void compoundsReadAsTheirParts_data();
    void compoundsReadAsTheirParts();
    void shownInPiecesAsWhole_data();
    void shownInPiecesAsWhole();
    void cliPrintsLaidOut();
    void cliLayoutOptions_data();
    void cliLayoutOptions();
    void windowKeepsTheCiphertext();
};

void TestCryptograms::recognisesTheLayout_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("words");
    QTest::newRow("groups") << QByteArray("FKOIE JOEIJ EQEPA JGEOI XJWEJ PQXGQ ") << false;
    QTest::newRow("groups, last short") << QByteArray("FKOIE JOEIJ EQE") << false;
    QTest::newRow("groups over lines") << QByteArray("FKOIE JOEIJ\r\nEQEPA  JGEOI\nXJ") << false;
    QTest::newRow("small letters in groups") << QByteArray("fkoie joeij eq") << false;
    QTest::newRow("one run") << QByteArray("FKOIEJOEIJEQEPAJGEOI") << false;
    QTest::newRow("nothing") << QByteArray("") << false;
    QTest::newRow("lines of letters") << QByteArray("FKOIEJOEIJEQEPAJGEOIXJWEJPQXGQ\nFKOIEJOEIJEQEPAJGEOIXJWEJPQXGQ") << false;
    QTest::newRow("binary junk") << QByteArray("AB\x01" "CD E\x02" "F GH", 12) << false;
    QTest::newRow("words") << QByteArray("JIR EP PRD YSHZF, TIRF NSRH EP HXPFYYFR:") << true;
    QTest::newRow("a group cut short in the middle") << QByteArray("FKOIE JOE IJEQE") << true;
    QTest::newRow("groups with a comma") << QByteArray("FKOIE, JOEIJ EQEPA") << true;
    QTest::newRow("words over lines") << QByteArray("ES WAR\nEINMAL") << true;
    QTest::newRow("long compounds") << QByteArray("DER GEDANKENUNZULAENGLICHKEIT ANGESICHTS EINER PLOETZLICHEN FOLGENREICHEN SCHICKSALSWENDUNG.") << true;
    QTest::newRow("groups of four") << QByteArray("FKOI EJOE IJEQ EPAJ GEOI XJWE JPQX GQ") << false;
    QTest::newRow("groups typed by hand, a letter lost") << QByteArray("FKOIE JOEIJ EQEPA JGEOI XJWEJ PQXG FKOIE JOEIJ EQEPA JGEOI XJ") << false;
    QTest::newRow("groups typed by hand, a letter too many") << QByteArray("FKOIE JOEIJ EQEPA JGEOI XJWEJ PQXGQF FKOIE JOEIJ EQEPA\nJGEOI XJWEJ") << false;
    QTest::newRow("ten words without a sign") << QByteArray("ES WAR EINMAL EIN KOENIG DER HATTE DREI SCHOENE TOECHTER") << true;
    QTest::newRow("groups by no-break spaces") << QByteArray("FKOIE\xA0" "JOEIJ\xA0" "EQEPA\xA0" "JG") << false;
    QTest::newRow("groups of six over lines") << QByteArray("FKOIEJ OEIJEQ EPAJGE\nOIXJWE JPQXGQ FKOIEJ\nOEI") << false;
    QTest::newRow("groups of ten") << QByteArray("FKOIEJOEIJ EQEPAJGEOI XJWEJPQXGQ FKOIEJOEIJ EQEPAJGEOI XJWEJPQXGQ") << false;
    QTest::newRow("five words of one length") << QByteArray("EINE FRAU SASS HIER OBEN") << true;
    QTest::newRow("words of three letters") << QByteArray("WER SAH DIE MAL DER TAT AUS") << true;
    QTest::newRow("groups of four with a full stop") << QByteArray("FKOI EJOE IJEQ. EPAJ GEOI XJWE JPQX") << true;
}

void TestCryptograms::recognisesTheLayout()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, words);
    // Compares as a bool, so the rows marked false ask only that the answer is not Words.
    QCOMPARE(DetectLayout(text.toStdString()) == Layout::Words, words);
}

void TestCryptograms::decryptsLaidOut()
{
    const Alphabet row = BuildCipherAlphabet("ZEBRA", 3);
    const std::string plain = "Wer? Ich, 3 Mal!\r\n\xC4rger (\"Stra\xDF" "e\").";
    // The whole string must come back byte for byte: small letters stay small, the digit and the
    // CR LF stay, and the umlaut byte is neither changed nor written out as two letters.
    QCOMPARE(DecryptLaidOut(Encrypt(plain, row), row), plain);
    // Runs of letters are counted, not pieces between spaces: the digit 3 stands alone but gives
    // no run, so three runs of three letters remain.
    QCOMPARE(LetterRuns("Wer? Ich, 3 Mal!"), (std::vector<std::uint32_t>{3, 3, 3}));
}

void TestCryptograms::breaksLaidOut_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("keyword");  // empty: a general alphabet
    QTest::addColumn<int>("position");
    QTest::addColumn<unsigned>("seed");
    QTest::newRow("general, punctuation") << QByteArray("DER HUND BELLT, UND DIE KATZE SCHLAEFT IM GARTEN.") << QByteArray() << 0 << 1u;
    QTest::newRow("general, umlauts written out") << QByteArray("WIR FUEHREN HEUTE NACH BERLIN, ABER NICHT MIT DEM ZUG.") << QByteArray() << 0 << 2u;
    QTest::newRow("general, a line break") << QByteArray("ES WAR EINMAL EIN KOENIG,\nDER HATTE DREI TOECHTER.") << QByteArray() << 0 << 3u;
    QTest::newRow("general, small letters") << QByteArray("Die Kinder spielen im Garten, und die Mutter kocht das Essen.") << QByteArray() << 0 << 4u;
    // About 30 letters: read across the word divisions, their letters came
    // out as non-words (WEINERSICHER, EHNTREPPENDEN); each word's letters
    // with its start and end read them right.
    QTest::newRow("general, short: weinerlicher") << QByteArray("IN WEINERLICHER WEHMUTH ZUGERUFEN:") << QByteArray() << 0 << 11u;
    QTest::newRow("general, short: a hyphen") << QByteArray("ENTHUELLEN, DIE SELBSTMORD-EPIDEMIE") << QByteArray() << 0 << 11u;
    QTest::newRow("general, short: short words") << QByteArray("DIE MIT ESSEN UND TRINKEN AUF EINER") << QByteArray() << 0 << 11u;
    QTest::newRow("general, short: motive") << QByteArray("WEISE SAEMTLICHE WICHTIGEN MOTIVE") << QByteArray() << 0 << 11u;
    QTest::newRow("general, short: kneipereien") << QByteArray("KNEIPEREIEN DES JUNGEN MANNES ZU NENNEN PFLEGTE.") << QByteArray() << 0 << 11u;
    QTest::newRow("general, short: standpunkt") << QByteArray("STANDPUNKT WIRD DIE ALLTAGSHERDE NIE VERSTEHEN") << QByteArray() << 0 << 11u;
    // A short word read by the kind of word before it: the pairs of words
    // met twice are too few to tell DIE WAHREN from DIE JAHREN, HAENDE UM
    // DIE from HAENDE ZU DIE or JA, MEINE from ZU, MEINE.
    QTest::newRow("general, short: die wahren") << QByteArray("IN DIE WAHREN INNEREN VERHAELTNISSE") << QByteArray() << 0 << 11u;
    QTest::newRow("general, short: um die") << QByteArray("SPANNTEN SICH SEINE HAENDE UM DIE") << QByteArray() << 0 << 11u;
    QTest::newRow("general, short: ja, meine") << QByteArray("ENTSPRINGT. JA, MEINE HERREN, DIE") << QByteArray() << 0 << 11u;
    QTest::newRow("general, short: knurrte") << QByteArray("DENN EIGENTLICH DA? KNURRTE DER") << QByteArray() << 0 << 11u;
    // A tool that replaces only A to Z keeps umlauts and ß as they stand:
    // each stays in its word, which read in pieces was no word (P, NIG for
    // KOENIG, Z, NGSTE for JUENGSTE).
    QTest::newRow("general, umlauts kept")
        << QByteArray("ES WAR EINMAL EIN K\xD6NIG, DER HATTE DREI T\xD6" "CHTER. DIE J\xDCNGSTE WAR SO SCH\xD6N, DASS "
                      "DIE SONNE SICH VERWUNDERTE.")
        << QByteArray() << 0 << 9u;
    QTest::newRow("general, umlauts and sz kept, small letters")
        << QByteArray("\xdc" "ber die Stra\xdf" "e liefen die M\xe4" "dchen, und sie gr\xfc\xdften die alten M\xe4nner vor der "
                      "T\xfcr.")
        << QByteArray() << 0 << 5u;
    QTest::newRow("keyword ZEBRA") << QByteArray("ALLE MENSCHEN SIND FREI UND GLEICH AN WUERDE UND RECHTEN.") << QByteArray("ZEBRA") << 3 << 0u;
    QTest::newRow("keyword FISCHER") << QByteArray("ICH KOMME MORGEN FRUEH ZU DIR; WARTE AUF MICH.") << QByteArray("FISCHER") << 3 << 0u;
}

// Breaks the same ciphertext twice, first with the layout left to be recognised and then with
// groups forced, so the two answers differ by the option alone.
void TestCryptograms::breaksLaidOut()
{
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, keyword);
    QFETCH(int, position);
    QFETCH(unsigned, seed);
    const Alphabet row = keyword.isEmpty() ? Shuffled(seed) : BuildCipherAlphabet(keyword.toStdString(), position);
    const std::string cipher = Encrypt(plain.toStdString(), row);
    const BreakResult r = BreakCipher(cipher, WithTestWords());
    QVERIFY(r.wordDivided);
    // Compares the shown text and not only its letters, so a lost comma, line break or small
    // letter fails as surely as a wrong letter.
    QCOMPARE(QByteArray::fromStdString(ShownPlaintext(cipher, r)), plain);
    // Read as groups, the same letters give no laid-out answer.
    BreakOptions asGroups = WithTestWords();
    asGroups.layout = Layout::Groups;
    const BreakResult grouped = BreakCipher(cipher, asGroups);
    QVERIFY(!grouped.wordDivided);
    // The ciphertext still has its spaces and commas here, yet the output is in fives:
    // ShownPlaintext has to follow the result, not look at the ciphertext again. Whether the
    // letters are right is not asked, since without the divisions so short a text may be misread.
    QCOMPARE(ShownPlaintext(cipher, grouped), GroupOfFive(grouped.letters));
}

// A word holds the letters the cipher kept (umlauts, ß, letters with
// accents) where they stand, spelt as plain letters; digits and signs
// divide words as before.
void TestCryptograms::keptLettersStayInTheirWords_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("words");  // each word spelt, cipher letters as they stand
    QTest::newRow("inside") << QByteArray("DER K\xD6NIG") << QByteArray("DER KOENIG");
    QTest::newRow("first and last") << QByteArray("\xDC" "BER MU\xDF") << QByteArray("UEBER MUSS");
    QTest::newRow("small letters") << QByteArray("die gr\xfc\xdf" "e") << QByteArray("DIE GRUESSE");
    QTest::newRow("an accent") << QByteArray("IM CAF\xC9 ") << QByteArray("IM CAFE");
    QTest::newRow("alone, no word") << QByteArray("A \xC4 B") << QByteArray("A B");
    QTest::newRow("digits and signs divide") << QByteArray("AB1CD-EF\xABGH") << QByteArray("AB CD EF GH");
    // At most four a word: the fifth divides it.
    QTest::newRow("five in a word") << QByteArray("A\xC4\xC4\xC4\xC4\xC4" "B") << QByteArray("AAEAEAEAE B");
}

void TestCryptograms::keptLettersStayInTheirWords()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, words);
    const std::string letters = CipherLettersOf(text.toStdString());
    QStringList spelt;
    for (const breaker::WordSpan& w : breaker::WordsOf(text.toStdString(), Layout::Words)) {
        breaker::LetterCodes word;
        for (std::uint32_t i = 0; i < w.length; ++i)
            word.push_back(static_cast<std::uint8_t>(letters[w.start + i] - 'A'));
        breaker::SpellWord(w, word);
        QString s;
        for (const auto c : word)
            s += QChar('A' + c);
        spelt << s;
    }
    QCOMPARE(spelt.join(' ').toLatin1(), words);
}

void TestCryptograms::groupsBreakAsBefore_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QByteArray>("space");
    QTest::newRow("groups of five") << 5 << QByteArray(" ");
    // Copied from elsewhere: read as words, these broke into nonsense.
    QTest::newRow("groups of four") << 4 << QByteArray(" ");
    QTest::newRow("groups of six") << 6 << QByteArray(" ");
    QTest::newRow("no-break spaces, from a web page") << 5 << QByteArray("\xA0");
}

void TestCryptograms::groupsBreakAsBefore()
{
    QFETCH(int, size);
    QFETCH(QByteArray, space);
    // A ciphertext in groups is not read as words, whatever it says.
    const std::string prose = PlainLettersOf(std::string(kLongText).substr(0, 120));
    const std::string letters = CipherLettersOf(EncryptText(prose, BuildCipherAlphabet("LEUCHTURM", 5)));
    std::string cipher;
    for (std::size_t i = 0; i < letters.size(); i += static_cast<std::size_t>(size))
        cipher += letters.substr(i, static_cast<std::size_t>(size)) + space.toStdString();
    const BreakResult r = BreakCipher(cipher, WithTestWords());
    QVERIFY(!r.wordDivided);
    QCOMPARE(ShownPlaintext(cipher, r), GroupOfFive(prose));
}

// A word the lexicon lacks is still a word when the installed list has it:
// the right reading is worth more than one with a letter exchanged for one
// the text lacks, which reads as no word (the letters alone prefer it).
void TestCryptograms::wordsTheLexiconLacks_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("exchange");  // a letter of the text, and one it lacks
    QTest::addColumn<QByteArray>("listed");  // the installed list, a word a line (Windows-1252)
    // G and U change places, and the text has no U, so the only difference is STAGNATION read as
    // STAUNATION.
    QTest::newRow("listed word") << "IN STAGNATION" << "GU" << QByteArray("Stagnation");
    QTest::newRow("listed word, small letters") << "EIN PAAR WACKLIGE" << "KH" << QByteArray("wacklige");
    QTest::newRow("listed word with an umlaut") << "ZU DEN KNOEDELN" << "OI" << QByteArray("Kn\xF6" "deln\nBr\xFC" "cke");
}

void TestCryptograms::wordsTheLexiconLacks()
{
    QFETCH(QString, plain);
    QFETCH(QString, exchange);
    QFETCH(QByteArray, listed);
    std::vector<std::string> words;
    for (const QByteArray& w : listed.split('\n'))
        words.push_back(w.toStdString());
    const WordList list = WordList::FromWords(words);
    const BreakParameters parameters;
    const std::string text = plain.toStdString();
    // The plaintext stands in for the ciphertext here. That makes the map that leaves each letter
    // as it is the right answer, and no encryption or search is needed to compare two readings.
    breaker::Valuation valuation(PlainLettersOf(text), &list, parameters);
    // Has to come before the ratings: the valuation was given bare letters, and this tells it
    // where the words begin and end.
    valuation.divide(breaker::WordsOf(text, std::nullopt));
    breaker::Map right{};
    for (int c = 0; c < 26; ++c)
        right[c] = static_cast<std::uint8_t>(c);
    // Swapping two entries, rather than overwriting one, keeps the map one to one, as a real
    // answer would be.
    breaker::Map exchanged = right;
    std::swap(exchanged[exchange[0].toLatin1() - 'A'], exchanged[exchange[1].toLatin1() - 'A']);
    const breaker::Rating r = valuation.rating(right), e = valuation.rating(exchanged);
    // The totals decide. The message prints the letter and word parts apart, so a failure shows
    // which of them tipped the balance.
    QVERIFY2(r.total() > e.total(), qPrintable(QString("right %1 + %2, exchanged %3 + %4")
                                                   .arg(r.letters).arg(r.words).arg(e.letters).arg(e.words)));
}

void TestCryptograms::compoundsReadAsTheirParts_data()
{
    // Answers the search preferred while a word the lexicon lacks cost its
    // letters alone: the truth's compound reads as words it is made of.
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("found");
    QTest::newRow("DURCHHALLTE") << "LEICHT BEWEGTEN MEERES, DURCHHALLTE" << "LEICHT BEWEGTEN MEERES, DURCHHOLLTE";
    // Two letters differ: Z is read as C and T as H. The text has neither C nor H, so the wrong
    // reading is still a possible one to one answer.
    QTest::newRow("AUFPFLANZTEN") << "REPUBLIKANER AUFPFLANZTEN, WURDE" << "REPUBLIKANER AUFPFLANCHEN, WURDE";
    QTest::newRow("MEERGRUEN") << "NUN ETWA NICHT RECHT MIT SEINER VORLIEBE FUER MEERGRUEN?"
                               << "NUN ETWA NICHT RECHT MIT SEINER VORLIEBE FUER MEERDRUEN?";
    QTest::newRow("WEITERSCHAUKELTE") << "SACHTEN STOSS, DASS SIE SANFT WEITERSCHAUKELTE."
                                      << "SACHTEN STOSS, DASS SIE SANFT ZEITERSCHAUKELTE.";
    QTest::newRow("DURCHWUERZTEN") << "ERDBODEN DEUTLICH ERKENNEN LIESS. DIE ROSEN DURCHWUERZTEN"
                                   << "ERDBODEN DEUTLICH ERKENNEN LIESS. DIE ROSEN DURCHGUERFTEN";
}

void TestCryptograms::compoundsReadAsTheirParts()
{
    QFETCH(QString, plain);
    QFETCH(QString, found);
    const std::string text = plain.toStdString(), other = found.toStdString();
    // The two texts are walked side by side by index below, so they must be equally long, with
    // letters in the same places.
    QCOMPARE(other.size(), text.size());
    // The found answer as a map: each letter of the text to the one read
    // there, the letters they displace to the letters freed.
    breaker::Map right{}, wrong{};
    for (int c = 0; c < 26; ++c)
        right[c] = wrong[c] = static_cast<std::uint8_t>(c);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int c = text[i] - 'A', f = other[i] - 'A';
        // Skips spaces and punctuation, and letters already read as the found answer has them, so
        // a letter met again is not swapped back.
        if (c < 0 || c >= 26 || wrong[c] == f)
            continue;
        // Finds the letter that now reads as f and gives it what c read as. For DURCHHOLLTE, A
        // takes O and the letter O, which the text lacks, takes A, so the map stays a permutation.
        const auto at = std::find(wrong.begin(), wrong.end(), static_cast<std::uint8_t>(f));
        std::swap(*at, wrong[c]);
    }
    const BreakParameters parameters;
    breaker::Valuation valuation(PlainLettersOf(text), WithTestWords().words, parameters);
    valuation.divide(breaker::WordsOf(text, std::nullopt));
    // Proves that the map built above really gives the found answer. A mistyped row, with one
    // letter read in two ways, would stop here instead of rating some other reading.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] >= 'A' && text[i] <= 'Z')
            QCOMPARE(char('A' + wrong[text[i] - 'A']), other[i]);
    const breaker::Rating r = valuation.rating(right), w = valuation.rating(wrong);
    QVERIFY2(r.total() > w.total(), qPrintable(QString("right %1 + %2, found %3 + %4")
                                                  .arg(r.letters).arg(r.words).arg(w.letters).arg(w.words)));
}

void TestCryptograms::shownInPiecesAsWhole_data()
{
    QTest::addColumn<QByteArray>("cipher");
    QTest::addColumn<bool>("wordDivided");
    // Small letters, punctuation and a line break, so the pieces also get cut right beside
    // characters that are not letters.
    QTest::newRow("word-divided") << QByteArray("Jir ep prd, yshzf!\nTirf nsrh.") << true;
    QTest::newRow("groups") << QByteArray("HCAIB BDBHZ BQOSZ\nFCBOU DSSBH TPB") << false;
}

// The answer written as the ciphertext streams in is the answer for the
// whole, wherever the pieces are cut (valtrin-cli decrypts long input so).
void TestCryptograms::shownInPiecesAsWhole()
{
    QFETCH(QByteArray, cipher);
    QFETCH(bool, wordDivided);
    BreakResult r;
    // No search is run: the result is filled by hand, so the whole and the pieces start from
    // exactly the same answer.
    r.wordDivided = wordDivided;
    r.row = KeywordRow("ZEBRA", 3);
    const std::string text = cipher.toStdString();
    const std::string whole = ShownPlaintext(text, r);
    // Makes sure the two rows take different paths: the line break in the ciphertext is kept when
    // word-divided and dropped when the letters are grouped anew.
    QCOMPARE(whole.find('\n') != std::string::npos, wordDivided);
    // A group and its space take 6 characters, so steps of 1 to 7 cut inside groups, at their
    // edges and just past them.
    for (std::size_t step = 1; step <= 7; ++step) {
        // A new stream for each step, since a stream carries its state from one piece to the next.
        // Nothing is called after the last append, so by then no output may be held back.
        ShownPlaintextStream stream(r);
        std::string pieces;
        for (std::size_t at = 0; at < text.size(); at += step)
            stream.append(std::string_view(text).substr(at, step), pieces);
        QCOMPARE(QByteArray::fromStdString(pieces), QByteArray::fromStdString(whole));
    }
}

void TestCryptograms::cliPrintsLaidOut()
{
    // The line break at the end belongs to the text. The output must have it once, neither dropped
    // nor doubled.
    const QByteArray plain = "DER HUND BELLT, UND DIE KATZE SCHLAEFT IM GARTEN.\n";
    const QByteArray cipher = QByteArray::fromStdString(Encrypt(plain.toStdString(), Shuffled(1)));
    const Run text = cli({"knacken"}, cipher);
    // An answer the breaker is unsure of is still a success: the exit code is 0 and the doubt goes
    // to the error output, so the standard output holds the plaintext alone.
    QCOMPARE(text.code, 0);
    QCOMPARE(text.out.toUtf8(), plain);
    // The same judgement as the window's, in the same words.
    QVERIFY2(text.err.contains(QString::fromUtf8("zu kurz, um sicher zu sein. Angezeigt wird die beste gefundene Lösung.")),
             qPrintable(text.err));
    const Run json = cli({"knacken", "--json"}, cipher);
    QCOMPARE(json.code, 0);
    const QJsonObject o = QJsonDocument::fromJson(json.out.toUtf8()).object();
    QCOMPARE(o.value("plaintext").toString().toUtf8(), plain);
    QCOMPARE(o.value("word_divided").toBool(), true);
}

void TestCryptograms::cliLayoutOptions_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("words");
    QTest::newRow("as it looks") << QStringList{} << 0 << true;
    QTest::newRow("--gruppen") << QStringList{"--gruppen"} << 0 << false;
    QTest::newRow("--woerter") << QStringList{"--woerter"} << 0 << true;
    // The two options contradict each other, so the call is refused with code 2. The words column
    // is not looked at in rows that fail.
    QTest::newRow("both") << QStringList{"--gruppen", "--woerter"} << 2 << false;
    QTest::newRow("not for chiffrieren") << QStringList{"--woerter"} << 2 << false;
}

void TestCryptograms::cliLayoutOptions()
{
    QFETCH(QStringList, options);
    QFETCH(int, code);
    QFETCH(bool, words);
    // The row's name picks the command, so renaming that row would quietly turn it into a test of
    // knacken.
    const QString command = QString::fromLatin1(QTest::currentDataTag()) == "not for chiffrieren" ? "chiffrieren" : "knacken";
    QStringList args{command, "--json"};
    // Encrypting gets a key and no --json, which leaves --woerter as the option this row is about.
    if (command == "chiffrieren")
        args = QStringList{command, "-k", "Zebra"};
    const Run r = cli(args + options, "JIR EP PRD YSHZF, TIRF NSRH EP HXPFYYFR:");
    QCOMPARE(r.code, code);
    if (code != 0) {
        QVERIFY(!r.err.isEmpty());
        return;
    }
    QCOMPARE(QJsonDocument::fromJson(r.out.toUtf8()).object().value("word_divided").toBool(), words);
}

void TestCryptograms::windowKeepsTheCiphertext()
{
    const QString plain = QStringLiteral("DER HUND BELLT, UND DIE KATZE SCHLAEFT IM GARTEN.\nWIR FUEHREN HEUTE NACH BERLIN.");
    const QString cipher = QString::fromStdString(Encrypt(plain.toStdString(), Shuffled(1)));
    TForm1 form;
    // The draft gives the plaintext pane something to lose, which the undo at the end must bring
    // back.
    typeInto(form, "Memo1", QStringLiteral("mein Entwurf"));
    typeInto(form, "Memo2", cipher);
    // The click opens a dialog that would hold up the test, so it runs inside the helper that
    // closes it.
    whileClosingDialog([&] { click(form, "Button56"); });
    QCOMPARE(paneText(form, "Memo1"), plain);
    QCOMPARE(paneText(form, "Memo2"), cipher);
    // One undo step brings back what the plaintext pane held.
    auto* memo1 = control<QPlainTextEdit>(form, "Memo1");
    memo1->setFocus();
    // Pressed just once: if the answer were put in by several edits, one undo would leave a state
    // between the two texts.
    QTest::keyClick(memo1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(paneText(form, "Memo1"), QStringLiteral("mein Entwurf"));
}

// The window test needs an application object with widgets, which this macro creates before the
// tests run.
QTEST_MAIN(TestCryptograms)
#include "tst_cryptograms.moc"
