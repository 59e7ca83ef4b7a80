#include "hunt/CRCFile.h"

#include "hunt/ECRC32CalcError.h"
#include "hunt/EFileMappingError.h"
#include "platform/ReadOnlyFile.h"

namespace vorsetta {

std::uint32_t CRCFile(TCRC32Calc& Calc, const std::string& FileName, std::uint64_t MaxBytes) {
    ReadOnlyFile stream;
    if (!stream.open(FileName))
        return 0;
    try {
        return Calc.CalcStream(stream, MaxBytes);
    } catch (const EFileMappingError&) {
        return 0;
    } catch (const ECRC32CalcError&) {
        return 0;
    }
}

} // namespace vorsetta
