#include "cli/OrderedPieces.h"

#include <condition_variable>
#include <exception>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

namespace vorsetta {

namespace {

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

// What the workers and the calling thread share. Piece k is made into slot k % window once
// the piece that held the slot before it has been taken.
class Pieces {
public:
    Pieces(std::size_t count, std::size_t window) : count_(count), slots_(window) {}

    // Runs on each worker: takes the next piece not yet begun until none is left or the work
    // stops.
    void work(const std::function<void(std::size_t, std::string&)>& make) {
        std::unique_lock lock(mutex_);
        while (!stopped_ && next_ < count_) {
            const std::size_t piece = next_++;
            room_.wait(lock, [&] { return stopped_ || piece < taken_ + slots_.size(); });
            if (stopped_)
                return;
            Slot& slot = slots_[piece % slots_.size()];
            lock.unlock();
            try {
                slot.Text.clear();
                make(piece, slot.Text);
            } catch (...) {
                lock.lock();
                fail(std::current_exception());
                return;
            }
            lock.lock();
            slot.Piece = piece;
            made_.notify_one();
        }
    }

    // Runs on the calling thread: hands every piece to `take` in order.
    void takeAll(const std::function<void(const std::string&)>& take) {
        for (std::size_t piece = 0; piece < count_; ++piece) {
            Slot& slot = slots_[piece % slots_.size()];
            {
                std::unique_lock lock(mutex_);
                made_.wait(lock, [&] { return failure_ != nullptr || slot.Piece == piece; });
                if (failure_ != nullptr)
                    std::rethrow_exception(failure_);
            }
            take(slot.Text);
            const std::lock_guard lock(mutex_);
            ++taken_;
            room_.notify_all();
        }
    }

    // Lets every worker return, whether the work is done or not.
    void stop() {
        const std::lock_guard lock(mutex_);
        stopped_ = true;
        room_.notify_all();
    }

private:
    struct Slot {
        std::string Text;
        std::size_t Piece = kNone; // the piece Text holds once it is made
    };

    // The first failure ends the work; called with the mutex held.
    void fail(std::exception_ptr failure) {
        if (failure_ == nullptr)
            failure_ = std::move(failure);
        stopped_ = true;
        room_.notify_all();
        made_.notify_one();
    }

    const std::size_t count_;
    std::vector<Slot> slots_;
    std::mutex mutex_;
    std::condition_variable room_; // a slot was freed, or the work stopped
    std::condition_variable made_; // a piece was made, or one failed
    std::size_t next_ = 0;         // the first piece no worker has begun
    std::size_t taken_ = 0;        // pieces handed to take
    bool stopped_ = false;
    std::exception_ptr failure_;
};

} // namespace

void makeInOrder(std::size_t count, unsigned threads,
                 const std::function<void(std::size_t, std::string&)>& make,
                 const std::function<void(const std::string&)>& take) {
    if (threads <= 1 || count <= 1) {
        std::string text;
        for (std::size_t piece = 0; piece < count; ++piece) {
            text.clear();
            make(piece, text);
            take(text);
        }
        return;
    }
    Pieces pieces(count, std::size_t{2} * threads);
    std::vector<std::jthread> workers;
    // The workers are stopped and joined however takeAll ends.
    struct StopAtEnd {
        Pieces& Work;
        std::vector<std::jthread>& Workers;
        ~StopAtEnd() {
            Work.stop();
            Workers.clear();
        }
    } stopAtEnd{pieces, workers};
    for (unsigned i = 0; i < threads && i < count; ++i)
        workers.emplace_back([&pieces, &make] { pieces.work(make); });
    pieces.takeAll(take);
}

} // namespace vorsetta
