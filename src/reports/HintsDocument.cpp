/*
 * Flattens the hint pages into one list of paragraphs, each marked as table or explanation text,
 * and the RTF form is written from that same list, choosing the font by the mark.
 */
#include "reports/HintsDocument.h"

#include "hunt/HintPage.h"

namespace vorsetta {

std::vector<HintsDocument::Paragraph>
HintsDocument::paragraphs(const std::vector<HintPage>& pages) {
    std::vector<Paragraph> result;
    for (const HintPage& page : pages) {
        if (!result.empty())
            result.push_back({});
        for (const std::string& line : page.Explanation)
            result.push_back({line, false});
        // Pushed even when the explanation is empty, so the next page always finds something
        // before it.
        result.push_back({});
        for (const std::string& line : page.Table)
            result.push_back({line, true});
    }
    return result;
}

std::string HintsDocument::rtf(const std::vector<HintPage>& pages, const RtfFont& explanation,
                               const RtfFont& table) {
    RtfWriter writer;
    for (const Paragraph& paragraph : paragraphs(pages))
        writer.paragraph(paragraph.Text, paragraph.Table ? table : explanation);
    return writer.document();
}

} // namespace vorsetta
