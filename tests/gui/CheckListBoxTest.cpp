// The check list box over a group list: toggling by mouse and keyboard, the line states
// and their fallbacks, repainting, and what a line looks like when drawn.
#include "controls/TBKCheckListBox.h"
#include "model/TFileInfo.h"

#include <QMap>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace vorsetta;

namespace {

// A shown box over a list of `count` lines "line 0", "line 1" ...
struct Box {
    explicit Box(int count = 3) {
        for (int i = 0; i < count; ++i)
            lines.add("line " + std::to_string(i), kColorWhite, nullptr);
        box = std::make_unique<TBKCheckListBox>(lines);
        box->resize(300, 200);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    }

    [[nodiscard]] QWidget* viewport() const { return box->viewport(); }
    [[nodiscard]] int current() const {
        return box->currentIndex().isValid() ? box->currentIndex().row() : -1;
    }

    // The colour of the pixel at `point` of the viewport as drawn now.
    [[nodiscard]] QColor pixel(QPoint point) const {
        return box->viewport()->grab().toImage().pixelColor(point);
    }

    GroupList lines;
    std::unique_ptr<TBKCheckListBox> box;
};

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

QPixmap filled(QSize size, const QColor& color) {
    QPixmap pixmap(size);
    pixmap.fill(color);
    return pixmap;
}

} // namespace

class CheckListBoxTest : public QObject {
    Q_OBJECT
private slots:
    void mouseTogglesOnlyInsideTheBoxZone_data();
    void mouseTogglesOnlyInsideTheBoxZone();
    void spaceBarAdvancesTheCurrentLine();
    void statesLiveInTheGroupListWithFallbacksOutOfRange();
    void settingTheSameStateDoesNotRepaint();
    void selectedLineIsWhiteOnBlackAndOthersTakeTheirColours();
    void bitmapsAreDrawnOnlyWhenAllThreeAreSet();
    void ownerDrawHandlerDrawsInstead();
    void fontSetsTheLineHeight();
    void refilledListStartsWithFreshStates();
};

void CheckListBoxTest::mouseTogglesOnlyInsideTheBoxZone_data() {
    QTest::addColumn<bool>("allowGrayed");
    QTest::addColumn<Qt::MouseButton>("button");
    // Where the presses land, from the box zone's left edge (the line's left + Offset).
    QTest::addColumn<int>("fromZone");
    QTest::addColumn<int>("presses");
    QTest::addColumn<int>("state");

    // The zone is as wide as the line is high, less 2: 14 pixels on a 16-pixel line.
    QTest::newRow("left edge counts") << false << Qt::LeftButton << 0 << 1 << 1;
    QTest::newRow("last pixel inside") << false << Qt::LeftButton << 13 << 1 << 1;
    QTest::newRow("right edge does not") << false << Qt::LeftButton << 14 << 1 << 0;
    QTest::newRow("left of the zone") << false << Qt::LeftButton << -1 << 1 << 0;
    QTest::newRow("right button") << false << Qt::RightButton << 2 << 1 << 0;
    QTest::newRow("checked, unchecked") << false << Qt::LeftButton << 2 << 2 << 0;
    QTest::newRow("grayed first") << true << Qt::LeftButton << 2 << 1 << 2;
    QTest::newRow("grayed, checked") << true << Qt::LeftButton << 2 << 2 << 1;
    QTest::newRow("grayed, checked, unchecked") << true << Qt::LeftButton << 2 << 3 << 0;
}

void CheckListBoxTest::mouseTogglesOnlyInsideTheBoxZone() {
    QFETCH(bool, allowGrayed);
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, fromZone);
    QFETCH(int, presses);
    QFETCH(int, state);
    Box b;
    b.box->setAllowGrayed(allowGrayed);
    QCOMPARE(b.box->ItemHeight(), 16);
    const QRect line = b.box->lineRect(1);
    const QPoint at(line.left() + b.box->Offset() + fromZone, line.center().y());
    for (int i = 0; i < presses; ++i)
        QTest::mouseClick(b.viewport(), button, {}, at);

    QCOMPARE(int(b.box->ItemState(1)), state);
    QCOMPARE(b.lines.ItemState(1), std::uint8_t(state));
    QCOMPARE(b.lines[1].State.Checked, state == kItemChecked);
    // A left press selects the line wherever it lands; the neighbours are untouched.
    if (button == Qt::LeftButton)
        QCOMPARE(b.current(), 1);
    QCOMPARE(int(b.box->ItemState(0)) + int(b.box->ItemState(2)), 0);
}

