#pragma once

#include <cstdint>
#include <string_view>

namespace vorsetta {

// The pages of the main window, by the tag that decides which list a command acts on.
enum class PageTag : std::int8_t {
    Duplicates = 1,
    BrokenLinks = 2,
    SameName = 3,
    Temporary = 4,
    ZeroSize = 5,
    Files = 6,
    Oldest = 7,
    Charts = 8,
    Hints = 9,
    Greatest = 10,
};

inline constexpr int kPageTagCount = 11; // tags run 1..10; 0 is unused

// The caption of a page's tab.
[[nodiscard]] constexpr std::string_view pageCaption(PageTag tag) {
    switch (tag) {
    case PageTag::Duplicates:
        return "Duplicates";
    case PageTag::BrokenLinks:
        return "Broken Links";
    case PageTag::SameName:
        return "Same Name";
    case PageTag::Temporary:
        return "Temporary";
    case PageTag::ZeroSize:
        return "Zero Size";
    case PageTag::Files:
        return "Files";
    case PageTag::Oldest:
        return "Oldest Access";
    case PageTag::Charts:
        return "Charts";
    case PageTag::Hints:
        return "Hints";
    case PageTag::Greatest:
        return "Greatest";
    }
    return {};
}

} // namespace vorsetta
