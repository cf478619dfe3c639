// The content checker: each fixture breaks one rule and must be reported at its line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include <unistd.h>

#include "story/script_check.h"
#include "story_fixtures.h"

namespace fs = std::filesystem;
using story::Finding;
using story_test::fixturePath;
using story_test::readFixture;

namespace {

// Runs the story content checker at two levels: checkDataFile on one text held in memory, which
// returns a list of findings, and runCheckTool on a whole content folder, which prints findings
// and returns an exit status. The rule tests feed it fixtures read as raw bytes, with
// fixturePicture standing in for the picture folder. The tool tests build a content folder under
// the temp directory, put faulty files into it and compare the printed lines. The findings are
// listed in most failure messages of the rule tests, so a failed case shows what was reported
// instead.
std::string describe(const std::vector<Finding>& fs) {
    std::string s;
    for (const auto& f : fs) s += "\n  " + story::formatFinding(f);
    return s;
}

// The pictures of the fixture story (ST1_2, TK1_4, TL1_5).
bool fixturePicture(const std::string& name) {
    static const std::set<std::string> names = {"ST1_2", "TK1_4", "TL1_5"};
    return names.count(name) != 0;
}

// Puts nl in place of each "\n" and copies every other character. The text must have bare "\n"
// line ends: with nl "\r\n", an existing "\r\n" would come out as "\r\r\n" and add a line.
std::string withLineEnds(std::string text, const std::string& nl) {
    std::string out;
    // The one-character string gives both branches of the choice the same type.
    for (char c : text) out += c == '\n' ? nl : std::string(1, c);
    return out;
}

}  // namespace

// A case passes when one finding has both the line and the problem text, and the total count
// matches. The count catches a checker that finds the fault but also reports consequences of it,
// or that complains about a sound row.
TEST(CheckRules, EachBrokenFixtureIsReportedAtItsLine) {
    struct Case {
        const char* fixture;
        // The checker is given this name and never sees the fixture's own name, so a fixture can
        // be called after its fault and still be checked as a game file.
        const char* as;  // the file's name in textfile/
        // Counted from 1; 0 stands for a problem of the file as a whole, such as five blocks where
        // six are expected, which no single line can carry.
        int line;
        const char* problem;
        // Mostly 1. The separator that is one "$" short gives 2, of which only the one at its line
        // is matched by text.
        size_t findings;  // how many the one fault causes
    };
    const Case cases[] = {
        {"story_cell_count.txt", "char_story1.txt", 8, "message row has 14 cells", 1},
        {"story_timeline_cells.txt", "char_story1.txt", 4, "timeline row has 5 cells", 1},
        {"story_unknown_type.txt", "char_story1.txt", 8, "unknown row type \"tx\"", 1},
        {"story_delay.txt", "char_story1.txt", 8, "delay \"1.5\" is not a whole number", 1},
        {"story_evaluation.txt", "char_story1.txt", 2, "evaluation of reply 2 is \"4\"", 1},
        {"story_interest.txt", "char_story1.txt", 2, "interest level after reply 2 is \"0\"", 1},
        {"story_bad_ending_number.txt", "char_story1.txt", 3, "no bad-ending number 1-3", 1},
        {"story_tr_last.txt", "char_story1.txt", 10, "\"tr\" row without a follow-up", 1},
        {"story_followup_type.txt", "char_story1.txt", 6, "follow-up row of a \"tr\" row has type \"tl\"", 1},
        {"story_timeline_first.txt", "char_story1.txt", 2, "timeline row as row 1", 1},
        {"story_timeline_last.txt", "char_story1.txt", 10, "timeline row as the last row", 1},
        {"story_timeline_twice.txt", "char_story1.txt", 5, "two timeline rows in a row", 1},
        {"story_last_after_timeline.txt", "char_story1.txt", 10, "no ending would be decided", 1},
        {"story_too_many_rows.txt", "char_story1.txt", 42, "row 40 and later", 1},
        {"story_missing_picture.txt", "char_story1.txt", 8, "picture \"ST1_6\" does not exist", 1},
        {"story_placeholder_short.txt", "char_story1.txt", 8, "misspelt name placeholder \"AAAA\"", 1},
        {"story_placeholder_long.txt", "char_story1.txt", 8, "misspelt name placeholder \"BBBBBB\"", 1},
        {"story_blank_line.txt", "char_story1.txt", 4, "empty line ends the script: the 6 line(s)", 1},
        {"story_empty_cell.txt", "char_story1.txt", 4, "empty cell 4 ends the row", 1},
        {"story_not_utf8.txt", "char_story1.txt", 8, "not UTF-8", 1},
        {"end_five_blocks.txt", "char1_End.txt", 0, "has 5 block(s), expected six", 1},
        {"end_no_pages.txt", "char1_End.txt", 9, "block 3 (bad ending 3) has no pages", 1},
        {"end_short_separator.txt", "char1_End.txt", 4, "a line of 100 \"$\" is not a block separator", 2},
        {"end_blank_line.txt", "char1_End.txt", 7, "empty line ends block 2 (bad ending 2)", 1},
        {"side_five_men.txt", "hitokoto.txt", 0, "rows for 5 men", 1},
        {"side_cell_count.txt", "hitokoto.txt", 4, "row for man 3 has 6 cells, expected 7", 1},
        {"side_placeholder.txt", "hitokoto.txt", 5, "names are not filled in", 1},
    };
    for (const auto& c : cases) {
        // Pictures only where the rows keep the good script's positions (ST1_2, TK1_4, TL1_5).
        const bool shifted = std::string(c.fixture).find("timeline_first") != std::string::npos ||
                             std::string(c.fixture).find("timeline_twice") != std::string::npos;
        // A picture's name contains its row number, so a stamp row moved from 2 to 3 would need
        // ST1_3, which fixturePicture does not know. The empty function keeps such extra findings
        // out of the count for the two shifted fixtures.
        const auto found = story::checkDataFile(c.as, readFixture("check/" + std::string(c.fixture)),
                                                shifted ? story::PictureExists() : fixturePicture);
        // Line and text must match in the same finding; a right line in one and a right text in
        // another do not count. The problem is searched as a part, so a case needs only the
        // telling words.
        const bool hit = std::any_of(found.begin(), found.end(), [&](const Finding& f) {
            return f.line == c.line && f.problem.find(c.problem) != std::string::npos;
        });
        // Both checks are EXPECT, so one failing fixture does not hide the results of those after
        // it.
        EXPECT_TRUE(hit) << c.fixture << ": expected line " << c.line << " \"" << c.problem << "\", got" << describe(found);
        EXPECT_EQ(found.size(), c.findings) << c.fixture << describe(found);
    }
}

