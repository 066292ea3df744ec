// SPDX-License-Identifier: GPL-3.0-or-later
// The window as it looks: places, captions, reference lists, tab order, fonts.
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>

#include "WindowTest.h"
#include "window/ExceptionDialog.h"

namespace {

// Checks the main window against tables of places, parents, captions, reference texts and tab
// stops, and measures whether texts fit their controls in the fonts really used. The tests that
// need a window build a fresh TForm1, find controls by object name and compare them. The helpers
// here estimate how wide a button must be for its caption, for captionsFit. Expected texts are
// German, so init sets the locale before each test and main installs the translation first.
// Several tests need a screen large enough for the whole window.
QString plainCaption(QString text) { return text.remove(QLatin1Char('&')); }

// Width the text of a push button needs: its icon, the gap, the text and the frame.
int neededWidth(QPushButton* b)
{
    // The & only marks the shortcut letter and is not drawn, so S&chließen is measured as
    // Schließen.
    int w = b->fontMetrics().horizontalAdvance(plainCaption(b->text()));
    // iconSize() gives the style's default size even without an icon, so only a button that has
    // one gets the extra width.
    if (!b->icon().isNull())
        w += b->iconSize().width() + 4;
    return w + 8;
}

}  // namespace

class TestLayout : public QObject {
    Q_OBJECT
private slots:
    // referenceLists leaves the locale English; as init also runs before each data row, its next
    // row starts in German again.
    void init() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void controls_data();
    void controls();
    void alphabetRowsAndColumnNumbers();
    void referenceLists_data();
    void referenceLists();
    void tabOrder();
    void captionsFit();
    void listRowsLevelAfterAnalysis();
    void colours();
    void smallWindowScrolls();
    void qtTextsAreGerman();
    void screenshot();
};

void TestLayout::qtTextsAreGerman()
{
    // Qt's own texts (context menus, dialog buttons) come in German.
    QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), QStringLiteral("&Rückgängig"));
    // translate() looks up context and source text exactly and returns the English source when
    // nothing matches, so this fails if main did not install the translation.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
}

