/*
 * Turns drawing calls into the 16-bit words of a Windows metafile kept in memory. Each polygon,
 * line or text first brings the pen, brush or font it needs into the object table, then appends
 * its own record, so the order of calls is the drawing order. The selected objects and the text
 * colour are remembered between calls, and a repeated style adds no records. The final step wraps
 * the words gathered so far in headers and an end record; it changes nothing, so drawing may go on
 * after it.
 */
#include "reports/WmfCanvas.h"

#include <algorithm>
#include <cmath>

namespace vorsetta {

namespace {

// Record functions of the 16-bit metafile.
constexpr std::uint16_t kSetBkMode = 0x0102;
constexpr std::uint16_t kSetMapMode = 0x0103;
constexpr std::uint16_t kSetTextAlign = 0x012E;
constexpr std::uint16_t kSelectObject = 0x012D;
constexpr std::uint16_t kDeleteObject = 0x01F0;
constexpr std::uint16_t kSetTextColor = 0x0209;
constexpr std::uint16_t kSetWindowOrg = 0x020B;
constexpr std::uint16_t kLineTo = 0x0213;
constexpr std::uint16_t kMoveTo = 0x0214;
constexpr std::uint16_t kSetWindowExt = 0x020C;
constexpr std::uint16_t kCreatePen = 0x02FA;
constexpr std::uint16_t kCreateFont = 0x02FB;
constexpr std::uint16_t kCreateBrush = 0x02FC;
constexpr std::uint16_t kPolygon = 0x0324;
constexpr std::uint16_t kTextOut = 0x0521;
constexpr std::uint16_t kTransparent = 1;
constexpr std::uint16_t kAnisotropic = 8;

// Rounds first and clamps before narrowing, so a point far outside the picture sticks to the edge
// of the 16-bit range instead of wrapping to the other side: 40000 gives 32767, and -3 gives the
// word 0xFFFD.
std::uint16_t coordinate(double value) {
    const double rounded = std::clamp(std::round(value), -32768.0, 32767.0);
    return static_cast<std::uint16_t>(static_cast<std::int16_t>(rounded));
}

// A colour as the metafile holds it (0x00BBGGRR), in two words, low first.
void appendColor(std::vector<std::uint16_t>& words, Rgb color) {
    // Red and blue change places: 0x112233 becomes 0x332211, stored as the words 0x2211 and
    // 0x0033.
    const std::uint32_t ref = ((color & 0xFFU) << 16) | (color & 0xFF00U) | ((color >> 16) & 0xFFU);
    words.push_back(static_cast<std::uint16_t>(ref & 0xFFFFU));
    words.push_back(static_cast<std::uint16_t>(ref >> 16));
}

// Bytes into words, little-endian, padded with a zero byte to an even length.
void appendBytes(std::vector<std::uint16_t>& words, const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        const auto low = static_cast<unsigned char>(bytes[i]);
        const auto high = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0U;
        words.push_back(static_cast<std::uint16_t>(low | (high << 8)));
    }
}

// UTF-8 to Windows-1252 for the characters that share a code (Latin-1's printable ones).
std::string windows1252(std::string_view text) {
    std::string result;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80    ? 1
                             : lead >= 0xF0 ? 4
                             : lead >= 0xE0 ? 3
                             : lead >= 0xC0 ? 2
                                            : 1;
        // Only these two lead bytes encode U+0080 to U+00FF. For C3 A9 the code is 0xC0 | 0x29 =
        // 0xE9, which is also the Windows-1252 byte. Codes 0x80 to 0x9F become "?" because
        // Windows-1252 has other characters there.
        if (lead == 0xC2 || lead == 0xC3) {
            if (i + 1 < text.size()) {
                const auto next = static_cast<unsigned char>(text[i + 1]);
                const unsigned code = ((lead & 0x1FU) << 6) | (next & 0x3FU);
                result.push_back(code >= 0xA0 ? static_cast<char>(code) : '?');
            }
        } else {
            result.push_back(lead < 0x80 ? static_cast<char>(lead) : '?');
        }
        // A sequence cut off by the end of the text must not carry the index past it.
        i += std::min(length, text.size() - i);
    }
    return result;
}

