// Benchmarks of the window's views over models built in memory, on Qt's offscreen platform:
// the Files page filled from a directory of a million files (rows, column widths, the sort
// by caption) and shown, a column click on it, the directory tree showing a model of a
// million directories right after a scan and sorted by size from a heading; and an archive
// folder's files with their captions.
#include "platform/TextCollation.h"
#include "platform/UserLocale.h"
#include "views/FileListModel.h"
#include "views/SpaceTreeModel.h"
#include "views/TEnhListView.h"
#include "views/THETreeView.h"
#include "workspace/PageTag.h"
#include "workspace/Workspace.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace vorsetta {
namespace {

// One drive holding one directory with `files` files of pseudo-random names, sizes and
// dates; returns the directory.
TDirInfo* buildFolder(Workspace& ws, std::size_t files) {
    ws.releaseModel();
    auto drive = std::make_unique<TDirInfo>();
    drive->Text = "/bench  (ext4)";
    TDirInfo* top = ws.Model.addNode(nullptr, std::move(drive), "/bench");
    auto record = std::make_unique<TDirInfo>();
    record->Text = "many";
    TDirInfo* dir = ws.Model.addNode(top, std::move(record), "many");
    std::mt19937_64 random(11);
    for (std::size_t i = 0; i < files; ++i) {
        TFileInfo* file = ws.Model.addFile(dir, "File-" + std::to_string(random() % 10000000) +
                                                    (i % 3 == 0 ? ".dat" : ".Log"));
        file->Size = random() % 50000000;
        file->Created = random() >> 8;
        file->LastWrite = random() >> 8;
        file->LastAccess = random() >> 8;
    }
    return dir;
}

// The Files page as the window builds it, shown.
struct FilesPage {
    explicit FilesPage(Workspace& ws) : model(ws, ws.lsvFiles, columns(), locale) {
        view.setFileModel(&model);
        view.resize(800, 600);
        view.show();
    }
    static FileListModel::Columns columns() {
        FileListModel::Columns result;
        result.Path = false;
        return result;
    }
    void paint() {
        view.viewport()->repaint();
        QApplication::processEvents();
    }

