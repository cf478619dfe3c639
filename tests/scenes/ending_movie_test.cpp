// The ending movie: the cover's fades, the typing rhythm (the one-second pause before a page, the
// pauses after "」" and after a line break), taps that complete a page and then move on, the
// photo pages, the end button of replays and the music of each kind of ending.
#include "ending_rig.h"
#include "scenes/ending_movie.h"
#include "scenes/ending_palette.h"
#include "lib/theme.h"

namespace {

using ending_test::Rig;

struct MovieRig : Rig {
    std::shared_ptr<EndingMovie> movie = put(plat::make<EndingMovie>(*ctx));

    // A frame of the game scene: the runtime's frame, then the movie's step.
    void frame() {
        Rig::frame();
        movie->_loop();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    // Frames until the cover has lifted; answers how many it took.
    int untilLines() {
        int n = 0;
        while (movie->stat == EndingMovie::FADE_IN && n < 200) {
            frame();
            ++n;
        }
        return n;
    }
    // Frames until the page has `count` characters typed; answers how many it took.
    int untilTyped(int count) {
        int n = 0;
        while (movie->typed < count && n < 200) {
            frame();
            ++n;
        }
        return n;
    }
    int untilOk() {
        int n = 0;
        while (!movie->okFlg && n < 200) {
            frame();
            ++n;
        }
        return n;
    }
    int untilLine(int line) {
        int n = 0;
        while (movie->lineNo < line && n < 200) {
            frame();
            ++n;
        }
        return n;
    }
    void tapScreen() { rt.tap({320, 600}); }
};

TEST(EndingMovie, CoverLiftsThenThePageIsTypedInItsRhythm) {
    MovieRig r;
    r.movie->_play(1, 1, false);
    EXPECT_EQ(r.movie->stat, EndingMovie::FADE_IN);
    EXPECT_TRUE(r.movie->fadeMC->visible);
    EXPECT_EQ(r.movie->fadeMC->currentFrame(), 1);
    EXPECT_EQ(r.movie->_haikei->currentFrame(), 1);
    EXPECT_FALSE(r.movie->_illustContainer->visible);
    EXPECT_EQ(r.movie->lineNo, 1) << "the heading is never shown";
    EXPECT_EQ(r.untilLines(), 50) << "0.02 a frame: about two seconds";
    EXPECT_FALSE(r.movie->fadeMC->visible);

    // Page 1 is "「あ」い": a second of quiet, then one character a frame, five frames after "」".
    EXPECT_EQ(r.untilTyped(1), 24);
    EXPECT_EQ(r.movie->end_txt->text(), "「");
    EXPECT_EQ(r.untilTyped(2), 1);
    EXPECT_EQ(r.untilTyped(3), 1);
    EXPECT_EQ(r.movie->end_txt->text(), "「あ」");
    EXPECT_EQ(r.untilTyped(4), 5);
    EXPECT_FALSE(r.movie->okFlg);
    EXPECT_EQ(r.untilOk(), 1);

    // The next page fades the text out at 0.04 a frame, then starts with its own second of quiet.
    r.tapScreen();
    EXPECT_TRUE(r.movie->nextFlg);
    EXPECT_EQ(r.untilLine(2), 25);
    EXPECT_EQ(r.movie->end_txt->text(), "");
    EXPECT_DOUBLE_EQ(r.movie->end_txt->alpha, 1);
    // Page 2 is "う", two line breaks (the script's "@"), "え": four frames after each break.
    EXPECT_EQ(r.untilTyped(1), 24);
    EXPECT_EQ(r.untilTyped(2), 1);
    EXPECT_EQ(r.untilTyped(3), 4);
    EXPECT_EQ(r.untilTyped(4), 4);
    EXPECT_EQ(r.movie->end_txt->text(), "う\n\nえ");
}

TEST(EndingMovie, ATapCompletesThePageAndOnlyTheNextOneMovesOn) {
    MovieRig r;
    r.movie->_play(1, 1, false);
    // A tap while the cover is still lifting shows the whole first page.
    r.frames(10);
    r.tapScreen();
    EXPECT_EQ(r.movie->end_txt->text(), "「あ」い");
    EXPECT_FALSE(r.movie->okFlg);
    r.untilLines();
    // The page's pause still runs out before the page counts as complete; taps meanwhile do nothing more.
    r.frames(10);
    r.tapScreen();
    EXPECT_FALSE(r.movie->nextFlg);
    EXPECT_EQ(r.movie->lineNo, 1);
    EXPECT_EQ(r.untilOk(), 14);
    r.tapScreen();
    EXPECT_TRUE(r.movie->nextFlg);
    // A tap while the page fades asks nothing more.
    r.tapScreen();
    EXPECT_EQ(r.untilLine(2), 25);
    EXPECT_EQ(r.movie->lineNo, 2);
}

TEST(EndingMovie, PhotoPagesBringTheIllustrationWhichStays) {
    MovieRig r;
    r.movie->_play(1, 1, false);
    r.untilLines();
    auto next = [&] {
        r.tapScreen();  // complete
        r.untilOk();
        r.tapScreen();  // move on
        r.untilLine(r.movie->lineNo + 1);
    };
    next();
    EXPECT_DOUBLE_EQ(r.movie->end_box->y, EndingMovie::BOX_MIDDLE_Y);
    next();  // "<Photo>お"
    EXPECT_TRUE(r.movie->photoLine);
    EXPECT_EQ(r.movie->lineLength(), 1) << "the mark is not typed";
    EXPECT_TRUE(r.movie->_illustContainer->visible);
    EXPECT_DOUBLE_EQ(r.movie->end_box->y, EndingMovie::BOX_LOWER_Y);
    EXPECT_LT(r.movie->_illustContainer->alpha, 0.01);
    r.frames(10);
    EXPECT_NEAR(r.movie->_illustContainer->alpha, 0.5, 1e-9);
    r.frames(10);
    EXPECT_DOUBLE_EQ(r.movie->_illustContainer->alpha, 1);
    next();  // "か": back to the middle, the illustration stays
    EXPECT_DOUBLE_EQ(r.movie->end_box->y, EndingMovie::BOX_MIDDLE_Y);
    EXPECT_TRUE(r.movie->_illustContainer->visible);
    next();  // "<Photo>き" with the illustration already shown: the box stays where it is
    EXPECT_TRUE(r.movie->photoLine);
    EXPECT_DOUBLE_EQ(r.movie->end_box->y, EndingMovie::BOX_MIDDLE_Y);
    EXPECT_DOUBLE_EQ(r.movie->_illustContainer->alpha, 1);
}

TEST(EndingMovie, TheLastPageEndsTheMovieOnlyWhenComplete) {
    MovieRig r;
    r.movie->_play(1, 3, false);  // one page: "さ"
    EXPECT_EQ(r.ctx->sound().nowBGM(), "BGM_BAD");
    r.untilLines();
    r.tapScreen();
    EXPECT_EQ(r.movie->stat, EndingMovie::LINES) << "the first tap only completes the page";
    r.untilOk();
    r.tapScreen();
    EXPECT_EQ(r.movie->stat, EndingMovie::FADE_OUT);
    EXPECT_TRUE(r.movie->fadeMC->visible);
    EXPECT_DOUBLE_EQ(r.movie->fadeMC->alpha, 0);
    r.tapScreen();  // ignored while fading out
    int n = 0;
    while (r.movie->endSyuryo == 0 && n < 100) {
        r.frame();
        ++n;
    }
    EXPECT_EQ(n, 50);
    EXPECT_EQ(r.movie->stat, EndingMovie::DONE);
    EXPECT_DOUBLE_EQ(r.movie->fadeMC->alpha, 1);
    r.frames(60);  // the music's fade of two seconds is over
    EXPECT_EQ(r.ctx->sound().nowBGM(), "");
}

TEST(EndingMovie, TheEndButtonShowsOnlyInReplaysAndEndsFromAnyPage) {
    for (bool replay : {false, true}) {
        MovieRig r;
        r.movie->_play(1, 1, replay);
        EXPECT_EQ(r.movie->syuryo_btn->visible, replay);
        EXPECT_EQ(r.movie->syuryo_btn->currentFrame(), 1);
        r.untilLines();
        r.frames(3);
        r.rt.tap({540, 62});
        if (replay) {
            EXPECT_EQ(r.movie->stat, EndingMovie::FADE_OUT) << "ends from the first page";
            EXPECT_EQ(r.played("SE_CLICK"), 1);
        } else {
            EXPECT_EQ(r.movie->stat, EndingMovie::LINES) << "a tap there is a tap on the page";
            EXPECT_EQ(r.movie->end_txt->text(), "「あ」い");
        }
    }
}

TEST(EndingMovie, EachKindHasItsMusicAndTextColour) {
    struct Case {
        int ending;
        const char* tune;
        uint32_t text;
    };
    for (const Case& c : {Case{1, "BGM_BAD", 0xFFFFFF}, Case{2, "BGM_BAD", 0xFFFFFF}, Case{4, "BGM_NORMAL", endingpal::NORMAL_TEXT},
                          Case{5, "BGM_HAPPY", 0xFFFFFF}, Case{6, "BGM_HAPPY", 0xFFFFFF}}) {
        MovieRig r;
        r.movie->_play(1, c.ending, false);
        EXPECT_EQ(r.ctx->sound().nowBGM(), c.tune) << c.ending;
        EXPECT_EQ(r.movie->end_txt->format().color, c.text) << c.ending;
        EXPECT_EQ(r.movie->_haikei->currentFrame(), c.ending);
        EXPECT_EQ(r.movie->fadeMC->currentFrame(), c.ending);
    }
}

TEST(EndingMovie, HerNamesAreInTheAfterStory) {
    MovieRig r;
    r.data()[savekey::playerName][1] = "星野";
    r.data()[savekey::playerName][2] = "ひなた";
    r.movie->_play(1, 6, true);
    r.frames(10);
    r.tapScreen();
    EXPECT_EQ(r.movie->end_txt->text(), "星野とひなた");
}

TEST(EndingMovie, APageWiderThanTheScreenIsBrokenBeforeItIsTyped) {
    MovieRig r;
    r.movie->_play(1, 2, false);
    r.untilLines();
    const int len = r.movie->lineLength();
    ASSERT_GT(len, 30);
    // No pause where the layout broke the line: one character a frame to the end.
    EXPECT_EQ(r.untilTyped(1), 24);
    EXPECT_EQ(r.untilTyped(len), len - 1);
    EXPECT_GE(r.movie->end_txt->numLines(), 2);
    EXPECT_LE(r.movie->end_txt->textWidth(), EndingMovie::TEXT_WIDTH + 1);
    // The box was sized to the whole page before typing began.
    EXPECT_NEAR(r.movie->end_txt->x, -r.movie->end_txt->boxWidth() / 2, 1e-9);
}

// Pages of the length a long scene of talk makes: every "@" is an empty line between two.
TEST(EndingMovie, APageTallerThanItsRoomIsSetSmallerAndStaysOnTheStage) {
    auto lines = [](int n) {
        std::string page;
        for (int i = 0; i < n; ++i) page += (i ? "@" : "") + std::string("「呼んだよ。歌で」");
        return page;
    };
    struct Case {
        std::string page;
        bool photo;
        bool smaller;  // too tall for its room at the design's size
    };
    // 19 lines in the middle; 7 and 5 below the illustration, where the design's place would
    // put the foot of 5 lines under the stage's edge.
    for (const Case& c : {Case{lines(10), false, true}, Case{lines(4), true, true}, Case{lines(3), true, false}}) {
        MovieRig r;
        r.files.files["textfile/char1_End.txt"] = "たろう　バッド１\n" + std::string(c.photo ? "<Photo>" : "") + c.page + "\n";
        r.text.addFile("char1_End.txt");
        r.movie->_play(1, 1, false);
        r.untilLines();
        r.tapScreen();
        r.untilOk();
        const plat::Rect b = r.movie->end_txt->getBounds(nullptr);
        const double top = c.photo ? EndingMovie::LOWER_PAGE_TOP : EndingMovie::PAGE_TOP;
        EXPECT_GE(b.y, top - 1e-6) << c.page;
        EXPECT_LE(b.bottom(), EndingMovie::PAGE_BOTTOM + 1e-6) << c.page;
        const plat::TextFormat& f = r.movie->end_txt->format();
        EXPECT_EQ(f.size + f.leading < 27 + 12, c.smaller) << "set closer or smaller: " << c.page;
        EXPECT_GE(r.movie->end_txt->format().size, theme::TEXT_MIN);
        EXPECT_LE(r.movie->end_txt->textWidth(), EndingMovie::TEXT_WIDTH + 1);
    }
    // A page that fits keeps the design's size and place.
    MovieRig r;
    r.movie->_play(1, 1, false);
    r.untilLines();
    EXPECT_DOUBLE_EQ(r.movie->end_txt->format().size, 27);
    EXPECT_DOUBLE_EQ(r.movie->end_box->y, EndingMovie::BOX_MIDDLE_Y);
}

TEST(EndingMovie, ADamagedScriptShowsAnEmptyPageThatStillEnds) {
    MovieRig r;
    r.movie->_play(2, 1, false);  // no script for him at all
    r.untilLines();
    r.untilOk();
    r.tapScreen();
    EXPECT_EQ(r.movie->stat, EndingMovie::FADE_OUT);
}

}  // namespace
