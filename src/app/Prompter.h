#pragma once

#include <QString>

#include <optional>

class QDialog;
class QFont;
class QPrinter;

namespace vorsetta {

// Everything the program asks or tells the user goes through one of these: messages,
// warnings with Yes and No, a line of text, a file name, a font, a printer and the modal
// dialogs. The program answers with Qt's dialogs (QtPrompter); tests script the answers,
// so a real window runs its commands without anyone at the keyboard.
class Prompter {
public:
    virtual ~Prompter() = default;

    // A plain message with an OK button.
    virtual void message(const QString& text) = 0;
    // An error that ended a command, as the system's error box shows it.
    virtual void error(const QString& text) = 0;
    // A warning with Yes and No; true for Yes.
    [[nodiscard]] virtual bool askYesNo(const QString& text) = 0;
    // A line of text, starting from `initial`; nothing when the user cancels.
    [[nodiscard]] virtual std::optional<QString> askText(const QString& title, const QString& label,
                                                         const QString& initial) = 0;
    // The name of a file to write, starting from `initial`; `filter` as QFileDialog takes it,
    // with `selectedFilter` (one of its parts) chosen at first. Asks nothing about a file that
    // is there already: the caller does (SaveDialog).
    [[nodiscard]] virtual std::optional<QString> askSaveFileName(const QString& title,
                                                                 const QString& initial,
                                                                 const QString& filter,
                                                                 const QString& selectedFilter) = 0;
    // A font, starting from `initial`; only fixed-pitch fonts are offered when
    // `fixedPitchOnly`. No effects (underline, strike-out, colour) are offered.
    [[nodiscard]] virtual std::optional<QFont> askFont(const QFont& initial,
                                                       bool fixedPitchOnly) = 0;
    // Sets up `printer` for a print job; false when the user cancels.
    [[nodiscard]] virtual bool askPrinter(QPrinter& printer) = 0;
    // Runs `dialog` modally and returns its result (QDialog::Accepted or Rejected).
    virtual int execDialog(QDialog& dialog) = 0;
};

} // namespace vorsetta
