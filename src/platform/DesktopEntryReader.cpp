/*
 * Turns the text of a launcher into the values that say where it leads, and those values into
 * local paths. read hands the file's content to parse, which fills an Entry; localPathOfUrl takes
 * a URL value, programOfExec an Exec value, and findOnPath a bare program name, testing each
 * candidate with isProgram. The functions keep no state between calls. An empty optional and an
 * empty string are different answers in localPathOfUrl and programOfExec, so callers must check
 * for both.
 */
#include "platform/DesktopEntryReader.h"

#include "platform/AsciiCase.h"
#include "platform/Blanks.h"
#include "platform/PathAt.h"
#include "platform/PathText.h"
#include "platform/RegularFile.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorsetta {

namespace {

constexpr std::string_view kGroup = "[Desktop Entry]";

// Undoes the escapes of a string value. An unknown escape is kept as it stands.
std::string unescapeValue(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A backslash that ends the value has nothing to escape and is kept.
        if (value[i] != '\\' || i + 1 == value.size()) {
            out.push_back(value[i]);
            continue;
        }
        switch (value[i + 1]) {
        case 's':
            out.push_back(' ');
            break;
        case 'n':
            out.push_back('\n');
            break;
        case 't':
            out.push_back('\t');
            break;
        case 'r':
            out.push_back('\r');
            break;
        case '\\':
            out.push_back('\\');
            break;
        default:
            out.push_back('\\');
            out.push_back(value[i + 1]);
            break;
        }
        // Skips the escaped character too, so the second half of an escaped backslash starts no
        // new escape: \\n gives a backslash and an n, not a newline.
        ++i;
    }
    return out;
}

int hexValue(char ch) {
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

} // namespace

std::optional<DesktopEntryReader::Entry> DesktopEntryReader::parse(std::string_view text) {
    // A launcher is UTF-8 text, in which a NUL never stands; a file with one is damaged.
    if (text.find('\0') != std::string_view::npos)
        return std::nullopt;
    Entry entry;
    bool found = false;
    bool inGroup = false;
    while (!text.empty()) {
        const std::string_view bare = trimLeftBlanks(takeLine(text));
        if (bare.empty() || bare.front() == '#')
            continue;
        if (bare.front() == '[') {
            // Keys of a second "[Desktop Entry]" group would be ignored by readers that
            // stop at the first; so do we.
            inGroup = !found && trimBlanks(bare) == kGroup;
            // Once the group has been seen found stays true, so any later header, even the same
            // one, closes it for good.
            found = found || inGroup;
            continue;
        }
        // Only the first = splits the line, so Exec=env A=1 app gives the value env A=1 app.
        const std::size_t equals = bare.find('=');
        if (!inGroup || equals == std::string_view::npos)
            continue;
        const std::string_view key = trimBlanks(bare.substr(0, equals));
        std::optional<std::string>* slot = key == "Type"      ? &entry.Type
                                           : key == "URL"     ? &entry.URL
                                           : key == "TryExec" ? &entry.TryExec
                                           : key == "Exec"    ? &entry.Exec
                                                              : nullptr;
        // An empty first value still counts as given. Blanks are trimmed before the escapes are
        // undone, so a leading \s survives as a blank.
        if (slot != nullptr && !slot->has_value())
            *slot = unescapeValue(trimLeftBlanks(bare.substr(equals + 1)));
    }
    if (!found)
        return std::nullopt;
    return entry;
}

std::optional<DesktopEntryReader::Entry> DesktopEntryReader::read(const std::string& path) {
    const std::optional<std::string> content = readRegularFile(path, kMaxFileBytes);
    if (!content)
        return std::nullopt;
    return parse(*content);
}

std::optional<std::string> DesktopEntryReader::localPathOfUrl(std::string_view url) {
    constexpr std::string_view kScheme = "file:";
    if (url.size() < kScheme.size() || !equalsIgnoringCase(url.substr(0, kScheme.size()), kScheme))
        return std::nullopt;
    std::string_view rest = url.substr(kScheme.size());
    // Cutting the query and fragment before decoding keeps escaped marks in the name: /a%23b?x
    // gives /a#b.
    rest = rest.substr(0, rest.find_first_of("?#"));
    if (rest.substr(0, 2) == "//") {
        rest.remove_prefix(2);
        const std::size_t slash = std::min(rest.find('/'), rest.size());
        const std::string_view host = rest.substr(0, slash);
        if (!host.empty() && !equalsIgnoringCase(host, "localhost"))
            return std::nullopt;
        rest.remove_prefix(slash);
    }
    // A raw NUL would cut the path short where the system reads it, naming another file.
    if (rest.empty() || rest.front() != '/' || rest.find('\0') != std::string_view::npos)
        return std::string();
    std::string path;
    path.reserve(rest.size());
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] != '%') {
            path.push_back(rest[i]);
            continue;
        }
        // Both digits must lie inside the text: in /a%4 the % is at 2 and the size is 4, so 2 + 2
        // < 4 fails and the URL is refused.
        const int high = i + 2 < rest.size() ? hexValue(rest[i + 1]) : -1;
        const int low = high >= 0 ? hexValue(rest[i + 2]) : -1;
        if (low < 0 || (high == 0 && low == 0))
            return std::string();
        // %41 gives 4 * 16 + 1 = 65, an A. The result is not decoded again, so %2541 gives %41.
        path.push_back(static_cast<char>(high * 16 + low));
        i += 2;
    }
    return path;
}

std::optional<std::string> DesktopEntryReader::programOfExec(std::string_view exec) {
    std::size_t i = 0;
    while (i < exec.size() && isBlank(exec[i]))
        ++i;
    std::string word;
    bool quoted = false;
    // Quotes may open and close within a word: a"b c"d gives ab cd. The scan stops at the first
    // blank outside quotes, so quotes among the arguments play no part.
    for (; i < exec.size(); ++i) {
        const char ch = exec[i];
        if (quoted) {
            if (ch == '"') {
                quoted = false;
            } else if (ch == '\\' && i + 1 < exec.size() &&
                       std::string_view("\"`$\\").find(exec[i + 1]) != std::string_view::npos) {
                word.push_back(exec[++i]);
            } else {
                word.push_back(ch);
            }
        } else if (ch == '"') {
            quoted = true;
        } else if (isBlank(ch)) {
            break;
        } else {
            word.push_back(ch);
        }
    }
    if (quoted)
        return std::nullopt;
    return word;
}

// Flag 0 follows a symbolic link at the last name, so its target is judged. Folders are ruled out
// separately because X_OK on a folder means that it may be searched.
bool DesktopEntryReader::isProgram(const std::string& path) {
    const std::optional<PathAt> at = PathAt::reach(path);
    struct stat st {};
    return at && ::fstatat(at->folder(), at->name(), &st, 0) == 0 && !S_ISDIR(st.st_mode) &&
           ::faccessat(at->folder(), at->name(), X_OK, 0) == 0;
}

std::optional<std::string> DesktopEntryReader::findOnPath(std::string_view program,
                                                          std::string_view searchPath) {
    // The length 2 keeps the NUL in the set; a plain literal would end before it.
    if (program.empty() ||
        program.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos)
        return std::nullopt;
    while (true) {
        const std::size_t colon = searchPath.find(':');
        const std::string_view folder = searchPath.substr(0, colon);
        if (!folder.empty()) {
            const std::string candidate = joinPath(folder, program);
            if (isProgram(candidate))
                return candidate;
        }
        if (colon == std::string_view::npos)
            return std::nullopt;
        searchPath.remove_prefix(colon + 1);
    }
}

} // namespace vorsetta
