#include <gtest/gtest.h>

#include <fstream>

#include "support/test_runtime.h"

using namespace plat;

TEST(FileStorage, WriteCompletesAsALaterLoopEventAndReplacesTheFile) {
    testing_rt::TestRuntime rt;
    auto& st = rt.storage();
    int done = 0;
    st.writeAsync("kivet_prim", "first", [&](bool ok, const std::string&) { done += ok; });
    EXPECT_EQ(done, 0);  // never inside the call
    rt.settleWrites();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(st.read("kivet_prim").value_or(""), "first");
    st.writeAsync("kivet_prim", "second", [&](bool ok, const std::string&) { done += ok; });
    rt.settleWrites();
    EXPECT_EQ(st.read("kivet_prim").value_or(""), "second");
    EXPECT_FALSE(std::filesystem::exists(rt.storageDir() / "kivet_prim.tmp"));
    EXPECT_TRUE(st.modificationTime("kivet_prim").has_value());
    EXPECT_FALSE(st.modificationTime("missing").has_value());
}

TEST(FileStorage, FailuresAndUnsafeNamesReportAnErrorOnTheLoop) {
    testing_rt::TestRuntime rt;
    std::vector<std::string> errors;
    auto record = [&](bool ok, const std::string& e) { if (!ok) errors.push_back(e); };
    rt.storage().writeAsync("../escape", "x", record);
    rt.storage().writeAsync("sub/dir", "x", record);
    std::filesystem::create_directory(rt.storageDir() / "adir");  // a folder in the way of the rename
    rt.storage().writeAsync("adir", "x", record);
    rt.settleWrites();
    EXPECT_EQ(errors.size(), 3u);
    EXPECT_FALSE(std::filesystem::exists(rt.storageDir().parent_path() / "escape"));
}

// The save folder's place is taken by a file: the reason is logged at once, every write reports
// it, and once the way is clear the folder is made and writes go through again.
TEST(FileStorage, AFolderThatCannotBeMadeIsLoggedAndWritesSayWhy) {
    testing_rt::TempDir home;
    { std::ofstream(home.path() / "Tovelia") << "a file"; }
    FakeClock clock;
    Loop loop(clock);
    testing::internal::CaptureStderr();
    FileStorage st(home.path() / "Tovelia", loop);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("cannot create the save folder"), std::string::npos) << log;
    EXPECT_NE(st.folderError().code, 0);

    std::vector<WriteError> errors;
    auto record = [&](bool ok, const WriteError& e) { if (!ok) errors.push_back(e); };
    st.writeAsync("kivet_prim", "x", record);
    st.finishWrites();  // delivered here, no frame needed
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].code, st.folderError().code);
    EXPECT_FALSE(errors[0].text.empty());

    std::filesystem::remove(home.path() / "Tovelia");
    st.writeAsync("kivet_prim", "y", record);
    st.finishWrites();
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(st.read("kivet_prim").value_or(""), "y");
}

TEST(FileStorage, AFileFarLargerThanASaveIsNotRead) {
    testing_rt::TestRuntime rt;
    { std::ofstream(rt.storageDir() / "huge") << "x"; }
    std::filesystem::resize_file(rt.storageDir() / "huge", FileStorage::kMaxReadBytes + 1);
    EXPECT_FALSE(rt.storage().read("huge").has_value());
    EXPECT_TRUE(rt.storage().exists("huge"));
}

// A save comes back byte for byte at any size the reader takes; one cut short on the disk comes
// back as what is left of it (for the save's own checks to judge), and a folder standing where
// a save should be reads as no save at all.
TEST(FileStorage, ASaveReadsBackWholeAndADamagedOneAsWhatIsLeft) {
    testing_rt::TestRuntime rt;
    auto& st = rt.storage();
    std::string record(3u << 20, '\0');
    for (size_t i = 0; i < record.size(); ++i) record[i] = char((i * 131) >> 3);
    st.writeAsync("kivet_prim", record, nullptr);
    rt.settleWrites();
    EXPECT_TRUE(st.read("kivet_prim") == record);
    std::filesystem::resize_file(rt.storageDir() / "kivet_prim", 1000);
    EXPECT_TRUE(st.read("kivet_prim") == record.substr(0, 1000));
    std::filesystem::create_directory(rt.storageDir() / "kivet_res1");
    EXPECT_FALSE(st.read("kivet_res1").has_value());
}

TEST(DirAppData, ReadsFromTheFirstRootThatHasTheFileAndRefusesEscapes) {
    testing_rt::TempDir a, b;
    std::ofstream(a.path() / "only_a.txt") << "A";
    std::ofstream(b.path() / "only_a.txt") << "B";
    std::ofstream(b.path() / "only_b.txt") << "B";
    DirAppData data({a.path(), b.path()});
    EXPECT_EQ(data.read("only_a.txt").value_or(""), "A");
    EXPECT_EQ(data.read("only_b.txt").value_or(""), "B");
    EXPECT_FALSE(data.read("missing.txt").has_value());
    EXPECT_FALSE(data.read("../etc/passwd").has_value());
    EXPECT_FALSE(data.read("/etc/passwd").has_value());
    // Opened to be read in pieces, by the same rules.
    auto file = data.open("only_b.txt");
    ASSERT_TRUE(file);
    char c = 0;
    EXPECT_EQ(file->size(), 1);
    EXPECT_EQ(file->readAt(0, &c, 4), 1);
    EXPECT_EQ(c, 'B');
    EXPECT_EQ(file->readAt(1, &c, 4), 0);
    EXPECT_FALSE(data.open("missing.txt"));
    EXPECT_FALSE(data.open("../etc/passwd"));
    EXPECT_FALSE(data.open("/etc/passwd"));
}

TEST(WebUrl, OnlyHttpAndHttpsWithAHost) {
    EXPECT_TRUE(isWebUrl("https://example.com/a?b=c"));
    EXPECT_TRUE(isWebUrl("HTTP://example.com"));
    EXPECT_FALSE(isWebUrl("file:///etc/passwd"));
    EXPECT_FALSE(isWebUrl("javascript:alert(1)"));
    EXPECT_FALSE(isWebUrl("https://"));
    EXPECT_FALSE(isWebUrl("https:///path"));
    EXPECT_FALSE(isWebUrl("https://exa mple.com"));
}
