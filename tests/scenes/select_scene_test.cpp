// The character selection on the real application object: the list of the six men, the tap test
// of the scrolling list, the details popup with its flight, the confirmation, and what a choice
// writes into the save record.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "lib/my_click_manager.h"
#include "lib/my_scroll.h"
#include "lib/sound_master.h"
#include "persistence/my_file_object.h"
#include "platform/notifications.h"
#include "scenes/select_saisyu.h"
#include "scenes/select_scene.h"
#include "scenes/select_scene_art.h"
#include "scenes/select_syosai.h"
#include "shell/main.h"
#include "shell/scene_controller.h"
#include "story/tables.h"
#include "support/ad_fakes.h"
#include "support/test_runtime.h"

namespace {

// Stands in for name entry when the real scene is not part of the build.
class StandInNameScene : public IFScene {
public:
    StandInNameScene() { name = "NameScene"; }
    void _start() override {}
    void play_loop() override {}
    void _remove() override {}
    void _delete() override {}
    void _taiki() override {}
    void _fukki() override {}
    void _chudan() override {}
    void _active() override {}
};

const std::set<std::string> kTapSounds = {"SE_CLICK", "SE_CANCEL", "SE_KARENISURU"};

// The app on a test runtime, showing the selection scene.
struct SelectApp {
    testing_rt::TestRuntime rt;
    testing_rt::FakeHttp http{rt.loop};
    plat::FakeNotifications notes;
    std::unique_ptr<Main> main;

    explicit SelectApp(std::filesystem::path storage = {}) : rt(std::move(storage)) {
        rt.runtime.http = &http;
        rt.runtime.notifications = &notes;
        MyFileObject::closeAll();
        main = std::make_unique<Main>("");
        if (!main->sceneController->isRegistered("NameScene"))
            main->sceneController->registScence<StandInNameScene>("NameScene");
        rt.runSeconds(3);
        main->sceneController->toScene("SelectScene");
        rt.runSeconds(3);
    }
    ~SelectApp() {
        main.reset();
        MyFileObject::closeAll();
    }

    SelectScene* scene() const { return dynamic_cast<SelectScene*>(main->sceneController->getScene()); }
    plat::Value& data() { return main->so->data; }

    // The effects of the tap catalogue that a step starts.
    template <class F>
    std::set<std::string> soundsOf(F&& step) {
        main->soundMaster->stopSEAll();
        step();
        std::set<std::string> out;
        for (const auto& n : kTapSounds)
            if (auto* s = main->soundMaster->manager().getSE(n); s && s->isPlaying()) out.insert(n);
        return out;
    }

