#include "hunt/DuplicateJudge.h"

#include "hunt/CRCFile.h"
#include "hunt/ResetFileTime.h"
#include "model/FilePath.h"
#include "model/TDirInfo.h"
#include "platform/AsciiCase.h"

#include <optional>

namespace vorsetta {

namespace {

constexpr std::uint64_t kQuickBytes = 4096;

bool sameInode(const TFileInfo& a, const TFileInfo& b) {
    return a.Inode != 0 && a.Inode == b.Inode && a.Dir->Device == b.Dir->Device;
}

} // namespace

struct DuplicateJudge::RunState {
    RunState(std::size_t begin, std::size_t length, Tools& tools)
        : Begin(begin), Use(tools), Taken(length, false), Full(length) {}

    std::size_t Begin;
    Tools& Use;
    std::vector<bool> Taken; // already a duplicate
    std::vector<std::uint32_t> Quick;
    std::vector<std::optional<std::uint32_t>> Full;
    // Once two files of the run turned out different, every later pair is first filtered by
    // full checksums (each file read once), so that many files that share their first 4096
    // bytes cost one read each rather than one per pair. Until then the pairs compared were
    // copies, and comparing them at once is cheaper than checksumming them first.
    bool MismatchSeen = false;
};

DuplicateJudge::DuplicateJudge(const std::vector<TFileInfo*>& files, const PhaseFlags& flags,
                               bool rewriteDates)
    : files_(files), flags_(flags), rewriteDates_(rewriteDates) {}

std::uint32_t DuplicateJudge::readChecksum(RunState& run, const TFileInfo& file,
                                           std::uint64_t maxBytes) const {
    const std::uint32_t crc = CRCFile(run.Use.Calc, filePath(file), maxBytes);
    ResetFileTime(file, rewriteDates_);
    return crc;
}

std::uint32_t DuplicateJudge::fullChecksum(RunState& run, std::size_t offset) const {
    std::optional<std::uint32_t>& full = run.Full[offset];
    if (!full)
        full = readChecksum(run, *files_[run.Begin + offset], 0);
    return *full;
}

bool DuplicateJudge::sameContent(RunState& run, std::size_t first, std::size_t second) const {
    if (run.MismatchSeen && fullChecksum(run, first) != fullChecksum(run, second))
        return false;
    const TFileInfo& a = *files_[run.Begin + first];
    const TFileInfo& b = *files_[run.Begin + second];
    const bool same = run.Use.Comparer.SameContent(filePath(a), filePath(b));
    ResetFileTime(a, rewriteDates_);
    ResetFileTime(b, rewriteDates_);
    if (!same)
        run.MismatchSeen = true;
    return same;
}

bool DuplicateJudge::matches(RunState& run, const Anchor& group, std::size_t candidate) const {
    const std::size_t anchor = group.Offset;
    const TFileInfo& f = *files_[run.Begin + anchor];
    const TFileInfo& g = *files_[run.Begin + candidate];
    if (!f.isRegular() || !g.isRegular() || sameInode(f, g))
        return false;
    // A second name of a member's inode is no further copy: removing it frees nothing.
    for (const std::uint32_t member : group.Matches)
        if (sameInode(*files_[run.Begin + member], g))
            return false;
    const bool sameName = equalsIgnoringCase(f.Name, g.Name);
    // Once one mode has matched, the others cannot undo it, so nothing more is read.
    bool match = flags_.PHStupid && sameName;
    if (!match && flags_.PHSizeName && sameName)
        match = sameContent(run, anchor, candidate);
    if (!match && flags_.PHCRC && run.Quick[anchor] == run.Quick[candidate])
        match = sameContent(run, anchor, candidate);
    return match;
}

void DuplicateJudge::judgeRun(std::size_t begin, std::size_t end, Sink& sink, Tools& tools,
                              const std::atomic<bool>& cancel) const {
    const std::size_t length = end - begin;
    RunState run(begin, length, tools);
    bool quickDone = false;
    for (std::size_t a = 0; a + 1 < length; ++a) {
        const TFileInfo& f = *files_[begin + a];
        if (!f.Dir->Marked || f.Size == 0 || run.Taken[a])
            continue;
        if (cancel.load(std::memory_order_relaxed))
            return;
        if (flags_.PHCRC && !quickDone) {
            // Entries before the first anchor are unmarked and never compared.
            run.Quick.assign(length, 0);
            for (std::size_t g = a; g < length; ++g) {
                const TFileInfo& file = *files_[begin + g];
                if (file.Dir->Marked && file.isRegular())
                    run.Quick[g] = readChecksum(run, file, kQuickBytes);
            }
            sink.quickChecksums(run.Quick);
            quickDone = true;
        }
        Anchor decided{static_cast<std::uint32_t>(a), {}};
        for (std::size_t g = a + 1; g < length; ++g) {
            if (run.Taken[g] || !files_[begin + g]->Dir->Marked)
                continue;
            if (cancel.load(std::memory_order_relaxed))
                return;
            if (matches(run, decided, g)) {
                run.Taken[a] = true;
                run.Taken[g] = true;
                decided.Matches.push_back(static_cast<std::uint32_t>(g));
            }
        }
        sink.anchor(std::move(decided));
    }
}

} // namespace vorsetta
