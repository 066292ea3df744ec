// SPDX-License-Identifier: GPL-3.0-or-later
// The window driven as a user drives it, by object name with clicks and
// keys: its start, the cipher commands, the position field and spinner,
// and "Automatisch knacken".
#include <QGuiApplication>
#include <QLocale>
#include <QRegularExpression>

#include "WindowTest.h"
#include "window/ControlText.h"
#include "window/ExceptionDialog.h"

using namespace valtrin;

// Qt Test runs the private slots in the order they are declared. A slot ending in _data runs
// before its namesake and fills a table, and the namesake then runs once for each row and reads it
// with QFETCH. Most of the work goes through a few controls: Button27 encrypts Memo1 into Memo2,
// Button54 decrypts Memo2 into Memo1, both with the keyword in Edit1 and the position in Edit2,
// BitBtn2 runs the frequency analysis, and Button56 breaks Memo2 without a key. The forms are
// built inside the tests, so no window state passes from one test to the next.
class TestWindow : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before each test function and again before each data row. The default
    // locale only affects QLocale objects default-constructed later, so it has to be set before a
    // test builds its form.
    void init() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    void startUpState();
    void chiffrierenBuildsTheRow_data();
    void chiffrierenBuildsTheRow();
    void resetWorkspaceTwiceEqualsOnce();
    void spinner_data();
    void spinner();
    void enterInFieldsRunsTheAnalysis_data();
    void enterInFieldsRunsTheAnalysis();
    void conversionErrorStopsTheCommand_data();
    void conversionErrorStopsTheCommand();
    void closeButtonEndsWithCodeZero();
    void chiffrierenNormalizesAndEncrypts();
    void roundTripWhoeverTypesTheKeyword_data();
    void roundTripWhoeverTypesTheKeyword();
    void lowerCaseOverLinesDecryptsLikeCapitals();
    void badInputNeverCorruptsTheOtherPane();
    void automaticBreakRecoversKeyword();
    void automaticBreakOnShortText();
    void automaticBreakWithoutLetters();
};

void TestWindow::startUpState()
{
    TForm1 form;
    form.show();
    // QApplication::focusWidget() is null as long as no window of the program is active, so the
    // focus check further down depends on this wait.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(form.windowTitle(), QStringLiteral("Valtrin-Chiffre v1.2"));
    QCOMPARE(cipherRowText(form), kPlainRow);
    // Button1 to Button26 are the fixed plaintext letters: k = 1 must read A and k = 26 must read
    // Z.
    for (int k = 1; k <= 26; ++k)
        QCOMPARE(control<QAbstractButton>(form, QStringLiteral("Button%1").arg(k).toLatin1())->text(), QString(QChar('A' + k - 1)));
    QCOMPARE(control<QLineEdit>(form, "Edit2")->text(), QStringLiteral("0"));
    QCOMPARE(control<QLineEdit>(form, "Edit1")->text(), QString());
    for (const char* name : {"Memo1", "Memo2", "Memo5", "Memo6", "Memo8", "Memo9", "Memo13", "Memo14"})
        QVERIFY2(paneText(form, name).isEmpty(), name);
    QCOMPARE(QApplication::focusWidget(), control<QWidget>(form, "Memo1"));

    const SharedTables& t = form.tables();
    QString reference, plain;
    for (int k = 0; k < 26; ++k) {
        reference += QString::fromStdString(t.ReferenceOrder[k]);
        plain += QString::fromStdString(t.PlainLetters[k]);
        // Before any analysis the ranking strings are empty and the counts zero. The reference
        // order and the plain letters are constant tables and must already be filled.
        QVERIFY(t.CipherRanking[k].empty());
        QCOMPARE(t.CipherCounts[k], 0);
        // The table index runs from 0 while the object names start at Button28, so index 0 is
        // Button28 and index 25 is Button53. A shift here would write the cipher row into the
        // wrong buttons.
        QCOMPARE(t.CipherButtons[k]->objectName(), QStringLiteral("Button%1").arg(k + 28));
    }
    QCOMPARE(reference, QStringLiteral("ENIRSATDHULGCOMBFWKZPVJYXQ"));
    QCOMPARE(plain, kPlainRow);
}