    plat::Point centreOf(const plat::DisplayObject& o) const {
        plat::Rect b = o.getBounds(nullptr);
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    plat::Point rowCentre(int man) const { return scene()->charMC[size_t(man)]->localToGlobal({0, 0}); }

    // Drags the list by dy (negative: up) in small steps and lets it settle.
    void drag(plat::Point from, double dy) {
        rt.press(from);
        rt.runFrames(1);
        double done = 0, step = dy < 0 ? -20 : 20;
        while (std::fabs(done) < std::fabs(dy)) {
            done = std::fabs(done + step) > std::fabs(dy) ? dy : done + step;
            rt.move({from.x, from.y + done});
            rt.runFrames(1);
        }
        rt.move({from.x, from.y + dy + (dy < 0 ? -1 : 1)});  // a slow last step: little coasting
        rt.runFrames(1);
        rt.release({from.x, from.y + dy});
        rt.runFrames(48);
    }
    // Scrolls until the man's card lies well inside the view.
    void bringIntoView(int man) {
        for (int i = 0; i < 6 && rowCentre(man).y > 760; ++i)
            drag({320, 900}, -std::min(400.0, rowCentre(man).y - 520));
    }
    // Taps the man's card and waits until his details are ready.
    void openDetails(int man) {
        bringIntoView(man);
        rt.tap(rowCentre(man));
        for (int i = 0; i < 120 && (!scene()->selectSyosai || scene()->selectSyosai->stat != SelectSyosai::READY); ++i)
            rt.runFrames(1);
    }
    void tapPart(plat::Sprite& popup, const std::string& part) {
        auto* p = popup.find(part);
        ASSERT_NE(p, nullptr) << part;
        rt.tap(centreOf(*p));
    }
};

}  // namespace

TEST(SelectScene, ListsTheSixMenWithTheirTables) {
    SelectApp app;
    ASSERT_NE(app.scene(), nullptr);
    ASSERT_EQ(app.scene()->charMC.size(), size_t(Main::CHARACTOR_MAX + 1));
    double lastY = -1e9;
    for (int c = 1; c <= Main::CHARACTOR_MAX; ++c) {
        auto& row = *app.scene()->charMC[size_t(c)];
        EXPECT_EQ(row.myNumber, c);
        EXPECT_GT(row.y, lastY) << "rows follow each other in order";
        lastY = row.y;
        auto text = [&](const char* part) { return row.findAs<plat::TextField>(part)->text(); };
        EXPECT_EQ(text("name_txt"), app.main->_tables->getCharData(c, 1));
        EXPECT_EQ(text("hurigana_txt"), app.main->_tables->getCharData(c, 2));
        EXPECT_EQ(text("nenrei_txt"), "(" + app.main->_tables->getCharData(c, 4) + ")");
        EXPECT_EQ(text("kankei_txt"), app.main->_tables->getCharData(c, 5));
        std::string shortProfile = text("naiyou_txt");  // the card may break it into two lines
        std::erase(shortProfile, '\n');
        EXPECT_EQ(shortProfile, app.main->_tables->getCharData(c, 7));
        EXPECT_FALSE(text("name_txt").empty());
        EXPECT_TRUE(app.main->myClickManager->hitCheck(&row));
    }
    // The list starts at its top: the first card sits right under the header.
    EXPECT_LT(app.rowCentre(1).y, 400);
}

TEST(SelectScene, OnlyAQuickStillTapOnACardOpensHisDetails) {
    // hold: ms between press and release; dy: how far the finger moves before the release.
    struct Case {
        int holdFrames;
        double dy;
        bool opens;
    } cases[] = {
        {0, 0, true},     // a plain tap
        {4, 0, true},     // 167 ms
        {6, 0, false},    // 250 ms: a long press
        {0, -40, true},   // a small wobble still counts
        {0, -60, false},  // a drag
    };
    for (const auto& c : cases) {
        SelectApp app;
        plat::Point p = app.rowCentre(1);
        auto sounds = app.soundsOf([&] {
            app.rt.press(p);
            if (c.dy != 0) {
                app.rt.move({p.x, p.y + c.dy / 2});
                app.rt.move({p.x, p.y + c.dy});
            }
            for (int i = 0; i < c.holdFrames; ++i) app.rt.runFrames(1);
            app.rt.release({p.x, p.y + c.dy});
        });
        bool opened = app.scene()->selectSyosai && app.scene()->selectSyosai->visible;
        EXPECT_EQ(opened, c.opens) << c.holdFrames << " frames, dy " << c.dy;
        EXPECT_EQ(sounds.count("SE_CLICK"), c.opens ? 1u : 0u);
        if (opened) {
            EXPECT_EQ(app.scene()->selectSyosai->myNumber, 1);
        }
    }
}

TEST(SelectScene, TheDetailsPictureFliesFromTheRowAndTheButtonsWaitForIt) {
    SelectApp app;
    app.bringIntoView(3);
    plat::Point row = app.rowCentre(3);
    app.rt.tap(row);
    auto& pop = *app.scene()->selectSyosai;
    ASSERT_EQ(pop.stat, SelectSyosai::FADE_IN);
    EXPECT_EQ(pop.myNumber, 3);
    EXPECT_EQ(pop.alpha, 0);
    EXPECT_DOUBLE_EQ(pop._charTatie->x, row.x + selectart::SYOSAI_START_OFFSET.x);
    EXPECT_DOUBLE_EQ(pop._charTatie->y, row.y + selectart::SYOSAI_START_OFFSET.y);
    EXPECT_DOUBLE_EQ(pop._charTatie->scaleX, selectart::SYOSAI_START_SCALE);
    EXPECT_EQ(pop.findAs<plat::TextField>("naiyou_txt")->text(), app.main->_tables->getCharData(3, 6));

    // While the picture flies, the buttons are not there: a tap where "back" will be does nothing.
    int frames = 0;
    while (pop.stat != SelectSyosai::FLYING && frames < 40) app.rt.runFrames(1), ++frames;
    EXPECT_LE(frames, 11);
    EXPECT_FALSE(pop.btn1->visible);
    app.tapPart(pop, "btn1");
    EXPECT_NE(pop.stat, SelectSyosai::FADE_OUT);
    double lastKyori = pop.kyori;
    while (pop.stat == SelectSyosai::FLYING && frames < 200) {
        app.rt.runFrames(1), ++frames;
        if (pop.stat == SelectSyosai::FLYING) {
            EXPECT_NEAR(pop.kyori, lastKyori * 0.8, 1e-6);
        }
        lastKyori = pop.kyori;
    }
    ASSERT_EQ(pop.stat, SelectSyosai::DIALOG_IN);
    EXPECT_NEAR(pop._charTatie->x, selectart::SYOSAI_TARGET.x, 1);
    EXPECT_NEAR(pop._charTatie->y, selectart::SYOSAI_TARGET.y, 1);
    EXPECT_GT(pop._charTatie->scaleX, 0.99);
    EXPECT_LE(pop._charTatie->scaleX, 1.0);
    EXPECT_FALSE(pop.btn2->visible);
    while (pop.stat == SelectSyosai::DIALOG_IN && frames < 300) app.rt.runFrames(1), ++frames;
    ASSERT_EQ(pop.stat, SelectSyosai::READY);
    EXPECT_TRUE(pop.btn1->visible);
    EXPECT_TRUE(pop.btn2->visible);
}

TEST(SelectScene, BackFromTheDetailsReturnsToTheList) {
    SelectApp app;
    app.openDetails(2);
    auto& pop = *app.scene()->selectSyosai;
    ASSERT_EQ(pop.stat, SelectSyosai::READY);
    auto sounds = app.soundsOf([&] { app.tapPart(pop, "btn1"); });
    EXPECT_EQ(sounds, std::set<std::string>{"SE_CLICK"});
    EXPECT_EQ(pop.stat, SelectSyosai::FADE_OUT);
    // A second tap while it fades out is refused.
    sounds = app.soundsOf([&] { app.tapPart(pop, "btn2"); });
    EXPECT_EQ(sounds, std::set<std::string>{"SE_CANCEL"});
    EXPECT_EQ(pop.touchFlg, 0);
    app.rt.runFrames(12);
    EXPECT_EQ(pop.stat, SelectSyosai::CLOSED);
    EXPECT_FALSE(pop.visible);
    EXPECT_EQ(pop.alpha, 1);
    EXPECT_TRUE(!app.scene()->selectSaisyu || !app.scene()->selectSaisyu->visible);
    // The list takes taps again: another man's details open in the same popup.
    app.openDetails(5);
    EXPECT_EQ(app.scene()->selectSyosai.get(), &pop);
    EXPECT_EQ(pop.myNumber, 5);
    EXPECT_EQ(pop.stat, SelectSyosai::READY);
}

TEST(SelectScene, NoOnTheConfirmationKeepsTheSceneAndTheDetails) {
    SelectApp app;
    plat::Value before = app.data().get("lineOrderArray");
    app.openDetails(6);
    auto& pop = *app.scene()->selectSyosai;
    auto sounds = app.soundsOf([&] { app.tapPart(pop, "btn2"); });
    EXPECT_EQ(sounds, std::set<std::string>{"SE_KARENISURU"});
    app.rt.runFrames(1);
    ASSERT_NE(app.scene()->selectSaisyu, nullptr);
    auto& conf = *app.scene()->selectSaisyu;
    EXPECT_EQ(pop.touchFlg, 0);
    EXPECT_EQ(conf.myNumber, 6);
    EXPECT_EQ(conf.findAs<plat::TextField>("hurigana_name")->text(), app.main->_tables->getCharData(6, 2));
    EXPECT_EQ(conf.findAs<plat::TextField>("kanzi_name")->text(),
              app.main->_tables->getCharData(6, 1) + "（" + app.main->_tables->getCharData(6, 4) + "）");
    EXPECT_GT(app.scene()->getChildIndex(&conf), app.scene()->getChildIndex(&pop));
    app.rt.runFrames(21);
    EXPECT_EQ(conf.stat, SelectSaisyu::SHOWN);

    sounds = app.soundsOf([&] { app.tapPart(conf, "btn1"); });
    EXPECT_EQ(sounds, std::set<std::string>{"SE_CLICK"});
    EXPECT_EQ(conf.stat, SelectSaisyu::FADE_OUT);
    app.rt.runFrames(22);
    EXPECT_EQ(conf.stat, SelectSaisyu::CLOSED);
    EXPECT_FALSE(conf.visible);
    EXPECT_EQ(app.main->sceneController->getSceneType(), "SelectScene");
    EXPECT_EQ(app.data().get("op").asInt(), 0);
    EXPECT_EQ(app.data().get("lineOrderArray"), before);
    // The details of the same man are still there, and choose works again.
    EXPECT_EQ(pop.stat, SelectSyosai::READY);
    EXPECT_TRUE(pop.visible);
    app.tapPart(pop, "btn2");
    app.rt.runFrames(1);
    EXPECT_EQ(conf.stat, SelectSaisyu::FADE_IN);
    EXPECT_TRUE(conf.visible);
}

TEST(SelectScene, ChoosingMan4PutsHimFirstEndsTheIntroductionAndMovesOn) {
    testing_rt::TempDir keep;
    {
        SelectApp app(keep.path());
        ASSERT_EQ(app.main->firstScene, "OpningScene");
        app.openDetails(4);
        auto& pop = *app.scene()->selectSyosai;
        app.tapPart(pop, "btn2");
        app.rt.runFrames(21);
        auto* scene = app.scene();
        auto& conf = *scene->selectSaisyu;
        ASSERT_EQ(conf.stat, SelectSaisyu::SHOWN);
        auto sounds = app.soundsOf([&] { app.tapPart(conf, "btn2"); });
        EXPECT_EQ(sounds, std::set<std::string>{"SE_CLICK"});
        EXPECT_EQ(app.data().get("op").asInt(), 1);
        const int expected[] = {4, 1, 2, 3, 5, 6};
        for (int i = 1; i <= 6; ++i) EXPECT_EQ(app.data().get("lineOrderArray").get(i).asInt(), expected[i - 1]) << i;
        // The change away has begun: the scene's taps are released and its loop stopped.
        EXPECT_FALSE(scene->looping());
        for (const auto& r : app.main->myClickManager->myClickArr) EXPECT_FALSE(scene->contains(r->obj));
        app.rt.runSeconds(3);
        EXPECT_EQ(app.main->sceneController->getSceneType(), "NameScene");
    }
    // The choice was written at once: a restart on the same storage opens the title.
    SelectApp again(keep.path());
    EXPECT_EQ(again.main->firstScene, "TitleScene");
    EXPECT_EQ(again.data().get("lineOrderArray").get(1).asInt(), 4);
}

TEST(SelectScene, WaitingStopsTheSceneAndReturningRestartsIt) {
    SelectApp app;
    auto* scene = app.scene();
    EXPECT_TRUE(scene->looping());
    app.rt.tap(app.rowCentre(1));
    auto& pop = *scene->selectSyosai;
    ASSERT_EQ(pop.stat, SelectSyosai::FADE_IN);
    scene->_taiki();
    EXPECT_FALSE(scene->looping());
    app.rt.runFrames(5);
    EXPECT_EQ(pop.alpha, 0) << "nothing moves while the scene waits";
    scene->_fukki();
    EXPECT_TRUE(scene->looping());
    app.rt.runFrames(5);
    EXPECT_GT(pop.alpha, 0.4);
    // The taps stayed registered through the wait.
    EXPECT_TRUE(app.main->myClickManager->hitCheck(scene->charMC[1].get()));
}

TEST(SelectSaisyu, MoveToFrontKeepsTheOthersInOrderAndRepairsADamagedOrder) {
    auto order = [](std::initializer_list<int> v) {
        plat::Value a = plat::Value::array();
        int i = 1;
        for (int c : v) a[i++] = c;
        return a;
    };
    struct Case {
        plat::Value in;
        int man;
        plat::Value out;
    } cases[] = {
        {order({1, 2, 3, 4, 5, 6}), 4, order({4, 1, 2, 3, 5, 6})},
        {order({4, 1, 2, 3, 5, 6}), 4, order({4, 1, 2, 3, 5, 6})},
        {order({2, 6, 1, 3, 4, 5}), 5, order({5, 2, 6, 1, 3, 4})},
        {order({6, 6, 9, 1}), 2, order({2, 6, 1, 3, 4, 5})},  // repeats, strangers and gaps
        {plat::Value("garbage"), 3, order({3, 1, 2, 4, 5, 6})},
    };
    for (auto& c : cases) {
        plat::Value v = c.in;
        SelectSaisyu::moveToFront(v, c.man, 6);
        EXPECT_EQ(v, c.out) << c.in.dump() << " man " << c.man;
    }
}
