#include "reports/RtfWriter.h"

#include "platform/Utf8Reader.h"

#include <algorithm>
#include <cstdint>

namespace vorsetta {

namespace {

// A character as RTF's \uN (N the signed value of each UTF-16 unit) with "?" for readers
// without Unicode. In a paragraph it goes in a group of its own: some readers skip to the end
// of the group after it. The font table takes no groups inside an entry.
void unicodeCharacter(std::string& out, char32_t c, bool grouped) {
    const auto unit = [&out](char32_t value) {
        out += "\\u" +
               std::to_string(static_cast<std::int16_t>(static_cast<std::uint16_t>(value))) + '?';
    };
    if (grouped)
        out += '{';
    if (c < 0x10000) {
        unit(c);
    } else {
        unit(0xD800 + ((c - 0x10000) >> 10));
        unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
    if (grouped)
        out += '}';
}

void escapeCharacter(std::string& out, char32_t c, bool inParagraph) {
    if (!inParagraph && c == ';') {
        out += "\\'3b"; // a semicolon ends the name in the font table
    } else if (c == '\\' || c == '{' || c == '}') {
        out += '\\';
        out += static_cast<char>(c);
    } else if (c == '\t') {
        out += "\\tab ";
    } else if (c >= 0x20 && c < 0x7F) {
        out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F) {
        // A control character has no meaning in a paragraph; a reader would show a box.
        unicodeCharacter(out, kReplacementCharacter, inParagraph);
    } else {
        unicodeCharacter(out, c, inParagraph);
    }
}

std::string escaped(std::string_view text, bool inParagraph) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();)
        escapeCharacter(out, readUtf8(text, at), inParagraph);
    return out;
}

} // namespace

void RtfWriter::paragraph(std::string_view text, const RtfFont& font) {
    // The table holds one entry per family; the size goes with each paragraph.
    auto found = std::find_if(fonts_.begin(), fonts_.end(), [&](const RtfFont& known) {
        return known.Family == font.Family && known.FixedPitch == font.FixedPitch;
    });
    if (found == fonts_.end())
        found = fonts_.insert(fonts_.end(), font);
    paragraphs_.push_back({static_cast<std::size_t>(found - fonts_.begin()),
                           std::max(1, font.PointSize) * 2, escaped(text, true)});
}

std::string RtfWriter::document() const {
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n{\\fonttbl";
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
        const RtfFont& font = fonts_[i];
        out += "{\\f" + std::to_string(i) +
               (font.FixedPitch ? "\\fmodern\\fprq1" : "\\fswiss\\fprq2") + "\\fcharset0 ";
        out += escaped(font.Family, false) + ";}";
    }
    out += "}\r\n";
    for (const Paragraph& paragraph : paragraphs_) {
        out += "\\pard\\plain\\f" + std::to_string(paragraph.Font) + "\\fs" +
               std::to_string(paragraph.HalfPoints) + ' ' + paragraph.Body + "\\par\r\n";
    }
    out += "}\r\n";
    return out;
}

} // namespace vorsetta