// The row comes from writing the keyword, each letter once, from the position onwards, then the
// unused letters in alphabetical order, wrapping from index 25 to 0. With ZEBRA at 25 the Z takes
// index 25, EBRA takes 0 to 3 and C follows at 4.
void TestWindow::chiffrierenBuildsTheRow_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("prepared");
    QTest::addColumn<QString>("row");
    QTest::newRow("empty at 0") << "" << "0" << "" << kPlainRow;
    // An empty keyword only shifts the alphabet: A stands at index 3, W at index 25, and XYZ wraps
    // round to indexes 0 to 2.
    QTest::newRow("empty at 3") << "" << "3" << "" << "XYZABCDEFGHIJKLMNOPQRSTUVW";
    QTest::newRow("zebra at 25") << "zebra" << "25" << "ZEBRA" << "EBRACDFGHIJKLMNOPQSTUVWXYZ";
    QTest::newRow("at 26") << "Zebra" << "26" << "ZEBRA" << "ZEBRACDFGHIJKLMNOPQSTUVWXY";
    // The umlaut becomes UE before repeats are dropped, so SCHLUESSEL shrinks to SCHLUE.
    QTest::newRow("umlaut keyword") << QStringLiteral("Schlüssel") << "0" << "SCHLUE" << "SCHLUEABDFGIJKMNOPQRTVWXYZ";
    // Digits are spelled out as German words: 42 gives VIER ZWEI, of which only V, R, Z and W are
    // new after GEHIM. These nine letters take indexes 5 to 13, ABCDFJKLNOPQ fills 14 to 25 and
    // STUXY wraps to 0 to 4.
    QTest::newRow("digits and punctuation") << "Geheim 42!" << "+5" << "GEHIMVRZW" << "STUXYGEHIMVRZWABCDFJKLNOPQ";
    // The position is reduced to 0 to 25 for negative values too: -1 + 26 = 25, hence the same row
    // as for 25. The C++ remainder alone would give -1, which is no index into the row.
    QTest::newRow("-1 acts as 25") << "ZEBRA" << "-1" << "ZEBRA" << "EBRACDFGHIJKLMNOPQSTUVWXYZ";
    // 100 - 3 * 26 = 22, so Z, E, B and R take indexes 22 to 25 and the A wraps to index 0. The
    // blank in front of the number is accepted.
    QTest::newRow("100 acts as 22") << "ZEBRA" << " 100" << "ZEBRA" << "ACDFGHIJKLMNOPQSTUVWXYZEBR";
}

void TestWindow::chiffrierenBuildsTheRow()
{
    QFETCH(QString, keyword);
    QFETCH(QString, position);
    QFETCH(QString, prepared);
    QFETCH(QString, row);
    TForm1 form;
    typeInto(form, "Edit1", keyword);
    typeInto(form, "Edit2", position);
    // Both fields are filled before the click because the command reads them only when it runs. It
    // writes the prepared keyword back to Edit1 but must leave Edit2 alone, even where the
    // position was reduced.
    click(form, "Button27");
    QCOMPARE(control<QLineEdit>(form, "Edit1")->text(), prepared);
    QCOMPARE(control<QLineEdit>(form, "Edit2")->text(), position);  // the typed text stays
    QCOMPARE(cipherRowText(form), row);
}

// Resetting must be idempotent: the second call finds an already plain row and may change nothing
// more. The reset clears the cipher counts and the result lists, while the user's text in Memo1
// has to stay.
void TestWindow::resetWorkspaceTwiceEqualsOnce()
{
    TForm1 form;
    typeInto(form, "Edit1", "Zebra");
    typeInto(form, "Memo1", "Morgen regnet es in der ganzen Stadt");
    click(form, "Button27");
    click(form, "BitBtn2");
    // This is a copy, not a reference, so it still holds the values from before the resets when
    // they are compared below.
    const SharedTables analysed = form.tables();
    form.ResetWorkspace();
    const QString rowOnce = cipherRowText(form);
    form.ResetWorkspace();
    QCOMPARE(cipherRowText(form), rowOnce);
    QCOMPARE(rowOnce, kPlainRow);
    // The ranking and the plaintext counts of the analysis survive both resets.
    QVERIFY(!analysed.CipherRanking[0].empty());
    QCOMPARE(form.tables().CipherRanking, analysed.CipherRanking);
    QCOMPARE(form.tables().PlainCounts, analysed.PlainCounts);
    QCOMPARE(form.tables().CipherCounts, Counts{});
    for (const char* name : {"Memo5", "Memo6", "Memo8", "Memo9"})
        QVERIFY(paneText(form, name).isEmpty());
    QVERIFY(!paneText(form, "Memo1").isEmpty());
}

