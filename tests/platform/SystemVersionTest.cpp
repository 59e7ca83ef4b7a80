/*
 * Checks how the system's version is put together from the kernel's release string and the
 * PRETTY_NAME line of an os-release text. The two parsers are tested on fixed strings first; after
 * that SystemVersion::read is compared with what uname reports on the running machine.
 */
#include "platform/SystemVersion.h"

#include <gtest/gtest.h>

#include <sys/utsname.h>

namespace vorsetta {
namespace {

TEST(SystemVersion, ReleaseNumbersAreTheLeadingThree) {
    struct Case {
        const char* release;
        std::array<int, 3> numbers;
    };
    const Case cases[] = {
        {"6.1.0-18-amd64", {6, 1, 0}}, {"5.15.153.1-microsoft-standard-WSL2", {5, 15, 153}},
        {"6.8.0-rc3", {6, 8, 0}},      {"4.19", {4, 19, 0}},
        {"6.10rc1", {6, 10, 0}},       {"", {0, 0, 0}},
        {"unknown", {0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(releaseNumbers(c.release), c.numbers) << c.release;
}

TEST(SystemVersion, PrettyNameAsTheShellReadsIt) {
    struct Case {
        const char* text;
        const char* name;
    };
    // Double, single and no quotes are accepted, and the last assignment wins. Inside double
    // quotes a backslash keeps the next quote, backslash or dollar sign as text, so $HOME is not
    // expanded.
    const Case cases[] = {
        {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n",
         "Debian GNU/Linux 12 (bookworm)"},
        {"PRETTY_NAME='Arch Linux'\n", "Arch Linux"},
        {"PRETTY_NAME=Alpine\n", "Alpine"},
        {"PRETTY_NAME=\"Say \\\"hi\\\" \\\\ \\$HOME\"\n", "Say \"hi\" \\ $HOME"},
        {"# PRETTY_NAME=\"commented\"\nNAME=Other\n", ""},
        {"PRETTY_NAME=\"first\"\nPRETTY_NAME=\"second\"", "second"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(prettyName(c.text), c.name) << c.text;
}

TEST(SystemVersion, LineNamesKernelReleaseAndDistribution) {
    SystemVersion version{"Linux", {6, 1, 0}, "Debian GNU/Linux 12 (bookworm)"};
    EXPECT_EQ(version.line(), "Linux ver 6.1.0 Debian GNU/Linux 12 (bookworm)");
    version.Distribution.clear();
    EXPECT_EQ(version.line(), "Linux ver 6.1.0 "); // one blank after the build number

    // This machine: the kernel's own name and release.
    utsname system{};
    ASSERT_EQ(uname(&system), 0);
    const std::optional<SystemVersion> here = SystemVersion::read();
    ASSERT_TRUE(here.has_value());
    EXPECT_EQ(here->Kernel, system.sysname);
    // The distribution is left unchecked because it differs from machine to machine.
    EXPECT_EQ(here->Release, releaseNumbers(system.release));
}

} // namespace
} // namespace vorsetta
