#pragma once

#include <QString>

#include <optional>

namespace vorsetta {

class Prompter;

// The main window's file dialog for saving, shared by the lists and the chart pictures. It
// offers "Text Files", "Bitmap", "Metafile" and "All", starts from the name it gave last,
// adds the default extension to a name typed without one, and asks before a file of that
// name is replaced (No goes back to the dialog).
class SaveDialog {
public:
    // The filter's parts, numbered from 1 as the filter index counts them.
    static constexpr int kTextFiles = 1;
    static constexpr int kBitmap = 2;
    static constexpr int kMetafile = 3;

    explicit SaveDialog(Prompter& prompter) : prompter_(prompter) {}

    // Runs the dialog with `defaultExt` ("txt", without the dot) and the filter part
    // `filterIndex` chosen at first. The chosen file's path, or nothing when the user
    // cancelled.
    [[nodiscard]] std::optional<QString> execute(const QString& defaultExt, int filterIndex);

    // The name the dialog gave last; empty before its first use.
    [[nodiscard]] const QString& FileName() const { return FileName_; }

private:
    Prompter& prompter_;
    QString FileName_;
};

} // namespace vorsetta
