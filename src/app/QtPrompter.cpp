#include "app/QtPrompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace vorsetta {

void QtPrompter::message(const QString& text) {
    QMessageBox::information(owner_, QApplication::applicationName(), text);
}

void QtPrompter::error(const QString& text) {
    QMessageBox::critical(owner_, QApplication::applicationName(), text);
}

bool QtPrompter::askYesNo(const QString& text) {
    return QMessageBox::warning(owner_, QApplication::applicationName(), text,
                                QMessageBox::Yes | QMessageBox::No,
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
                                                   const QString& filter) {
    const QString name = QFileDialog::getSaveFileName(owner_, title, initial, filter);
    return name.isEmpty() ? std::nullopt : std::optional<QString>(name);
}

std::optional<QFont> QtPrompter::askFont(const QFont& initial) {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, owner_);
    return ok ? std::optional<QFont>(font) : std::nullopt;
}

bool QtPrompter::askPrinter(QPrinter& printer) {
    QPrintDialog dialog(&printer, owner_);
    return dialog.exec() == QDialog::Accepted;
}

int QtPrompter::execDialog(QDialog& dialog) {
    return dialog.exec();
}

} // namespace vorsetta
