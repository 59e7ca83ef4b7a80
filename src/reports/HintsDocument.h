#pragma once

#include "reports/RtfWriter.h"

#include <string>
#include <vector>

namespace vorsetta {

struct HintPage;

// The hints as they are saved and printed: each page's explanation, one paragraph per line in
// the font the explanation shows in, then a blank line and its table, one line per paragraph
// in the fixed-pitch font of the table. Pages follow one another with a blank line between.
class HintsDocument {
public:
    struct Paragraph {
        std::string Text;
        bool Table = false; // in the table's font, else in the explanation's
    };

    [[nodiscard]] static std::vector<Paragraph> paragraphs(const std::vector<HintPage>& pages);
    // The same as an RTF document.
    [[nodiscard]] static std::string rtf(const std::vector<HintPage>& pages,
                                         const RtfFont& explanation, const RtfFont& table);
};

} // namespace vorsetta
