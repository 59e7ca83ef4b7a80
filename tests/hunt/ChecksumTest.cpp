#include "hunt/CRCFile.h"
#include "hunt/EFileMappingError.h"
#include "hunt/MappedReadGuard.h"
#include "hunt/TCRC32Calc.h"
#include "hunt/TFileMapping.h"
#include "platform/ReadOnlyFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace vorsetta {
namespace {

using test::TempDir;

std::vector<unsigned char> randomBytes(std::size_t n, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<unsigned char> bytes(n);
    for (auto& b : bytes)
        b = static_cast<unsigned char>(random());
    return bytes;
}

TEST(TCRC32Calc, CheckValueOfTheStandard) {
    EXPECT_EQ(TCRC32Calc::Checksum("123456789", 9), 0xCBF43926U);
    EXPECT_EQ(TCRC32Calc::Checksum("", 0), 0U);
    EXPECT_EQ(TCRC32Calc::UpdateCRC(0x12345678U, nullptr, 10), 0x12345678U);
}

// The fast paths take blocks of 16 and 64 bytes with tails of any length, from any address;
// every split of a buffer into two updates must also give the one-piece value.
TEST(TCRC32Calc, FastPathsAgreeWithTheByteStepForEveryLengthAndAlignment) {
    const auto data = randomBytes(3000, 1);
    for (std::size_t offset = 0; offset < 16; ++offset) {
        for (std::size_t length = 0; length + offset <= 1100; ++length) {
            const std::uint32_t expected =
                TCRC32Calc::UpdateCRCBytewise(0xFFFFFFFFU, data.data() + offset, length);
            ASSERT_EQ(TCRC32Calc::UpdateCRC(0xFFFFFFFFU, data.data() + offset, length), expected)
                << "offset " << offset << " length " << length;
        }
    }
    for (std::size_t split = 0; split <= data.size(); split += 37) {
        const std::uint32_t first = TCRC32Calc::UpdateCRC(0xFFFFFFFFU, data.data(), split);
        ASSERT_EQ(TCRC32Calc::UpdateCRC(first, data.data() + split, data.size() - split),
                  TCRC32Calc::UpdateCRCBytewise(0xFFFFFFFFU, data.data(), data.size()));
    }
    const auto large = randomBytes((std::size_t{1} << 20) + 13, 2);
    EXPECT_EQ(TCRC32Calc::UpdateCRC(0x0U, large.data(), large.size()),
              TCRC32Calc::UpdateCRCBytewise(0x0U, large.data(), large.size()));
}

TEST(CRCFile, QuickAndFullChecksumsOfFiles) {
    TempDir dir;
    TCRC32Calc calc;
    const auto content = randomBytes(10000, 3);
    const std::string bytes(content.begin(), content.end());
    const std::string small = dir.text("small", bytes.substr(0, 100));
    const std::string large = dir.text("large", bytes);
    const std::uint32_t ofSmall = TCRC32Calc::Checksum(bytes.data(), 100);

    EXPECT_EQ(CRCFile(calc, small, 4096), ofSmall);
    EXPECT_EQ(CRCFile(calc, small, 0), ofSmall);
    EXPECT_EQ(CRCFile(calc, large, 4096), TCRC32Calc::Checksum(bytes.data(), 4096));
    EXPECT_EQ(CRCFile(calc, large, 0), TCRC32Calc::Checksum(bytes.data(), bytes.size()));
    EXPECT_EQ(CRCFile(calc, dir.text("nine", "123456789"), 0), 0xCBF43926U);
}

// Reads up to BufferSize go through the buffer, longer ones through a mapping: the same
// checksum either way.
TEST(TCRC32Calc, BufferAndMappingGiveTheSameChecksum) {
    TempDir dir;
    const auto content = randomBytes(300000, 4);
    const std::string path = dir.text("f", std::string(content.begin(), content.end()));
    TCRC32Calc calc;
    EXPECT_EQ(calc.BufferSize(), 4096);
    calc.setBufferSize(1000);
    calc.setBufferSize(2000000);
    EXPECT_EQ(calc.BufferSize(), 4096);
    const std::uint32_t mapped = CRCFile(calc, path, 0);
    calc.setBufferSize(1048576);
    EXPECT_EQ(calc.BufferSize(), 1048576);
    EXPECT_EQ(CRCFile(calc, path, 0), mapped);
    EXPECT_EQ(mapped, TCRC32Calc::Checksum(content.data(), content.size()));
}

// Where the system refuses to map a file that reads well (here: no address space left for
// the view), the checksum is read through the buffer instead of being lost.
TEST(CRCFile, ReadsThroughTheBufferWhereTheMappingIsRefused) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's own allocations need the address space this test takes away";
#else
    TempDir dir;
    const auto content = randomBytes(64 << 20, 9);
    const std::string path = dir.text("big", std::string(content.begin(), content.end()));
    const std::uint32_t expected = TCRC32Calc::Checksum(content.data(), content.size());
    TCRC32Calc calc;
    ASSERT_NE(CRCFile(calc, dir.text("small", "123456789"), 0), 0U); // makes the buffer
    const pid_t child = ::fork();
    if (child == 0) {
        long pages = 0;
        std::FILE* statm = std::fopen("/proc/self/statm", "r");
        const bool measured = statm != nullptr && std::fscanf(statm, "%ld", &pages) == 1;
        if (statm != nullptr)
            std::fclose(statm);
        // Room for the reads, not for a view of 64 MiB.
        const rlimit tight{static_cast<rlim_t>(pages * ::sysconf(_SC_PAGESIZE) + (16 << 20)),
                           RLIM_INFINITY};
        if (!measured || ::setrlimit(RLIMIT_AS, &tight) != 0)
            ::_exit(3);
        ReadOnlyFile file;
        if (!file.open(path))
            ::_exit(4);
        try {
            const TFileMapping view(&file);
            ::_exit(5); // the limit did not keep the view out
        } catch (const EFileMappingError&) {
        }
        ::_exit(CRCFile(calc, path, 0) == expected ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
#endif
}

// Anything but a readable, non-empty regular file gives 0, and nothing blocks: a FIFO with
// no writer would hang a plain open for ever.
TEST(CRCFile, GivesZeroForWhatCannotBeRead) {
    TempDir dir;
    TCRC32Calc calc;
    const std::string target = dir.text("target", "123456789");
    ASSERT_EQ(::symlink(target.c_str(), (dir / "link").c_str()), 0);
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    EXPECT_EQ(CRCFile(calc, dir / "missing", 0), 0U);
    EXPECT_EQ(CRCFile(calc, dir.file("empty", 0), 0), 0U);
    EXPECT_EQ(CRCFile(calc, dir / "link", 0), 0U);
    EXPECT_EQ(CRCFile(calc, dir / "fifo", 0), 0U);
    EXPECT_EQ(CRCFile(calc, dir.dir("folder"), 0), 0U);
    EXPECT_EQ(CRCFile(calc, "/dev/null", 0), 0U);
}

TEST(TFileMapping, RefusesWithItsMessages) {
    TempDir dir;
    const auto messageOf = [](const ReadOnlyFile* stream) {
        try {
            const TFileMapping mapping(stream);
        } catch (const EFileMappingError& error) {
            return std::string(error.what());
        }
        return std::string("mapped");
    };
    EXPECT_EQ(messageOf(nullptr), "Invalid parameters. Could not create file mapping object");
    ReadOnlyFile closed;
    EXPECT_EQ(messageOf(&closed), "Invalid parameters. Could not create file mapping object");
    ReadOnlyFile empty;
    ASSERT_TRUE(empty.open(dir.file("empty", 0)));
    EXPECT_EQ(messageOf(&empty), "Could not create file mapping object");
    ReadOnlyFile full;
    ASSERT_TRUE(full.open(dir.file("full", 5000)));
    EXPECT_EQ(messageOf(&full), "mapped");
}

struct Touch {
    const std::byte* data;
    std::size_t length;
    unsigned sum;
};

void touchAll(void* context) {
    auto* t = static_cast<Touch*>(context);
    for (std::size_t i = 0; i < t->length; i += 4096)
        t->sum += static_cast<unsigned>(t->data[i]);
}

// Another process cutting a file short while it is mapped must end that read, not the
// program; a fault outside a guarded read still ends the program as it would without us.
TEST(MappedReadGuard, SurvivesAFileShortenedWhileMapped) {
    TempDir dir;
    const std::string path = dir.file("shrinking", 1 << 20);
    ReadOnlyFile stream;
    ASSERT_TRUE(stream.open(path));
    const TFileMapping mapping(&stream);
    ASSERT_EQ(::truncate(path.c_str(), 0), 0);
    Touch touch{mapping.Memory(), mapping.Size(), 0};
    EXPECT_FALSE(MappedReadGuard::run(touchAll, &touch));

    ReadOnlyFile again;
    ASSERT_TRUE(again.open(dir.file("whole", 1 << 16)));
    const TFileMapping whole(&again);
    Touch fine{whole.Memory(), whole.Size(), 0};
    EXPECT_TRUE(MappedReadGuard::run(touchAll, &fine));
    EXPECT_EQ(fine.sum, 16U * 'x');

    // Under AddressSanitizer its own handler reports the fault and exits instead.
    const auto endedByTheFault = [](int status) {
        return WIFSIGNALED(status) ? WTERMSIG(status) == SIGBUS
                                   : WIFEXITED(status) && WEXITSTATUS(status) != 0;
    };
    EXPECT_EXIT(touchAll(&touch), endedByTheFault, "");
}

} // namespace
} // namespace vorsetta
