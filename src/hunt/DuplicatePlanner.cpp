#include "hunt/DuplicatePlanner.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace vorsetta {

namespace {

constexpr std::size_t kNoRun = std::numeric_limits<std::size_t>::max();

} // namespace

struct DuplicatePlanner::Slot {
    std::size_t RunIndex = kNoRun;
    bool QuickReady = false;
    std::vector<std::uint32_t> Quick;
    std::vector<DuplicateJudge::Anchor> Anchors;
    std::size_t Taken = 0;
    bool Done = false;
};

// Publishes a run's results into its slot as the judge decides them.
class DuplicatePlanner::SlotSink : public DuplicateJudge::Sink {
public:
    SlotSink(DuplicatePlanner& planner, Slot& slot) : planner_(planner), slot_(slot) {}

    void quickChecksums(std::vector<std::uint32_t> checksums) override {
        const std::lock_guard lock(planner_.mutex_);
        slot_.Quick = std::move(checksums);
        slot_.QuickReady = true;
        planner_.published_.notify_one();
    }

    void anchor(DuplicateJudge::Anchor decided) override {
        const std::lock_guard lock(planner_.mutex_);
        slot_.Anchors.push_back(std::move(decided));
        planner_.published_.notify_one();
    }

private:
    DuplicatePlanner& planner_;
    Slot& slot_;
};

DuplicatePlanner::DuplicatePlanner(const DuplicateJudge& judge, std::vector<Run> runs,
                                   unsigned workers, Waiting whileWaiting)
    : judge_(judge), runs_(std::move(runs)), whileWaiting_(std::move(whileWaiting)),
      slots_(kLookahead) {
    const auto useful = static_cast<unsigned>(std::min<std::size_t>(workers, runs_.size()));
    workers_.reserve(useful);
    for (unsigned i = 0; i < useful; ++i) {
        try {
            workers_.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            // The system grants no more threads (a limit on processes): fewer workers, or
            // none, give the same result.
            break;
        }
    }
}

DuplicatePlanner::~DuplicatePlanner() {
    stop();
    for (std::thread& worker : workers_)
        worker.join();
}

void DuplicatePlanner::stop() {
    const std::lock_guard lock(mutex_);
    stop_ = true;
    room_.notify_all();
}

void DuplicatePlanner::judgeInto(std::size_t run, Slot& slot, DuplicateJudge::Tools& tools) {
    SlotSink sink(*this, slot);
    judge_.judgeRun(runs_[run].Begin, runs_[run].End, sink, tools, stop_);
}

void DuplicatePlanner::work() {
    DuplicateJudge::Tools tools;
    std::unique_lock lock(mutex_);
    for (;;) {
        // A run may be claimed when it is not too far ahead of the phase and its slot's
        // previous run is finished and behind the phase.
        room_.wait(lock, [this] {
            if (stop_ || nextToClaim_ >= runs_.size())
                return true;
            const Slot& slot = slots_[nextToClaim_ % kLookahead];
            return nextToClaim_ < current_ + kLookahead &&
                   (slot.RunIndex == kNoRun || (slot.Done && slot.RunIndex < current_));
        });
        if (stop_ || nextToClaim_ >= runs_.size())
            return;
        const std::size_t run = nextToClaim_++;
        Slot& slot = slots_[run % kLookahead];
        slot = Slot{};
        slot.RunIndex = run;
        lock.unlock();
        try {
            judgeInto(run, slot, tools);
        } catch (...) {
            lock.lock();
            failure_ = std::current_exception();
            slot.Done = true;
            published_.notify_one();
            continue;
        }
        lock.lock();
        slot.Done = true;
        // The phase may be waiting for this run's end; another worker may claim its slot.
        published_.notify_one();
        room_.notify_one();
    }
}

DuplicatePlanner::Slot& DuplicatePlanner::slotFor(std::size_t run,
                                                  std::unique_lock<std::mutex>& lock) {
    if (run != current_) {
        current_ = run;
        room_.notify_all();
    }
    Slot& slot = slots_[run % kLookahead];
    if (workers_.empty() && slot.RunIndex != run) {
        slot = Slot{};
        slot.RunIndex = run;
        lock.unlock();
        judgeInto(run, slot, inlineTools_);
        lock.lock();
        slot.Done = true;
    }
    return slot;
}

void DuplicatePlanner::await(std::unique_lock<std::mutex>& lock,
                             const std::function<bool()>& ready) {
    if (!whileWaiting_) {
        published_.wait(lock, ready);
        return;
    }
    constexpr std::chrono::milliseconds kWaitSlice{5};
    while (!published_.wait_for(lock, kWaitSlice, ready)) {
        lock.unlock();
        whileWaiting_();
        lock.lock();
    }
}

std::vector<std::uint32_t> DuplicatePlanner::takeQuickChecksums(std::size_t run) {
    std::unique_lock lock(mutex_);
    Slot& slot = slotFor(run, lock);
    await(lock,
          [&] { return failure_ || (slot.RunIndex == run && (slot.QuickReady || slot.Done)); });
    if (failure_)
        std::rethrow_exception(failure_);
    if (!slot.QuickReady)
        throw std::logic_error("duplicate run judged without its quick checksums");
    return std::move(slot.Quick);
}

DuplicateJudge::Anchor DuplicatePlanner::takeAnchor(std::size_t run) {
    std::unique_lock lock(mutex_);
    Slot& slot = slotFor(run, lock);
    await(lock, [&] {
        return failure_ ||
               (slot.RunIndex == run && (slot.Taken < slot.Anchors.size() || slot.Done));
    });
    if (failure_)
        std::rethrow_exception(failure_);
    if (slot.Taken == slot.Anchors.size())
        throw std::logic_error("duplicate run has no further anchor");
    return std::move(slot.Anchors[slot.Taken++]);
}

} // namespace vorsetta
