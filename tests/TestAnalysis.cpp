// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis window, opened from the main window as a user opens it: the
// chart's values, pairs and triples, and breaking by hand.
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QLocale>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>

#include <QGraphicsTextItem>
#include <QScrollArea>
#include <QScrollBar>
#include <QScreen>
#include "WindowTest.h"
#include "window/AnalysisWindow.h"
#include "window/ExceptionDialog.h"

namespace {

// A small fixture: "ABBA" in the plaintext pane, the ciphertext of a
// made-up text in the other (7 E, 3 N, 2 X: 12 letters).
const QString kPlain = QStringLiteral("ABBA");
// The spaces count too: the tests by hand compare the decryption with this text whole, groups
// included.
const QString kCipher = QStringLiteral("EEEEE EENNN XX");

// Goes through the button of the main window and finds the result by its object name among the
// form's children. The form must therefore outlive the pointer returned. A missing window ends the
// program with qFatal, because the QVERIFY macro cannot be used in a function that returns a
// value.
QWidget* openAnalysis(TForm1& form)
{
    click(form, "Button57");
    auto* window = form.findChild<QWidget*>(QStringLiteral("AnalysisWindow"));
    if (!window)
        qFatal("no analysis window");
    return window;
}

// Looks the bar set up by its label in the chart's first series, which must be a bar series. The
// values are copied out, so a list taken before a change of the chart can still be used after it;
// to see the change, call this again.
QList<qreal> seriesValues(QWidget* window, const char* set)
{
    auto* view = control<QChartView>(*window, "Chart");
    auto* series = qobject_cast<QBarSeries*>(view->chart()->series().first());
    for (QBarSet* s : series->barSets())
        if (s->label() == QLatin1String(set)) {
            QList<qreal> values;
            for (int i = 0; i < s->count(); ++i)
                values << s->at(i);
            return values;
        }
    qFatal("no bar set %s", set);
    return {};
}

QString decryption(QWidget* window) { return control<QTextEdit>(*window, "HandDecryption")->toPlainText(); }

// Sends real key presses to the field named after the cipher letter, so the window reacts as it
// does to a user. The temporary byte array behind constData() lives until the end of the full
// expression, long enough for the lookup.
void typeLetter(QWidget* window, char cipher, const char* plain)
{
    auto* edit = control<QLineEdit>(*window, QStringLiteral("Hand%1").arg(QChar(cipher)).toLatin1().constData());
    edit->setFocus();
    QTest::keyClicks(edit, QString::fromLatin1(plain));
}

QString handLetter(QWidget* window, char cipher)
{
    return control<QLineEdit>(*window, QStringLiteral("Hand%1").arg(QChar(cipher)).toLatin1().constData())->text();
}

}  // namespace

// Each test builds its own main window and opens the analysis from it, so no text, key or guess
// carries over from one test to the next.
class TestAnalysis : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before each test function and each data row, so a locale changed
    // elsewhere cannot leak in. The expected shares are written the German way, as in "54,54 %".
    void init() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void opensOnceAndRaises();
    void chartByLetterAndByRank();
    void pairsAndTriples();
    void handGuessSwapsAndDecryptsLive();
    void startsFromTheRowOrABreaker();
    void breakerOnNoLetters();
    void judgementKeepsTheSizeAndGoesWithAHandEdit();
    void everyRankLabelReadable();
    void fitsTheSmallScreen();
    void applyThenDechiffrierenGivesTheSameText();
    void followsTheFrequencyAnalysis();
    void savesChart_data();
    void savesChart();
    void screenshot();
};

// Closing must only hide the window: the pointer is used again after close(), and a second click
// has to bring back the same object.
void TestAnalysis::opensOnceAndRaises()
{
    TForm1 form;
    form.show();
    QWidget* first = openAnalysis(form);
    QVERIFY(first->isVisible());
    QVERIFY(!first->isModal());
    QCOMPARE(first->windowTitle(), QStringLiteral("Analyse"));
    first->close();
    QCOMPARE(openAnalysis(form), first);  // the same window again
    QVERIFY(first->isVisible());
    // Counts hidden windows as well, so a second one created and left unseen would be noticed.
    QCOMPARE(form.findChildren<QWidget*>(QStringLiteral("AnalysisWindow")).size(), 1);
}

