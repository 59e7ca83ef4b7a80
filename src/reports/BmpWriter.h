#pragma once

#include "reports/Chart.h"

#include <string>
#include <vector>

namespace vorsetta {

// A picture as a Windows bitmap file: the file header, a BITMAPINFOHEADER and the rows
// bottom-up, 24 bits a pixel, each row padded to four bytes. `pixels` holds `width` x
// `height` colours row by row from the top.
[[nodiscard]] std::string bmpBytes(int width, int height, const std::vector<Rgb>& pixels);

} // namespace vorsetta
