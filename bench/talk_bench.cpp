// The talk screen's two costs that matter during play: opening a talk whose log holds 39 answered
// rows with stamps, photos and follow-ups (the whole rebuild from the record, goal: inside one
// 41.7 ms frame), and the heaviest frame of an open talk (the log flung and scrolling, the gauge
// animation with its heart effect, 19 urge hearts in flight) drawn by the Qt renderer into an
// image (goal: under 4 ms).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QThreadPool>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

#include "engine/conversation_engine.h"
#include "lib/bitmap_data_master.h"
#include "lib/my_click_manager.h"
#include "lib/my_scroll.h"
#include "lib/sound_master.h"
#include "lib/theme.h"
#include "persistence/my_file_object.h"
#include "persistence/save_keys.h"
#include "platform/qt/qt_runtime.h"
#include "scenekit/scene_ads.h"
#include "scenekit/scene_context.h"
#include "scenekit/scene_navigator.h"
#include "scenekit/scene_services.h"
#include "screens/kobetu_talk.h"
#include "screens/point_gauge.h"
#include "screens/saisoku_heart.h"
#include "shell/save_record_defaults.h"
#include "story/tables.h"
#include "story/text_manager.h"

namespace {

QGuiApplication* app() {
    static int argc = 1;
    static char name[] = "talk_bench";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("TOVELIA_AUDIO", "null", 0);
    static QGuiApplication a(argc, argv);
    return &a;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class Files final : public plat::AppData {
public:
    std::map<std::string, std::string> files;
    std::optional<std::string> read(const std::string& rel) const override {
        auto it = files.find(rel);
        return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    bool exists(const std::string& rel) const override { return files.count(rel) != 0; }
    std::string pathOf(const std::string&) const override { return {}; }
};

struct NoNavigation final : SceneNavigator {
    void toScene(const std::string&, bool) override {}
    void addScene(const std::string&, bool) override {}
    void toTaikiFukki(bool) override {}
    void toTaikiAndTaikiFukki(bool) override {}
    bool isRegistered(const std::string&) const override { return false; }
    std::string getBeforeSceneType() const override { return {}; }
};

struct NoServices final : SceneServices {
    void _touroku_push(double, const std::string&) override {}
    void push_display() override {}
};

// The talk of man 1 open on his long script, no display (used to play the 39 rows).
struct QuietHost final : ConversationHost {
    int openPop() const override { return KAIWA_POP; }
    int tantouNo() const override { return 1; }
};

// Forwards the engine's talk calls to the screen.
struct TalkHost final : ConversationHost {
    KobetuTalk* talk = nullptr;
    int openPop() const override { return KAIWA_POP; }
    int tantouNo() const override { return 1; }
    void writeCharTxt(const CharMessage& m, bool live) override { talk->writeCharTxt(m, live); }
    void writeShuTxt(const ShuReply& r, bool live) override { talk->writeShuTxt(r, live); }
};

struct Bench {
    plat::QtRuntime runtime{{TOVELIA_SOURCE_DIR}, std::filesystem::temp_directory_path() / "tovelia-talk-bench", false};
    Files files;
    TextManager text{&files};
    Tables tables{&text, false};
    MyClickManager click{-0.3};
    SoundMaster sound{1};
    BitmapDataMaster pictures;
    std::unique_ptr<MyFileObject> so;
    NoNavigation nav;
    NoSceneAds ads;
    SceneDisplay display;
    int nextPop = 2;
    NoServices services;
    std::unique_ptr<SceneContext> ctx;
    TalkHost host;
    std::unique_ptr<ConversationEngine> engine;
    std::shared_ptr<KobetuTalk> talk;

    Bench() {
        const std::string fixtures = std::string(TOVELIA_SOURCE_DIR) + "/tests/fixtures/talk/";
        files.files["textfile/char_data.txt"] = readFile(fixtures + "char_data.txt");
        files.files["textfile/endName.txt"] = readFile(fixtures + "endName.txt");
        files.files["textfile/char_story1.txt"] = readFile(fixtures + "long_talk.txt");
        for (const char* f : {"char_data.txt", "endName.txt", "char_story1.txt"}) text.addFile(f);
        so = std::make_unique<MyFileObject>("talkbench", *runtime.runtime().storage, *runtime.runtime().clock);
        so->data = plat::Value::object();
        save_record::writeFirstRunDefaults(so->data);
        so->data[savekey::lineOrderArray][1] = 1;
        ctx = std::make_unique<SceneContext>(click, sound, pictures, *so, tables, text, nav, ads, display, nextPop, services);
        playRows(39);
        talk = plat::make<KobetuTalk>(*ctx);
        host.talk = talk.get();
        runtime.runtime().stage->addChild(talk.get());
        engine = std::make_unique<ConversationEngine>(so->data, tables, *runtime.runtime().clock, host);
    }
    ~Bench() {
        talk->_remove();
        runtime.runtime().stage->removeChild(talk.get());
    }

    // Answers his first `rows` rows (every wait in this script is 0).
    void playRows(int rows) {
        QuietHost quiet;
        // An hour ago, 50 ms a step: every row stamped in the past, every wait long over.
        plat::FakeClock clock(runtime.runtime().clock->nowMs() - 3'600'000);
        ConversationEngine e(so->data, tables, clock, quiet);
        for (int guard = 0; guard < 20000 && e.shSinkoudo(1) < rows; ++guard) {
            clock.advance(50);
            e.updatePlayTimer();
            e.henshin_check();
            e.kobetu_hensin_check();
            if (e.chSinkoudo(1) > e.shSinkoudo(1)) e.hensin_kettei(1 + guard % 3);
        }
    }

    void openTalk() {
        talk->tantouNo = 1;
        talk->_open();
        talk->kobetu_data_reload(*engine);
        talk->x = 0;
        talk->kobetu_move = 2;
    }
};

}  // namespace

static void BM_OpenTalkWith39Rows(benchmark::State& state) {
    app();
    Bench b;
    b.openTalk();  // the first opening also builds the screen's pictures and text layouts once
    for (auto _ : state) {
        b.openTalk();
        benchmark::DoNotOptimize(b.talk->myScroll->max_Y_pos);
    }
    state.counters["entries"] = static_cast<double>(b.talk->myScroll->containsObject.size());
}
BENCHMARK(BM_OpenTalkWith39Rows)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// state.range(0): the threads Qt's raster engine may spread large fills over (0: Qt's default).
static void BM_HeaviestTalkFrame(benchmark::State& state) {
    app();
    const int threads = QThreadPool::globalInstance()->maxThreadCount();
    if (state.range(0) > 0) QThreadPool::globalInstance()->setMaxThreadCount(int(state.range(0)));
    Bench b;
    b.openTalk();
    KobetuTalk& t = *b.talk;
    auto* loop = b.runtime.runtime().loop;
    loop->addEnterFrame([&t] { t._loop(); });
    // Hearts from the urge button to his phone, all 19 in flight.
    t._input_open_flg = 1;
    t.saisokuEndPos = plat::Point{556, 150};
    t.saisokuBtnPos = plat::Point{320, 780};
    QImage img(640, 960, QImage::Format_ARGB32_Premultiplied);
    auto render = [&] {
        QPainter p(&img);
        b.runtime.renderer().render(p, *b.runtime.runtime().stage, QTransform());
        p.end();
    };
    for (int i = 0; i < 48; ++i) {  // warm the glyph caches and pictures
        loop->tick();
        render();
    }
    while (t.saisokuArr.size() < 19) t.onSaisoku();
    int frame = 0;
    for (auto _ : state) {
        if (t.upMotion == 0) {
            t.setAddPoint(frame % 2 ? 20 : 10);
            t.upMotion_start();
        }
        for (auto& h : t.saisokuArr)
            if (h->stat != 1) h->_reStart(*t.saisokuBtnPos);
        if (frame % 24 == 0) t.myScroll->loopMovementY = (frame / 24) % 2 ? 40 : -40;  // fling up, then down
        loop->tick();
        render();
        benchmark::DoNotOptimize(img.constBits());
        ++frame;
    }
    state.counters["drawn"] = b.runtime.renderer().drawnLastPass();
    QThreadPool::globalInstance()->setMaxThreadCount(threads);
}
BENCHMARK(BM_HeaviestTalkFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
