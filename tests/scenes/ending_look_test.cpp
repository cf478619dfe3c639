// Renders the ending screens to PNG files for people to look at: each effect at its key frames,
// the movie on a plain and on a photo page, the result popup in both ad layouts and each popup,
// on a 9:16 and on a 3:4 screen. Runs only when TOVELIA_SHOTS names a folder.
#include <cstdlib>

#include "ending_rig.h"
#include "scenes/ending_effects.h"
#include "scenes/ending_movie.h"
#include "scenes/kakera_pop.h"
#include "scenes/reset_pop.h"
#include "scenes/result_pop.h"
#include "scenes/saisei_pop.h"

namespace {

using ending_test::Rig;

// An unset and an empty variable both give an empty path, which the tests below take as the sign
// to skip.
std::filesystem::path shots() {
    const char* d = std::getenv("TOVELIA_SHOTS");
    return d && *d ? std::filesystem::path(d) : std::filesystem::path();
}

// The name becomes part of the picture's file name; tall and wide are handed to the rig to shape
// its screen.
struct Screen {
    const char* name;
    bool tall, wide;
};
const Screen kScreens[] = {{"916", true, false}, {"34", false, true}};

// The real game's story tables, so that the pictures show real pages.
struct RealRig : Rig {
    // Replaces the context the base rig made with one built from the main scene's own parts,
    // except for the ads, which stay the rig's so that ads.live still decides the layout. Popups
    // take *r.ctx when they are made, so this has to happen first.
    RealRig(bool tall, bool wide) : Rig(tall, wide) {
        SceneContext& c = main->sceneContext();
        ctx = std::make_unique<SceneContext>(c.click(), c.sound(), c.pictures(), c.so(), c.tables(), c.text(), c.nav(), ads,
                                             c.display(), c.next_pop(), c.services());
        data()[savekey::playerName][1] = "星野";
        data()[savekey::playerName][2] = "ひなた";
    }
    // Takes the name without folder or extension. A picture that cannot be written fails the test.
    void shoot(const std::string& name) { EXPECT_TRUE(rt.screenshot(shots() / (name + ".png"))); }
};

TEST(EndingLook, Effects) {
    if (shots().empty()) GTEST_SKIP() << "set TOVELIA_SHOTS to a folder";
    for (const Screen& s : kScreens) {
        RealRig r(s.tall, s.wide);
        auto bad = r.put(plat::make<BadEffect>(*r.ctx));
        auto normal = r.put(plat::make<NomalEffect>(*r.ctx));
        auto happy = r.put(plat::make<HappyEffect>(*r.ctx));
        bad->_start();
        // The frames are jumped to, not played, so a picture does not depend on timing. The last
        // number in each of the three lists is the effect's last frame, where its cover fills the
        // screen.
        for (int f : {20, 44, 62, 80, 100, 130}) {
            bad->gotoAndStop(f);
            r.shoot(std::string("effect_bad_") + s.name + "_" + std::to_string(f));
        }
        // Closing hides the effect; left open, its cover would lie in the pictures of the next
        // one.
        bad->_close();
        normal->_start();
        for (int f : {20, 45, 70, 95, 115}) {
            normal->gotoAndStop(f);
            r.shoot(std::string("effect_normal_") + s.name + "_" + std::to_string(f));
        }
        normal->_close();
        happy->_start();
        for (int f : {24, 50, 75, 100, 130, 155}) {
            happy->gotoAndStop(f);
            r.shoot(std::string("effect_happy_") + s.name + "_" + std::to_string(f));
        }
    }
}

TEST(EndingLook, Movie) {
    if (shots().empty()) GTEST_SKIP() << "set TOVELIA_SHOTS to a folder";
    for (const Screen& s : kScreens) {
        for (int e : {1, 4, 5, 6}) {
            RealRig r(s.tall, s.wide);
            auto movie = r.put(plat::make<EndingMovie>(*r.ctx));
            // Ending 6 is played as a replay, so its pictures also show the end button.
            movie->_play(1, e, e == 6);
            // The cover takes 50 frames to lift and the first character comes 24 later, so after
            // 80 the typing has barely begun. The tap below then fills in the whole page for the
            // picture.
            for (int i = 0; i < 80; ++i) {
                r.frame();
                movie->_loop();
            }
            auto tap = [&] { r.rt.tap({320, 600}); };
            tap();
            r.shoot("movie_" + std::to_string(e) + "_" + s.name + "_plain");
            // On to the first photo page.
            for (int guard = 0; guard < 40 && !movie->photoLine; ++guard) {
                // The first tap completes the page, and 30 frames outlast what is left of its
                // 24-frame pause. The second tap moves on, and 30 frames cover the 25-frame fade
                // of the old text. After 40 rounds without a photo page the loop gives up.
                tap();
                for (int i = 0; i < 30; ++i) {
                    r.frame();
                    movie->_loop();
                }
                tap();
                for (int i = 0; i < 30; ++i) {
                    r.frame();
                    movie->_loop();
                }
            }
            // The illustration needs 20 frames to fade in, so 24 bring it to full strength before
            // the tap completes the text.
            for (int i = 0; i < 24; ++i) {
                r.frame();
                movie->_loop();
            }
            tap();
            r.shoot("movie_" + std::to_string(e) + "_" + s.name + "_photo");
        }
    }
}

TEST(EndingLook, ResultAndPopups) {
    if (shots().empty()) GTEST_SKIP() << "set TOVELIA_SHOTS to a folder";
    for (const Screen& s : kScreens) {
        for (bool live : {false, true}) {
            const std::string tag = std::string(s.name) + (live ? "_ads" : "");
            for (int e : {1, 4, 5}) {
                RealRig r(s.tall, s.wide);
                r.ads.live = live;
                auto pop = r.put(plat::make<ResultPop>(*r.ctx));
                // The character varies with the ending: 2 + e % 3 gives 3 for endings 1 and 4, and
                // 4 for ending 5.
                pop->_start(2 + e % 3, e);
                pop->gotoAndStop(60);
                r.shoot("result_" + std::to_string(e) + "_" + tag + "_60");
                pop->gotoAndStop(ResultPop::LAST_FRAME);
                // waku_matome has a timeline of its own with a different last frame, so it is set
                // apart from the popup.
                pop->waku_matome->gotoAndStop(ResultPop::WAKU_LAST_FRAME);
                r.shoot("result_" + std::to_string(e) + "_" + tag);
            }
            {
                RealRig r(s.tall, s.wide);
                r.ads.live = live;
                r.collect(1, {2, 5, 1});
                auto pop = r.put(plat::make<KakeraPop>(*r.ctx));
                pop->_start(1, 1);
                // _start leaves the popup at alpha 0 and no _loop runs here to fade it in; without
                // this line the pictures would not show it.
                pop->alpha = 1;
                for (int f : {60, 92, KakeraPop::ENTRANCE_END}) {
                    pop->gotoAndStop(f);
                    pop->heart_matome->gotoAndStop(f);
                    // The text's timeline is held at 30 at most: frames 60 and 92 of the popup
                    // both give 30.
                    pop->text_matome->gotoAndStop(std::min(f, 30));
                    r.shoot("kakera_" + tag + "_" + std::to_string(f));
                }
            }
            {
                RealRig r(s.tall, s.wide);
                r.ads.live = live;
                auto pop = r.put(plat::make<ResetPop>(*r.ctx));
                pop->_open(3);
                for (int i = 0; i < 10; ++i) pop->_loop();
                r.shoot("reset_" + tag);
            }
            {
                RealRig r(s.tall, s.wide);
                r.ads.live = live;
                auto pop = r.put(plat::make<StoSaiseiPop>(*r.ctx));
                pop->_open(4, 5, {160, 700});
                // After 14 steps the picture is caught on its way; the 60 that follow bring it to
                // its place.
                for (int i = 0; i < 14; ++i) pop->_loop();
                r.shoot("sto_" + tag + "_flying");
                for (int i = 0; i < 60; ++i) pop->_loop();
                r.shoot("sto_" + tag);
            }
            for (bool all : {false, true}) {
                RealRig r(s.tall, s.wide);
                r.ads.live = live;
                // The locked picture leaves out ending 2, so four pieces of the heart are filled;
                // all five endings unlock the after story.
                if (all) r.collect(5, {1, 2, 3, 4, 5});
                else r.collect(5, {1, 3, 4, 5});
                auto pop = r.put(plat::make<AftSaiseiPop>(*r.ctx));
                pop->_open(5, 6, {480, 640});
                for (int i = 0; i < 80; ++i) {
                    pop->_loop();
                    r.frame();
                }
                r.shoot(std::string("aft_") + (all ? "open_" : "locked_") + tag);
            }
        }
    }
}

}  // namespace
