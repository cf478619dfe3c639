#pragma once
// The scroll container of every list: the player drags the content with a finger, it keeps moving
// with inertia after release, springs back when pulled past either end, and entries far outside
// the view are hidden. Entries are added one below the other (_entry) or two per line (_entry_y).
// The container has no timer: its owner calls play_loop once per frame. It also records where and
// when the last press happened, for the screens' tap test (isTap).
//
// Positions are in the units of the screen's design, y grows downwards, entries are registered at
// their centre. The view is the content's mask (a sibling of the content).
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "lib/dummy_sprite.h"
#include "platform/display.h"

class MyClickManager;
class MyScroll;

// A scroll bar: a bar element that moves over an event area, and optional up/down buttons.
class DepthManager {
public:
    DepthManager(MyScroll& scroll, MyClickManager& clicks, plat::DisplayObject* bar, plat::DisplayObject* eventArea,
                 plat::DisplayObject* upBtn = nullptr, plat::DisplayObject* downBtn = nullptr);
    ~DepthManager();
    DepthManager(const DepthManager&) = delete;
    DepthManager& operator=(const DepthManager&) = delete;

    // Puts the bar where place p (0 = end, 1 = start) of the content belongs; skipped when p is
    // unchanged.
    void sync(double p);
    void _remove();

    plat::DisplayObject* bar = nullptr;
    plat::DisplayObject* eventArea = nullptr;
    plat::DisplayObject* upBtn = nullptr;
    plat::DisplayObject* downBtn = nullptr;
    double rangeTop = 0, rangeBottom = 0;  // the bar's y range, in the bar's parent

private:
    void onMove(plat::Event& e);
    void step(double dp);
    MyScroll& scroll_;
    MyClickManager* clicks_;
    double lastP_ = std::numeric_limits<double>::quiet_NaN();
};

class MyScroll {
public:
    // The content must be shared-owned (plat::make); its children are the entries plus its
    // design's own elements (such as a background named "_area"). Starts inactive.
    explicit MyScroll(plat::Container* content);
    ~MyScroll();
    MyScroll(const MyScroll&) = delete;
    MyScroll& operator=(const MyScroll&) = delete;

    plat::Container* TargetContainer = nullptr;
    std::shared_ptr<DummySprite> tgHitArea;
    bool startFlg = false;
    double MIN_Y = 0, MAX_Y = 0, DISTANCE = 0;
    double VIEW_AREA_MIN_Y = 0, VIEW_AREA_MAX_Y = 0;
    int mouseDownFlg = 0;  // 0 released, 1 pressed, 3 dragging
    int zeroFlg = 0;       // 0 free, 1 springing back to MIN_Y, 2 springing back to MAX_Y
    double click_Y = 0, def_click_Y = 0;
    double movementY = 0;      // last drag step, positive when the finger moved up
    double loopMovementY = 0;  // velocity, units per frame
    double mX = 0, mY = 0;     // stage position of the last press
    int64_t down = 0, downT = 0;  // runtime clock (ms) at the last press
    int64_t downTimeStamp = 0;    // wall clock (ms) at the last press
    double myHeight = 0, myWidth = 0;
    double TargetMementoY = std::numeric_limits<double>::quiet_NaN();
    double max_Y_pos = 0;  // y of the entry added last by _entry
    std::vector<plat::DisplayPtr> containsObject;  // entries by slot (nullptr = empty slot)
    std::vector<double> heightArray;               // slot heights
    std::unique_ptr<DepthManager> depthManager;

    static constexpr double DRAG_START = 10;   // finger travel (whole units) before a drag starts
    static constexpr double FRICTION = 0.92;   // velocity kept per frame
    static constexpr double SPRING_DIV = 8;    // spring-back velocity = overshoot / 8
    static constexpr double STOP_SPEED = 0.2;  // slower than this, the content stops
    static constexpr double WHEEL_STEP = 90;   // units a mouse wheel's notch moves the content
    static constexpr double WHEEL_EASE = 0.35; // share of the way left that a wheel's glide goes each frame

    void _start() { startFlg = true; }
    void _stop() { startFlg = false; }
    void play_loop();
    void checkMySize();
    // Places the content at p of its range: 0 = end of the list shown, 1 = start shown. No clamping.
    void OrderDepth(double p);
    double getNowPercent() const;  // clamped to 0..1 (0 when the content cannot scroll)
    double getMINY() const { return MIN_Y; }

    // Adds an entry below the last one (width has no effect; x = 0 keeps the entry's x). The slot
    // height is `height`, or the entry's own height when 0. Shows the end of the list.
    bool _entry(plat::DisplayObject* obj, double height = 0, double width = 0, double x = 0);
    // Two entries per line (odd slots beside the previous one); max_Y_pos is not changed.
    bool _entry_y(plat::DisplayObject* obj, double height = 0, double width = 0, double x = 0);
    void destroyContainer();
    void toUseDepthMeter(MyClickManager& clicks, plat::DisplayObject* bar, plat::DisplayObject* eventArea,
                         plat::DisplayObject* upBtn = nullptr, plat::DisplayObject* downBtn = nullptr);
    void _remove();
    void _visibleCheck();

    // Tap test of the screens: a tap on scrolling content counts only within TAP_MAX_MS of the
    // container's last press and within TAP_MAX_DY of that press's stage y.
    static constexpr int64_t TAP_MAX_MS = 200;
    static constexpr double TAP_MAX_DY = 50;
    static bool isTapAt(int64_t pressT, double pressY, int64_t nowT, double tapY);
    // Against this container's last press, now (the runtime clock) or at a given moment.
    bool isTap(double tapStageY) const;
    bool isTap(double tapStageY, int64_t nowT) const { return isTapAt(downT, mY, nowT, tapStageY); }

private:
    bool addEntry(plat::DisplayObject* obj, double height, double x, bool twoColumns);
    void makeHitArea(const plat::Rect& r);
    void onPress(plat::Event& e);
    void onMove(plat::Event& e);
    void onRelease(plat::Event& e);
    void onWheel(plat::Event& e);
    std::weak_ptr<plat::DisplayObject> ref_;
    std::vector<plat::DisplayPtr> listed_;  // children watched by the visibility pass
    bool listDirty_ = true;
    bool viewAreaKnown_ = false;
    double wheelTarget_ = std::numeric_limits<double>::quiet_NaN();  // where a wheel's glide ends
};
