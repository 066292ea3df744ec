// SPDX-License-Identifier: GPL-3.0-or-later
// "Häufigkeitsverteilung berechnen" and "Code knacken": the lists, the
// percentages in any locale, and what a later command keeps of them.
#include <QGuiApplication>
#include <QLocale>
#include <QRegularExpression>

#include "WindowTest.h"
#include "window/ControlText.h"
#include "window/ExceptionDialog.h"

using namespace valtrin;

// Drives the real main window through its analysis and guessing commands: tests type into the
// panes, click buttons by name and read the lists back. BitBtn2 fills Memo8 and Memo9 with the
// letters and shares of Memo1, and Memo5 and Memo6 with those of Memo2. Button55 then rewrites
// Memo1 using the ranking left by the last analysis, so it needs an earlier BitBtn2 click. Every
// test builds its own form, while the default locale is shared by the whole process.
class TestFrequencies : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before each test and each data row, so a test that switches the locale
    // cannot change the decimal separator the next one expects.
    void init() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    void analysisWorkedExample();
    void analysisEmptyPanes_data();
    void analysisEmptyPanes();
    void analysisWithDecimalPoint();
    void analysisWithSeparatorOutsideTheCodePage();
    void analysisTwiceGivesTheSameLists();
    void codeKnackenKeepsRankingAfterCipherCommand();
    void codeKnackenBeforeAnalysisKeepsPlaintext();
};

void TestFrequencies::analysisWorkedExample()
{
    TForm1 form;
    typeInto(form, "Memo1", kWorkedPlain);
    typeInto(form, "Memo2", kWorkedCipher);
    click(form, "BitBtn2");
    // Letters with equal counts follow the alphabet: I, O and Q share 10 %, and the 14 letters
    // that do not occur come last, from B on.
    QCOMPARE(lines(form, "Memo5").join(""), QStringLiteral("EJIOQGPXAFKWBCDHLMNRSTUVYZ"));
    QCOMPARE(lines(form, "Memo8").join(""), QStringLiteral("ENGRTADSIMOZBCFHJKLPQUVWXY"));
    // Of 30 letters, the counts are 6, 5, three times 3, three times 2 and four times 1. Shares
    // are cut after two decimals, not rounded: 5 / 30 is 16,666 and shows as 16,66.
    QStringList percent = {"~ 20 %", "~ 16,66 %", "~ 10 %", "~ 10 %", "~ 10 %", "~ 6,66 %", "~ 6,66 %",
                           "~ 6,66 %", "~ 3,33 %", "~ 3,33 %", "~ 3,33 %", "~ 3,33 %"};
    while (percent.size() < 26)
        percent << "~ 0 %";
    QCOMPARE(lines(form, "Memo6"), percent);
    QCOMPARE(lines(form, "Memo9"), percent);
    QCOMPARE(paneText(form, "Memo1"), kWorkedPlain);
    QCOMPARE(paneText(form, "Memo2"), kWorkedCipher);

    // The n-th letter of the cipher ranking becomes the n-th of the reference list E N I R S and
    // so on: J, second with 5 of 30, turns into N, which stands 5 times in the result.
    click(form, "Button55");
    QCOMPARE(paneText(form, "Memo1"), QStringLiteral("ULRIE NREIN ESETH NAERI DNGEN TSDAS "));
}

void TestFrequencies::analysisEmptyPanes_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("cipher");
    QTest::newRow("empty plaintext") << "" << "abcab";
    QTest::newRow("empty ciphertext") << "abcab" << "";
    QTest::newRow("both empty") << "" << "";
}