// The rows fix the range and the parsing. The spinner stops at 0 and 100 instead of wrapping, and
// text that is no valid position stays in the field unchanged.
void TestWindow::spinner_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("shown");
    QTest::newRow("0 down stays") << "0" << false << "0";
    QTest::newRow("0 up") << "0" << true << "1";
    QTest::newRow("100 up stays") << "100" << true << "100";
    QTest::newRow("typed 7 up") << "7" << true << "8";
    QTest::newRow("typed 7 down") << "7" << false << "6";
    // What the commands take as a position, the spinner takes; what they refuse, it passes over.
    QTest::newRow("leading blank taken") << " 7" << true << "8";
    QTest::newRow("sign taken") << "+7" << true << "8";
    QTest::newRow("trailing blank passed over") << "7 " << false << "7 ";
    QTest::newRow("full-width digit passed over") << QString::fromUtf8("\uFF17") << false << QString::fromUtf8("\uFF17");
}

void TestWindow::spinner()
{
    QFETCH(QString, typed);
    QFETCH(bool, up);
    QFETCH(QString, shown);
    TForm1 form;
    form.show();
    auto* updown = control<QWidget>(form, "UpDown1");
    auto* edit = control<QLineEdit>(form, "Edit2");
    typeInto(form, "Edit2", typed);
    // A click 3 pixels below the top edge hits the up arrow, one 3 pixels above the bottom edge
    // the down arrow. Measuring from the control's height keeps the lower click inside whatever
    // its size.
    QTest::mouseClick(updown, Qt::LeftButton, {}, QPoint(8, up ? 3 : updown->height() - 3));
    QCOMPARE(edit->text(), shown);
    // The arrow keys in the field step the same way.
    typeInto(form, "Edit2", typed);
    edit->setFocus();
    QTest::keyClick(edit, up ? Qt::Key_Up : Qt::Key_Down);
    QCOMPARE(edit->text(), shown);
    // The spinner must not take the focus, or a click on it would pull the user out of the field
    // being edited.
    QCOMPARE(updown->focusPolicy(), Qt::NoFocus);
}

void TestWindow::enterInFieldsRunsTheAnalysis_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::newRow("keyword field") << QByteArray("Edit1");
    QTest::newRow("position field") << QByteArray("Edit2");
}

// Enter has to trigger the analysis and not a cipher command. The proof is in what stays: with
// Zebra typed, Button27 or Button54 would have rebuilt the row and turned Edit1 into ZEBRA.
void TestWindow::enterInFieldsRunsTheAnalysis()
{
    QFETCH(QByteArray, field);
    TForm1 form;
    form.show();
    typeInto(form, "Edit1", "Zebra");
    typeInto(form, "Memo2", "ab");
    auto* edit = control<QLineEdit>(form, field.constData());
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(lines(form, "Memo5").first(), QStringLiteral("A"));
    QCOMPARE(paneText(form, "Memo2"), QStringLiteral("AB"));
    QCOMPARE(cipherRowText(form), kPlainRow);  // no cipher command ran
    QCOMPARE(control<QLineEdit>(form, "Edit1")->text(), QStringLiteral("Zebra"));
}

