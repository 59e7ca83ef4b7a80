/*
 * Drives one real main window over a settings file that outlives it, so a test can close the
 * window, read what was stored and start again. The constructor calls open(), so the window exists
 * before any helper uses it. The mouse helpers take their spot from clickPoint() and send events
 * to the tree's viewport.
 */
#include "WindowFixture.h"

#include "settings/IniFile.h"
#include "support/ModelLookup.h"
#include "views/SpaceTreeModel.h"
#include "views/THETreeView.h"

#include <QTest>

namespace vorsetta::test {

// temp_ is declared before settingsPath_ and so is built first; the path depends on that order.
WindowFixture::WindowFixture(std::vector<std::string> folders)
    : settingsPath_(temp_ / "config/Vorsetta.ini"), folders_(std::move(folders)) {
    open();
}

UserLocale WindowFixture::fixedLocale() {
    UserLocale locale;
    locale.DecimalSeparator = ".";
    locale.ThousandsSeparator = ",";
    locale.ShortDateFormat = "%d/%m/%y";
    locale.ShortTimeFormat = "%H:%M";
    return locale;
}

void WindowFixture::open() {
    // The old window was built over the old workspace and prompter, so it goes before they are
    // replaced.
    window_.reset();
    workspace_ = std::make_unique<Workspace>();
    prompter_ = std::make_unique<ScriptedPrompter>();
    window_ = std::make_unique<TfrmQuilmar>(
        *workspace_, *prompter_, locale_,
        TfrmQuilmar::StartOptions{settingsPath_, folders_, huntPhases_, opener_});
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

bool WindowFixture::close() {
    return window_->close();
}

std::optional<std::string> WindowFixture::stored(const std::string& section,
                                                 const std::string& name) const {
    // Loaded afresh on each call, so the answer is what the file holds now, not what the window
    // still has in memory.
    IniFile file(settingsPath_);
    file.load();
    return file.value(section, name);
}

TDirInfo* WindowFixture::node(const std::string& path) const {
    return nodeAt(workspace_->Model, path);
}

QModelIndex WindowFixture::indexOf(const TDirInfo* dir) const {
    return window_->treeModel().indexOf(dir);
}

QPoint WindowFixture::clickPoint(const TDirInfo& dir, bool onIcon) {
    THETreeView& tree = window_->tree();
    const QModelIndex index = indexOf(&dir);
    // Scrolling comes first because both rectangles below are in viewport coordinates and would
    // move with it.
    tree.scrollTo(index);
    const QRect icon = tree.iconRect(index);
    const QRect item = tree.visualRect(index);
    return onIcon ? icon.center() : QPoint(icon.right() + 8, item.center().y());
}

void WindowFixture::click(const TDirInfo& dir, bool onIcon) {
    QTest::mouseClick(window_->tree().viewport(), Qt::LeftButton, {}, clickPoint(dir, onIcon));
}

void WindowFixture::doubleClickIcon(const TDirInfo& dir) {
    QWidget* viewport = window_->tree().viewport();
    // Taken once, so all the events hit the same spot even if the first click changes the tree.
    const QPoint at = clickPoint(dir, true);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
}

void WindowFixture::clickIcon(const TDirInfo& dir) {
    click(dir, true);
}

void WindowFixture::clickLabel(const TDirInfo& dir) {
    click(dir, false);
}

} // namespace vorsetta::test
