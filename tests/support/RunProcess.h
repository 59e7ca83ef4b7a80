#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vorsetta::test {

struct ProcessResult {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

// Runs `program` with `arguments` (no shell), waits for it and returns its exit code and what
// it wrote to stdout and stderr. `environment` entries ("NAME=value") are added to ours,
// replacing ours of the same name.
ProcessResult runProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment = {});

// The full path of `tool` on PATH, or empty: the tests that need a real reader skip without
// it.
std::string findTool(const std::string& tool);

// Runs `body` in a child process (a fork of this one) and returns what it returned, or
// "stopped by signal N" when a signal ended it, or "child failed".
std::string inChildProcess(const std::function<std::string()>& body);

// Makes this process the unprivileged user "nobody" (its user and group, no others), as the
// cases need that root, who reads every file and is held to no limit, would pass. False when
// the system refuses; for a child process (inChildProcess) only, since it cannot be undone.
bool becomeNobody();

} // namespace vorsetta::test
