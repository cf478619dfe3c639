// The scene controller: changes, stacking, returns, its two error texts, suspend and resume, and
// errors inside scenes. Everything runs through test-runtime frames.
#include <gtest/gtest.h>

#include "scene_test_support.h"

using scene_test::Log;

namespace {

// Drives a scene controller with logging scenes and checks the exact order of calls they receive.
// A test asks for a change, runs frames until it has finished, then compares the shared log, which
// take() also empties, so the next comparison sees only what happened since. Errors and ignored
// requests are checked through the trace texts instead. One controller, log and trace list last
// for a whole test, so looped cases start from the scene the previous case left behind.
class SceneControllerTest : public scene_test::SceneFixture {};

TEST_F(SceneControllerTest, RegistryKeepsRegistrationOrderAndReplacesAFactory) {
    EXPECT_EQ(sc->registeredTypes().front(), "opening");
    EXPECT_TRUE(sc->isRegistered("game"));
    EXPECT_FALSE(sc->isRegistered("nosuch"));
    // A copy, since auto drops any reference; otherwise the list would be compared with itself
    // after the second registration.
    auto before = sc->registeredTypes();
    regist("title");  // again: same place
    EXPECT_EQ(sc->registeredTypes(), before);
}

TEST_F(SceneControllerTest, ReplaceCreatesBehindTheCoverAndStartsWhenTheGatePasses) {
    sc->toScene("opening");
    EXPECT_FALSE(sc->isStart());
    // The request leaves the cover at frame 2, so seven frames bring it to 9, one short of the
    // covered frame.
    rt.runFrames(7);  // cover frames 3..9: nothing created yet
    EXPECT_TRUE(log.empty());
    rt.runFrames(1);  // frame 10: the covered frame
    EXPECT_EQ(take(), (Log{"text files", "opening:new"}));
    EXPECT_TRUE(onStage("opening"));
    EXPECT_EQ(sc->getScene(), nullptr);  // created, not started
    // framesToStart() answers -1 if the change never finishes, so the test stops here rather than
    // checking a half-done change.
    ASSERT_GT(framesToStart(), 0);
    EXPECT_EQ(take(), (Log{"opening:_start"}));
    EXPECT_EQ(sc->getSceneType(), "opening");
    EXPECT_EQ(sc->getBeforeSceneType(), "");

    sc->toScene("title");
    // _remove comes with the request and stops the old scene's loop, while _delete waits until the
    // cover hides the stage.
    EXPECT_EQ(take(), (Log{"opening:_remove"}));  // at once
    EXPECT_EQ(sc->getScene(), nullptr);
    ASSERT_GT(framesToStart(), 0);
    // The text files are registered once only, before the first scene.
    EXPECT_EQ(take(), (Log{"opening:_delete", "title:new", "title:_start"}));
    EXPECT_FALSE(onStage("opening"));
    EXPECT_TRUE(onStage("title"));
    EXPECT_EQ(sc->getSceneType(), "title");
    EXPECT_EQ(sc->getBeforeSceneType(), "opening");
    EXPECT_EQ(sc->changeKind(), SceneController::REPLACE);
    rt.runFrames(10);
    // The cast holds because the fixture's factories make nothing but LogScene.
    EXPECT_GT(static_cast<scene_test::LogScene*>(sc->getScene())->frames, 0);  // its own loop runs
}

TEST_F(SceneControllerTest, UnregisteredTypeFailsWithItsTextAndChangesNothing) {
    change("title");
    // Empties the log so that the check for an empty log below covers the refused requests alone.
    take();
    // The unary plus turns both lambdas into plain function pointers; as two distinct closure
    // types they could not share one list.
    for (auto ask : {+[](SceneController& c) { c.toScene("nosuch"); }, +[](SceneController& c) { c.addScene("nosuch"); }}) {
        try {
            ask(*sc);
            ADD_FAILURE() << "no error";
        } catch (const SceneControllerError& e) {
            EXPECT_STREQ(e.what(), "★ERROR:nosuchはシーンコントローラーに登録されていません！！");
        }
    }
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(sc->isChanging());
    EXPECT_EQ(sc->getSceneType(), "title");
}

TEST_F(SceneControllerTest, StacksTwoScenesAndRefusesAThird) {
    change("game");
    stack("select");
    stack("name");
    // The scene going into waiting gets _taiki before the new one is constructed, and it gets no
    // _remove or _delete, because it must be able to come back.
    EXPECT_EQ(take(), (Log{"text files", "game:new", "game:_start", "game:_taiki", "select:new", "select:_start", "select:_taiki",
                           "name:new", "name:_start"}));
    // Level 1 is the scene stacked over last and level 2 the one beneath it: with game, select,
    // name the answers are select, then game.
    EXPECT_EQ(sc->getTaikiSceneType(1), "select");
    EXPECT_EQ(sc->getTaikiSceneType(2), "game");
    EXPECT_EQ(sc->changeKind(), SceneController::STACK);
    // Waiting scenes stay in memory but leave the display.
    EXPECT_FALSE(onStage("game"));
    EXPECT_FALSE(onStage("select"));
    EXPECT_TRUE(onStage("name"));

    try {
        sc->addScene("title");
        ADD_FAILURE() << "no error";
    } catch (const SceneControllerError& e) {
        EXPECT_STREQ(e.what(), "★ERROR:addSceneは二回まで！！！");
    }
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(sc->getSceneType(), "name");
    EXPECT_FALSE(sc->isChanging());
}

TEST_F(SceneControllerTest, ReturnsFromAStack) {
    struct Case {
        bool twoLevels;
        Log ops;
        std::string resumed, stillWaiting;
    };
    for (const Case& c : {
             // One level back drops only name and resumes select, with game still waiting. Two
             // levels back drops name and select, both getting _remove before either gets _delete,
             // and resumes game.
             Case{false, {"name:_remove", "name:_delete", "select:_fukki"}, "select", "game"},
             Case{true, {"name:_remove", "select:_remove", "name:_delete", "select:_delete", "game:_fukki"}, "game", ""},
         }) {
        SCOPED_TRACE(c.twoLevels);
        change("game");
        stack("select");
        stack("name");
        // Throws away the build-up, which in the second pass also holds the removal of the scenes
        // left by the first.
        take();
        if (c.twoLevels)
            sc->toTaikiAndTaikiFukki();
        else
            sc->toTaikiFukki();
        ASSERT_GT(framesToStart(), 0);
        EXPECT_EQ(take(), c.ops);
        EXPECT_EQ(sc->changeKind(), SceneController::RETURN);
        EXPECT_EQ(sc->getSceneType(), c.resumed);
        EXPECT_TRUE(onStage(c.resumed));
        EXPECT_FALSE(onStage("name"));
        EXPECT_EQ(sc->getTaikiSceneType(1), c.stillWaiting);
        EXPECT_EQ(sc->getTaikiSceneType(2), "");
        // The scene that was on top counts as the previous one, even when select was dropped along
        // with it.
        EXPECT_EQ(sc->getBeforeSceneType(), "name");
    }
}

TEST_F(SceneControllerTest, ReplaceDeletesTheWaitingScenesToo) {
    change("game");
    stack("select");
    take();
    sc->toScene("title");
    // Removal runs from the top of the stack down, and the waiting scene gets its _remove at once
    // too.
    EXPECT_EQ(take(), (Log{"select:_remove", "game:_remove"}));
    ASSERT_GT(framesToStart(), 0);
    EXPECT_EQ(take(), (Log{"select:_delete", "game:_delete", "title:new", "title:_start"}));
    EXPECT_EQ(sc->getTaikiScene(1), nullptr);
    // The cover is still leaving when the scene starts; without this wait it would count as a
    // second child of the stage.
    rt.runFrames(Loading::FRAME_GONE);
    EXPECT_EQ(rt.stage->numChildren(), 1);  // only the title (the cover has gone)
}

TEST_F(SceneControllerTest, ReturnWithoutAWaitingSceneIsIgnored) {
    change("title");
    take();
    sc->toTaikiFukki();
    sc->toTaikiAndTaikiFukki();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(sc->isChanging());
    // One trace for each ignored call.
    EXPECT_EQ(traces.size(), 2u);
}

TEST_F(SceneControllerTest, AChangeDuringAChangeFinishesTheFirstSwap) {
    change("title");
    sc->toScene("select");
    // Three frames leave the cover at 5, well before the covered frame, so title has had its
    // _remove but select does not exist yet.
    rt.runFrames(3);
    take();
    sc->toScene("game");  // before select was created
    // The second request completes the pending swap on the spot: select is created and removed
    // again without ever getting _start.
    EXPECT_EQ(take(), (Log{"title:_delete", "select:new", "select:_remove"}));
    ASSERT_GT(framesToStart(), 0);
    EXPECT_EQ(take(), (Log{"select:_delete", "game:new", "game:_start"}));
    rt.runFrames(Loading::FRAME_GONE);
    EXPECT_EQ(rt.stage->numChildren(), 1);
}

TEST_F(SceneControllerTest, ForwardsSuspendAndResumeOnlyToTheStartedScene) {
    change("title");
    take();
    sc->_chudan();
    sc->_active();
    EXPECT_EQ(take(), (Log{"title:_chudan", "title:_active"}));

    // Suspended while a change runs: no scene hears of it, not even after the change.
    sc->toScene("game");
    rt.runFrames(4);
    sc->_chudan();
    sc->_active();
    ASSERT_GT(framesToStart(), 0);
    // The suspend fell within the change, so game was never told of it and must not get a lone
    // resume now.
    sc->_active();
    for (const auto& e : take())
        EXPECT_TRUE(e.find("_chudan") == std::string::npos && e.find("_active") == std::string::npos) << e;

    // A resume reaches only the scene that was suspended.
    sc->_chudan();
    // The suspended scene is replaced here, so the resume below has nobody left to reach.
    change("select");
    take();
    sc->_active();
    EXPECT_TRUE(log.empty());
}

TEST_F(SceneControllerTest, ErrorsInsideSceneOperationsAreCaughtAndTraced) {
    struct Case {
        const char* type;
        void (*drive)(scene_test::SceneFixture&);
    };
    auto viaStack = +[](scene_test::SceneFixture& f) {
        f.sc->addScene("select");  // _taiki of the broken scene
        while (f.sc->isChanging()) f.rt.runFrames(1);
        f.sc->toTaikiFukki();      // back to it: _fukki
        while (f.sc->isChanging()) f.rt.runFrames(1);
    };
    auto viaSuspend = +[](scene_test::SceneFixture& f) {
        f.sc->_chudan();
        f.sc->_active();
    };
    // The first three need no extra steps: change() triggers _start, and the later change to title
    // triggers _remove and _delete.
    for (const Case& c : {Case{"broken_start", nullptr}, Case{"broken_remove", nullptr}, Case{"broken_delete", nullptr},
                          Case{"broken_taiki", viaStack}, Case{"broken_fukki", viaStack},
                          Case{"broken_chudan", viaSuspend}, Case{"broken_active", viaSuspend}}) {
        SCOPED_TRACE(c.type);
        traces.clear();
        change(c.type);
        if (c.drive) c.drive(*this);
        change("title");  // changes go on as usual
        EXPECT_EQ(sc->getSceneType(), "title");
        // Cuts off the six letters of "broken", so "broken_start" gives "_start", the name the
        // scene puts in its error text.
        std::string op = std::string(c.type).substr(6);
        // Exactly one, as the scene throws in a single operation and that operation runs once per
        // pass.
        ASSERT_EQ(traces.size(), 1u);
        EXPECT_NE(traces[0].find("in " + op), std::string::npos) << traces[0];
    }
}

TEST_F(SceneControllerTest, AFailingFactoryLeavesNoSceneAndIsTraced) {
    sc->registScence("bad", []() -> std::shared_ptr<IFScene> { throw std::runtime_error("no memory"); });
    // The change still has to finish although nothing was created, or the helper's own assertion
    // fails.
    change("bad");
    EXPECT_EQ(sc->getScene(), nullptr);
    ASSERT_EQ(traces.size(), 1u);
    change("title");
    EXPECT_EQ(sc->getSceneType(), "title");
}

TEST_F(SceneControllerTest, PushDisplayDoesNothingOnTheDesktop) {
    change("game");
    sc->push_display();
    EXPECT_EQ(sc->pushCnt, 0);
    // Neither counter ever goes down, so a sum of zero means no interstitial call of either kind.
    EXPECT_EQ(ads.starts + ads.stops, 0);
}

}  // namespace
