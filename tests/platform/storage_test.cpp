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

TEST(FileStorage, AFileFarLargerThanASaveIsNotRead) {
    testing_rt::TestRuntime rt;
    { std::ofstream(rt.storageDir() / "huge") << "x"; }
    std::filesystem::resize_file(rt.storageDir() / "huge", FileStorage::kMaxReadBytes + 1);
    EXPECT_FALSE(rt.storage().read("huge").has_value());
    EXPECT_TRUE(rt.storage().exists("huge"));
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
