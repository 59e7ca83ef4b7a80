/*
 * Maps page tags to the lists behind them, records which result pages are visible, and passes
 * changes to the observers. State is altered before notify() runs, so an observer that reads the
 * workspace back sees the new state. Observers are called directly, in the order they subscribed,
 * and are held as plain pointers that the workspace does not own.
 */
#include "workspace/Workspace.h"

#include "workspace/WorkspaceObserver.h"

#include <algorithm>

namespace vorsetta {

ReportList* Workspace::reportList(PageTag tag) {
    switch (tag) {
    case PageTag::Duplicates:
        return &lsvDoppi;
    case PageTag::BrokenLinks:
        return &lsvLink;
    case PageTag::SameName:
        return &lsvSameName;
    case PageTag::Temporary:
        return &lsvTemporary;
    case PageTag::ZeroSize:
        return &lsvZeroSize;
    case PageTag::Files:
        return &lsvFiles;
    case PageTag::Oldest:
        return &lsvOldest;
    case PageTag::Greatest:
        return &lsvGreatest;
    case PageTag::Charts:
    case PageTag::Hints:
        break;
    }
    // Reached by the pages without a report list, so callers that take an arbitrary tag must check
    // for null.
    return nullptr;
}

GroupList* Workspace::groupList(PageTag tag) {
    if (tag == PageTag::Duplicates)
        return &lstDoppi;
    if (tag == PageTag::SameName)
        return &lstSameName;
    return nullptr;
}

void Workspace::showPage(PageTag tag) {
    if (pageShown(tag))
        return;
    // Set before the notification; a repeated call for a visible page returns above and tells
    // nobody.
    shown_.set(index(tag));
    notify({WorkspaceChange::PagesShown, nullptr, nullptr});
}

void Workspace::releaseModel() {
    // The lists first: their rows point into the model.
    for (ReportList* list : {&lsvFiles, &lsvZeroSize, &lsvTemporary, &lsvLink, &lsvOldest,
                             &lsvGreatest, &lsvSameName, &lsvDoppi})
        list->clear();
    lstDoppi.clear();
    lstSameName.clear();
    Model.release();
    shown_.reset();
    notify({WorkspaceChange::ModelReleased, nullptr, nullptr});
}

void Workspace::addObserver(WorkspaceObserver& observer) {
    // A second subscription is ignored, so one observer is told once per change.
    if (std::find(observers_.begin(), observers_.end(), &observer) == observers_.end())
        observers_.push_back(&observer);
}

void Workspace::removeObserver(WorkspaceObserver& observer) {
    std::erase(observers_, &observer);
}

void Workspace::notify(const WorkspaceChange& change) const {
    // A copy, so an observer may unsubscribe itself while it is told.
    const std::vector<WorkspaceObserver*> observers = observers_;
    // Subscribing or unsubscribing during this loop takes effect from the next notification.
    for (WorkspaceObserver* observer : observers)
        observer->workspaceChanged(change);
}

void Workspace::notifyRefilled(const ReportList& list) const {
    notify({WorkspaceChange::ListRefilled, &list, nullptr});
}

void Workspace::notifyRefilled(const GroupList& list) const {
    notify({WorkspaceChange::ListRefilled, nullptr, &list});
}

} // namespace vorsetta
