#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace vorsetta {

// Writes JSON to a stream as it goes, keeping track of commas. Strings are written as UTF-8;
// bytes that are not valid UTF-8 come out as U+FFFD. The text is gathered in a buffer and
// handed to the stream in large pieces, since the stream's cost is per call: all of it by the
// time the outermost object or array is closed, and the rest when the writer goes.
class JsonWriter {
public:
    explicit JsonWriter(std::ostream& out) : out_(out) {}
    ~JsonWriter();
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    // The name of the next member of the current object.
    JsonWriter& key(std::string_view name);
    JsonWriter& value(std::string_view text);
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonWriter& value(std::uint64_t number);
    JsonWriter& value(std::int64_t number);
    JsonWriter& value(int number) { return value(static_cast<std::int64_t>(number)); }
    JsonWriter& value(bool flag);
    JsonWriter& null();

private:
    // Bytes gathered before they go to the stream.
    static constexpr std::size_t kFlushAt = std::size_t{64} << 10;

    void separate();
    void close(char bracket);
    void flush();
    template <class Number> void number(Number value);

    std::ostream& out_;
    std::string buffer_;
    std::vector<bool> first_; // per open container: no member written yet
    bool afterKey_ = false;
};

} // namespace vorsetta
