#pragma once
// Touch input of every button, face, row and popup. The manager keeps one record (MyClick) per
// registered element; the record listens to the element's raw pointer events (which also arrive
// from any of its descendants), turns them into the game's own events and darkens the element
// while it is pressed.
//
// A click is a press followed by a release on the same element without the pointer leaving it in
// between; there is no distance or time limit at this level (scrolling screens add a tap test,
// see MyScroll::isTap).
//
// The game's events ("MY_CLICK", "MY_DOWN", "MY_MOVE", "MY_OUT", "MY_OVER") are sent through the
// display tree and bubble, so a click sent on a registered child also reaches the click handlers
// of its registered ancestors. A handler finds the element it was registered on as the event's
// currentTarget. Elements must be shared-owned (created with plat::make).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/display.h"

class MyClick {
public:
    using Handler = std::function<void(plat::Event&)>;
    enum Slot { DOWN, CLICK, MOVE, OUT, OVER, SLOT_COUNT };

    // Use create(): the record's raw listeners need a shared owner of the record.
    static std::shared_ptr<MyClick> create(plat::DisplayObject* obj);
    ~MyClick();
    MyClick(const MyClick&) = delete;
    MyClick& operator=(const MyClick&) = delete;

    plat::DisplayObject* obj = nullptr;  // the element (compare only; see alive())
    int down_flg = 0;                    // 1 between a press and its release or leave
    double meido = 0;                    // press brightness
    double defMeido = 0;                 // resting brightness
    bool clickFlg = true;                // enabled
    int downEventFlg = 0;                // 1: a press sends "MY_DOWN"
    int key = 0;
    int key_sub = 0;

    bool alive() const { return !ref_.expired(); }
    bool attached(Slot s) const { return slots_[s].flg; }
    // Attaches (or with an empty handler detaches) the handler of one slot on the element.
    void setHandler(Slot s, Handler h);
    // Detaches every handler and raw listener from the element.
    void detach();
    // Brightness l as the element's colour transform; an element at opacity 0 is left alone.
    void applyMeido(double l);

private:
    MyClick() = default;
    void onDown(plat::Event& e);
    void onUp(plat::Event& e);
    void onLeave(plat::Event& e);
    void onMove(plat::Event& e);
    void onEnter(plat::Event& e);
    void send(plat::DisplayObject* on, const char* type, const plat::Event& raw);

    struct HandlerSlot {
        bool flg = false;
        plat::DisplayObject::ListenerId id = 0;
    };
    std::weak_ptr<plat::DisplayObject> ref_;
    HandlerSlot slots_[SLOT_COUNT];
};

class MyClickManager {
public:
    using Handler = MyClick::Handler;
    static constexpr const char* MY_CLICK = "MY_CLICK";
    static constexpr const char* MY_DOWN = "MY_DOWN";
    static constexpr const char* MY_MOVE = "MY_MOVE";
    static constexpr const char* MY_OUT = "MY_OUT";
    static constexpr const char* MY_OVER = "MY_OVER";

    explicit MyClickManager(double commonDownMeido = 0);
    ~MyClickManager();
    MyClickManager(const MyClickManager&) = delete;
    MyClickManager& operator=(const MyClickManager&) = delete;

    double commonDownMeido;                        // press brightness given by click/down registration
    std::vector<std::shared_ptr<MyClick>> myClickArr;  // registration order, one per element

    // A click handler replaces the down handler (and its "MY_DOWN" events), a down handler the
    // click handler; only addEventListenerDownUp keeps both. These three set the press
    // brightness to commonDownMeido.
    void addEventListener(plat::DisplayObject* obj, Handler click);
    void addEventListenerDown(plat::DisplayObject* obj, Handler down);
    void addEventListenerDownUp(plat::DisplayObject* obj, Handler down, Handler click);
    void addEventListenerMove(plat::DisplayObject* obj, Handler move);
    void addEventListenerOut(plat::DisplayObject* obj, Handler out);
    void addEventListenerOver(plat::DisplayObject* obj, Handler over);

    // Detaches every handler of the element and drops its record (its brightness stays).
    void removeEventListener(const plat::DisplayObject* obj);
    // Drops the records of every element below `target` (the target's own record stays).
    void removeEventListenerAll(const plat::DisplayObject* target);

    bool hitCheck(const plat::DisplayObject* obj) const;
    // Operations below do nothing on an element without a record (getters answer false / 0),
    // except setKey and setKeySUB, which create the record.
    void setDefaultMeido(const plat::DisplayObject* obj, double l);  // resting brightness, at once
    void setDownMeido(const plat::DisplayObject* obj, double l);     // from the next press
    void setClickFlg(const plat::DisplayObject* obj, bool b);
    bool getClickFlg(const plat::DisplayObject* obj) const;
    void setKey(plat::DisplayObject* obj, int k);
    void setKeySUB(plat::DisplayObject* obj, int k);
    int getKey(const plat::Event& e) const;     // of the event's target element
    int getKeySUB(const plat::Event& e) const;
    // Pressed, and the current pointer position lies on the element's shape.
    bool is_down(const plat::DisplayObject* obj) const;

    MyClick* record(const plat::DisplayObject* obj) const;

private:
    MyClick* recordOrCreate(plat::DisplayObject* obj);
};
