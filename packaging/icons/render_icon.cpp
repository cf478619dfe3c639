// Renders the game's SVG icon into the PNG sizes of the hicolor icon theme:
//   tovelia-icon-render ICON.svg OUT_DIR SIZE...  ->  OUT_DIR/SIZExSIZE/apps/tovelia.png
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>
#include <cstdlib>

// Arguments from the third on are sizes. Returns 2 for bad arguments and 1 when the SVG cannot be
// read or a PNG cannot be written.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs("usage: tovelia-icon-render ICON.svg OUT_DIR SIZE...\n", stderr);
        return 2;
    }
    // Must come before the QGuiApplication, which picks its platform plugin when constructed;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "tovelia-icon-render: %s is not a readable SVG\n", argv[1]);
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        int size = std::atoi(argv[i]);
        // atoi gives 0 for text without a leading number, so that ends here too; sizes earlier in
        // the list are already written.
        if (size <= 0 || size > 1024) return 2;
        QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        svg.render(&p);
        p.end();
        // Size 48 gives OUT_DIR/48x48/apps, as one arg() fills both %2 marks.
        QString dir = QString("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(size);
        if (!QDir().mkpath(dir) || !img.save(dir + "/tovelia.png", "PNG")) {
            std::fprintf(stderr, "tovelia-icon-render: cannot write %s\n", qPrintable(dir));
            return 1;
        }
    }
    return 0;
}