// By letter, a bar's index is the letter's distance from A, so E is 4 and X is 23. By rank, the
// index is the place in descending order of share, and each bar set is ordered by its own shares.
void TestAnalysis::chartByLetterAndByRank()
{
    TForm1 form;
    typeInto(form, "Memo1", kPlain);
    typeInto(form, "Memo2", kCipher);
    QWidget* window = openAnalysis(form);
    QList<qreal> plain = seriesValues(window, "Klartext"), cipher = seriesValues(window, "Geheimtext");
    QCOMPARE(plain.size(), 26);
    QCOMPARE(plain[0], 50.0);  // A
    QCOMPARE(plain[1], 50.0);  // B
    QCOMPARE(cipher[4], 58.33);  // E: 7 of 12, truncated to hundredths as in the lists
    QCOMPARE(cipher[13], 25.0);  // N
    // 2 of 12 is 16.666..., so rounding would give 16.67 here; this value tells truncation from
    // rounding, which E's 58.333... does not.
    QCOMPARE(cipher[23], 16.66);  // X
    QCOMPARE(seriesValues(window, "Deutsch")[4], 17.5);  // E in the reference list

    control<QRadioButton>(*window, "ByRankButton")->click();
    cipher = seriesValues(window, "Geheimtext");
    // Only three different letters occur, so the fourth rank is already 0.
    QCOMPARE(cipher.mid(0, 4), (QList<qreal>{58.33, 25.0, 16.66, 0.0}));
    const QList<qreal> german = seriesValues(window, "Deutsch");
    QCOMPARE(german.mid(0, 3), (QList<qreal>{17.5, 9.8, 7.7}));  // E, N, I
    // Read backwards the values must rise, which means they fall from the first rank on; equal
    // neighbours are allowed.
    QVERIFY(std::is_sorted(german.rbegin(), german.rend()));
    control<QRadioButton>(*window, "ByLetterButton")->click();
    QCOMPARE(seriesValues(window, "Geheimtext")[4], 58.33);
}

void TestAnalysis::pairsAndTriples()
{
    TForm1 form;
    typeInto(form, "Memo2", kCipher);
    QWidget* window = openAnalysis(form);
    auto* pairs = control<QTableWidget>(*window, "PairsTable");
    // Pairs run across the group spaces: EE 6, EN 1, NN 2, NX 1, XX 1 of 11.
    QCOMPARE(pairs->item(0, 0)->text(), QStringLiteral("EE"));
    // 6 of 11 is 54.545..., cut to hundredths and not rounded to 54,55.
    QCOMPARE(pairs->item(0, 1)->text(), QStringLiteral("54,54 %"));
    QCOMPARE(pairs->item(1, 0)->text(), QStringLiteral("NN"));
    QCOMPARE(pairs->item(0, 2)->text(), QStringLiteral("EN"));  // German's beside them
    QCOMPARE(pairs->item(0, 3)->text(), QStringLiteral("3,90 %"));
    auto* triples = control<QTableWidget>(*window, "TriplesTable");
    // The 12 letters hold 10 triples, and EEE makes up 5 of them (seven E in a row); the others
    // occur once each.
    QCOMPARE(triples->item(0, 0)->text(), QStringLiteral("EEE"));
    QCOMPARE(triples->item(0, 2)->text(), QStringLiteral("EIN"));
}

