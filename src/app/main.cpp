#include "app/HintStyle.h"
#include "app/QtPrompter.h"
#include "app/TfrmQuilmar.h"
#include "platform/RealFolder.h"
#include "platform/UserLocale.h"
#include "views/ImageList.h"
#include "workspace/Workspace.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// The folders named on the command line, made absolute and free of symbolic links. Returns
// false, having said why on stderr, when one is not a folder.
bool foldersFromArguments(const QStringList& arguments, std::vector<std::string>& folders) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QByteArray name = arguments[i].toLocal8Bit();
        std::optional<std::string> real = vorsetta::realFolder(name.toStdString());
        if (!real) {
            std::fprintf(stderr, "vorsetta: %s: not a folder\n", name.constData());
            return false;
        }
        folders.push_back(std::move(*real));
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // QApplication also takes the user's locale (setlocale), which UserLocale then reads.
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vorsetta"));
    QApplication::setStyle(new vorsetta::HintStyle);
    // The program's own picture for the task bar and the title bar: the Scan image.
    QApplication::setWindowIcon(vorsetta::ImageList::tools()[0]);

    vorsetta::TfrmQuilmar::StartOptions options;
    if (!foldersFromArguments(QApplication::arguments(), options.Folders))
        return 2;
    const vorsetta::UserLocale locale = vorsetta::UserLocale::fromSystem();
    vorsetta::Workspace workspace;
    vorsetta::QtPrompter prompter;
    vorsetta::TfrmQuilmar window(workspace, prompter, locale, std::move(options));
    prompter.setOwner(&window);
    window.show();
    const int status = QApplication::exec();
    // The window has written what it keeps at its close; the model of a big scan is not
    // taken apart record by record at exit (seconds for millions of files): the process
    // ends with it.
    std::fflush(nullptr);
    std::_Exit(status);
}
