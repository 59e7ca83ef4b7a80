#pragma once

#include <optional>
#include <string>

namespace vorsetta {

// The questions and messages of the core's commands (file operations), in UTF-8 text. The
// window's Prompter implements it over its Qt dialogs; core tests script it. Names and paths
// in the texts are the files' own bytes, shown as well as they can be.
class CorePrompter {
public:
    virtual ~CorePrompter() = default;

    // A plain message with an OK button.
    virtual void tell(const std::string& text) = 0;
    // An error that ended a command.
    virtual void tellError(const std::string& text) = 0;
    // A warning with Yes and No; true for Yes.
    [[nodiscard]] virtual bool confirm(const std::string& text) = 0;
    // A line of text, starting from `initial`; nothing when the user cancels. An answer the
    // user left as it was comes back as `initial`, byte for byte.
    [[nodiscard]] virtual std::optional<std::string>
    askLine(const std::string& title, const std::string& label, const std::string& initial) = 0;
};

} // namespace vorsetta
