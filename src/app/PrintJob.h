#pragma once

#include <QFont>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QPainter;
class QPrinter;

namespace vorsetta {

class TChart;
struct HintPage;

// One print job on the window's printer: a list as lines of fixed-pitch text, the hints as a
// document, a chart on a page of its own. A job printed to a PDF file is made beside it first
// and put in place by the one writer of the program's files, so that a link in its place is
// not followed and a file is never left half written. Each returns the error to show, or
// nothing when the job went through.
class PrintJob {
public:
    // The font lists are printed in: "Courier New" at 8 points, or the nearest fixed-pitch
    // face installed.
    [[nodiscard]] static QFont listFont();

    [[nodiscard]] static std::optional<QString> printLines(QPrinter& printer,
                                                           const std::vector<std::string>& lines);
    // The hint pages with their explanations in `explanation` and their tables in `table`,
    // over the whole printable area, page after page, as the job "Q.V.R. List".
    [[nodiscard]] static std::optional<QString> printHints(QPrinter& printer,
                                                           const std::vector<HintPage>& pages,
                                                           const QFont& explanation,
                                                           const QFont& table);
    [[nodiscard]] static std::optional<QString> printChart(QPrinter& printer, const TChart& chart);

private:
    // Runs `draw` on a painter over `printer` (false from it: a page could not be started),
    // into a PDF file beside the chosen one when the printer writes one.
    [[nodiscard]] static std::optional<QString> run(QPrinter& printer,
                                                    const std::function<bool(QPainter&)>& draw);
};

} // namespace vorsetta
