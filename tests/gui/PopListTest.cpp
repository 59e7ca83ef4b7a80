// The duplicates pop-up: where it goes near the screen's edges, how it sizes itself to its
// lines, and what hides it.
#include "views/TfrmPopList.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

using namespace vorsetta;

class PopListTest : public QObject {
    Q_OBJECT
private slots:
    void placementKeepsThePopUpOnTheScreen_data();
    void placementKeepsThePopUpOnTheScreen();
    void listsTheCopiesAndOnlyGrowsWider();
    void hidesOnClickFocusLossAndDeactivation();
};

void PopListTest::placementKeepsThePopUpOnTheScreen_data() {
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("placed");

    const QRect screen(0, 0, 1024, 768);
    QTest::newRow("room everywhere")
        << screen << QPoint(500, 400) << QSize(200, 100) << QRect(500, 297, 200, 100);
    QTest::newRow("top-left corner")
        << screen << QPoint(0, 0) << QSize(200, 100) << QRect(5, 5, 200, 100);
    QTest::newRow("top-right corner")
        << screen << QPoint(1023, 10) << QSize(200, 100) << QRect(824, 5, 195, 100);
    // Moved flush to the far edge, then cut to end 5 pixels short of it.
    QTest::newRow("bottom-left corner")
        << screen << QPoint(0, 767) << QSize(100, 50) << QRect(5, 718, 100, 45);
    QTest::newRow("bottom-right corner")
        << screen << QPoint(1023, 767) << QSize(100, 50) << QRect(924, 718, 95, 45);
    QTest::newRow("just fits above the bottom")
        << screen << QPoint(10, 766) << QSize(100, 50) << QRect(10, 713, 100, 50);
    QTest::newRow("taller than the screen")
        << screen << QPoint(100, 400) << QSize(200, 800) << QRect(100, 5, 200, 758);
    QTest::newRow("wider than the screen")
        << screen << QPoint(300, 300) << QSize(1100, 50) << QRect(5, 247, 1014, 50);
    QTest::newRow("second screen to the right") << QRect(1024, 0, 800, 600) << QPoint(1800, 590)
                                                << QSize(100, 50) << QRect(1724, 537, 95, 50);
}

void PopListTest::placementKeepsThePopUpOnTheScreen() {
    QFETCH(QRect, screen);
    QFETCH(QPoint, cursor);
    QFETCH(QSize, size);
    QFETCH(QRect, placed);
    QCOMPARE(placePopList(cursor, size, screen), placed);
}

void PopListTest::listsTheCopiesAndOnlyGrowsWider() {
    TfrmPopList pop;
    const QRect screen(0, 0, 1600, 1200);
    const QString longPath = QStringLiteral("/home/user/a/rather/long/folder/name/report.doc");
    pop.popUp({QStringLiteral("/a/x.doc"), longPath}, QPoint(100, 600), screen);
    QVERIFY(pop.isVisible());
    QCOMPARE(pop.memo().toPlainText(),
             QStringLiteral("  DUPLICATE FILES:\n  /a/x.doc\n  ") + longPath);
    QCOMPARE(pop.memo().textCursor().position(), 0);
    const QFontMetrics metrics(pop.memo().font());
    const int line = popListLineHeight(pop.memo().font());
    QVERIFY(line >= metrics.height());
    const int wide = metrics.horizontalAdvance(QStringLiteral("  ") + longPath) + 20;
    QCOMPARE(pop.width(), wide);
    QCOMPARE(pop.height(), line * 3 + 5);
    QCOMPARE(pop.geometry(),
             placePopList(QPoint(100, 600), QSize(pop.width(), pop.height()), screen));
    // Every line shows whole: none is cut off at the bottom.
    QCOMPARE(pop.memo().verticalScrollBar()->maximum(), 0);

    // A shorter list later keeps the width and takes the height of its own lines.
    const int width = pop.width();
    pop.popUp({QStringLiteral("/b")}, QPoint(100, 600), screen);
    QCOMPARE(pop.width(), width);
    QCOMPARE(pop.height(), line * 2 + 5);
    QCOMPARE(pop.memo().toPlainText(), QStringLiteral("  DUPLICATE FILES:\n  /b"));
}

void PopListTest::hidesOnClickFocusLossAndDeactivation() {
    QWidget main;
    main.resize(200, 100);
    main.show();
    QTRY_COMPARE(QApplication::activeWindow(), &main);
    TfrmPopList pop(&main);
    const auto popUp = [&] {
        // The main window has the activation back, as the window manager gives it when the
        // pop-up hides.
        main.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &main);
        pop.popUp({QStringLiteral("/a")}, QPoint(50, 300));
        QTRY_COMPARE(QApplication::activeWindow(), &pop);
        QTest::qWait(20);
        QVERIFY(pop.isVisible()); // showing it does not hide it again
    };

    popUp();
    QTest::mouseClick(pop.memo().viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!pop.isVisible());

    popUp();
    pop.memo().clearFocus();
    QVERIFY(!pop.isVisible());

    popUp();
    main.activateWindow();
    QTRY_VERIFY(!pop.isVisible());

    popUp();
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    QVERIFY(!pop.isVisible());
}

QTEST_MAIN(PopListTest)
#include "PopListTest.moc"
