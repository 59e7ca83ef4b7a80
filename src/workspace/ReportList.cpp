/*
 * Keeps the rows in one vector where a removed row stays as a gap with a null File, and translates
 * between list positions and vector slots. While gaps exist, live_ does that translation; without
 * them the two are equal. The file-to-slot index is built by the first search and dropped whenever
 * slots may move. Appending, sorting and reordering close the gaps first.
 */
#include "workspace/ReportList.h"

#include <algorithm>

namespace vorsetta {

void ReportList::clear() {
    rows_.clear();
    dead_ = 0;
    live_.clear();
    index_.clear();
    indexed_ = false;
}

void ReportList::reserveTouched(std::size_t rows) {
    const std::size_t had = rows_.size();
    if (rows > had) {
        rows_.resize(rows);
        rows_.resize(had); // the capacity and its pages stay
    }
}

void ReportList::add(TFileInfo* file, std::int32_t groupNumber) {
    if (dead_ > 0)
        compact();
    // Compaction has dropped the index as well, so after one the new row waits for the next search
    // to be indexed.
    rows_.push_back(Row{file, groupNumber, false});
    if (indexed_)
        index_.emplace(file, rows_.size() - 1);
}

void ReportList::buildIndex() const {
    index_.clear();
    index_.reserve(rows_.size());
    for (std::size_t slot = 0; slot < rows_.size(); ++slot) {
        if (rows_[slot].File != nullptr)
            index_.emplace(rows_[slot].File, slot); // keeps the first row of a file
    }
    indexed_ = true;
}

std::ptrdiff_t ReportList::indexOf(const TFileInfo* file) const {
    if (file == nullptr)
        return -1;
    if (!indexed_)
        buildIndex();
    const auto found = index_.find(file);
    if (found == index_.end())
        return -1;
    const std::size_t slot = found->second;
    // The index holds slots, but callers want positions: with slot 1 dead, a file in slot 3 is at
    // position 2.
    return static_cast<std::ptrdiff_t>(dead_ == 0 ? slot : live_.liveBefore(slot));
}

void ReportList::killSlot(std::size_t slot) {
    if (dead_ == 0)
        live_.reset(rows_.size());
    // The file pointer is the index key, so the entry must go before the row's File is nulled.
    if (indexed_)
        index_.erase(rows_[slot].File);
    rows_[slot].File = nullptr;
    live_.kill(slot);
    ++dead_;
    // With five rows the third gap triggers this, as 6 exceeds 5. Slots found earlier are stale
    // afterwards.
    if (dead_ * 2 > rows_.size())
        compact();
}

bool ReportList::remove(const TFileInfo* file) {
    if (file == nullptr)
        return false;
    if (!indexed_)
        buildIndex();
    const auto found = index_.find(file);
    if (found == index_.end())
        return false;
    killSlot(found->second);
    return true;
}

void ReportList::removeAt(std::size_t index) {
    killSlot(slotOf(index));
}

std::size_t ReportList::removeIf(const std::function<bool(const Row&)>& doomed) {
    const std::size_t before = size();
    // Gaps go in the same pass, and testing for them first keeps `doomed` from seeing one. The
    // returned count leaves them out, because size() does.
    std::erase_if(rows_, [&doomed](const Row& row) { return row.File == nullptr || doomed(row); });
    dead_ = 0;
    live_.clear();
    indexed_ = false;
    return before - rows_.size();
}

void ReportList::compact() {
    std::erase_if(rows_, [](const Row& row) { return row.File == nullptr; });
    dead_ = 0;
    live_.clear();
    indexed_ = false; // slots moved; rebuilt on the next search
}

void ReportList::sort(const std::function<bool(const Row&, const Row&)>& less) {
    if (dead_ > 0)
        compact();
    std::stable_sort(rows_.begin(), rows_.end(), less);
    indexed_ = false;
}

void ReportList::reorder(std::vector<std::uint32_t> order) {
    if (dead_ > 0)
        compact();
    // Each cycle of the permutation is walked once; a place whose row has arrived is marked
    // by pointing `order` at itself.
    for (std::size_t start = 0; start < order.size(); ++start) {
        if (order[start] == start)
            continue;
        // Holds the row that the first move overwrites. With rows A, B, C and order {2, 0, 1}, C
        // moves to 0 and B to 2, then A is put at 1, giving C, A, B.
        const Row first = rows_[start];
        std::size_t at = start;
        for (;;) {
            const std::size_t from = order[at];
            order[at] = static_cast<std::uint32_t>(at);
            if (from == start) {
                rows_[at] = first;
                break;
            }
            rows_[at] = rows_[from];
            at = from;
        }
    }
    indexed_ = false;
}

std::vector<TFileInfo*> ReportList::files() const {
    std::vector<TFileInfo*> result;
    result.reserve(size());
    for (const Row& row : *this)
        result.push_back(row.File);
    return result;
}

} // namespace vorsetta