void TestWindow::conversionErrorStopsTheCommand_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("message");
    for (const char* command : {"Button27", "Button54"}) {
        QTest::addRow("%s letters", command) << QByteArray(command) << "x" << QStringLiteral("'x' ist kein gültiger Integerwert.");
        QTest::addRow("%s empty", command) << QByteArray(command) << "" << QStringLiteral("'' ist kein gültiger Integerwert.");
        QTest::addRow("%s exponent", command) << QByteArray(command) << "1e3" << QStringLiteral("'1e3' ist kein gültiger Integerwert.");
        // The largest 32-bit signed value is 2147483647. A number beyond it has to be refused like
        // letters, not wrapped into some other position.
        QTest::addRow("%s beyond 32 bits", command) << QByteArray(command) << "99999999999"
                                                    << QStringLiteral("'99999999999' ist kein gültiger Integerwert.");
        QTest::addRow("%s ends in full stop", command) << QByteArray(command) << "3." << QStringLiteral("'3.' ist kein gültiger Integerwert.");
        // Quoted as typed: digits of other scripts, a NUL made visible, a long text cut.
        QTest::addRow("%s full-width digits", command) << QByteArray(command) << QString::fromUtf8("\uFF13")
                                                       << QString::fromUtf8("'\uFF13' ist kein gültiger Integerwert.");
        QTest::addRow("%s Arabic-Indic digits", command) << QByteArray(command) << QString::fromUtf8("\u0663\u0660")
                                                         << QString::fromUtf8("'\u0663\u0660' ist kein gültiger Integerwert.");
        // The literal is split because "\04" would be read as a single octal escape. The explicit
        // length 3 keeps the NUL, which would otherwise end the string after the 3.
        QTest::addRow("%s NUL", command) << QByteArray(command) << QString(QLatin1String("3\0" "4", 3))
                                         << QString::fromUtf8("'3\u24004' ist kein gültiger Integerwert.");
        QTest::addRow("%s trailing blank", command) << QByteArray(command) << "3 " << QStringLiteral("'3 ' ist kein gültiger Integerwert.");
        // The message quotes the first 40 digits and then an ellipsis, so a very long entry cannot
        // blow up the box.
        QTest::addRow("%s 32767 digits", command) << QByteArray(command) << QString(32767, QLatin1Char('9'))
                                                  << QLatin1Char('\'') + QString(40, QLatin1Char('9')) + QString::fromUtf8("\u2026' ist kein gültiger Integerwert.");
    }
}

// A bad position is found only after the command has started. By then the row, the result lists
// and the cipher counts are reset and the keyword is prepared, so hAllo reads HALO, but neither
// text pane may have been touched. Anyone reordering the steps of the commands has to keep this
// partial state.
void TestWindow::conversionErrorStopsTheCommand()
{
    QFETCH(QByteArray, command);
    QFETCH(QString, position);
    QFETCH(QString, message);
    TForm1 form;
    form.show();
    // An earlier command and analysis leave a row and filled result lists.
    typeInto(form, "Edit1", "Zebra");
    typeInto(form, "Memo1", "Hallo Welt");
    click(form, "Button27");
    click(form, "BitBtn2");
    // Without a changed row beforehand, the later comparison with the plain row would hold even if
    // the command had reset nothing.
    QVERIFY(cipherRowText(form) != kPlainRow);
    const QString plain = paneText(form, "Memo1"), cipher = paneText(form, "Memo2");

    typeInto(form, "Edit1", "hAllo");
    typeInto(form, "Edit2", position);
    // The box is modal and blocks the click until it is closed, so the click has to run inside the
    // helper that closes the dialog and records what it showed.
    const SeenDialog seen = whileClosingDialog([&] { click(form, command.constData()); });
    QVERIFY(seen.shown);
    QCOMPARE(seen.text, message);
    QCOMPARE(seen.title, QStringLiteral("Testwindow"));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.buttons, QStringList{QStringLiteral("OK")});

    QCOMPARE(cipherRowText(form), kPlainRow);
    for (const char* name : {"Memo5", "Memo6", "Memo8", "Memo9"})
        QVERIFY(paneText(form, name).isEmpty());
    QCOMPARE(form.tables().CipherCounts, Counts{});
    QCOMPARE(control<QLineEdit>(form, "Edit1")->text(), QStringLiteral("HALO"));
    QCOMPARE(paneText(form, "Memo1"), plain);
    QCOMPARE(paneText(form, "Memo2"), cipher);
    QVERIFY(form.isVisible());  // the program goes on
}

void TestWindow::closeButtonEndsWithCodeZero()
{
    auto* form = new TForm1;
    // The form is created with new because Qt deletes it when it closes. On the stack it would be
    // destroyed a second time.
    form->setAttribute(Qt::WA_DeleteOnClose);
    typeInto(*form, "Memo1", "ungesicherter Text");
    form->show();
    // A zero timer fires only once exec() runs the event loop, so the close happens inside the
    // loop and can end it. Clicking before exec() would close the window with no loop there to
    // quit.
    QTimer::singleShot(0, form, [form] { click(*form, "BitBtn1"); });
    QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });  // a question would hang here
    QCOMPARE(QApplication::exec(), 0);
}