void TestFrequencies::analysisEmptyPanes()
{
    QFETCH(QString, plain);
    QFETCH(QString, cipher);
    TForm1 form;
    typeInto(form, "Memo1", plain);
    typeInto(form, "Memo2", cipher);
    // A text without letters gives a total of zero; the analysis must still finish without a
    // message and show 26 shares of 0 %.
    const SeenDialog seen = whileClosingDialog([&] { click(form, "BitBtn2"); });
    QVERIFY(!seen.shown);
    const QStringList zero(26, QStringLiteral("~ 0 %"));
    if (plain.isEmpty()) {
        QCOMPARE(lines(form, "Memo8").join(""), kPlainRow);
        QCOMPARE(lines(form, "Memo9"), zero);
    }
    if (cipher.isEmpty()) {
        QCOMPARE(lines(form, "Memo5").join(""), kPlainRow);
        QCOMPARE(lines(form, "Memo6"), zero);
    } else {
        // The text abcab has 5 letters: a and b are 2 / 5 each, c is 1 / 5.
        QCOMPARE(lines(form, "Memo5").mid(0, 3).join(""), QStringLiteral("ABC"));
        QCOMPARE(lines(form, "Memo6").mid(0, 3), (QStringList{"~ 40 %", "~ 40 %", "~ 20 %"}));
    }
}

void TestFrequencies::analysisWithDecimalPoint()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TForm1 form;
    typeInto(form, "Memo2", "aab");
    click(form, "BitBtn2");
    QCOMPARE(lines(form, "Memo6").mid(0, 2), (QStringList{"~ 66.66 %", "~ 33.33 %"}));
}

// A decimal separator that Windows-1252 lacks shows as a comma, not as '?'.
void TestFrequencies::analysisWithSeparatorOutsideTheCodePage()
{
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    TForm1 form;
    typeInto(form, "Memo2", "aab");
    click(form, "BitBtn2");
    QCOMPARE(lines(form, "Memo6").mid(0, 2), (QStringList{"~ 66,66 %", "~ 33,33 %"}));
}

void TestFrequencies::analysisTwiceGivesTheSameLists()
{
    TForm1 form;
    typeInto(form, "Memo1", kWorkedPlain);
    typeInto(form, "Memo2", kWorkedCipher);
    click(form, "BitBtn2");
    QStringList first;
    for (const char* name : {"Memo5", "Memo6", "Memo8", "Memo9"})
        first << paneText(form, name);
    click(form, "BitBtn2");
    QStringList second;
    for (const char* name : {"Memo5", "Memo6", "Memo8", "Memo9"})
        second << paneText(form, name);
    QCOMPARE(second, first);
}

void TestFrequencies::codeKnackenKeepsRankingAfterCipherCommand()
{
    TForm1 form;
    typeInto(form, "Memo1", kWorkedPlain);
    typeInto(form, "Memo2", kWorkedCipher);
    click(form, "BitBtn2");
    click(form, "Button27");  // empties the lists, keeps the ranking
    for (const char* name : {"Memo5", "Memo6", "Memo8", "Memo9"})
        QVERIFY(paneText(form, name).isEmpty());
    // typeInto replaces the pane's text, so Button55 again works on the worked ciphertext and must
    // give the same result as in analysisWorkedExample.
    typeInto(form, "Memo2", kWorkedCipher);
    click(form, "Button55");
    QCOMPARE(paneText(form, "Memo1"), QStringLiteral("ULRIE NREIN ESETH NAERI DNGEN TSDAS "));
}

void TestFrequencies::codeKnackenBeforeAnalysisKeepsPlaintext()
{
    TForm1 form;
    typeInto(form, "Memo1", "mein Klartext");
    typeInto(form, "Memo2", "ABCDE FGHIJ ");
    const SeenDialog seen = whileClosingDialog([&] { click(form, "Button55"); });
    QVERIFY(seen.shown);
    QCOMPARE(seen.text, QStringLiteral("Bitte zuerst die Häufigkeitsverteilung berechnen."));
    QCOMPARE(seen.icon, QMessageBox::Information);
    QCOMPARE(seen.buttons, QStringList{QStringLiteral("OK")});
    QCOMPARE(paneText(form, "Memo1"), QStringLiteral("mein Klartext"));
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Translators are installed on the application object, so this has to come after app is built.
    InstallGermanTranslation();
    QApplication::setQuitOnLastWindowClosed(true);
    TestFrequencies test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestFrequencies.moc"
