// The three effects that open an ending: each plays once from frame 1 with its sound, stops on
// its last frame covered in the colour the movie starts from, and closes back to frame 1.
#include "ending_rig.h"
#include "scenes/ending_effects.h"
#include "scenes/ending_palette.h"

namespace {

using ending_test::Rig;

struct EffectCase {
    const char* name;
    std::function<std::shared_ptr<EndingEffect>(SceneContext&)> make;
    int last;
    const char* sound;
};

class EndingEffectTest : public ::testing::TestWithParam<EffectCase> {};

TEST_P(EndingEffectTest, PlaysOnceWithItsSoundAndHoldsOnItsLastFrame) {
    Rig rig;
    const EffectCase& c = GetParam();
    auto fx = rig.put(c.make(*rig.ctx));
    EXPECT_FALSE(fx->visible);
    rig.frames(5);
    EXPECT_EQ(fx->currentFrame(), 1) << "a hidden effect waits on frame 1";

    fx->_start();
    EXPECT_TRUE(fx->visible);
    EXPECT_DOUBLE_EQ(fx->x, 320);
    EXPECT_DOUBLE_EQ(fx->y, 440);
    EXPECT_EQ(rig.played(c.sound), 1);
    rig.frames(c.last - 2);
    EXPECT_EQ(fx->currentFrame(), c.last - 1);
    rig.frame();
    EXPECT_EQ(fx->currentFrame(), c.last);
    rig.frames(30);
    EXPECT_EQ(fx->currentFrame(), c.last) << "it holds its last frame until closed";
    EXPECT_EQ(rig.played(c.sound), 1);
    // The last frame is the full-screen cover the movie lifts.
    auto* cover = fx->find("cover");
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->visible);
    EXPECT_DOUBLE_EQ(cover->alpha, 1);

    fx->_close();
    EXPECT_FALSE(fx->visible);
    EXPECT_EQ(fx->currentFrame(), 1);
    rig.frames(3);
    EXPECT_EQ(fx->currentFrame(), 1);

    // A second ending plays it again from the start.
    fx->_start();
    EXPECT_EQ(rig.played(c.sound), 2);
    rig.frames(10);
    EXPECT_EQ(fx->currentFrame(), 11);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EndingEffectTest,
    ::testing::Values(EffectCase{"bad", [](SceneContext& c) -> std::shared_ptr<EndingEffect> { return plat::make<BadEffect>(c); },
                                 130, "SE_BADHAIRU"},
                      EffectCase{"normal", [](SceneContext& c) -> std::shared_ptr<EndingEffect> { return plat::make<NomalEffect>(c); },
                                 115, "SE_NORMALHAIRU"},
                      EffectCase{"happy", [](SceneContext& c) -> std::shared_ptr<EndingEffect> { return plat::make<HappyEffect>(c); },
                                 155, "SE_NORMALHAIRU"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EndingEffect, TakesNoTouches) {
    Rig rig;
    auto fx = rig.put(plat::make<HappyEffect>(*rig.ctx));
    fx->_start();
    rig.frames(60);
    EXPECT_NE(rig.rt.stage->hitTarget({320, 440}), fx.get());
    EXPECT_FALSE(fx->isAncestorOf(rig.rt.stage->hitTarget({320, 440})));
}

}  // namespace
