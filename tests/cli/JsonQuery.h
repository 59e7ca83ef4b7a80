#pragma once

#include <string>

namespace vorsetta::test {

// What jq's `filter` makes of the JSON text `json`, in its compact form without the closing
// newline; a JSON reader of its own, so that the tests see the output as scripts will.
// "jq failed: ..." when jq cannot read the text or is not installed (the test packages
// include it, so a test that asks is never skipped).
[[nodiscard]] std::string jq(const std::string& json, const std::string& filter);

} // namespace vorsetta::test
