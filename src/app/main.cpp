#include "app/HintStyle.h"
#include "app/QtPrompter.h"
#include "app/TfrmQuilmar.h"
#include "platform/RealFolder.h"
#include "platform/UserLocale.h"
#include "views/ImageList.h"
#include "workspace/Workspace.h"

#include "ProgramVersion.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char kUsage[] =
    "Usage: vorsetta [DIR...]\n"
    "Shows where the space on your disks goes and helps you win it back.\n"
    "\n"
    "Without DIR the tree offers the mounted file systems of this machine, the fixed ones\n"
    "ticked; with DIRs, those folders take the place of the drives, all ticked.\n"
    "\n"
    "  -h, --help     print this help and exit\n"
    "      --version  print the version and exit\n"
    "  --             what follows is a DIR, even when it begins with -\n"
    "\n"
    "Qt's own options, such as -platform NAME or -display DISPLAY, are understood too.\n"
    "The settings file is $VORSETTA_CONFIG, else $XDG_CONFIG_HOME/Brennick/Vorsetta.ini.\n"
    "Exit status: 0 when the window is closed, 2 when a DIR is not a folder.\n";

// --help and --version are answered before Qt starts, so they need no display. Returns
// true when one was.
bool answeredOption(int argc, char** argv) {
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return true;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("vorsetta %s\n", vorsetta::kProgramVersion);
            return true;
        }
    }
    return false;
}

// The folders named on the command line, made absolute and free of symbolic links. Returns
// false, having said why on stderr, when one is not a folder.
bool foldersFromArguments(const QStringList& arguments, std::vector<std::string>& folders) {
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (!optionsEnded && arguments[i] == QStringLiteral("--")) {
            optionsEnded = true;
            continue;
        }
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
    if (answeredOption(argc, argv))
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    // QApplication also takes the user's locale (setlocale), which UserLocale then reads.
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vorsetta"));
    QApplication::setStyle(new vorsetta::HintStyle);
    // The program's icon of the installed theme, where the Scan image stands in when the
    // program runs from its build folder.
    QApplication::setWindowIcon(
        QIcon::fromTheme(QStringLiteral("vorsetta"), vorsetta::ImageList::tools()[0]));
    QApplication::setDesktopFileName(QStringLiteral("vorsetta"));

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
