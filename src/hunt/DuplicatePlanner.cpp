#include "hunt/DuplicatePlanner.h"

#include "platform/ThreadStart.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <utility>

namespace vorsetta {

namespace {

constexpr std::size_t kNoBatch = std::numeric_limits<std::size_t>::max();

// While the phase waits for a batch, its results so far are handed over this often: soon
// enough for the phase to see Stop and show its progress, seldom enough that the lock is
// not taken for every anchor of a phase that has caught up with the workers.
constexpr std::chrono::milliseconds kWantedEvery{2};

} // namespace

struct DuplicatePlanner::Slot {
    std::size_t Batch = kNoBatch;
    std::vector<Result> Published; // not yet moved to the phase
    bool Done = false;
    // The phase waits for this batch's results: each is handed over as it comes.
    std::atomic<bool> Wanted{false};

    void reset(std::size_t batch, bool wanted) {
        Batch = batch;
        Published.clear();
        Done = false;
        Wanted = wanted;
    }
};

// Gathers a batch's results as the judge decides them and publishes them into its slot at
// the batch's end, and every kWantedEvery while the phase waits for them.
class DuplicatePlanner::SlotSink : public DuplicateJudge::Sink {
public:
    SlotSink(DuplicatePlanner& planner, Slot& slot) : planner_(planner), slot_(slot) {}

    void startRun(std::size_t run) { run_ = run; }

    void quickChecksums(std::vector<std::uint32_t> checksums) override {
        Result& result = pending_.emplace_back();
        result.Run = run_;
        result.IsQuick = true;
        result.Quick = std::move(checksums);
        publishIfWanted();
    }

    void anchor(DuplicateJudge::Anchor decided) override {
        Result& result = pending_.emplace_back();
        result.Run = run_;
        result.Anchor = std::move(decided);
        publishIfWanted();
    }

    // Publishes what is left and ends the batch.
    void finish() {
        const std::lock_guard lock(planner_.mutex_);
        moveOut();
        slot_.Done = true;
        // The phase may be waiting for this batch's end; another worker may claim its slot.
        planner_.published_.notify_one();
        planner_.room_.notify_one();
    }

private:
    void publishIfWanted() {
        if (!slot_.Wanted.load(std::memory_order_relaxed))
            return;
        const auto now = std::chrono::steady_clock::now();
        if (now - lastPublished_ < kWantedEvery)
            return;
        lastPublished_ = now;
        const std::lock_guard lock(planner_.mutex_);
        moveOut();
        planner_.published_.notify_one();
    }

    void moveOut() {
        if (slot_.Published.empty())
            slot_.Published.swap(pending_);
        else
            std::move(pending_.begin(), pending_.end(), std::back_inserter(slot_.Published));
        pending_.clear();
    }

