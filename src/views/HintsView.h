#pragma once

#include <QWidget>

class QTextEdit;
class QSplitter;

namespace vorsetta {

class TTabSet;
struct HintPage;

// The Hints page: the explanation of the chosen hint at the top (redHints), the table of
// directories under it (lstHints, in the fixed-size list font so that its columns line
// up), a splitter between the two, and the tab set choosing the hint at the foot
// (tbsHints).
class HintsView : public QWidget {
    Q_OBJECT
public:
    explicit HintsView(QWidget* parent = nullptr);

    [[nodiscard]] TTabSet& tabs() const { return *tbsHints_; }
    [[nodiscard]] QTextEdit& explanation() const { return *redHints_; }
    [[nodiscard]] QTextEdit& table() const { return *lstHints_; }

    // Shows `page`: its explanation, one paragraph per line, and its table.
    void showPage(const HintPage& page);

    // Font-1 for the table, Font-2 for the explanation, Font-3 for the tabs.
    void setFonts(const QFont& table, const QFont& explanation, const QFont& tabs);

private:
    QTextEdit* redHints_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QTextEdit* lstHints_ = nullptr;
    TTabSet* tbsHints_ = nullptr;
};

} // namespace vorsetta
