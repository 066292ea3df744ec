// SPDX-License-Identifier: GPL-3.0-or-later
// The window as a workbench: nothing typed is lost to a command, and what a
// new user runs into (small screen, stale fields, junk, long unspaced lines,
// long commands) holds up. Runs on the headless platform's 800 x 800 screen.
#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <random>

#include "WindowTest.h"
#include "cipher/Encoding.h"
#include "window/ControlText.h"
#include "window/ExceptionDialog.h"
#include "window/Placement.h"

using namespace valtrin;

namespace {

// Long enough for the automatic break to recover it under a keyword row as well as under a
// shuffled alphabet. One test compares the first letters of the solution, so a change of the
// opening words has to be carried over there.
const QString kProse = QStringLiteral(
    "Am Abend kamen die Fischer mit ihren Booten in den kleinen Hafen zurück. Der Wind hatte sich gelegt, "
    "und über dem Wasser lag ein feiner Nebel, durch den die Lichter der Häuser schimmerten. Die Kinder "
    "liefen zum Steg hinunter, um beim Ausladen zu helfen, während die Frauen auf der Mauer saßen.");

QString fieldText(QWidget& form, const char* name) { return control<QLineEdit>(form, name)->text(); }

// The text of a pane or a field.
QString textOf(QWidget& form, const QByteArray& name)
{
    // Fields and panes are different widget classes. findChild returns null when the name does not
    // belong to a line edit, and the name is then read as a pane, so callers can pass either.
    if (auto* edit = form.findChild<QLineEdit*>(QString::fromLatin1(name)))
        return edit->text();
    return paneText(form, name.constData());
}

// Pastes text into a pane or field as the user does: focus, Ctrl+V.
void paste(QWidget& form, const char* name, const QString& text)
{
    // Going through the clipboard and the key makes the control insert the text itself, as a step
    // in its own undo history. The text goes in at the cursor and does not replace what is already
    // there.
    QApplication::clipboard()->setText(text);
    auto* w = control<QWidget>(form, name);
    w->setFocus();
    QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
}

void keys(QWidget& form, const QByteArray& name, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    auto* w = control<QWidget>(form, name.constData());
    // A command clicked earlier may have left the focus elsewhere, so the control gets it back
    // before the key is sent.
    w->setFocus();
    QTest::keyClick(w, key, modifiers);
}

void undo(QWidget& form, const QByteArray& name) { keys(form, name, Qt::Key_Z, Qt::ControlModifier); }

// Runs a command; its message box, if any, is closed with OK.
void run(QWidget& form, const char* command)
{
    // A modal box would block the click until someone closes it, so commands that may report
    // something go through here. What the box said is thrown away; tests that check it call
    // whileClosingDialog themselves.
    whileClosingDialog([&] { click(form, command); });
}

// The ciphertext of a text under a general alphabet (no keyword form).
QString generalCipher(const QString& text)
{
    // An untouched form has no keyword and position 0, so Button27 only normalises and groups the
    // text. Each letter is then swapped through the shuffled row while the spaces stay, which
    // gives a ciphertext no short keyword describes.
    Alphabet row = kPlainAlphabet;
    // The fixed seed repeats the same alphabet on each run with one standard library. How
    // std::shuffle draws from the generator is left to the library, so another one may give a
    // different row.
    std::mt19937 rng(11);
    std::shuffle(row.begin(), row.end(), rng);
    TForm1 form;
    typeInto(form, "Memo1", text);
    click(form, "Button27");
    QString cipher = paneText(form, "Memo2");
    for (QChar& c : cipher)
        if (c.isLetter())
            c = QChar(row[c.unicode() - 'A']);
    return cipher;
}

// Encrypts in a form of its own, so the caller's form keeps its fields, panes and undo history.
QString encrypted(const QString& text, const QString& keyword, const QString& position)
{
    TForm1 form;
    typeInto(form, "Edit1", keyword);
    typeInto(form, "Edit2", position);
    typeInto(form, "Memo1", text);
    click(form, "Button27");
    return paneText(form, "Memo2");
}

}  // namespace

