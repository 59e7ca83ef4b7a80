#pragma once

#include "platform/ReadOnlyFile.h"

#include <cstddef>
#include <cstdint>

namespace vorsetta {

// A read-only view of a whole open file, mapped into memory so that reading touches only the
// pages it needs. Lives for one read; the view goes with the object.
class TFileMapping {
public:
    static constexpr const char* kInvalidParameters =
        "Invalid parameters. Could not create file mapping object";
    static constexpr const char* kCannotCreate = "Could not create file mapping object";
    static constexpr const char* kCannotMap = "Could not map file";

    // Maps all of `stream`. Throws EFileMappingError with kInvalidParameters when `stream` is
    // null or not open, kCannotCreate when the file is empty or cannot be measured (there is
    // nothing to map), kCannotMap when the system refuses the view.
    explicit TFileMapping(const ReadOnlyFile* stream);
    ~TFileMapping();
    TFileMapping(const TFileMapping&) = delete;
    TFileMapping& operator=(const TFileMapping&) = delete;

    [[nodiscard]] const std::byte* Memory() const { return FMemory; }
    [[nodiscard]] std::size_t Size() const { return FSize; }

    // Tells the system that the first `bytes` will be read front to back soon, so it can read
    // ahead of us.
    void WillReadSequentially(std::size_t bytes) const;

private:
    const std::byte* FMemory = nullptr;
    std::size_t FSize = 0;
};

} // namespace vorsetta
