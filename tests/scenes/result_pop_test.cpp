// The result popup: its texts and share texts, its picture and decorations by kind, buttons that
// act only from the animation's last frame, and the two layouts with and without ads.
#include "ending_rig.h"
#include "lib/bitmap_data_master.h"
#include "scenes/result_pop.h"

namespace {

using ending_test::Rig;

// The base Rig is built before `pop`, so `ctx` and `put` are ready when the popup is made. The
// tests drive the popup's loop by hand through this rig.
struct ResultRig : Rig {
    std::shared_ptr<ResultPop> pop = put(plat::make<ResultPop>(*ctx));
    // Steps the display first and then calls `_loop`, so the popup's logic sees the frame just
    // reached. It only goes forward: a frame already passed returns at once, and `f` must be a
    // frame the animation reaches, as the loop has no other exit.
    void toFrame(int f) {
        while (pop->currentFrame() < f) {
            frame();
            pop->_loop();
        }
    }
};

TEST(ResultPop, TextsAndShareTexts) {
    struct Case {
        int ending;
        const char* endmei;
        const char* title;
        const char* share;
    };
    // Ending 6 expects a space before the first tilde of its share text; the other three have
    // none.
    for (const Case& c : {Case{1, "バッドエンド１", "雨の港", "試験太郎 編:バッドエンド１~雨の港~"},
                          Case{4, "ノーマルエンド", "約束の春", "試験太郎 編:ノーマルエンド~約束の春~"},
                          Case{5, "ハッピーエンド", "灯台の下で", "試験太郎 編:ハッピーエンド~灯台の下で~"},
                          Case{6, "アフターストーリー", "ふたりの明日", "試験太郎 編:アフターストーリー ~ふたりの明日~"}}) {
        ResultRig r;
        r.pop->_start(1, c.ending);
        EXPECT_EQ(r.pop->charname->text(), "試験太郎 編");
        EXPECT_EQ(r.pop->endmei->text(), c.endmei);
        EXPECT_EQ(r.pop->titlename->text(), c.title);
        EXPECT_EQ(r.pop->shareText, c.share);
        // These four clips use the ending number as their frame, so ending 5 leaves each of them
        // on frame 5.
        for (plat::Clip* part : {r.pop->_haikei, r.pop->_obi, r.pop->fadeMC, r.pop->hagemi})
            EXPECT_EQ(part->currentFrame(), c.ending) << part->name;
    }
}

TEST(ResultPop, PictureAndDecorationsFollowTheKind) {
    struct Case {
        int ending, kind;
        bool bad, normal, happy;
    };
    // Several endings share a kind: 5 and 6 both map to kind 3 and expect the same picture and
    // decorations.
    for (const Case& c : {Case{2, 1, true, false, false}, Case{4, 2, false, true, false}, Case{5, 3, false, false, true},
                          Case{6, 3, false, false, true}}) {
        ResultRig r;
        r.pop->_start(1, c.ending);
        EXPECT_EQ(r.pop->charPicture->picture, r.main->bitmapDataMaster->getResultChar(1, c.kind)) << c.ending;
        EXPECT_EQ(r.pop->badAo->visible, c.bad);
        EXPECT_EQ(r.pop->nomalTen->visible, c.normal);
        for (auto* d : {r.pop->happyTen1, r.pop->happyTen2, r.pop->happyAo1, r.pop->happyAo2}) EXPECT_EQ(d->visible, c.happy);
    }
}

TEST(ResultPop, ButtonsActOnlyFromTheLastFrameAndCloseOnce) {
    ResultRig r;
    std::vector<std::string> lines, pictures;
    int reviews = 0;
    r.pop->onLineShare = [&](const std::string& t) { lines.push_back(t); };
    // Text and man are joined into one string, so a single comparison checks both arguments.
    r.pop->onPictureShare = [&](const std::string& t, int man) { pictures.push_back(t + "#" + std::to_string(man)); };
    r.pop->onReview = [&] { ++reviews; };
    r.pop->_start(1, 5);
    // 170 has to stay below LAST_FRAME, or the taps that follow would no longer be early ones.
    r.toFrame(170);
    // This count is compared again after the sharing, so no sound may start between frame 170 and
    // the last frame either.
    const size_t before = r.soundCount();
    for (auto* b : {r.pop->close_btn, r.pop->line_btn, r.pop->tw_btn, r.pop->review_btn}) r.tap(*b);
    EXPECT_EQ(r.pop->close_flg, 0);
    EXPECT_TRUE(lines.empty() && pictures.empty() && reviews == 0);
    EXPECT_EQ(r.soundCount(), before) << "early taps are ignored without a sound";

    r.toFrame(ResultPop::LAST_FRAME);
    // The extra frames prove that both clips rest on their last frame instead of running on or
    // wrapping round.
    r.frames(5);
    EXPECT_EQ(r.pop->currentFrame(), ResultPop::LAST_FRAME);
    EXPECT_EQ(r.pop->waku_matome->currentFrame(), ResultPop::WAKU_LAST_FRAME);
    r.tap(*r.pop->line_btn);
    r.tap(*r.pop->tw_btn);
    r.tap(*r.pop->review_btn);
    EXPECT_EQ(lines, std::vector<std::string>{"試験太郎 編:ハッピーエンド~灯台の下で~"});
    EXPECT_EQ(pictures, std::vector<std::string>{"試験太郎 編:ハッピーエンド~灯台の下で~#1"});
    EXPECT_EQ(reviews, 1);
    EXPECT_EQ(r.pop->lineShareFlg + r.pop->twShareFlg + r.pop->reviewFlg, 3);
    EXPECT_EQ(r.soundCount(), before) << "sharing makes no sound";

    r.tap(*r.pop->close_btn);
    EXPECT_EQ(r.pop->close_flg, 1);
    EXPECT_EQ(r.played("SE_CLICK"), 1);
    r.tap(*r.pop->close_btn);
    // Closing also shuts the share buttons, so `lines` keeps its single entry.
    r.tap(*r.pop->line_btn);
    EXPECT_EQ(r.played("SE_CLICK"), 1) << "a second close does nothing";
    EXPECT_EQ(lines.size(), 1u);
}

TEST(ResultPop, WithoutAdsTheShareBoxSitsLowAndNoAdStarts) {
    ResultRig r;
    r.pop->_start(1, 1);
    EXPECT_DOUBLE_EQ(r.pop->waku_matome->y, ResultPop::WAKU_Y);
    EXPECT_FALSE(r.pop->adwaku->visible);
    r.toFrame(ResultPop::LAST_FRAME);
    r.frames(3);
    EXPECT_EQ(r.ads.startsOf(ResultPop::AD_SLOT), 0);
}

TEST(ResultPop, WithAdsTheRectangleStartsWhenTheShareBoxIsIn) {
    ResultRig r;
    // Set before `_start`, because the layout is checked right after that call.
    r.ads.live = true;
    r.pop->_start(1, 4);
    EXPECT_DOUBLE_EQ(r.pop->waku_matome->y, ResultPop::WAKU_Y_ADS);
    EXPECT_TRUE(r.pop->adwaku->visible);
    // `toFrame` watches the popup's own frame, while the ad depends on the share box's, so this
    // loop steps by hand and halts one frame short. The next single step must then bring the start
    // count from 0 to 1.
    while (r.pop->waku_matome->currentFrame() < ResultPop::WAKU_LAST_FRAME - 1) {
        r.frame();
        r.pop->_loop();
    }
    EXPECT_EQ(r.ads.startsOf(ResultPop::AD_SLOT), 0);
    r.frame();
    r.pop->_loop();
    EXPECT_EQ(r.ads.startsOf(ResultPop::AD_SLOT), 1);
    EXPECT_EQ(r.ads.adSlots[ResultPop::AD_SLOT].over, r.pop->_ad);
    EXPECT_FALSE(r.ads.adSlots[ResultPop::AD_SLOT].reloaded);
    r.toFrame(ResultPop::LAST_FRAME);
    r.tap(*r.pop->close_btn);
    // Still one start although `_loop` kept running up to LAST_FRAME: the ad starts once, not on
    // every pass.
    EXPECT_EQ(r.ads.startsOf(ResultPop::AD_SLOT), 1);
    EXPECT_EQ(r.ads.stopsOf(ResultPop::AD_SLOT), 1);
}

TEST(ResultPop, BackToFrameOneAndOpenedAgain) {
    ResultRig r;
    r.pop->_start(1, 1);
    r.toFrame(ResultPop::LAST_FRAME);
    r.tap(*r.pop->close_btn);
    // What the game scene does once it has faded the popup out.
    r.pop->visible = false;
    r.pop->gotoAndStop(1);
    // The share box keeps its own frame position and is rewound separately from the popup.
    r.pop->waku_matome->gotoAndStop(1);
    r.pop->close_flg = 0;
    r.pop->_start(1, 5);
    r.frames(10);
    // The rewound popup plays again after `_start`: from frame 1, ten frames lead to 11.
    EXPECT_EQ(r.pop->currentFrame(), 11);
    r.tap(*r.pop->close_btn);
    // `close_flg` was cleared above, so 0 here shows that the early tap was ignored on the second
    // opening too.
    EXPECT_EQ(r.pop->close_flg, 0);
}

}  // namespace
