#include "platform/SystemVersion.h"

#include "platform/Blanks.h"
#include "platform/RegularFile.h"

#include <sys/utsname.h>

#include <charconv>

namespace vorsetta {

namespace {

// os-release is a few hundred bytes; anything far larger is not one.
constexpr std::size_t kMaxOsRelease = 64 * 1024;

// A value of os-release as the shell would read it: quoted in "..." (where a backslash
// keeps the next character), in '...', or bare.
std::string unquoted(std::string_view value) {
    if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'')
        return std::string(value.substr(1, value.size() - 2));
    if (value.size() < 2 || value.front() != '"' || value.back() != '"')
        return std::string(value);
    value = value.substr(1, value.size() - 2);
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size())
            ++i;
        text.push_back(value[i]);
    }
    return text;
}

} // namespace

std::array<int, 3> releaseNumbers(std::string_view release) {
    std::array<int, 3> numbers{};
    const char* at = release.data();
    const char* const end = release.data() + release.size();
    for (int& number : numbers) {
        const auto [next, failure] = std::from_chars(at, end, number);
        if (failure != std::errc()) {
            number = 0;
            break;
        }
        at = next;
        if (at == end || *at != '.')
            break;
        ++at;
    }
    return numbers;
}

std::string prettyName(std::string_view osRelease) {
    constexpr std::string_view kKey = "PRETTY_NAME=";
    std::string name;
    while (!osRelease.empty()) {
        const std::size_t newline = osRelease.find('\n');
        const std::string_view line = trimBlanks(osRelease.substr(0, newline));
        osRelease =
            newline == std::string_view::npos ? std::string_view() : osRelease.substr(newline + 1);
        // As in the shell, a later assignment wins.
        if (line.starts_with(kKey))
            name = unquoted(trimBlanks(line.substr(kKey.size())));
    }
    return name;
}

std::optional<SystemVersion> SystemVersion::read() {
    utsname system{};
    if (uname(&system) != 0)
        return std::nullopt;
    SystemVersion version;
    version.Kernel = system.sysname;
    version.Release = releaseNumbers(system.release);
    // /etc/os-release is usually a link to the other; the reader never follows links, so
    // the second name finds the file then.
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        if (const std::optional<std::string> text = readRegularFile(path, kMaxOsRelease)) {
            version.Distribution = prettyName(*text);
            break;
        }
    }
    return version;
}

std::string SystemVersion::line() const {
    return Kernel + " ver " + std::to_string(Release[0]) + "." + std::to_string(Release[1]) + "." +
           std::to_string(Release[2]) + " " + Distribution;
}

} // namespace vorsetta
