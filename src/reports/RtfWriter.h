#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorsetta {

// A font of a rich-text document: its family, its size in points, and whether its letters
// all have one width, which tells a reader without that family what to take in its place.
struct RtfFont {
    std::string Family;
    int PointSize = 10;
    bool FixedPitch = false;

    bool operator==(const RtfFont&) const = default;
};

// Builds an RTF document of plain paragraphs, each in one font. Texts are UTF-8: every
// character outside ASCII goes in as a Unicode escape, and a byte that is not UTF-8 as U+FFFD,
// so any file name can be written and read back. Blanks are kept as they are.
class RtfWriter {
public:
    void paragraph(std::string_view text, const RtfFont& font);

    // The whole document: the font table, then the paragraphs in order.
    [[nodiscard]] std::string document() const;

private:
    struct Paragraph {
        std::size_t Font;
        int HalfPoints;
        std::string Body; // escaped already
    };

    std::vector<RtfFont> fonts_;
    std::vector<Paragraph> paragraphs_;
};

} // namespace vorsetta
