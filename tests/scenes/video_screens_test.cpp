// Renders the video popup in its three cases, the sponsored clip's scenes, the reward popup and
// the settings (list and tiles) on 9:16 and 3:4 windows, into the temporary folder for people to
// look at (video_*.png, clip_*.png, settings_*.png).
#include <filesystem>

#include "video_rig.h"

using video_test::Rig;

TEST(VideoScreens, RenderThePopupsTheClipAndTheSettings) {
    const auto dir = std::filesystem::temp_directory_path();
    const struct {
        const char* name;
        int w, h;
    } windows[] = {{"9x16", 720, 1280}, {"3x4", 768, 1024}};
    for (const auto& win : windows) {
        const std::string tag = win.name;
        Rig rig(win.w, win.h);
        rig.data()[savekey::tickeSu] = 2;
        // In a talk, choosing a reply, with tickets.
        rig.openDoga(2, DogaPop::KAIWA_POP, 1, 0);
        EXPECT_TRUE(rig.rt.screenshot(dir / ("video_tickets_" + tag + ".png"), win.w, win.h));
        // From the friend list: the cover.
        rig.openDoga(4, 1);
        EXPECT_TRUE(rig.rt.screenshot(dir / ("video_cover_" + tag + ".png"), win.w, win.h));
        // The clip, a few moments of each scene and its end card.
        rig.tap(*rig.doga->parts.miruBtn);
        const int marks[] = {60, 200, 360, 470};
        int at = 0;
        for (int m : marks) {
            rig.step(m - at);
            at = m;
            EXPECT_TRUE(rig.rt.screenshot(dir / ("clip_" + std::to_string(m) + "_" + tag + ".png"), win.w, win.h));
        }
        rig.step(30);
        rig.clip()->close();
        rig.step(1);
        // The reward popup over the popup in its wait.
        EXPECT_TRUE(rig.rt.screenshot(dir / ("video_reward_" + tag + ".png"), win.w, win.h));
        rig.tap(*rig.doga->ticketGet_pop->parts.back_btn);
        rig.step(25);
        rig.rt.clock.advance(600 * 1000);
        rig.step(1);
        EXPECT_TRUE(rig.rt.screenshot(dir / ("video_wait_" + tag + ".png"), win.w, win.h));
        rig.doga->_close();
        // The settings, as a list and beside an ad.
        SetteiPop& s = rig.openSettei();
        EXPECT_TRUE(rig.rt.screenshot(dir / ("settings_" + tag + ".png"), win.w, win.h));
        layoutSetteiArt(s.parts, true);
        rig.rt.runFrames(1);
        EXPECT_TRUE(rig.rt.screenshot(dir / ("settings_ad_" + tag + ".png"), win.w, win.h));
    }
}
