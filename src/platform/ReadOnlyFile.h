#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vorsetta {

// Whether opening a path that names a symbolic link opens the file it leads to.
enum class FinalLink {
    Refuse, // a hunt's files: a link is listed as itself and never read through
    Follow, // the user's own files (settings, user-dirs.dirs), which dotfile tools link in place
};

// A regular file opened for reading, the only kind of file a hunt ever opens. A FIFO, device
// or socket is refused before anything could block on it, and so is a symbolic link unless
// the caller follows it to a regular file; reading keeps the file's access time where the
// system allows it. Closed with the object.
class ReadOnlyFile {
public:
    ReadOnlyFile() = default;
    ~ReadOnlyFile();
    ReadOnlyFile(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile& operator=(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // Opens `path` when it names a regular file: lstat (stat when following a link) must say
    // regular, the open never waits on a FIFO, and fstat of the open file must agree. A path
    // of any length is opened (see PathAt). Returns false, and leaves the object closed, for
    // anything else or any error, with errno telling why: the system's reason, EISDIR for a
    // folder, ELOOP for a link it was not to follow, ENXIO for a FIFO, device or socket.
    [[nodiscard]] bool open(const std::string& path, FinalLink links = FinalLink::Refuse);
    // Opens `relative` below the open folder `folder` when it names a regular file and no
    // component of it, the last included, is a symbolic link: every folder on the way is the
    // folder itself, never one a link leads to. Without a link on the way, a name that held
    // a regular file can only lead to a device through mknod, which takes privilege; a FIFO
    // opens without waiting and a socket not at all. So the kind is learnt from fstat of the
    // open file alone, one look at the file instead of open()'s two. False, the object
    // closed, for anything else or any error, errno telling why: ELOOP for a link on the way,
    // ENXIO for a FIFO, device or socket, ENOSYS where the system has no openat2 and EPERM
    // where a filter of system calls refuses it (the caller then opens by path).
    [[nodiscard]] bool openBelow(int folder, const char* relative);
    void close();

    // How many times open() or openBelow() was called in this process, whether it succeeded
    // or not: what a piece of work costs in files tried (the tests of the hunt count it).
    [[nodiscard]] static std::uint64_t openAttempts();

    // Reads exactly `length` bytes at `offset` into `buffer`. False on an error and when the
    // file ends sooner (it was shortened since it was opened).
    [[nodiscard]] bool readAt(std::uint64_t offset, void* buffer, std::size_t length) const;

    [[nodiscard]] bool isOpen() const { return fd_ >= 0; }
    [[nodiscard]] int handle() const { return fd_; }
    // The size, device and inode fstat gave when the file was opened.
    [[nodiscard]] std::uint64_t size() const { return size_; }
    [[nodiscard]] std::uint64_t device() const { return device_; }
    [[nodiscard]] std::uint64_t inode() const { return inode_; }

private:
    // Keeps `fd` when fstat says it is a regular file, else closes it; false with errno then.
    [[nodiscard]] bool adopt(int fd);

    int fd_ = -1;
    std::uint64_t size_ = 0;
    std::uint64_t device_ = 0;
    std::uint64_t inode_ = 0;
};

} // namespace vorsetta