// Shifts fix the low byte first, whatever the byte order of the machine.
void putWord(std::string& out, std::uint16_t word) {
    out.push_back(static_cast<char>(word & 0xFFU));
    out.push_back(static_cast<char>(word >> 8));
}

void putLong(std::string& out, std::uint32_t value) {
    putWord(out, static_cast<std::uint16_t>(value & 0xFFFFU));
    putWord(out, static_cast<std::uint16_t>(value >> 16));
}

} // namespace

WmfCanvas::WmfCanvas(int width, int height, TextMeasure measure)
    : width_(std::max(1, width)), height_(std::max(1, height)), measure_(std::move(measure)) {
    // Anisotropic mapping lets a player stretch the window extent set below to any target size,
    // each axis on its own. A zero extent could not be scaled, hence the minimum of 1 for both
    // sides.
    record(kSetMapMode, {kAnisotropic});
    record(kSetWindowOrg, {0, 0});
    // Metafile parameters run in reverse of the GDI call, so height comes before width here, and y
    // before x in the line and text records.
    record(kSetWindowExt, {coordinate(height_), coordinate(width_)});
    record(kSetBkMode, {kTransparent});
    record(kSetTextAlign, {0}); // TA_TOP | TA_LEFT: text hangs from its point
}

void WmfCanvas::record(std::uint16_t function, const std::vector<std::uint16_t>& words) {
    // The size counts words and includes its own two and the function word: a line-to with two
    // parameters takes 5.
    const auto size = static_cast<std::uint32_t>(3 + words.size());
    records_.push_back(static_cast<std::uint16_t>(size & 0xFFFFU));
    records_.push_back(static_cast<std::uint16_t>(size >> 16));
    records_.push_back(function);
    records_.insert(records_.end(), words.begin(), words.end());
    maxRecord_ = std::max(maxRecord_, size);
}

// Equal keys count as the same object; the words themselves are not compared. Each kind holds one
// object, so with pen, brush and font selected a replacement needs at most a fourth slot. If the
// pen is in 0 and the brush in 1, a new pen goes to 2 and frees 0 for the next object.
void WmfCanvas::select(Selected& current, std::uint64_t key, std::uint16_t function,
                       const std::vector<std::uint16_t>& words) {
    if (current.Index >= 0 && current.Key == key)
        return;
    // A new object takes the lowest free slot of the table, as the players count them.
    const auto free = std::find(objects_.begin(), objects_.end(), false);
    // Taken before the table grows, since push_back invalidates the iterator.
    const auto index = static_cast<int>(free - objects_.begin());
    if (free == objects_.end())
        objects_.push_back(true);
    else
        *free = true;
    record(function, words);
    record(kSelectObject, {static_cast<std::uint16_t>(index)});
    // The old object goes only after the new one is selected, because an object still in use must
    // not be deleted.
    if (current.Index >= 0) {
        record(kDeleteObject, {static_cast<std::uint16_t>(current.Index)});
        objects_[static_cast<std::size_t>(current.Index)] = false;
    }
    current = {index, key};
}

void WmfCanvas::usePen(Rgb color) {
    std::vector<std::uint16_t> words = {0, 1, 0}; // solid, one unit wide
    appendColor(words, color);
    select(pen_, color, kCreatePen, words);
}

void WmfCanvas::useBrush(Rgb color) {
    std::vector<std::uint16_t> words = {0}; // solid
    appendColor(words, color);
    // The hatch word means nothing for a solid brush, but the record has a fixed layout.
    words.push_back(0);
    select(brush_, color, kCreateBrush, words);
}

void WmfCanvas::polygon(const std::vector<CanvasPoint>& points, Rgb fill, Rgb outline) {
    // Returns before touching pen or brush, so a skipped polygon leaves no records.
    if (points.size() < 2)
        return;
    usePen(outline);
    useBrush(fill);
    std::vector<std::uint16_t> words = {static_cast<std::uint16_t>(points.size())};
    // Unlike the other records, a polygon's point array holds x before y.
    for (const CanvasPoint& point : points) {
        words.push_back(coordinate(point.X));
        words.push_back(coordinate(point.Y));
    }
    record(kPolygon, words);
}

