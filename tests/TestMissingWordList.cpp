// SPDX-License-Identifier: GPL-3.0-or-later
// The window without its word list: it still breaks, and says once why it
// names no keyword from the list (a program of its own, as the list is read
// once per process).
#include <QTemporaryDir>
#include <QTest>

#include "WindowTest.h"


class TestMissingWordList : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void reportedOnce();

private:
    QTemporaryDir dir_;
};

void TestMissingWordList::initTestCase()
{
    // Before the list is first asked for, which is the first break.
    qputenv("VALTRIN_WOERTERLISTE", dir_.filePath("keine-liste").toUtf8());
}

void TestMissingWordList::reportedOnce()
{
    TForm1 form;
    form.show();
    typeInto(form, "Memo2", "Jir ep prd yshzf, tirf nsrh ep hxpfyyfr.");
    const SeenDialog first = whileClosingDialog([&] { click(form, "Button56"); });
    QVERIFY(first.shown);
    QVERIFY2(first.text.startsWith(QString::fromUtf8("Die Wörterliste \u201E") + dir_.filePath("keine-liste")
                                   + QString::fromUtf8("\u201C fehlt; Schlüsselwörter werden ohne sie gesucht.")),
             qPrintable(first.text));
    QVERIFY(!paneText(form, "Memo1").isEmpty());  // broken all the same
    const SeenDialog second = whileClosingDialog([&] { click(form, "Button56"); });
    QVERIFY(!second.text.contains(QString::fromUtf8("Wörterliste")));
}

QTEST_MAIN(TestMissingWordList)
#include "TestMissingWordList.moc"
