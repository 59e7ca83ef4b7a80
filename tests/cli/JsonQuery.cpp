#include "JsonQuery.h"

#include "support/RunProcess.h"
#include "support/TempDir.h"

namespace vorsetta::test {

std::string jq(const std::string& json, const std::string& filter) {
    const TempDir tmp;
    const std::string file = tmp.text("output.json", json);
    ProcessResult result;
    try {
        result = runProcess("/usr/bin/jq", {"-c", filter, file});
    } catch (const std::exception& error) {
        return std::string("jq failed: ") + error.what();
    }
    if (result.ExitCode != 0)
        return "jq failed: " + result.Err;
    if (result.Out.ends_with('\n'))
        result.Out.pop_back();
    return result.Out;
}

} // namespace vorsetta::test
