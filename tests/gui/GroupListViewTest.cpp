// The old-style group lists of the Duplicates and Same Name pages over a workspace: how
// they look, what a dragged line carries, and how they follow the workspace's lists.
#include "views/GroupListView.h"
#include "controls/CheckListModel.h"
#include "workspace/Workspace.h"

#include <QApplication>
#include <QDrag>
#include <QFontMetrics>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>

#include <memory>

using namespace vorsetta;

namespace {

QRgb pixelAt(QWidget& widget, QPoint point) {
    return widget.grab().toImage().pixel(point) & 0xFFFFFF;
}

// Whether the text of `line` has a pixel of `colour` right of the box.
bool textHas(const TBKCheckListBox& box, int line, QRgb colour) {
    const QImage image = box.viewport()->grab().toImage();
    const QRect rect = box.lineRect(line);
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left() + 20; x < rect.left() + 200; ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == colour)
                return true;
    return false;
}

} // namespace

class GroupListViewTest : public QObject {
    Q_OBJECT
private slots:
    void duplicatesListLooksAsDesigned();
    void followsTheWorkspaceList();
    void draggedLineCarriesItsIndexAndText();
};

void GroupListViewTest::duplicatesListLooksAsDesigned() {
    Workspace workspace;
    GroupListView doppi(workspace, PageTag::Duplicates);
    GroupListView sameName(workspace, PageTag::SameName);
    QCOMPARE(doppi.objectName(), QStringLiteral("lstDoppi"));
    QCOMPARE(sameName.objectName(), QStringLiteral("lstSameName"));
    QCOMPARE(&doppi.lines(), &workspace.lstDoppi);
    QCOMPARE(&sameName.lines(), &workspace.lstSameName);
    QCOMPARE(doppi.toolTip(), QStringLiteral("Duplicated files are grouped and have the\n"
                                             "same background color.\n"
                                             "Click over the left box to check a line.\n"
                                             "The checked line will be affected by the\n"
                                             "command associated with the buttons below."));
    QVERIFY(sameName.toolTip().isEmpty());
    // Fixed pitch: a narrow letter takes the room of a wide one, so the columns line up.
    const QFontMetrics fixed(doppi.font());
    QCOMPARE(fixed.horizontalAdvance(QStringLiteral("iiii")),
             fixed.horizontalAdvance(QStringLiteral("WWWW")));
    QCOMPARE(doppi.font().pixelSize(), 12);
    QCOMPARE(doppi.ItemHeight(), 15);
    QCOMPARE(doppi.selectionMode(), QAbstractItemView::SingleSelection);
    QVERIFY(doppi.dragEnabled());
    QCOMPARE(doppi.horizontalExtent(), 0);

    // The drag cursor: a hand with the fingertip at the hot spot, the corners see-through.
    const QImage hand = GroupListView::handPointCursor().toImage();
    QCOMPARE(hand.size(), QSize(32, 32));
    QCOMPARE(qAlpha(hand.pixel(0, 0)), 0);
    QVERIFY(qAlpha(hand.pixel(16, 17)) > 0);
}

void GroupListViewTest::followsTheWorkspaceList() {
    Workspace workspace;
    GroupListView list(workspace, PageTag::Duplicates);
    list.resize(300, 200);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));

    // A phase fills the list, silver and white groups, then tells the workspace.
    workspace.lstDoppi.add("     10 | /a/one", kColorSilver, nullptr);
    workspace.lstDoppi.add("     10 | /b/one", kColorSilver, nullptr);
    workspace.lstDoppi.add("     20 | /a/two", kColorWhite, nullptr);
    QCOMPARE(list.model()->rowCount(), 0);
    workspace.notifyRefilled(workspace.lstDoppi);
    QCOMPARE(list.model()->rowCount(), 3);
    QCOMPARE(list.horizontalExtent(), GroupListView::kHorizontalExtent);
    QTRY_VERIFY(list.horizontalScrollBar()->maximum() > 0);
    const auto background = [&](int line) {
        return pixelAt(*list.viewport(), list.lineRect(line).topLeft() + QPoint(250, 1));
    };
    QTRY_COMPARE(background(0), kColorSilver);
    QCOMPARE(background(1), kColorSilver);
    QCOMPARE(background(2), kColorWhite);
    QVERIFY(!textHas(list, 2, kColorRed));

    // The file of line 2 was taken out: its line turns red when the workspace says so.
    workspace.lstDoppi.setItemFontColor(2, kColorRed);
    workspace.notify({WorkspaceChange::RowsChanged, nullptr, &workspace.lstDoppi});
    QTRY_VERIFY(textHas(list, 2, kColorRed));

    // The same-name list's refills are not this list's.
    workspace.lstSameName.add("X", kColorSilver, nullptr);
    workspace.notifyRefilled(workspace.lstSameName);
    QCOMPARE(list.model()->rowCount(), 3);

    list.setCurrentIndex(list.model()->index(1, 0));
    workspace.releaseModel();
    QCOMPARE(list.model()->rowCount(), 0);
    QVERIFY(!list.currentIndex().isValid());
}

void GroupListViewTest::draggedLineCarriesItsIndexAndText() {
    Workspace workspace;
    GroupListView list(workspace, PageTag::SameName);
    workspace.lstSameName.add("FIRST", kColorSilver, nullptr);
    workspace.lstSameName.add("SECOND", kColorSilver, nullptr);
    workspace.notifyRefilled(workspace.lstSameName);
    list.resize(300, 100);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));

    // A press on a line and a move further than the drag distance start the drag.
    const QPoint from = list.lineRect(1).topLeft() + QPoint(60, 5);
    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(list.viewport(), from + QPoint(2, 0));
    QTest::mouseMove(list.viewport(), from + QPoint(QApplication::startDragDistance() + 5, 0));
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, from);
    const QDrag* drag = list.findChild<QDrag*>();
    QVERIFY(drag != nullptr);
    QCOMPARE(drag->mimeData()->data(QString::fromLatin1(CheckListModel::kMimeType)),
             QByteArray("1"));
    QCOMPARE(drag->mimeData()->text(), QStringLiteral("SECOND"));
    QCOMPARE(drag->dragCursor(Qt::MoveAction).toImage(),
             GroupListView::handPointCursor().toImage());
}

QTEST_MAIN(GroupListViewTest)
#include "GroupListViewTest.moc"
