#pragma once

#include "app/Prompter.h"

#include <QFont>
#include <QString>

#include <deque>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace vorsetta::test {

// The prompter of the window tests: it records every prompt and answers the questions
// from a script, in order. A question without a scripted answer of its kind is counted as
// unanswered and gets "No" / cancel, so a test that did not expect it fails on that count.
class ScriptedPrompter : public Prompter {
public:
    struct Prompt {
        QString Kind; // "message", "error", "yesno", "text", "file", "font", "printer", "dialog"
        QString Text; // a file prompt's: "title | initial | filter | selected filter"
    };
    using DialogScript = std::function<int(QDialog&)>;
    // Sets up the printer as the user would in the print dialog; false for Cancel.
    using PrinterScript = std::function<bool(QPrinter&)>;
    using Answer = std::variant<bool, std::optional<QString>, std::optional<QFont>, DialogScript,
                                PrinterScript>;

    void script(Answer answer) { answers_.push_back(std::move(answer)); }

    [[nodiscard]] const std::vector<Prompt>& prompts() const { return prompts_; }
    // The texts of the prompts of one kind, in order.
    [[nodiscard]] QStringList texts(const QString& kind) const;
    [[nodiscard]] int unanswered() const { return unanswered_; }
    [[nodiscard]] bool scriptUsedUp() const { return answers_.empty(); }
    void clear() { prompts_.clear(); }

    void message(const QString& text) override;
    void error(const QString& text) override;
    [[nodiscard]] bool askYesNo(const QString& text) override;
    [[nodiscard]] std::optional<QString> askText(const QString& title, const QString& label,
                                                 const QString& initial) override;
    [[nodiscard]] std::optional<QString> askSaveFileName(const QString& title,
                                                         const QString& initial,
                                                         const QString& filter,
                                                         const QString& selectedFilter) override;
    // Noted as the initial family, followed by " (fixed pitch)" when only those are offered.
    [[nodiscard]] std::optional<QFont> askFont(const QFont& initial, bool fixedPitchOnly) override;
    [[nodiscard]] bool askPrinter(QPrinter& printer) override;
    int execDialog(QDialog& dialog) override;

private:
    // The next answer when it is a T; else none, counted as unanswered.
    template <typename T> std::optional<T> next(const QString& kind, const QString& text);

    std::vector<Prompt> prompts_;
    std::deque<Answer> answers_;
    int unanswered_ = 0;
};

} // namespace vorsetta::test
