// The timeline tab with 30 posts of the game's own scripts (half of them with their pictures)
// and the advertising post: one full frame (tick, the screen's step, render into a 640 x 960
// picture) while the list is flung up and down, and the refill of the tab from the feed.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <filesystem>

#include "engine/conversation_types.h"
#include "lib/bitmap_data_master.h"
#include "lib/my_click_manager.h"
#include "lib/my_scroll.h"
#include "lib/sound_master.h"
#include "lib/theme.h"
#include "persistence/my_file_object.h"
#include "platform/qt/qt_runtime.h"
#include "scenekit/scene_ads.h"
#include "scenekit/scene_context.h"
#include "scenekit/scene_navigator.h"
#include "scenekit/scene_services.h"
#include "screens/time_line.h"
#include "story/tables.h"
#include "story/text_manager.h"

namespace {

QGuiApplication* app() {
    static int argc = 1;
    static char name[] = "timeline_bench";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("TOVELIA_AUDIO", "null", 0);
    static QGuiApplication a(argc, argv);
    return &a;
}

struct Nowhere final : SceneNavigator {
    void toScene(const std::string&, bool) override {}
    void addScene(const std::string&, bool) override {}
    void toTaikiFukki(bool) override {}
    void toTaikiAndTaikiFukki(bool) override {}
    bool isRegistered(const std::string&) const override { return false; }
    std::string getBeforeSceneType() const override { return ""; }
};

// Ads live, the slot itself not drawn (it is a web view above the game).
struct LiveAds final : SceneAds {
    bool covering() const override { return false; }
    int zengamenCnt() const override { return 0; }
    void startZengamen() override {}
    void reloadSlots() override {}
    void stopAll() override {}
    void startFooter(plat::Container&) override {}
    bool sinsaCheck() const override { return true; }
    SceneAdSlot* slot(const std::string&) override { return nullptr; }
    void startWall() override {}
    void setHouchiOn(bool) override {}
};

struct NoServices final : SceneServices {
    void _touroku_push(double, const std::string&) override {}
    void push_display() override {}
};

// The game's managers around one timeline on the Qt runtime.
struct Stage {
    plat::QtRuntime runtime{{TOVELIA_SOURCE_DIR}, std::filesystem::temp_directory_path() / "tovelia-bench-save", false};
    TextManager text{runtime.runtime().appData};
    Tables tables{&text, false};
    BitmapDataMaster pictures{runtime.runtime().pictures};
    MyClickManager click{-0.3};
    SoundMaster sound{1};
    Nowhere nav;
    LiveAds ads;
    NoServices services;
    SceneDisplay display;
    int nextPop = 3;
    std::unique_ptr<SceneContext> ctx;
    std::shared_ptr<plat::Sprite> header = plat::make<plat::Sprite>(), footer = plat::make<plat::Sprite>();
    std::shared_ptr<TimeLine> tl;
    TimeLineFeed feed;

    Stage() {
        text.addGameFiles();
        ctx = std::make_unique<SceneContext>(click, sound, pictures, MyFileObject::getLocal("kivet"), tables, text, nav,
                                             ads, display, nextPop, services);
        auto& stage = *runtime.runtime().stage;
        stage.background = theme::BLUSH;
        header->graphics.beginFill(theme::ROSE);
        header->graphics.drawRect(0, 0, 640, theme::HEADER_HEIGHT);
        footer->graphics.beginFill(theme::PAPER);
        footer->graphics.drawRect(0, 960 - theme::FOOTER_HEIGHT, 640, theme::FOOTER_HEIGHT);
        tl = plat::make<TimeLine>(*ctx, header.get(), footer.get());
        stage.addChild(tl.get());
        stage.addChild(header.get());
        stage.addChild(footer.get());
        // 30 posts of the six men's scripts, every other one a picture post.
        std::vector<TimeLinePost> pictured, plain;
        for (int c = 1; c <= Tables::CHARACTOR_MAX; ++c)
            for (int r = 1; r < tables.getStoryLength(c); ++r) {
                const std::string type = tables.getStoryText(c, r, 2);
                if (type == "tli" && pictures.getTimeLineImg(c, r)) pictured.push_back({c, r, "12:00"});
                if (type == "tl") plain.push_back({c, r, "12:00"});
            }
        for (int i = 0; i < 30; ++i) {
            const auto& from = i % 2 ? pictured : plain;
            feed.posts.push_back(from[size_t(i / 2) % from.size()]);
        }
        feed.posts.insert(feed.posts.begin() + 1, TimeLinePost{0, 0, "11:59"});
        feed.adTLNo = 2;
        tl->_sinsa_zizenCheck();
        tl->setFeed(feed);
        tl->_open();
        runtime.runtime().loop->addEnterFrame([this] { tl->_loop(); });
    }
};

}  // namespace

static void BM_TimelineScrollingFrame(benchmark::State& state) {
    app();
    Stage s;
    auto* loop = s.runtime.runtime().loop;
    auto& stage = *s.runtime.runtime().stage;
    // The window's size: the stage's own (1) or a phone-sized window twice as large (2).
    const double scale = double(state.range(0)) / 100;
    QImage img(int(640 * scale), int(960 * scale), QImage::Format_ARGB32_Premultiplied);
    const QTransform toWindow = QTransform::fromScale(scale, scale);
    int frame = 0;
    auto fling = [&] { s.tl->myScroll->loopMovementY = (frame / 36) % 2 ? 60 : -60; };
    // Warm the text layouts and picture caches once, as the first seconds on the tab would.
    for (; frame < 96; ++frame) {
        if (frame % 36 == 0) fling();
        loop->tick();
        QPainter p(&img);
        s.runtime.renderer().render(p, stage, toWindow);
    }
    for (auto _ : state) {
        if (frame % 36 == 0) fling();  // flung up, then down, every second and a half
        loop->tick();
        QPainter p(&img);
        s.runtime.renderer().render(p, stage, toWindow);
        p.end();
        benchmark::DoNotOptimize(img.constBits());
        ++frame;
    }
    state.counters["cards"] = s.tl->dataCnt;
    state.counters["drawn"] = s.runtime.renderer().drawnLastPass();
}
BENCHMARK(BM_TimelineScrollingFrame)->Arg(100)->Arg(150)->Arg(200)->Unit(benchmark::kMillisecond)->MinTime(2.0)->MeasureProcessCPUTime();

static void BM_TimelineRefill(benchmark::State& state) {
    app();
    Stage s;
    for (auto _ : state) {
        s.tl->_sinsa_zizenCheck();
        s.tl->setFeed(s.feed);
        benchmark::DoNotOptimize(s.tl->dataCnt);
    }
}
BENCHMARK(BM_TimelineRefill)->Unit(benchmark::kMillisecond)->MinTime(1.0)->MeasureProcessCPUTime();

BENCHMARK_MAIN();
