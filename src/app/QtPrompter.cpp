#include "app/QtPrompter.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace vorsetta {

namespace {

// Shows a message box and returns the button chosen. Its text is shown as plain text: the
// names of files and folders go into it as they are, and a name that looks like markup must
// neither change nor hide what the user reads before answering.
QMessageBox::StandardButton showBox(QWidget* owner, QMessageBox::Icon icon, const QString& text,
                                    QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton) {
    QMessageBox box(icon, QApplication::applicationName(), text, buttons, owner);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

void QtPrompter::message(const QString& text) {
    showBox(owner_, QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::Ok);
}

void QtPrompter::error(const QString& text) {
    showBox(owner_, QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool QtPrompter::askYesNo(const QString& text) {
    return showBox(owner_, QMessageBox::Warning, text, QMessageBox::Yes | QMessageBox::No,
                   QMessageBox::No) == QMessageBox::Yes;
}

std::optional<QString> QtPrompter::askText(const QString& title, const QString& label,
                                           const QString& initial) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(owner_, title, label, QLineEdit::Normal, initial, &ok);
    return ok ? std::optional<QString>(text) : std::nullopt;
}

std::optional<QString> QtPrompter::askSaveFileName(const QString& title, const QString& initial,
                                                   const QString& filter,
                                                   const QString& selectedFilter) {
    QString chosenFilter = selectedFilter;
    // The caller adds the default extension and asks before a file is replaced, so that the
    // question is about the name that will really be written.
    const QString name = QFileDialog::getSaveFileName(owner_, title, initial, filter, &chosenFilter,
                                                      QFileDialog::DontConfirmOverwrite);
    return name.isEmpty() ? std::nullopt : std::optional<QString>(name);
}

std::optional<QFont> QtPrompter::askFont(const QFont& initial, bool fixedPitchOnly) {
    // Qt's own dialog, so that the choice of fonts is the same on every desktop.
    QFontDialog dialog(owner_);
    QFontDialog::FontDialogOptions options = QFontDialog::DontUseNativeDialog;
    if (fixedPitchOnly)
        options |= QFontDialog::MonospacedFonts;
    dialog.setOptions(options);
    // Set after the options, since only this fills the list of faces by them; with the
    // style the face really has ("Book"), which the dialog lists, else it shows its first.
    QFont start = initial;
    start.setStyleName(QFontInfo(initial).styleName());
    dialog.setCurrentFont(start);
    // Only the face and the size are taken from the choice: the effects are not offered.
    // The sample beside them keeps the height they gave it.
    for (QCheckBox* effect : dialog.findChildren<QCheckBox*>()) {
        auto* group = qobject_cast<QGroupBox*>(effect->parentWidget());
        if (group == nullptr || group->isHidden())
            continue;
        const int height = group->sizeHint().height();
        group->hide();
        for (QGroupBox* other : dialog.findChildren<QGroupBox*>()) {
            if (!other->isHidden())
                other->setMinimumHeight(height);
        }
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedFont();
}

bool QtPrompter::askPrinter(QPrinter& printer) {
    QPrintDialog dialog(&printer, owner_);
    return dialog.exec() == QDialog::Accepted;
}

int QtPrompter::execDialog(QDialog& dialog) {
    return dialog.exec();
}

} // namespace vorsetta
