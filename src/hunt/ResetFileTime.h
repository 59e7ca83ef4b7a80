#pragma once

#include "model/TFileInfo.h"

namespace vorsetta {

// Puts back the access time the scan recorded for `File` after the hunt has read it, when
// `RewriteDates` (the "Rewrite Dates" option) is set; does nothing otherwise. Reading through
// ReadOnlyFile already keeps the access time where the system allows, so most calls find
// nothing to do and write nothing (writing times also changes the inode's change time).
//
// The modification time is never written: reading cannot change it, so when it differs
// from the record someone else changed the file since the scan, and setting it back would
// hide that change from backups. A birth time cannot be set on this system. Attributes are
// derived from the mode and owner here, which reading does not touch. Only a regular file
// or a symbolic link is touched, a link itself and never what it points to; every error is
// ignored.
void ResetFileTime(const TFileInfo& File, bool RewriteDates);

} // namespace vorsetta
