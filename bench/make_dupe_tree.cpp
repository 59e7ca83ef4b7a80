// Builds a synthetic tree for the duplicate benchmarks: FILES files of real (pseudo-random)
// content in folders of 100, sizes log-uniform from 64 bytes to MAX_KB kilobytes (default
// 256). Of the files, 30 % are copies of an earlier file (half of them under the same name),
// and a further 5 % share their size and first 4096 bytes with an earlier file but differ
// after that, the case where a quick checksum alone would be fooled. The same arguments
// always give the same tree. Usage: make_dupe_tree DIR FILES [MAX_KB]
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct Random {
    std::uint64_t state;
    std::uint64_t next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
    double unit() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }
};

// What a file holds: `size` bytes, the first 4096 from `headSeed`, the rest from `bodySeed`.
struct Content {
    std::uint64_t size;
    std::uint64_t headSeed;
    std::uint64_t bodySeed;
    std::string name;
};

bool writeFile(const std::string& path, const Content& content) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    std::vector<std::uint64_t> block(8192);
    Random head{content.headSeed | 1};
    Random body{content.bodySeed | 1};
    std::uint64_t written = 0;
    bool ok = true;
    while (ok && written < content.size) {
        for (std::size_t i = 0; i < block.size(); ++i) {
            const std::uint64_t at = written + i * 8;
            block[i] = at < 4096 ? head.next() : body.next();
        }
        const std::uint64_t n = std::min<std::uint64_t>(content.size - written, block.size() * 8);
        ok = ::write(fd, block.data(), n) == static_cast<ssize_t>(n);
        written += n;
    }
    return ::close(fd) == 0 && ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: make_dupe_tree DIR FILES [MAX_KB]\n");
        return 2;
    }
    const std::string root = argv[1];
    const long files = std::strtol(argv[2], nullptr, 10);
    const double maxBytes = 1024.0 * (argc == 4 ? std::strtod(argv[3], nullptr) : 256.0);
    ::mkdir(root.c_str(), 0755);
    Random random{88172645463325252ULL};
    std::vector<Content> originals;
    std::uint64_t bytes = 0;
    for (long i = 0; i < files; ++i) {
        const std::string folder =
            root + "/d" + std::to_string(i / 10000) + "/d" + std::to_string(i / 100 % 100);
        if (i % 100 == 0) {
            ::mkdir((root + "/d" + std::to_string(i / 10000)).c_str(), 0755);
            ::mkdir(folder.c_str(), 0755);
        }
        const double pick = random.unit();
        Content content;
        if (pick < 0.30 && !originals.empty()) {
            content = originals[random.next() % originals.size()];
            if (random.next() % 2 == 0)
                content.name = "copy" + std::to_string(i) + ".bin";
        } else if (pick < 0.35 && !originals.empty()) {
            content = originals[random.next() % originals.size()];
            content.bodySeed = random.next();
            content.name = "near" + std::to_string(i) + ".bin";
        } else {
            const double logSize =
                std::log(64.0) + random.unit() * (std::log(maxBytes) - std::log(64.0));
            content = {static_cast<std::uint64_t>(std::exp(logSize)), random.next(), random.next(),
                       "file" + std::to_string(i) + ".bin"};
            originals.push_back(content);
        }
        if (!writeFile(folder + "/" + content.name, content)) {
            std::perror((folder + "/" + content.name).c_str());
            return 1;
        }
        bytes += content.size;
    }
    std::printf("%ld files, %llu bytes\n", files, static_cast<unsigned long long>(bytes));
    return 0;
}
