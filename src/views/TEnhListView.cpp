#include "views/TEnhListView.h"

#include "views/FileListModel.h"
#include "views/GroupListView.h"

#include "model/TDirInfo.h"
#include "model/TFileInfo.h"
#include "workspace/FileRowText.h"

#include <QDrag>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

#include <algorithm>
#include <array>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace vorsetta {

namespace {

// Widths of texts in one font. Shaping a text costs microseconds, too much for a column of
// a million names; a name of plain ASCII characters is summed from the advances of its
// characters instead, which is its width without kerning: never narrower than the shaped
// text in a font that kerns only to tighten, and the column has room to spare anyway.
// The sums need nothing of Qt, so they may be worked out on another thread; other texts are
// shaped on this one.
class TextWidths {
public:
    explicit TextWidths(const QFontMetrics& metrics) : metrics_(metrics) {
        for (std::size_t c = 0; c < ascii_.size(); ++c)
            ascii_[c] = metrics.horizontalAdvance(QChar(static_cast<char16_t>(c)));
    }

    // The width of a text of plain ASCII characters, or none for a text to be shaped.
    [[nodiscard]] std::optional<int> summed(std::string_view text) const {
        int sum = 0;
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 || byte >= ascii_.size())
                return std::nullopt;
            sum += ascii_[byte];
        }
        return sum;
    }

    [[nodiscard]] int shaped(std::string_view text) const {
        return metrics_.horizontalAdvance(QString::fromUtf8(text));
    }

private:
    const QFontMetrics& metrics_;
    std::array<int, 128> ascii_{};
};

// What the rows of a list ask of its columns: the widest name and path that could be summed,
// the rows and folders whose texts are to be shaped, and the largest size.
struct RowMeasure {
    int Name = 0;
    int Path = 0;
    std::vector<std::size_t> ShapedNames; // positions in the list
    std::vector<const TDirInfo*> ShapedPaths;
    std::uint64_t Largest = 0;
};

// One pass over `rows` that needs nothing of Qt; each folder's path is measured once.
RowMeasure measureRows(const ReportList& rows, const ArchiveCaptions* archive,
                       const TextWidths& widths, bool withPath) {
    RowMeasure measure;
    std::unordered_set<const TDirInfo*> measuredDirs;
    std::size_t position = 0;
    for (const ReportList::Row& line : rows) {
        if (const std::optional<int> width = widths.summed(rowCaption(line, archive)))
            measure.Name = std::max(measure.Name, *width);
        else
            measure.ShapedNames.push_back(position);
        ++position;
        measure.Largest = std::max(measure.Largest, line.File->Size);
        const TDirInfo* dir = line.File->Dir;
        if (!withPath || !measuredDirs.insert(dir).second)
            continue;
        if (const std::optional<int> width = widths.summed(dir->Path()))
            measure.Path = std::max(measure.Path, *width);
        else
            measure.ShapedPaths.push_back(dir);
    }
    return measure;
}

// 22 December 2022, 22:22 local time: a date and time as wide as a pattern makes them.
FileTime widestSampleTime() {
    std::tm local{};
    local.tm_year = 2022 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 22;
    local.tm_hour = 22;
    local.tm_min = 22;
    local.tm_isdst = -1;
    return fileTimeFromUnix(std::mktime(&local), 0);
}

} // namespace

TEnhListView::TEnhListView(QWidget* parent) : QTreeView(parent) {
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false); // the list sorts itself, with the window's shared sort state
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::Interactive);
    header()->setMinimumSectionSize(0);
    header()->setDefaultSectionSize(0);
    header()->setSortIndicatorShown(true);
    header()->setSortIndicator(-1, Qt::AscendingOrder);
    setTextElideMode(Qt::ElideMiddle);
    connect(header(), &QHeaderView::sectionClicked, this, &TEnhListView::columnClicked);
}

void TEnhListView::setFileModel(FileListModel* model) {
    fileModel_ = model;
    setModel(model);
    for (int column = 0; column < model->columnCount(); ++column)
        setColumnWidth(column, 0);
    connect(model, &FileListModel::refilled, this, &TEnhListView::fitColumns);
    // The heading flips its own arrow when clicked; the list's sort sets it right.
    connect(model, &FileListModel::sorted, this, [this](int column, int direction) {
        header()->setSortIndicator(column,
                                   direction < 0 ? Qt::DescendingOrder : Qt::AscendingOrder);
    });
}

void TEnhListView::fillFromDirectory(const TDirInfo& dir) {
    FileListModel::Refill refill = FileListModel::rowsOf(dir);
    // Measured in the folder's order, in which the file records lie side by side; in name
    // order every row would be a jump through memory.
    fitColumnsTo(refill.Rows, refill.Archive.get());
    fileModel_->fillSorted(std::move(refill));
}

void TEnhListView::fitNameColumn() {
    const int heading =
        QFontMetrics(font()).horizontalAdvance(
            fileModel_->headerData(FileListModel::NameColumn, Qt::Horizontal, Qt::DisplayRole)
                .toString()) +
        kNameExtra;
    // A list that is not on the screen has no width of its own yet: its limit comes with
    // the resize that shows it.
    const int limit = isVisible() ? static_cast<int>(viewport()->width() * kNameShare)
                                  : std::numeric_limits<int>::max();
    setColumnWidth(FileListModel::NameColumn, std::max(heading, std::min(nameWidth_, limit)));
}

