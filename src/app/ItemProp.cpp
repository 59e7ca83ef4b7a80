/*
 * Builds the right-click menu of a path and the dialog that lists what lstat tells of it.
 * ShowItemContextMenu gets its menu from buildItemMenu, whose Properties entry runs a
 * TfrmProperties. Menu and dialog each stat the path for themselves, so a path that goes after the
 * menu was built still gets a dialog, with "Not found" as its type. The menu's actions keep copies
 * of the path and the host, but what the host's pointers lead to must outlive the menu.
 */
#include "app/ItemProp.h"

#include "app/Prompter.h"
#include "platform/FileTime.h"
#include "platform/PathAt.h"
#include "platform/UserLocale.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QMenu>

#include <fcntl.h>
#include <grp.h>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>

namespace vorsetta {

namespace {

// A path is bytes in the file system's encoding, so it is decoded as a file name and not as plain
// UTF-8.
QString shown(const std::string& text) {
    return QFile::decodeName(QByteArray::fromStdString(text));
}

// lstat of `path`, of any length, as the scan listed it.
bool statOf(const std::string& path, struct stat& st) {
    // The name is looked up relative to the folder that was reached. The no-follow flag makes a
    // symbolic link describe itself, so a link whose target is gone still counts as present.
    const std::optional<PathAt> at = PathAt::reach(path);
    return at && ::fstatat(at->folder(), at->name(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// "/home/a.txt" gives "/home". "/etc" has its only slash at 0, where substr would give an empty
// string, so it gives "/"; so does a name with no slash.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == 0 || slash == std::string::npos ? std::string("/") : path.substr(0, slash);
}

// The default case takes what the others leave, in practice block and character devices.
QString typeOf(mode_t mode) {
    switch (mode & S_IFMT) {
    case S_IFREG:
        return QStringLiteral("File");
    case S_IFDIR:
        return QStringLiteral("Folder");
    case S_IFLNK:
        return QStringLiteral("Symbolic link");
    case S_IFIFO:
        return QStringLiteral("FIFO");
    case S_IFSOCK:
        return QStringLiteral("Socket");
    default:
        return QStringLiteral("Device");
    }
}

// "rwxr-x---" and the octal mode, as ls and chmod show them.
QString permissionsOf(mode_t mode) {
    QString text;
    const char letters[] = "rwxrwxrwx";
    // 0400 is the owner's read bit, and each shift moves one letter to the right, down to execute
    // for others. Mode 0750 gives "rwxr-x---".
    for (int bit = 0; bit < 9; ++bit)
        text += (mode & (0400 >> bit)) != 0 ? QChar::fromLatin1(letters[bit]) : QChar('-');
    // The mask keeps the setuid, setgid and sticky bits, which the letters do not show: 04755
    // reads "rwxr-xr-x (4755)". Shorter values are padded to four digits, as in 0644.
    return text + QStringLiteral(" (%1)").arg(mode & 07777, 4, 8, QChar('0'));
}

// The entry lies in storage that the next lookup may overwrite, so the name is copied out at once.
// An id without an entry is shown as its number.
QString ownerOf(uid_t uid) {
    const passwd* user = ::getpwuid(uid);
    return user != nullptr ? QString::fromLocal8Bit(user->pw_name) : QString::number(uid);
}

QString groupOf(gid_t gid) {
    const group* entry = ::getgrgid(gid);
    return entry != nullptr ? QString::fromLocal8Bit(entry->gr_name) : QString::number(gid);
}

} // namespace

TfrmProperties::TfrmProperties(const std::string& path, const UserLocale& locale, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmProperties"));
    setWindowTitle(QStringLiteral("Properties"));
    auto* form = new QFormLayout(this);
    const auto row = [this, form](const QString& caption, const QString& value) {
        auto* label = new QLabel(value, this);
        // The caption doubles as the object name, by which value() finds the label again; two rows
        // with one caption would hide the second from it.
        label->setObjectName(caption);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(caption + QStringLiteral(":"), label);
    };
    row(QStringLiteral("Path"), shown(path));
    struct stat st {};
    // The Path row is already in place, so a missing path still gives a dialog with two rows and
    // the OK button.
    if (!statOf(path, st)) {
        row(QStringLiteral("Type"), QStringLiteral("Not found"));
    } else {
        const auto date = [&locale](const timespec& when) {
            return QString::fromUtf8(locale.dateTimeText(
                fileTimeFromUnix(when.tv_sec, static_cast<std::uint32_t>(when.tv_nsec))));
        };
        row(QStringLiteral("Type"), typeOf(st.st_mode));
        row(QStringLiteral("Size"),
            QString::fromUtf8(locale.grouped(static_cast<std::uint64_t>(st.st_size))) +
                QStringLiteral(" bytes"));
        row(QStringLiteral("Modified"), date(st.st_mtim));
        row(QStringLiteral("Accessed"), date(st.st_atim));
        row(QStringLiteral("Changed"), date(st.st_ctim));
        row(QStringLiteral("Owner"), ownerOf(st.st_uid));
        row(QStringLiteral("Group"), groupOf(st.st_gid));
        row(QStringLiteral("Permissions"), permissionsOf(st.st_mode));
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    form->addRow(buttons);
}

// Looks for the label named after the caption, without the colon shown on screen. A row that was
// not made, such as "Size" for a missing path, gives an empty string.
QString TfrmProperties::value(const QString& caption) const {
    const auto* label = findChild<QLabel*>(caption);
    return label != nullptr ? label->text() : QString();
}

QMenu* buildItemMenu(const std::string& path, const ItemMenuHost& host) {
    struct stat st {};
    if (!statOf(path, st))
        return nullptr;
    // The owner is the menu's parent and deletes it at the latest when it goes itself; with a null
    // owner the caller must see to that.
    auto* menu = new QMenu(host.Owner);
    menu->setObjectName(QStringLiteral("mnuItem"));
    menu->addAction(QStringLiteral("&Open"), menu, [path, host] { host.Open(path); })
        ->setObjectName(QStringLiteral("mnuItemOpen"));
    menu->addAction(QStringLiteral("Open &Containing Folder"), menu,
                    [path, host] { host.Open(folderOf(path)); })
        ->setObjectName(QStringLiteral("mnuItemOpenFolder"));
    menu->addAction(QStringLiteral("Copy &Path"), menu,
                    [path] { QApplication::clipboard()->setText(shown(path)); })
        ->setObjectName(QStringLiteral("mnuItemCopyPath"));
    menu->addSeparator();
    menu->addAction(QStringLiteral("P&roperties"), menu,
                    [path, host] {
                        // The dialog lives on the stack, so execDialog has to finish with it
                        // before returning. Its parent is the owner and not the menu, which closes
                        // once the command is picked.
                        TfrmProperties dialog(path, *host.Locale, host.Owner);
                        host.Prompts->execDialog(dialog);
                    })
        ->setObjectName(QStringLiteral("mnuItemProperties"));
    return menu;
}

// True means that the menu was put up, not that a command was picked: popup returns at once.
bool ShowItemContextMenu(const std::string& path, QPoint point, const ItemMenuHost& host) {
    QMenu* menu = buildItemMenu(path, host);
    if (menu == nullptr)
        return false;
    // The menu runs beside the window's own loop and goes when it closes, picked or not.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(point);
    return true;
}

} // namespace vorsetta
