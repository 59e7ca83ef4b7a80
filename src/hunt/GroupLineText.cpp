/*
 * Builds one line of text from a file record; both layouts share sizeField, so sizes are padded
 * the same way.
 */
#include "hunt/GroupLineText.h"

#include "model/FilePath.h"
#include "model/TDirInfo.h"
#include "platform/AsciiCase.h"
#include "platform/TextColumns.h"

#include <cstdio>

namespace vorsetta {

namespace {

std::string sizeField(std::uint64_t size) {
    char text[32];
    std::snprintf(text, sizeof text, "%9llu", static_cast<unsigned long long>(size));
    return text;
}

} // namespace

std::string dupLineText(const TFileInfo& file) {
    return sizeField(file.Size) + " | " + filePath(file);
}

std::string sameNameLineText(const TFileInfo& file) {
    std::string line = toUpperAscii(file.Name.view());
    // The test keeps the unsigned subtraction from wrapping: 12 characters get 18 blanks, 30 or
    // more get none.
    const std::size_t width = characterCount(line);
    if (width < 30)
        line.append(30 - width, ' ');
    line += " |";
    line += sizeField(file.Size);
    line += " | ";
    line += file.Dir->Path();
    return line;
}

} // namespace vorsetta
