/*
 * Writes the JSON to a temporary file and runs jq on it. Failures come back as text, so a caller's
 * comparison fails and shows the reason.
 */
#include "JsonQuery.h"

#include "support/RunProcess.h"
#include "support/TempDir.h"

namespace vorsetta::test {

std::string jq(const std::string& json, const std::string& filter) {
    const std::string program = findTool("jq");
    if (program.empty())
        return "jq failed: not installed (scripts/test installs it)";
    const TempDir tmp;
    const std::string file = tmp.text("output.json", json);
    ProcessResult result = runProcess(program, {"-c", filter, file});
    if (result.ExitCode != 0)
        return "jq failed: " + result.Err;
    // Only the last newline goes; several results stay on separate lines.
    if (result.Out.ends_with('\n'))
        result.Out.pop_back();
    return result.Out;
}

} // namespace vorsetta::test
