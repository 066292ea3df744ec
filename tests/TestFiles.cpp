// SPDX-License-Identifier: GPL-3.0-or-later
// Texts in and out by file: a file dropped on a pane or chosen with Ctrl+O
// opens there as one undo step, Ctrl+S saves a pane in UTF-8 or
// Windows-1252, and what cannot be opened or saved is said and changes
// nothing.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include "WindowTest.h"
#include "window/PaneFiles.h"

using namespace valtrin;

namespace {

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Drops a file on a pane as a file manager does: enter, then drop.
void dropFile(QWidget& form, const char* pane, const QString& path)
{
    QWidget* target = control<QPlainTextEdit>(form, pane)->viewport();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
}

// Runs action; the file dialog it opens gets `path` typed in, the filter
// `filter` chosen (when given), and is accepted.
void whileAnsweringFileDialog(const QString& path, const QString& filter, const std::function<void()>& action)
{
    struct Watcher : QObject {
        QString path, filter;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            auto* dialog = qobject_cast<QFileDialog*>(watched);
            if (dialog && event->type() == QEvent::Show)
                QTimer::singleShot(0, dialog, [this, dialog] {
                    if (!filter.isEmpty())
                        dialog->selectNameFilter(filter);
                    dialog->selectFile(path);
                    static_cast<QDialog*>(dialog)->accept();  // as the dialog's own button does
                });
            return false;
        }
    } watcher;
    watcher.path = path;
    watcher.filter = filter;
    qApp->installEventFilter(&watcher);
    action();
    qApp->removeEventFilter(&watcher);
}

}  // namespace

class TestFiles : public QObject {
    Q_OBJECT
private slots:
    void droppedFileOpens_data();
    void droppedFileOpens();
    void whatCannotBeOpenedChangesNothing_data();
    void whatCannotBeOpenedChangesNothing();
    void openWithCtrlO();
    void saveWithCtrlS_data();
    void saveWithCtrlS();
    void saveThatCannotBeDoneKeepsTheFile();
    void fileFromTheCommandLine();
    void contextMenuOffersFiles();
};

void TestFiles::droppedFileOpens_data()
{
    QTest::addColumn<QByteArray>("pane");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("UTF-8 on Klartext") << QByteArray("Memo1") << QByteArray("Grüße aus Köln, \xe2\x80\x9eZitat\xe2\x80\x9c ẞ") << QString::fromUtf8("Grüße aus Köln, \u201EZitat\u201C ẞ");
    QTest::newRow("Windows-1252 on Geheimtext") << QByteArray("Memo2") << QByteArray("Gr\xfc\xdf" "e \x80") << QString::fromUtf8("Grüße €");
    QTest::newRow("Windows line ends") << QByteArray("Memo1") << QByteArray("eins\r\nzwei\r\n") << "eins\nzwei\n";
    QTest::newRow("empty file") << QByteArray("Memo1") << QByteArray() << "";
}

// Dropped on a pane, a file's text replaces the pane's as one undo step.
void TestFiles::droppedFileOpens()
{
    QFETCH(QByteArray, pane);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    QTemporaryDir dir;
    TForm1 form;
    form.show();
    typeInto(form, pane.constData(), "vorher");
    dropFile(form, pane.constData(), writeFile(dir, "drop.txt", bytes));
    QCOMPARE(paneText(form, pane.constData()), shown);
    auto* memo = control<QPlainTextEdit>(form, pane.constData());
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(paneText(form, pane.constData()), QStringLiteral("vorher"));
}

void TestFiles::whatCannotBeOpenedChangesNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("said");
    QTest::newRow("NUL bytes") << QByteArray("PK\x03\x04\0\0binary", 12) << "ist keine Textdatei";
    QTest::newRow("mostly control characters") << QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08" "ab") << "ist keine Textdatei";
    QTest::newRow("over 16 MB") << QByteArray(PaneFiles::kLargestFile + 1, 'a') << "valtrin-cli";
    QTest::newRow("a folder") << QByteArray() << "ist ein Ordner";
}

void TestFiles::whatCannotBeOpenedChangesNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, said);
    QTemporaryDir dir;
    const QString path = said.contains("Ordner") ? dir.path() : writeFile(dir, "datei.bin", bytes);
    TForm1 form;
    form.show();
    typeInto(form, "Memo1", "bleibt");
    const SeenDialog seen = whileClosingDialog([&] { dropFile(form, "Memo1", path); });
    QVERIFY(seen.shown);
    QVERIFY2(seen.text.contains(said), qPrintable(seen.text));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(paneText(form, "Memo1"), QStringLiteral("bleibt"));
    QVERIFY(!control<QPlainTextEdit>(form, "Memo1")->document()->isUndoAvailable());
}

