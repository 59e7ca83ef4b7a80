/*
 * Checks the JSON text made for single files and folders of a SpaceModel. The tests build small
 * models in memory, set fields by hand and compare the appended text exactly, so key order and
 * number format are part of what is fixed. One test follows paths as records move between folders,
 * the other the fields of whole records.
 */
#include "cli/JsonRecords.h"

#include "model/SpaceModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vorsetta {
namespace {

// The model takes over the new node; the returned pointer is only borrowed. A null parent makes
// the root.
TDirInfo* folder(SpaceModel& model, TDirInfo* parent, std::string_view name) {
    return model.addNode(parent, std::make_unique<TDirInfo>(), name);
}

// The files of one folder share the text of its path; a file of another folder, and one of
// the first folder again, must still get its own path, and the exact bytes where the folder
// or the name is not UTF-8.
TEST(JsonRecords, FilePathsAcrossFoldersWithTheirBytes) {
    SpaceModel model;
    TDirInfo* root = folder(model, nullptr, "/");
    TDirInfo* bad = folder(model, root, "d\xff");
    TDirInfo* fine = folder(model, root, "caf\xc3\xa9");
    // The order matters: two files in one folder, a change of folder, then a return to the first.
    // A valid name in a folder with a bad byte still needs pathBytes, the base64 of the raw path:
    // 2F 64 FF gives "L2T/".
    const struct {
        TDirInfo* Dir;
        std::string Name;
        std::string Path; // the record's start
    } cases[] = {
        {bad, "a.txt",
         R"({"path":"/d)"
         "\xEF\xBF\xBD"
         R"(/a.txt","pathBytes":"L2T/L2EudHh0",)"},
        {bad, "b\"q",
         R"({"path":"/d)"
         "\xEF\xBF\xBD"
         R"(/b\"q","pathBytes":"L2T/L2IicQ==",)"},
        {fine, "x\xfe",
         R"({"path":"/caf)"
         "\xC3\xA9"
         R"(/x)"
         "\xEF\xBF\xBD"
         R"(","pathBytes":"L2NhZsOpL3j+",)"},
        {fine, "plain",
         R"({"path":"/caf)"
         "\xC3\xA9"
         R"(/plain","size")"},
        {root, "top", R"({"path":"/top","size")"},
        {bad, "c",
         R"({"path":"/d)"
         "\xEF\xBF\xBD"
         R"(/c","pathBytes":"L2T/L2M=",)"},
    };
    // One object serves all the cases, so that folder text kept from an earlier record would show
    // up in a later path.
    FileRecordText records;
    for (const auto& c : cases) {
        TextBuffer text;
        // The bracket shows that a record is added after the text already there.
        text.append("[");
        records.append(text, *model.addFile(c.Dir, c.Name));
        EXPECT_EQ(text.view().substr(0, 1 + c.Path.size()), "[" + c.Path) << c.Name;
        EXPECT_EQ(text.view().back(), '}');
    }
}

TEST(JsonRecords, WholeRecordsOfAFileAndAFolder) {
    SpaceModel model;
    TDirInfo* root = folder(model, nullptr, "/home/ana");
    root->Text = "/home/ana  (ext4)";
    root->Size = 10000;
    root->FileCount = 4;
    root->Waste = {18672, 8432, 18672, 30960, 71920, 153840, 317680};
    root->LastAccess = 134425413330001234;
    // The file's waste comes from this: 5000 bytes take two clusters, and 8192 - 5000 = 3192.
    root->ClusterSize = 4096;
    root->Marked = true;
    root->ReadError = 13;
    TFileInfo* file = model.addFile(root, "beach.jpg");
    file->Size = 5000;
    file->Links = 2;
    // Less the epoch's 116444736000000000 and divided by 10000000 ticks a second, this gives
    // 1798067733. LastWrite stays 0 and must give null, while one tick before the epoch rounds
    // down to -1, not to 0.
    file->Created = 134425413330001234;
    file->LastAccess = kUnixEpochTicks - 1; // the last tick of 1969
    file->Attributes = 0x24;

    TextBuffer text;
    FileRecordText().append(text, *file);
    EXPECT_EQ(text.view(), R"({"path":"/home/ana/beach.jpg","size":5000,"links":2,)"
                           R"("created":134425413330001234,"createdUnix":1798067733,)"
                           R"("lastWrite":0,"lastWriteUnix":null,)"
                           R"("lastAccess":116444735999999999,"lastAccessUnix":-1,)"
                           R"("attributes":36,"waste":3192})");
    // The append functions add to the buffer, so it is emptied between records.
    text.clear();
    appendDirRecord(text, *root);
    EXPECT_EQ(text.view(),
              R"j({"path":"/home/ana","level":0,"text":"/home/ana  (ext4)","size":10000,)j"
              R"("fileCount":4,"waste":[18672,8432,18672,30960,71920,153840,317680],)"
              R"("lastAccess":134425413330001234,"lastAccessUnix":1798067733,)"
              R"("clusterSize":4096,"marked":true,"scanned":false,"isArchive":false,)"
              R"("compressedOrRemote":false,"readError":true})");
    text.clear();
    appendDirSummary(text, *root);
    EXPECT_EQ(text.view(), R"({"path":"/home/ana","size":10000,"fileCount":4})");
}

} // namespace
} // namespace vorsetta