// The fixture with no fault, which shows that the rules stay silent on a sound script. It also
// fills the figures that the tool prints for each man.
TEST(CheckRules, GoodScriptPassesAndGivesItsFigures) {
    story::CharacterFigures fig;
    // The last argument is optional: the other tests leave it out and get only the findings.
    const auto found = story::checkDataFile("char_story1.txt", readFixture("check/story_good.txt"), fixturePicture, &fig);
    EXPECT_TRUE(found.empty()) << describe(found);
    EXPECT_EQ(fig.character, 1);
    EXPECT_EQ(fig.rows, 7);
    EXPECT_EQ(fig.messageRows, 5);
    // 40 points for each of the five message rows: 5 x 40 = 200. The other two of the seven rows
    // add nothing.
    EXPECT_EQ(fig.maxScore, 200);
    EXPECT_EQ(fig.badEndingRows, 1);
}

// The reader skips blank lines in front of a script, but a reported line must still be the one an
// editor shows. The same fault is therefore checked with three kinds of line end, with and without
// blank lines in front.
TEST(CheckRules, LineNumbersAreTheFilesOwnWhateverItsLineEnds) {
    const std::string broken = readFixture("check/story_delay.txt");
    for (const std::string nl : {"\n", "\r\n", "\r"}) {
        for (const std::string& lead : {std::string(), nl + "  " + nl}) {
            const auto found = story::checkDataFile("char_story1.txt", lead + withLineEnds(broken, nl), fixturePicture);
            // Stops here if the count is wrong, because the next line reads found[0].
            ASSERT_EQ(found.size(), 1u) << describe(found);
            EXPECT_EQ(found[0].line, lead.empty() ? 8 : 10);
        }
    }
}

// The name is a prefix chosen by the row type, then the man, "_" and the row: "ts" of man 2 in row
// 5 gives ST2_5. For a "tr" row the type of its follow-up decides, and an empty result means that
// no picture is needed.
TEST(CheckRules, NeededPictureFollowsTheRowTypeOrTheFollowUp) {
    EXPECT_EQ(story::neededPicture(2, 5, "ts", ""), "ST2_5");
    EXPECT_EQ(story::neededPicture(2, 5, "ti", ""), "TK2_5");
    EXPECT_EQ(story::neededPicture(2, 5, "tli", ""), "TL2_5");
    EXPECT_EQ(story::neededPicture(2, 5, "tr", "ti"), "TK2_5");
    EXPECT_EQ(story::neededPicture(2, 5, "tr", "t"), "");
    EXPECT_EQ(story::neededPicture(2, 5, "tl", ""), "");
}

TEST(CheckTool, GoodContentFolderPassesWithFigures) {
    std::ostringstream out, err;
    const int status = story::runCheckTool({fixturePath("content/textfile")}, out, err);
    EXPECT_EQ(status, 0) << out.str() << err.str();
    // One bad-ending reply row among five message rows is 1 / 5 = 20 %.
    EXPECT_NE(out.str().find("man 1: 7 rows, maximum score 200, bad-ending replies on 1 of 5 message rows (20 %)"),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("no problems found"), std::string::npos);
}

