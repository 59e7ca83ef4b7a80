/*
 * Serialises a picture into one in-memory string: the size check guards everything after it, the
 * padded row length fixes the sizes in the headers, and the pixel loop then appends exactly that
 * many bytes.
 */
#include "reports/BmpWriter.h"

#include <stdexcept>

namespace vorsetta {

namespace {

void put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFU));
}

} // namespace

std::string bmpBytes(int width, int height, const std::vector<Rgb>& pixels) {
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        throw std::invalid_argument("bitmap size does not match its pixels");
    constexpr std::uint32_t kHeaders = 14 + 40;
    const auto w = static_cast<std::uint32_t>(width);
    const auto h = static_cast<std::uint32_t>(height);
    // Rounds up to a multiple of four: width 5 needs 15 bytes, and (15 + 3) / 4 * 4 gives 16.
    const std::uint32_t rowBytes = (w * 3 + 3) / 4 * 4;
    const std::uint32_t imageBytes = rowBytes * h;
    std::string out;
    out.reserve(kHeaders + imageBytes);
    out += "BM";
    put(out, kHeaders + imageBytes, 4);
    put(out, 0, 4);
    put(out, kHeaders, 4);
    put(out, 40, 4); // BITMAPINFOHEADER
    put(out, w, 4);
    put(out, h, 4);  // positive: rows from the bottom up
    put(out, 1, 2);  // planes
    put(out, 24, 2); // bits a pixel
    put(out, 0, 4);  // BI_RGB
    put(out, imageBytes, 4);
    put(out, 3780, 4); // 96 dots an inch, in dots a metre
    put(out, 3780, 4);
    put(out, 0, 4);
    put(out, 0, 4);
    // The test comes before the decrement, so the unsigned counter visits h - 1 down to 0 and
    // never indexes with a wrapped value.
    for (std::uint32_t row = h; row-- > 0;) {
        const Rgb* line = pixels.data() + static_cast<std::size_t>(row) * w;
        for (std::uint32_t x = 0; x < w; ++x) {
            // Rgb keeps blue in its low byte and the file stores blue first, so the shifts run
            // upwards.
            out.push_back(static_cast<char>(line[x] & 0xFFU));
            out.push_back(static_cast<char>((line[x] >> 8) & 0xFFU));
            out.push_back(static_cast<char>((line[x] >> 16) & 0xFFU));
        }
        out.append(rowBytes - w * 3, '\0');
    }
    return out;
}

} // namespace vorsetta
