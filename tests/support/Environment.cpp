/*
 * Keeps the value each variable had before its first change, with nullopt for one that was unset,
 * and writes these back on destruction.
 */
#include "support/Environment.h"

#include <cstdlib>

namespace vorsetta::test {

Environment::~Environment() {
    for (const auto& [name, value] : saved_) {
        if (value.has_value())
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
}

void Environment::set(const std::string& name, const char* value) {
    // Later calls for the same name must not save: getenv would then return the test's own value.
    if (saved_.count(name) == 0) {
        const char* old = std::getenv(name.c_str());
        saved_[name] = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value != nullptr)
        ::setenv(name.c_str(), value, 1);
    else
        ::unsetenv(name.c_str());
}

} // namespace vorsetta::test
