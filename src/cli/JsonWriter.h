#pragma once

#include "cli/TextBuffer.h"

#include <cstddef>
#include <cstdint>
#include <functional>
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
    // Where the text of a run of array values goes (see values()).
    class ValueText {
    public:
        explicit ValueText(TextBuffer& text) : text_(text) {}
        // The text to append the next value to, its comma written.
        TextBuffer& next() {
            if (!first_)
                text_ += ',';
            first_ = false;
            return text_;
        }

    private:
        TextBuffer& text_;
        bool first_ = true;
    };
    // Appends the values [first, last) of a run, each to text.next(), as JSON text.
    using FillValues = std::function<void(std::size_t first, std::size_t last, ValueText& text)>;
    // The weight of value i of a run, about the bytes of its text in units of a file record.
    using ValueWeight = std::function<std::size_t(std::size_t)>;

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
    // Writes `count` values into the open array, made by `fill` in pieces of about 1024 units
    // of `weight` (1 for each value without it) on several threads when there is more than
    // one piece, so `fill` must be safe to call for different values at once. The values
    // come out in order.
    JsonWriter& values(std::size_t count, const FillValues& fill);
    JsonWriter& values(std::size_t count, const ValueWeight& weight, const FillValues& fill);

private:
    // Bytes gathered before they go to the stream.
    static constexpr std::size_t kFlushAt = std::size_t{64} << 10;
    // The weight of the values of one piece of values() (some 300 KB of file records), and
    // the most threads that make them.
    static constexpr std::size_t kPieceWeight = 1024;
    static constexpr unsigned kMaxThreads = 8;

    void separate();
    void close(char bracket);
    void flush();
    void write(const TextBuffer& text);
    template <class Number> void number(Number value);

    std::ostream& out_;
    TextBuffer buffer_;
    std::vector<bool> first_; // per open container: no member written yet
    bool afterKey_ = false;
};

} // namespace vorsetta
