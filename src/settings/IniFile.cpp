/*
 * Parses INI text into a vector of lines that hold the raw text beside the decoded name and value,
 * answers look-ups from the decoded half and writes the raw half back. value(), setValue() and
 * removeValue() go through find(), so reading and writing agree on which of several equal names
 * counts. A change also records its section in changedSections_, which a successful save() clears
 * and a failed one passes to the exception. A reason that load() leaves in unreadable_ blocks
 * save() until a later load() clears it.
 */
#include "settings/IniFile.h"

#include "platform/AsciiCase.h"
#include "platform/Blanks.h"
#include "platform/RegularFile.h"
#include "platform/ReplaceFile.h"
#include "settings/IniWriteError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace vorsetta {

namespace fs = std::filesystem;

namespace {

// The UTF-8 mark is kept out of the lines: left in, it would stand before the "[" of a header on
// the first line, which would then not count as a header.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

[[nodiscard]] bool hasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// Each case is one that parse() would not read back unchanged: outer blanks are trimmed, a leading
// quote may look like the quoted form, and a line break splits the line. Quotes and backslashes
// further inside need nothing.
[[nodiscard]] bool needsQuotes(std::string_view value) {
    return !value.empty() && (isBlank(value.front()) || isBlank(value.back()) ||
                              value.front() == '"' || hasLineBreak(value));
}

// The inverse of decodeValue(). Backslashes are doubled only inside quotes: C:\new is written bare
// and read bare, while a value of a blank followed by a"b becomes " a\"b".
[[nodiscard]] std::string encodeValue(std::string_view value) {
    if (!needsQuotes(value))
        return std::string(value);
    std::string text = "\"";
    for (const char c : value) {
        switch (c) {
        case '\\':
            text += "\\\\";
            break;
        case '"':
            text += "\\\"";
            break;
        case '\n':
            text += "\\n";
            break;
        case '\r':
            text += "\\r";
            break;
        default:
            text += c;
        }
    }
    return text + "\"";
}

[[nodiscard]] std::string decodeValue(std::string_view text) {
    // A lone double quote is both first and last character, so the size is tested too; without
    // that, size() - 2 below would wrap around.
    if (text.size() < 2 || text.front() != '"' || text.back() != '"')
        return std::string(text);
    text = text.substr(1, text.size() - 2);
    std::string value;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The zero stands for "nothing follows", so a backslash at the very end is kept as it is.
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        // A backslash before any other character stays, so "D:\data" typed by hand still reads as
        // D:\data.
        if (text[i] == '\\' && (next == '\\' || next == '"' || next == 'n' || next == 'r')) {
            value += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
            // Skips the second half of the pair; otherwise the second backslash of \\n would start
            // an escape of its own and turn the n into a line break.
            ++i;
        } else {
            value += text[i];
        }
    }
    return value;
}

// Accepts only names that parse() gives back unchanged: it ends a header at the first "]" and
// trims what lies between the brackets.
void checkSectionName(std::string_view section) {
    if (section.empty() || trimBlanks(section) != section || hasLineBreak(section) ||
        section.find(']') != std::string_view::npos)
        throw std::invalid_argument("INI section name cannot be stored: \"" + std::string(section) +
                                    "\"");
}

// The first "=" ends a name, and a leading ";" or "#" makes the line a comment. A leading "[" is
// refused because a "]" later in the line, even in the value, would make it a header: "[a" with
// the value "b]" gives [a=b].
void checkValueName(std::string_view name) {
    if (name.empty() || trimBlanks(name) != name || hasLineBreak(name) ||
        name.find('=') != std::string_view::npos || name.front() == '[' || name.front() == ';' ||
        name.front() == '#')
        throw std::invalid_argument("INI value name cannot be stored: \"" + std::string(name) +
                                    "\"");
}

// The text is copied at once, since a later strerror() call may overwrite its buffer.
[[nodiscard]] std::string systemReason(int error) {
    return std::strerror(error);
}

} // namespace

IniFile::IniFile(std::string path, LineEnding ending) : path_(std::move(path)), ending_(ending) {}

void IniFile::load() {
    // Emptied before reading, so that a missing or unreadable file leaves nothing of the earlier
    // content behind.
    parse({});
    unreadable_.clear();
    // An archive index lies in a scanned tree, where anyone may have put anything under that
    // name: a FIFO is not waited for, and a device (a link to /dev/zero) or a file far too
    // large for an INI file is not read into memory; nor may save() replace any of them. A
    // link to a regular file is followed, as settings are often linked into place.
    const std::optional<std::string> content =
        readRegularFile(path_, kMaxFileBytes, FinalLink::Follow);
    if (!content) {
        // A missing file is no obstacle to save(), which then creates it. errno must be looked at
        // before any other call can change it.
        if (errno != ENOENT)
            unreadable_ = errno == ENXIO ? "not a regular file" : systemReason(errno);
        return;
    }
    parse(*content);
}

// Leaves unreadable_ alone: parsing other text after a failed load() does not lift the ban on
// replacing the file.
void IniFile::parse(std::string_view text) {
    lines_.clear();
    changedSections_.clear();
    byteOrderMark_ = text.starts_with(kByteOrderMark);
    if (byteOrderMark_)
        text.remove_prefix(kByteOrderMark.size());
    while (!text.empty()) {
        const std::string_view raw = takeLine(text);
        Line line{std::string(raw), LineKind::Other, {}, {}};
        const std::string_view content = trimBlanks(raw);
        const std::size_t close = content.find(']');
        const std::size_t equals = content.find('=');
        // Tested before the value form, so "[a=b]" is a section. Text after the "]" is ignored but
        // stays in Raw; a "[" with no "]" falls through and may still be a value.
        if (content.starts_with('[') && close != std::string_view::npos) {
            line.Kind = LineKind::Section;
            line.Name = trimBlanks(content.substr(1, close - 1));
        } else if (!content.starts_with(';') && !content.starts_with('#') &&
                   equals != std::string_view::npos &&
                   !trimBlanks(content.substr(0, equals)).empty()) {
            line.Kind = LineKind::Value;
            line.Name = trimBlanks(content.substr(0, equals));
            // Split at the first "=", so "a=b=c" gives the name a and the value b=c.
            line.Value = decodeValue(trimBlanks(content.substr(equals + 1)));
        }
        lines_.push_back(std::move(line));
    }
}

