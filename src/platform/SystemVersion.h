#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vorsetta {

// The operating system the program runs on, as the about box names it: the kernel's name
// and the numbers of its release, and the distribution's own name for itself.
struct SystemVersion {
    std::string Kernel;           // "Linux"
    std::array<int, 3> Release{}; // major, minor, build: "6.1.0-18-amd64" gives 6, 1, 0
    std::string Distribution;     // PRETTY_NAME of os-release; empty when not known

    // Asks the kernel (uname) and reads /etc/os-release, else /usr/lib/os-release. Nothing
    // when uname fails; a missing os-release leaves Distribution empty.
    [[nodiscard]] static std::optional<SystemVersion> read();

    // Kernel + " ver " + major.minor.build + " " + Distribution, e.g.
    // "Linux ver 6.1.0 Debian GNU/Linux 12 (bookworm)". Without a distribution the line
    // ends in the blank after the build number.
    [[nodiscard]] std::string line() const;
};

// The first three numbers of a kernel release, each ended by anything but a digit; the
// ones that are not there are 0.
[[nodiscard]] std::array<int, 3> releaseNumbers(std::string_view release);

// The value of PRETTY_NAME in the text of an os-release file, without its quotes and with
// its backslash escapes undone; empty when there is none.
[[nodiscard]] std::string prettyName(std::string_view osRelease);

} // namespace vorsetta
