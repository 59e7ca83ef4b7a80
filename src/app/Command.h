#pragma once

#include <cstdint>

namespace vorsetta {

// The commands of the main window, in the order of its tool bar and menus.
enum class Command : std::uint8_t {
    Scan,
    Hunt,
    Stop,
    Exit,
    Mark,
    Delete,
    Archive,
    Restore,
    Rename,
    List,
    Print,
    Options,
    Help,
    About,
};

inline constexpr int kCommandCount = static_cast<int>(Command::About) + 1;

} // namespace vorsetta
