#pragma once
// The desktop window: shows the 640 x 960 stage scaled uniformly and centred (the extra strip is
// margin), turns mouse and touch into stage pointer events, and reports minimise / restore /
// close as the app's lifecycle events. F11 switches full screen on and off, Esc leaves it.
#include <QRegion>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/qt/frame_painter.h"

namespace plat {

class Stage;
class QtRenderer;
struct Lifecycle;
class WindowPlacement;

class GameWindow final : public QWidget {
public:
    GameWindow(Stage& stage, QtRenderer& renderer, Lifecycle& lifecycle);
    ~GameWindow() override;

    // Puts the window where the placement says it was, and keeps the placement up to date when
    // the window closes.
    void rememberPlacementIn(std::unique_ptr<WindowPlacement> placement);
    void setFullScreen(bool on);
    // Brings the window to the front (from minimised too): a second launch or a click on one of
    // the game's notifications. activationToken: the desktop's permission to take the focus.
    void bringToFront(const QString& activationToken = {});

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
    void wheelEvent(QWheelEvent*) override;
    void leaveEvent(QEvent*) override;
    void changeEvent(QEvent*) override;
    bool event(QEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void hideEvent(QHideEvent*) override;
    void showEvent(QShowEvent*) override;
    void closeEvent(QCloseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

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
    bool viewStale_ = true;   // the window's size or screen changed since the view was last taken
    bool active_ = true;
    bool painted_ = false;
    std::unique_ptr<WindowPlacement> placement_;
};

}  // namespace plat
