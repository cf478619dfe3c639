#pragma once
// The messaging tabs without the game scene around them: the fake clock, the real touch manager,
// sound, save store and pictures, the game's side tables with a small script of posts for man 1
// (tests/fixtures/screens/posts.txt), ads and sharing that record what they are asked, and two
// bars drawn where the game scene's header and footer are, for the ad's overlap rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "lib/bitmap_data_master.h"
#include "lib/my_click_manager.h"
#include "lib/sound_master.h"
#include "lib/theme.h"
#include "persistence/my_file_object.h"
#include "persistence/save_keys.h"
#include "platform/display.h"
#include "scenekit/scene_ads.h"
#include "scenekit/scene_context.h"
#include "scenekit/scene_navigator.h"
#include "scenekit/scene_services.h"
#include "shell/save_record_defaults.h"
#include "story/tables.h"
#include "story/text_manager.h"
#include "support/test_runtime.h"

namespace screens_test {

inline std::string fixture(const std::string& name) {
    std::ifstream in(std::string(TOVELIA_FIXTURES) + "/screens/" + name, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The game's data files, with some replaced.
class Files final : public plat::AppData {
public:
    explicit Files(const plat::AppData& base) : base_(base) {}
    std::map<std::string, std::string> replaced;
    std::optional<std::string> read(const std::string& rel) const override {
        auto it = replaced.find(rel);
        if (it != replaced.end()) return it->second;
        return base_.read(rel);
    }
    bool exists(const std::string& rel) const override { return replaced.count(rel) != 0 || base_.exists(rel); }
    std::string pathOf(const std::string& rel) const override { return base_.pathOf(rel); }

private:
    const plat::AppData& base_;
};

// The game's pictures, some under another name (a post of the fixture script borrows a drawn
// timeline picture), or none at all.
class Pictures final : public plat::PictureStore {
public:
    explicit Pictures(plat::PictureStore& base) : base_(base) {}
    std::map<std::string, std::string> alias;
    bool none = false;
    plat::Picture load(const std::string& name) override {
        if (none) return nullptr;
        auto it = alias.find(name);
        return base_.load(it == alias.end() ? name : it->second);
    }
    std::optional<std::string> encodePng(const plat::Picture& p) override { return base_.encodePng(p); }
    plat::Picture snapshot(const plat::DisplayObject& r, int w, int h) override { return base_.snapshot(r, w, h); }

private:
    plat::PictureStore& base_;
};

class Nav final : public SceneNavigator {
public:
    void toScene(const std::string&, bool) override {}
    void addScene(const std::string&, bool) override {}
    void toTaikiFukki(bool) override {}
    void toTaikiAndTaikiFukki(bool) override {}
    bool isRegistered(const std::string&) const override { return false; }
    std::string getBeforeSceneType() const override { return ""; }
};

// The rectangle slot as the timeline drives it: whether it is shown, and where.
class RectangleSlot final : public SceneAdSlot {
public:
    bool running = false;
    int starts = 0, stops = 0, places = 0;
    plat::Rect placedAt;
    void start(const plat::DisplayObject& p, bool) override {
        ++starts;
        running = true;
        placedAt = p.getBounds(nullptr);
    }
    void moveTo(const plat::DisplayObject& p) override {
        ++places;
        placedAt = p.getBounds(nullptr);
    }
    void stop() override {
        ++stops;
        running = false;
    }
};

// The ads as the screens see them: live or not, covered or not, and the 300 x 250 slot.
class Ads final : public SceneAds {
public:
    bool live = false;
    bool cover = false;
    RectangleSlot rect;
    bool covering() const override { return cover; }
    int zengamenCnt() const override { return 0; }
    void startZengamen() override {}
    void reloadSlots() override {}
    void stopAll() override { rect.running = false; }
    void startFooter(plat::Container&) override {}
    bool sinsaCheck() const override { return live; }
    SceneAdSlot* slot(const std::string& name) override { return name == "ad_300_250" ? &rect : nullptr; }
    void startWall() override {}
    void setHouchiOn(bool) override {}
};

// Sharing as the screens ask for it.
class Services final : public SceneServices {
public:
    std::vector<std::string> lines;
    std::vector<std::pair<std::string, plat::Picture>> images;
    void _touroku_push(double, const std::string&) override {}
    void push_display() override {}
    void _line(const std::string& s) override { lines.push_back(s); }
    void _send_for_image(const std::string& s, const plat::Picture& p) override { images.emplace_back(s, p); }
};

class Rig {
public:
    // A display of displayW x displayH stage units (taller or wider than the stage, or the stage).
    explicit Rig(double displayW = plat::STAGE_WIDTH, double displayH = plat::STAGE_HEIGHT)
        : files(rt.appData()), store(*rt.runtime.pictures) {
        rt.clock.advance(10'000);  // a while into the game: a press long ago is no tap
        MyFileObject::closeAll();
        so = &MyFileObject::getLocal("kivet");
        save_record::applyFirstRunDefaults(*so, Tables::CHARACTOR_MAX);
        files.replaced["textfile/char_story1.txt"] = fixture("posts.txt");
        text.addGameFiles();
        tables.setNameSource([](int i) { return i == 1 ? std::string("春野") : std::string("ひより"); });
        store.alias["TL1_4"] = "TL1_30";
        rt.stage->displayWidth = display.displayWidth = std::max(displayW, plat::STAGE_WIDTH);
        rt.stage->displayHeight = display.displayHeight = std::max(displayH, plat::STAGE_HEIGHT);
        ctx = std::make_unique<SceneContext>(click, sound, pictures, *so, tables, text, nav, ads, display, nextPop, share);
        header = bar("header", -display.marginY(), theme::HEADER_HEIGHT);
        footer = bar("footer", plat::STAGE_HEIGHT + display.marginY() - theme::FOOTER_HEIGHT, theme::FOOTER_HEIGHT);
    }
    ~Rig() { MyFileObject::closeAll(); }

    // Puts a screen on the stage below the bars.
    template <class T>
    T& show(std::shared_ptr<T> screen) {
        rt.stage->addChildAt(screen.get(), 0);
        screens.push_back(screen);
        return *screen;
    }
    plat::Value& data() { return so->data; }
    // A tap as a finger gives it: press, a short pause, release at the same point.
    void tap(plat::Point p, double holdMs = 60) {
        rt.press(p);
        rt.clock.advance(int64_t(holdMs));
        rt.release(p);
    }
    // A drag of `dy` units (negative: the finger moves up) in `steps` moves, one per frame.
    void drag(plat::Point from, double dy, int steps = 8) {
        rt.press(from);
        for (int i = 1; i <= steps; ++i) {
            rt.move({from.x, from.y + dy * i / steps});
            rt.runFrames(1);
        }
        rt.release({from.x, from.y + dy});
    }
    static plat::Point centreOf(const plat::DisplayObject& o) {
        plat::Rect b = o.getBounds(nullptr);
        return {b.x + b.width / 2, b.y + b.height / 2};
    }

    testing_rt::TestRuntime rt;
    Files files;
    TextManager text{&files};
    Tables tables{&text, false};
    Pictures store;
    BitmapDataMaster pictures{&store};
    MyClickManager click{-0.3};
    SoundMaster sound{0};
    MyFileObject* so = nullptr;
    Nav nav;
    Ads ads;
    Services share;
    int nextPop = 2;
    SceneDisplay display;
    std::unique_ptr<SceneContext> ctx;
    std::shared_ptr<plat::Sprite> header, footer;
    std::vector<std::shared_ptr<plat::DisplayObject>> screens;

private:
    std::shared_ptr<plat::Sprite> bar(const char* name, double top, double h) {
        auto b = plat::make<plat::Sprite>();
        b->name = name;
        b->graphics.beginFill(theme::ROSE);
        b->graphics.drawRect(-display.marginX(), top, display.displayWidth, h);
        b->graphics.endFill();
        rt.stage->addChild(b.get());
        return b;
    }
};

}  // namespace screens_test
