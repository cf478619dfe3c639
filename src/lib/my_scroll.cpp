/*
 * Moves a content container along y in answer to presses, drags and wheel notches, and can mirror
 * its place on a scroll bar. A drag moves the content at once; the velocity or wheel target the
 * handlers leave behind is used up by play_loop, which also springs back, hides far entries and
 * updates the bar. All of this shares the range MIN_Y to MAX_Y, which checkMySize derives from the
 * content's bounds and mask, so it has to run again when either changes.
 */
#include "lib/my_scroll.h"

#include <algorithm>
#include <cmath>

#include "lib/my_click_manager.h"
#include "platform/clock.h"
#include "platform/runtime.h"

namespace {

int64_t runtimeTimer() { return plat::hasRuntime() && plat::rt().clock ? plat::rt().clock->getTimer() : 0; }
int64_t wallClock() { return plat::hasRuntime() && plat::rt().clock ? plat::rt().clock->nowMs() : 0; }

}  // namespace

// ---- DepthManager --------------------------------------------------------------------------

DepthManager::DepthManager(MyScroll& scroll, MyClickManager& clicks, plat::DisplayObject* bar_,
                           plat::DisplayObject* eventArea_, plat::DisplayObject* upBtn_, plat::DisplayObject* downBtn_)
    : bar(bar_), eventArea(eventArea_), upBtn(upBtn_), downBtn(downBtn_), scroll_(scroll), clicks_(&clicks) {
    if (bar && eventArea) {
        plat::Rect area = eventArea->getBounds(bar->parent());
        // The bar's y is taken as its centre, so half a bar is cut off each end: an area of 100 to
        // 500 and a bar 40 high give 120 to 480. A bar taller than the area leaves a single point,
        // which keeps the clamps valid.
        double half = bar->height() / 2;
        rangeTop = area.top() + half;
        rangeBottom = std::max(rangeTop, area.bottom() - half);
        clicks.addEventListenerMove(eventArea, [this](plat::Event& e) { onMove(e); });
    }
    if (upBtn) clicks.addEventListener(upBtn, [this](plat::Event&) { step(0.05); });
    if (downBtn) clicks.addEventListener(downBtn, [this](plat::Event&) { step(-0.05); });
}

DepthManager::~DepthManager() { _remove(); }

// The elements are the keys for unregistering, so they are cleared last. The click manager must
// still exist on the first call.
void DepthManager::_remove() {
    if (clicks_) {
        clicks_->removeEventListener(eventArea);
        clicks_->removeEventListener(upBtn);
        clicks_->removeEventListener(downBtn);
    }
    clicks_ = nullptr;
    bar = eventArea = upBtn = downBtn = nullptr;
}

void DepthManager::onMove(plat::Event& e) {
    if (!bar) return;
    double y = bar->parent() ? bar->parent()->globalToLocal(e.stagePoint).y : e.stagePoint.y;
    y = std::clamp(y, rangeTop, rangeBottom);
    bar->y = y;
    double len = rangeBottom - rangeTop;
    // The top means place 1: with a range of 120 to 480, y 210 gives (480 - 210) / 360 = 0.75.
    if (len > 0) scroll_.OrderDepth((rangeBottom - y) / len);
}

void DepthManager::step(double dp) { scroll_.OrderDepth(std::clamp(scroll_.getNowPercent() + dp, 0.0, 1.0)); }

void DepthManager::sync(double p) {
    // lastP_ starts as NaN, which equals nothing, so the first call gets through.
    if (!bar || p == lastP_) return;
    lastP_ = p;
    double len = rangeBottom - rangeTop;
    bar->y = std::clamp(rangeBottom - len * p, rangeTop, rangeBottom);
}

// ---- MyScroll: making and sizing -----------------------------------------------------------

MyScroll::MyScroll(plat::Container* content) {
    if (!content || content->weak_from_this().expired()) return;  // an inert container
    TargetContainer = content;
    ref_ = content->weak_from_this();
    myHeight = content->height();
    myWidth = content->width();
    makeHitArea(content->getBounds(content));
    content->addEventListener(plat::ev::MOUSE_DOWN, [this](plat::Event& e) { onPress(e); }, this);
    content->addEventListener(plat::ev::MOUSE_MOVE, [this](plat::Event& e) { onMove(e); }, this);
    content->addEventListener(plat::ev::MOUSE_UP, [this](plat::Event& e) { onRelease(e); }, this);
    content->addEventListener(plat::ev::ROLL_OUT, [this](plat::Event& e) { onRelease(e); }, this);
    content->addEventListener(plat::ev::MOUSE_WHEEL, [this](plat::Event& e) { onWheel(e); }, this);
    checkMySize();
}

