// Renders the friend list (fresh, and with endings collected), a profile and the timeline with
// text, picture and advertising posts to PNG files for people to look at, on the stage's own
// proportions, a tall 9:16 phone and a wide 3:4 tablet. Runs only when TOVELIA_SHOTS names a
// folder. The bars are stand-ins for the game scene's header and footer.
#include <gtest/gtest.h>

#include <filesystem>

#include "lib/art_kit.h"
#include "screens/friend_list.h"
#include "screens/friend_mc.h"
#include "screens/time_line.h"
#include "screens/touch_prof.h"
#include "screens_rig.h"

namespace {

using screens_test::Rig;

// An unset variable and an empty one both give an empty path, which is what each test checks
// before it skips itself.
std::filesystem::path shotDir() {
    const char* d = std::getenv("TOVELIA_SHOTS");
    return d && *d ? std::filesystem::path(d) : std::filesystem::path();
}

// A title on the header and four tab labels on the footer, as the game scene draws them.
void dressBars(Rig& rig, const std::string& title, int tab) {
    auto t = artkit::label(title, theme::TEXT_TITLE, theme::PAPER, true, 640);
    t->y = rig.header->getBounds(nullptr).bottom() - 48 - t->textHeight() / 2;
    rig.header->addChild(t.get());
    const char* tabs[] = {"友だち", "トーク", "タイムライン", "おすすめ"};
    // Read before anything is added to the footer, so it is the top of the plain bar. The value is
    // in stage coordinates but serves as a local one below, which works because the bar itself is
    // never moved from the origin.
    const double top = rig.footer->getBounds(nullptr).top();
    rig.footer->graphics.beginFill(theme::PAPER);
    rig.footer->graphics.drawRect(-rig.display.marginX(), top, rig.display.displayWidth, 200);
    rig.footer->graphics.beginFill(theme::LINE);
    rig.footer->graphics.drawRect(-rig.display.marginX(), top, rig.display.displayWidth, 2);
    for (int i = 0; i < 4; ++i) {
        // Tabs count from 1 and the loop from 0. Each tab is 160 units wide, so the dots sit at x
        // = 80, 240, 400 and 560.
        const bool on = i + 1 == tab;
        rig.footer->graphics.beginFill(on ? theme::ROSE : theme::LINE);
        rig.footer->graphics.drawCircle(80 + i * 160, top + 38, 16);
        auto l = artkit::label(tabs[i], theme::TEXT_MIN, on ? theme::ROSE : theme::MUTED, on, 160);
        l->x = i * 160;
        l->y = top + 62;
        rig.footer->addChild(l.get());
    }
    rig.footer->graphics.endFill();
}

// w and h are the display in stage units, pw and ph the size of the PNG in pixels. The suffix goes
// into the file name and must differ per shape, or a later shape overwrites the pictures of an
// earlier one.
struct Screen {
    double w, h;
    int pw, ph;
    const char* suffix;
};
const Screen kScreens[] = {{640, 960, 640, 960, ""}, {640, 1138, 540, 960, "_9x16"}, {720, 960, 720, 960, "_3x4"}};

// Fills the save record with a mix of cases: man 2 has all five endings, men 1, 3 and 5 some, men
// 4 and 6 none. Row 0 and column 0 of the table are padding, as both men and endings count from 1.
void collectEndings(Rig& rig) {
    plat::Value& d = rig.data();
    const int seen[7][6] = {{}, {0, 1, 0, 0, 1, 0}, {0, 1, 1, 1, 1, 1}, {0, 0, 1, 0, 0, 1}, {}, {0, 0, 0, 0, 1, 0}, {}};
    for (int c = 1; c <= 6; ++c)
        for (int e = 1; e <= 5; ++e) d[savekey::charEndComp][c][e] = seen[c][e];
    d[savekey::gameOverNoArray][1] = 4;
    d[savekey::gameOverNoArray][3] = 2;
    d[savekey::gameOverNoArray][5] = 5;
    d[savekey::tutEnd][5] = 1;
}

// The pictures are not compared with anything; the test fails only if one cannot be written or the
// profile does not finish opening.
TEST(ScreensLook, RendersTheFriendListAndAProfile) {
    if (shotDir().empty()) GTEST_SKIP() << "set TOVELIA_SHOTS to a folder";
    for (const Screen& s : kScreens) {
        for (bool endings : {false, true}) {
            // The display size is fixed when the rig is built and dressBars draws onto its bars,
            // so every combination gets a new one.
            Rig rig(s.w, s.h);
            if (endings) collectEndings(rig);
            dressBars(rig, "友だち（６人）", 1);
            auto list = plat::make<FriendList>(*rig.ctx);
            rig.show(list);
            list->_open();
            rig.rt.runFrames(10);
            const std::string base = (shotDir() / "friends_").string();
            EXPECT_TRUE(rig.rt.screenshot(base + (endings ? "endings" : "fresh") + s.suffix + ".png", s.pw, s.ph));
            if (endings) {
                list->_container->y -= 420;
                rig.rt.runFrames(1);
                EXPECT_TRUE(rig.rt.screenshot(base + "endings_scrolled" + s.suffix + ".png", s.pw, s.ph));
            }
        }
        Rig rig(s.w, s.h);
        dressBars(rig, "友だち（６人）", 1);
        auto list = plat::make<FriendList>(*rig.ctx);
        rig.show(list);
        list->_open();
        auto prof = plat::make<touchProf>(*rig.ctx);
        // Added last and so on top of the bars, while show() puts the list at the bottom of the
        // stage.
        rig.rt.stage->addChild(prof.get());
        for (int c : {1, 5, 6}) {
            prof->_open(c);
            // The fade is stepped by hand, with no frames run; twelve steps must be enough to
            // reach SHOWN.
            for (int i = 0; i < 12; ++i) prof->_fade();
            EXPECT_EQ(prof->stat, touchProf::SHOWN);
            EXPECT_TRUE(rig.rt.screenshot((shotDir() / ("profile_" + std::to_string(c) + s.suffix + ".png")).string(), s.pw, s.ph));
        }
    }
}

TEST(ScreensLook, RendersTheTimeline) {
    if (shotDir().empty()) GTEST_SKIP() << "set TOVELIA_SHOTS to a folder";
    for (const Screen& s : kScreens) {
        for (bool live : {true, false}) {
            Rig rig(s.w, s.h);
            // Set before the timeline exists, so that it gets the same answer from sinsaCheck()
            // for the whole pass.
            rig.ads.live = live;
            dressBars(rig, "タイムライン", 3);
            auto tl = plat::make<TimeLine>(*rig.ctx, rig.header.get(), rig.footer.get());
            rig.show(tl);
            TimeLineFeed feed;
            feed.posts = {{1, 2, "21:40"}, {0, 0, "21:10"}, {1, 4, "20:55"}, {1, 6, "9:05"}, {2, 12, "8:30"}};
            tl->_sinsa_zizenCheck();
            tl->setFeed(feed);
            tl->_open();
            rig.rt.runFrames(2);
            const std::string base = (shotDir() / (live ? "timeline_ads_" : "timeline_")).string();
            EXPECT_TRUE(rig.rt.screenshot(base + "top" + s.suffix + ".png", s.pw, s.ph));
            // Moves the content up directly instead of dragging it; the frame after it lets the
            // screen react before the picture is taken.
            tl->_container->y -= 700;
            rig.rt.runFrames(1);
            EXPECT_TRUE(rig.rt.screenshot(base + "scrolled" + s.suffix + ".png", s.pw, s.ph));
        }
    }
    // Last, a timeline with no posts, at the stage's own size only.
    Rig rig;
    dressBars(rig, "タイムライン", 3);
    auto tl = plat::make<TimeLine>(*rig.ctx, rig.header.get(), rig.footer.get());
    rig.show(tl);
    tl->setFeed({});
    tl->_open();
    EXPECT_TRUE(rig.rt.screenshot((shotDir() / "timeline_empty.png").string(), 640, 960));
}

}  // namespace
