#pragma once

namespace vorsetta {

// Which hunt phases run, and how the duplicate phase compares files ("Properties" section),
// with the defaults used when nothing is stored.
struct PhaseFlags {
    bool PHTemporary = true;
    bool PHZeroSize = true;
    bool PHSameName = true;
    bool PHLinks = true;
    bool PHOldest = true;
    bool PHGreatest = true;
    bool PHDupes = true;
    bool PHCRC = true;
    bool PHSizeName = false;
    bool PHStupid = false;

    bool operator==(const PhaseFlags&) const = default;
};

} // namespace vorsetta
