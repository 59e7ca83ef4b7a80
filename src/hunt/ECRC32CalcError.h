#pragma once

#include <stdexcept>

namespace vorsetta {

// The checksum component was used while busy, or a file could not be read (TCRC32Calc).
class ECRC32CalcError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace vorsetta
