#pragma once

#include <QWidget>

class QTextBrowser;

namespace vorsetta {

// The program's help: HTML topics installed with the program, one per help context number
// (100 the main window, 120 the pages, 130 about, 150 to 190 the result pages), shown in
// a window of its own that stays open beside the main window.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMainWindowContext = 100;

    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the topic of `context`, or that of the main window when there is no such topic,
    // at its part named `part` when one is given, and brings the window to the front.
    void showTopic(int context, const QString& part = {});

    // The topic on show, as its file address.
    [[nodiscard]] QString currentTopic() const;

private:
    QTextBrowser* browser_ = nullptr;
};

} // namespace vorsetta