void TEnhListView::fitColumns() {
    fitColumnsTo(fileModel_->list(), fileModel_->archive());
}

void TEnhListView::fitColumnsTo(const ReportList& rows, const ArchiveCaptions* archive) {
    const QFontMetrics metrics(font());
    const TextWidths widths(metrics);
    const bool withPath = FileListModel::PathColumn < fileModel_->columnCount();
    // A list of a million rows takes a few hundred milliseconds: the sums are worked out
    // beside the pump, and the texts to be shaped here between its turns.
    RowMeasure measure;
    fileModel_->runBesidePump([&] { measure = measureRows(rows, archive, widths, withPath); });
    for (const std::size_t row : measure.ShapedNames) {
        measure.Name = std::max(measure.Name, widths.shaped(rowCaption(rows[row], archive)));
        fileModel_->pumpWhenDue();
    }
    for (const TDirInfo* dir : measure.ShapedPaths) {
        measure.Path = std::max(measure.Path, widths.shaped(dir->Path()));
        fileModel_->pumpWhenDue();
    }
    // The heading counts as a text of the column, so that it never hides at width 0.
    const auto withHeading = [&](int column, int widest, int extra) {
        return std::max(
                   metrics.horizontalAdvance(
                       fileModel_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString()),
                   widest) +
               extra;
    };
    nameWidth_ =
        std::max(nameWidth_, withHeading(FileListModel::NameColumn, measure.Name, kNameExtra));
    fitNameColumn();
    if (withPath)
        setColumnWidth(FileListModel::PathColumn,
                       std::max(columnWidth(FileListModel::PathColumn),
                                withHeading(FileListModel::PathColumn, measure.Path, kPathExtra)));
    LsvFileItemWidth(measure.Largest);
}

void TEnhListView::resizeEvent(QResizeEvent* event) {
    QTreeView::resizeEvent(event);
    // The limit of "Name" follows the list's width (a list filled while its page was hidden
    // had none yet).
    if (fileModel_ != nullptr)
        fitNameColumn();
}

void TEnhListView::LsvFileItemWidth(std::uint64_t largest) {
    const QFontMetrics metrics(font());
    const auto advance = [&metrics](const std::string& text) {
        return metrics.horizontalAdvance(QString::fromUtf8(text));
    };
    // The sample texts are those of files below 10 GB and of a dd/mm/yy date; where the
    // list holds a larger file, or the user's own dates are wider (a four-digit year, AM and
    // PM), the columns take the width of those, so that no figure or date is cut short.
    const UserLocale& locale = fileModel_->locale();
    const FileTime sample = widestSampleTime();
    const int dateTime =
        std::max(advance(" 22/22/22 22:22 "), advance(dateTimeCell(sample, locale) + " ")) + 10;
    setColumnWidth(FileListModel::SizeColumn,
                   std::max(advance("8.888.888 KB"), advance(sizeText(largest, locale))) + 10);
    setColumnWidth(FileListModel::CreatedColumn, dateTime);
    setColumnWidth(FileListModel::LastWriteColumn, dateTime);
    setColumnWidth(FileListModel::AccessColumn,
                   std::max(advance(" 22/22/22 "), advance(dateCell(sample, locale) + " ")) + 20);
}

std::vector<std::size_t> TEnhListView::selectedRows() const {
    std::vector<std::size_t> rows;
    if (selectionModel() == nullptr)
        return rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.push_back(static_cast<std::size_t>(index.row()));
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TEnhListView::setDragSource(bool on) {
    setDragEnabled(on);
    setDragDropMode(on ? QAbstractItemView::DragOnly : QAbstractItemView::NoDragDrop);
}

void TEnhListView::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    if (index.isValid() && event->button() == Qt::LeftButton && at.x() <= kMarkArea) {
        // The mark toggles; the row need not be selected, and its selection stays.
        emit markPressed(index.row());
        return;
    }
    if (index.isValid() && event->button() == Qt::RightButton) {
        emit contextMenuRequested(index.row(), event->globalPosition().toPoint());
        return;
    }
    QTreeView::mousePressEvent(event);
}

void TEnhListView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->position().toPoint().x() <= kMarkArea)
        return; // a quick second mark click is no double click on the row
    QTreeView::mouseDoubleClickEvent(event);
    emit openRequested();
}

void TEnhListView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Delete) {
        emit fileKeyPressed(event->key());
        return;
    }
    QTreeView::keyPressEvent(event);
}

void TEnhListView::startDrag(Qt::DropActions supportedActions) {
    // The drop reads the rows from this list's selection, as the tree is told the source;
    // the data only has to say that rows are on their way.
    auto* mime = new QMimeData;
    mime->setData(QStringLiteral("application/x-vorsetta-rows"), QByteArray());
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    const QPixmap hand = GroupListView::handPointCursor();
    for (const Qt::DropAction action : {Qt::MoveAction, Qt::CopyAction, Qt::LinkAction})
        drag->setDragCursor(hand, action);
    drag->exec(supportedActions | Qt::MoveAction, Qt::MoveAction);
}

} // namespace vorsetta
