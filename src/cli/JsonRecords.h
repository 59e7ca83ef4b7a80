#pragma once

#include "cli/TextBuffer.h"

#include <span>
#include <string>

namespace vorsetta {

class JsonWriter;
struct TDirInfo;
struct TFileInfo;

// The JSON text of the records of the output, appended to a string. A path comes as "path",
// UTF-8 text (a byte that is not UTF-8 shown as U+FFFD), and only for a path that is not valid
// UTF-8 also as "pathBytes", its exact bytes in base64, so that no two names read back alike.
// A date comes as its FILETIME and as whole seconds since 1970-01-01 UTC in the member of the
// same name ending in "Unix" (null when there is no date), which every JSON reader holds
// exactly.

// File records: path, size, links, the three dates, attributes and slack. Keeps the path of
// the last file's folder as JSON text, so that the files of one folder, which the scan and
// most lists give in a row, make it once.
class FileRecordText {
public:
    void append(TextBuffer& text, const TFileInfo& file);

private:
    const TDirInfo* dir_ = nullptr;
    std::string dirPath_; // the folder's path with the "/" that a name follows
    TextBuffer dirJson_;  // the same as JSON string text
    bool dirUtf8_ = true;
};

// `files` as an array of file records, made on several threads when there are many.
void writeFileArray(JsonWriter& json, std::span<const TFileInfo* const> files);

// A folder with its totals and flags, as `scan --json` lists it.
void appendDirRecord(TextBuffer& text, const TDirInfo& dir);

// A folder's path, size and file count.
void appendDirSummary(TextBuffer& text, const TDirInfo& dir);

} // namespace vorsetta
