/*
 * Writes files and folders as JSON objects straight into a TextBuffer. Each append first works out
 * an upper bound for the record, then a lambda writes through a bare pointer and returns the end
 * of what it wrote. Nothing checks the space during the writing, so a new member must fit the
 * bound. The put helpers chain by passing that pointer on, and a path that is not valid UTF-8 gets
 * a second member with its exact bytes.
 */
#include "cli/JsonRecords.h"

#include "cli/Base64.h"
#include "cli/JsonText.h"
#include "cli/JsonWriter.h"
#include "model/TDirInfo.h"
#include "model/TFileInfo.h"

#include <string_view>

namespace vorsetta {

namespace {

// Room for the members of a record but its strings: their names and up to 16 numbers, with
// room to spare.
constexpr std::size_t kMembersBound = 1024;

// Room for a path of `bytes` bytes: its text and its bytes in base64.
constexpr std::size_t pathBound(std::size_t bytes) {
    // Both forms are counted because the need for base64 shows only while the path is being
    // written. Base64 turns every 3 bytes begun into 4 characters, so 10 bytes take 16, and 2 more
    // are for its quotes.
    return jsonStringBound(bytes) + (bytes + 2) / 3 * 4 + 2;
}

// The member "pathBytes", for a path that is not valid UTF-8.
char* putPathBytes(char* at, std::string_view path) {
    // The text starts with a comma, so it must follow another member. Base64 holds no character
    // that JSON escapes, so it goes in raw.
    at = putRaw(at, R"(,"pathBytes":")");
    at = putRaw(at, base64(path));
    *at++ = '"';
    return at;
}

char* putPath(char* at, std::string_view path) {
    bool utf8 = true;
    at = putRaw(at, R"("path":)");
    at = putJsonString(at, path, utf8);
    return utf8 ? at : putPathBytes(at, path);
}

// The members of a date: `key` is its name with quotes and colon, `unixKey` that of its twin.
char* putDate(char* at, std::string_view key, std::string_view unixKey, FileTime time) {
    at = putJsonNumber(putRaw(at, key), time);
    at = putRaw(at, unixKey);
    // A zero time means no date: the first member still shows 0, but its Unix twin is null rather
    // than a misleading date.
    if (time == 0)
        return putRaw(at, "null");
    return putJsonNumber(at, static_cast<std::int64_t>(unixFromFileTime(time).tv_sec));
}

} // namespace

void FileRecordText::append(TextBuffer& text, const TFileInfo& file) {
    // The folder's path is built and escaped once for a run of files from the same folder. The
    // cache goes by pointer, so a folder must not change its path while this object is in use.
    if (file.Dir != dir_) {
        dir_ = file.Dir;
        dirPath_ = dir_->Path();
        // The root "/" keeps its single slash, while "/home" becomes "/home/".
        if (dirPath_.empty() || dirPath_.back() != '/')
            dirPath_ += '/';
        dirJson_.clear();
        // Reset before the new path is escaped, or one badly encoded folder would mark the folders
        // after it as well.
        dirUtf8_ = true;
        dirJson_.append(jsonStringBound(dirPath_.size()),
                        [this](char* at) { return putJsonStringBody(at, dirPath_, dirUtf8_); });
    }
    const std::string_view name = file.Name.view();
    const std::size_t bound = kMembersBound + pathBound(dirPath_.size() + name.size());
    text.append(bound, [&](char* at) {
        // Starts from the folder's result, so a bad byte in either the folder or the name leads to
        // "pathBytes". That member holds the whole path, not just the name.
        bool utf8 = dirUtf8_;
        at = putRaw(at, R"({"path":")");
        at = putRaw(at, dirJson_.view());
        at = putJsonStringBody(at, name, utf8);
        *at++ = '"';
        if (!utf8)
            at = putPathBytes(at, dirPath_ + std::string(name));
        at = putJsonNumber(putRaw(at, R"(,"size":)"), file.Size);
        at = putJsonNumber(putRaw(at, R"(,"links":)"), file.Links);
        at = putDate(at, R"(,"created":)", R"(,"createdUnix":)", file.Created);
        at = putDate(at, R"(,"lastWrite":)", R"(,"lastWriteUnix":)", file.LastWrite);
        at = putDate(at, R"(,"lastAccess":)", R"(,"lastAccessUnix":)", file.LastAccess);
        at = putJsonNumber(putRaw(at, R"(,"attributes":)"), file.Attributes);
        at = putJsonNumber(putRaw(at, R"(,"waste":)"), file.Waste());
        *at++ = '}';
        return at;
    });
}

void writeFileArray(JsonWriter& json, std::span<const TFileInfo* const> files) {
    json.beginArray();
    json.values(files.size(),
                [files](std::size_t first, std::size_t last, JsonWriter::ValueText& text) {
                    // Local to the range, so its cached folder is not shared with another range.
                    FileRecordText records;
                    for (std::size_t i = first; i < last; ++i)
                        records.append(text.next(), *files[i]);
                });
    json.endArray();
}

void appendDirRecord(TextBuffer& text, const TDirInfo& dir) {
    const std::string path = dir.Path();
    const std::size_t bound =
        kMembersBound + pathBound(path.size()) + jsonStringBound(dir.Text.size());
    text.append(bound, [&](char* at) {
        *at++ = '{';
        at = putPath(at, path);
        at = putJsonNumber(putRaw(at, R"(,"level":)"), dir.Level);
        // putJsonString needs a flag to report to, but the result is not used: "text" has no twin
        // with its bytes.
        bool utf8 = true;
        at = putJsonString(putRaw(at, R"(,"text":)"), dir.Text, utf8);
        at = putJsonNumber(putRaw(at, R"(,"size":)"), dir.Size);
        at = putJsonNumber(putRaw(at, R"(,"fileCount":)"), dir.FileCount);
        at = putRaw(at, R"(,"waste":)");
        // The opening bracket goes out as the first separator, so values 5 and 7 give [5,7]. Waste
        // must therefore hold at least one number.
        char separator = '[';
        for (const std::uint64_t waste : dir.Waste) {
            *at++ = separator;
            at = putJsonNumber(at, waste);
            separator = ',';
        }
        *at++ = ']';
        at = putDate(at, R"(,"lastAccess":)", R"(,"lastAccessUnix":)", dir.LastAccess);
        at = putJsonNumber(putRaw(at, R"(,"clusterSize":)"), dir.ClusterSize);
        at = putJsonBool(putRaw(at, R"(,"marked":)"), dir.Marked);
        at = putJsonBool(putRaw(at, R"(,"scanned":)"), dir.Scanned);
        at = putJsonBool(putRaw(at, R"(,"isArchive":)"), dir.IsArchive);
        at = putJsonBool(putRaw(at, R"(,"compressedOrRemote":)"), dir.CompressedOrRemote);
        // Only whether reading failed is told, not the error number.
        at = putJsonBool(putRaw(at, R"(,"readError":)"), dir.ReadError != 0);
        *at++ = '}';
        return at;
    });
}

// A short form of appendDirRecord with the same member names, used for the "duplicatedDirs" of a
// hunt.
void appendDirSummary(TextBuffer& text, const TDirInfo& dir) {
    const std::string path = dir.Path();
    text.append(kMembersBound + pathBound(path.size()), [&](char* at) {
        *at++ = '{';
        at = putPath(at, path);
        at = putJsonNumber(putRaw(at, R"(,"size":)"), dir.Size);
        at = putJsonNumber(putRaw(at, R"(,"fileCount":)"), dir.FileCount);
        *at++ = '}';
        return at;
    });
}

} // namespace vorsetta
