// Benchmarks of the hunt's result lists and file phases over a model built in memory:
// filling, searching and thinning report lists of 100,000 rows, and the phases that sort
// and walk AllFiles, on a million files.
#include "hunt/GreatestPhase.h"
#include "hunt/HuntContext.h"
#include "hunt/OldestPhase.h"
#include "hunt/SameNamePhase.h"
#include "hunt/TemporaryPhase.h"
#include "workspace/ReportList.h"
#include "workspace/Workspace.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace vorsetta {
namespace {

// A model of `files` files in folders of 100, with names that repeat every 5000 files and
// pseudo-random sizes and access dates.
void buildModel(Workspace& ws, std::size_t files) {
    ws.releaseModel();
    auto root = std::make_unique<TDirInfo>();
    root->Marked = true;
    TDirInfo* top = ws.Model.addNode(nullptr, std::move(root), "/bench");
    std::mt19937_64 random(7);
    TDirInfo* dir = nullptr;
    for (std::size_t i = 0; i < files; ++i) {
        if (i % 100 == 0) {
            auto record = std::make_unique<TDirInfo>();
            record->Marked = true;
            dir = ws.Model.addNode(top, std::move(record), "d" + std::to_string(i / 100));
        }
        TFileInfo* file = ws.Model.addFile(dir, "file" + std::to_string(i % 5000) +
                                                    (i % 7 == 0 ? ".tmp" : ".dat"));
        file->Size = random() % 2000000;
        file->LastAccess = random();
        file->Created = random();
    }
    ws.FFileCount = static_cast<std::int64_t>(files);
    ws.TempExtensions = {"TMP", "BAK", "$$$", "OLD"};
    ws.FTmpDir = "/tmp/";
    ws.FTempDir = "/var/tmp/";
}

std::vector<TFileInfo> records(std::size_t count) {
    return std::vector<TFileInfo>(count);
}

void BM_FillReportList(benchmark::State& state) {
    auto files = records(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        ReportList list;
        for (auto& file : files)
            list.add(&file);
        benchmark::DoNotOptimize(list.size());
    }
}
BENCHMARK(BM_FillReportList)->Arg(100000);

void BM_FindEveryRow(benchmark::State& state) {
    auto files = records(static_cast<std::size_t>(state.range(0)));
    ReportList list;
    for (auto& file : files)
        list.add(&file);
    for (auto _ : state) {
        std::ptrdiff_t sum = 0;
        for (auto& file : files)
            sum += list.indexOf(&file);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_FindEveryRow)->Arg(100000);

// Deleting a tenth of the files one by one, in random order, each followed by a positional
// read, as a delete command interleaves them.
void BM_RemoveATenthOneByOne(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    auto files = records(count);
    std::vector<TFileInfo*> doomed;
    for (std::size_t i = 0; i < count; i += 10)
        doomed.push_back(&files[i]);
    std::shuffle(doomed.begin(), doomed.end(), std::mt19937(3));
    for (auto _ : state) {
        state.PauseTiming();
        ReportList list;
        for (auto& file : files)
            list.add(&file);
        state.ResumeTiming();
        for (TFileInfo* file : doomed) {
            list.remove(file);
            benchmark::DoNotOptimize(list[list.size() / 2].File);
        }
    }
}
BENCHMARK(BM_RemoveATenthOneByOne)->Arg(100000);

template <class Phase> void BM_Phase(benchmark::State& state) {
    Workspace ws;
    buildModel(ws, static_cast<std::size_t>(state.range(0)));
    Phase phase;
    for (auto _ : state) {
        HuntContext context(ws, [](const HuntStatus&) {});
        phase.run(context);
    }
}
BENCHMARK(BM_Phase<TemporaryPhase>)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Phase<SameNamePhase>)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Phase<OldestPhase>)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Phase<GreatestPhase>)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vorsetta

BENCHMARK_MAIN();
