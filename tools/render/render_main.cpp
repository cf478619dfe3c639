// tovelia-render: draws the runtime demo stage into a PNG, headless, so its look can be checked.
//   tovelia-render OUT.png [WIDTH HEIGHT] [--frames N] [--scroll V]
// WIDTH x HEIGHT is the window the stage is fitted into (default 640 x 960).
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "lib/theme.h"
#include "platform/qt/qt_runtime.h"
#include "runtime_demo.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("TOVELIA_AUDIO", "null", 0);
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: tovelia-render OUT.png [WIDTH HEIGHT] [--frames N] [--scroll V]\n", stderr);
        return 2;
    }
    int width = 640, height = 960, frames = 1;
    double scroll = 0;
    int pos = 0;
    for (int i = 2; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--scroll") && i + 1 < argc) scroll = std::atof(argv[++i]);
        else if (pos == 0) { width = std::atoi(argv[i]); ++pos; }
        else if (pos == 1) { height = std::atoi(argv[i]); ++pos; }
    }
    std::filesystem::path exeDir = std::filesystem::path(QCoreApplication::applicationDirPath().toStdString());
    auto tmp = std::filesystem::temp_directory_path() / "tovelia-render-save";
    plat::QtRuntime runtime(plat::DirAppData::locate(exeDir, TOVELIA_SOURCE_DIR), tmp, false);
    auto demo = buildRuntimeDemo(runtime.runtime());
    (void)demo;
    if (scroll != 0) {
        // Fling the demo list, as a finger would.
        auto* list = runtime.runtime().stage->find("demo_list");
        if (list) list->y -= scroll;
    }
    for (int i = 0; i < frames; ++i) runtime.runtime().loop->tick();

    QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    p.fillRect(img.rect(), QColor(theme::MARGIN));
    auto& stage = *runtime.runtime().stage;
    double s = std::min(width / stage.stageWidth, height / stage.stageHeight);
    QTransform t(s, 0, 0, s, (width - stage.stageWidth * s) / 2, (height - stage.stageHeight * s) / 2);
    p.setClipRect(QRectF(t.dx(), t.dy(), stage.stageWidth * s, stage.stageHeight * s));
    runtime.renderer().render(p, stage, t);
    p.end();
    if (!img.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "tovelia-render: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