    UserLocale locale = UserLocale::fromSystem();
    FileListModel model;
    TEnhListView view;
};

void BM_FillFilesPage(benchmark::State& state) {
    Workspace ws;
    const TDirInfo& dir = *buildFolder(ws, static_cast<std::size_t>(state.range(0)));
    FilesPage page(ws);
    for (auto _ : state) {
        page.view.fillFromDirectory(dir);
        page.paint();
    }
    state.counters["rows"] = static_cast<double>(page.model.rowCount());
}
BENCHMARK(BM_FillFilesPage)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The Files page filled from an archive folder of `files` archived files, each captioned
// by the path its index gives it.
void BM_FillArchiveFolder(benchmark::State& state) {
    Workspace ws;
    TDirInfo& dir = *buildFolder(ws, static_cast<std::size_t>(state.range(0)));
    std::string folder =
        (std::filesystem::temp_directory_path() / "vorsetta-bench-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    // The folder of the files becomes the temporary one: its drive is what holds it.
    dir.Parent->Name = ws.Model.storeName(std::filesystem::path(folder).parent_path().string());
    dir.Name = ws.Model.storeName(std::filesystem::path(folder).filename().string());
    dir.IsArchive = true;
    const std::string index = folder + "/QvrTrayX.INI";
    {
        std::ofstream out(index, std::ios::binary);
        out << "[QvrTray]\r\n";
        for (const TFileInfo* file : dir.Files)
            out << file->Name.view() << "=/home/user/archived/" << file->Name.view() << "\r\n";
    }
    FilesPage page(ws);
    for (auto _ : state) {
        page.view.fillFromDirectory(dir);
        page.paint();
    }
    std::filesystem::remove(index);
    std::filesystem::remove(folder);
}
BENCHMARK(BM_FillArchiveFolder)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// A click on a heading of the filled list: by size, then by name.
void BM_ColumnClick(benchmark::State& state) {
    Workspace ws;
    const TDirInfo& dir = *buildFolder(ws, static_cast<std::size_t>(state.range(0)));
    FilesPage page(ws);
    page.view.fillFromDirectory(dir);
    const auto column = static_cast<std::int32_t>(state.range(1));
    for (auto _ : state) {
        page.model.columnClick(column);
        page.paint();
    }
}
BENCHMARK(BM_ColumnClick)
    ->Args({1000000, 0})
    ->Args({1000000, 1})
    ->Args({1000000, 3})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// A drive of `dirs` directories in level-one folders of `perFolder` each, the tree as a
// scan leaves it.
void buildTree(Workspace& ws, std::size_t dirs, std::size_t perFolder) {
    ws.releaseModel();
    auto drive = std::make_unique<TDirInfo>();
    drive->Text = "/bench  (ext4)";
    TDirInfo* top = ws.Model.addNode(nullptr, std::move(drive), "/bench");
    TDirInfo* folder = nullptr;
    for (std::size_t i = 0; i < dirs; ++i) {
        TDirInfo* parent = i % perFolder == 0 ? top : folder;
        auto record = std::make_unique<TDirInfo>();
        record->Text = "d" + std::to_string(i % perFolder);
        const std::string name = record->Text;
        TDirInfo* node = ws.Model.addNode(parent, std::move(record), name);
        if (parent == top)
            folder = node;
    }
}

// The directory tree over the workspace's model, `width` pixels wide, shown.
struct ShownTree {
    ShownTree(Workspace& ws, int width) : model(ws.Model, locale) {
        view.setModel(&model);
        view.resize(width, 700);
        view.show();
    }
    const UserLocale locale;
    SpaceTreeModel model;
    THETreeView view;
};

// The end of a scan: the model sorted by node text while the tree is detached (the scan's
// "Sorting"), then the tree attached to it, the first node selected, the drive and its
// first folder expanded, and the whole shown.
void BM_TreeShowsModel(benchmark::State& state) {
    Workspace ws;
    buildTree(ws, static_cast<std::size_t>(state.range(0)),
              static_cast<std::size_t>(state.range(1)));
    ShownTree tree(ws, 300);
    SpaceTreeModel& model = tree.model;
    THETreeView& view = tree.view;
    for (auto _ : state) {
        model.detach();
        ws.Model.sortTree([](const TDirInfo& node) { return collationKey(node.Text); });
        model.attach();
        view.setCurrentIndex(model.index(0, 0));
        view.expand(model.index(0, 0));
        view.expand(model.index(0, 0, model.index(0, 0)));
        view.viewport()->repaint();
        QApplication::processEvents();
    }
    state.counters["dirs"] = static_cast<double>(ws.Model.directoryCount());
}
// A thousand folders of a thousand, and one folder of a million, opened.
BENCHMARK(BM_TreeShowsModel)
    ->Args({1000000, 1000})
    ->Args({1000000, 1000000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// A click on the heading of the size column of a tree of a million directories whose sizes
// differ: every level sorted largest first, the selection and the open folders kept, the
// whole shown again. Each round sorts by size from the order the file count gave, so that
// every round has a whole tree to reorder.
void BM_TreeSortBySize(benchmark::State& state) {
    Workspace ws;
    buildTree(ws, static_cast<std::size_t>(state.range(0)),
              static_cast<std::size_t>(state.range(1)));
    std::mt19937_64 random(5);
    for (auto& folder : ws.Model.Roots[0]->Children) {
        for (auto& leaf : folder->Children) {
            leaf->Size = random() % 100000000;
            leaf->FileCount = static_cast<std::int32_t>(random() % 1000);
            folder->Size += leaf->Size;
            folder->FileCount += leaf->FileCount;
        }
        if (folder->Children.empty())
            folder->Size = random() % 100000000;
        ws.Model.Roots[0]->Size += folder->Size;
    }
    ShownTree tree(ws, 600);
    SpaceTreeModel& model = tree.model;
    THETreeView& view = tree.view;
    const QModelIndex top = model.index(0, 0);
    view.expand(top);
    view.expand(model.index(0, 0, top));
    view.setCurrentIndex(model.index(5, 0, model.index(0, 0, top)));
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        view.sortByColumn(3, Qt::DescendingOrder);
        QApplication::processEvents();
        state.ResumeTiming();
        view.sortByColumn(1, Qt::DescendingOrder);
        view.viewport()->repaint();
        QApplication::processEvents();
    }
    state.counters["dirs"] = static_cast<double>(ws.Model.directoryCount());
}
BENCHMARK(BM_TreeSortBySize)
    ->Args({1000000, 1000})
    ->Args({1000000, 1000000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace
} // namespace vorsetta
