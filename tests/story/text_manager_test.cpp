// The text resources: files read whole at registration, kept by name.
#include <gtest/gtest.h>

#include "platform/runtime.h"
#include "story/text_manager.h"
#include "story_fixtures.h"

using story_test::MemoryAppData;

// Checks how text files get from the app data into memory. Registering a file reads it at once,
// and later lookups by name use the stored text. The in-memory app data records every path it is
// asked for, which lets the tests see the number and order of the reads.
TEST(TextManager, RegisteredFileIsReadWholeWithUnifiedLineEnds) {
    MemoryAppData data;
    data.setText("a.txt", "\r\n\n x\ty\r\nz\rw\n\n");
    TextManager tm(&data);
    tm.addFile("a.txt");
    // Every kind of line end becomes "\r", and spaces and line ends around the whole text are
    // gone, while the tab inside stays.
    EXPECT_EQ(tm.getLoadText("a.txt"), "x\ty\rz\rw");
    ASSERT_NE(tm.loader("a.txt"), nullptr);
    EXPECT_EQ(tm.loader("a.txt")->loaded(), 1);
    // One entry only: the lookups above did not read the file again.
    EXPECT_EQ(data.reads, std::vector<std::string>{"textfile/a.txt"});
}

// A file that could not be read still counts as registered and differs from an unknown one only in
// hasFile; both give "". The loader's loaded() tells a failed read, 0, from a successful one, 1.
TEST(TextManager, UnreadableAndUnknownFilesReadAsEmpty) {
    MemoryAppData data;
    TextManager tm(&data);
    tm.addFile("missing.txt");
    EXPECT_TRUE(tm.hasFile("missing.txt"));
    EXPECT_EQ(tm.loader("missing.txt")->loaded(), 0);
    EXPECT_EQ(tm.getLoadText("missing.txt"), "");
    EXPECT_FALSE(tm.hasFile("never.txt"));
    EXPECT_EQ(tm.getLoadText("never.txt"), "");
}

TEST(TextManager, SecondRegistrationReplacesTheLoader) {
    MemoryAppData data;
    data.setText("a.txt", "old");
    TextManager tm(&data);
    tm.addFile("a.txt");
    // Changing the stored file is not enough; the new text is seen only after the next addFile.
    data.setText("a.txt", "new");
    tm.addFile("a.txt");
    EXPECT_EQ(tm.getLoadText("a.txt"), "new");
}

TEST(TextManager, ClearTextEmptiesOneLoader) {
    MemoryAppData data;
    data.setText("a.txt", "text");
    TextLoader loader("a.txt", &data);
    EXPECT_EQ(loader.getText(), "text");
    loader.clearText();
    EXPECT_EQ(loader.getText(), "");
}

// No file exists here, yet each of the 17 is asked for once: a missing one does not stop the rest.
TEST(TextManager, GameFilesAreRegisteredInStartUpOrder) {
    MemoryAppData data;
    TextManager tm(&data);
    tm.addGameFiles();
    const std::vector<std::string> expected = {
        "textfile/char_data.txt",  "textfile/hitokoto.txt",    "textfile/dogaSerihu.txt",
        "textfile/timeLineAd.txt", "textfile/endName.txt",     "textfile/char_story1.txt",
        "textfile/char1_End.txt",  "textfile/char_story2.txt", "textfile/char2_End.txt",
        "textfile/char_story3.txt", "textfile/char3_End.txt",  "textfile/char_story4.txt",
        "textfile/char4_End.txt",  "textfile/char_story5.txt", "textfile/char5_End.txt",
        "textfile/char_story6.txt", "textfile/char6_End.txt"};
    EXPECT_EQ(data.reads, expected);
}

TEST(TextManager, WithoutOwnAppDataReadsTheRuntimes) {
    MemoryAppData data;
    data.setText("a.txt", "from the runtime");
    plat::Runtime runtime;
    runtime.appData = &data;
    plat::installRuntime(&runtime);
    TextManager tm;
    tm.addFile("a.txt");
    // Taken out before the lookup, so the text must have been read during addFile. It also keeps
    // the global pointer from outliving the local runtime.
    plat::installRuntime(nullptr);
    EXPECT_EQ(tm.getLoadText("a.txt"), "from the runtime");
}
