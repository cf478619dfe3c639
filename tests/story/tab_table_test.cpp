// Cutting texts into tab tables.
#include <gtest/gtest.h>

#include "lib/my_util.h"
#include "story_fixtures.h"

using story_test::readFixture;
using Table = MyUtil::Table;
using Row = MyUtil::Row;

// Pins down how MyUtil cuts text into rows and cells, which the story tables are built on. A whole
// text is trimmed, cut at line ends of any kind and then cut at the separator, with optional first
// indices for rows and cells. The one-line cutter, the trimmer and the replacer are checked by
// themselves after that.
TEST(MyUtilTabTable, LineEndsOfEveryKindGiveTheSameTable) {
    const Table expected = {{"名前", "ふりがな"}, {"1", "港 の 見える丘"}, {"2"}};
    for (const char* file : {"lineends_lf.txt", "lineends_crlf.txt", "lineends_cr.txt"})
        EXPECT_EQ(MyUtil::textFieldToArrayArray(readFixture(file), "\t", 0, 0), expected) << file;
}

// Trimming acts on the whole text first, then on the start of each line. In "   x y\t z " the last
// space goes with the end of the text, while the space before z stays because it follows a tab.
TEST(MyUtilTabTable, RowsAndCellsFollowTheCuttingRules) {
    struct Case {
        const char* what;
        std::string text;
        Table table;
    };
    const Case cases[] = {
        {"a trailing tab adds no cell", "a\tb\t\nc", {{"a", "b"}, {"c"}}},
        {"an empty cell ends its row", "a\t\tb\tc\nd", {{"a"}, {"d"}}},
        {"blank lines around the text are ignored", "\n\r\n  \na\n\n\n", {{"a"}}},
        {"an empty line ends the table", "a\nb\n\nc\nd", {{"a"}, {"b"}}},
        {"a line of spaces is a row without cells", "a\n   \nb", {{"a"}, {}, {"b"}}},
        {"leading spaces go, inner spaces stay", "   x y\t z ", {{"x y", " z"}}},
        {"a line beginning with a tab has no cells", "\tx\ny", {{}, {"y"}}},
        {"tabs are not trimmed from the text", "\ta\n", {{}}},
        {"an empty text has no rows", "", {}},
        {"line breaks only have no rows", "\r\n\r\n", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(MyUtil::textFieldToArrayArray(c.text, "\t", 0, 0), c.table) << c.what;
}

// The two numbers are the indices of the first row and the first cell. With 2 and 1, rows 0 and 1
// are empty and each filled row has "" in slot 0. Left out, both are 1, as the second check shows.
TEST(MyUtilTabTable, StartIndicesLeaveTheEntriesBelowEmpty) {
    const Table t = MyUtil::textFieldToArrayArray("a\tb\nc", "\t", 2, 1);
    EXPECT_EQ(t, (Table{{}, {}, {"", "a", "b"}, {"", "c"}}));
    EXPECT_EQ(MyUtil::textFieldToArrayArray("a,b", ","), (Table{{}, {"", "a", "b"}}));
}

TEST(MyUtilTabTable, OneLineTexts) {
    EXPECT_EQ(MyUtil::textFieldToArray(" 12\t\t34 ", "\t", 0), (Row{"12", "", "34"}));
    EXPECT_EQ(MyUtil::textFieldToArray("12:05", ":", 0), (Row{"12", "05"}));
    // Counting from 1, the empty cell ends the row and "c" is lost; counting from 0, as in the
    // first check, the empty cell is kept.
    EXPECT_EQ(MyUtil::textFieldToArray("a\tb\t\tc", "\t", 1), (Row{"", "a", "b"}));
    EXPECT_EQ(MyUtil::textFieldToArray("", "\t", 0), (Row{""}));
}

// Tabs must survive, since losing a leading one would move every later cell one place to the left.
TEST(MyUtilTabTable, TrimTakesSpacesAndLineEndsOnly) {
    EXPECT_EQ(MyUtil::trim(" \r\n a b \n\r "), "a b");
    EXPECT_EQ(MyUtil::trim("\ta\t"), "\ta\t");
    EXPECT_EQ(MyUtil::trim("\xE3\x80\x80x"), "\xE3\x80\x80x");  // an ideographic space stays
    EXPECT_EQ(MyUtil::trim("   "), "");
}

TEST(MyUtilTabTable, ReplaceScansLeftToRightWithoutOverlaps) {
    // The match at 0 becomes "b" and the search goes on behind it, where the single "a" left over
    // no longer matches.
    EXPECT_EQ(MyUtil::xReplace("aaa", "aa", "b"), "ba");
    EXPECT_EQ(MyUtil::xReplace(" 山 田 ", " ", ""), "山田");
    EXPECT_EQ(MyUtil::xReplace("abc", "", "x"), "abc");
}
