#pragma once

#include "app/EventPump.h"
#include "reports/ChartStatistics.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <array>
#include <functional>

class QComboBox;
class QStackedWidget;
class QToolBar;
class QToolButton;
class QWidget;

namespace vorsetta {

class Prompter;
class SaveDialog;
class TChart;
class UserLocale;
class Workspace;
struct TDirInfo;

// The Charts page: the statistic list cmbStats and the chart tool bar on ToolBar2, and the
// page book bookChart with the eight charts Chart1..Chart8. The statistics come from the
// core's builders; this adds the frame around them (the wait cursor, the chart's page, the
// messages) and the double clicks that walk the tree.
class ChartsPage : public QObject {
    Q_OBJECT
public:
    // What the page needs of the main window.
    struct Host {
        std::function<TDirInfo*()> Selected;
        // Selects `node` in the tree and runs the selection-change handling for it, also when
        // it was selected already.
        std::function<void(const TDirInfo& node)> Select;
        std::function<void(int panel, const QString& text)> SetStatus;
        // The window's file dialog, which the lists share.
        SaveDialog* SaveDialog1 = nullptr;
    };

    // Builds the page's controls into `page` (the tab sheet tabChart).
    ChartsPage(QWidget& page, Workspace& workspace, Prompter& prompter, const UserLocale& locale,
               Host host);

    // Builds the statistic chosen in cmbStats; nothing when none is chosen.
    void cmbStatsChange();
    void ChartSpacePie();
    void ChartSpaceBar();
    void ChartSizeBar(int mode);
    void ChartDate();
    void ChartWasteIf();
    void ChartType(int mode);
    void ChartAttribute();
    void ChartDoubleBar();

    // Double clicks at `at` on Chart1, Chart2 and Chart8: down to the node of the point, or
    // up one level off the points.
    void Chart1DblClick(QPoint at);
    void Chart2DblClick(QPoint at);
    void Chart8DblClick(QPoint at);

    void btnLegendClick();
    void btn3DClick();
    void btnLabelClick();
    void btnRotateClick();
    void btnClipBitmapClick();
    void btnClipMetaClick();
    void btnSaveBitmapClick();
    void btnSaveMetaClick();

    // The rebuild triggers: the tree's selection changed, or a click changed the marks, while
    // this page is the active one; the active page changed.
    void treeSelectionChanged();
    void marksChanged();
    void pageChanged();
    // Nodes are about to go, the whole model at a new scan or a folder the tree deletes: the
    // points may stand for them, so the page forgets them.
    void nodesReleased();

    [[nodiscard]] QComboBox& stats() const { return *cmbStats_; }
    [[nodiscard]] TChart* currentChart() const { return FCurrentChart; }
    // Chart1..Chart8 by number.
    [[nodiscard]] TChart& chart(int number) const;
    [[nodiscard]] QToolButton& rotateButton() const { return *btnRotate_; }

private:
    // Puts `chart` on the front page as the current chart, with what the builder did.
    void present(TChart& chart, ChartOutcome outcome);
    void drillDown(TChart& chart, std::initializer_list<std::string_view> series, QPoint at);
    void saveAs(const QString& suffix, int filterIndex, bool metafile);
    // Runs a tool-bar command on the current chart, dropping any error.
    void onCurrent(const std::function<void(TChart&)>& action);

    Workspace& workspace_;
    Prompter& prompter_;
    const UserLocale& locale_;
    Host host_;

    QToolBar* ToolBar2_ = nullptr;
    QComboBox* cmbStats_ = nullptr;
    QToolButton* btnRotate_ = nullptr;
    QStackedWidget* bookChart_ = nullptr;
    std::array<TChart*, 8> charts_{};

    TChart* FCurrentChart = nullptr;
    ChartNodes FChartNodeIndex;
    EventPump pump_;
};

} // namespace vorsetta
