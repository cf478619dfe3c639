// The popups around the collection: the fragment popup, the reset popup and the two replay
// popups of the friend list, their states, refusals and layouts with and without ads.
#include "ending_rig.h"
#include "lib/bitmap_data_master.h"
#include "scenes/kakera_pop.h"
#include "scenes/reset_pop.h"
#include "scenes/saisei_pop.h"

namespace {

using ending_test::Rig;

// ---- the fragment popup ---------------------------------------------------------------------

TEST(KakeraPop, TheNewFragmentTakesTheNextSlotAfterThoseHeldBefore) {
    Rig r;
    // Endings 2 and 5 were collected before; ending 1 has just been recorded.
    r.collect(1, {2, 5, 1});
    auto pop = r.put(plat::make<KakeraPop>(*r.ctx));
    pop->_start(1, 1);
    auto& pics = *r.main->bitmapDataMaster;
    // Slots fill by count and not by ending number. Endings 2 and 5 fill slots 1 and 2, and slot 3
    // stays empty although ending 1 is already recorded, because the popup still has to bring that
    // piece in.
    EXPECT_TRUE(pop->kizon_kakera->filled(1));
    EXPECT_TRUE(pop->kizon_kakera->filled(2));
    EXPECT_FALSE(pop->kizon_kakera->filled(3));
    // The piece's picture goes with its slot: slot 1 shows getKakera(1, 1) although the endings
    // held are 2 and 5.
    EXPECT_EQ(pop->kizon_kakera->picture[1]->picture, pics.getKakera(1, 1));
    EXPECT_EQ(pop->kizon_kakera->picture[2]->picture, pics.getKakera(1, 2));
    // Three endings are recorded and the newest is one of them, so two came before it and the new
    // piece gets slot 3. Its picture follows the slot too, not the ending number 1.
    EXPECT_EQ(pop->newSlot, 3);
    EXPECT_EQ(pop->konkaiPicture->picture, pics.getKakera(1, 3));
    EXPECT_EQ(pop->char_txt->text(), "タロウ");
}

TEST(KakeraPop, ItsFramesItsSoundAndItsConfirmButton) {
    Rig r;
    r.collect(1, {3});
    auto pop = r.put(plat::make<KakeraPop>(*r.ctx));
    EXPECT_EQ(pop->currentFrame(), KakeraPop::IDLE_FRAME);
    // No _start yet, so the runtime's frames alone must not move the timeline off its resting
    // frame.
    r.frames(5);
    EXPECT_EQ(pop->currentFrame(), KakeraPop::IDLE_FRAME) << "it rests on frame 1";
    pop->_start(1, 3);
    EXPECT_EQ(pop->stat, KakeraPop::FADE_IN);
    EXPECT_EQ(pop->currentFrame(), 2);
    EXPECT_DOUBLE_EQ(pop->alpha, 0);
    int frames = 0;
    // One step of the game scene: the runtime's frame moves the timelines, then _loop moves the
    // popup's state. Both are needed, since the fades follow _loop while the entrance and the
    // sound follow the frames.
    auto step = [&] {
        r.frame();
        pop->_loop();
        ++frames;
    };
    while (pop->stat == KakeraPop::FADE_IN) step();
    // The fade from alpha 0 takes ten steps. Reaching SHOWN does not yet open the button, because
    // the entrance is still playing.
    EXPECT_EQ(frames, 10);
    // Too early: the cancel sound, nothing else.
    r.tap(*pop->_naka);
    EXPECT_EQ(r.lastSound(), "SE_CANCEL");
    EXPECT_EQ(pop->stat, KakeraPop::SHOWN);
    // The sound belongs to the frame of heart_matome, so the count is checked before each step: it
    // must be 0 right up to KAKERA_FRAME and 1 on arrival.
    while (pop->heart_matome->currentFrame() < KakeraPop::KAKERA_FRAME) {
        EXPECT_EQ(r.played("SE_KAKERA"), 0);
        step();
    }
    EXPECT_EQ(r.played("SE_KAKERA"), 1);
    while (pop->currentFrame() < KakeraPop::ENTRANCE_END - 1) step();
    // One frame before the end of the entrance the tap is still refused. The state is SHOWN both
    // before and after that point, so the button has to look at the frame as well as at the state.
    r.tap(*pop->_naka);
    EXPECT_EQ(pop->stat, KakeraPop::SHOWN);
    step();
    EXPECT_EQ(pop->currentFrame(), KakeraPop::ENTRANCE_END);
    // Runtime frames without _loop: the timeline has to stop by itself on ENTRANCE_END, and the
    // sound must not come a second time.
    r.frames(4);
    EXPECT_EQ(pop->currentFrame(), KakeraPop::ENTRANCE_END) << "it holds the end of its entrance";
    EXPECT_EQ(r.played("SE_KAKERA"), 1);

    r.tap(*pop->_naka);
    EXPECT_EQ(r.lastSound(), "SE_CLICK");
    EXPECT_EQ(pop->stat, KakeraPop::FADE_OUT);
    r.tap(*pop->_naka);
    EXPECT_EQ(r.lastSound(), "SE_CANCEL") << "a second tap while it fades";
    // The fade out takes ten steps as well. Nine leave _exsitFlg at 0; the tenth raises it, closes
    // the popup and hides it together, so whoever waits for the flag finds the popup already gone.
    for (int i = 0; i < 9; ++i) step();
    EXPECT_EQ(pop->_exsitFlg, 0);
    step();
    EXPECT_EQ(pop->_exsitFlg, 1);
    EXPECT_EQ(pop->stat, KakeraPop::CLOSED);
    EXPECT_FALSE(pop->visible);
}

TEST(KakeraPop, Layouts) {
    for (bool live : {false, true}) {
        Rig r;
        r.ads.live = live;
        r.collect(1, {4});
        auto pop = r.put(plat::make<KakeraPop>(*r.ctx));
        pop->_start(1, 4);
        // The frame around the ad and the shifted positions are set by _start, long before the ad
        // itself starts at AD_FRAME.
        EXPECT_EQ(pop->ad_waku->visible, live);
        EXPECT_DOUBLE_EQ(pop->text_matome->y, live ? KakeraPop::TEXT_Y_ADS : KakeraPop::TEXT_Y);
        EXPECT_DOUBLE_EQ(pop->heart_matome->y, live ? KakeraPop::HEART_Y_ADS : KakeraPop::HEART_Y);
        // Stops one frame short of AD_FRAME to show that the ad has not been started early, even
        // when ads are live.
        while (pop->currentFrame() < KakeraPop::AD_FRAME - 1) {
            r.frame();
            pop->_loop();
        }
        EXPECT_EQ(r.ads.startsOf(KakeraPop::AD_SLOT), 0);
        // A hundred further steps run well past AD_FRAME. The count must end at 1 and not grow
        // with the frames, so the start happens once and is not repeated while the popup rests.
        for (int i = 0; i < 100; ++i) {
            r.frame();
            pop->_loop();
        }
        EXPECT_EQ(r.ads.startsOf(KakeraPop::AD_SLOT), live ? 1 : 0);
    }
}

// ---- the reset popup ------------------------------------------------------------------------

TEST(ResetPop, NoFadesItOutAndYesAsksForTheReset) {
    Rig r;
    auto pop = r.put(plat::make<ResetPop>(*r.ctx));
    pop->_open(1);
    EXPECT_EQ(pop->name_txt->text(), "タロウ");
    EXPECT_EQ(pop->stat, ResetPop::FADE_IN);
    // While it fades in the buttons do nothing, without a sound.
    r.tap(*pop->yes_btn);
    EXPECT_EQ(pop->_is_ok, 0);
    EXPECT_EQ(r.soundCount(), 0u);
    // This popup's fade needs _loop alone; no runtime frame is run here.
    for (int i = 0; i < 10; ++i) pop->_loop();
    EXPECT_EQ(pop->stat, ResetPop::SHOWN);

    r.tap(*pop->no_btn);
    EXPECT_EQ(r.lastSound(), "SE_CLICK");
    EXPECT_EQ(pop->stat, ResetPop::FADE_OUT);
    for (int i = 0; i < 10; ++i) pop->_loop();
    EXPECT_EQ(pop->stat, ResetPop::CLOSED);
    EXPECT_FALSE(pop->visible);

    // The same popup is opened again after it closed, so _open has to start the fade over from a
    // finished state.
    pop->_open(1);
    for (int i = 0; i < 10; ++i) pop->_loop();
    r.tap(*pop->yes_btn);
    // Yes only raises the flag and leaves the popup standing; acting on the flag and taking the
    // popup away is left to the caller.
    EXPECT_EQ(pop->_is_ok, 1);
    EXPECT_EQ(pop->stat, ResetPop::SHOWN) << "it does not fade by itself";
    r.tap(*pop->yes_btn);
    r.tap(*pop->no_btn);
    // The two clicks are the earlier no and the first yes. The second yes and the no after it add
    // none, so the answer cannot be changed once given.
    EXPECT_EQ(r.played("SE_CLICK"), 2) << "no further answer once yes was given";
    EXPECT_EQ(pop->stat, ResetPop::SHOWN);
}

TEST(ResetPop, Layouts) {
    for (bool live : {false, true}) {
        Rig r;
        r.ads.live = live;
        auto pop = r.put(plat::make<ResetPop>(*r.ctx));
        pop->_open(1);
        EXPECT_EQ(pop->_adWaku->visible, live);
        EXPECT_DOUBLE_EQ(pop->name_txt->y, live ? ResetPop::NAME_Y_ADS : ResetPop::NAME_Y);
        EXPECT_DOUBLE_EQ(pop->_bunsyo->y, live ? ResetPop::QUESTION_Y_ADS : ResetPop::QUESTION_Y);
        // The button is measured by its bounds and not by its own y, so the place is compared
        // within 2 pixels.
        EXPECT_NEAR(pop->yes_btn->getBounds(nullptr).y, live ? ResetPop::BUTTONS_Y_ADS : ResetPop::BUTTONS_Y, 2);
        // Unlike the fragment popup, this one starts its ad as soon as it opens, before the fade
        // in has run.
        EXPECT_EQ(r.ads.startsOf(ResetPop::AD_SLOT), live ? 1 : 0);
        for (int i = 0; i < 10; ++i) pop->_loop();
        r.tap(*pop->no_btn);
        // The stop is expected in both layouts: without ads there were 0 starts, yet closing still
        // asks for one stop.
        EXPECT_EQ(r.ads.stopsOf(ResetPop::AD_SLOT), 1);
    }
}

// ---- the replay popups ----------------------------------------------------------------------

template <class P>
int runToReady(Rig& r, P& pop) {
    // Steps a replay popup until its flight is over and answers the number of steps. The cap of
    // 200 keeps a popup that never gets READY from hanging the test; the checks after the call
    // then fail instead.
    int n = 0;
    while (pop.stat != SaiseiPopBase::READY && n < 200) {
        pop._loop();
        r.frame();
        ++n;
    }
    return n;
}

TEST(StoSaiseiPop, ThePictureFliesFromTheThumbnailAndReplayIsAsked) {
    struct Case {
        int ending;
        double scale;
    };
    // Ending 2 and ending 5 start from thumbnails of different scales, so one of each is tried.
    for (const Case& c : {Case{2, StoSaiseiPop::PHOTO_SCALE_BAD}, Case{5, StoSaiseiPop::PHOTO_SCALE}}) {
        Rig r;
        auto pop = r.put(plat::make<StoSaiseiPop>(*r.ctx));
        pop->_open(1, c.ending, {120, 700});
        EXPECT_EQ(pop->stat, SaiseiPopBase::FADE_IN);
        // The picture starts exactly on the point handed to _open, at the thumbnail's scale, so
        // that it seems to lift off the list.
        EXPECT_DOUBLE_EQ(pop->photoContainer->x, 120);
        EXPECT_DOUBLE_EQ(pop->photoContainer->y, 700);
        EXPECT_DOUBLE_EQ(pop->photoContainer->scaleX, c.scale);
        EXPECT_EQ(pop->photo->picture, r.main->bitmapDataMaster->getEndImage(1, c.ending));
        EXPECT_FALSE(pop->btn1->visible);
        EXPECT_EQ(pop->title_name->text(), c.ending == 2 ? "～空いた席～" : "～灯台の下で～");
        EXPECT_EQ(pop->title_text->text(), c.ending == 2 ? "試験太郎:バッドエンド２" : "試験太郎:ハッピーエンド");
        runToReady(r, *pop);
        // The flight may end just short of its target, so the place is checked within one pixel
        // and the scale against 0.97 instead of 1.
        EXPECT_NEAR(pop->photoContainer->x, StoSaiseiPop::TARGET.x, 1);
        EXPECT_NEAR(pop->photoContainer->y, StoSaiseiPop::TARGET.y, 1);
        EXPECT_GT(pop->photoContainer->scaleX, 0.97);
        EXPECT_DOUBLE_EQ(pop->dialog->alpha, 1);
        EXPECT_TRUE(pop->btn1->visible && pop->btn2->visible);
        EXPECT_EQ(r.ads.startsOf(SaiseiPopBase::AD_SLOT), 0);

        r.tap(*pop->btn1);
        EXPECT_EQ(r.lastSound(), "SE_CLICK");
        // The request for the replay is raised by the tap itself, while the popup is still fading.
        // From then on the other button is refused, so a late tap cannot take it back.
        EXPECT_EQ(pop->endStartFlg, 1);
        EXPECT_EQ(pop->stat, SaiseiPopBase::FADE_OUT);
        r.tap(*pop->btn2);
        EXPECT_EQ(r.lastSound(), "SE_CANCEL");
        for (int i = 0; i < 10; ++i) pop->_loop();
        EXPECT_EQ(pop->stat, SaiseiPopBase::CLOSED);
        EXPECT_FALSE(pop->visible);
    }
}

TEST(StoSaiseiPop, WithAdsTheDialogSitsHigherAndShowsTheInFeedAd) {
    Rig r;
    r.ads.live = true;
    auto pop = r.put(plat::make<StoSaiseiPop>(*r.ctx));
    pop->_open(1, 4, {500, 800});
    EXPECT_DOUBLE_EQ(pop->title_text->y, StoSaiseiPop::TITLE_Y_ADS);
    EXPECT_DOUBLE_EQ(pop->title_name->y, StoSaiseiPop::NAME_Y_ADS);
    EXPECT_DOUBLE_EQ(pop->saisei_txt->y, StoSaiseiPop::SAISEI_Y_ADS);
    runToReady(r, *pop);
    EXPECT_NEAR(pop->photoContainer->y, StoSaiseiPop::TARGET_ADS.y, 1);
    EXPECT_EQ(r.ads.startsOf(SaiseiPopBase::AD_SLOT), 1);
    // The second button closes without asking for a replay, and the ad stops on the tap, not at
    // the end of the fade.
    r.tap(*pop->btn2);
    EXPECT_EQ(pop->endStartFlg, 0);
    EXPECT_EQ(r.ads.stopsOf(SaiseiPopBase::AD_SLOT), 1);
    // Called with the fade out just begun: _reset skips the rest of it, hides the popup and leaves
    // alpha at 1.
    pop->_reset();
    EXPECT_EQ(pop->stat, SaiseiPopBase::CLOSED);
    EXPECT_FALSE(pop->visible);
    EXPECT_DOUBLE_EQ(pop->alpha, 1);
}

TEST(AftSaiseiPop, LockedWithFourEndings) {
    Rig r;
    // Ending 3 is missing, yet the heart shows pieces 1 to 4 and leaves the fifth empty: it counts
    // the endings and does not show which one is lacking.
    r.collect(1, {1, 2, 4, 5});
    auto pop = r.put(plat::make<AftSaiseiPop>(*r.ctx));
    pop->_open(1, 6, {480, 600});
    EXPECT_FALSE(pop->unlocked);
    EXPECT_EQ(pop->title_text->text(), "試験太郎:アフターストーリー");
    EXPECT_EQ(pop->title_name->text(), "まだ解放されていません");
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(pop->_heart->filled(k), k <= 4) << k;
    EXPECT_FALSE(pop->saisei_txt->visible);
    EXPECT_TRUE(pop->setumei_txt->visible);
    EXPECT_FALSE(pop->photoContainer->visible);
    // The replay button is darkened but still takes taps, which is why the refusal below can be
    // heard.
    EXPECT_DOUBLE_EQ(pop->btn1->brightness(), -0.3);
    EXPECT_EQ(pop->_heart->currentFrame(), 1);
    runToReady(r, *pop);
    // While locked, the heart flies in place of the picture, from (480, 600) to (320, 134).
    EXPECT_NEAR(pop->heartContainer->x, 320, 1);
    EXPECT_NEAR(pop->heartContainer->y, 134, 1);
    EXPECT_DOUBLE_EQ(pop->heartContainer->scaleX, 1) << "the heart flies without scaling";
    r.tap(*pop->btn1);
    EXPECT_EQ(r.lastSound(), "SE_CANCEL");
    EXPECT_EQ(pop->endStartFlg, 0);
    EXPECT_EQ(pop->stat, SaiseiPopBase::READY) << "it stays";
    r.tap(*pop->btn2);
    EXPECT_EQ(r.lastSound(), "SE_CLICK");
    EXPECT_EQ(pop->stat, SaiseiPopBase::FADE_OUT);
}

TEST(AftSaiseiPop, UnlockedWithFiveEndings) {
    Rig r;
    r.collect(1, {1, 2, 3, 4, 5});
    auto pop = r.put(plat::make<AftSaiseiPop>(*r.ctx));
    pop->_open(1, 6, {480, 600});
    EXPECT_TRUE(pop->unlocked);
    EXPECT_EQ(pop->title_name->text(), "～ふたりの明日～");
    for (int k = 1; k <= 5; ++k) EXPECT_TRUE(pop->_heart->filled(k));
    EXPECT_TRUE(pop->saisei_txt->visible);
    EXPECT_FALSE(pop->setumei_txt->visible);
    EXPECT_TRUE(pop->photoContainer->visible);
    EXPECT_EQ(pop->photo->picture, r.main->bitmapDataMaster->getEndImage(1, 6));
    EXPECT_DOUBLE_EQ(pop->btn1->brightness(), 0);
    runToReady(r, *pop);
    EXPECT_DOUBLE_EQ(pop->photoContainer->alpha, 1);
    r.tap(*pop->btn1);
    EXPECT_EQ(r.lastSound(), "SE_CLICK");
    EXPECT_EQ(pop->endStartFlg, 1);
}

TEST(AftSaiseiPop, Layouts) {
    for (bool live : {false, true}) {
        Rig r;
        r.ads.live = live;
        r.collect(1, {1, 2, 3, 4, 5});
        auto pop = r.put(plat::make<AftSaiseiPop>(*r.ctx));
        pop->_open(1, 6, {480, 600});
        // Checked straight after _open: here the picture stands at its final height from the start
        // and does not fly as on the other replay popup.
        EXPECT_DOUBLE_EQ(pop->photoContainer->y, live ? AftSaiseiPop::PHOTO_Y_ADS : AftSaiseiPop::PHOTO_Y);
        EXPECT_DOUBLE_EQ(pop->title_text->y, live ? AftSaiseiPop::TITLE_Y_ADS : AftSaiseiPop::TITLE_Y);
        EXPECT_DOUBLE_EQ(pop->title_name->y, live ? AftSaiseiPop::NAME_Y_ADS : AftSaiseiPop::NAME_Y);
        EXPECT_DOUBLE_EQ(pop->saisei_txt->y, live ? AftSaiseiPop::SAISEI_Y_ADS : AftSaiseiPop::SAISEI_Y);
        EXPECT_DOUBLE_EQ(pop->setumei_txt->y, live ? AftSaiseiPop::SETUMEI_Y_ADS : AftSaiseiPop::SETUMEI_Y);
        runToReady(r, *pop);
        // The question stands clear above the two buttons, as on the ending's replay popup.
        for (plat::DisplayObject* b : {pop->btn1, pop->btn2})
            EXPECT_GE(b->getBounds(nullptr).y - pop->saisei_txt->getBounds(nullptr).bottom(), 12) << (live ? "with ads" : "without");
        EXPECT_EQ(r.ads.startsOf(SaiseiPopBase::AD_SLOT), live ? 1 : 0);
    }
}

}  // namespace