void TestWindow::chiffrierenNormalizesAndEncrypts()
{
    TForm1 form;
    typeInto(form, "Memo1", QStringLiteral("Hallo Welt 3, Zürich!"));
    click(form, "Button27");
    // Normalising spells out 3 as DREI, turns ü into UE, drops punctuation and groups by five. A
    // space follows each full group, so the 20 letters end in a space. With an empty keyword at
    // position 0 the row is the plain alphabet and the ciphertext looks the same.
    QCOMPARE(paneText(form, "Memo1"), QStringLiteral("HALLO WELTD REIZU ERICH "));
    QCOMPARE(paneText(form, "Memo2"), QStringLiteral("HALLO WELTD REIZU ERICH "));
    typeInto(form, "Memo1", "");
    click(form, "Button27");
    QVERIFY(paneText(form, "Memo2").isEmpty());
}

void TestWindow::roundTripWhoeverTypesTheKeyword_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("typedAgain");
    QTest::addColumn<QString>("position");
    QTest::newRow("repeats and mixed case") << "Hallo" << "hALLo" << "5";
    QTest::newRow("umlaut") << QStringLiteral("Schlüssel") << QStringLiteral("SCHLÜSSEL") << "12";
    QTest::newRow("digits") << "Agent 007" << "agent 007" << "26";
    QTest::newRow("empty") << "" << "" << "3";
    QTest::newRow("negative position") << "Zebra" << "ZEBRA" << "-4";
}

// Sender and receiver are separate forms that share only the ciphertext and the key, so the
// receiver has to build its row from the fields alone. The result is compared with the normalised
// text, as umlauts, digits and punctuation cannot be recovered in their typed form.
void TestWindow::roundTripWhoeverTypesTheKeyword()
{
    QFETCH(QString, keyword);
    QFETCH(QString, typedAgain);
    QFETCH(QString, position);
    const QString text = QStringLiteral("Über 7 Brücken musst du gehn,\nund ÄÖ ist schön. Straße!");
    TForm1 sender;
    typeInto(sender, "Edit1", keyword);
    typeInto(sender, "Edit2", position);
    typeInto(sender, "Memo1", text);
    click(sender, "Button27");
    const QString normalized = paneText(sender, "Memo1");
    const QString ciphertext = paneText(sender, "Memo2");

    // Dechiffrieren right after leaves the ciphertext and restores the plaintext.
    click(sender, "Button54");
    QCOMPARE(paneText(sender, "Memo2"), ciphertext);
    QCOMPARE(paneText(sender, "Memo1"), normalized);

    // The receiver types the keyword afresh and decrypts first.
    TForm1 receiver;
    typeInto(receiver, "Edit1", typedAgain);
    typeInto(receiver, "Edit2", position);
    typeInto(receiver, "Memo2", ciphertext.toLower());
    click(receiver, "Button54");
    QCOMPARE(paneText(receiver, "Memo1"), normalized);
    QCOMPARE(cipherRowText(receiver), cipherRowText(sender));
}

void TestWindow::lowerCaseOverLinesDecryptsLikeCapitals()
{
    TForm1 a, b;
    for (TForm1* f : {&a, &b}) {
        typeInto(*f, "Edit1", "Zebra");
        typeInto(*f, "Edit2", "4");
    }
    // The line breaks fall inside groups and differ in kind. They must count as nothing, so that
    // the 13 letters regroup as five, five and three.
    typeInto(a, "Memo2", "fkoie jo\neij\r\neqe");
    typeInto(b, "Memo2", "FKOIEJOEIJEQE");
    click(a, "Button54");
    click(b, "Button54");
    QCOMPARE(paneText(a, "Memo1"), paneText(b, "Memo1"));
    QCOMPARE(paneText(a, "Memo2"), QStringLiteral("FKOIE JOEIJ EQE"));
}

