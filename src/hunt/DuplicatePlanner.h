#pragma once

#include "hunt/DuplicateJudge.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vorsetta {

// Judges the size runs of the duplicate phase ahead of it on worker threads, a bounded
// number of runs ahead, and hands the results over in order. The phase stays the only
// writer of the model and of every list; it takes each run's results when its walk reaches
// them, so every decision lands in the same order as if it had been made on the spot. With
// no workers a run is judged on the caller's thread when it is first asked for.
//
// Workers take consecutive runs in batches of some hundred files and hand over a batch's
// results at once when it is judged, and every few milliseconds while the phase waits for
// them: a lock taken per batch, not per anchor.
class DuplicatePlanner {
public:
    struct Run {
        std::size_t Begin = 0;
        std::size_t End = 0;
    };

    // How many batches the workers may judge ahead of the one the phase is at.
    static constexpr std::size_t kLookahead = 64;
    // A batch takes further runs until it holds this many files.
    static constexpr std::size_t kBatchFiles = 256;

    // Called again and again while the phase waits for a result (every few milliseconds,
    // with the planner's lock let go), so that the window stays alive while a worker reads
    // two large files; empty for none.
    using Waiting = std::function<void()>;

    // Starts up to `workers` threads, as many as the system grants.
    DuplicatePlanner(const DuplicateJudge& judge, std::vector<Run> runs, unsigned workers,
                     Waiting whileWaiting = {});
    // Stops the workers and waits for them.
    ~DuplicatePlanner();
    DuplicatePlanner(const DuplicatePlanner&) = delete;
    DuplicatePlanner& operator=(const DuplicatePlanner&) = delete;

    [[nodiscard]] const std::vector<Run>& runs() const { return runs_; }

    // The quick checksums of run `run` (PHCRC only), waiting until they are known. Runs are
    // asked for in increasing order; asking for one lets the workers move on past the
    // earlier ones.
    [[nodiscard]] std::vector<std::uint32_t> takeQuickChecksums(std::size_t run);
    // The next anchor of run `run`, waiting until it is decided. Throws std::logic_error when
    // the run has no further anchor, and rethrows what a worker failed with.
    [[nodiscard]] DuplicateJudge::Anchor takeAnchor(std::size_t run);

    // Ends the judging early; the workers drop what they were doing.
    void stop();

private:
    // One result of the judge, for the phase to take.
    struct Result {
        std::size_t Run = 0;
        bool IsQuick = false;
        std::vector<std::uint32_t> Quick;
        DuplicateJudge::Anchor Anchor;
    };
    struct Slot;
    class SlotSink;

    void work();
    // Whether batch nextToClaim_ may be claimed now; with mutex_ held.
    [[nodiscard]] bool claimable() const;
    // The next result of run `run`, taken from the batch that holds it.
    [[nodiscard]] Result take(std::size_t run);
    // Moves what the batch of `run` published into taken_, waiting for more when nothing is
    // there; false when the batch is over.
    [[nodiscard]] bool refill(std::size_t batch);
    void judgeInto(std::size_t batch, Slot& slot, DuplicateJudge::Tools& tools);
    // Waits until `ready` holds, calling whileWaiting_ meanwhile.
    void await(std::unique_lock<std::mutex>& lock, const std::function<bool()>& ready);

    const DuplicateJudge& judge_;
    std::vector<Run> runs_;
    std::vector<std::size_t> batchStarts_; // the first run of each batch, and runs_.size()
    std::vector<std::size_t> batchOfRun_;
    Waiting whileWaiting_;
    std::vector<Slot> slots_; // a ring: batch b uses slot b % kLookahead
    std::vector<std::thread> workers_;
    DuplicateJudge::Tools inlineTools_; // for the caller's thread when there are no workers
    std::mutex mutex_;
    std::condition_variable published_; // a result or a failure for the phase
    std::condition_variable room_;      // a batch may be claimable, or stop
    std::size_t nextToClaim_ = 0;
    std::size_t current_ = 0; // the batch the phase is at
    std::atomic<bool> stop_{false};
    std::exception_ptr failure_;
    // The phase's own: results of the current batch moved out of its slot, not yet taken.
    std::vector<Result> taken_;
    std::size_t takenAt_ = 0;
};

} // namespace vorsetta