// Most tests compare a control before and after a command and then use its undo history. What a
// command writes has to be one step of its own: undone at once, redone at once, not merged with
// typing before or after it, and left out when the text would not change.
class TestWorkbench : public QObject {
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    void undoBringsBackWhatACommandReplaced_data();
    void undoBringsBackWhatACommandReplaced();
    void pastedPlaintextSurvivesDechiffrieren();
    void commandWritingNothingNewAddsNoStep();
    void typingKeepsItsOwnSteps();
    void fieldsRebuildTheRowAfterEveryBreak();
    void junkIsNotCalledShort_data();
    void junkIsNotCalledShort();
    void accentedLettersKeptInTheMessage_data();
    void accentedLettersKeptInTheMessage();
    void unspacedLineWrapsAtThePaneEdge();
    void everyCommandShowsTheBusyCursor_data();
    void everyCommandShowsTheBusyCursor();
};

void TestWorkbench::undoBringsBackWhatACommandReplaced_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QByteArray>("control");
    // Each pair names a command and one control that it rewrites. A pair whose control the command
    // leaves alone would fail the check that the text changed.
    const auto row = [](const char* command, const char* control) {
        QTest::addRow("%s, %s", command, control) << QByteArray(command) << QByteArray(control);
    };
    row("Button27", "Memo1");  // the user's text, normalised
    row("Button27", "Memo2");  // the ciphertext replaces what stood there
    row("Button27", "Edit1");  // the prepared keyword
    row("Button54", "Memo1");
    row("Button54", "Memo2");
    row("Button54", "Edit1");
    row("BitBtn2", "Memo1");
    row("BitBtn2", "Memo2");
    row("Button55", "Memo1");
    row("Button56", "Memo1");
    row("Button56", "Memo2");
    row("Button56", "Edit1");
    row("Button56", "Edit2");
}

