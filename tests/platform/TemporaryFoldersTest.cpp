/*
 * Checks which folders TemporaryFolders::read takes from TMP, TMPDIR and TEMP, and in what form.
 * Each case sets the three variables, reads the folders and compares both paths.
 */
#include "platform/TemporaryFolders.h"

#include "support/Environment.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vorsetta {
namespace {

TEST(TemporaryFolders, VariablesInTheirOrderResolvedWithOneSlash) {
    test::TempDir tmp;
    tmp.dir("real/t");
    std::filesystem::create_directory_symlink(tmp / "real", tmp / "link");
    const std::string real = std::filesystem::canonical(tmp.path()).string() + "/real";
    struct Case {
        const char* tmpValue;
        const char* tmpdirValue;
        const char* tempValue;
        std::string expectedTmp;
        std::string expectedTemp;
    };
    // The cases keep bare pointers into these two strings, so both must live unchanged until the
    // loop is over.
    const std::string viaLink = tmp / "link/t/";
    const std::string dotted = tmp / "real/./t/../t//";
    // An empty TMP counts as unset and TMPDIR takes its place. A folder that does not exist is
    // kept as named, with its trailing slashes reduced to one.
    const Case cases[] = {
        {viaLink.c_str(), "/ignored", nullptr, real + "/t/", "/var/tmp/"},
        {"", dotted.c_str(), dotted.c_str(), real + "/t/", real + "/t/"},
        {nullptr, nullptr, "/no/such/folder//", "/tmp/", "/no/such/folder/"},
        {"/", nullptr, nullptr, "/", "/var/tmp/"},
    };
    for (const Case& c : cases) {
        test::Environment env;
        env.set("TMP", c.tmpValue);
        env.set("TMPDIR", c.tmpdirValue);
        env.set("TEMP", c.tempValue);
        const TemporaryFolders folders = TemporaryFolders::read();
        EXPECT_EQ(folders.Tmp, c.expectedTmp);
        EXPECT_EQ(folders.Temp, c.expectedTemp);
    }
}

} // namespace
} // namespace vorsetta
