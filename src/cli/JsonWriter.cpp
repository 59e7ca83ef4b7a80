#include "cli/JsonWriter.h"

#include "cli/Utf8Sequence.h"

#include <charconv>

namespace vorsetta {

namespace {

// True for a byte that stands for itself in a JSON string: printable ASCII but the quote
// and the backslash.
bool plainAscii(unsigned char ch) {
    return ch >= 0x20 && ch < 0x80 && ch != '"' && ch != '\\';
}

// Appends `text` to `out` as a JSON string literal (quotes included). Runs of bytes that
// stand for themselves (plain ASCII and whole UTF-8 sequences) are copied in one piece each.
void appendString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    std::size_t run = 0; // where the pending run of plain bytes began
    std::size_t i = 0;
    const auto copyRun = [&] { out.append(text, run, i - run); };
    while (i < text.size()) {
        const auto ch = static_cast<unsigned char>(text[i]);
        if (plainAscii(ch)) {
            ++i;
            continue;
        }
        if (ch >= 0x80) {
            if (const std::size_t length = utf8SequenceLength(text.substr(i)); length > 0) {
                i += length;
                continue;
            }
        }
        copyRun();
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += static_cast<char>(ch);
        } else if (ch < 0x20) {
            switch (ch) {
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += "\\u00";
                out += kHex[ch >> 4];
                out += kHex[ch & 15];
                break;
            }
        } else {
            out += "\xEF\xBF\xBD"; // U+FFFD for one byte that is not UTF-8
        }
        ++i;
        run = i;
    }
    copyRun();
    out += '"';
}

} // namespace

JsonWriter::~JsonWriter() {
    flush();
}

void JsonWriter::flush() {
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
}

void JsonWriter::separate() {
    if (buffer_.size() >= kFlushAt)
        flush();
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
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    buffer_.append(digits, end);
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
    buffer_ += flag ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::null() {
    separate();
    buffer_ += "null";
    return *this;
}

} // namespace vorsetta
