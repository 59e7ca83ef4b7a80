#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorsetta {

// What the layout needs to know of the printer's font, in device pixels.
class PrintMetrics {
public:
    virtual ~PrintMetrics() = default;
    // The width `text` takes on the page.
    [[nodiscard]] virtual int width(std::string_view text) const = 0;
    // The height of the drawn text of a line; the character height for an empty line.
    [[nodiscard]] virtual int height(std::string_view text) const = 0;
};

// One line of text on a printed page: its top edge and its text, drawn from the left edge.
struct PrintedLine {
    int Y = 0;
    std::string Text;

    bool operator==(const PrintedLine&) const = default;
};
using PrintedPage = std::vector<PrintedLine>;

// Puts `lines` (UTF-8, without line ends) on pages of `pageWidth` x `pageHeight` device pixels
// as a printer's text channel does: from the top-left corner, one line below the other, a line
// too wide for the page broken between two characters and continued on the next line. A line
// advances by the height of its text plus 2 pixels, an empty line by the character height;
// when less than two line heights are left below a line, the next goes to the top of a new
// page. A page is started only for a line to go on it, so a list that ends at the foot of a
// page gives no blank page after it; a character wider than the page goes on a line of its own.
[[nodiscard]] std::vector<PrintedPage> layOutPrintedList(const std::vector<std::string>& lines,
                                                         const PrintMetrics& metrics, int pageWidth,
                                                         int pageHeight);

} // namespace vorsetta
