// SPDX-License-Identifier: GPL-3.0-or-later
// Text between the controls and the program: conversion to and from
// Windows-1252, the fields' length, the message boxes' title and full stop.
#include <QGuiApplication>
#include <QLocale>
#include <QRegularExpression>

#include "WindowTest.h"
#include "window/ControlText.h"
#include "window/ExceptionDialog.h"

using namespace valtrin;

// Checks the path of text from controls into the program and back. The title, full stop and code
// page rules are tested on the functions alone, with tables of data rows; the rest writes to and
// reads from the controls of a real main window. Strings on the program's side hold Windows-1252
// bytes, those on the controls' side Unicode, so most expectations exist in two forms.
class TestControlText : public QObject {
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    void applicationTitle_data();
    void applicationTitle();
    void fullStopRule_data();
    void fullStopRule();
    void nulEndsWrittenText();
    void controlTextConversion_data();
    void controlTextConversion();
    void paneLinesJoinedByCrLf();
    void fieldsTakeAnyLength();
};

// The title is the file name up to its first full stop, with the first letter kept as it is and
// the rest in lower case: TestWindow gives Testwindow, while valtrin keeps its small v.
void TestControlText::applicationTitle_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("upper case with extension") << "C:/Programme/TOOL.EXE" << "Tool";
    QTest::newRow("lower case") << "/usr/bin/valtrin" << "valtrin";
    QTest::newRow("first full stop") << "/opt/Valtrin.Chiffre.bin" << "Valtrin";
    QTest::newRow("mixed case") << "/x/TestWindow" << "Testwindow";
}

void TestControlText::applicationTitle()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(ApplicationTitle(path), title);
}

// A full stop is added only after a letter or digit; a message ending in punctuation, or an empty
// one, stays as it is.
void TestControlText::fullStopRule_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << QByteArray("Fehler") << "Fehler.";
    QTest::newRow("digit") << QByteArray("Fehler 7") << "Fehler 7.";
    QTest::newRow("full stop") << QByteArray("Fehler.") << "Fehler.";
    QTest::newRow("apostrophe") << QByteArray("'x'") << "'x'";
    QTest::newRow("comma") << QByteArray("a,") << "a,";
    // Byte 0xFC is ü in Windows-1252 and counts as a letter, though it lies outside ASCII.
    QTest::newRow("umlaut") << QByteArray("gr\xFC") << QStringLiteral("grü.");
    QTest::newRow("empty") << QByteArray("") << "";
}

void TestControlText::fullStopRule()
{
    QFETCH(QByteArray, message);
    QFETCH(QString, shown);
    QCOMPARE(ExceptionText(message.toStdString()), shown);
}

void TestControlText::nulEndsWrittenText()
{
    TForm1 form;
    // The length must be given: built from the pointer alone, the string would already end at the
    // NUL and the test would check nothing.
    const std::string text("AB\0CD", 5);
    WriteText(control<QPlainTextEdit>(form, "Memo1"), text);
    WriteText(control<QLineEdit>(form, "Edit1"), text);
    WriteText(control<QAbstractButton>(form, "Button28"), text);
    QCOMPARE(paneText(form, "Memo1"), QStringLiteral("AB"));
    QCOMPARE(control<QLineEdit>(form, "Edit1")->text(), QStringLiteral("AB"));
    QCOMPARE(control<QAbstractButton>(form, "Button28")->text(), QStringLiteral("AB"));
    QCOMPARE(ReadText(control<QPlainTextEdit>(form, "Memo1")), std::string("AB"));
}

void TestControlText::controlTextConversion_data()
{
    QTest::addColumn<QString>("unicode");
    QTest::addColumn<QByteArray>("ansi");
    QTest::newRow("umlauts") << QStringLiteral("äöüÄÖÜß") << QByteArray("\xE4\xF6\xFC\xC4\xD6\xDC\xDF");
    // These characters lie in the range 0x80 to 0x9F, where Windows-1252 differs from Latin-1.
    QTest::newRow("euro and quotes") << QStringLiteral("€„“…") << QByteArray("\x80\x84\x93\x85");
    QTest::newRow("s caron") << QStringLiteral("š") << QByteArray("\x9A");
    QTest::newRow("cyrillic") << QStringLiteral("Жк") << QByteArray("??");
    // The emoji takes two UTF-16 units but must become one question mark, not two.
    QTest::newRow("emoji is one character") << QStringLiteral("a😀b") << QByteArray("a?b");
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << QByteArray("?");
}

void TestControlText::controlTextConversion()
{
    QFETCH(QString, unicode);
    QFETCH(QByteArray, ansi);
    const std::string converted = ToAnsi(unicode);
    QCOMPARE(QByteArray(converted.data(), converted.size()), ansi);
    // A question mark no longer tells which character it replaced, so only rows without one can
    // make the way back.
    if (!ansi.contains('?'))
        QCOMPARE(FromAnsi(converted), unicode);
}

void TestControlText::paneLinesJoinedByCrLf()
{
    TForm1 form;
    typeInto(form, "Memo2", "ab\ncd");
    // The pane parts its lines with a single line feed, while the program sees CR LF. Writing must
    // turn the pair back into one break, or an empty line would appear.
    QCOMPARE(ReadText(control<QPlainTextEdit>(form, "Memo2")), std::string("ab\r\ncd"));
    WriteText(control<QPlainTextEdit>(form, "Memo2"), "x\r\ny");
    QCOMPARE(paneText(form, "Memo2"), QStringLiteral("x\ny"));
}

// The fields take text of any length: a keyword's last letter after 40 000
// others still counts.
void TestControlText::fieldsTakeAnyLength()
{
    TForm1 form;
    form.show();
    auto* edit = control<QLineEdit>(form, "Edit1");
    edit->setFocus();
    // The length lies above 32767, the default limit of QLineEdit, which would cut off the final
    // z.
    edit->insert(QString(40000, QLatin1Char('a')) + QLatin1Char('z'));
    QCOMPARE(edit->text().size(), 40001);
    typeInto(form, "Memo1", "ab");
    click(form, "Button27");
    // Repeated letters count once, so the keyword shrinks to AZ and the row goes on with B, the
    // first letter not used. Had the z been lost, the row would start with ABC.
    QCOMPARE(cipherRowText(form).left(3), QStringLiteral("AZB"));
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    InstallGermanTranslation();
    QApplication::setQuitOnLastWindowClosed(true);
    TestControlText test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestControlText.moc"
