// The notice that saving failed: it slides in over everything on the stage, lets touches
// through, stays a few seconds, fades, and is shown once per run.
#include "lib/save_failure_notice.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "support/test_runtime.h"

TEST(SaveFailureNotice, SlidesInOverTheSceneLetsTouchesThroughAndFades) {
    testing_rt::TestRuntime rt;
    rt.stage->displayHeight = 1136;  // a taller screen: the banner meets the display's top edge
    auto scene = plat::make<plat::Sprite>();
    scene->graphics.beginFill(0xFFFFFF);
    scene->graphics.drawRect(0, -88, 640, 1136);
    scene->graphics.endFill();
    rt.stage->addChild(scene.get());

    SaveFailureNotice notice(*rt.stage, rt.loop);
    notice.tell(ENOSPC);
    auto later = plat::make<plat::Sprite>();  // a scene that comes in after the notice
    rt.stage->addChild(later.get());
    rt.runFrames(1);
    EXPECT_EQ(rt.stage->getChildIndex(&notice.view()), rt.stage->numChildren() - 1);
    rt.runFrames(40);
    EXPECT_EQ(notice.stat(), 2);
    EXPECT_NEAR(notice.view().y, -88 + 12, 0.05);
    auto* reason = dynamic_cast<const plat::TextField*>(rt.findNamed("saveFailureNotice/reason"));
    ASSERT_NE(reason, nullptr);
    EXPECT_EQ(reason->text(), "ディスクの空き容量が足りません");
    EXPECT_EQ(rt.stage->hitTarget(rt.centreOf("saveFailureNotice")), scene.get());

    rt.runSeconds(SaveFailureNotice::SHOWN_FRAMES / 24.0 + 1);
    EXPECT_EQ(notice.stat(), 0);
    EXPECT_EQ(rt.findNamed("saveFailureNotice"), nullptr);
    notice.tell(EROFS);  // once per run
    rt.runFrames(1);
    EXPECT_EQ(notice.stat(), 0);
    EXPECT_EQ(rt.findNamed("saveFailureNotice"), nullptr);
}

TEST(SaveFailureNotice, ReasonsInPlainWords) {
    struct Case {
        int code;
        const char* reason;
    } cases[] = {
        {ENOSPC, "ディスクの空き容量が足りません"},
        {EROFS, "保存先が読み取り専用になっています"},
        {EACCES, "保存先に書き込む許可がありません"},
        {ENOTDIR, "保存先のフォルダを作れません"},
        {EIO, "ディスクの読み書きに失敗しました"},
        {0, "保存先に書き込めません"},
    };
    for (const auto& c : cases) EXPECT_EQ(SaveFailureNotice::reasonFor(c.code), c.reason) << c.code;
}
