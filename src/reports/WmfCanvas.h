#pragma once

#include "reports/ChartCanvas.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vorsetta {

// Records a drawing as a placeable Windows metafile (the 16-bit format: the placeable
// header, the metafile header, then one record per pen, brush, font, polygon, line and
// text). Coordinates are pixels, 96 to the inch; text is written in Windows-1252, a
// character outside it as "?".
class WmfCanvas : public ChartCanvas {
public:
    WmfCanvas(int width, int height, TextMeasure measure = approximateTextWidth);

    void polygon(const std::vector<CanvasPoint>& points, Rgb fill, Rgb outline) override;
    void line(CanvasPoint from, CanvasPoint to, Rgb color) override;
    void text(CanvasPoint at, std::string_view text, int pixels, Rgb color, int angle) override;
    [[nodiscard]] double textWidth(std::string_view text, int pixels) const override;

    // The whole file: the headers, the records so far and the end record.
    [[nodiscard]] std::string bytes() const;

    static constexpr int kUnitsPerInch = 96;

private:
    // One GDI object of a kind, kept selected until another is needed.
    struct Selected {
        int Index = -1;
        std::uint64_t Key = 0;
    };

    void record(std::uint16_t function, const std::vector<std::uint16_t>& words);
    void select(Selected& current, std::uint64_t key, std::uint16_t function,
                const std::vector<std::uint16_t>& words);
    void usePen(Rgb color);
    void useBrush(Rgb color);

    int width_;
    int height_;
    TextMeasure measure_;
    std::vector<std::uint16_t> records_;
    std::uint32_t maxRecord_ = 0;
    std::vector<bool> objects_; // the object table: true where a slot is taken
    Selected pen_;
    Selected brush_;
    Selected font_;
    Rgb textColor_ = 0xFFFFFFFF;
};

} // namespace vorsetta