// Places are relative to the parent named in the row. The main boxes overlap by one pixel (0 + 49
// against 48, 120 + 273 against 392), and the gap from 97 to 120 holds the column numbers.
void TestLayout::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    // The control's name also serves as the row name, so a failure names the control. Without a
    // last argument the caption is empty, as expected of the memos.
    const auto row = [](const char* n, const char* p, int x, int y, int w, int h, const QString& c = {}) {
        QTest::newRow(n) << QString::fromLatin1(n) << QString::fromLatin1(p) << QRect(x, y, w, h) << c;
    };
    row("GroupBox1", "ClientArea", 0, 0, 857, 49, "Standartalphabet");
    row("GroupBox2", "ClientArea", 0, 48, 857, 49, "Geheimalphabet");
    row("GroupBox3", "ClientArea", 0, 120, 857, 273, "Chiffrierung/Dechiffrierung");
    row("GroupBox4", "ClientArea", 0, 392, 857, 481, QStringLiteral("Häufigkeitsverteilung"));
    row("Label27", "GroupBox3", 16, 24, 56, 18, "Klartext");
    row("Label28", "GroupBox3", 760, 24, 81, 18, "Geheimtext");
    row("Memo1", "GroupBox3", 16, 48, 241, 217);
    row("Memo2", "GroupBox3", 600, 48, 241, 217);
    row("Button27", "GroupBox3", 360, 64, 137, 25, "Chiffrieren");
    row("Button54", "GroupBox3", 360, 104, 137, 25, "Dechiffrieren");
    row("Edit1", "GroupBox3", 344, 160, 169, 21);
    row("Label29", "GroupBox3", 346, 192, 115, 13, QStringLiteral("Schlüsselwort an Stelle: "));
    // For an edit field the caption is its text at the start, here 0. UpDown1 stands flush against
    // it: 472 + 25 = 497.
    row("Edit2", "GroupBox3", 472, 184, 25, 21, "0");
    row("UpDown1", "GroupBox3", 497, 184, 16, 21);
    row("BitBtn1", "GroupBox3", 376, 224, 105, 25, QStringLiteral("S&chließen"));
    row("BitBtn2", "GroupBox4", 320, 16, 209, 25, QStringLiteral("Häufigkeitsverteilung berechnen"));
    row("GroupBox5", "GroupBox4", 24, 48, 225, 393, QStringLiteral("Häufigkeitsverteilung des Klartexts"));
    row("GroupBox6", "GroupBox4", 312, 48, 233, 393, QStringLiteral("Standart Häufigkeitsverteilung (Deutsch)"));
    row("GroupBox7", "GroupBox4", 608, 48, 225, 393, QStringLiteral("Häufigkeitsverteilung des Geiheimtexts"));
    row("Button55", "GroupBox4", 368, 448, 105, 25, "Code knacken");
    row("Button56", "GroupBox4", 488, 448, 137, 25, "Automatisch knacken");
    row("Button57", "GroupBox4", 640, 448, 105, 25, QStringLiteral("Analyse …"));
    row("Memo8", "GroupBox5", 56, 24, 25, 361);
    row("Memo9", "GroupBox5", 80, 24, 65, 361);
    row("Memo3", "GroupBox6", 16, 25, 25, 361);
    row("Memo4", "GroupBox6", 40, 25, 57, 361);
    row("Memo10", "GroupBox6", 104, 25, 25, 153);
    row("Memo7", "GroupBox6", 128, 25, 57, 153);
    row("Memo11", "GroupBox6", 104, 209, 25, 177);
    row("Memo12", "GroupBox6", 128, 209, 57, 177);
    row("Memo5", "GroupBox7", 16, 25, 25, 361);
    row("Memo6", "GroupBox7", 40, 25, 65, 361);
    row("Memo13", "GroupBox7", 120, 25, 25, 161);
    row("Memo14", "GroupBox7", 144, 25, 57, 161);
    row("Memo15", "GroupBox7", 120, 208, 25, 169);
    row("Memo16", "GroupBox7", 144, 208, 57, 169);
}

// Runs once per row on a new, untouched window, so the texts compared are those it starts with.
void TestLayout::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    TForm1 form;
    form.show();
    auto* w = control<QWidget>(form, name.toLatin1());
    // The geometry is relative to the parent, so the same numbers in another box would be a
    // different place; the parent is checked first.
    QCOMPARE(w->parentWidget()->objectName(), parent);
    if (qobject_cast<QLabel*>(w)) {
        // A label keeps its place and grows only as far as its text needs.
        QCOMPARE(w->pos(), geometry.topLeft());
        QCOMPARE(w->height(), geometry.height());
        QVERIFY(w->width() >= geometry.width());
        // For Label28, described as 81 wide, a text that measures 90 allows widths from 81 to 90,
        // and one that measures 70 allows only 81.
        QVERIFY(w->width() <= qMax(geometry.width(), w->fontMetrics().horizontalAdvance(qobject_cast<QLabel*>(w)->text())));
    } else {
        QCOMPARE(w->geometry(), geometry);
    }
    // Kinds of control without a branch below, such as the memos, leave this empty, which matches
    // their empty caption in the table.
    QString text;
    if (auto* g = qobject_cast<QGroupBox*>(w))
        text = g->title();
    else if (auto* l = qobject_cast<QLabel*>(w))
        text = l->text();
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        text = b->text();
    else if (auto* e = qobject_cast<QLineEdit*>(w))
        text = e->text();
    QCOMPARE(text, caption);
    // isVisible() is true only once the form itself is shown. Memo15 and Memo16 have a place in
    // the window but stay hidden.
    QCOMPARE(w->isVisible(), !name.startsWith("Memo15") && !name.startsWith("Memo16"));
}

