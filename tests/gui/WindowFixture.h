#pragma once

#include "ScriptedPrompter.h"
#include "app/TfrmQuilmar.h"
#include "platform/UserLocale.h"
#include "support/TempDir.h"
#include "workspace/Workspace.h"

#include <QModelIndex>

#include <functional>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vorsetta::test {

// One run of the program for a window test: a workspace, a scripted prompter, a fixed
// locale and a real main window over a settings file in a fresh temporary folder.
// open() ends the run and starts the next one on the same settings file.
class WindowFixture {
public:
    explicit WindowFixture(std::vector<std::string> folders = {});

    [[nodiscard]] TempDir& temp() { return temp_; }
    [[nodiscard]] TfrmQuilmar& window() { return *window_; }
    [[nodiscard]] Workspace& workspace() { return *workspace_; }
    [[nodiscard]] ScriptedPrompter& prompter() { return *prompter_; }
    [[nodiscard]] const std::string& settingsPath() const { return settingsPath_; }
    void setSettingsPath(std::string path) { settingsPath_ = std::move(path); }
    // What the window opens files with: by default nothing opens, so no test ever starts
    // the desktop's opener.
    void setOpener(std::function<bool(const QUrl&)> opener) { opener_ = std::move(opener); }
    // The phases the hunts of the next run of the window run, in place of the standard ones.
    void setHuntPhases(std::function<std::vector<std::unique_ptr<HuntPhase>>()> phases) {
        huntPhases_ = std::move(phases);
    }

    // Starts (again) with a new workspace, prompter and window.
    void open();
    // Closes the window as the user does; true when it closed.
    bool close();

    // A stored value, or nothing.
    [[nodiscard]] std::optional<std::string> stored(const std::string& section,
                                                    const std::string& name) const;

    // The tree node whose Path is `path`, or null.
    [[nodiscard]] TDirInfo* node(const std::string& path) const;
    [[nodiscard]] QModelIndex indexOf(const TDirInfo* node) const;
    // Makes `node` visible and clicks it: on its icon, or on its label.
    void clickIcon(const TDirInfo& node);
    void clickLabel(const TDirInfo& node);
    // A double click on `node`'s icon, as the window system delivers it: a press and a
    // release, then a double click and a release.
    void doubleClickIcon(const TDirInfo& node);

    // The locale of the tests: "," groups thousands, "." separates decimals, dates read
    // dd/mm/yy and times HH:MM.
    [[nodiscard]] static UserLocale fixedLocale();

private:
    // Where a click on `node` lands, on its icon or on its label, with `node` made visible.
    [[nodiscard]] QPoint clickPoint(const TDirInfo& node, bool onIcon);
    void click(const TDirInfo& node, bool onIcon);

    TempDir temp_;
    std::string settingsPath_;
    std::vector<std::string> folders_;
    std::function<std::vector<std::unique_ptr<HuntPhase>>()> huntPhases_ =
        &HuntDriver::standardPhases;
    std::function<bool(const QUrl&)> opener_ = [](const QUrl&) { return false; };
    UserLocale locale_ = fixedLocale();
    std::unique_ptr<Workspace> workspace_;
    std::unique_ptr<ScriptedPrompter> prompter_;
    std::unique_ptr<TfrmQuilmar> window_;
};

} // namespace vorsetta::test
