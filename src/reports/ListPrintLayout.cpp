#include "reports/ListPrintLayout.h"

#include "platform/Utf8Reader.h"

namespace vorsetta {

namespace {

// The length in bytes of the longest leading part of `text` that fits in `width`, whole
// characters only; at least one character, so that every line makes progress.
std::size_t fittingLength(std::string_view text, const PrintMetrics& metrics, int width) {
    std::vector<std::size_t> ends; // the byte offset after each character
    for (std::size_t at = 0; at < text.size();) {
        (void)readUtf8(text, at);
        ends.push_back(at);
    }
    if (metrics.width(text) <= width)
        return text.size();
    // The widths grow with the length, so the last end that fits is found by halving.
    std::size_t low = 1; // characters known to be drawn
    std::size_t high = ends.size() - 1;
    while (low < high) {
        const std::size_t middle = (low + high + 1) / 2;
        if (metrics.width(text.substr(0, ends[middle - 1])) <= width)
            low = middle;
        else
            high = middle - 1;
    }
    return ends[low - 1];
}

} // namespace

std::vector<PrintedPage> layOutPrintedList(const std::vector<std::string>& lines,
                                           const PrintMetrics& metrics, int pageWidth,
                                           int pageHeight) {
    std::vector<PrintedPage> pages;
    int y = 0;
    bool pageDue = true;
    const auto place = [&](std::string_view text) {
        if (pageDue) {
            pages.emplace_back();
            y = 0;
            pageDue = false;
        }
        pages.back().push_back({y, std::string(text)});
        const int lineHeight = text.empty() ? metrics.height(text) : metrics.height(text) + 2;
        y += lineHeight;
        if (pageHeight - y < 2 * lineHeight)
            pageDue = true;
    };
    for (const std::string& line : lines) {
        std::string_view rest = line;
        do {
            const std::size_t length = fittingLength(rest, metrics, pageWidth);
            place(rest.substr(0, length));
            rest.remove_prefix(length);
        } while (!rest.empty());
    }
    return pages;
}

} // namespace vorsetta
