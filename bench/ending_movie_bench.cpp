// One frame of the ending movie on a photo page (tick + paint into an image): the background with
// its drifting pieces, the enlarged and veiled illustration behind everything, the framed
// illustration and a page being typed, drawn by the game's renderer as the window draws it.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <filesystem>

#include "persistence/my_file_object.h"
#include "platform/qt/qt_runtime.h"
#include "scenes/ending_movie.h"
#include "shell/main.h"
#include "shell/scene_controller.h"

namespace {
QGuiApplication* app() {
    static int argc = 1;
    static char name[] = "ending_movie_bench";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("TOVELIA_AUDIO", "null", 0);
    static QGuiApplication a(argc, argv);
    return &a;
}
// A scene that does nothing, so that only the movie runs.
struct Quiet final : IFScene {
    void _start() override {}
    void play_loop() override {}
    void _remove() override {}
    void _delete() override {}
    void _taiki() override {}
    void _fukki() override {}
    void _chudan() override {}
    void _active() override {}
};
}  // namespace

static void BM_EndingMoviePhotoPage(benchmark::State& state) {
    app();
    const int ending = int(state.range(0));
    auto tmp = std::filesystem::temp_directory_path() / "tovelia-bench-ending";
    std::filesystem::remove_all(tmp);
    plat::QtRuntime runtime({TOVELIA_SOURCE_DIR}, tmp, false);
    auto& stage = *runtime.runtime().stage;
    auto* loop = runtime.runtime().loop;
    {
        MyFileObject::closeAll();
        Main main("");
        main.so->data["playerName"][1] = "星野";
        main.so->data["playerName"][2] = "ひなた";
        // The movie alone: the start-up scene under it is put away, as the game scene's screens
        // would be hidden behind the movie's opaque background.
        main.sceneController->registScence<Quiet>("Quiet");
        main.sceneController->toScene("Quiet");
        for (int i = 0; i < 24 * 3; ++i) loop->tick();
        for (const auto& child : stage.children()) child->visible = false;
        auto movie = plat::make<EndingMovie>(main.sceneContext());
        stage.addChild(movie.get());
        movie->_play(1, ending, true);
        auto step = [&] {
            loop->tick();
            movie->_loop();
        };
        // Through the pages to the first photo page, whose illustration has faded in.
        for (int guard = 0; guard < 4000 && !(movie->photoLine && movie->_illustContainer->alpha >= 1); ++guard) {
            if (movie->stat == EndingMovie::LINES && guard % 30 == 0) movie->onTap();
            step();
        }
        QImage img(640, 960, QImage::Format_ARGB32_Premultiplied);
        int frame = 0;
        for (auto _ : state) {
            // A page being typed all the time: the next page every 60 frames.
            if (frame % 60 == 0 && movie->okFlg && movie->lineNo < int(movie->lines.size()) - 1) movie->onTap();
            step();
            QPainter p(&img);
            runtime.renderer().render(p, stage, QTransform());
            p.end();
            benchmark::DoNotOptimize(img.constBits());
            ++frame;
        }
        state.counters["drawn"] = runtime.renderer().drawnLastPass();
        movie->_remove();
        stage.removeChild(movie.get());
    }
    MyFileObject::closeAll();
}
BENCHMARK(BM_EndingMoviePhotoPage)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
