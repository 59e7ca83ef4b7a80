#include "platform/TemporaryFolders.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

namespace vorsetta {
namespace {

// Sets environment variables for one test and puts the old values back.
class Environment {
public:
    ~Environment() {
        for (const auto& [name, value] : saved_) {
            if (value.has_value())
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }
    void set(const std::string& name, const char* value) {
        if (saved_.count(name) == 0) {
            const char* old = std::getenv(name.c_str());
            saved_[name] = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value != nullptr)
            ::setenv(name.c_str(), value, 1);
        else
            ::unsetenv(name.c_str());
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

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
    const std::string viaLink = tmp / "link/t/";
    const std::string dotted = tmp / "real/./t/../t//";
    const Case cases[] = {
        {viaLink.c_str(), "/ignored", nullptr, real + "/t/", "/var/tmp/"},
        {"", dotted.c_str(), dotted.c_str(), real + "/t/", real + "/t/"},
        {nullptr, nullptr, "/no/such/folder//", "/tmp/", "/no/such/folder/"},
        {"/", nullptr, nullptr, "/", "/var/tmp/"},
    };
    for (const Case& c : cases) {
        Environment env;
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
