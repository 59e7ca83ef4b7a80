#include "cli/OrderedPieces.h"

#include "platform/ThreadStart.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace vorsetta {

namespace {

// What the threads share. Piece k is made into slot k % window once the piece before it in
// that slot has been handed on. Whoever makes the piece that is next to hand on hands it on,
// and with it every piece after it that is made already; a thread whose piece must wait for
// others parks it and makes another. So a thread waits only when it is a whole window ahead.
class Pieces {
public:
    Pieces(std::size_t count, std::size_t window,
           const std::function<void(std::size_t, TextBuffer&)>& make,
           const std::function<void(const TextBuffer&)>& take)
        : count_(count), slots_(window), make_(make), take_(take) {}

    void work() {
        std::unique_lock lock(mutex_);
        while (!stopped_ && next_ < count_) {
            const std::size_t piece = next_++;
            if (piece >= handedOn_ + slots_.size()) {
                ++waiting_;
                room_.wait(lock, [&] { return stopped_ || piece < handedOn_ + slots_.size(); });
                --waiting_;
                if (stopped_)
                    return;
            }
            Slot& slot = slotOf(piece);
            lock.unlock();
            try {
                slot.Text.clear();
                make_(piece, slot.Text);
            } catch (...) {
                lock.lock();
                fail(std::current_exception());
                return;
            }
            lock.lock();
            slot.Made = true;
            if (!handing_ && piece == handedOn_)
                handOn(lock);
        }
    }

    // The first failure, once every thread has returned.
    void rethrowFailure() const {
        if (failure_ != nullptr)
            std::rethrow_exception(failure_);
    }

private:
    // A cache line of its own: the thread that makes a piece writes the end of its text at
    // every record, which would slow down a neighbour's thread on the same line.
    struct alignas(64) Slot {
        TextBuffer Text;
        bool Made = false;
    };

    Slot& slotOf(std::size_t piece) { return slots_[piece % slots_.size()]; }

    // Hands on the next piece and those after it, as long as they are made; takes the work of
    // handing on for the while, and lets the mutex go while `take` runs.
    void handOn(std::unique_lock<std::mutex>& lock) {
        handing_ = true;
        while (!stopped_ && handedOn_ < count_ && slotOf(handedOn_).Made) {
            Slot& slot = slotOf(handedOn_);
            lock.unlock();
            try {
                take_(slot.Text);
            } catch (...) {
                lock.lock();
                fail(std::current_exception());
                return; // handing_ stays set: nothing more goes out
            }
            lock.lock();
            slot.Made = false;
            ++handedOn_;
            if (waiting_ > 0)
                room_.notify_all();
        }
        handing_ = false;
    }

    // Keeps the first failure and lets every thread stop; called with the mutex held.
    void fail(std::exception_ptr failure) {
        if (failure_ == nullptr)
            failure_ = std::move(failure);
        stopped_ = true;
        room_.notify_all();
    }

    const std::size_t count_;
    std::vector<Slot> slots_;
    const std::function<void(std::size_t, TextBuffer&)>& make_;
    const std::function<void(const TextBuffer&)>& take_;
    std::mutex mutex_;
    std::condition_variable room_; // a slot was freed, or the work stopped
    std::size_t next_ = 0;         // the first piece no thread has begun
    std::size_t handedOn_ = 0;     // pieces handed to take
    std::size_t waiting_ = 0;      // threads waiting for a slot
    bool handing_ = false;         // a thread is handing pieces on
    bool stopped_ = false;
    std::exception_ptr failure_;
};

} // namespace

void makeInOrder(std::size_t count, unsigned threads,
                 const std::function<void(std::size_t, TextBuffer&)>& make,
                 const std::function<void(const TextBuffer&)>& take) {
    Pieces pieces(count, std::size_t{2} * std::max(threads, 1U), make, take);
    {
        // However few helpers start, those there are make every piece all the same.
        std::vector<std::jthread> helpers;
        const std::size_t helping = std::min<std::size_t>(threads, count);
        startThreads(helpers, helping > 0 ? helping - 1 : 0, [&pieces] { pieces.work(); });
        pieces.work();
    } // joins the helpers
    pieces.rethrowFailure();
}

} // namespace vorsetta
