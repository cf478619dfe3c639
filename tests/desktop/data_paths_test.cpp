/*
 * Builds small folder trees in a temporary directory and checks which data folders and which icon
 * the lookups choose for a given program folder. The data cases are rows of a table: one test body
 * creates a row's folders, asks for the roots and compares the first with the expected one, then
 * checks the whole list. Paths in the rows are relative and are joined to a fresh temporary
 * directory, so no case sees another's folders.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/qt/data_paths.h"
#include "support/test_runtime.h"

namespace fs = std::filesystem;

namespace {

// A folder that looks like the game's data.
void makeData(const fs::path& root) {
    fs::create_directories(root / "textfile");
    std::ofstream(root / "textfile/char_data.txt") << "x\n";
}

struct Layout {
    // Printed when a check fails, and also turned into the test's name, so it must stay unique
    // after that conversion.
    const char* name;
    const char* exeDir;           // where the program sits
    std::vector<const char*> data;  // folders holding data
    std::vector<const char*> xdg;   // XDG data folders of the session
    const char* source;           // source tree recorded at build time ("" = none)
    const char* expectedFirst;    // the folder searched first
};

class DataRoots : public ::testing::TestWithParam<Layout> {};

TEST_P(DataRoots, FindTheRightDataFirst) {
    const Layout& l = GetParam();
    testing_rt::TempDir tmp;
    fs::path t = tmp.path();
    for (const char* d : l.data) makeData(t / d);
    fs::create_directories(t / l.exeDir);
    std::vector<fs::path> xdg;
    for (const char* d : l.xdg) xdg.push_back(t / d);
    // An empty source has to become an empty path: joining "" to t would name the temporary
    // directory itself as a source tree.
    auto roots = plat::gameDataRoots(t / l.exeDir, xdg, *l.source ? t / l.source : fs::path());
    // Stops here on an empty list, because front() on an empty vector is undefined.
    ASSERT_FALSE(roots.empty()) << l.name;
    // The expected path is put in canonical form too, so a symbolic link on the way to the
    // temporary directory does not make equal folders differ.
    EXPECT_EQ(roots.front(), fs::weakly_canonical(t / l.expectedFirst)) << l.name;
    // Each folder once, and only folders that hold data.
    for (size_t i = 0; i < roots.size(); ++i) {
        EXPECT_TRUE(fs::is_directory(roots[i] / "textfile")) << l.name << ": " << roots[i];
        for (size_t j = i + 1; j < roots.size(); ++j) EXPECT_NE(roots[i], roots[j]) << l.name;
    }
}

// In the first row both the installed folder and src hold data, and the program in prefix/bin must
// pick prefix/share/tovelia. In the fourth the program sits in src/build, so src wins over the
// installed copy.
INSTANTIATE_TEST_SUITE_P(
    Desktop, DataRoots,
    ::testing::Values(
        Layout{"installed in a prefix", "prefix/bin", {"prefix/share/tovelia", "src"}, {"usr/share"}, "src",
               "prefix/share/tovelia"},
        Layout{"program moved, data in an XDG folder", "elsewhere", {"data/share/tovelia"},
               {"home/.local/share", "data/share"}, "", "data/share/tovelia"},
        Layout{"the player's own XDG folder before the system's", "elsewhere",
               {"home/.local/share/tovelia", "usr/share/tovelia"}, {"home/.local/share", "usr/share"}, "",
               "home/.local/share/tovelia"},
        Layout{"build tree inside the source tree", "src/build", {"src", "usr/share/tovelia"}, {"usr/share"}, "src",
               "src"},
        Layout{"build tree elsewhere reads its source before an installed copy", "out/build",
               {"src", "usr/share/tovelia"}, {"usr/share"}, "src", "src"},
        Layout{"recorded source tree gone: an installed copy", "out/build", {"usr/share/tovelia"}, {"usr/share"},
               "src", "usr/share/tovelia"}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "the player's own" becomes
        // "the_player_s_own".
        std::string n = info.param.name;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

TEST(DataRoots, NoDataAnywhereGivesNoRootsRatherThanTheCurrentFolder) {
    testing_rt::TempDir tmp;
    fs::create_directories(tmp.path() / "bin");
    // The empty XDG entry is the trap: a subfolder joined to it is a relative path, which would be
    // looked up in the current folder.
    EXPECT_TRUE(plat::gameDataRoots(tmp.path() / "bin", {fs::path()}, fs::path()).empty());
}

TEST(GameIcon, ThemedWhenAnXdgFolderHasItElseTheFileBesideTheProgram) {
    testing_rt::TempDir tmp;
    fs::path t = tmp.path();
    fs::path icon = "icons/hicolor/scalable/apps/tovelia.svg";
    fs::create_directories((t / "prefix/share" / icon).parent_path());
    std::ofstream(t / "prefix/share" / icon) << "<svg/>";
    fs::create_directories(t / "prefix/bin");

    // The listed XDG folder has no icon, so the file is found from prefix/bin by way of the
    // neighbouring share folder.
    plat::GameIcon beside = plat::gameIcon(t / "prefix/bin", {t / "usr/share"}, {});
    EXPECT_EQ(beside.file, fs::weakly_canonical(t / "prefix/share" / icon));
    EXPECT_FALSE(beside.themed);

    // Same file and program folder as before; only the XDG list now names prefix/share, and that
    // alone makes the icon themed.
    plat::GameIcon themed = plat::gameIcon(t / "prefix/bin", {t / "prefix/share"}, {});
    EXPECT_TRUE(themed.themed);
    EXPECT_TRUE(plat::gameIcon(t / "nowhere", {}, {}).file.empty());
}

}  // namespace