void TestWindow::badInputNeverCorruptsTheOtherPane()
{
    TForm1 form;
    // The mix holds letters outside Latin, an emoji stored as a surrogate pair, control characters
    // and a NUL, next to umlauts and digits that do yield letters.
    QString junk = QStringLiteral("Жк😀\t\x01") + QChar(0) + QStringLiteral("äöü{|}~ 1e3 ");
    typeInto(form, "Memo1", junk.repeated(2000));
    typeInto(form, "Memo2", junk.repeated(2000));
    typeInto(form, "Edit1", junk);
    click(form, "Button27");
    const QString cipher = paneText(form, "Memo2");
    QVERIFY(QRegularExpression(QStringLiteral("^[A-Z ]*$")).match(cipher).hasMatch());
    click(form, "Button54");
    // Decrypting text that is already normalised must write back the same ciphertext, even when
    // the keyword was taken from junk.
    QCOMPARE(paneText(form, "Memo2"), cipher);
}

void TestWindow::automaticBreakRecoversKeyword()
{
    TForm1 sender;
    typeInto(sender, "Edit1", "Fischerboot");
    typeInto(sender, "Edit2", "7");
    typeInto(sender, "Memo1", QStringLiteral("Am Abend kamen die Fischer mit ihren Booten in den kleinen Hafen zurück. "
                                              "Der Wind hatte sich gelegt, und über dem Wasser lag ein feiner Nebel."));
    click(sender, "Button27");

    TForm1 receiver;
    // The receiver is given no keyword or position, and the ciphertext in small letters, so the
    // break has to normalise it as well.
    typeInto(receiver, "Memo2", paneText(sender, "Memo2").toLower());
    const SeenDialog seen = whileClosingDialog([&] { click(receiver, "Button56"); });
    QVERIFY(!seen.shown);
    QCOMPARE(paneText(receiver, "Memo1"), paneText(sender, "Memo1"));
    QCOMPARE(paneText(receiver, "Memo2"), paneText(sender, "Memo2"));
    // The repeated O of FISCHERBOOT is dropped on the way into the row, so only FISCHERBOT can be
    // recovered from the ciphertext.
    QCOMPARE(control<QLineEdit>(receiver, "Edit1")->text(), QStringLiteral("FISCHERBOT"));
    QCOMPARE(control<QLineEdit>(receiver, "Edit2")->text(), QStringLiteral("7"));
    QCOMPARE(cipherRowText(receiver), cipherRowText(sender));
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);

    // "Dechiffrieren" right after gives the same plaintext.
    click(receiver, "Button54");
    QCOMPARE(paneText(receiver, "Memo1"), paneText(sender, "Memo1"));
}

void TestWindow::automaticBreakOnShortText()
{
    TForm1 form;
    typeInto(form, "Edit1", "alt");
    typeInto(form, "Memo2", "xqz");
    const SeenDialog seen = whileClosingDialog([&] { click(form, "Button56"); });
    QVERIFY(seen.shown);
    QVERIFY(seen.text.contains(QStringLiteral("zu kurz")));
    QCOMPARE(seen.icon, QMessageBox::Information);
    // Three letters stay in one group without a trailing space, so the size is exactly 3.
    QCOMPARE(paneText(form, "Memo1").size(), 3);  // the best answer is still shown
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
}

// Digits in a ciphertext are not spelled out as they are in a plaintext, so this input holds no
// letter at all. The break then has to stop before it writes anything, which is why Memo1 keeps
// its small letters.
void TestWindow::automaticBreakWithoutLetters()
{
    TForm1 form;
    typeInto(form, "Memo1", "mein Text");
    typeInto(form, "Memo2", "12 345 ?!");
    const SeenDialog seen = whileClosingDialog([&] { click(form, "Button56"); });
    QVERIFY(seen.shown);
    QVERIFY(seen.text.contains(QStringLiteral("keine Buchstaben")));
    QCOMPARE(paneText(form, "Memo1"), QStringLiteral("mein Text"));
    QCOMPARE(cipherRowText(form), kPlainRow);
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    InstallGermanTranslation();
    // The test of the close button relies on this: closing the only window is what makes exec()
    // return 0.
    QApplication::setQuitOnLastWindowClosed(true);
    TestWindow test;
    // qExec returns the number of failed tests, so the exit code is 0 only when all of them
    // passed.
    return QTest::qExec(&test, argc, argv);
}

#include "TestWindow.moc"
