#include "reports/BmpWriter.h"
#include "reports/ChartPainter.h"
#include "reports/SvgCanvas.h"
#include "reports/WmfCanvas.h"

#include "platform/UserLocale.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace vorsetta {
namespace {

std::uint32_t readLe(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A pie of three slices and a chart of side-by-side bars with a negative value, in 3D, with
// marks and a legend: every kind of record the writers produce.
std::vector<Chart> sampleCharts() {
    std::vector<Chart> charts = designCharts();
    ChartSeries& pie = charts[0].Series[0];
    pie.addPie(50, "Half", 0xFF0000);
    pie.addPie(30, "Caf\xC3\xA9 & <more>", 0x00FF00);
    pie.addPie(20, "\xE6\x96\x87\xE5\xAD\x97", 0x0000FF);
    charts[0].Title = "Statistic for directory: PIE";
    ChartSeries& wasted = charts[4].Series[0];
    ChartSeries& difference = charts[4].Series[1];
    for (int i = 0; i < 7; ++i) {
        wasted.add(1000.0 * (i + 1), "K" + std::to_string(i));
        difference.add(1000.0 * i - 2000, "K" + std::to_string(i));
    }
    return {charts[0], charts[4]};
}

TEST(BmpWriter, WritesBottomUpRowsOfThreeBytesPaddedToFour) {
    // 3 x 2: the top row red, green, blue; the bottom row white, black, grey.
    const std::vector<Rgb> pixels = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x808080};
    const std::string bmp = bmpBytes(3, 2, pixels);
    const std::size_t row = 12; // 9 bytes padded to 12
    ASSERT_EQ(bmp.size(), 54 + 2 * row);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(readLe(bmp, 2, 4), bmp.size());
    EXPECT_EQ(readLe(bmp, 10, 4), 54U);
    EXPECT_EQ(readLe(bmp, 18, 4), 3U);
    EXPECT_EQ(readLe(bmp, 22, 4), 2U);
    EXPECT_EQ(readLe(bmp, 28, 2), 24U);
    // The first row in the file is the bottom one, each pixel blue, green, red.
    EXPECT_EQ(bmp.substr(54, 9), std::string("\xFF\xFF\xFF\x00\x00\x00\x80\x80\x80", 9));
    EXPECT_EQ(bmp.substr(54 + row, 9), std::string("\x00\x00\xFF\x00\xFF\x00\xFF\x00\x00", 9));
    EXPECT_THROW((void)bmpBytes(2, 2, pixels), std::invalid_argument);
}

TEST(BmpWriter, IsReadByImageMagick) {
    const std::string identify = test::findTool("identify");
    if (identify.empty())
        GTEST_SKIP() << "ImageMagick's identify is not installed";
    test::TempDir tmp;
    const std::vector<Rgb> pixels(37 * 21, 0x336699);
    writeFile(tmp / "chart.txt", bmpBytes(37, 21, pixels));
    const test::ProcessResult info =
        test::runProcess(identify, {"-format", "%m %w %h", tmp / "chart.txt"});
    ASSERT_EQ(info.ExitCode, 0) << info.Err;
    EXPECT_EQ(info.Out, "BMP3 37 21"); // BMP3: with a BITMAPINFOHEADER
}

TEST(WmfCanvas, WritesAPlaceableMetafileWhoseRecordsAddUp) {
    for (const Chart& chart : sampleCharts()) {
        WmfCanvas canvas(400, 300);
        drawChart(chart, canvas, 400, 300, UserLocale());
        const std::string wmf = canvas.bytes();
        ASSERT_EQ(readLe(wmf, 0, 4), 0x9AC6CDD7U);
        EXPECT_EQ(readLe(wmf, 10, 2), 400U);
        EXPECT_EQ(readLe(wmf, 12, 2), 300U);
        std::uint32_t checksum = 0;
        for (std::size_t i = 0; i < 20; i += 2)
            checksum ^= readLe(wmf, i, 2);
        EXPECT_EQ(readLe(wmf, 20, 2), checksum);
        // The header's size is the words after the placeable header; the records walk to the
        // end record exactly there, none longer than the header's largest.
        const std::string body = wmf.substr(22);
        ASSERT_EQ(static_cast<std::size_t>(readLe(body, 6, 4)) * 2, body.size());
        const std::uint32_t largest = readLe(body, 12, 4);
        std::size_t at = 18;
        std::uint32_t function = 1;
        int polygons = 0;
        while (function != 0) {
            ASSERT_LT(at + 6, body.size() + 1);
            const std::uint32_t words = readLe(body, at, 4);
            function = readLe(body, at + 4, 2);
            EXPECT_LE(words, largest);
            polygons += function == 0x0324 ? 1 : 0;
            at += words * 2;
        }
        EXPECT_EQ(at, body.size());
        EXPECT_GT(polygons, 5);
    }
}

TEST(WmfCanvas, IsReadByLibwmf) {
    const std::string wmf2svg = test::findTool("wmf2svg");
    const std::string identify = test::findTool("identify");
    if (wmf2svg.empty() || identify.empty())
        GTEST_SKIP() << "libwmf's wmf2svg or ImageMagick is not installed";
    test::TempDir tmp;
    for (const Chart& chart : sampleCharts()) {
        WmfCanvas canvas(420, 280);
        drawChart(chart, canvas, 420, 280, UserLocale());
        writeFile(tmp / "chart.wmf", canvas.bytes());
        const test::ProcessResult svg =
            test::runProcess(wmf2svg, {"-o", tmp / "chart.svg", tmp / "chart.wmf"});
        ASSERT_EQ(svg.ExitCode, 0) << svg.Err;
        EXPECT_NE(test::contentOf(tmp / "chart.svg").find("<polygon"), std::string::npos);
        // At 96 dots an inch the picture is as many pixels as the chart.
        const test::ProcessResult info = test::runProcess(
            identify, {"-density", "96", "-format", "%m %w %h", tmp / "chart.wmf"});
        ASSERT_EQ(info.ExitCode, 0) << info.Err;
        EXPECT_EQ(info.Out, "WMF 420 280");
    }
}

TEST(WmfCanvas, LinesAndPolygonsReachTheRasterOfLibwmf) {
    const std::string convert = test::findTool("convert");
    if (convert.empty())
        GTEST_SKIP() << "ImageMagick's convert is not installed";
    test::TempDir tmp;
    WmfCanvas canvas(100, 40);
    canvas.polygon({{0, 0}, {100, 0}, {100, 40}, {0, 40}}, 0xFFFFFF, 0xFFFFFF);
    canvas.polygon({{70, 5}, {90, 5}, {90, 15}, {70, 15}}, 0x0000FF, 0x0000FF);
    canvas.line({10, 30}, {90, 30}, 0x000000);
    writeFile(tmp / "lines.wmf", canvas.bytes());
    // The pixels of a column across the line, and one inside the box.
    const auto pixels = [&](const std::string& crop) {
        const test::ProcessResult result =
            test::runProcess(convert, {"-density", "96", tmp / "lines.wmf", "-crop", crop,
                                       "+repage", "-depth", "8", "txt:-"});
        EXPECT_EQ(result.ExitCode, 0) << result.Err;
        return result.Out;
    };
    // The darkest red value down the column: the line must be there, not only the white.
    const std::string column = pixels("1x5+50+28");
    int darkest = 255;
    for (std::size_t at = column.find(": ("); at != std::string::npos;
         at = column.find(": (", at + 1))
        darkest = std::min(darkest, std::atoi(column.c_str() + at + 3));
    EXPECT_LT(darkest, 128) << column;
    const std::string box = pixels("1x1+80+10");
    EXPECT_NE(box.find("#0000FF"), std::string::npos) << box;
}

TEST(SvgCanvas, WritesWellFormedTextTurnedAsAsked) {
    SvgCanvas canvas(100, 50);
    canvas.text({10, 20}, "a<b & \"c\"\x01\xFF\xC3\xA9", 11, 0x112233, 270);
    canvas.polygon({{0, 0}, {10, 0}, {10, 10}}, 0xFF0000, 0);
    const std::string svg = canvas.document();
    // A control character goes; a byte that is not UTF-8 becomes U+FFFD, an "é" stays.
    EXPECT_NE(svg.find(">a&lt;b &amp; &quot;c&quot;\xEF\xBF\xBD\xC3\xA9</text>"), std::string::npos)
        << svg;
    EXPECT_NE(svg.find("rotate(-270 10.0 20.0)"), std::string::npos);
    EXPECT_NE(svg.find("fill=\"#112233\""), std::string::npos);
    EXPECT_NE(svg.find("<polygon points=\"0.0,0.0 10.0,0.0 10.0,10.0 \" fill=\"#FF0000\""),
              std::string::npos);
    EXPECT_NE(svg.find("width=\"100\" height=\"50\""), std::string::npos);
}

} // namespace
} // namespace vorsetta
