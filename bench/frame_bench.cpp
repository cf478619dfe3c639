// One full frame (tick + render) of a 640 x 960 stage holding a masked scroll list of 40 talk
// bubbles with Japanese text, while the list scrolls.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "lib/theme.h"
#include "platform/qt/qt_runtime.h"
#include "runtime_demo.h"

namespace {
QGuiApplication* app() {
    static int argc = 1;
    static char name[] = "frame_bench";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("TOVELIA_AUDIO", "null", 0);
    static QGuiApplication a(argc, argv);
    return &a;
}
}  // namespace

static void BM_FrameScrollingTalkList(benchmark::State& state) {
    app();
    auto tmp = std::filesystem::temp_directory_path() / "tovelia-bench-save";
    plat::QtRuntime runtime({TOVELIA_SOURCE_DIR}, tmp, false);
    auto& stage = *runtime.runtime().stage;
    stage.background = theme::BLUSH;
    auto list = buildDemoList(stage, theme::HEADER_HEIGHT, 760, 40);
    auto* loop = runtime.runtime().loop;
    DemoList* l = list.get();
    loop->addEnterFrame([l] { stepDemoList(*l); });
    QImage img(640, 960, QImage::Format_ARGB32_Premultiplied);
    int frame = 0;
    // Warm the text layouts and glyph caches once, as the first seconds of play would.
    for (int i = 0; i < 48; ++i) {
        scrollDemoList(*l, i % 24 < 12 ? -30 : 30);
        loop->tick();
    }
    for (auto _ : state) {
        if (frame % 24 == 0) scrollDemoList(*l, (frame / 24) % 2 ? 40 : -40);  // fling up, then down
        loop->tick();
        QPainter p(&img);
        runtime.renderer().render(p, stage, QTransform());
        p.end();
        benchmark::DoNotOptimize(img.constBits());
        ++frame;
    }
    state.counters["drawn"] = runtime.renderer().drawnLastPass();
}
BENCHMARK(BM_FrameScrollingTalkList)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
