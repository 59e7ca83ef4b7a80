#pragma once

#include <string>
#include <string_view>

namespace vorsetta {

// `bytes` in base64 (RFC 4648, with "=" padding), as JSON readers decode it.
[[nodiscard]] std::string base64(std::string_view bytes);

} // namespace vorsetta
