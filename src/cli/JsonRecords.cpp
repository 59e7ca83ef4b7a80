#include "cli/JsonRecords.h"

#include "cli/Base64.h"
#include "cli/JsonWriter.h"
#include "cli/Utf8Sequence.h"
#include "model/FilePath.h"

#include <string>

namespace vorsetta {

void writePathMembers(JsonWriter& json, std::string_view key, std::string_view path) {
    json.key(key).value(path);
    if (!isUtf8(path))
        json.key(std::string(key) + "Bytes").value(base64(path));
}

void writeDateMembers(JsonWriter& json, std::string_view key, FileTime time) {
    json.key(key).value(time);
    json.key(std::string(key) + "Unix");
    if (time == 0)
        json.null();
    else
        json.value(static_cast<std::int64_t>(unixFromFileTime(time).tv_sec));
}

void writeFileRecord(JsonWriter& json, const TFileInfo& file) {
    json.beginObject();
    writePathMembers(json, "path", filePath(file));
    json.key("size").value(file.Size);
    json.key("links").value(static_cast<std::uint64_t>(file.Links));
    writeDateMembers(json, "created", file.Created);
    writeDateMembers(json, "lastWrite", file.LastWrite);
    writeDateMembers(json, "lastAccess", file.LastAccess);
    json.key("attributes").value(static_cast<std::int64_t>(file.Attributes));
    json.key("waste").value(static_cast<std::uint64_t>(file.Waste()));
    json.endObject();
}

} // namespace vorsetta
