/*
 * Checks typed reads and writes over an INI file, and the choice of that file's path. The read
 * tests write a file by hand, open a const store on it and compare each value with the one
 * expected or with the default passed in. The write test goes the other way: it gathers values in
 * one store, closes it and opens a second store on the same path, so what it compares has been
 * through the file.
 */
#include "settings/SettingsStore.h"
#include "support/Environment.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vorsetta {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

TEST(SettingsStore, ReadsIntegersInDecimalOrHexAndFallsBackOnAnythingElse) {
    struct Case {
        const char* stored;
        std::int64_t expected;
    };
    // No row stores -1, so an expected -1 can only be the default. A sign and a hex prefix do not
    // mix, whichever comes first, and a number past 64 bits falls back instead of being clamped.
    const Case cases[] = {
        {"150", 150},
        {"-5", -5},
        {"0x64", 100},
        {"0X1f", 31},
        {"007", 7},
        {"  42  ", 42}, // blanks around a value are not part of it
        {"9223372036854775807", 9223372036854775807},
        {"abc", -1},
        {"", -1},
        {"12abc", -1},
        {"+12", -1},
        {"1.5", -1},
        {"0x", -1},
        {"0x-5", -1},
        {"-0x5", -1},
        {"0xZZ", -1},
        {"99999999999999999999", -1},
    };
    TempDir tmp;
    std::string text = "[S]\n";
    // The index ties a line to its row: row 2 is stored as v2=0x64 and has to read as 100.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        text += "v" + std::to_string(i) + "=" + cases[i].stored + "\n";
    const SettingsStore store(tmp.text("s.ini", text));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(store.readInteger("S", "v" + std::to_string(i), -1), cases[i].expected)
            << cases[i].stored;
    // A missing name and a missing section end alike, in the default of the call.
    EXPECT_EQ(store.readInteger("S", "missing", 17), 17);
    EXPECT_EQ(store.readInteger("T", "v0", 17), 17);
}

TEST(SettingsStore, ReadsFlagsAsIntegers) {
    struct Case {
        const char* stored; // nullptr: the value is absent
        bool whenDefaultFalse;
        bool whenDefaultTrue;
    };
    // An integer other than 0 is true, negative or hex included. Words such as "true" are not
    // integers, so they give the default and their two columns differ.
    const Case cases[] = {
        {"0", false, false},   {"1", true, true},      {"2", true, true},    {"-1", true, true},
        {"0x0", false, false}, {"0x10", true, true},   {"yes", false, true}, {"true", false, true},
        {"", false, true},     {nullptr, false, true},
    };
    TempDir tmp;
    for (const Case& c : cases) {
        const std::string path =
            tmp.text("f.ini", c.stored == nullptr ? "[S]\n" : std::string("[S]\nF=") + c.stored);
        const SettingsStore store(path);
        // The file has S and F while the calls ask for f and then s, so both lookups have to
        // ignore case.
        EXPECT_EQ(store.readFlag("S", "f", false), c.whenDefaultFalse) << c.stored;
        EXPECT_EQ(store.readFlag("s", "F", true), c.whenDefaultTrue) << c.stored;
    }
}

TEST(SettingsStore, WritesTheEncodingOnCloseAndOnlyThen) {
    TempDir tmp;
    const std::string path = tmp / "Brennick/Vorsetta.ini";
    {
        // Reading makes neither the folder nor the file; both wait for a write.
        SettingsStore reading(path);
        EXPECT_EQ(reading.readString("Font-1", "Name", "Courier New"), "Courier New");
        reading.close();
        EXPECT_FALSE(fs::exists(tmp / "Brennick"));
    }
    SettingsStore store(path);
    store.writeInteger("Position", "Left", -7);
    store.writeFlag("Position", "IFT", false);
    store.writeFlag("Options", "ShowHints", true);
    store.writeString("Font-1", "Name", "DejaVu Sans Mono");
    EXPECT_EQ(store.readInteger("Position", "left", 0), -7); // the batch sees its own writes
    EXPECT_FALSE(fs::exists(path));
    store.close();

    const SettingsStore again(path);
    EXPECT_EQ(again.readInteger("Position", "Left", 0), -7);
    // The defaults here are the opposite of what was written, so a lost value would show.
    EXPECT_FALSE(again.readFlag("Position", "IFT", true));
    EXPECT_TRUE(again.readFlag("Options", "ShowHints", false));
    EXPECT_EQ(again.readString("FONT-1", "name", ""), "DejaVu Sans Mono");
    // Read as strings, the values show their stored form: decimal for integers, 0 or 1 for flags.
    EXPECT_EQ(again.readString("Position", "Left", ""), "-7");
    EXPECT_EQ(again.readString("Position", "IFT", ""), "0");
    EXPECT_EQ(again.readString("Options", "ShowHints", ""), "1");
}

TEST(SettingsStore, DefaultPathFollowsTheEnvironment) {
    struct Case {
        const char* config;
        const char* xdg;
        const char* expected;
    };
    // A chosen file wins over XDG_CONFIG_HOME, and an empty choice counts as none. A relative
    // XDG_CONFIG_HOME is passed over for .config under HOME.
    const Case cases[] = {
        {"/t/chosen.ini", "/x", "/t/chosen.ini"},
        {"", "/x/conf", "/x/conf/Brennick/Vorsetta.ini"},
        {nullptr, "/x/conf", "/x/conf/Brennick/Vorsetta.ini"},
        {nullptr, nullptr, "/home/me/.config/Brennick/Vorsetta.ini"},
        {nullptr, "relative/conf", "/home/me/.config/Brennick/Vorsetta.ini"},
    };
    test::Environment home;
    home.set("HOME", "/home/me");
    for (const Case& c : cases) {
        test::Environment env;
        env.set("VORSETTA_CONFIG", c.config);
        env.set("XDG_CONFIG_HOME", c.xdg);
        EXPECT_EQ(SettingsStore::defaultPath(), c.expected);
    }
}

} // namespace
} // namespace vorsetta