void TestWorkbench::undoBringsBackWhatACommandReplaced()
{
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, control);
    TForm1 form;
    form.show();
    // Code knacken needs a ranking first; that analysis is not under test.
    if (command == "Button55") {
        // Three letters are enough to fill the ranking. The analysis rewrites Memo2, so it runs
        // before the pastes whose undo is tested.
        typeInto(form, "Memo2", "abc");
        click(form, "BitBtn2");
    }
    paste(form, "Memo1", QStringLiteral("Mein Klartext,\nmit Zeilen und Satzzeichen!"));
    // The automatic break needs a ciphertext it can solve. Small letters make sure that
    // normalising changes Memo2, as otherwise the row for Button56 and Memo2 would have nothing to
    // undo.
    const QString cipher = command == "Button56" ? encrypted(kProse, QStringLiteral("Hauster"), QStringLiteral("12")).toLower()
                                                 : QStringLiteral("Ein Geheimtext\nüber zwei Zeilen.");
    paste(form, "Memo2", cipher);
    paste(form, "Edit1", QStringLiteral("Schlüssel"));
    paste(form, "Edit2", QStringLiteral("5"));
    // The state is read back instead of assumed, since pasting inserts at the cursor and Edit2
    // already holds its starting 0.
    const QString before = textOf(form, control);

    run(form, command.constData());
    const QString after = textOf(form, control);
    // If the command had changed nothing, the undo below would take back the paste and the test
    // would say nothing about the command.
    QVERIFY2(after != before, "the command changes this control");

    undo(form, control);
    QCOMPARE(textOf(form, control), before);
    keys(form, control, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(textOf(form, control), after);
    // The second undo sets up the other redo key, as both Ctrl+Y and Ctrl+Shift+Z have to bring
    // the command's text back.
    undo(form, control);
    keys(form, control, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(textOf(form, control), after);
}

void TestWorkbench::pastedPlaintextSurvivesDechiffrieren()
{
    TForm1 form;
    form.show();
    const QString pasted = QStringLiteral("Ein langer Brief, eben eingefügt.");
    paste(form, "Memo1", pasted);
    // An empty ciphertext decrypts to an empty plaintext, so the command wipes the pasted letter
    // from Memo1. Undo is the way back to it.
    click(form, "Button54");  // the ciphertext pane is empty
    QVERIFY(paneText(form, "Memo1").isEmpty());
    // "Rückgängig" in the pane's context menu is there and brings the text back.
    auto* memo = control<QPlainTextEdit>(form, "Memo1");
    // createStandardContextMenu hands the menu over to the caller, so the unique_ptr deletes it.
    // The action found below belongs to the menu and is valid only as long as the menu lives.
    std::unique_ptr<QMenu> menu(memo->createStandardContextMenu());
    QAction* undoAction = nullptr;
    // The comparison uses startsWith because Qt may append the shortcut to the menu text. The
    // German word appears only with the translation installed in main.
    for (QAction* a : menu->actions())
        if (a->text().startsWith(QStringLiteral("&Rückgängig")))
            undoAction = a;
    QVERIFY(undoAction);
    QVERIFY(undoAction->isEnabled());
    undoAction->trigger();
    QCOMPARE(paneText(form, "Memo1"), pasted);
}

void TestWorkbench::commandWritingNothingNewAddsNoStep()
{
    TForm1 form;
    form.show();
    paste(form, "Memo1", QStringLiteral("Hallo Welt"));
    typeInto(form, "Edit1", "ZEBRA");
    click(form, "Button27");
    auto* memo1 = control<QPlainTextEdit>(form, "Memo1");
    auto* memo2 = control<QPlainTextEdit>(form, "Memo2");
    // The counts are taken after the first encryption, which did change both panes. From here on
    // the commands write text that is already there.
    const int steps1 = memo1->document()->availableUndoSteps();
    const int steps2 = memo2->document()->availableUndoSteps();
    click(form, "Button27");  // the same text again
    click(form, "BitBtn2");   // both panes already normalised
    QCOMPARE(memo1->document()->availableUndoSteps(), steps1);
    QCOMPARE(memo2->document()->availableUndoSteps(), steps2);
    // One undo has to reach the pasted text. A step added by the repeated commands would use it up
    // and leave HALLO WELT standing.
    undo(form, "Memo1");
    QCOMPARE(paneText(form, "Memo1"), QStringLiteral("Hallo Welt"));
}

void TestWorkbench::typingKeepsItsOwnSteps()
{
    TForm1 form;
    form.show();
    auto* memo = control<QPlainTextEdit>(form, "Memo1");
    memo->setFocus();
    QTest::keyClicks(memo, "abc");
    click(form, "Button27");
    QCOMPARE(paneText(form, "Memo1"), QStringLiteral("ABC"));
    // The text document can merge neighbouring insertions into one step. Were the x merged with
    // the command's text, the first undo would go straight back to abc.
    QTest::keyClicks(memo, "x");  // typing after the command is a step of its own
    undo(form, "Memo1");
    QCOMPARE(paneText(form, "Memo1"), QStringLiteral("ABC"));
    undo(form, "Memo1");
    QCOMPARE(paneText(form, "Memo1"), QStringLiteral("abc"));

    auto* edit = control<QLineEdit>(form, "Edit1");
    edit->setFocus();
    QTest::keyClicks(edit, "Zebra");
    click(form, "Button27");
    QCOMPARE(edit->text(), QStringLiteral("ZEBRA"));
    edit->setFocus();
    QTest::keyClicks(edit, "Q");
    undo(form, "Edit1");
    QCOMPARE(edit->text(), QStringLiteral("ZEBRA"));
    undo(form, "Edit1");
    QCOMPARE(edit->text(), QStringLiteral("Zebra"));
    // The spinner's step keeps the typed steps too.
    auto* position = control<QLineEdit>(form, "Edit2");
    // The selection makes the 7 replace the starting 0 instead of joining it.
    position->selectAll();
    position->setFocus();
    QTest::keyClicks(position, "7");
    QTest::keyClick(position, Qt::Key_Up);
    QCOMPARE(position->text(), QStringLiteral("8"));
    // The step from 7 to 8 must be undone alone. Setting the text in a way that clears the history
    // would leave nothing to undo here.
    undo(form, "Edit2");
    QCOMPARE(position->text(), QStringLiteral("7"));
}

void TestWorkbench::fieldsRebuildTheRowAfterEveryBreak()
{
    TForm1 form;
    form.show();
    // A keyword cipher first leaves its keyword and position in the fields,
    // then a general alphabet must not decrypt with them.
    for (const QString& cipher : {encrypted(kProse, QStringLiteral("Hauster"), QStringLiteral("12")), generalCipher(kProse)}) {
        typeInto(form, "Memo2", cipher);
        run(form, "Button56");
        const QString broken = paneText(form, "Memo1");
        const QString row = cipherRowText(form);
        // The 20 characters are three full groups with their spaces, 18 in all, and the two
        // letters FI.
        QCOMPARE(broken.left(20), QStringLiteral("AMABE NDKAM ENDIE FI"));
        click(form, "Button54");
        QCOMPARE(paneText(form, "Memo1"), broken);
        QCOMPARE(cipherRowText(form), row);
    }
    // A general alphabet is named by its own 26 letters at position 0.
    QCOMPARE(fieldText(form, "Edit1"), cipherRowText(form));
    QCOMPARE(fieldText(form, "Edit2"), QStringLiteral("0"));
}

void TestWorkbench::junkIsNotCalledShort_data()
{
    QTest::addColumn<QString>("cipher");
    QTest::addColumn<QString>("message");
    // The generator's sequence is fixed by the C++ standard, so this junk is the same everywhere.
    // The letters are drawn before the bytes, and changing their number would change the bytes
    // too.
    std::mt19937 rng(5);
    QString letters, bytes;
    for (int i = 0; i < 300; ++i)
        letters += QChar('A' + static_cast<int>(rng() % 26));
    QByteArray raw;
    for (int i = 0; i < 100'000; ++i)
        raw += static_cast<char>(rng() % 256);
    // Reading the bytes as unsigned keeps values above 127 from turning negative before they are
    // converted.
    for (unsigned char c : raw)
        bytes += QChar(static_cast<char16_t>(AnsiToUnicode(c)));
    const QString notGerman = QStringLiteral("sieht nicht nach deutschem Text aus");
    QTest::newRow("300 random letters") << letters << notGerman;
    // 600 bytes are a multiple of three, so the encoding is 800 characters long and has no
    // padding.
    QTest::newRow("base64 junk") << QString::fromLatin1(raw.left(600).toBase64()) << notGerman;
    QTest::newRow("100 KB of random bytes") << bytes << notGerman;
    // The first 60 of the same random letters must be called too short, while all 300 must be
    // called not German. The length that separates the two messages has to lie between them.
    QTest::newRow("short junk keeps its message") << letters.left(60) << QStringLiteral("zu kurz");
}

void TestWorkbench::junkIsNotCalledShort()
{
    QFETCH(QString, cipher);
    QFETCH(QString, message);
    TForm1 form;
    typeInto(form, "Memo2", cipher);
    const SeenDialog seen = whileClosingDialog([&] { click(form, "Button56"); });
    QVERIFY(seen.shown);
    QVERIFY2(seen.text.contains(message), qPrintable(seen.text));
    QCOMPARE(seen.icon, QMessageBox::Information);
    // The best answer is still shown, a letter for each letter.
    QCOMPARE(paneText(form, "Memo1").size(), paneText(form, "Memo2").size());
}

// Accents are dropped, so é gives E and Å gives A, but ö, ø and Œ give OE, Æ gives AE, Þ gives TH
// and ß gives SS. The first row comes to 35 letters, seven full groups, hence the trailing space
// in its expected text.
void TestWorkbench::accentedLettersKeptInTheMessage_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("normalized");
    QTest::newRow("French, Spanish, Swedish")
        << QStringLiteral("Café Français, Señor, Zoë, Ångström, Œuvre")
        << QStringLiteral("CAFEF RANCA ISSEN ORZOE ANGST ROEMO EUVRE ");
    QTest::newRow("ligatures and Nordic letters") << QStringLiteral("Æble øl Þór Ðan ÿ Šž")
                                                  << QStringLiteral("AEBLE OELTH ORDAN YSZ");
    QTest::newRow("German rule unchanged") << QStringLiteral("Größe Übel") << QStringLiteral("GROES SEUEB EL");
    QTest::newRow("capital sharp s") << QStringLiteral("STRAẞE") << QStringLiteral("STRAS SE");
}

void TestWorkbench::accentedLettersKeptInTheMessage()
{
    QFETCH(QString, typed);
    QFETCH(QString, normalized);
    TForm1 form;
    typeInto(form, "Memo1", typed);
    typeInto(form, "Edit1", typed);
    click(form, "Button27");
    QCOMPARE(paneText(form, "Memo1"), normalized);
    // The keyword follows the same rule.
    QString prepared;
    // The expected keyword is derived from the expected text: spaces out, then each letter kept at
    // its first occurrence. GROES SEUEB EL becomes GROESUBL.
    const QString letters = QString(normalized).remove(' ');
    for (QChar c : letters)
        if (!prepared.contains(c))
            prepared += c;
    QCOMPARE(fieldText(form, "Edit1"), prepared);
}

void TestWorkbench::unspacedLineWrapsAtThePaneEdge()
{
    TForm1 form;
    form.show();
    auto* memo = control<QPlainTextEdit>(form, "Memo2");
    // The length of each line; a line wider than the pane counts as -1.
    const auto lineLengths = [memo] {
        // Pending show, resize and layout events must be handled first, or the lines would be
        // measured for an outdated width.
        QApplication::processEvents();
        // The first block is enough because the text holds no line break, so the whole pane is a
        // single block split into visual lines.
        QTextLayout* layout = memo->document()->firstBlock().layout();
        QList<int> lengths;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            lengths << (line.naturalTextWidth() <= memo->viewport()->width() ? line.textLength() : -1);
        }
        return lengths;
    };
    // A ciphertext pasted without spaces fills every line to the pane's edge,
    // in the wrap mode whose layout is linear in the length of the text.
    paste(form, "Memo2", QString(2000, QChar('Q')));
    const QList<int> unspaced = lineLengths();
    QVERIFY(unspaced.size() > 20);
    QVERIFY(!unspaced.contains(-1));
    QCOMPARE(memo->wordWrapMode(), QTextOption::WrapAnywhere);
    // Grouped text breaks only between groups again.
    click(form, "BitBtn2");
    const QList<int> grouped = lineLengths();
    QVERIFY(grouped.size() > 20);
    // A group with its space is 6 characters, so a line that breaks between groups has a length
    // divisible by 6. The last line is left out because it ends where the text ends. The marker -1
    // fails here too, as -1 % 6 is -1 in C++.
    for (int i = 0; i + 1 < grouped.size(); ++i)
        QCOMPARE(grouped[i] % 6, 0);
}

