#include "cli/JsonWriter.h"

#include "cli/Utf8Sequence.h"

namespace vorsetta {

namespace {

// True for a byte that stands for itself in a JSON string: printable ASCII but the quote
// and the backslash.
bool plainAscii(unsigned char ch) {
    return ch >= 0x20 && ch < 0x80 && ch != '"' && ch != '\\';
}

// Writes `text` as a JSON string literal (quotes included). Runs of bytes that stand for
// themselves (plain ASCII and whole UTF-8 sequences) go out in one write each: a path is
// mostly one run, and the stream's cost is per call, not per byte.
void writeString(std::ostream& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.put('"');
    std::size_t run = 0; // where the pending run of plain bytes began
    std::size_t i = 0;
    const auto flush = [&] {
        if (i > run)
            out.write(text.data() + run, static_cast<std::streamsize>(i - run));
    };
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
        flush();
        if (ch == '"' || ch == '\\') {
            out.put('\\').put(static_cast<char>(ch));
        } else if (ch < 0x20) {
            switch (ch) {
            case '\n':
                out << "\\n";
                break;
            case '\t':
                out << "\\t";
                break;
            case '\r':
                out << "\\r";
                break;
            default:
                out << "\\u00" << kHex[ch >> 4] << kHex[ch & 15];
                break;
            }
        } else {
            out << "\xEF\xBF\xBD"; // U+FFFD for one byte that is not UTF-8
        }
        ++i;
        run = i;
    }
    flush();
    out.put('"');
}

} // namespace

void JsonWriter::separate() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!first_.empty()) {
        if (!first_.back())
            out_.put(',');
        first_.back() = false;
    }
}

JsonWriter& JsonWriter::beginObject() {
    separate();
    out_.put('{');
    first_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    out_.put('}');
    first_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    separate();
    out_.put('[');
    first_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    out_.put(']');
    first_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    separate();
    writeString(out_, name);
    out_.put(':');
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
    separate();
    writeString(out_, text);
    return *this;
}

JsonWriter& JsonWriter::value(std::uint64_t number) {
    separate();
    out_ << number;
    return *this;
}

JsonWriter& JsonWriter::value(std::int64_t number) {
    separate();
    out_ << number;
    return *this;
}

JsonWriter& JsonWriter::value(bool flag) {
    separate();
    out_ << (flag ? "true" : "false");
    return *this;
}

JsonWriter& JsonWriter::null() {
    separate();
    out_ << "null";
    return *this;
}

} // namespace vorsetta