MyScroll::~MyScroll() { _remove(); }

void MyScroll::makeHitArea(const plat::Rect& r) {
    if (tgHitArea) tgHitArea->_remove();
    tgHitArea = plat::make<DummySprite>();
    tgHitArea->_start(TargetContainer, r.x, r.y, r.width, r.height, 0);
}

void MyScroll::checkMySize() {
    auto keep = ref_.lock();
    if (!keep) return;
    plat::Container* c = TargetContainer;
    plat::Rect b = c->getBounds(c->parent());
    double y = c->y;
    // The content's extents above and below its origin, in whole units. At MAX_Y its top meets the
    // view's top, at MIN_Y its bottom the view's bottom: bounds of -300 to 900 around y 0 in a
    // view of 0 to 400 give MAX_Y 300, MIN_Y -500 and DISTANCE 800.
    double over = std::trunc(std::fabs(b.top() - y));
    double under = std::trunc(std::fabs(b.bottom() - y));
    if (plat::DisplayObject* m = c->mask()) {
        plat::Rect view = m->getBounds(m->parent());
        VIEW_AREA_MIN_Y = view.top();
        VIEW_AREA_MAX_Y = view.bottom();
        viewAreaKnown_ = true;
        MIN_Y = view.bottom() - under;
        MAX_Y = view.top() + over;
    } else {
        viewAreaKnown_ = false;
        MIN_Y = y - under;
        MAX_Y = y + over;
    }
    if (MAX_Y < MIN_Y) MIN_Y = MAX_Y = y;  // shorter than the view: it does not scroll
    DISTANCE = MAX_Y - MIN_Y;
}

void MyScroll::OrderDepth(double p) {
    if (ref_.expired()) return;
    wheelTarget_ = std::numeric_limits<double>::quiet_NaN();  // a place set by the screen ends a wheel's glide
    TargetContainer->y = MIN_Y + DISTANCE * p;
}

double MyScroll::getNowPercent() const {
    if (ref_.expired() || DISTANCE == 0) return 0;
    return std::clamp((TargetContainer->y - MIN_Y) / DISTANCE, 0.0, 1.0);
}

// ---- entries -------------------------------------------------------------------------------

bool MyScroll::addEntry(plat::DisplayObject* obj, double height, double x, bool twoColumns) {
    auto keep = ref_.lock();
    if (!keep || !obj || obj->weak_from_this().expired()) return false;
    if (std::any_of(containsObject.begin(), containsObject.end(), [&](const plat::DisplayPtr& o) { return o.get() == obj; }))
        return false;  // already an entry
    plat::Container* c = TargetContainer;
    if (!c->addChild(obj)) return false;
    if (x != 0) obj->x = x;

    double h = height > 0 ? height : obj->height();
    size_t i = containsObject.size();
    const plat::DisplayObject* prev = i > 0 ? containsObject[i - 1].get() : nullptr;
    double prevH = i > 0 ? heightArray[i - 1] : 0;
    containsObject.push_back(obj->shared_from_this());
    heightArray.push_back(h);
    // The first slot starts half of myHeight above the origin and later ones touch the slot
    // before: with myHeight 600, heights of 100 and 60 give -300 + 50 = -250 and -250 + 50 + 30 =
    // -170. In two columns a given height puts the first at -h instead.
    if (!prev)
        obj->y = twoColumns && height > 0 ? -h : -myHeight / 2 + h / 2;
    else if (twoColumns && i % 2 == 1)
        obj->y = prev->y;  // beside the previous one
    else
        obj->y = prev->y + prevH / 2 + h / 2;

    // Taken off before measuring, so that the old hit area cannot count towards the new bounds.
    if (tgHitArea) tgHitArea->_remove();
    plat::Rect area = c->getBounds(c);
    if (!twoColumns)
        if (plat::DisplayObject* m = c->mask()) {
            plat::Rect view = m->getBounds(c);
            if (area.height < view.height) area = view;  // empty parts of the view still catch drags
        }
    makeHitArea(area);
    listDirty_ = true;
    checkMySize();
    OrderDepth(0);
    if (!twoColumns) max_Y_pos = obj->y;
    return true;
}

