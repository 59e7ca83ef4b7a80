#pragma once

#include "model/TFileInfo.h"

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_set>

namespace vorsetta {

// The "Rewrite Dates" option as one phase uses it, and the files whose access times the
// system would not let it put back. Shared by the threads of a phase.
class DateRewriting {
public:
    explicit DateRewriting(bool enabled) : Enabled(enabled) {}

    const bool Enabled;

    // Counts `file` once, however often it was refused.
    void noteRefused(const TFileInfo& file) const;
    [[nodiscard]] std::size_t refused() const;

    // What the end of the phase adds to its step: nothing when every time went back, else
    // "; the access times of N files could not be put back".
    [[nodiscard]] std::string refusedNote() const;

private:
    mutable std::mutex mutex_; // refusals are rare: a lock costs nothing worth counting
    mutable std::unordered_set<const TFileInfo*> refused_;
};

// Puts back the access time the scan recorded for `File` after the hunt has read it, when
// `RewriteDates` is enabled; does nothing otherwise. The time goes back to the nanosecond the
// scan read; a time the record could not hold (before 1601 or after 30828) is left as the
// file has it. Reading through ReadOnlyFile already keeps the access time where the system
// allows, so most calls find nothing to do and write nothing (writing times also changes the
// inode's change time). A refusal of the system (a file of another owner) is counted in
// `RewriteDates`; other errors (the file is gone) are ignored.
//
// The modification time is never written: reading cannot change it, so when it differs
// from the record someone else changed the file since the scan, and setting it back would
// hide that change from backups. A birth time cannot be set on this system. Attributes are
// derived from the mode and owner here, which reading does not touch. Only a regular file
// or a symbolic link is touched, a link itself and never what it points to.
void ResetFileTime(const TFileInfo& File, const DateRewriting& RewriteDates);

} // namespace vorsetta
