/*
 * Supplies the doubles and helpers the file operation tests lean on: scripted answers taken front
 * first, a mount tried once per object, and list rows and trash names to compare.
 */
#include "FileOpsFixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/mount.h>

namespace vorsetta::test {

bool CoreScript::confirm(const std::string& text) {
    Asked.push_back(text);
    if (YesNo.empty()) {
        ++Unanswered;
        return false;
    }
    const bool answer = YesNo.front();
    YesNo.pop_front();
    return answer;
}

std::optional<std::string> CoreScript::askLine(const std::string& title, const std::string& label,
                                               const std::string& initial) {
    Asked.push_back(title + "|" + label + "|" + initial);
    if (Lines.empty()) {
        ++Unanswered;
        return std::nullopt;
    }
    std::optional<std::string> answer = Lines.front();
    Lines.pop_front();
    return answer;
}

Tmpfs::Tmpfs() {
    // The result is kept, not asserted, so a test without mount rights can check ok() and skip.
    mounted_ = ::mount("vorsetta-test", dir_.path().c_str(), "tmpfs", 0, "size=16m") == 0;
}

Tmpfs::~Tmpfs() {
    if (mounted_)
        ::umount2(dir_.path().c_str(), MNT_DETACH);
}

void FileOpsFixture::list(ReportList& into, const std::vector<std::string>& files, bool marked) {
    for (const std::string& relative : files) {
        into.add(file(relative));
        // The row just added is the last one.
        if (marked)
            into.setMarked(into.size() - 1, true);
    }
}

std::vector<std::string> FileOpsFixture::trashed() const {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code, a trash folder that does not exist yet gives an empty result and no
    // exception. Directory order is unspecified, hence the sort.
    for (const auto& entry : std::filesystem::directory_iterator(home / "Trash/files", ec))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace vorsetta::test