void TestLayout::alphabetRowsAndColumnNumbers()
{
    TForm1 form;
    form.show();
    // The frame ends at 201 + 868 = 1069 and 213 + 910 = 1123. On a screen with less available
    // room the window is fitted to it, and these two checks fail.
    QCOMPARE(form.pos(), QPoint(201, 213));
    QCOMPARE(form.frameGeometry().size(), QSize(868, 910));
    for (int k = 1; k <= 26; ++k) {
        auto* plain = control<QPushButton>(form, QStringLiteral("Button%1").arg(k).toLatin1());
        // Button27 is the Chiffrieren command, so the cipher row skips that number: it runs from
        // Button28 for k = 1 to Button53 for k = 26.
        auto* cipher = control<QPushButton>(form, QStringLiteral("Button%1").arg(k + 27).toLatin1());
        auto* label = control<QLabel>(form, QStringLiteral("Label%1").arg(k).toLatin1());
        // Columns are 32 apart and buttons 25 wide, which leaves a gap of 7. The last column
        // starts at 16 + 32 * 25 = 816.
        const int left = 16 + 32 * (k - 1);
        QCOMPARE(plain->parentWidget()->objectName(), QStringLiteral("GroupBox1"));
        QCOMPARE(cipher->parentWidget()->objectName(), QStringLiteral("GroupBox2"));
        QCOMPARE(plain->geometry(), QRect(left, 16, 25, 25));
        QCOMPARE(cipher->geometry(), QRect(left, 16, 25, 25));
        // The number stands between the two upper boxes and the third, 8 right of its button's
        // edge; from 10 on it has two digits and twice the width.
        QCOMPARE(label->geometry(), QRect(left + 8, 104, k < 10 ? 6 : 12, 13));
        QCOMPARE(label->text(), QString::number(k));
        QVERIFY(!plain->isEnabled() && !cipher->isEnabled());
        QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
    }
    // A click on a row button does nothing.
    QTest::mouseClick(control<QPushButton>(form, "Button28"), Qt::LeftButton);
    QCOMPARE(cipherRowText(form), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
}

// Letters and shares are paired by position: Memo3 with Memo4 (26 entries), Memo10 with Memo7
// (10), Memo11 with Memo12 (12). Adding or moving an entry in one list means doing the same in its
// partner.
void TestLayout::referenceLists_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("lines");
    QTest::newRow("Memo3") << QByteArray("Memo3") << "E N I R S A T D H U L G C O M B F W K Z P V J Y X Q";
    QTest::newRow("Memo4") << QByteArray("Memo4")
                           << "17,5 9,8 7,7 7,2 7,1 6,5 6,1 4,9 4,5 4,3 3,5 3,0 2,9 2,7 2,5 1,9 1,7 1,7 1,3 1,1 0,9 0,8 0,3 0,03 0,03 0,03";
    QTest::newRow("Memo10") << QByteArray("Memo10") << "EN ER CH TE DE ND EI IE IN ES";
    QTest::newRow("Memo7") << QByteArray("Memo7") << "3,9 3,7 2,7 2,3 2,0 2,0 1,9 1,8 1,7 1,5";
    QTest::newRow("Memo11") << QByteArray("Memo11") << "EIN ICH NDE DIE UND DER CHE END GEN SCH CHT DEN";
    QTest::newRow("Memo12") << QByteArray("Memo12") << "1,2 1,1 0,9 0,9 0,9 0,9 0,8 0,8 0,7 0,7 0,6 0,6";
}

