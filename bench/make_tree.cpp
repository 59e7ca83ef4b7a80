// Builds a synthetic tree for the scan benchmarks: FILES files spread over folders of up to
// 100 entries, 3 levels deep, sizes from a fixed pseudo-random sequence (sparse, so a
// million files cost little disk). Usage: make_tree DIR FILES
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_tree DIR FILES\n");
        return 2;
    }
    const std::string root = argv[1];
    const long files = std::strtol(argv[2], nullptr, 10);
    ::mkdir(root.c_str(), 0755);
    std::uint64_t seed = 88172645463325252ULL;
    const auto next = [&seed] {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        return seed;
    };
    for (long i = 0; i < files; ++i) {
        const long leaf = i / 100;
        const std::string a = root + "/d" + std::to_string(leaf / 10000);
        const std::string b = a + "/d" + std::to_string(leaf / 100 % 100);
        const std::string c = b + "/d" + std::to_string(leaf % 100);
        if (i % 100 == 0) {
            ::mkdir(a.c_str(), 0755);
            ::mkdir(b.c_str(), 0755);
            ::mkdir(c.c_str(), 0755);
        }
        const std::string name = c + "/file" + std::to_string(i % 100) + ".dat";
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) {
            std::perror(name.c_str());
            return 1;
        }
        const auto size = static_cast<off_t>(next() % 200000);
        if (::ftruncate(fd, size) != 0)
            std::perror(name.c_str());
        ::close(fd);
    }
    return 0;
}
