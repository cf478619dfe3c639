#pragma once
// The desktop window: shows the 640 x 960 stage scaled uniformly and centred (the extra strip is
// margin), turns mouse and touch into stage pointer events, and reports minimise / restore /
// close as the app's lifecycle events.
#include <QRegion>
#include <QWidget>
#include <functional>

#include "platform/qt/frame_painter.h"

namespace plat {

class Stage;
class QtRenderer;
struct Lifecycle;

class GameWindow final : public QWidget {
public:
    GameWindow(Stage& stage, QtRenderer& renderer, Lifecycle& lifecycle);

    // Stage area, and the whole display area around it, inside the window (window pixels).
    QRectF stageRect() const;
    QRectF displayRect() const;
    QTransform stageToWindow() const;
    // Called after the first frame has been painted (start-up measurements).
    std::function<void()> onFirstPaint;
    // The loop's render step: draws what changed since the last frame, at once; nothing when
    // nothing changed.
    void renderFrame();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void leaveEvent(QEvent*) override;
    void changeEvent(QEvent*) override;
    void hideEvent(QHideEvent*) override;
    void showEvent(QShowEvent*) override;
    void closeEvent(QCloseEvent*) override;

private:
    QPointF toStage(const QPointF& p) const;
    void setActive(bool active);
    void syncView();
    Stage& stage_;
    QtRenderer& renderer_;
    Lifecycle& lifecycle_;
    FramePainter frame_;
    QRegion pending_;       // changed areas not yet painted
    bool collected_ = false;  // the changes were just collected for the paint under way
    bool active_ = true;
    bool painted_ = false;
};

}  // namespace plat
