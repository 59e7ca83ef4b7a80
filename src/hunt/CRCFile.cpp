#include "hunt/CRCFile.h"

#include "hunt/EFileMappingError.h"
#include "hunt/TCRC32Calc.h"
#include "platform/ReadOnlyFile.h"

namespace vorsetta {

std::uint32_t CRCFile(const std::string& FileName, std::uint64_t MaxBytes) {
    ReadOnlyFile stream;
    if (!stream.open(FileName))
        return 0;
    try {
        return TCRC32Calc::CalcStream(stream, MaxBytes);
    } catch (const EFileMappingError&) {
        return 0;
    }
}

} // namespace vorsetta
