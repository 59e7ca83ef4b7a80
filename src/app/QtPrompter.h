#pragma once

#include "app/Prompter.h"

class QWidget;

namespace vorsetta {

// The prompts as the user sees them: Qt's message boxes and standard dialogs, owned by the
// window given (the main window once it exists).
class QtPrompter : public Prompter {
public:
    void setOwner(QWidget* owner) { owner_ = owner; }

    void message(const QString& text) override;
    void error(const QString& text) override;
    [[nodiscard]] bool askYesNo(const QString& text) override;
    [[nodiscard]] std::optional<QString> askText(const QString& title, const QString& label,
                                                 const QString& initial) override;
    [[nodiscard]] std::optional<QString> askSaveFileName(const QString& title,
                                                         const QString& initial,
                                                         const QString& filter,
                                                         const QString& selectedFilter) override;
    [[nodiscard]] std::optional<QFont> askFont(const QFont& initial, bool fixedPitchOnly) override;
    [[nodiscard]] bool askPrinter(QPrinter& printer) override;
    int execDialog(QDialog& dialog) override;

private:
    QWidget* owner_ = nullptr;
};

} // namespace vorsetta
