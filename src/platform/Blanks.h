#pragma once

#include <string_view>

namespace vorsetta {

// The blanks that the line-based text files read here (INI files, launchers, user-dirs.dirs)
// allow around names and values: spaces and tabs, never a line break.
[[nodiscard]] constexpr bool isBlank(char ch) {
    return ch == ' ' || ch == '\t';
}

// `text` without its leading blanks.
[[nodiscard]] constexpr std::string_view trimLeftBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

// `text` without its leading and trailing blanks.
[[nodiscard]] constexpr std::string_view trimBlanks(std::string_view text) {
    text = trimLeftBlanks(text);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The first line of `text`, without its line break ("\n" or "\r\n"), taken off `text`.
[[nodiscard]] constexpr std::string_view takeLine(std::string_view& text) {
    const std::size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    return line;
}

} // namespace vorsetta
