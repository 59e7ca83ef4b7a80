#pragma once

#include "hunt/HuntStatus.h"
#include "model/TDirInfo.h"
#include "workspace/PageTag.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace vorsetta {

class FolderRanks;
class SpaceModel;
class Workspace;

// What every phase of a hunt is handed: the workspace (model, lists, flags), the status it
// writes, and the pump it calls once per file so that the window stays alive and Stop can be
// pressed.
class HuntContext {
public:
    // Called by pump() with the current status; the window processes its pending events
    // there, the CLI draws its progress line.
    using Pump = std::function<void(const HuntStatus&)>;

    HuntContext(Workspace& workspace, Pump pump);
    ~HuntContext();
    HuntContext(HuntContext&& other) noexcept;

    [[nodiscard]] Workspace& workspace() const { return workspace_; }
    [[nodiscard]] SpaceModel& model() const;
    [[nodiscard]] const HuntStatus& status() const { return status_; }
    // The folders of AllFiles ranked by path for the sorts of the phases: made on first use
    // and kept for the rest of the hunt, during which the model does not change.
    [[nodiscard]] const FolderRanks& folderRanks();

    void setCount(std::string text) { status_.Panels[0] = std::move(text); }  // panel 0
    void setStep(std::string text) { status_.Panels[1] = std::move(text); }   // panel 1
    void setDetail(std::string text) { status_.Panels[2] = std::move(text); } // panel 2
    void setAnimation(HuntAnimation animation) { status_.Animation = animation; }
    void setProgress(int percent) { status_.Progress = percent; }
    // Progress as done * 100 div total, never above 100. With a total of 0 the bar stands at
    // 0 until something is done, then at 100.
    void setProgress(std::uint64_t done, std::uint64_t total);
    // Progress before visiting entry `i` of `count` entries: i * 100 div (count - 1).
    void setEntryProgress(std::uint64_t i, std::uint64_t count) {
        setProgress(i, count > 0 ? count - 1 : 0);
    }

    // Inline: the walks call it once per file, a million times and more.
    void pump() const {
        if (pump_)
            pump_(status_);
    }
    // Runs `work` on a thread of its own while this thread goes on pumping, for a step that
    // cannot pump from inside (a sort of AllFiles): the window stays alive meanwhile. Runs it
    // here when there is no pump or no thread to be had. `work` must touch nothing that the
    // pump's handlers read or write; the window is locked while a hunt runs, so it may
    // reorder AllFiles. What `work` throws is thrown here.
    void whilePumping(const std::function<void()>& work) const;
    [[nodiscard]] bool stopRequested() const;

    // The walk of the phases over a list of entries: before each entry of `files` the
    // progress is set and the window pumped (every entry, so the bar moves and Stop stays
    // live across all), then `visit` is handed the entry when `visited[i]` is not 0: when its
    // directory is marked, or narrower, when a test worked out beforehand found it worth a
    // visit. Only the entries visited have their records read, as the walk may go through
    // them in an order that lies all over memory.
    // `visit` may also take the entry's index as a second argument.
    template <class Files, class Visited, class Visit>
    void forEachEntry(const Files& files, const Visited& visited, Visit visit) {
        const std::uint64_t total = files.empty() ? 0 : files.size() - 1;
        // The progress is set anew only where its percentage changes: the entry at which it
        // next goes up by one, from i * 100 div total.
        std::uint64_t nextStep = 0;
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (i >= nextStep) {
                setEntryProgress(i, files.size());
                nextStep =
                    total == 0 || status_.Progress >= 100
                        ? files.size()
                        : ((static_cast<std::uint64_t>(status_.Progress) + 1) * total + 99) / 100;
            }
            pump();
            if (visited[i] == 0)
                continue;
            if constexpr (std::is_invocable_v<Visit, TFileInfo*, std::size_t>)
                visit(files[i], i);
            else
                visit(files[i]);
        }
    }

    // The common end of a phase: its page is shown, panel 1 reads "Done", panel 2 is empty.
    void finishPhase(PageTag page);

private:
    Workspace& workspace_;
    Pump pump_;
    HuntStatus status_;
    std::unique_ptr<FolderRanks> folderRanks_;
};

} // namespace vorsetta
