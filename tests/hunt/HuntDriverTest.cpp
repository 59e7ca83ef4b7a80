/*
 * Checks the order in which HuntDriver runs its phases, what it reports, and the progress figures
 * of HuntContext. ProbePhase takes the place of real phases: it writes what it sees to a log the
 * test owns, then sets progress, pumps and finishes. Other tests run the default driver, on an
 * empty workspace or on a scanned tree. As run() clears StopRequested at its start, a stop set
 * beforehand has no effect, and the test that needs one sets it from the pump callback.
 */
#include "hunt/HuntDriver.h"

#include "workspace/Workspace.h"

#include "ScannedTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorsetta {
namespace {

// A phase that records when it ran and what it saw.
class ProbePhase : public HuntPhase {
public:
    // The flag is a pointer to a PhaseFlags member, so selected() reads whichever switch the test
    // names. The log is held by reference and has to outlive the driver that owns the probes.
    ProbePhase(std::string name, bool PhaseFlags::*flag, HuntStage stage,
               std::vector<std::string>& log)
        : name_(std::move(name)), flag_(flag), stage_(stage), log_(log) {}
    std::string_view name() const override { return name_; }
    bool selected(const PhaseFlags& flags) const override { return flags.*flag_; }
    HuntStage stage() const override { return stage_; }
    void run(HuntContext& context) override {
        const char* animation =
            context.status().Animation == HuntAnimation::FindFolder ? "folder" : "file";
        // Logged before pump(), so the entry shows the state the driver handed over, as in
        // "temp:folder"; a pending stop would add ":stop".
        log_.push_back(name_ + ":" + animation + (context.stopRequested() ? ":stop" : ""));
        context.setProgress(40);
        context.pump();
        context.finishPhase(PageTag::Greatest);
    }

private:
    std::string name_;
    bool PhaseFlags::*flag_;
    HuntStage stage_;
    std::vector<std::string>& log_;
};

TEST(HuntDriver, RunsSelectedPhasesByStageThenTimesTheHunt) {
    std::vector<std::string> log;
    std::vector<std::unique_ptr<HuntPhase>> phases;
    // "dupes" is handed over first but belongs to the Contents stage, so it has to run last.
    // "temp" and "oldest" share the Files stage and keep their given order.
    phases.push_back(
        std::make_unique<ProbePhase>("dupes", &PhaseFlags::PHDupes, HuntStage::Contents, log));
    phases.push_back(
        std::make_unique<ProbePhase>("temp", &PhaseFlags::PHTemporary, HuntStage::Files, log));
    phases.push_back(
        std::make_unique<ProbePhase>("links", &PhaseFlags::PHLinks, HuntStage::Files, log));
    phases.push_back(
        std::make_unique<ProbePhase>("oldest", &PhaseFlags::PHOldest, HuntStage::Files, log));
    HuntDriver driver(std::move(phases));
    Workspace ws;
    // The phase switched off must leave neither a log entry nor a report, hence three of each for
    // four phases.
    ws.Phases.PHLinks = false;
    ws.StopRequested = true; // from an earlier hunt: cleared at the start
    int pumps = 0;
    driver.run(ws, [&](const HuntStatus& status) {
        ++pumps;
        EXPECT_EQ(status.Progress, 40);
    });
    EXPECT_EQ(log, (std::vector<std::string>{"temp:folder", "oldest:folder", "dupes:file"}));
    EXPECT_EQ(pumps, 3);
    ASSERT_EQ(driver.reports().size(), 3u);
    EXPECT_EQ(driver.reports()[2].Name, "dupes");
    EXPECT_EQ(driver.reports()[2].Status, "Done");
    EXPECT_LE(ws.StartTime, ws.EndTime);
    EXPECT_EQ(driver.status().Panels[2], "(Time elapsed: 00:00:00)");
    EXPECT_TRUE(ws.pageShown(PageTag::Greatest));
}

TEST(HuntDriver, AHuntWithNoPhaseStillTimesItself) {
    Workspace ws;
    ws.Phases = PhaseFlags{false, false, false, false, false, false, false, false, false, false};
    HuntDriver driver;
    int pumps = 0;
    driver.run(ws, [&](const HuntStatus&) { ++pumps; });
    EXPECT_EQ(pumps, 0);
    EXPECT_TRUE(driver.reports().empty());
    EXPECT_EQ(driver.status().Panels[2], "(Time elapsed: 00:00:00)");
    EXPECT_NE(ws.StartTime, WallClock::time_point{});
}

TEST(HuntDriver, StopLeavesTheFilePhasesWholeAndAnEmptyHuntKeepsOldResults) {
    test::ScannedTree f;
    // Empty, so it belongs in the zero-size list as well as sharing its name with the file in b.
    f.tmp.file("a/same.txt", 0);
    f.tmp.file("b/same.txt", 600000);
    f.tmp.file("c/x.tmp", 10);
    f.scan();
    // This folder is not created, so "c/x.tmp" has to be found by its extension, which matches
    // "TMP" whatever the case.
    f.ws.FTmpDir = f.tmp / "none/";
    f.ws.TempExtensions = {"TMP"};
    f.ws.Phases.PHDupes = false;
    HuntDriver driver;
    driver.run(f.ws, nullptr);
    const auto snapshot = [&f] {
        return std::vector{f.paths(f.ws.lsvTemporary), f.paths(f.ws.lsvZeroSize),
                           f.paths(f.ws.lsvSameName), f.paths(f.ws.lsvOldest),
                           f.paths(f.ws.lsvGreatest)};
    };
    const auto first = snapshot();
    EXPECT_EQ(first[0], std::vector<std::string>{"c/x.tmp"});
    EXPECT_EQ(first[2], (std::vector<std::string>{"a/same.txt", "b/same.txt"}));
    std::vector<std::string> names;
    for (const auto& report : driver.reports())
        names.push_back(report.Name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"Temporary and zero-size files", "Broken links",
                                        "Same-name files", "Oldest access", "Greatest files"}));

    // The stop is requested from the first pump on, in the middle of the hunt, yet the lists must
    // equal those of the full run.
    driver.run(f.ws, [&f](const HuntStatus&) { f.ws.StopRequested = true; });
    EXPECT_EQ(snapshot(), first);
    EXPECT_TRUE(f.ws.StopRequested); // cleared only when the next hunt starts

    // With these switches off nothing refills the lists, so the earlier results stay, while the
    // start of the hunt still clears the stop flag.
    f.ws.Phases = PhaseFlags{false, false, false, false, false, false, false, false, false, false};
    driver.run(f.ws, nullptr);
    EXPECT_EQ(snapshot(), first);
    EXPECT_FALSE(f.ws.StopRequested);
}

TEST(HuntContext, ProgressNeverDividesByZeroOrPassesTheTop) {
    Workspace ws;
    HuntContext context(ws, nullptr);
    struct Case {
        std::uint64_t done, total;
        int expected;
    };
    // 1 of 3 is cut to 33, and 7 of 3 would be 233 but is held at 100. A total of zero gives 0
    // when nothing is done and 100 otherwise. 6000000000 does not fit in 32 bits.
    for (const Case& c : {Case{0, 0, 0}, Case{1, 0, 100}, Case{1, 3, 33}, Case{7, 3, 100},
                          Case{3'000'000'000ULL, 6'000'000'000ULL, 50}}) {
        context.setProgress(c.done, c.total);
        EXPECT_EQ(context.status().Progress, c.expected) << c.done << "/" << c.total;
    }
    context.setEntryProgress(0, 1); // one entry: the formula's N - 1 is 0
    EXPECT_EQ(context.status().Progress, 0);
    // Entries count from zero, so index 4 is the last of five: 4 / (5 - 1) is 100 percent.
    context.setEntryProgress(4, 5);
    EXPECT_EQ(context.status().Progress, 100);
}

} // namespace
} // namespace vorsetta
