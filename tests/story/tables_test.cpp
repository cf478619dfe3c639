// The table reader: story scripts, side tables and ending scripts as the game looks them up.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <random>

#include "lib/my_util.h"
#include "story/story_data.h"
#include "story/tables.h"
#include "story/text_manager.h"
#include "story_fixtures.h"

using story_test::MemoryAppData;
using story_test::readFixture;

namespace {

// Checks the lookups the game makes on its scripts and side tables, from the file text to the
// finished string. Reader joins in-memory files, a TextManager and a Tables; add puts a text in
// and registers it, which has to come before the first lookup that should see it. Parsing happens
// once per script and replaces break marks, while the heroine's names are filled in at each
// lookup. The last two tests feed in garbage and measure the load time at full size.
struct Names {
    std::string family = "山田", given = "花子";
};

// A text manager over in-memory files, and a table reader over it with the heroine's names.
struct Reader {
    // The order of the members matters: text keeps a pointer to data and tables one to text, so
    // each must be built before the next and destroyed after it.
    MemoryAppData data;
    TextManager text{&data};
    Names names;
    Tables tables{&text};

    Reader() {
        // The function captures this and reads names when it is called, so a test can change
        // r.names at any time. A copied Reader would still ask the first one.
        tables.setNameSource([this](int i) { return i == 1 ? names.family : i == 2 ? names.given : std::string(); });
    }
    void add(const std::string& name, const std::string& content) {
        // The content must be in place before addFile, which reads the file at once. A second add
        // under the same name replaces the registered text.
        data.setText(name, content);
        text.addFile(name);
    }
};

// The exact length that separates two ending blocks; a line of 100 is ordinary text.
const std::string kDollars101(101, '$');

}  // namespace

// The row after a "tr" row is its second message. It leaves the story table and is looked up with
// getTrText under the row of the "tr", and the rows behind it move up by one: number 6 goes to row
// 5's follow-up and number 7 sits at index 6.
TEST(TablesStory, FollowUpOfTheFirstTrPairIsTakenOut) {
    Reader r;
    r.add("char_story1.txt", readFixture("tables_story.txt"));
    const Tables& t = r.tables;
    EXPECT_EQ(t.getStoryText(1, 5, 2), "tr");
    EXPECT_EQ(t.getStoryText(1, 6, 0), "7");  // running number 7 moved up to row 6
    EXPECT_EQ(t.getTrText(1, 5, 0), "6");
    EXPECT_EQ(t.getTrText(1, 5, 2), "ti");
    EXPECT_EQ(t.getTrText(1, 5, 3), "二通目山田");
    EXPECT_EQ(t.getTrText(1, 4, 3), "");  // no follow-up under a row that is not "tr"
    // The name line is row 0 and counts, so the last index is 11, where number 12 stands after the
    // move.
    EXPECT_EQ(t.getStoryLength(1), 12);
    EXPECT_EQ(t.getStoryText(1, t.getStoryLength(1) - 1, 0), "12");
}

// A stray space beside a number and a byte-order mark in front of the file are read through.
TEST(TablesStory, NumbersWithSpacesAndAByteOrderMarkReadAsMeant) {
    Reader r;
    r.add("char_story1.txt", readFixture("check/story_number_spaces.txt"));
    r.add("char_story2.txt", readFixture("check/story_byte_order_mark.txt"));
    r.add("char_story3.txt", readFixture("check/story_good.txt"));
    const Tables& t = r.tables;
    EXPECT_EQ(t.getStoryNumber(1, 2, 1), 30);  // "30 "
    EXPECT_EQ(t.getStoryNumber(1, 2, 10), 3);  // " 3"
    // The mark would stick to the first cell of the name line, so that cell is compared with the
    // script that has no mark.
    EXPECT_EQ(t.getStoryText(2, 0, 0), t.getStoryText(3, 0, 0));
    EXPECT_EQ(t.getStoryLength(2), t.getStoryLength(3));
}