// Makes two faults in a copy of the good folder: man 1's script asks for a missing picture and man
// 3's script is gone. Each must be printed under its full path, and together they make exit status
// 1.
TEST(CheckTool, FindingsArePrintedAsFileLineProblemAndExitOne) {
    // The process number keeps test runs going on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("tovelia-check-" + std::to_string(getpid()));
    // Clears what a run that broke off under the same process number may have left.
    fs::remove_all(dir);
    fs::create_directories(dir / "textfile");
    fs::copy(fixturePath("content/textfile"), dir / "textfile", fs::copy_options::recursive);
    // The tool is given only the textfile path, so the pictures are placed beside it as in the
    // fixture folder.
    fs::copy(fixturePath("content/assets"), dir / "assets", fs::copy_options::recursive);
    // The good script was copied a moment ago, and without overwrite_existing copy_file would
    // throw because the target exists.
    fs::copy_file(fixturePath("check/story_missing_picture.txt"), dir / "textfile/char_story1.txt",
                  fs::copy_options::overwrite_existing);
    fs::remove(dir / "textfile/char_story3.txt");

    std::ostringstream out, err;
    const int status = story::runCheckTool({(dir / "textfile").string()}, out, err);
    EXPECT_EQ(status, 1);
    const std::string file1 = (dir / "textfile/char_story1.txt").string();
    const std::string file3 = (dir / "textfile/char_story3.txt").string();
    EXPECT_NE(out.str().find(file1 + ":8: picture \"ST1_6\" does not exist\n"), std::string::npos) << out.str();
    // A file that cannot be read has no line to point at, so the path is followed directly by the
    // problem.
    EXPECT_NE(out.str().find(file3 + ": cannot be read\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("2 problem(s) found"), std::string::npos) << out.str();

    std::ostringstream out2;
    // Still 1 without the picture check, because man 3's script is missing all the same.
    EXPECT_EQ(story::runCheckTool({(dir / "textfile").string(), "--no-pictures"}, out2, err), 1);
    EXPECT_EQ(out2.str().find("ST1_6"), std::string::npos);
    fs::remove_all(dir);
}

// Status 2 means that the check could not be run: an unknown option, a folder that does not exist,
// or an option without its value. It stays apart from 1, which means that problems were found.
// Asking for help counts as success.
TEST(CheckTool, BadUsageExitsTwo) {
    std::ostringstream out, err;
    EXPECT_EQ(story::runCheckTool({"--frobnicate"}, out, err), 2);
    EXPECT_EQ(story::runCheckTool({"/nonexistent/textfile"}, out, err), 2);
    EXPECT_EQ(story::runCheckTool({"--pictures"}, out, err), 2);
    EXPECT_EQ(story::runCheckTool({"--help"}, out, err), 0);
}

// What the game reads as meant all the same is a warning: the file checks clean (exit 0).
TEST(CheckRules, StraySpacesAndAByteOrderMarkAreWarnings) {
    struct Case {
        const char* fixture;
        std::vector<std::pair<int, std::string>> warnings;  // line, problem
    } cases[] = {
        {"story_number_spaces.txt",
         {{3, "space around the number \"30 \" in cell 1: the game reads it as 30"},
          {3, "space around the number \" 3\" in cell 10: the game reads it as 3"}}},
        {"story_byte_order_mark.txt", {{1, "the file starts with a byte-order mark"}}},
    };
    for (const auto& c : cases) {
        const auto found = story::checkDataFile("char_story1.txt", readFixture("check/" + std::string(c.fixture)), fixturePicture);
        ASSERT_EQ(found.size(), c.warnings.size()) << c.fixture << describe(found);
        for (size_t i = 0; i < found.size(); ++i) {
            EXPECT_TRUE(found[i].warning) << c.fixture << describe(found);
            EXPECT_EQ(found[i].line, c.warnings[i].first) << c.fixture;
            EXPECT_NE(found[i].problem.find(c.warnings[i].second), std::string::npos) << c.fixture << describe(found);
        }
    }

    // The same through the tool: the copied folder has warnings only, so the status must be 0.
    const fs::path dir = fs::temp_directory_path() / ("tovelia-check-warn-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(fixturePath("content/textfile"), dir / "textfile", fs::copy_options::recursive);
    fs::copy(fixturePath("content/assets"), dir / "assets", fs::copy_options::recursive);
    fs::copy_file(fixturePath("check/story_number_spaces.txt"), dir / "textfile/char_story1.txt",
                  fs::copy_options::overwrite_existing);
    std::ostringstream out, err;
    EXPECT_EQ(story::runCheckTool({(dir / "textfile").string()}, out, err), 0) << out.str();
    const std::string file1 = (dir / "textfile/char_story1.txt").string();
    EXPECT_NE(out.str().find(file1 + ":3: warning: space around the number \"30 \""), std::string::npos) << out.str();
    // Warnings have their own count and do not go into the number of problems.
    EXPECT_NE(out.str().find("2 warning(s)\nno problems found"), std::string::npos) << out.str();
    fs::remove_all(dir);
}
