#pragma once

#include "platform/FileTime.h"

#include <string_view>

namespace vorsetta {

class JsonWriter;
struct TDirInfo;
struct TFileInfo;

// The members of a path: "KEY" with the path as UTF-8 text (a byte that is not UTF-8 shown as
// U+FFFD) and, only for a path that is not valid UTF-8, "KEYBytes" with its exact bytes in
// base64, so that no two names read back alike.
void writePathMembers(JsonWriter& json, std::string_view key, std::string_view path);

// The members of a date: "KEY" with the FILETIME and "KEYUnix" with whole seconds since
// 1970-01-01 UTC (null when there is no date), which every JSON reader holds exactly.
void writeDateMembers(JsonWriter& json, std::string_view key, FileTime time);

// One file as an object: path, size, links, the three dates, attributes and slack.
void writeFileRecord(JsonWriter& json, const TFileInfo& file);

} // namespace vorsetta