void TestLayout::referenceLists()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, lines);
    TForm1 form;
    QStringList expected = lines.split(' ');
    // A comma in the first entry marks a list of shares, whose entries are shown wrapped: 17,5
    // becomes ~ 17,5 %. Lists of letters are compared as they stand.
    if (expected.first().contains(','))
        for (auto& e : expected)
            e = QStringLiteral("~ %1 %").arg(e);
    QCOMPARE(paneText(form, name).split('\n'), expected);
    QVERIFY(control<QPlainTextEdit>(form, name)->isReadOnly());
    // Locale does not change the fixed texts, and commands never touch them.
    QLocale::setDefault(QLocale(QLocale::English));
    // The analysis writes the result lists and Button27 empties them again, so the fixed lists are
    // compared after both.
    typeInto(form, "Memo2", "abc");
    click(form, "BitBtn2");
    click(form, "Button27");
    QCOMPARE(paneText(form, name).split('\n'), expected);
}

void TestLayout::tabOrder()
{
    TForm1 form;
    form.show();
    // Without an active window there may be no focus widget, and the next line would read through
    // a null pointer.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Memo1"));
    // Memo1 stands at both ends, so the 23 Tab presses must come full circle. The disabled row
    // buttons and the hidden Memo15 and Memo16 take no focus and are not listed.
    const QStringList expected = {"Memo1", "Memo2", "BitBtn1", "Button54", "Edit1", "Edit2", "Button27",
                                  "BitBtn2", "Memo8", "Memo9", "Memo3", "Memo4", "Memo7", "Memo10",
                                  "Memo11", "Memo12", "Memo5", "Memo6", "Memo13", "Memo14", "Button55",
                                  "Button56", "Button57", "Memo1"};
    QStringList seen = {QApplication::focusWidget()->objectName()};
    for (int i = 1; i < expected.size(); ++i) {
        // The focus widget is asked for anew at each step, as every Tab moves it. The panes must
        // pass Tab on as well, instead of inserting it as a text editor does by default.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(seen, expected);
}

void TestLayout::captionsFit()
{
    TForm1 form;
    form.show();
    for (auto* b : form.findChildren<QPushButton*>())
        QVERIFY2(neededWidth(b) <= b->width(), qPrintable(b->objectName()));
    for (auto* l : form.findChildren<QLabel*>())
        QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->width(), qPrintable(l->objectName()));
    for (auto* g : form.findChildren<QGroupBox*>())
        QVERIFY2(g->fontMetrics().horizontalAdvance(g->title()) + 16 <= g->width(), qPrintable(g->objectName()));
    for (auto* m : form.findChildren<QPlainTextEdit*>()) {
        // The editable panes may hold text of any length and are left out; the read-only lists
        // must show theirs in full.
        if (!m->isReadOnly())
            continue;
        const QStringList lines = m->toPlainText().split('\n');
        for (const auto& line : lines)
            QVERIFY2(m->fontMetrics().horizontalAdvance(line) <= m->viewport()->width(), qPrintable(m->objectName()));
        // For the 26 rows of Memo4 in a height of 361 this allows a line spacing of 13 at most, as
        // 26 * 14 = 364 would cut off the last row.
        QVERIFY2(lines.size() * m->fontMetrics().lineSpacing() <= m->viewport()->height(), qPrintable(m->objectName()));
    }
    QCOMPARE(control<QLabel>(form, "Label27")->font().bold(), true);
    // pixelSize() is -1 for a font set in points, so this also demands a size given in pixels,
    // which does not vary with the screen's resolution.
    QCOMPARE(control<QLabel>(form, "Label27")->font().pixelSize(), 15);
}

