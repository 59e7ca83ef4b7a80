/*
 * Asks for a save name until one is free or its replacement is confirmed. Each round goes through
 * the Prompter at most twice: for the name and, if something is there already, for a Yes. Only an
 * accepted name reaches FileName_, where the next call starts.
 */
#include "app/SaveDialog.h"

#include "app/Prompter.h"

#include <QFileInfo>
#include <QStringList>

namespace vorsetta {

namespace {

const QStringList kFilters = {
    QStringLiteral("Text Files (*.txt)"),
    QStringLiteral("Bitmap (*.bmp)"),
    QStringLiteral("Metafile (*.wmf)"),
    QStringLiteral("All (*)"),
};

} // namespace

std::optional<QString> SaveDialog::execute(const QString& defaultExt, int filterIndex) {
    // Index 2 picks entry 1, the bitmap part; one out of range falls back to the text files.
    const QString selected = kFilters.value(filterIndex - 1, kFilters.front());
    QString start = FileName_;
    for (;;) {
        const std::optional<QString> chosen = prompter_.askSaveFileName(
            QString(), start, kFilters.join(QStringLiteral(";;")), selected);
        if (!chosen || chosen->isEmpty())
            return std::nullopt;
        // A name without an extension gets the default one, unless it names a file that is
        // there: the user chose that file.
        QString path = *chosen;
        const QFileInfo typed(path);
        if (typed.suffix().isEmpty() && !typed.exists() && !typed.isSymLink())
            path += QLatin1Char('.') + defaultExt;
        // A link whose target is missing fails exists() but still counts as taken, so it is asked
        // about too.
        const QFileInfo target(path);
        if (!target.exists() && !target.isSymLink()) {
            FileName_ = path;
            return path;
        }
        if (prompter_.askYesNo(target.fileName() +
                               QStringLiteral(" already exists.\nDo you want to replace it?"))) {
            FileName_ = path;
            return path;
        }
        start = path;
    }
}

} // namespace vorsetta
