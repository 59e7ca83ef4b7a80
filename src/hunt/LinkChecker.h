#pragma once

#include "hunt/LinkSystem.h"
#include "hunt/ResetFileTime.h"
#include "settings/OptionFlags.h"

#include <string>

namespace vorsetta {

struct TFileInfo;

// Tells whether a shortcut still leads somewhere. Three kinds are known here: Windows shell
// links (".lnk"), freedesktop launchers (".desktop") and symbolic links. A target on a
// remote or removable drive is only tested when NetworkLink or RemovableLink says so, since
// such a drive may be away (or hang) without the shortcut being wrong.
class LinkChecker {
public:
    enum class Kind {
        None, // not a shortcut
        ShellLink,
        DesktopEntry,
        SymbolicLink,
    };

    // Keeps references to all three; they must outlive the checker.
    LinkChecker(const OptionFlags& options, const LinkSystem& system,
                const DateRewriting& rewriteDates);

    // The kind of shortcut a file of the model is: a symbolic link by its type, else a
    // regular file by its name's extension (from the last "."), in any letter case.
    // FIFOs, devices and sockets are never shortcuts.
    [[nodiscard]] static Kind kindOf(const TFileInfo& file);

    // False when the shortcut `File` is broken: its target does not exist, or the shortcut
    // cannot be read at all (damaged, truncated, not of its kind, unreadable), since then it
    // leads nowhere. True when the target exists, when it was not tested because of the
    // drive that holds it, when the shortcut names no file (a shell object, a web address,
    // a launcher of another type), and when the shortcut itself is gone since the scan.
    // Puts the shortcut's recorded access time back afterwards when RewriteDates is set.
    [[nodiscard]] bool CheckLink(const TFileInfo& File) const;

private:
    [[nodiscard]] bool checkShellLink(const std::string& path, const std::string& folder) const;
    [[nodiscard]] bool checkDesktopEntry(const std::string& path, const std::string& folder) const;
    [[nodiscard]] bool checkSymbolicLink(const std::string& path, const std::string& folder) const;
    // True when the program a launcher names exists and may be run: a path (taken from
    // `folder` when relative), or a name found on the search path.
    [[nodiscard]] bool programExists(const std::string& program, const std::string& folder) const;
    // True when `target` (absolute, or it cannot exist here) is not to be tested because of
    // its drive, or exists: `probe` is the path to stat, by default the target itself. With
    // `program`, what exists must also be a file that may be run.
    [[nodiscard]] bool targetResolves(const std::string& target, const std::string& probe,
                                      bool program = false) const;

    const OptionFlags& options_;
    const LinkSystem& system_;
    const DateRewriting& rewriteDates_;
};

} // namespace vorsetta
