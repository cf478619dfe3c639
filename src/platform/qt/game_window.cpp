#include "platform/qt/game_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QWheelEvent>

#include "platform/display.h"
#include "platform/qt/qt_picture_store.h"
#include "platform/qt/qt_renderer.h"
#include "platform/qt/window_placement.h"
#include "platform/runtime.h"

namespace plat {

GameWindow::GameWindow(Stage& stage, QtRenderer& renderer, Lifecycle& lifecycle)
    : stage_(stage), renderer_(renderer), lifecycle_(lifecycle), frame_(stage, renderer) {
    setWindowTitle("Tovelia");
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_AcceptTouchEvents);  // touches arrive as synthesised mouse events
    setFocusPolicy(Qt::StrongFocus);          // F11 and Esc
    setMinimumSize(240, 360);
    // Portrait, as tall as fits the screen comfortably.
    QSize size(540, 810);
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        QRect avail = s->availableGeometry();
        int h = std::min(int(avail.height() * 0.9), 1200);
        int w = h * 2 / 3;
        if (w > avail.width() * 0.9) {
            w = int(avail.width() * 0.9);
            h = w * 3 / 2;
        }
        if (h >= 360) size = QSize(w, h);
    }
    resize(size);
    // The first scene's pictures are drawn for this size as they load.
    QtPictureStore::prepareAt(stageToWindow().m11() * devicePixelRatioF());
}

GameWindow::~GameWindow() {
    if (placement_) placement_->save(*this);
}

void GameWindow::rememberPlacementIn(std::unique_ptr<WindowPlacement> placement) {
    placement_ = std::move(placement);
    if (placement_) placement_->restore(*this);
}

void GameWindow::setFullScreen(bool on) {
    if (on == isFullScreen()) return;
    setWindowState(on ? (windowState() | Qt::WindowFullScreen) : (windowState() & ~Qt::WindowFullScreen));
}

void GameWindow::bringToFront(const QString& activationToken) {
    // Wayland lets a window take the focus only with a token from the desktop; Qt reads it from
    // the environment when the window asks to be activated.
    if (!activationToken.isEmpty() && QGuiApplication::platformName().startsWith("wayland"))
        qputenv("XDG_ACTIVATION_TOKEN", activationToken.toUtf8());
    if (windowState() & Qt::WindowMinimized) setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void GameWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F11 && !e->isAutoRepeat()) {
        setFullScreen(!isFullScreen());
    } else if (e->key() == Qt::Key_Escape && isFullScreen()) {
        setFullScreen(false);
    } else {
        QWidget::keyPressEvent(e);
    }
}

QRectF GameWindow::displayRect() const {
    double dw = std::max(stage_.stageWidth, stage_.displayWidth), dh = std::max(stage_.stageHeight, stage_.displayHeight);
    double s = std::min(width() / dw, height() / dh);
    return {(width() - dw * s) / 2, (height() - dh * s) / 2, dw * s, dh * s};
}

QRectF GameWindow::stageRect() const {
    QRectF d = displayRect();
    double dw = std::max(stage_.stageWidth, stage_.displayWidth);
    double s = d.width() / dw;
    double w = stage_.stageWidth * s, h = stage_.stageHeight * s;
    return {d.center().x() - w / 2, d.center().y() - h / 2, w, h};
}

QTransform GameWindow::stageToWindow() const {
    QRectF r = stageRect();
    double s = r.width() / stage_.stageWidth;
    return QTransform(s, 0, 0, s, r.x(), r.y());
}

QPointF GameWindow::toStage(const QPointF& p) const { return stageToWindow().inverted().map(p); }

void GameWindow::syncView() {
    // Pictures are prepared at the pixels the window shows the stage at: a resize re-prepares
    // them, the next time each is drawn.
    QtPictureStore::prepareAt(stageToWindow().m11() * devicePixelRatioF());
    frame_.setView(rect(), displayRect(), stageToWindow());
    viewStale_ = false;
}

bool GameWindow::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::ScreenChangeInternal:
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    case QEvent::DevicePixelRatioChange:
#endif
        viewStale_ = true;
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

void GameWindow::resizeEvent(QResizeEvent* e) {
    viewStale_ = true;
    QWidget::resizeEvent(e);
}

void GameWindow::renderFrame() {
    // Reading the window's pixel ratio asks its screen: a tick does so only after the window
    // changed size or screen (Qt's own paint that follows takes the view afresh too).
    if (viewStale_) syncView();
    pending_ += frame_.changes();
    if (pending_.isEmpty() || !isVisible()) return;
    collected_ = true;
    repaint(pending_);
    collected_ = false;
}

void GameWindow::paintEvent(QPaintEvent* e) {
    // A paint of Qt's own (the window was exposed or resized) first takes in what changed since
    // the last frame, so that what it draws and what the next frame compares with agree.
    if (!collected_) {
        syncView();
        pending_ += frame_.changes();
    }
    QPainter p(this);
    frame_.paint(p, e->region());
    p.end();
    pending_ -= e->region();
    if (!pending_.isEmpty()) update(pending_);
    if (!painted_) {
        painted_ = true;
        if (onFirstPaint) onFirstPaint();
    }
}

void GameWindow::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    QPointF s = toStage(e->position());
    stage_.pointerDown({s.x(), s.y()});
}

void GameWindow::mouseMoveEvent(QMouseEvent* e) {
    QPointF s = toStage(e->position());
    stage_.pointerMove({s.x(), s.y()});
}

void GameWindow::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    QPointF s = toStage(e->position());
    stage_.pointerUp({s.x(), s.y()});
}

void GameWindow::wheelEvent(QWheelEvent* e) {
    // Qt counts a mouse wheel's notch as 120; a touchpad sends smaller steps as it swipes.
    const double notches = e->angleDelta().y() / 120.0;
    QPointF s = toStage(e->position());
    stage_.pointerWheel({s.x(), s.y()}, notches);
    e->accept();
}

void GameWindow::leaveEvent(QEvent*) { stage_.pointerLeave(); }

void GameWindow::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    auto& fn = active ? lifecycle_.onActivate : lifecycle_.onDeactivate;
    if (fn) fn();
}

void GameWindow::changeEvent(QEvent* e) {
    if (e->type() == QEvent::WindowStateChange) setActive(!(windowState() & Qt::WindowMinimized));
    QWidget::changeEvent(e);
}

void GameWindow::hideEvent(QHideEvent* e) {
    if (e->spontaneous()) setActive(false);
    QWidget::hideEvent(e);
}

void GameWindow::showEvent(QShowEvent* e) {
    setActive(true);
    QWidget::showEvent(e);
}

void GameWindow::closeEvent(QCloseEvent* e) {
    if (placement_) placement_->save(*this);
    // Closing the window sends the game to the background first, as a phone does before it ends
    // an app: the game lays out its notifications for the messages still to come (its keeper
    // shows them after it has gone), then exits.
    setActive(false);
    if (lifecycle_.onExiting) lifecycle_.onExiting();
    e->accept();
}

}  // namespace plat
