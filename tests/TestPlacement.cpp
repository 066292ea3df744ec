// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on a small screen: fitted to the available area, scroll
// bars only where the window is cut. Runs on the headless platform's 800 x 800.
#include <QLocale>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include "WindowTest.h"
#include "window/ExceptionDialog.h"
#include "window/Placement.h"

using namespace valtrin;

class TestPlacement : public QObject {
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    void fitToScreen_data();
    void fitToScreen();
    void windowFitsTheScreen();
};

void TestPlacement::fitToScreen_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<int>("scrollBar");
    QTest::addColumn<QRect>("frame");
    QTest::newRow("large screen") << QRect(0, 0, 1920, 1200) << 0 << QRect(201, 213, 868, 910);
    QTest::newRow("exactly enough") << QRect(0, 0, 1069, 1123) << 0 << QRect(201, 213, 868, 910);
    QTest::newRow("1366 x 768") << QRect(0, 0, 1366, 768) << 0 << QRect(201, 0, 868, 768);
    QTest::newRow("taskbar at the top") << QRect(0, 40, 1366, 728) << 0 << QRect(201, 40, 868, 728);
    QTest::newRow("narrow and low") << QRect(0, 0, 1024, 600) << 0 << QRect(156, 0, 868, 600);
    QTest::newRow("headless 800 x 800") << QRect(0, 0, 800, 800) << 0 << QRect(0, 0, 800, 800);
    QTest::newRow("second screen to the right") << QRect(1920, 0, 1366, 768) << 0 << QRect(1920, 0, 868, 768);
    // Cut in height only: wider by the vertical scroll bar, so no horizontal one is needed.
    QTest::newRow("1366 x 768, scroll bar") << QRect(0, 0, 1366, 768) << 14 << QRect(201, 0, 882, 768);
    QTest::newRow("narrow and low, scroll bar") << QRect(0, 0, 1024, 600) << 14 << QRect(142, 0, 882, 600);
    QTest::newRow("scroll bar where only the bar fits") << QRect(0, 0, 875, 768) << 14 << QRect(0, 0, 875, 768);
    QTest::newRow("cut both ways, scroll bar") << QRect(0, 0, 800, 800) << 14 << QRect(0, 0, 800, 800);
    QTest::newRow("cut in width only, scroll bar") << QRect(0, 0, 800, 1200) << 14 << QRect(0, 213, 800, 924);
}

void TestPlacement::fitToScreen()
{
    QFETCH(QRect, available);
    QFETCH(int, scrollBar);
    QFETCH(QRect, frame);
    QCOMPARE(FitToScreen(kDescribedFrame, available, scrollBar), frame);
}

void TestPlacement::windowFitsTheScreen()
{
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QRect available = form.screen()->availableGeometry();
    QVERIFY(available.width() < 868);  // this platform's screen is the small one
    QTRY_COMPARE(form.frameGeometry(), FitToScreen(kDescribedFrame, available));
    // What does not fit scrolls into view; nothing moved inside.
    auto* area = control<QScrollArea>(form, "ScrollArea");
    QTRY_VERIFY(area->verticalScrollBar()->isVisible());
    QCOMPARE(control<QWidget>(form, "Button56")->geometry(), QRect(488, 448, 137, 25));
    area->ensureWidgetVisible(control<QWidget>(form, "Button56"));
    QVERIFY(control<QWidget>(form, "Button56")->visibleRegion().boundingRect().size() == QSize(137, 25));
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    InstallGermanTranslation();
    TestPlacement test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestPlacement.moc"