void TestLayout::listRowsLevelAfterAnalysis()
{
    TForm1 form;
    form.show();
    typeInto(form, "Memo1", "Morgen regnet es in der ganzen Stadt, 1234567890");
    // The lower-case part contains each letter of the alphabet once, so no row of the cipher lists
    // has a count of zero.
    typeInto(form, "Memo2", "FKOIE JOEIJ EQEPA JGEOI XJWEJ PQXGQ qwertzuiopasdfghjklyxcvbnm");
    click(form, "BitBtn2");
    // Gives the top of row n in the form's coordinates, so that lists in different group boxes can
    // be compared. Each list entry is a text block of its own, counted from 0.
    const auto lineTop = [&](const char* name, int n) {
        auto* m = control<QPlainTextEdit>(form, name);
        QTextCursor c(m->document()->findBlockByNumber(n));
        return m->mapTo(&form, m->cursorRect(c).topLeft()).y();
    };
    const std::pair<const char*, const char*> pairs[] = {
        {"Memo8", "Memo9"}, {"Memo5", "Memo6"}, {"Memo3", "Memo4"}, {"Memo10", "Memo7"}, {"Memo11", "Memo12"}};
    for (auto [letters, percents] : pairs) {
        const int count = control<QPlainTextEdit>(form, letters)->document()->blockCount();
        // The shortest list here has 10 entries. An empty document still has one block, so without
        // this check an unfilled list would pass the loop.
        QVERIFY(count >= 10);
        for (int n = 0; n < count; ++n)
            QCOMPARE(lineTop(letters, n), lineTop(percents, n));
    }
    // The result lists stand level with the reference list in the middle.
    QCOMPARE(lineTop("Memo5", 25), lineTop("Memo3", 25));
}

void TestLayout::colours()
{
    TForm1 form;
    for (const char* pane : {"Memo1", "Memo2"})
        QCOMPARE(control<QWidget>(form, pane)->palette().color(QPalette::Base), QColor(160, 160, 164));
    // The lists show the face colour of the group behind them.
    for (const char* list : {"Memo3", "Memo5", "Memo13"}) {
        // With alpha 0 the list paints no background of its own, so what lies behind it shows
        // through.
        QCOMPARE(control<QWidget>(form, list)->palette().color(QPalette::Base).alpha(), 0);
        QCOMPARE(control<QPlainTextEdit>(form, list)->frameShape(), QFrame::NoFrame);
    }
    QVERIFY(control<QPushButton>(form, "BitBtn2")->isDefault());
    QVERIFY(!control<QPushButton>(form, "BitBtn1")->icon().isNull());
    QVERIFY(!control<QPushButton>(form, "BitBtn2")->icon().isNull());
}

void TestLayout::smallWindowScrolls()
{
    TForm1 form;
    form.show();
    auto* area = control<QScrollArea>(form, "ScrollArea");
    // Scroll bars settle after the window is shown, hence the waiting check. On a screen too small
    // for the whole window they would stay visible and this would fail.
    QTRY_VERIFY(!area->horizontalScrollBar()->isVisible() && !area->verticalScrollBar()->isVisible());
    const QRect before = control<QWidget>(form, "Memo2")->geometry();
    form.resize(400, 300);
    QTRY_VERIFY(area->horizontalScrollBar()->isVisible() && area->verticalScrollBar()->isVisible());
    // The contents are cut and scrolled, not laid out again: the pane keeps its place within its
    // group box.
    QCOMPARE(control<QWidget>(form, "Memo2")->geometry(), before);
}

void TestLayout::screenshot()
{
    TForm1 form;
    form.show();
    typeInto(form, "Memo1", "Morgen regnet es in der ganzen Stadt.");
    typeInto(form, "Edit1", "Schlüssel");
    typeInto(form, "Edit2", "3");
    // Enciphering has to come first: it provides the ciphertext to be analysed, and it empties the
    // result lists, which would leave them blank in the picture if it ran after the analysis.
    click(form, "Button27");
    click(form, "BitBtn2");
    // VALTRIN_BUILD_DIR must be defined as a quoted string, since QStringLiteral takes only a
    // literal. Each run replaces the previous picture.
    const QString path = QDir(QStringLiteral(VALTRIN_BUILD_DIR)).filePath(QStringLiteral("screenshot.png"));
    // The image format follows from the .png ending; save() returns false, and the test fails,
    // when the folder cannot be written.
    QVERIFY(form.grab().save(path));
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Needs the application object above, and has to come before the tests, as qtTextsAreGerman
    // relies on it.
    valtrin::InstallGermanTranslation();
    TestLayout test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestLayout.moc"