bool MyScroll::_entry(plat::DisplayObject* obj, double height, double /*width*/, double x) {
    return addEntry(obj, height, x, false);
}

bool MyScroll::_entry_y(plat::DisplayObject* obj, double height, double /*width*/, double x) {
    return addEntry(obj, height, x, true);
}

void MyScroll::destroyContainer() {
    if (auto keep = ref_.lock())
        for (auto& o : containsObject)
            if (o) TargetContainer->removeChild(o.get());
    containsObject.clear();
    heightArray.clear();
    listDirty_ = true;
    MIN_Y = MAX_Y = DISTANCE = 0;
}

void MyScroll::toUseDepthMeter(MyClickManager& clicks, plat::DisplayObject* bar, plat::DisplayObject* eventArea,
                               plat::DisplayObject* upBtn, plat::DisplayObject* downBtn) {
    // The old manager has to go before the new one is built: its destructor unregisters its
    // elements, and done afterwards that would also drop the new handlers on any element both use.
    depthManager.reset();
    depthManager = std::make_unique<DepthManager>(*this, clicks, bar, eventArea, upBtn, downBtn);
}

void MyScroll::_remove() {
    if (tgHitArea) {
        tgHitArea->_remove();
        tgHitArea.reset();
    }
    startFlg = false;
    mouseDownFlg = 0;
    zeroFlg = 0;
    movementY = loopMovementY = 0;
    wheelTarget_ = std::numeric_limits<double>::quiet_NaN();
    MIN_Y = MAX_Y = DISTANCE = 0;
    VIEW_AREA_MIN_Y = VIEW_AREA_MAX_Y = 0;
    viewAreaKnown_ = false;
    depthManager.reset();
    containsObject.clear();
    heightArray.clear();
    listed_.clear();
    // Needs ref_, so it runs before the reset; the expired ref_ then makes play_loop, OrderDepth
    // and addEntry leave the content alone.
    if (auto c = ref_.lock()) c->removeListenersOf(this);
    ref_.reset();
}

// ---- dragging ------------------------------------------------------------------------------

void MyScroll::onPress(plat::Event& e) {
    if (!startFlg || mouseDownFlg != 0) return;
    down = downT = runtimeTimer();
    wheelTarget_ = std::numeric_limits<double>::quiet_NaN();  // the finger holds the list where it is
    mX = e.stagePoint.x;
    mY = e.stagePoint.y;
    downTimeStamp = wallClock();
    loopMovementY = 0;
    movementY = 0;
    zeroFlg = 0;
    click_Y = def_click_Y = e.stagePoint.y;
    mouseDownFlg = 1;
}

void MyScroll::onMove(plat::Event& e) {
    if (!startFlg || mouseDownFlg == 0) return;
    double py = e.stagePoint.y;
    if (mouseDownFlg == 1) {
        // Travel is truncated, so 10.9 units are still a press and 11 start a drag. click_Y still
        // holds the press position then, so the first step covers all 11 units.
        if (std::trunc(std::fabs(py - def_click_Y)) <= DRAG_START) return;
        mouseDownFlg = 3;
    }
    movementY = click_Y - py;
    TargetContainer->y -= movementY;  // follows the finger, also past the ends
    click_Y = def_click_Y = py;
    if (zeroFlg == 0) loopMovementY = -movementY;
}

// Also while inactive: a list stopped during a press must not stay pressed.
void MyScroll::onRelease(plat::Event&) { mouseDownFlg = 0; }

// On a desktop the lists scroll under the mouse wheel too: each notch glides the content by
// WHEEL_STEP toward a place within its ends, and notches in a row add up. A list inside another
// takes the wheel for itself.
void MyScroll::onWheel(plat::Event& e) {
    // Returns before stopPropagation, so a list that cannot scroll lets the event travel on to its
    // ancestors.
    if (!startFlg || mouseDownFlg != 0 || DISTANCE == 0) return;
    e.stopPropagation();
    const double from = std::isnan(wheelTarget_) ? double(TargetContainer->y) : wheelTarget_;
    wheelTarget_ = std::clamp(from + e.wheel * WHEEL_STEP, MIN_Y, MAX_Y);
    loopMovementY = 0;  // the wheel takes over from a flick or a spring-back
    zeroFlg = 0;
}

