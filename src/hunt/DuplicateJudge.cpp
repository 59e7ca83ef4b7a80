#include "hunt/DuplicateJudge.h"

#include "hunt/CRCFile.h"
#include "hunt/ResetFileTime.h"
#include "model/TDirInfo.h"
#include "platform/AsciiCase.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace vorsetta {

namespace {

constexpr std::uint64_t kQuickBytes = 4096;

// For each entry of a run, the offset of the first entry with the same inode (itself when
// none before it has, or when its inode is not known).
std::vector<std::uint32_t> inodeRepresentatives(const std::vector<TFileInfo*>& files,
                                                std::size_t begin, std::size_t length) {
    std::vector<std::uint32_t> order(length);
    for (std::size_t i = 0; i < length; ++i)
        order[i] = static_cast<std::uint32_t>(i);
    const auto key = [&](std::uint32_t i) {
        const TFileInfo& f = *files[begin + i];
        return std::make_tuple(f.Dir->Device, f.Inode, i);
    };
    std::sort(order.begin(), order.end(),
              [&](std::uint32_t a, std::uint32_t b) { return key(a) < key(b); });
    std::vector<std::uint32_t> representative(length);
    for (std::size_t k = 0; k < length; ++k) {
        const TFileInfo& f = *files[begin + order[k]];
        const bool sameAsPrevious = k > 0 && f.Inode != 0 &&
                                    f.Inode == files[begin + order[k - 1]]->Inode &&
                                    f.Dir->Device == files[begin + order[k - 1]]->Dir->Device;
        representative[order[k]] = sameAsPrevious ? representative[order[k - 1]] : order[k];
    }
    return representative;
}

// Entries of a run sorted into buckets by a key, each bucket in increasing offset order.
class Buckets {
public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFU;

    explicit Buckets(std::size_t length) : bucketOf_(length, kNone) {}

    // Entries are added in increasing offset order.
    template <class Map, class Key> void add(Map& ids, const Key& key, std::uint32_t offset) {
        place(ids, key, offset, members_);
    }

    // Splits each bucket by `keyOf` of its members, leaving out those before `from`, those
    // `keep` refuses and those `keyOf` has no key for, which no later anchor looks at. A
    // bucket left with one member is not split, so `keyOf` is never asked for it.
    template <class Keep, class KeyOf> void split(std::uint32_t from, Keep keep, KeyOf keyOf) {
        std::vector<std::vector<std::uint32_t>> parts;
        std::fill(bucketOf_.begin(), bucketOf_.end(), kNone);
        for (std::vector<std::uint32_t>& members : members_) {
            std::erase_if(members, [&](std::uint32_t m) { return m < from || !keep(m); });
            if (members.size() == 1) {
                bucketOf_[members.front()] = static_cast<std::uint32_t>(parts.size());
                parts.push_back(std::move(members));
                continue;
            }
            std::unordered_map<std::uint32_t, std::uint32_t> ids;
            for (const std::uint32_t m : members) {
                if (const auto key = keyOf(m))
                    place(ids, *key, m, parts);
            }
        }
        members_ = std::move(parts);
    }

    // Whether `offset` shares its bucket with another entry.
    [[nodiscard]] bool shared(std::uint32_t offset) const {
        return bucketOf_[offset] != kNone && members_[bucketOf_[offset]].size() > 1;
    }

    // The entries after `offset` in its bucket; none when it is in no bucket.
    [[nodiscard]] std::pair<const std::uint32_t*, const std::uint32_t*>
    after(std::uint32_t offset) const {
        if (bucketOf_[offset] == kNone)
            return {nullptr, nullptr};
        const std::vector<std::uint32_t>& members = members_[bucketOf_[offset]];
        const auto* end = members.data() + members.size();
        return {std::upper_bound(members.data(), end, offset), end};
    }

private:
    template <class Map, class Key>
    void place(Map& ids, const Key& key, std::uint32_t offset,
               std::vector<std::vector<std::uint32_t>>& into) {
        const auto [at, added] = ids.try_emplace(key, static_cast<std::uint32_t>(into.size()));
        if (added)
            into.emplace_back();
        into[at->second].push_back(offset);
        bucketOf_[offset] = at->second;
    }

    std::vector<std::uint32_t> bucketOf_;
    std::vector<std::vector<std::uint32_t>> members_;
};

// The files of a run's entries held open from one read to the next, so that a file read for
// its quick checksum, its comparisons and its full checksum is opened once for them all, up
// to kHeld files at a time (and the two of a comparison beyond that).
class HeldFiles {
public:
    static constexpr std::size_t kHeld = 32;

    explicit HeldFiles(std::size_t length) : files_(length) {}

