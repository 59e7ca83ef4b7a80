#pragma once

#include "workspace/CorePrompter.h"

#include <QString>

#include <optional>
#include <string>

class QDialog;
class QFont;
class QPrinter;

namespace vorsetta {

// Everything the program asks or tells the user goes through one of these: messages,
// warnings with Yes and No, a line of text, a file name, a font, a printer and the modal
// dialogs. The program answers with Qt's dialogs (QtPrompter); tests script the answers,
// so a real window runs its commands without anyone at the keyboard. The core's commands
// ask through the same object, in UTF-8 (CorePrompter).
class Prompter : public CorePrompter {
public:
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

    // The core's questions, through the dialogs above.
    void tell(const std::string& text) final { message(QString::fromUtf8(text)); }
    void tellError(const std::string& text) final { error(QString::fromUtf8(text)); }
    [[nodiscard]] bool confirm(const std::string& text) final {
        return askYesNo(QString::fromUtf8(text));
    }
    [[nodiscard]] std::optional<std::string>
    askLine(const std::string& title, const std::string& label, const std::string& initial) final {
        const QString shown = QString::fromUtf8(initial);
        const std::optional<QString> answer =
            askText(QString::fromUtf8(title), QString::fromUtf8(label), shown);
        if (!answer)
            return std::nullopt;
        // A name that is no valid UTF-8 shows with replacement marks; left as it was, it is
        // still the file's own name, not the marks.
        return *answer == shown ? initial : answer->toStdString();
    }
};

} // namespace vorsetta
