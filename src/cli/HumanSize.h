#pragma once

#include <cstdint>
#include <string>

namespace vorsetta {

// `bytes` for a reader: "512 B", "4.9 KiB", "1.0 MiB" ... in powers of 1024, one decimal.
[[nodiscard]] std::string humanSize(std::uint64_t bytes);

} // namespace vorsetta
