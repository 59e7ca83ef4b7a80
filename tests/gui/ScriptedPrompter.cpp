/*
 * Answers every prompt without a person: each call is appended to one log, and each question draws
 * on one queue of answers. Most questions go through next(), which looks only at the front of the
 * queue, so answers must be queued in the order the questions will come.
 */
#include "ScriptedPrompter.h"

#include <QDialog>

namespace vorsetta::test {

QStringList ScriptedPrompter::texts(const QString& kind) const {
    QStringList result;
    for (const Prompt& prompt : prompts_) {
        if (prompt.Kind == kind)
            result.push_back(prompt.Text);
    }
    return result;
}

// The prompt is logged before the queue is looked at, so an unanswered question still shows in
// texts(). A front answer of another kind stays in place: with a font queued first, a yes/no
// question gets none and the font waits for askFont().
template <typename T>
std::optional<T> ScriptedPrompter::next(const QString& kind, const QString& text) {
    prompts_.push_back({kind, text});
    if (answers_.empty() || !std::holds_alternative<T>(answers_.front())) {
        ++unanswered_;
        return std::nullopt;
    }
    T answer = std::get<T>(std::move(answers_.front()));
    answers_.pop_front();
    return answer;
}

void ScriptedPrompter::message(const QString& text) {
    prompts_.push_back({QStringLiteral("message"), text});
}

void ScriptedPrompter::error(const QString& text) {
    prompts_.push_back({QStringLiteral("error"), text});
}

bool ScriptedPrompter::askYesNo(const QString& text) {
    return next<bool>(QStringLiteral("yesno"), text).value_or(false);
}

// The nested optional keeps two cases apart: an empty outer one means no fitting answer was
// queued, an empty inner one is a scripted cancel. The caller gets nullopt for both, but only the
// first raises unanswered_.
std::optional<QString> ScriptedPrompter::askText(const QString& title, const QString& label,
                                                 const QString& /*initial*/) {
    return next<std::optional<QString>>(QStringLiteral("text"),
                                        title + QStringLiteral(": ") + label)
        .value_or(std::nullopt);
}

std::optional<QString> ScriptedPrompter::askSaveFileName(const QString& title,
                                                         const QString& initial,
                                                         const QString& filter,
                                                         const QString& selectedFilter) {
    return next<std::optional<QString>>(QStringLiteral("file"),
                                        title + QStringLiteral(" | ") + initial +
                                            QStringLiteral(" | ") + filter + QStringLiteral(" | ") +
                                            selectedFilter)
        .value_or(std::nullopt);
}

std::optional<QFont> ScriptedPrompter::askFont(const QFont& initial, bool fixedPitchOnly) {
    const QString text =
        initial.family() + (fixedPitchOnly ? QStringLiteral(" (fixed pitch)") : QString());
    return next<std::optional<QFont>>(QStringLiteral("font"), text).value_or(std::nullopt);
}

bool ScriptedPrompter::askPrinter(QPrinter& printer) {
    // A PrinterScript is taken here rather than through next(), which would count a miss whenever
    // the front is a plain bool. Either way exactly one prompt is logged.
    if (!answers_.empty() && std::holds_alternative<PrinterScript>(answers_.front())) {
        prompts_.push_back({QStringLiteral("printer"), {}});
        const PrinterScript script = std::get<PrinterScript>(std::move(answers_.front()));
        answers_.pop_front();
        return script(printer);
    }
    return next<bool>(QStringLiteral("printer"), {}).value_or(false);
}

int ScriptedPrompter::execDialog(QDialog& dialog) {
    // The script has left the queue before it runs, so a prompt raised from inside it meets the
    // answer after it.
    const std::optional<DialogScript> script =
        next<DialogScript>(QStringLiteral("dialog"), dialog.objectName());
    return script ? (*script)(dialog) : static_cast<int>(QDialog::Rejected);
}

} // namespace vorsetta::test