    // The file of entry `offset`, opened with `open` unless it is held open already; nothing
    // when it cannot be opened.
    template <class Open> const ReadOnlyFile* get(std::size_t offset, Open open) {
        ReadOnlyFile& file = files_[offset];
        if (!file.isOpen() && open(file))
            ++open_;
        return file.isOpen() ? &file : nullptr;
    }

    // A read of `offset` is over: its file stays open only when it may be read again and no
    // more than kHeld are.
    void release(std::size_t offset, bool again) {
        if (!again || open_ > kHeld)
            close(offset);
    }

    void close(std::size_t offset) {
        if (files_[offset].isOpen()) {
            files_[offset].close();
            --open_;
        }
    }

private:
    std::vector<ReadOnlyFile> files_;
    std::size_t open_ = 0;
};

} // namespace

struct DuplicateJudge::RunState {
    RunState(std::size_t begin, std::size_t length, Tools& tools)
        : Begin(begin), Use(tools), Files(length), Taken(length, false), Unreadable(length, false),
          Full(length) {}

    std::size_t Begin;
    Tools& Use;
    HeldFiles Files;
    std::vector<bool> Taken; // already a duplicate
    // Hard links: entries of one inode share a representative, and once one of them is in a
    // group the inode is taken, so no other name of it joins any group. Each inode is listed
    // at most once, and the bytes that removing the listed copies would free count once.
    std::vector<std::uint32_t> Inode;
    std::vector<bool> InodeTaken; // by representative
    // Could not be read (or is empty now): matches nothing, and is not tried again, so that
    // many such files of one size cost one attempt each rather than one per pair.
    std::vector<bool> Unreadable;
    std::vector<std::uint32_t> Quick;
    std::vector<std::optional<std::uint32_t>> Full;
    // Once two files of the run turned out different, every later pair is first filtered by
    // full checksums (each file read once), so that many files that share their first 4096
    // bytes cost one read each rather than one per pair. Until then the pairs compared were
    // copies, and comparing them at once is cheaper than checksumming them first.
    bool MismatchSeen = false;
};

DuplicateJudge::DuplicateJudge(const std::vector<TFileInfo*>& files, const PhaseFlags& flags,
                               const ListedFileOpener& opener, const DateRewriting& rewriteDates)
    : files_(files), flags_(flags), opener_(opener), rewriteDates_(rewriteDates) {}

const ReadOnlyFile* DuplicateJudge::openEntry(RunState& run, std::size_t offset) const {
    const TFileInfo& file = *files_[run.Begin + offset];
    return run.Files.get(offset, [&](ReadOnlyFile& into) { return opener_.open(file, into); });
}

std::optional<std::uint32_t> DuplicateJudge::readChecksum(RunState& run, std::size_t offset,
                                                          std::uint64_t maxBytes) const {
    const ReadOnlyFile* const stream = openEntry(run, offset);
    const std::optional<std::uint32_t> crc =
        stream != nullptr ? checksumOfFile(run.Use.Calc, *stream, maxBytes) : std::nullopt;
    if (!crc)
        run.Unreadable[offset] = true;
    run.Files.release(offset, crc.has_value());
    ResetFileTime(*files_[run.Begin + offset], rewriteDates_);
    return crc;
}

std::optional<std::uint32_t> DuplicateJudge::fullChecksum(RunState& run, std::size_t offset) const {
    std::optional<std::uint32_t>& full = run.Full[offset];
    if (!full && !run.Unreadable[offset])
        full = readChecksum(run, offset, 0);
    return full;
}

bool DuplicateJudge::sameContent(RunState& run, std::size_t first, std::size_t second) const {
    if (run.MismatchSeen) {
        const std::optional<std::uint32_t> a = fullChecksum(run, first);
        if (!a)
            return false;
        const std::optional<std::uint32_t> b = fullChecksum(run, second);
        if (!b || *a != *b)
            return false;
    }
    const TFileInfo& a = *files_[run.Begin + first];
    const TFileInfo& b = *files_[run.Begin + second];
    const ContentComparer::Verdict verdict = run.Use.Comparer.Compare(
        [&] { return openEntry(run, first); }, [&] { return openEntry(run, second); });
    // The anchor goes on to its further candidates; a candidate taken or found different is
    // read again only by a later anchor.
    run.Files.release(first, verdict != ContentComparer::Verdict::FirstUnreadable);
    run.Files.release(second, verdict == ContentComparer::Verdict::Different);
    ResetFileTime(a, rewriteDates_);
    ResetFileTime(b, rewriteDates_);
    switch (verdict) {
    case ContentComparer::Verdict::Same:
        return true;
    case ContentComparer::Verdict::Different:
        run.MismatchSeen = true;
        break;
    case ContentComparer::Verdict::FirstUnreadable:
        run.Unreadable[first] = true;
        break;
    case ContentComparer::Verdict::SecondUnreadable:
        run.Unreadable[second] = true;
        break;
    }
    return false;
}

