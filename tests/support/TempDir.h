#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace vorsetta::test {

// A fresh folder under the system's temporary folder, removed with everything in it when
// the object goes. Tests build their fixture trees here and nowhere else.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    [[nodiscard]] const std::string& path() const { return path_; }
    // path() + "/" + relative
    [[nodiscard]] std::string operator/(std::string_view relative) const;

    // Writes a file of `size` bytes (its parent folders are made as needed) and returns its path.
    std::string file(std::string_view relative, std::uint64_t size = 0, char fill = 'x') const;
    // Writes a file with exactly `content`.
    std::string text(std::string_view relative, std::string_view content) const;
    // Makes a folder (and its parents).
    std::string dir(std::string_view relative) const;
    // Writes a file named `name` with `content` at the bottom of a chain of folders below
    // `relative`, the chain deep enough that the file's path is longer than `minPathBytes`;
    // returns that path. The same `relative` and `minPathBytes` give the same chain, so
    // files can be put side by side. Past PATH_MAX only calls relative to a folder reach them.
    std::string deepText(std::string_view relative, std::size_t minPathBytes, std::string_view name,
                         std::string_view content) const;

private:
    std::string path_;
};

// Sets the access and write times of the file at `path` (seconds since 1970; a symbolic
// link's own, not its target's). Throws when the system refuses.
void setTimes(const std::string& path, std::int64_t accessSeconds, std::int64_t writeSeconds);
// The whole content of the file at `path`, read as bytes; empty when it cannot be read.
[[nodiscard]] std::string contentOf(const std::string& path);

} // namespace vorsetta::test