// The guess must stay a permutation of the alphabet, so giving a cipher letter a plain letter
// already in use swaps the two. The decryption has to follow at once, without a button being
// pressed.
void TestAnalysis::handGuessSwapsAndDecryptsLive()
{
    TForm1 form;
    typeInto(form, "Memo2", kCipher);
    QWidget* window = openAnalysis(form);
    // The row is A to Z: each letter stands for itself.
    QCOMPARE(decryption(window), kCipher);
    typeLetter(window, 'X', "e");  // X stands for E now; E takes X
    QCOMPARE(handLetter(window, 'X'), QStringLiteral("E"));
    QCOMPARE(handLetter(window, 'E'), QStringLiteral("X"));
    QCOMPARE(decryption(window), QStringLiteral("XXXXX XXNNN EE"));
    // Letters set by hand stand apart from the rest.
    auto* view = control<QTextEdit>(*window, "HandDecryption");
    QTextCursor c(view->document());
    c.setPosition(13);  // after the first E of "EE"
    QCOMPARE(c.charFormat().fontWeight(), int(QFont::Bold));
    // The first character is an X that came from cipher E. E got it through the swap and not by
    // typing, so it must not be bold.
    c.setPosition(1);
    QVERIFY(c.charFormat().fontWeight() != int(QFont::Bold));
    typeLetter(window, 'N', "7");  // not a letter: nothing changes
    QCOMPARE(handLetter(window, 'N'), QStringLiteral("N"));
    control<QPushButton>(*window, "ResetButton")->click();
    QCOMPARE(decryption(window), kCipher);
}

// The sender knows the key and the receiver has only the ciphertext. This separates the starting
// points of the guess: the row shown in the main window, the ranks of the letters, and the
// breaker's answer.
void TestAnalysis::startsFromTheRowOrABreaker()
{
    const QString prose = QStringLiteral("Am Abend kamen die Fischer mit ihren Booten in den kleinen Hafen zurück. "
                                         "Der Wind hatte sich gelegt, und über dem Wasser lag ein feiner Nebel.");
    TForm1 sender;
    typeInto(sender, "Memo1", prose);
    typeInto(sender, "Edit1", "Fischerboot");
    typeInto(sender, "Edit2", "7");
    click(sender, "Button27");
    // The guess starts from the row the main window shows.
    QVERIFY(decryption(openAnalysis(sender)).startsWith(QStringLiteral("AMABE NDKAM")));

    // A second form is needed because the sender's fields still hold the key, and its analysis
    // would start from the solved row.
    TForm1 receiver;  // without the key: the row is A to Z
    typeInto(receiver, "Memo2", paneText(sender, "Memo2"));
    QWidget* window = openAnalysis(receiver);
    QCOMPARE(decryption(window), paneText(sender, "Memo2"));
    control<QPushButton>(*window, "FromRankButton")->click();
    // The most frequent cipher letters stand for German's most frequent letters.
    QString byRank;
    // findChildren follows the object tree and does not sort by name, so the letters checked below
    // are those of the first three fields there. The prefix leaves out other line edits, and the
    // type leaves out HandDecryption.
    for (auto* edit : window->findChildren<QLineEdit*>())
        if (edit->objectName().startsWith(QStringLiteral("Hand")))
            byRank += edit->text();
    QCOMPARE(byRank.left(3), QStringLiteral("ENI"));
    control<QPushButton>(*window, "FromBreakerButton")->click();
    // The breaker has to reach the same plaintext as the sender's row did above, this time without
    // the keyword.
    QVERIFY(decryption(window).startsWith(QStringLiteral("AMABE NDKAM")));
    QCOMPARE(control<QLabel>(*window, "JudgementLabel")->text(), QStringLiteral("Automatisch knacken: sicher."));
}

// Digits and punctuation leave the breaker nothing to work on. The window has to say so and show
// an empty decryption.
void TestAnalysis::breakerOnNoLetters()
{
    TForm1 form;
    typeInto(form, "Memo2", QStringLiteral("12 345 ?!"));
    QWidget* window = openAnalysis(form);
    control<QPushButton>(*window, "FromBreakerButton")->click();
    QCOMPARE(control<QLabel>(*window, "JudgementLabel")->text(), QStringLiteral("Der Geheimtext enthält keine Buchstaben."));
    QVERIFY(decryption(window).isEmpty());
    // The override cursor belongs to the whole application, so one left set on this early way out
    // would stay over all windows.
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
}

