#pragma once

#include <stdexcept>

namespace vorsetta {

// A file could not be mapped for reading (TFileMapping).
class EFileMappingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace vorsetta
