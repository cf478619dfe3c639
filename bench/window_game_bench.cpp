// The game scene's frames as the game window draws them: one tick of the real game, then the
// window's paint path (change tracking, the changed area only) into a surface of the window's
// size. The talk list at rest, his talk at rest, and the heaviest talk frame: the log dragged while
// the gauge animates after a reply and urge hearts fly. CPU time is the whole process's, on the
// 1080 x 1920 phone and on the default desktop window (614 x 921).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <cstdlib>
#include <functional>

#include "game/game_scene.h"
#include "persistence/my_file_object.h"
#include "platform/qt/frame_painter.h"
#include "screens/kobetu_talk.h"
#include "shell/main.h"
#include "shell/scene_controller.h"
#include "support/test_runtime.h"

namespace {

QGuiApplication* app() {
    static int argc = 1;
    static char name[] = "window_game_bench";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("TOVELIA_AUDIO", "null", 0);
    static QGuiApplication a(argc, argv);
    return &a;
}

enum class Screen { TalkList, TalkAtRest, TalkBusy };

// The game on the test runtime, played from its first run into 湊's talk.
class Game {
public:
    Game(Screen screen, int width, int height) {
        rt_ = std::make_unique<testing_rt::TestRuntime>(dir_.path());
        rt_->checkChanges = false;  // the window's painter follows the tree here
        rt_->device.facts.screenWidth = width;
        rt_->device.facts.screenHeight = height;
        game_ = std::make_unique<Main>();
        rt_->runSeconds(10);
        for (const char* t : {"startBtn", "charMC1", "selectSyosai/btn2", "selectSaisyu/btn2", "sonomamaBtn"}) tap(t, 5);
        rt_->tap({320, 600});
        rt_->runSeconds(9);
        tap("tutPush_pop/_card/ok_btn", 3);
        if (screen == Screen::TalkList) return;
        tap("talkList/listMC1", 3);
        tap("touch_prof", 2);
        tap("tut_pop/_card/ok_btn", 2);
        if (screen == Screen::TalkAtRest) return;
        // Her reply: the gauge animates; the panel opened for the wait sends hearts.
        tap("open_btn", 1);
        tap("_hensin/btn_1", 0.3);
        tap("open_btn", 0.3);
    }
    ~Game() {
        game_.reset();
        MyFileObject::closeAll();
        rt_->settleWrites();
    }
    testing_rt::TestRuntime& rt() { return *rt_; }
    KobetuTalk* talk() {
        auto* g = dynamic_cast<GameScene*>(game_->sceneController->getScene());
        return g ? g->kobetu_talk.get() : nullptr;
    }

private:
    void tap(const std::string& name, double thenWait) {
        if (!rt_->tapNamed(name)) std::fprintf(stderr, "window_game_bench: no %s to tap\n", name.c_str());
        rt_->runFrames(1);
        rt_->runSeconds(thenWait);
    }
    testing_rt::TempDir dir_;
    std::unique_ptr<testing_rt::TestRuntime> rt_;
    std::unique_ptr<Main> game_;
};

void BM_WindowGame(benchmark::State& state, Screen screen) {
    app();
    const int width = int(state.range(0)), height = int(state.range(1));
    Game game(screen, width, height);
    testing_rt::TestRuntime& rt = game.rt();
    QImage surface(width, height, QImage::Format_ARGB32_Premultiplied);
    plat::FramePainter painter(*rt.stage, rt.renderer());
    painter.fitView(QSize(width, height));
    painter.frame(surface);
    int frame = 0;
    double pixels = 0;
    for (auto _ : state) {
        if (screen == Screen::TalkBusy) {
            // The log under a finger, and a heart sent every few frames.
            const int phase = frame % 48;
            const double dir = (frame / 48) % 2 ? 1 : -1;
            if (phase == 0) rt.press({320, 500});
            else if (phase <= 12) rt.move({320, 500 + dir * 18 * phase});
            else if (phase == 13) rt.release({320, 500 + dir * 18 * 12});
            if (frame % 6 == 3) rt.tapNamed("_saisoku");
            // Keep the gauge's effect going as after a reply.
            if (KobetuTalk* t = game.talk(); t && frame % 72 == 0) t->upMotion_start();
        }
        rt.runFrames(1);
        QRegion drawn = painter.frame(surface);
        for (const QRect& r : drawn) pixels += double(r.width()) * r.height();
        benchmark::DoNotOptimize(surface.constBits());
        ++frame;
    }
    state.counters["px"] = benchmark::Counter(pixels, benchmark::Counter::kAvgIterations);
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Args({1080, 1920})->Args({614, 921})->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
}

}  // namespace

BENCHMARK_CAPTURE(BM_WindowGame, TalkListAtRest, Screen::TalkList)->Apply(sizes);
BENCHMARK_CAPTURE(BM_WindowGame, TalkAtRest, Screen::TalkAtRest)->Apply(sizes);
BENCHMARK_CAPTURE(BM_WindowGame, TalkBusiest, Screen::TalkBusy)->Apply(sizes);

BENCHMARK_MAIN();