// A long judgement wraps where it stands: the window keeps its size. It
// speaks of the breaker's answer, so a letter changed by hand removes it.
void TestAnalysis::judgementKeepsTheSizeAndGoesWithAHandEdit()
{
    TForm1 form;
    // 30 letters of a general alphabet: broken, but not for sure (a long judgement).
    typeInto(form, "Memo2", QStringLiteral("QBFZJ ZDBFQ HZQOL JDVTH XTPZS QZOFH"));
    QWidget* window = openAnalysis(form);
    window->show();
    // The size is only settled once the window is on the screen; taken earlier, it could change
    // for reasons that have nothing to do with the label.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QSize before = window->size();
    control<QPushButton>(*window, "FromBreakerButton")->click();
    auto* judgement = control<QLabel>(*window, "JudgementLabel");
    // Makes sure the judgement is really long; a short one would keep the size without any
    // wrapping and prove nothing.
    QVERIFY(judgement->text().size() > 60);
    // Layout requests caused by the new text wait in the event queue. Without handling them the
    // old size would be compared with itself.
    QCoreApplication::processEvents();
    QCOMPARE(window->size(), before);
    typeLetter(window, 'Z', "Q");
    QVERIFY(judgement->text().isEmpty());
}

// By rank, every label of the axis shows its number (none cut to "…").
void TestAnalysis::everyRankLabelReadable()
{
    TForm1 form;
    typeInto(form, "Memo2", kCipher);
    QWidget* window = openAnalysis(form);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    control<QRadioButton>(*window, "ByRankButton")->click();
    auto* view = control<QChartView>(*window, "Chart");
    view->grab();  // lays the chart out as painting does
    QStringList shown;
    // The scene mixes bars, lines and texts, so the cast picks out the text items. Graphics items
    // are not QObjects in general, hence dynamic_cast and not qobject_cast.
    for (QGraphicsItem* item : view->scene()->items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item))
            shown << text->toPlainText();
    for (int rank = 1; rank <= 26; ++rank)
        QVERIFY2(shown.contains(QString::number(rank)), qPrintable(shown.join(QLatin1Char('|'))));
    QVERIFY(!shown.join(QString()).contains(QChar(0x2026)));
}

// On the headless 800 x 800 screen the window lies within the screen and scrolls.
void TestAnalysis::fitsTheSmallScreen()
{
    TForm1 form;
    QWidget* window = openAnalysis(form);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QRect available = window->screen()->availableGeometry();
    // Checks the condition the test rests on: on a wider screen the window might fit without
    // scrolling.
    QVERIFY(available.width() < 1040);
    // The frame may reach its final place only after some events, so this check is repeated until
    // it holds or times out.
    QTRY_VERIFY(available.contains(window->frameGeometry()));
    auto* area = control<QScrollArea>(*window, "AnalysisScrollArea");
    QTRY_VERIFY(area->verticalScrollBar()->isVisible() || area->horizontalScrollBar()->isVisible());
    area->ensureWidgetVisible(control<QWidget>(*window, "ApplyButton"));
    // A region that is not empty means that at least part of the button can be seen after
    // scrolling.
    QVERIFY(!control<QWidget>(*window, "ApplyButton")->visibleRegion().isEmpty());
}