// Ctrl+O in the focused pane asks for a file and opens it there, not in the other pane.
void TestFiles::openWithCtrlO()
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "geheim.txt", "ABCDE FGHIJ");
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));  // shortcuts go to the active window's focus
    typeInto(form, "Memo1", "Klartext bleibt");
    auto* memo = control<QPlainTextEdit>(form, "Memo2");
    memo->setFocus();
    whileAnsweringFileDialog(path, {}, [&] { QTest::keyClick(memo, Qt::Key_O, Qt::ControlModifier); });
    QCOMPARE(paneText(form, "Memo2"), QStringLiteral("ABCDE FGHIJ"));
    QCOMPARE(paneText(form, "Memo1"), QStringLiteral("Klartext bleibt"));
}

void TestFiles::saveWithCtrlS_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("UTF-8") << "Text in UTF-8 (*.txt)" << QByteArray("Grüße\nzwei €");
    QTest::newRow("Windows-1252") << "Text in Windows-1252 (*.txt)" << QByteArray("Gr\xfc\xdf" "e\nzwei \x80");
}

void TestFiles::saveWithCtrlS()
{
    QFETCH(QString, filter);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    typeInto(form, "Memo1", QString::fromUtf8("Grüße\nzwei €"));
    auto* memo = control<QPlainTextEdit>(form, "Memo1");
    memo->setFocus();
    const QString path = dir.filePath("klar.txt");
    whileAnsweringFileDialog(path, filter, [&] { QTest::keyClick(memo, Qt::Key_S, Qt::ControlModifier); });
    QCOMPARE(readFile(path), bytes);
}

// A save that cannot be done says why, and the file there stays as it was:
// Windows-1252 lacks a character of the text, or the folder is missing.
void TestFiles::saveThatCannotBeDoneKeepsTheFile()
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "alt.txt", "alter Inhalt");
    TForm1 form;
    form.show();
    typeInto(form, "Memo1", QString::fromUtf8("Stra\u0161e"));  // š is in Windows-1252, ā is not
    typeInto(form, "Memo1", QString::fromUtf8("M\u0101ori"));
    PaneFiles* files = control<QPlainTextEdit>(form, "Memo1")->findChild<PaneFiles*>();
    QVERIFY(files);
    SeenDialog seen = whileClosingDialog([&] { QVERIFY(!files->save(path, PaneFiles::Encoding::Cp1252)); });
    QVERIFY2(seen.text.contains("Windows-1252 nicht kennt"), qPrintable(seen.text));
    QCOMPARE(readFile(path), QByteArray("alter Inhalt"));
    seen = whileClosingDialog([&] { QVERIFY(!files->save(dir.filePath("fehlt/neu.txt"), PaneFiles::Encoding::Utf8)); });
    QVERIFY2(seen.text.contains("kann nicht gespeichert werden"), qPrintable(seen.text));
    QVERIFY(files->save(path, PaneFiles::Encoding::Utf8));
    QCOMPARE(readFile(path), QString::fromUtf8("M\u0101ori").toUtf8());
}

// valtrin DATEI opens the file into "Klartext".
void TestFiles::fileFromTheCommandLine()
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "brief.txt", "Lieber Freund");
    TForm1 form;
    form.show();
    form.OpenFromCommandLine({QStringLiteral("valtrin"), path});
    QCOMPARE(paneText(form, "Memo1"), QStringLiteral("Lieber Freund"));
    QVERIFY(paneText(form, "Memo2").isEmpty());
}

void TestFiles::contextMenuOffersFiles()
{
    TForm1 form;
    form.show();
    auto* memo = control<QPlainTextEdit>(form, "Memo2");
    QStringList offered;
    for (QAction* action : memo->actions())
        offered << action->text() + QLatin1Char('|') + action->shortcut().toString();
    QCOMPARE(offered, (QStringList{QString::fromUtf8("Datei öffnen …|Ctrl+O"), QString::fromUtf8("Speichern unter …|Ctrl+S")}));
    QCOMPARE(memo->contextMenuPolicy(), Qt::CustomContextMenu);
}

QTEST_MAIN(TestFiles)
#include "TestFiles.moc"
