#pragma once

#include <map>
#include <optional>
#include <string>

namespace vorsetta::test {

// Sets environment variables for one test and puts back, when it goes, the values they had
// before its first change.
class Environment {
public:
    Environment() = default;
    ~Environment();
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

    // Sets `name` to `value`, or clears it when `value` is null.
    void set(const std::string& name, const char* value);

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

} // namespace vorsetta::test