void WmfCanvas::line(CanvasPoint from, CanvasPoint to, Rgb color) {
    usePen(color);
    record(kMoveTo, {coordinate(from.Y), coordinate(from.X)});
    record(kLineTo, {coordinate(to.Y), coordinate(to.X)});
}

void WmfCanvas::text(CanvasPoint at, std::string_view text, int pixels, Rgb color, int angle) {
    const std::string bytes = windows1252(text);
    if (bytes.empty())
        return;
    // Tenths of a degree, counter-clockwise: 90 gives 900, and -90 gives -900, stored as 0xFC7C.
    const auto escapement =
        static_cast<std::uint16_t>(static_cast<std::int16_t>((angle % 360) * 10));
    std::vector<std::uint16_t> font = {
        static_cast<std::uint16_t>(static_cast<std::int16_t>(-pixels)), // the character height
        0,
        escapement,
        escapement,
        400,
        0,      // not italic, not underlined
        0,      // not struck out, ANSI character set
        0,      // default output and clipping precision
        0x2000, // default quality, variable pitch of the Swiss family
    };
    std::string face = "Arial";
    face.push_back('\0');
    appendBytes(font, face);
    select(font_, (static_cast<std::uint64_t>(pixels) << 16) | (angle % 360), kCreateFont, font);
    // The text colour is a setting, not an object, so it takes no slot. Its initial value lies
    // outside the 24-bit colours, so the first text sets it.
    if (color != textColor_) {
        std::vector<std::uint16_t> words;
        appendColor(words, color);
        record(kSetTextColor, words);
        textColor_ = color;
    }
    // The count leaves out the padding byte: "abc" has count 3 but fills two words.
    std::vector<std::uint16_t> words = {static_cast<std::uint16_t>(bytes.size())};
    appendBytes(words, bytes);
    words.push_back(coordinate(at.Y));
    words.push_back(coordinate(at.X));
    record(kTextOut, words);
}

double WmfCanvas::textWidth(std::string_view text, int pixels) const {
    return measure_(text, pixels);
}

std::string WmfCanvas::bytes() const {
    constexpr std::uint32_t kHeaderWords = 9;
    constexpr std::uint32_t kEndWords = 3;
    std::string out;
    // The placeable header: key, no handle, the bounding box, units per inch, a checksum
    // that is the XOR of the ten words before it.
    std::string placeable;
    putLong(placeable, 0x9AC6CDD7U);
    putWord(placeable, 0);
    putWord(placeable, 0);
    putWord(placeable, 0);
    putWord(placeable, static_cast<std::uint16_t>(width_));
    putWord(placeable, static_cast<std::uint16_t>(height_));
    putWord(placeable, kUnitsPerInch);
    putLong(placeable, 0);
    std::uint16_t checksum = 0;
    for (std::size_t i = 0; i < placeable.size(); i += 2)
        checksum ^= static_cast<std::uint16_t>(static_cast<unsigned char>(placeable[i]) |
                                               (static_cast<unsigned char>(placeable[i + 1]) << 8));
    putWord(placeable, checksum);
    out += placeable;

    // Counted in words without the placeable header. With only the constructor's records, 22
    // words, it is 9 + 22 + 3 = 34.
    const auto total = static_cast<std::uint32_t>(kHeaderWords + records_.size() + kEndWords);
    putWord(out, 1); // in memory
    putWord(out, kHeaderWords);
    putWord(out, 0x0300);
    putLong(out, total);
    // The table never shrinks, so its size is the highest number of slots in use at once.
    putWord(out, static_cast<std::uint16_t>(std::max<std::size_t>(objects_.size(), 1)));
    putLong(out, std::max(maxRecord_, kEndWords));
    putWord(out, 0);
    for (const std::uint16_t word : records_)
        putWord(out, word);
    putLong(out, kEndWords);
    putWord(out, 0);
    return out;
}

} // namespace vorsetta
