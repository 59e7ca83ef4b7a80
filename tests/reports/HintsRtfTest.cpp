/*
 * Checks the RTF that RtfWriter produces and how HintsDocument arranges hint pages in it. The
 * first tests compare exact strings; the later ones write the document to a file and let unrtf and
 * LibreOffice read it back, and are skipped where the tool is not installed. twoPages() feeds all
 * the HintsDocument tests, so the paragraph list, the raw RTF and the text read back can be
 * compared with one another.
 */
#include "reports/HintsDocument.h"
#include "reports/RtfWriter.h"

#include "hunt/HintPage.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace vorsetta {
namespace {

// The size is in points, while RTF writes half points: 9 becomes \fs18. The last field marks a
// fixed-pitch font, which gets \fmodern and \fprq1 in the font table.
const RtfFont kText{"Sans Serif", 9, false};
const RtfFont kTable{"Courier New", 10, true};

// The body of the one paragraph of a document: what stands between its font size and \par.
std::string paragraphBody(std::string_view text) {
    RtfWriter writer;
    writer.paragraph(text, kText);
    const std::string document = writer.document();
    // The 6 is the length of "\fs18 " with its closing blank, and fits only while kText has 9
    // points.
    const std::size_t start = document.find("\\fs18 ") + 6;
    return document.substr(start, document.find("\\par\r\n", start) - start);
}

TEST(RtfWriter, EscapesWhatRtfReservesAndEveryCharacterOutsideAscii) {
    struct Case {
        std::string text;
        std::string body;
    };
    const Case cases[] = {
        {"  two  blanks  ", "  two  blanks  "},
        {"{a}\\b", "\\{a\\}\\\\b"},
        {"caf\u00e9", "caf{\\u233?}"},
        {"\u20ac", "{\\u8364?}"},
        {"\U0001F600", "{\\u-10179?\\u-8704?}"}, // a surrogate pair, as signed units
        {"x\xffy", "x{\\u-3?}y"},                // not UTF-8: U+FFFD
        {"a\tb\x01", "a\\tab b{\\u-3?}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(paragraphBody(c.text), c.body) << c.text;
}

TEST(RtfWriter, OneFontEntryPerFamilyAndTheSizeWithEachParagraph) {
    RtfWriter writer;
    writer.paragraph("a", kText);
    writer.paragraph("b", kTable);
    writer.paragraph("c", {"Sans Serif", 14, false});
    writer.paragraph("d", {"Odd;Name", 8, false});
    // Fonts are numbered in order of first use. The third paragraph has a new size but a known
    // family, so it goes back to \f0 and only \fs28 differs. A semicolon ends a font table entry,
    // which is why the one in the name is written as \'3b.
    EXPECT_EQ(writer.document(), "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n"
                                 "{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Sans Serif;}"
                                 "{\\f1\\fmodern\\fprq1\\fcharset0 Courier New;}"
                                 "{\\f2\\fswiss\\fprq2\\fcharset0 Odd\\'3bName;}}\r\n"
                                 "\\pard\\plain\\f0\\fs18 a\\par\r\n"
                                 "\\pard\\plain\\f1\\fs20 b\\par\r\n"
                                 "\\pard\\plain\\f0\\fs28 c\\par\r\n"
                                 "\\pard\\plain\\f2\\fs16 d\\par\r\n"
                                 "}\r\n");
}

// Sample pages with braces, a backslash, leading blanks and a character outside ASCII, so that
// each test runs through the escaping too.
std::vector<HintPage> twoPages() {
    HintPage wasting;
    wasting.Explanation = {"The following directories are wasting big space.",
                           "Beware: {braces} and back\\slashes stay."};
    wasting.Table = {"     Used     Wasted  Directory Name",
                     "  3276800    3276700  /data/caf\u00e9/photos"};
    HintPage duplicated;
    duplicated.Explanation = {"The following directories contain only duplicated files."};
    duplicated.Table = {"/data/copy"};
    return {wasting, duplicated};
}

TEST(HintsDocument, ExplanationThenTablePageAfterPage) {
    const std::vector<HintsDocument::Paragraph> paragraphs = HintsDocument::paragraphs(twoPages());
    // An empty text paragraph stands between explanation and table and again between two pages,
    // but none follows the last table.
    const std::vector<std::pair<std::string, bool>> expected = {
        {"The following directories are wasting big space.", false},
        {"Beware: {braces} and back\\slashes stay.", false},
        {"", false},
        {"     Used     Wasted  Directory Name", true},
        {"  3276800    3276700  /data/caf\u00e9/photos", true},
        {"", false},
        {"The following directories contain only duplicated files.", false},
        {"", false},
        {"/data/copy", true},
    };
    // Stops the test on a wrong count, since the loop indexes both lists by the expected size.
    ASSERT_EQ(paragraphs.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(paragraphs[i].Text, expected[i].first) << i;
        EXPECT_EQ(paragraphs[i].Table, expected[i].second) << i;
    }
    const std::string rtf = HintsDocument::rtf(twoPages(), kText, kTable);
    // Three blanks follow \fs20: the first ends the control word, the other two are the row's own
    // indentation.
    EXPECT_NE(rtf.find("\\f1\\fs20   3276800    3276700  /data/caf{\\u233?}/photos\\par"),
              std::string::npos);
}

// unrtf shows a run of blanks as one blank; the words of every line come in order.
std::string squeezed(const std::string& text) {
    std::string out;
    for (const char c : text) {
        // Drops a blank at the start of the text, at the start of a line or after another blank.
        if (c == ' ' && (out.empty() || out.back() == ' ' || out.back() == '\n'))
            continue;
        // One removal is enough, because a run of blanks has already shrunk to one.
        if (c == '\n' && !out.empty() && out.back() == ' ')
            out.pop_back();
        out += c;
    }
    return out;
}

TEST(HintsDocument, ReadBackByUnrtf) {
    const std::string unrtf = test::findTool("unrtf");
    if (unrtf.empty())
        GTEST_SKIP() << "unrtf is not installed";
    test::TempDir tmp;
    const std::string path = tmp.text("Hints.rtf", HintsDocument::rtf(twoPages(), kText, kTable));
    const test::ProcessResult text = test::runProcess(unrtf, {"--text", path});
    ASSERT_EQ(text.ExitCode, 0) << text.Err;
    // The text follows a line of dashes under unrtf's own comments. Its text mode knows no
    // Unicode and shows the fallback "?"; its HTML mode shows the character.
    const std::size_t body = text.Out.find("-----------------\n");
    ASSERT_NE(body, std::string::npos) << text.Out;
    EXPECT_EQ(squeezed(text.Out.substr(body + 18)),
              "The following directories are wasting big space.\n"
              "Beware: {braces} and back\\slashes stay.\n"
              "\n"
              "Used Wasted Directory Name\n"
              "3276800 3276700 /data/caf?/photos\n"
              "\n"
              "The following directories contain only duplicated files.\n"
              "\n"
              "/data/copy\n")
        << text.Out;
    const test::ProcessResult html = test::runProcess(unrtf, {"--html", path});
    ASSERT_EQ(html.ExitCode, 0) << html.Err;
    // Proof that the character itself is in the file and not just its fallback.
    EXPECT_NE(html.Out.find("/data/caf&eacute;/photos"), std::string::npos) << html.Out;
    EXPECT_NE(html.Out.find("Courier New"), std::string::npos);
}

TEST(HintsDocument, ConvertedByLibreOffice) {
    const std::string soffice = test::findTool("soffice");
    if (soffice.empty())
        GTEST_SKIP() << "LibreOffice is not installed";
    test::TempDir tmp;
    const std::string path = tmp.text("Hints.rtf", HintsDocument::rtf(twoPages(), kText, kTable));
    // HOME points into the temporary directory, which keeps the user's own LibreOffice profile out
    // of the run. The UTF8 filter option is needed for the accented letter to survive in plain
    // text.
    const test::ProcessResult converted = test::runProcess(
        soffice,
        {"--headless", "--convert-to", "txt:Text (encoded):UTF8", "--outdir", tmp.path(), path},
        {"HOME=" + tmp.dir("home")});
    ASSERT_EQ(converted.ExitCode, 0) << converted.Err;
    std::ifstream in(tmp / "Hints.txt");
    std::stringstream read;
    read << in.rdbuf();
    // Here the blanks are compared exactly, which the unrtf test cannot do: the table's columns
    // depend on them.
    EXPECT_NE(read.str().find("  3276800    3276700  /data/caf\u00e9/photos"), std::string::npos)
        << read.str();
}

} // namespace
} // namespace vorsetta