// Each command is paired with a pane that it writes, because the cursor is sampled at the moment
// that pane changes.
void TestWorkbench::everyCommandShowsTheBusyCursor_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QByteArray>("pane");
    QTest::newRow("Chiffrieren") << QByteArray("Button27") << QByteArray("Memo2");
    QTest::newRow("Dechiffrieren") << QByteArray("Button54") << QByteArray("Memo1");
    QTest::newRow("Häufigkeitsverteilung berechnen") << QByteArray("BitBtn2") << QByteArray("Memo5");
    QTest::newRow("Code knacken") << QByteArray("Button55") << QByteArray("Memo1");
    QTest::newRow("Automatisch knacken") << QByteArray("Button56") << QByteArray("Memo1");
}

void TestWorkbench::everyCommandShowsTheBusyCursor()
{
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, pane);
    TForm1 form;
    typeInto(form, "Memo1", kProse);
    typeInto(form, "Memo2", encrypted(kProse, QStringLiteral("Fischer"), QStringLiteral("3")));
    // Code knacken works from the ranking of an earlier analysis, so that has to run first.
    if (command == "Button55")
        click(form, "BitBtn2");
    // textChanged has to fire when the solution is written. Replacing the prose with other words
    // makes sure that the pane does not already hold that solution.
    typeInto(form, "Memo1", QStringLiteral("etwas anderes"));
    // Empty means the pane did not change at all, and an arrow means it changed without a busy
    // cursor. The two failures stay apart this way.
    std::optional<Qt::CursorShape> seen;
    auto* watched = control<QPlainTextEdit>(form, pane.constData());
    // The connection is made only after the preparation, so texts typed there are not recorded.
    // The cursor has to be read inside the signal, since it is already restored by the time the
    // click returns.
    QObject::connect(watched, &QPlainTextEdit::textChanged, &form, [&] {
        const QCursor* c = QGuiApplication::overrideCursor();
        seen = c ? c->shape() : Qt::ArrowCursor;
    });
    run(form, command.constData());
    QVERIFY2(seen.has_value(), "the command writes the pane");
    QCOMPARE(*seen, Qt::WaitCursor);
    // Override cursors form a stack, and one left behind would keep the whole program looking
    // busy.
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
}

int main(int argc, char** argv)
{
    // The application object has to exist before the translation is installed and before a test
    // creates a widget.
    QApplication app(argc, argv);
    InstallGermanTranslation();
    TestWorkbench test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestWorkbench.moc"
