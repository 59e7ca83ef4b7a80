// The Charts page: ChartsPage does the work; the window gives it the tree's selection and
// the status bar.
#include "app/ChartsPage.h"
#include "app/TfrmQuilmar.h"
#include "views/SpaceTreeModel.h"
#include "views/THETreeView.h"

namespace vorsetta {

void TfrmQuilmar::buildChartsPage() {
    ChartsPage::Host host;
    host.Selected = [this] { return selectedNode(); };
    host.Select = [this](const TDirInfo& node) { selectNode(node); };
    host.SetStatus = [this](int panel, const QString& text) { setStatus(panel, text); };
    host.SaveDialog1 = SaveDialog1_.get();
    charts_ = new ChartsPage(*pageOf(PageTag::Charts)->Widget, workspace_, prompter_, locale_,
                             std::move(host));
}

void TfrmQuilmar::selectNode(const TDirInfo& node) {
    const QModelIndex index = treeModel_->indexOf(&node);
    if (!index.isValid())
        return;
    if (index == treSpace_->currentIndex()) {
        // No selection change comes of it, but the chart is built again all the same.
        treSpaceChange();
        return;
    }
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        treSpace_->expand(parent);
    treSpace_->setCurrentIndex(index);
    treSpace_->scrollTo(index);
}

} // namespace vorsetta
