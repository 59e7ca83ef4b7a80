#pragma once

#include "hunt/TCRC32Calc.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vorsetta {

// CRC-32 of the first `MaxBytes` bytes of the file `FileName` (all of it when MaxBytes is 0
// or the file is shorter), computed with `Calc`. 4096 gives the hunt's quick checksum, 0 the
// checksum of the whole content. Only a regular file is read (see ReadOnlyFile). Nothing when
// the file cannot be opened or read, or is empty.
[[nodiscard]] std::optional<std::uint32_t>
checksumOfFile(TCRC32Calc& Calc, const std::string& FileName, std::uint64_t MaxBytes);
// The same of a file already open.
[[nodiscard]] std::optional<std::uint32_t>
checksumOfFile(TCRC32Calc& Calc, const ReadOnlyFile& Stream, std::uint64_t MaxBytes);

// checksumOfFile, with every failure giving 0, which is not reported; so 0 may mean either
// "cannot be read" or a real checksum of 0.
[[nodiscard]] std::uint32_t CRCFile(TCRC32Calc& Calc, const std::string& FileName,
                                    std::uint64_t MaxBytes);

} // namespace vorsetta
