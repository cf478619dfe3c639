// The name scene: its background, the keep and change buttons, the change to the title scene and
// the release of its touch registrations.
#include "name_test_rig.h"

using name_test::Rig;

TEST(NameSceneFlow, TheKeepButtonGoesToTheTitleWithTheNamesUnchanged) {
    Rig rig("ほしの", "ひなた", 4);
    NameScene* scene = rig.scene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->parts.charHaikei->currentFrame(), 4);
    EXPECT_EQ(scene->parts.nowName->text(), "ほしの ひなた");
    plat::DisplayObject* keep = scene->parts.sonomamaBtn.get();
    ASSERT_TRUE(rig.rt.tapNamed("sonomamaBtn"));
    EXPECT_EQ(rig.lastSound(), "SE_CLICK");
    // The change is asked for at once: the scene's taps are released.
    EXPECT_FALSE(rig.main->myClickManager->hitCheck(keep));
    rig.rt.runSeconds(3);
    EXPECT_EQ(rig.sceneType(), "TitleScene");
    EXPECT_EQ(rig.data().get("playerName").get(1).asString(), "ほしの");
    EXPECT_EQ(rig.data().get("playerName").get(2).asString(), "ひなた");
}

TEST(NameSceneFlow, TheChangeButtonOpensTheKeyboardOnTopAndLeavingReleasesItsTaps) {
    Rig rig("ほしの", "ひなた", 5);
    rig.openKeyboard();
    NameScene* scene = rig.scene();
    Input_Pop& pop = rig.pop();
    EXPECT_EQ(rig.lastSound(), "SE_CLICK");
    EXPECT_EQ(scene->getChildAt(scene->numChildren() - 1), &pop);
    EXPECT_TRUE(pop.startFlg);
    EXPECT_EQ(pop.parts.nameHaikei->currentFrame(), 5);
    // The keep button lies under the keyboard: a tap there does not reach it.
    rig.rt.tap(Rig::centre(*scene->parts.sonomamaBtn));
    rig.rt.runFrames(2);
    EXPECT_EQ(rig.sceneType(), "NameScene");

    rig.decide();
    plat::DisplayObject* key = pop.lines[0]->btn[0].get();
    plat::DisplayObject* ok = pop.parts.ok_btn.get();
    EXPECT_TRUE(rig.main->myClickManager->hitCheck(key));
    rig.tapPart(*pop.parts.ok_btn);  // the scene's next frame takes the flag and changes scene
    EXPECT_EQ(pop._finish_flg, 0);
    EXPECT_FALSE(rig.main->myClickManager->hitCheck(key));
    EXPECT_FALSE(rig.main->myClickManager->hitCheck(ok));
    // A key tapped while the popup is finished is refused.
    pop._outPutString(Input_Pop::KATA, 0, 0);
    EXPECT_EQ(rig.lastSound(), "SE_CANCEL");
    rig.rt.runSeconds(3);
    EXPECT_EQ(rig.sceneType(), "TitleScene");
}
