// The model side of deleting and archiving marked files: 10,000 files leave every list of a
// model whose lists hold 100,000 rows each (the Greatest list, the duplicates list in groups
// of two, so every deletion collapses a group and renumbers those above it, and the Files
// list of one folder of 100,000 files). The disk side (the trash, the renames) is the
// system's and not measured here.
#include "fileops/ModelUpdates.h"
#include "workspace/Workspace.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace vorsetta {
namespace {

void buildModel(Workspace& ws, std::size_t files) {
    ws.releaseModel();
    auto root = std::make_unique<TDirInfo>();
    TDirInfo* dir = ws.Model.addNode(nullptr, std::move(root), "/bench");
    ws.Model.AllFiles.reserve(files);
    for (std::size_t i = 0; i < files; ++i) {
        TFileInfo* file = ws.Model.addFile(dir, "file" + std::to_string(i));
        file->Size = 1000 + i;
        file->IsDuplicate = true;
        file->DupGroup = static_cast<std::int32_t>(i / 2 + 1);
        ws.lsvGreatest.add(file);
        ws.lsvDoppi.add(file, file->DupGroup);
        ws.lsvFiles.add(file);
    }
    dir->DupCount = static_cast<std::int32_t>(files);
    dir->DupSize = files * 2000;
}

// Times `act` (given the model updates and the marked files: every (rows / marked)th one)
// on a fresh model in each iteration; building the model is not timed.
template <typename Act> void timeMarked(benchmark::State& state, const Act& act) {
    const auto rows = static_cast<std::size_t>(state.range(0));
    const auto count = static_cast<std::size_t>(state.range(1));
    Workspace ws;
    for (auto _ : state) {
        state.PauseTiming();
        buildModel(ws, rows);
        std::vector<TFileInfo*> files;
        for (std::size_t i = 0; i < count; ++i)
            files.push_back(ws.Model.AllFiles[i * (rows / count)]);
        state.ResumeTiming();
        ModelUpdates updates(ws);
        act(ws, updates, files);
        updates.finish();
        benchmark::DoNotOptimize(ws.Model.AllFiles.size());
    }
}

void BM_DeleteMarkedFromLists(benchmark::State& state) {
    timeMarked(state, [](Workspace&, ModelUpdates& updates, const std::vector<TFileInfo*>& files) {
        for (TFileInfo* file : files)
            updates.Buttalo(*file);
    });
}
BENCHMARK(BM_DeleteMarkedFromLists)->Args({100000, 10000})->Unit(benchmark::kMillisecond);

void BM_ArchiveMarkedFromLists(benchmark::State& state) {
    timeMarked(state, [](Workspace& ws, ModelUpdates& updates,
                         const std::vector<TFileInfo*>& files) {
        auto record = std::make_unique<TDirInfo>();
        record->IsArchive = true;
        TDirInfo* tray = updates.addNode(*ws.Model.Roots.front(), std::move(record), "Qvr Tray");
        for (TFileInfo* file : files) {
            updates.EliminaLink(*file);
            updates.moveRecord(*file, *tray);
        }
    });
}
BENCHMARK(BM_ArchiveMarkedFromLists)->Args({100000, 10000})->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vorsetta

BENCHMARK_MAIN();
