/*
 * Computes a file's CRC-32 through a caller's calculator, turning a failed open and the two read
 * errors into an empty result, which CRCFile flattens to 0.
 */
#include "hunt/CRCFile.h"

#include "hunt/ECRC32CalcError.h"
#include "hunt/EFileMappingError.h"
#include "platform/ReadOnlyFile.h"

namespace vorsetta {

std::optional<std::uint32_t> checksumOfFile(TCRC32Calc& Calc, const std::string& FileName,
                                            std::uint64_t MaxBytes) {
    ReadOnlyFile stream;
    if (!stream.open(FileName))
        return std::nullopt;
    return checksumOfFile(Calc, stream, MaxBytes);
}

std::optional<std::uint32_t> checksumOfFile(TCRC32Calc& Calc, const ReadOnlyFile& stream,
                                            std::uint64_t MaxBytes) {
    // Only these two error types become an empty result; any other exception, such as
    // std::bad_alloc, still reaches the caller.
    try {
        return Calc.CalcStream(stream, MaxBytes);
    } catch (const EFileMappingError&) {
        return std::nullopt;
    } catch (const ECRC32CalcError&) {
        return std::nullopt;
    }
}

std::uint32_t CRCFile(TCRC32Calc& Calc, const std::string& FileName, std::uint64_t MaxBytes) {
    return checksumOfFile(Calc, FileName, MaxBytes).value_or(0);
}

} // namespace vorsetta