// ---- the frame step ------------------------------------------------------------------------

void MyScroll::play_loop() {
    auto keep = ref_.lock();
    if (!startFlg || !keep) return;
    plat::Tracked<double>& y = TargetContainer->y;
    // Past an end the spring velocity replaces any flick: 80 units over give 80 / 8 = 10, of which
    // friction leaves 9.2 for the first frame. That one push could carry about 115 units in all,
    // enough to reach the end.
    if (mouseDownFlg == 0 && zeroFlg == 0) {
        if (y < MIN_Y) {
            loopMovementY = (MIN_Y - y) / SPRING_DIV;
            zeroFlg = 1;
        } else if (y > MAX_Y) {
            loopMovementY = (MAX_Y - y) / SPRING_DIV;
            zeroFlg = 2;
        }
    }
    if (loopMovementY != 0 && mouseDownFlg == 0) {
        loopMovementY *= FRICTION;
        // With zeroFlg back at 0 the next frame works out the velocity afresh from the overshoot
        // left, so the return slows towards the end instead of running on one push.
        if (std::trunc(movementY) == 0) {  // released with the finger still: re-armed every frame
            movementY = 0;
            zeroFlg = 0;
        }
        if (loopMovementY > -STOP_SPEED && loopMovementY < STOP_SPEED) {
            loopMovementY = 0;
            zeroFlg = 0;
        }
        y += loopMovementY;
        if (zeroFlg == 2 && y <= MAX_Y) {
            y = MAX_Y;
            loopMovementY = 0;
            zeroFlg = 0;
        } else if (zeroFlg == 1 && y >= MIN_Y) {
            y = MIN_Y;
            loopMovementY = 0;
            zeroFlg = 0;
        }
    }
    if (!std::isnan(wheelTarget_) && mouseDownFlg == 0) {
        const double target = std::clamp(wheelTarget_, MIN_Y, MAX_Y);  // the list may have changed
        // A share of the way left never quite arrives (90 units leave 58.5, then about 38), so the
        // last half unit is jumped.
        y += (target - y) * WHEEL_EASE;
        if (std::fabs(target - y) < 0.5) {
            y = target;
            wheelTarget_ = std::numeric_limits<double>::quiet_NaN();
        }
    }
    _visibleCheck();
    if (depthManager && DISTANCE != 0) depthManager->sync((y - MIN_Y) / DISTANCE);
}

void MyScroll::_visibleCheck() {
    auto keep = ref_.lock();
    if (!keep || !viewAreaKnown_ || !TargetContainer->mask()) return;
    plat::Container* c = TargetContainer;
    // The NaN in TargetMementoY lets the first pass through; after that, entries are looked at
    // again only when the content has moved.
    if (c->y == TargetMementoY) return;
    TargetMementoY = c->y;
    const plat::DisplayObject* area = c->hitArea();
    // The hit area may be a child too but must not be hidden like an entry, so it is left out. A
    // changed count reveals children added or removed without addEntry.
    size_t others = size_t(c->numChildren()) - (area && area->parent() == c ? 1 : 0);
    if (listDirty_ || listed_.size() != others) {
        listed_.clear();
        for (const auto& child : c->children())
            if (child.get() != area) listed_.push_back(child);
        listDirty_ = false;
        checkMySize();
    }
    for (const auto& child : listed_) {
        double cy = child->y + c->y;
        double h = child->height();
        // The margin is a full height from the centre, not half: in a view starting at 0, an entry
        // 100 high is hidden only once its centre is above -100, when its lower edge is already 50
        // units outside.
        child->visible = !(cy + h < VIEW_AREA_MIN_Y || cy - h > VIEW_AREA_MAX_Y);
    }
}

// ---- tap test ------------------------------------------------------------------------------

bool MyScroll::isTapAt(int64_t pressT, double pressY, int64_t nowT, double tapY) {
    // Both limits are inclusive, and only the two end points count: a finger that went 80 units
    // away and came back in time still passes.
    return nowT - pressT <= TAP_MAX_MS && std::fabs(tapY - pressY) <= TAP_MAX_DY;
}

bool MyScroll::isTap(double tapStageY) const { return isTapAt(downT, mY, runtimeTimer(), tapStageY); }