void CheckListBoxTest::spaceBarAdvancesTheCurrentLine() {
    Box b;
    b.box->setFocus();
    // No current line yet: the space bar makes the first line current without toggling it.
    b.box->setCurrentIndex({});
    QTest::keyClick(b.box.get(), Qt::Key_Space);
    QCOMPARE(int(b.box->ItemState(0)), 0);

    QSignalSpy clicks(b.box.get(), &TBKCheckListBox::lineClicked);
    b.box->setCurrentIndex(b.box->model()->index(2, 0));
    b.box->setAllowGrayed(true);
    QTest::keyClick(b.box.get(), Qt::Key_Space);
    QCOMPARE(int(b.box->ItemState(2)), int(kItemGrayed));
    QTest::keyClick(b.box.get(), Qt::Key_Space);
    QCOMPARE(int(b.box->ItemState(2)), int(kItemChecked));
    // Other keys move the line, never toggle; the move is the list's click.
    QTest::keyClick(b.box.get(), Qt::Key_Up);
    QCOMPARE(b.current(), 1);
    QCOMPARE(int(b.box->ItemState(1)), 0);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.front().front().toInt(), 1);
}

void CheckListBoxTest::statesLiveInTheGroupListWithFallbacksOutOfRange() {
    Box b(2);
    TFileInfo file;
    b.box->setItemState(0, kItemGrayed);
    b.box->setItemColor(0, kColorSilver);
    b.box->setItemFontColor(0, kColorRed);
    b.box->setItemData(0, &file);
    QCOMPARE(b.lines[0].State.State, std::uint8_t(kItemGrayed));
    QCOMPARE(b.lines[0].State.Checked, false);
    QCOMPARE(b.lines.ItemColor(0), kColorSilver);
    QCOMPARE(b.lines.ItemFontColor(0), kColorRed);
    QCOMPARE(b.lines.ItemData(0), &file);
    // An untouched line reads as a fresh one.
    QCOMPARE(int(b.box->ItemState(1)), 0);
    QCOMPARE(b.box->ItemColor(1), kColorWhite);
    QCOMPARE(b.box->ItemFontColor(1), kColorBlack);
    QCOMPARE(b.box->ItemData(1), nullptr);

    for (const int outside : {-1, 2}) {
        b.box->setItemState(outside, kItemChecked);
        b.box->setItemColor(outside, kColorRed);
        b.box->setItemFontColor(outside, kColorRed);
        b.box->setItemData(outside, &file);
        QCOMPARE(int(b.box->ItemState(outside)), 0);
        QCOMPARE(b.box->ItemColor(outside), kColorWhite);
        QCOMPARE(b.box->ItemFontColor(outside), kColorWhite);
        QCOMPARE(b.box->ItemData(outside), nullptr);
    }
    QCOMPARE(b.box->count(), 2);
}

void CheckListBoxTest::settingTheSameStateDoesNotRepaint() {
    Box b;
    QTest::qWait(20);
    PaintCounter paints(b.viewport());
    b.box->setItemState(1, kItemUnchecked);
    QTest::qWait(20);
    QCOMPARE(paints.count, 0);
    b.box->setItemState(1, kItemChecked);
    QTRY_VERIFY(paints.count > 0);
}

