// Frames as the game window draws them: one tick of the real game, then the window's paint path
// (change tracking, the changed area only) into a surface of the window's size that keeps its
// pixels between frames. Screens a player leaves open (the opening held on its button, the title
// before the tap, the kana keyboard), the selection list dragged, and the runtime demo's list of
// 40 talk bubbles; each on a 1080 x 1920 phone and on the default desktop window (614 x 921, the
// window on a 1280 x 1024 screen). The CPU time is the whole process's (the window's frames are
// drawn on the painter's own thread); "px" is the number of surface pixels drawn in a frame.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <cstdlib>
#include <functional>

#include "lib/theme.h"
#include "persistence/my_file_object.h"
#include "platform/qt/frame_painter.h"
#include "platform/qt/qt_picture_store.h"
#include "runtime_demo.h"
#include "shell/main.h"
#include "shell/scene_controller.h"
#include "support/test_runtime.h"

namespace {

QGuiApplication* app() {
    static int argc = 1;
    static char name[] = "window_bench";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("TOVELIA_AUDIO", "null", 0);
    static QGuiApplication a(argc, argv);
    return &a;
}

enum class Screen { Opening, Title, Kana, SelectDrag };

// The game on the test runtime, brought to one screen the way a player gets there.
class Game {
public:
    Game(Screen screen, int width, int height) {
        start(width, height);
        if (screen == Screen::Title) {
            playFirstRun();
            restart(width, height);
            rt_->runSeconds(6);
            return;
        }
        rt_->runSeconds(10);
        if (screen == Screen::Opening) return;
        tap("startBtn", 5);
        if (screen == Screen::SelectDrag) return;
        tap("charMC4", 3);
        tap("selectSyosai/btn2", 2);
        tap("selectSaisyu/btn2", 5);
        tap("henkoBtn", 3);
    }
    ~Game() { stop(); }

    testing_rt::TestRuntime& rt() { return *rt_; }
    std::string scene() const { return game_->sceneController->getSceneType(); }

private:
    void start(int width, int height) {
        rt_ = std::make_unique<testing_rt::TestRuntime>(dir_.path());
        rt_->checkChanges = false;  // the window's painter follows the tree here
        rt_->device.facts.screenWidth = width;
        rt_->device.facts.screenHeight = height;
        game_ = std::make_unique<Main>();
    }
    void stop() {
        game_.reset();
        MyFileObject::closeAll();
        if (rt_) rt_->settleWrites();
        rt_.reset();
    }
    void restart(int width, int height) {
        stop();
        start(width, height);
    }
    void tap(const std::string& name, double thenWait) {
        if (!rt_->tapNamed(name)) std::fprintf(stderr, "window_bench: no %s to tap\n", name.c_str());
        rt_->runFrames(1);
        rt_->runSeconds(thenWait);
    }
    // The first run as the scenario test plays it: a man chosen and a name entered.
    void playFirstRun() {
        rt_->runSeconds(10);
        tap("startBtn", 5);
        tap("charMC4", 3);
        tap("selectSyosai/btn2", 2);
        tap("selectSaisyu/btn2", 4);
        tap("henkoBtn", 2);
        for (const char* key : {"inputPop/myoziBox", "inputPop/delete_btn", "inputPop/delete_btn", "inputPop/delete_btn",
                                "inputPop/oneLine2/btn1", "inputPop/namaeBox", "inputPop/delete_btn",
                                "inputPop/oneLine0/btn1"})
            tap(key, 0);
        tap("inputPop/decide_btn", 1);
        tap("inputPop/ok_btn", 5);
    }

    testing_rt::TempDir dir_;
    std::unique_ptr<testing_rt::TestRuntime> rt_;
    std::unique_ptr<Main> game_;
};

// A list under a finger: up for half a second, let go, then down again.
void dragStep(testing_rt::TestRuntime& rt, int frame) {
    int phase = frame % 48;
    double dir = (frame / 48) % 2 ? 1 : -1;
    if (phase == 0) rt.press({320, 600});
    else if (phase <= 12) rt.move({320, 600 + dir * 22 * phase});
    else if (phase == 13) rt.release({320, 600 + dir * 22 * 12});
}

// Ticks and paints frames; `input` runs before each tick (what the player's finger does).
void runFrames(benchmark::State& state, testing_rt::TestRuntime& rt, int width, int height,
               const std::function<void(int)>& input) {
    QImage surface(width, height, QImage::Format_ARGB32_Premultiplied);
    plat::FramePainter painter(*rt.stage, rt.renderer());
    painter.fitView(QSize(width, height));
    plat::QtPictureStore::prepareAt(painter.stageToDevice().m11());  // as the window prepares its pictures
    painter.frame(surface);  // the first, whole frame
    double pixels = 0;
    int frame = 0;
    for (auto _ : state) {
        if (input) input(frame);
        rt.runFrames(1);
        QRegion drawn = painter.frame(surface);
        for (const QRect& r : drawn) pixels += double(r.width()) * r.height();
        benchmark::DoNotOptimize(surface.constBits());
        ++frame;
    }
    state.counters["px"] = benchmark::Counter(pixels, benchmark::Counter::kAvgIterations);
}

void BM_WindowScreen(benchmark::State& state, Screen screen) {
    app();
    int width = int(state.range(0)), height = int(state.range(1));
    Game game(screen, width, height);
    std::function<void(int)> input;
    if (screen == Screen::SelectDrag) input = [&game](int frame) { dragStep(game.rt(), frame); };
    runFrames(state, game.rt(), width, height, input);
    state.SetLabel(game.scene());
}

void BM_WindowTalkList(benchmark::State& state) {
    app();
    int width = int(state.range(0)), height = int(state.range(1));
    testing_rt::TestRuntime rt;
    rt.checkChanges = false;  // the window's painter follows the tree here
    rt.device.facts.screenWidth = width;
    rt.device.facts.screenHeight = height;
    rt.stage->background = theme::BLUSH;
    auto list = buildDemoList(*rt.stage, theme::HEADER_HEIGHT, 760, 40);
    DemoList* l = list.get();
    rt.loop.addEnterFrame([l] { stepDemoList(*l); });
    // Warm the text layouts and glyph caches once, as the first seconds of play would.
    for (int i = 0; i < 48; ++i) {
        scrollDemoList(*l, i % 24 < 12 ? -30 : 30);
        rt.runFrames(1);
    }
    runFrames(state, rt, width, height, [&rt](int frame) { dragStep(rt, frame); });
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Args({1080, 1920})->Args({614, 921})->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
}

}  // namespace

BENCHMARK_CAPTURE(BM_WindowScreen, OpeningHeld, Screen::Opening)->Apply(sizes);
BENCHMARK_CAPTURE(BM_WindowScreen, TitleWaiting, Screen::Title)->Apply(sizes);
BENCHMARK_CAPTURE(BM_WindowScreen, KanaKeyboard, Screen::Kana)->Apply(sizes);
BENCHMARK_CAPTURE(BM_WindowScreen, SelectionDragged, Screen::SelectDrag)->Apply(sizes);
BENCHMARK(BM_WindowTalkList)->Apply(sizes);

BENCHMARK_MAIN();