// Applying a guess must put both its text and a matching key into the main window. Button54 proves
// the key, since deciphering Memo2 with it has to give the text that is already there.
void TestAnalysis::applyThenDechiffrierenGivesTheSameText()
{
    TForm1 form;
    form.show();
    typeInto(form, "Memo2", QStringLiteral("QXEEN NQX"));
    typeInto(form, "Memo1", QStringLiteral("mein eigener Text"));
    typeInto(form, "Edit1", "alt");
    QWidget* window = openAnalysis(form);
    typeLetter(window, 'Q', "d");
    typeLetter(window, 'X', "i");
    typeLetter(window, 'N', "s");
    const QString guess = decryption(window);
    QCOMPARE(guess.left(3), QStringLiteral("DIE"));
    control<QPushButton>(*window, "ApplyButton")->click();
    // The guess reads DIEES SDI. Taking out the spaces and putting one back after five letters
    // gives the groups the pane must show, however the guess itself was spaced.
    QCOMPARE(paneText(form, "Memo1"), QString(guess).remove(' ').insert(5, ' '));
    const QString applied = paneText(form, "Memo1");
    click(form, "Button54");
    QCOMPARE(paneText(form, "Memo1"), applied);
    // Each write was one undo step of its control.
    auto* memo1 = control<QPlainTextEdit>(form, "Memo1");
    memo1->setFocus();
    // A single undo must bring back the user's own text although two buttons have acted since, so
    // the equal result of Button54 may not add a step.
    QTest::keyClick(memo1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(paneText(form, "Memo1"), QStringLiteral("mein eigener Text"));
    auto* edit1 = control<QLineEdit>(form, "Edit1");
    edit1->setFocus();
    // Edit1 keeps its own undo history, so the keyword replaced by applying comes back separately.
    QTest::keyClick(edit1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit1->text(), QStringLiteral("alt"));
}

// The open window takes up new text in two ways: through the main window's own frequency analysis
// (BitBtn2) and through its refresh button. With NNNN the share of N is 4 of 4, or 100.
void TestAnalysis::followsTheFrequencyAnalysis()
{
    TForm1 form;
    QWidget* window = openAnalysis(form);
    QCOMPARE(seriesValues(window, "Geheimtext")[4], 0.0);
    typeInto(form, "Memo2", kCipher);
    click(form, "BitBtn2");
    QCOMPARE(seriesValues(window, "Geheimtext")[4], 58.33);
    typeInto(form, "Memo2", QStringLiteral("NNNN"));
    control<QPushButton>(*window, "RefreshButton")->click();
    QCOMPARE(seriesValues(window, "Geheimtext")[13], 100.0);
}

void TestAnalysis::savesChart_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("start");
    // The hex escape ends at P, which is no hex digit, so the PNG row holds four bytes: 0x89 and
    // the three letters.
    QTest::newRow("PNG") << "anteile.png" << QByteArray("\x89PNG");
    QTest::newRow("SVG") << "anteile.svg" << QByteArray("<?xml");
}

void TestAnalysis::savesChart()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, start);
    TForm1 form;
    typeInto(form, "Memo2", kCipher);
    // The cast gives access to saveChart, which takes a path directly, so no file dialog has to be
    // worked in the test.
    auto* window = qobject_cast<AnalysisWindow*>(openAnalysis(form));
    QVERIFY(window);
    QTemporaryDir dir;
    QVERIFY(window->saveChart(dir.filePath(file)));
    QFile saved(dir.filePath(file));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // Five bytes cover the longer of the two beginnings; startsWith lets the four of the PNG match
    // as well.
    QVERIFY(saved.read(5).startsWith(start));
    QVERIFY(!window->saveChart(dir.filePath(QStringLiteral("fehlt/") + file)));  // no such folder
}

// Compares no pixels: it fails only if the picture cannot be written. The letter typed at H makes
// the image show a guess changed by hand.
void TestAnalysis::screenshot()
{
    TForm1 form;
    form.show();
    typeInto(form, "Memo1", QStringLiteral("Am Abend kamen die Fischer mit ihren Booten in den kleinen Hafen zurück. "
                                           "Der Wind hatte sich gelegt, und über dem Wasser lag ein feiner Nebel."));
    typeInto(form, "Edit1", "Fischerboot");
    typeInto(form, "Edit2", "7");
    click(form, "Button27");
    click(form, "BitBtn2");
    QWidget* window = openAnalysis(form);
    typeLetter(window, 'H', "e");
    const QString path = QDir(QStringLiteral(VALTRIN_BUILD_DIR)).filePath(QStringLiteral("analysis.png"));
    QVERIFY(window->grab().save(path));
}

// The application object has to exist before the first widget, and the translation is installed
// before a window is built. qExec returns the number of failed tests, so the exit code is 0 only
// if all passed.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    valtrin::InstallGermanTranslation();
    TestAnalysis test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestAnalysis.moc"