// Every line gets the ending chosen at construction, the last one too, whatever endings the file
// had when it was read.
std::string IniFile::serialize() const {
    const std::string_view newline = ending_ == LineEnding::CrLf ? "\r\n" : "\n";
    std::string text = byteOrderMark_ ? std::string(kByteOrderMark) : std::string();
    for (const Line& line : lines_) {
        text += line.Raw;
        text += newline;
    }
    return text;
}

// Each header sets inSection anew, so later parts of a split section are searched as well, and
// values before the first header belong to no section.
std::optional<std::size_t> IniFile::find(std::string_view section, std::string_view name) const {
    bool inSection = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (line.Kind == LineKind::Section)
            inSection = equalsIgnoringCase(line.Name, section);
        else if (inSection && line.Kind == LineKind::Value && equalsIgnoringCase(line.Name, name))
            return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> IniFile::insertionPoint(std::string_view section) const {
    // After the last value (or the header) of the section's first part, so that comments and
    // blank lines that close the part stay in front of the next section.
    std::optional<std::size_t> after;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (line.Kind == LineKind::Section) {
            // The next header of any name ends the first part; going on would move the point into
            // a later part.
            if (after)
                break;
            if (equalsIgnoringCase(line.Name, section))
                after = i;
        } else if (after && line.Kind == LineKind::Value) {
            after = i;
        }
    }
    if (!after)
        return std::nullopt;
    // For the lines [A], x=1, blank, [B], the last value of A has index 1 and the result is 2, in
    // front of the blank line.
    return *after + 1;
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view name) const {
    const std::optional<std::size_t> index = find(section, name);
    if (!index)
        return std::nullopt;
    return lines_[*index].Value;
}

// The callback gets references into lines_, so it must not change this object while the visit
// runs.
void IniFile::forEachValue(
    std::string_view section,
    const std::function<void(std::string_view name, const std::string& value)>& visit) const {
    bool inSection = false;
    for (const Line& line : lines_) {
        if (line.Kind == LineKind::Section)
            inSection = equalsIgnoringCase(line.Name, section);
        else if (inSection && line.Kind == LineKind::Value)
            visit(line.Name, line.Value);
    }
}

void IniFile::setValue(std::string_view section, std::string_view name, std::string_view text) {
    checkSectionName(section);
    checkValueName(name);
    if (const std::optional<std::size_t> index = find(section, name)) {
        Line& line = lines_[*index];
        // Setting an equal value leaves the line's spacing and quoting as they were and does not
        // count as a change.
        if (line.Value == text)
            return;
        line.Value = text;
        // The rewritten line keeps the file's spelling of the name but loses blanks around the
        // "=".
        line.Raw = line.Name + "=" + encodeValue(text);
    } else {
        std::optional<std::size_t> at = insertionPoint(section);
        if (!at) {
            // A new section at the end, set off from what comes before by one blank line.
            if (!lines_.empty() && !trimBlanks(lines_.back().Raw).empty())
                lines_.push_back(Line{});
            lines_.push_back(Line{
                "[" + std::string(section) + "]", LineKind::Section, std::string(section), {}});
            at = lines_.size();
        }
        // Computed only now, since the push_back calls above may move the vector's storage and
        // would invalidate an earlier iterator.
        const auto position = lines_.begin() + static_cast<std::ptrdiff_t>(*at);
        lines_.insert(position, Line{std::string(name) + "=" + encodeValue(text), LineKind::Value,
                                     std::string(name), std::string(text)});
    }
    noteChange(section);
}

// Takes out the first match only; if the name occurs again in the section, that later line is the
// one value() returns from then on.
bool IniFile::removeValue(std::string_view section, std::string_view name) {
    const std::optional<std::size_t> index = find(section, name);
    if (!index)
        return false;
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*index));
    noteChange(section);
    return true;
}

// Notes a section once, in the spelling of its first change, so the error message does not repeat
// it.
void IniFile::noteChange(std::string_view section) {
    for (const std::string& known : changedSections_) {
        if (equalsIgnoringCase(known, section))
            return;
    }
    changedSections_.emplace_back(section);
}

void IniFile::fail(const std::string& reason) const {
    throw IniWriteError(path_, changedSections_, reason);
}

void IniFile::save() {
    if (!unreadable_.empty())
        fail("the file could not be read (" + unreadable_ + "), so it is not replaced");

    // A link in the file's place is replaced, never written through: whoever can put a link
    // where the settings or an archive index go must not choose which file the program writes.
    std::error_code ec;
    // A bare file name has an empty parent path: there is no folder to create, and ec stays clear.
    const fs::path folder = fs::path(path_).parent_path();
    if (!folder.empty())
        fs::create_directories(folder, ec);
    if (ec)
        fail(ec.message());
    // A first file is private to the user.
    const int error = replaceFile(path_, serialize(), 0600);
    if (error != 0)
        fail(systemReason(error));
    // Reached only on success, as fail() throws; after a failure changed() stays true and save()
    // can be called again.
    changedSections_.clear();
}

} // namespace vorsetta
