// Builds a chain of DEPTH nested folders named "d" under DIR, each holding one file whose size
// is its depth (so no two files are copies), for the memory benchmark of deep trees. Walks
// with mkdirat/openat, so the chain may go far beyond PATH_MAX. Usage: make_chain DIR DEPTH
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_chain DIR DEPTH\n");
        return 2;
    }
    const long depth = std::strtol(argv[2], nullptr, 10);
    ::mkdir(argv[1], 0755);
    int fd = ::open(argv[1], O_RDONLY | O_DIRECTORY);
    for (long level = 1; fd >= 0 && level <= depth; ++level) {
        const int file = ::openat(fd, "f", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (file < 0 || ::ftruncate(file, level) != 0) {
            std::perror("f");
            return 1;
        }
        ::close(file);
        ::mkdirat(fd, "d", 0755);
        const int next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY);
        ::close(fd);
        fd = next;
    }
    if (fd < 0) {
        std::perror("d");
        return 1;
    }
    ::close(fd);
    return 0;
}
