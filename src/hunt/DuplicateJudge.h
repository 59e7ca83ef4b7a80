#pragma once

#include "hunt/ContentComparer.h"
#include "hunt/ListedFileOpener.h"
#include "hunt/ResetFileTime.h"
#include "hunt/TCRC32Calc.h"
#include "model/TFileInfo.h"
#include "settings/PhaseFlags.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace vorsetta {

// Decides which files of one size run (consecutive entries of equal size in AllFiles as the
// duplicate phase has sorted it) are copies of which, in exactly the order and with exactly
// the outcome of the phase's one-file-at-a-time walk: each anchor, the first entry of the run
// that is marked, not yet a duplicate and not the last, is compared with every later entry
// that is marked and not yet a duplicate.
//
// A pair is a candidate under the comparison modes of the phase dialog, their verdicts joined
// with "or": PHStupid and PHSizeName by name, PHCRC by quick checksum. In every mode a
// candidate matches only when its bytes, compared in full, are the same: a checksum alone never
// proves a copy, nor does a name. A file that cannot be read matches nothing and, once it
// failed, is not tried again in its run. Only regular files take part, and of the names of one
// inode (hard links) at most one is ever listed.
//
// Runs are independent of each other, so they may be judged on worker threads ahead of the
// phase; a judge only reads the records (never the fields the phase writes) and keeps what
// it learns of a run (checksums, which entries are taken) to itself.
class DuplicateJudge {
public:
    // One anchor's verdict: its offset in the run and the offsets of the entries confirmed
    // against it, in the order found.
    struct Anchor {
        std::uint32_t Offset = 0;
        std::vector<std::uint32_t> Matches;
    };

    // Receives a run's results as they are decided.
    class Sink {
    public:
        virtual ~Sink() = default;
        // PHCRC only, before the first anchor: the quick checksum (CRC-32 of the first 4096
        // bytes, 0 when it cannot be read) of every marked entry from the first anchor on,
        // by offset; 0 for the others.
        virtual void quickChecksums(std::vector<std::uint32_t> checksums) = 0;
        virtual void anchor(Anchor decided) = 0;
    };

    // What one thread reads and compares files with: buffers, kept from run to run.
    struct Tools {
        Tools() { Calc.setBufferSize(kBufferSize); }
        // Files up to this size are read into the buffer rather than mapped, which costs
        // less to set up; most files are smaller.
        static constexpr std::int32_t kBufferSize = 256 * 1024;
        TCRC32Calc Calc;
        ContentComparer Comparer;
    };

    // `files` is AllFiles in the phase's order; it must not change while the judge is used.
    // Files are opened with `opener`. With `rewriteDates` the recorded times of every file
    // read are put back.
    DuplicateJudge(const std::vector<TFileInfo*>& files, const PhaseFlags& flags,
                   const ListedFileOpener& opener, const DateRewriting& rewriteDates);

    // Judges the run of entries [begin, end) and hands every result to `sink`, in order.
    // Returns early, leaving the rest undecided, once `cancel` is set.
    void judgeRun(std::size_t begin, std::size_t end, Sink& sink, Tools& tools,
                  const std::atomic<bool>& cancel) const;

private:
    struct RunState;

    [[nodiscard]] bool matches(RunState& run, std::size_t anchor, std::size_t candidate) const;
    [[nodiscard]] bool sameContent(RunState& run, std::size_t first, std::size_t second) const;
    // The file of an entry, held open or opened now; nothing when it cannot be opened.
    [[nodiscard]] const ReadOnlyFile* openEntry(RunState& run, std::size_t offset) const;
    // The full checksum of an entry, read once; nothing when it cannot be read.
    [[nodiscard]] std::optional<std::uint32_t> fullChecksum(RunState& run,
                                                            std::size_t offset) const;
    // Reads a checksum of an entry; one that cannot be read is marked so.
    [[nodiscard]] std::optional<std::uint32_t> readChecksum(RunState& run, std::size_t offset,
                                                            std::uint64_t maxBytes) const;

    const std::vector<TFileInfo*>& files_;
    PhaseFlags flags_;
    const ListedFileOpener& opener_;
    const DateRewriting& rewriteDates_;
};

} // namespace vorsetta