    DuplicatePlanner& planner_;
    Slot& slot_;
    std::size_t run_ = 0;
    std::vector<Result> pending_;
    std::chrono::steady_clock::time_point lastPublished_ = std::chrono::steady_clock::now();
};

DuplicatePlanner::DuplicatePlanner(const DuplicateJudge& judge, std::vector<Run> runs,
                                   unsigned workers, Waiting whileWaiting)
    : judge_(judge), runs_(std::move(runs)), batchOfRun_(runs_.size()),
      whileWaiting_(std::move(whileWaiting)), slots_(kLookahead) {
    // On the caller's thread a run is judged when it is asked for, one at a time.
    const std::size_t batchFiles = workers > 0 ? kBatchFiles : 0;
    for (std::size_t run = 0, files = 0; run < runs_.size(); ++run) {
        if (run == 0 || files >= batchFiles) {
            batchStarts_.push_back(run);
            files = 0;
        }
        files += runs_[run].End - runs_[run].Begin;
        batchOfRun_[run] = batchStarts_.size() - 1;
    }
    batchStarts_.push_back(runs_.size());
    const std::size_t batches = batchStarts_.size() - 1;
    const auto useful = static_cast<unsigned>(std::min<std::size_t>(workers, batches));
    // Fewer workers, or none, give the same result.
    startThreads(workers_, useful, [this] { work(); });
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

void DuplicatePlanner::judgeInto(std::size_t batch, Slot& slot, DuplicateJudge::Tools& tools) {
    SlotSink sink(*this, slot);
    for (std::size_t run = batchStarts_[batch]; run < batchStarts_[batch + 1] && !stop_; ++run) {
        sink.startRun(run);
        judge_.judgeRun(runs_[run].Begin, runs_[run].End, sink, tools, stop_);
    }
    sink.finish();
}

bool DuplicatePlanner::claimable() const {
    // Not too far ahead of the phase, and the slot's previous batch finished and behind it.
    const Slot& slot = slots_[nextToClaim_ % kLookahead];
    return nextToClaim_ < current_ + kLookahead &&
           (slot.Batch == kNoBatch || (slot.Done && slot.Batch < current_));
}

void DuplicatePlanner::work() {
    DuplicateJudge::Tools tools;
    const std::size_t batches = batchStarts_.size() - 1;
    std::unique_lock lock(mutex_);
    for (;;) {
        room_.wait(lock,
                   [this, batches] { return stop_ || nextToClaim_ >= batches || claimable(); });
        if (stop_ || nextToClaim_ >= batches)
            return;
        const std::size_t batch = nextToClaim_++;
        Slot& slot = slots_[batch % kLookahead];
        slot.reset(batch, batch == current_);
        // Each event wakes one worker; where the batch after this one can be had too, the
        // next worker is woken for it, so that after a wait they all get back to work.
        if (nextToClaim_ < batches && claimable())
            room_.notify_one();
        lock.unlock();
        try {
            judgeInto(batch, slot, tools);
        } catch (...) {
            lock.lock();
            failure_ = std::current_exception();
            slot.Done = true;
            published_.notify_one();
            continue;
        }
        lock.lock();
    }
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

bool DuplicatePlanner::refill(std::size_t batch) {
    std::unique_lock lock(mutex_);
    Slot& slot = slots_[batch % kLookahead];
    if (workers_.empty() && slot.Batch != batch) {
        slot.reset(batch, false);
        lock.unlock();
        judgeInto(batch, slot, inlineTools_);
        lock.lock();
    }
    slot.Wanted = true;
    await(lock, [&] {
        return failure_ || (slot.Batch == batch && (!slot.Published.empty() || slot.Done));
    });
    slot.Wanted = false;
    if (failure_)
        std::rethrow_exception(failure_);
    if (slot.Published.empty())
        return false;
    taken_.clear();
    takenAt_ = 0;
    taken_.swap(slot.Published);
    return true;
}

DuplicatePlanner::Result DuplicatePlanner::take(std::size_t run) {
    const std::size_t batch = batchOfRun_.at(run);
    if (batch != current_) {
        taken_.clear();
        takenAt_ = 0;
        const std::lock_guard lock(mutex_);
        current_ = batch;
        // Each batch the phase moves on frees the slot of one batch further ahead.
        room_.notify_one();
    }
    for (;;) {
        for (; takenAt_ < taken_.size(); ++takenAt_) {
            Result& result = taken_[takenAt_];
            if (result.Run < run)
                continue; // what is left of a run the phase has moved past
            if (result.Run > run)
                throw std::logic_error("duplicate run has no further anchor");
            ++takenAt_;
            return std::move(result);
        }
        if (!refill(batch))
            throw std::logic_error("duplicate run has no further anchor");
    }
}

std::vector<std::uint32_t> DuplicatePlanner::takeQuickChecksums(std::size_t run) {
    Result result = take(run);
    if (!result.IsQuick)
        throw std::logic_error("duplicate run judged without its quick checksums");
    return std::move(result.Quick);
}

DuplicateJudge::Anchor DuplicatePlanner::takeAnchor(std::size_t run) {
    Result result = take(run);
    if (result.IsQuick)
        throw std::logic_error("duplicate run has two sets of quick checksums");
    return std::move(result.Anchor);
}

} // namespace vorsetta
