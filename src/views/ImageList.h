#pragma once

#include <QIcon>
#include <QSize>

#include <vector>

namespace vorsetta {

// The program's pictures, drawn here rather than shipped as files: the tool bar images,
// the tree's node images and the file-row marks. An image list is a vector of icons that
// the controls address by index, as the layout gives them.
class ImageList {
public:
    // Tool bar images 0..11, 24 x 24: scan, hunt, stop, mark, delete, archive, restore,
    // list, print, options, help, rename.
    [[nodiscard]] static const std::vector<QIcon>& tools();
    // Node images 0..5 of the tree (see NodeImage): directory unmarked and marked, drive
    // unmarked and marked, the archive folder, and 5, which no node shows.
    [[nodiscard]] static const std::vector<QIcon>& tree();
    // File-row images: 0 is the mark of a marked row.
    [[nodiscard]] static const std::vector<QIcon>& files();

    static constexpr QSize kToolSize{24, 24};
    static constexpr QSize kTreeSize{16, 16};
};

} // namespace vorsetta
