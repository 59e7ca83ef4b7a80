/*
 * Turns a series of calls into JSON text. A call that starts a key or a value goes through
 * separate(), which decides on the comma from two things: a stack with one flag for each open
 * container, and a mark that a key has just been written. Text gathers in buffer_, while values()
 * has its pieces made apart and sent straight to the stream. Nesting is not checked, so the caller
 * must match every begin with its end.
 */
#include "cli/JsonWriter.h"

#include "cli/JsonText.h"
#include "cli/OrderedPieces.h"
#include "platform/Processors.h"

#include <algorithm>

namespace vorsetta {

namespace {

void appendString(TextBuffer& out, std::string_view text) {
    out.append(jsonStringBound(text.size()), [text](char* at) {
        bool utf8 = true;
        return putJsonString(at, text, utf8);
    });
}

} // namespace

JsonWriter::~JsonWriter() {
    flush();
}

void JsonWriter::write(const TextBuffer& text) {
    out_.write(text.view().data(), static_cast<std::streamsize>(text.size()));
}

void JsonWriter::flush() {
    write(buffer_);
    buffer_.clear();
}

void JsonWriter::separate() {
    // Looked at only between items, so one long string can take the buffer past kFlushAt.
    if (buffer_.size() >= kFlushAt)
        flush();
    // A value after its key takes no comma: in {"a":1,"b":2} the one comma comes from key("b"),
    // which finds the object's flag cleared by key("a").
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!first_.empty()) {
        if (!first_.back())
            buffer_ += ',';
        first_.back() = false;
    }
}

void JsonWriter::close(char bracket) {
    buffer_ += bracket;
    first_.pop_back();
    // The whole document is out once its outermost container closes, so that what the
    // caller writes to the stream next comes after it.
    if (first_.empty())
        flush();
}

template <class Number> void JsonWriter::number(Number value) {
    separate();
    buffer_.append(kJsonNumberBound, [value](char* at) { return putJsonNumber(at, value); });
}

JsonWriter& JsonWriter::beginObject() {
    separate();
    buffer_ += '{';
    first_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    close('}');
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    separate();
    buffer_ += '[';
    first_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    close(']');
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    separate();
    appendString(buffer_, name);
    buffer_ += ':';
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
    separate();
    appendString(buffer_, text);
    return *this;
}

JsonWriter& JsonWriter::value(std::uint64_t number) {
    this->number(number);
    return *this;
}

JsonWriter& JsonWriter::value(std::int64_t number) {
    this->number(number);
    return *this;
}

JsonWriter& JsonWriter::value(bool flag) {
    separate();
    buffer_.append(flag ? "true" : "false");
    return *this;
}

JsonWriter& JsonWriter::null() {
    separate();
    buffer_.append("null");
    return *this;
}

JsonWriter& JsonWriter::values(std::size_t count, const FillValues& fill) {
    return values(
        count, [](std::size_t) { return std::size_t{1}; }, fill);
}

JsonWriter& JsonWriter::values(std::size_t count, const ValueWeight& weight,
                               const FillValues& fill) {
    if (count == 0)
        return *this;
    std::vector<std::size_t> starts;
    std::size_t sum = kPieceWeight; // so that the first value starts a piece
    // A piece ends after the value that brings the sum to kPieceWeight, so none is empty: 2500
    // values of weight 1 start pieces at 0, 1024 and 2048.
    for (std::size_t i = 0; i < count; ++i) {
        if (sum >= kPieceWeight) {
            starts.push_back(i);
            sum = 0;
        }
        sum += weight(i);
    }
    separate(); // the comma before the first value, if the array holds some already
    // The pieces bypass buffer_, so the text before them must reach the stream first.
    flush();
    // Ends the last piece: piece k is [starts[k], starts[k + 1]).
    starts.push_back(count);
    makeInOrder(
        starts.size() - 1, std::min(usableProcessors(), kMaxThreads),
        [&](std::size_t piece, TextBuffer& text) {
            // Each piece has a ValueText of its own that begins without a comma, so the one
            // between two pieces is written here.
            if (piece > 0)
                text += ',';
            ValueText valueText(text);
            fill(starts[piece], starts[piece + 1], valueText);
        },
        [this](const TextBuffer& text) { write(text); });
    return *this;
}

} // namespace vorsetta