void CheckListBoxTest::selectedLineIsWhiteOnBlackAndOthersTakeTheirColours() {
    Box b;
    b.lines.setText(0, "WWWWWWWWWWWWWWWWWWWW");
    b.lines.setText(1, "WWWWWWWWWWWWWWWWWWWW");
    // Text without smoothing: every pixel of a letter is the text colour itself.
    QFont font = b.box->font();
    font.setStyleStrategy(QFont::NoAntialias);
    b.box->setFont(font);
    b.box->setItemColor(0, 0x00FF00);
    b.box->setItemFontColor(0, 0x0000FF);
    b.box->setItemColor(1, 0x00FF00);
    b.box->setItemFontColor(1, 0x0000FF);
    b.box->setCurrentIndex(b.box->model()->index(1, 0));
    b.box->clearFocus(); // no focus frame over the pixels we read
    QTest::qWait(20);
    const QImage image = b.viewport()->grab().toImage();

    // Counts the colours along the text's middle row of a line, right of the box.
    const auto colours = [&](int line) {
        const QRect rect = b.box->lineRect(line);
        QMap<QRgb, int> seen;
        for (int x = rect.left() + 30; x < rect.left() + 120; ++x)
            ++seen[image.pixel(x, rect.center().y()) & 0xFFFFFF];
        return seen;
    };
    const QMap<QRgb, int> plain = colours(0);
    QVERIFY(plain.value(0x00FF00) > 0);
    QVERIFY(plain.value(0x0000FF) > 0);
    const QMap<QRgb, int> selected = colours(1);
    QVERIFY(selected.value(0x000000) > 0);
    QVERIFY(selected.value(0xFFFFFF) > 0);
    QCOMPARE(selected.value(0x00FF00) + selected.value(0x0000FF), 0);
    // The whole width of the line is filled, not only behind the text.
    const QRect rect = b.box->lineRect(1);
    QCOMPARE(image.pixel(rect.right() - 1, rect.center().y()) & 0xFFFFFF, 0x000000u);
}

void CheckListBoxTest::bitmapsAreDrawnOnlyWhenAllThreeAreSet() {
    Box b;
    b.box->setItemState(1, kItemGrayed);
    const QRect line = b.box->lineRect(1);
    const QPoint inBitmap(line.left() + b.box->Offset() + 2, line.center().y());
    b.box->setBmpChecked(filled({8, 8}, Qt::red));
    b.box->setBmpUnchecked(filled({8, 8}, Qt::blue));
    QTest::qWait(20);
    QVERIFY(b.pixel(inBitmap) != QColor(Qt::red));
    QVERIFY(b.pixel(inBitmap) != QColor(Qt::blue));

    b.box->setBmpGrayed(filled({8, 8}, Qt::green));
    QTRY_COMPARE(b.pixel(inBitmap), QColor(Qt::green));
    QCOMPARE(b.pixel({line.left() + b.box->Offset() + 2, b.box->lineRect(0).center().y()}),
             QColor(Qt::blue));
    // The text starts Offset pixels right of the bitmap.
    QCOMPARE(b.pixel({line.left() + b.box->Offset() + 9, line.center().y()}), QColor(Qt::white));
}

void CheckListBoxTest::ownerDrawHandlerDrawsInstead() {
    Box b;
    QList<int> drawn;
    b.box->setOnDrawItem([&](QPainter& painter, int index, const QRect& rect, bool) {
        drawn.push_back(index);
        painter.fillRect(rect, Qt::magenta);
    });
    QTRY_VERIFY(drawn.contains(2));
    QCOMPARE(b.pixel(b.box->lineRect(2).topLeft() + QPoint(b.box->Offset() + 3, 3)),
             QColor(Qt::magenta));
}

void CheckListBoxTest::fontSetsTheLineHeight() {
    Box b;
    b.box->setItemHeight(15);
    QFont font = b.box->font();
    font.setPixelSize(30);
    b.box->setFont(font);
    const int height = QFontMetrics(font).height();
    QVERIFY(height > 20);
    QCOMPARE(b.box->ItemHeight(), height);
    QTRY_COMPARE(b.box->lineRect(1).top(), height);
    QCOMPARE(b.box->lineRect(1).height(), height);
}

void CheckListBoxTest::refilledListStartsWithFreshStates() {
    Box b(2);
    TFileInfo file;
    b.box->setItemState(1, kItemChecked);
    b.box->setItemColor(1, kColorSilver);
    b.box->setItemFontColor(1, kColorRed);
    b.box->setItemData(1, &file);
    b.box->setCurrentIndex(b.box->model()->index(1, 0));

    b.lines.clear();
    b.box->linesReset();
    QCOMPARE(b.box->model()->rowCount(), 0);
    b.lines.add("new 0", kColorWhite, nullptr);
    b.lines.add("new 1", kColorWhite, nullptr);
    b.box->linesReset();
    QCOMPARE(b.box->model()->rowCount(), 2);
    QCOMPARE(int(b.box->ItemState(1)), 0);
    QCOMPARE(b.box->ItemColor(1), kColorWhite);
    QCOMPARE(b.box->ItemFontColor(1), kColorBlack);
    QCOMPARE(b.box->ItemData(1), nullptr);
    QCOMPARE(b.current(), -1);
}

QTEST_MAIN(CheckListBoxTest)
#include "CheckListBoxTest.moc"
