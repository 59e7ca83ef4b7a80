// Every statistic of the Charts page over a model of a million files built in memory (one
// drive, 1000 folders of 1000 files of 40 types in no order, with sizes, dates and
// attributes spread wide): built by its builder and drawn by the chart widget into an image
// of 800 x 600 pixels, as a change of statistic does. File Type sorts all the files anew on
// every build, as it does in the program.
#include "controls/TChart.h"
#include "model/TDirInfo.h"
#include "platform/UserLocale.h"
#include "reports/ChartStatistics.h"
#include "workspace/Workspace.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>

namespace vorsetta {
namespace {

// Folders times files per folder gives the million files, and a folder's 1000 files are enough to
// draw on all 40 types.
constexpr int kFolders = 1000;
constexpr int kFilesPerFolder = 1000;

// The drive pointer refers to a node owned by ws, so it is valid only as long as this object
// lives.
struct MillionFiles {
    Workspace ws;
    TDirInfo* drive = nullptr;

    MillionFiles() {
        auto root = std::make_unique<TDirInfo>();
        root->Text = "/bench  (ext4)";
        root->Scanned = true;
        root->Marked = true;
        root->ClusterSize = 4096;
        drive = ws.Model.addNode(nullptr, std::move(root), "/bench");
        // The fixed seed gives each run of the same build the same files, so timings can be
        // compared.
        std::mt19937_64 random(7);
        const FileTime now = fileTimeFromUnix(1766000000, 0);
        for (int d = 0; d < kFolders; ++d) {
            auto record = std::make_unique<TDirInfo>();
            record->Text = "folder" + std::to_string(d);
            record->Scanned = true;
            // Every tenth folder is left unmarked, 100 of the 1000, so the builders meet both
            // states.
            record->Marked = d % 10 != 0;
            record->ClusterSize = 4096;
            TDirInfo* dir =
                ws.Model.addNode(drive, std::move(record), "folder" + std::to_string(d));
            for (int f = 0; f < kFilesPerFolder; ++f) {
                TFileInfo* file = ws.Model.addFile(dir, "file" + std::to_string(f) + ".t" +
                                                            std::to_string(random() % 40));
                // The inner draw picks a power of two from 1 to 2^25 and the outer one a size
                // below it, so sizes spread over magnitudes instead of crowding near the top. A
                // shift of 0 gives modulus 1 and an empty file; a shift of 10 gives 0 to 1023
                // bytes. The modulus is never zero.
                file->Size = random() % (1U << (random() % 26));
                // The three dates are drawn independently, so a file may have been written before
                // it was created.
                file->Created = now - random() % (10ULL * 365 * 864000000000ULL);
                file->LastWrite = now - random() % (3ULL * 365 * 864000000000ULL);
                file->LastAccess = now - random() % (90ULL * 864000000000ULL);
                file->Attributes = static_cast<std::uint8_t>(random() & 0x27U);
                // The totals are summed here by hand, as no scan runs to fill them.
                dir->Size += file->Size;
                dir->Waste[0] += file->Waste();
                dir->DupSize += f % 7 == 0 ? file->Size : 0;
            }
            drive->Size += dir->Size;
            // Each folder adds one cluster of 4096 bytes of its own to the drive's waste.
            drive->Waste[0] += dir->Waste[0] + 4096;
            // Slot k holds k times slot 0, so this must follow the file loop that completes slot
            // 0.
            for (int k = 1; k < kWasteSlots; ++k)
                dir->Waste[static_cast<std::size_t>(k)] =
                    dir->Waste[0] * static_cast<std::uint64_t>(k);
        }
        std::shuffle(ws.Model.AllFiles.begin(), ws.Model.AllFiles.end(), random);
    }
};

// Built on the first call and shared by all ten statistics, outside their timed loops.
MillionFiles& model() {
    static MillionFiles instance;
    return instance;
}

// Indexed by the statistic number, so the order must match the cases of the switch in
// BM_Statistic.
const char* const kNames[] = {
    "Space Pie", "Space Bar",         "File Size (count)", "File Size (space)", "File Date",
    "Waste If",  "File Type (count)", "File Type (size)",  "File Attribute",    "Duplicate Bar"};

void BM_Statistic(benchmark::State& state) {
    MillionFiles& million = model();
    const auto statistic = static_cast<int>(state.range(0));
    state.SetLabel(kNames[statistic]);
    const UserLocale locale;
    std::vector<Chart> charts = designCharts();
    ChartNodes nodes;
    // A fixed answer of 2^40 bytes keeps the disk out of the timing.
    const FreeSpaceQuery free = [](const TDirInfo&) {
        return std::optional<std::uint64_t>(1ULL << 40);
    };
    // Maps a statistic to its chart design. The count and size variants share one: statistics 2
    // and 3 both use charts[2], 6 and 7 both use charts[5].
    const int chartIndex[] = {0, 1, 2, 2, 3, 4, 5, 5, 6, 7};
    // A reference to the model's own list, so any reordering carries over to later statistics.
    std::vector<TFileInfo*>& files = million.ws.Model.AllFiles;
    for (auto _ : state) {
        Chart& chart = charts[static_cast<std::size_t>(chartIndex[statistic])];
        switch (statistic) {
        case 0:
            ChartSpacePie(chart, million.drive, nodes, free);
            break;
        case 1:
            ChartSpaceBar(chart, million.drive, nodes);
            break;
        case 2:
            ChartSizeBar(chart, files, 1);
            break;
        case 3:
            ChartSizeBar(chart, files, 2);
            break;
        case 4:
            ChartDate(chart, files, localToday());
            break;
        case 5:
            ChartWasteIf(chart, million.drive);
            break;
        case 6:
            ChartType(chart, files, 1, {});
            break;
        case 7:
            ChartType(chart, files, 2, {});
            break;
        case 8:
            ChartAttribute(chart, million.drive, files);
            break;
        default:
            ChartDoubleBar(chart, million.drive, nodes);
            break;
        }
        // The widget is made anew each round, so its construction is part of the measured time.
        TChart widget(chart, locale);
        const QImage image = widget.toImage(QSize(800, 600));
        benchmark::DoNotOptimize(image.constBits());
        if (statistic >= 6 && statistic <= 7) {
            // The next build sorts a list in no order again, as after a hunt's own sorts.
            state.PauseTiming();
            std::shuffle(files.begin(), files.end(),
                         std::mt19937_64(static_cast<unsigned>(state.iterations())));
            state.ResumeTiming();
        }
    }
}
// The range includes both ends, one run for each entry of kNames.
BENCHMARK(BM_Statistic)->DenseRange(0, 9)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace vorsetta
