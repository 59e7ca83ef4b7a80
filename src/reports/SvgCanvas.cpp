#include "reports/SvgCanvas.h"

#include <cstdio>

namespace vorsetta {

namespace {

std::string colour(Rgb color) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(color & 0xFFFFFFU));
    return text;
}

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0.
std::size_t sequenceLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0x80   ? 1
                               : lead < 0xC2 ? 0
                               : lead < 0xE0 ? 2
                               : lead < 0xF0 ? 3
                               : lead < 0xF5 ? 4
                                             : 0;
    if (length == 0 || length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0U) != 0x80U)
            return 0;
    }
    return length;
}

// Text for an XML document: the markup characters escaped, control characters left out
// and bytes that are not UTF-8 (a file name may hold any) shown as U+FFFD, since one bad
// byte would make the whole picture unreadable.
std::string escaped(std::string_view text) {
    std::string result;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = sequenceLength(text.substr(i));
        if (length != 1) {
            result += length == 0 ? "\xEF\xBF\xBD" : std::string(text.substr(i, length));
            i += length == 0 ? 1 : length;
            continue;
        }
        const char ch = text[i++];
        switch (ch) {
        case '&':
            result += "&amp;";
            break;
        case '<':
            result += "&lt;";
            break;
        case '>':
            result += "&gt;";
            break;
        case '"':
            result += "&quot;";
            break;
        default:
            // Control characters are not allowed in XML at all.
            if (static_cast<unsigned char>(ch) >= 0x20 || ch == '\t')
                result.push_back(ch);
        }
    }
    return result;
}

} // namespace

SvgCanvas::SvgCanvas(int width, int height, TextMeasure measure)
    : width_(width), height_(height), measure_(std::move(measure)) {}

void SvgCanvas::polygon(const std::vector<CanvasPoint>& points, Rgb fill, Rgb outline) {
    body_ += "<polygon points=\"";
    for (const CanvasPoint& point : points)
        body_ += number(point.X) + "," + number(point.Y) + " ";
    body_ += "\" fill=\"" + colour(fill) + "\" stroke=\"" + colour(outline) + "\"/>\n";
}

void SvgCanvas::line(CanvasPoint from, CanvasPoint to, Rgb color) {
    body_ += "<line x1=\"" + number(from.X) + "\" y1=\"" + number(from.Y) + "\" x2=\"" +
             number(to.X) + "\" y2=\"" + number(to.Y) + "\" stroke=\"" + colour(color) + "\"/>\n";
}

void SvgCanvas::text(CanvasPoint at, std::string_view text, int pixels, Rgb color, int angle) {
    // SVG places text by its baseline, which lies about 0.8 of the height below the top.
    body_ += "<text x=\"" + number(at.X) + "\" y=\"" + number(at.Y + pixels * 0.8) +
             "\" font-family=\"sans-serif\" font-size=\"" + std::to_string(pixels) + "\" fill=\"" +
             colour(color) + "\"";
    if (angle % 360 != 0)
        body_ += " transform=\"rotate(" + std::to_string(-angle) + " " + number(at.X) + " " +
                 number(at.Y) + ")\"";
    body_ += ">" + escaped(text) + "</text>\n";
}

double SvgCanvas::textWidth(std::string_view text, int pixels) const {
    return measure_(text, pixels);
}

std::string SvgCanvas::document() const {
    const std::string w = std::to_string(width_);
    const std::string h = std::to_string(height_);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
           "version=\"1.1\" width=\"" +
           w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\">\n" + body_ +
           "</svg>\n";
}

} // namespace vorsetta