// The two replacements happen at different times. Break marks never change and are replaced once,
// whereas names stay as placeholders in the parsed table, so a later change of name shows in rows
// already looked up.
TEST(TablesStory, BreakMarksAtLoadAndNamesAtEveryLookup) {
    Reader r;
    r.add("char_story1.txt", readFixture("tables_story.txt"));
    const Tables& t = r.tables;
    EXPECT_EQ(t.getStoryText(1, 1, 7), "えっと\nどうしよう");  // full-width mark in a reply
    EXPECT_EQ(t.getStoryText(1, 2, 3), "二行目\nです");
    EXPECT_EQ(t.getStoryText(1, 6, 3), "山田と山田、花子");
    r.names = {"佐藤", "ゆい"};
    EXPECT_EQ(t.getStoryText(1, 6, 3), "佐藤と佐藤、ゆい");
    // Without a source both names are empty, and only the text between the placeholders is left.
    r.tables.setNameSource(nullptr);
    EXPECT_EQ(t.getStoryText(1, 6, 3), "と、");
}

// Callers may ask for any man, row or cell, negative ones included, and get "" instead of an
// exception or a read outside the table.
TEST(TablesStory, WhatARowDoesNotHaveReadsAsEmpty) {
    Reader r;
    r.add("char_story1.txt", readFixture("tables_story.txt"));
    struct Case {
        int c, row, cell;
    };
    const Case cases[] = {
        {1, 4, 6},    // a timeline row ends at its first empty cell
        {1, 0, 2},    // the name line has no row type
        {1, 1, 15},   // no bad-ending number on a row without an evaluation-0 reply
        {1, 12, 0},   // beyond the table
        {1, -1, 0},  {1, 1, -1}, {0, 1, 0}, {7, 1, 0}, {1, 1, 1000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(r.tables.getStoryText(c.c, c.row, c.cell), "") << c.c << "," << c.row << "," << c.cell;
    // The counterpart to row 1 above: this row has a reply of evaluation 0 and so carries a
    // bad-ending number.
    EXPECT_EQ(r.tables.getStoryText(1, 5, 15), "2");
    EXPECT_EQ(r.tables.getStoryLength(7), 0);
}

// Spaces around a number are ignored; anything else that is not a plain decimal number gives 0 as
// a whole, so "12s" is not read as 12. Eighteen nines fit into 64 bits, nineteen do not and give 0
// instead of a wrapped value.
TEST(TablesStory, NumbersThatAreNotDecimalReadAsZero) {
    Reader r;
    r.add("char_story1.txt", readFixture("tables_story.txt"));
    EXPECT_EQ(r.tables.getStoryNumber(1, 2, 1), 15);
    EXPECT_EQ(r.tables.getStoryNumber(1, 7, 1), 0);  // delay "abc"
    EXPECT_EQ(r.tables.getStoryNumber(1, 4, 9), 0);  // a cell the row does not have
    const std::pair<const char*, int64_t> cases[] = {
        {"120", 120}, {"0", 0},   {"-5", -5}, {"", 0},     {"1.5", 0},     {" 30", 30}, {" -5  ", -5}, {"3 0", 0},
        {"12s", 0},   {"-", 0},   {"\xEF\xBC\x91\xEF\xBC\x92", 0},  // full-width "１２"
        {"999999999999999999", 999999999999999999}, {"9999999999999999999", 0},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(story::toNumber(text), value) << text;
}

TEST(TablesStory, MaximumScoreCountsTheAnsweredRows) {
    Reader r;
    r.add("char_story1.txt", readFixture("tables_story.txt"));  // 10 message rows, a timeline row
    // 10 message rows x 40 points; the timeline row has no reply and adds nothing.
    EXPECT_EQ(r.tables.getStoryHentoMax(1), 400);
    EXPECT_EQ(r.tables.getStoryHentoMax(1) / 2, 200);  // where a route starts
    // Man 2 has no script here, which gives 0.
    EXPECT_EQ(r.tables.getStoryHentoMax(2), 0);
}

TEST(TablesStory, DebugModeAnswersEveryDelayWithTheFirstRowsDelay) {
    Reader r;
    r.add("char_story1.txt", readFixture("tables_story.txt"));
    // A second reader over the same texts, parsing its own tables, so the two modes can be
    // compared side by side.
    Tables debug(&r.text, true);
    EXPECT_TRUE(debug._is_debug());
    // Only cell 1 is replaced: this row's own delay is "abc", yet "5" from the first row is
    // returned, while the running number in cell 0 stays "8".
    EXPECT_EQ(debug.getStoryText(1, 7, 1), "5");
    EXPECT_EQ(debug.getStoryText(1, 4, 1), "5");
    EXPECT_EQ(debug.getStoryText(1, 7, 0), "8");
    EXPECT_EQ(r.tables.getStoryText(1, 4, 1), "25");
    EXPECT_EQ(r.tables._is_debug(), TOVELIA_DEBUG_MODE != 0);  // the build's switch, off by default
}

TEST(TablesStory, AScriptIsParsedOnceButNotBeforeItIsRegistered) {
    Reader r;
    // The empty answer must not be stored. If it were, a single lookup made too early would leave
    // the script empty for the rest of the run.
    EXPECT_EQ(r.tables.getStoryText(1, 1, 2), "");  // too early: not kept
    r.add("char_story1.txt", "名\n1\t0\tt\tこんにちは");
    EXPECT_EQ(r.tables.getStoryText(1, 1, 3), "こんにちは");
    // The text manager now holds the new text, but the parsed table is not thrown away.
    r.add("char_story1.txt", "名\n1\t0\tt\tさようなら");
    EXPECT_EQ(r.tables.getStoryText(1, 1, 3), "こんにちは");  // kept for the run
}

// Whether "@" becomes a line break depends on the table: it does in char_data and dogaSerihu, and
// stays as it is in endName and hitokoto.
TEST(TablesSide, CellsAndBreakMarksPerTable) {
    Reader r;
    r.add("char_data.txt", "彼番号\t名@前\n1\t春野 湊\tはるの\t湊\t24\t幼なじみ\t長い@紹介\t短い");
    r.add("endName.txt", "番号\tバッドエンド１\tバッドエンド２\tバッドエンド３\tノーマルエンド\tハッピーエンド\tアフターストーリー\n"
                         "1\t雨@の日");
    r.add("hitokoto.txt", "彼番号\tバッド１\n1\t海@見たい");
    r.add("dogaSerihu.txt", "キャラ番号\t見れない時\n1\tまた@あとで");
    const Tables& t = r.tables;
    EXPECT_EQ(t.getCharData(0, 1), "名\n前");  // the title row too
    EXPECT_EQ(t.getCharData(1, 6), "長い\n紹介");
    EXPECT_EQ(t.getCharData(1, 8), "");
    EXPECT_EQ(t.getCharData(2, 1), "");
    EXPECT_EQ(t.getEndName(0, 4), "ノーマルエンド");
    EXPECT_EQ(t.getEndName(1, 1), "雨@の日");  // taken as written
    EXPECT_EQ(t.getHitokoto(1, 1), "海@見たい");
    EXPECT_EQ(t.getDogaSerihu(1, 1), "また\nあとで");
    EXPECT_EQ(t.getDogaSerihu(1, 9), "");
}

TEST(TablesSide, TimelineAdLineIsChosenUniformlyAmongAllLines) {
    Reader r;
    r.add("timeLineAd.txt", "一つ目\n二つ@目\n三つ目\n");
    double next = 0;
    // The source is shared by the whole program and refers to the local variable next, so it is
    // reset below before next goes out of scope.
    MyUtil::setRandomSource([&] { return next; });
    const std::pair<double, const char*> cases[] = {{0.0, "一つ目"}, {0.34, "二つ\n目"}, {0.99, "三つ目"}};
    for (const auto& [fraction, line] : cases) {
        next = fraction;
        EXPECT_EQ(r.tables.getTimeLineAdNaiyou(), line) << fraction;
    }
    MyUtil::setRandomSource(nullptr);
    Reader none;
    none.add("timeLineAd.txt", "");
    EXPECT_EQ(none.tables.getTimeLineAdNaiyou(), "");
}

// Entry 0 of a block is its label and the pages follow. Blocks are counted from 1, and a number
// outside the script or a man without one gives an empty list.
TEST(TablesEnding, BlocksAtExactly101DollarsWithTheirPages) {
    Reader r;
    r.add("char1_End.txt", readFixture("tables_end.txt"));
    const Tables& t = r.tables;
    using Lines = std::vector<std::string>;
    EXPECT_EQ(t.getEndText(1, 1), (Lines{"ラベル　バッド１", "一頁目", "山田さん、花子", "三頁目"}));
    EXPECT_EQ(t.getEndText(1, 2), (Lines{"ラベル　バッド２", "読まれる頁"}));  // a blank line ends the block
    EXPECT_EQ(t.getEndText(1, 3).at(1), "一段落目\n\n二段落目");
    EXPECT_EQ(t.getEndText(1, 5).at(1), "しあわせ\n\nおわり");
    EXPECT_EQ(t.getEndText(1, 6).at(1), "\"引用符\"もそのまま");
    EXPECT_TRUE(t.getEndText(1, 0).empty());
    EXPECT_TRUE(t.getEndText(1, 7).empty());
    EXPECT_TRUE(t.getEndText(4, 1).empty());

    // One "$" too few does not cut: the line stays as a page and everything remains in block 1.
    r.add("char2_End.txt", "a\n" + std::string(100, '$') + "\nb");
    EXPECT_EQ(t.getEndText(2, 1), (Lines{"a", std::string(100, '$'), "b"}));
    EXPECT_TRUE(t.getEndText(2, 2).empty());
    // A separator also cuts in the middle of a line. The 202 dollars are two separators with
    // nothing between them, so block 3 is empty and "z" is block 4; empty blocks keep their
    // number.
    r.add("char3_End.txt", "x" + kDollars101 + "y" + kDollars101 + kDollars101 + "z");
    EXPECT_EQ(t.getEndText(3, 2), Lines{"y"});
    EXPECT_TRUE(t.getEndText(3, 3).empty());
    EXPECT_EQ(t.getEndText(3, 4), Lines{"z"});
}

TEST(TablesEnding, NamesAreFilledInAtEveryCall) {
    Reader r;
    r.add("char1_End.txt", readFixture("tables_end.txt"));
    EXPECT_EQ(r.tables.getEndText(1, 1).at(2), "山田さん、花子");
    r.names = {"鈴木", "あや"};
    EXPECT_EQ(r.tables.getEndText(1, 1).at(2), "鈴木さん、あや");
}

// Whatever the files hold, every lookup answers quietly.
TEST(TablesRobustness, GarbageFilesNeverCrashALookup) {
    // A fixed seed gives the same texts in each run, so a crash can be repeated.
    std::mt19937 rng(7);
    std::vector<std::string> texts = {
        "", "\t\t\t", std::string(100000, 'x'), "\xEF\xBC", "@\xEF\xBC\xA0@", std::string(303, '$'),
        "n\ntr\ntr\ttr\ttr\n1\t2\ttr\n1\t2\ttr", "AAAAAAAAAABBBBB\tBBBB", std::string("\0\0\n\0", 4)};
    for (int i = 0; i < 20; ++i) {
        std::string s(static_cast<size_t>(rng() % 400), ' ');
        // The literal has 15 characters and its closing zero byte is the 16th, so % 16 stays
        // inside it and zero bytes get into the texts as well. The four high bytes make broken
        // UTF-8 likely.
        for (auto& ch : s) ch = "\t\n\r $@AB1tr\xEF\xBC\xA0\x80"[rng() % 16];
        texts.push_back(s);
    }
    MyUtil::setRandomSource([] { return 0.5; });
    for (const auto& text : texts) {
        // A new reader for each text, because parsed scripts are kept and a second text would
        // never be looked at.
        Reader r;
        for (const auto& name : TextManager::gameFiles()) r.add(name, text);
        // One man beyond each end of 1 to 6; the rows and cells below go past their limits in the
        // same way.
        for (int c = 0; c <= 7; ++c) {
            const int len = r.tables.getStoryLength(c);
            EXPECT_GE(len, 0);
            for (int row = -1; row <= len + 1; ++row)
                for (int cell = -1; cell <= 17; ++cell) {
                    (void)r.tables.getStoryText(c, row, cell);
                    (void)r.tables.getTrText(c, row, cell);
                    (void)r.tables.getStoryNumber(c, row, cell);
                    (void)r.tables.getCharData(c, cell);
                    (void)r.tables.getEndName(c, cell);
                    (void)r.tables.getHitokoto(c, cell);
                    (void)r.tables.getDogaSerihu(c, cell);
                }
            for (int e = -1; e <= 8; ++e) (void)r.tables.getEndText(c, e);
            EXPECT_GE(r.tables.getStoryHentoMax(c), 0);
        }
        (void)r.tables.getTimeLineAdNaiyou();
    }
    MyUtil::setRandomSource(nullptr);
}

// The 17 files at full size: 39 rows per man with long messages, six endings of 16 pages each.
TEST(TablesTiming, AllSeventeenFilesLoadAndParseWellUnderTenMilliseconds) {
    const std::string text(60, 'x');
    const std::string jp = "今日はありがとう、AAAAAさん。@また明日ね";  // about 60 bytes
    MemoryAppData data;
    for (int c = 1; c <= 6; ++c) {
        std::string story = "名前\n";
        for (int row = 1; row <= 39; ++row) {
            // Rows 7, 14, 21, 28 and 35 are "tr", so five follow-ups have to be taken out during
            // parsing.
            story += std::to_string(row) + "\t600\t" + (row % 7 == 0 ? "tr" : "t");
            for (int k = 0; k < 3; ++k) story += "\t" + jp + jp + jp;
            for (int k = 0; k < 3; ++k) story += "\t" + jp;
            // These six bring the row to 15 cells. No evaluation is 0, so there is no bad-ending
            // number after them.
            story += "\t3\t2\t1\t3\t2\t1\n";
        }
        data.setText("char_story" + std::to_string(c) + ".txt", story);
        std::string end;
        for (int b = 1; b <= 6; ++b) {
            // Separators stand between blocks only: five of them for six endings.
            if (b > 1) end += std::string(101, '$') + "\n";
            end += "label\n";
            for (int p = 0; p < 16; ++p) end += jp + jp + jp + jp + "\n";
        }
        data.setText("char" + std::to_string(c) + "_End.txt", end);
    }
    std::string side;
    for (int row = 0; row <= 6; ++row) side += std::to_string(row) + "\t" + jp + "\t" + jp + "\t" + jp + "\t" + text + "\t" + jp + jp + jp + "\t" + jp + "\t" + jp + "\n";
    for (const char* name : {"char_data.txt", "endName.txt", "hitokoto.txt", "dogaSerihu.txt", "timeLineAd.txt"})
        data.setText(name, side);

    // The fastest of five runs counts, since other load on the machine can only make a run slower.
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        const auto t0 = std::chrono::steady_clock::now();
        // Built anew in each run; a reader used before would have its tables already and measure
        // nothing.
        TextManager tm(&data);
        tm.addGameFiles();
        Tables tables(&tm);
        // Scripts are otherwise parsed at their first lookup, which would fall outside the
        // measured time.
        tables.prepareAll();
        const auto t1 = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::milli>(t1 - t0).count());
        // 39 rows and the name line make 40, less the 39 / 7 = 5 follow-ups: 35. This shows that
        // the measured run really parsed the scripts.
        ASSERT_EQ(tables.getStoryLength(1), 40 - 39 / 7);
    }
    std::cout << "[ timing   ] 17 files registered and parsed in " << best << " ms\n";
    RecordProperty("parse_ms", std::to_string(best));
    EXPECT_LT(best, 10.0);
}