bool DuplicateJudge::matches(RunState& run, std::size_t anchor, std::size_t candidate) const {
    const TFileInfo& f = *files_[run.Begin + anchor];
    const TFileInfo& g = *files_[run.Begin + candidate];
    if (!f.isRegular() || !g.isRegular() || run.Unreadable[anchor] || run.Unreadable[candidate] ||
        run.Inode[anchor] == run.Inode[candidate] || run.InodeTaken[run.Inode[candidate]])
        return false;
    // The modes choose the candidates; the bytes decide in every one of them, the name-only
    // mode too, which would otherwise offer a file without a copy for deletion.
    const bool byName =
        (flags_.PHStupid || flags_.PHSizeName) && equalsIgnoringCase(f.Name, g.Name);
    const bool byQuick = flags_.PHCRC && run.Quick[anchor] == run.Quick[candidate];
    return (byName || byQuick) && sameContent(run, anchor, candidate);
}

void DuplicateJudge::judgeRun(std::size_t begin, std::size_t end, Sink& sink, Tools& tools,
                              const std::atomic<bool>& cancel) const {
    const std::size_t length = end - begin;
    RunState run(begin, length, tools);
    run.Inode = inodeRepresentatives(files_, begin, length);
    run.InodeTaken.assign(length, false);
    bool quickDone = false;
    Buckets byQuick(length);
    Buckets byName(length);
    bool bucketsDone = false;
    bool bucketsSplit = false;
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
                    run.Quick[g] = readChecksum(run, g, kQuickBytes).value_or(0);
            }
            sink.quickChecksums(run.Quick);
            quickDone = true;
        }
        if (!bucketsDone) {
            // A pair can only match with equal quick checksums (PHCRC) or equal names (the
            // other modes), so each anchor looks at the later entries of its two buckets
            // alone, in order: the same decisions as trying every later entry, without a
            // cost that grows with the square of a run of many different files of one size.
            std::unordered_map<std::uint32_t, std::uint32_t> quickIds;
            std::unordered_map<std::string_view, std::uint32_t, FoldedHash, FoldedEqual> nameIds;
            for (std::size_t g = a; g < length; ++g) {
                const TFileInfo& file = *files_[begin + g];
                if (!file.Dir->Marked || !file.isRegular() || run.Unreadable[g])
                    continue;
                const auto offset = static_cast<std::uint32_t>(g);
                if (flags_.PHCRC)
                    byQuick.add(quickIds, run.Quick[g], offset);
                if (flags_.PHStupid || flags_.PHSizeName)
                    byName.add(nameIds, file.Name.view(), offset);
            }
            // A file alone in its buckets is compared with none: no need to hold it open.
            for (std::size_t g = a; g < length; ++g) {
                const auto offset = static_cast<std::uint32_t>(g);
                if (!byQuick.shared(offset) && !byName.shared(offset))
                    run.Files.close(g);
            }
            bucketsDone = true;
        }
        if (run.MismatchSeen && !bucketsSplit) {
            // From now on every pair is filtered by full checksums anyway (see
            // sameContent); so that an anchor stops walking past every different file of
            // its bucket, the buckets are split by full checksum.
            const auto keep = [&](std::uint32_t g) { return !run.Taken[g] && !run.Unreadable[g]; };
            const auto full = [&](std::uint32_t g) { return fullChecksum(run, g); };
            byQuick.split(static_cast<std::uint32_t>(a), keep, full);
            byName.split(static_cast<std::uint32_t>(a), keep, full);
            bucketsSplit = true;
        }
        Anchor decided{static_cast<std::uint32_t>(a), {}};
        // Another name of this inode is already listed: this one opens no group.
        const bool listedElsewhere = run.InodeTaken[run.Inode[a]];
        auto [quick, quickEnd] = byQuick.after(static_cast<std::uint32_t>(a));
        auto [named, namedEnd] = byName.after(static_cast<std::uint32_t>(a));
        while (!listedElsewhere && !run.Unreadable[a] && (quick != quickEnd || named != namedEnd)) {
            // The smaller of the two buckets' next entries, once even when in both.
            std::uint32_t g = 0;
            if (named == namedEnd || (quick != quickEnd && *quick < *named)) {
                g = *quick++;
            } else {
                g = *named++;
                if (quick != quickEnd && *quick == g)
                    ++quick;
            }
            if (run.Taken[g])
                continue;
            if (cancel.load(std::memory_order_relaxed))
                return;
            if (matches(run, a, g)) {
                run.Taken[a] = true;
                run.Taken[g] = true;
                run.InodeTaken[run.Inode[a]] = true;
                run.InodeTaken[run.Inode[g]] = true;
                decided.Matches.push_back(g);
            }
        }
        // Later anchors only look at later entries.
        run.Files.close(a);
        sink.anchor(std::move(decided));
    }
}

} // namespace vorsetta
