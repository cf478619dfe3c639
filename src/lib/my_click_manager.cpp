/*
 * Turns raw pointer events into press, click, move, out and over events with brightness feedback.
 * The manager keeps one MyClick record per live element; the record listens to the raw events,
 * tracks the press in down_flg and dispatches the derived event on the element, where the caller's
 * handler is registered. Registration creates records on demand, while most setters and queries
 * act only on existing ones.
 */
#include "lib/my_click_manager.h"

#include <algorithm>

namespace {

// Indexed by MyClick::Slot in setHandler(), so the order here must match that enum.
const char* const kSlotEvent[MyClick::SLOT_COUNT] = {
    MyClickManager::MY_DOWN, MyClickManager::MY_CLICK, MyClickManager::MY_MOVE,
    MyClickManager::MY_OUT, MyClickManager::MY_OVER};

}  // namespace

// ---- MyClick -------------------------------------------------------------------------------

std::shared_ptr<MyClick> MyClick::create(plat::DisplayObject* obj) {
    std::shared_ptr<MyClick> rec(new MyClick());
    rec->obj = obj;
    rec->ref_ = obj->weak_from_this();
    // The listeners hold the record weakly; a strong pointer would let the element's listeners
    // keep the record alive after the manager dropped it.
    std::weak_ptr<MyClick> weak = rec;
    // Each call keeps the record alive while it runs, even if a handler drops the record.
    auto bind = [weak](void (MyClick::*fn)(plat::Event&)) {
        return [weak, fn](plat::Event& e) {
            if (auto r = weak.lock()) ((*r).*fn)(e);
        };
    };
    obj->addEventListener(plat::ev::MOUSE_DOWN, bind(&MyClick::onDown), rec.get());
    obj->addEventListener(plat::ev::MOUSE_UP, bind(&MyClick::onUp), rec.get());
    obj->addEventListener(plat::ev::ROLL_OUT, bind(&MyClick::onLeave), rec.get());
    obj->addEventListener(plat::ev::MOUSE_MOVE, bind(&MyClick::onMove), rec.get());
    obj->addEventListener(plat::ev::ROLL_OVER, bind(&MyClick::onEnter), rec.get());
    return rec;
}

MyClick::~MyClick() { detach(); }

// Raw listeners and caller handlers are all registered with this record as owner, so one call
// removes both kinds. If the element is already gone, only the slots are cleared.
void MyClick::detach() {
    if (auto o = ref_.lock()) o->removeListenersOf(this);
    for (auto& s : slots_) s = {};
}

// Replaces the slot's handler rather than adding a second one. An empty handler just clears the
// slot, which is how the registration methods switch a kind of event off.
void MyClick::setHandler(Slot s, Handler h) {
    auto o = ref_.lock();
    HandlerSlot& slot = slots_[s];
    if (o && slot.id) o->removeEventListener(slot.id);
    slot = {};
    if (!o || !h) return;
    slot.id = o->addEventListener(kSlotEvent[s], std::move(h), this);
    slot.flg = true;
}

void MyClick::applyMeido(double l) {
    auto o = ref_.lock();
    // Elements at zero opacity, such as invisible touch areas, keep their brightness unchanged.
    if (!o || o->alpha <= 0) return;
    o->setBrightness(l);
}

// Sends a new bubbling event that carries over only the stage point. Its target is set by the
// dispatch, not copied from the raw event.
void MyClick::send(plat::DisplayObject* on, const char* type, const plat::Event& raw) {
    if (!on) return;
    plat::Event e;
    e.type = type;
    e.bubbles = true;
    e.stagePoint = raw.stagePoint;
    on->dispatchEvent(e);
}

void MyClick::onDown(plat::Event& e) {
    if (!clickFlg) return;
    // The press is recorded even with no down handler, because onUp(), onLeave() and onMove() act
    // only after it.
    down_flg = 1;
    applyMeido(meido);
    if (downEventFlg == 1) send(obj, MyClickManager::MY_DOWN, e);
}

void MyClick::onUp(plat::Event& e) {
    if (down_flg != 1) return;
    // Cleared before any handler runs, so a handler that asks is_down() sees the press as ended.
    down_flg = 0;
    if (!attached(CLICK) && !attached(DOWN)) return;
    applyMeido(defMeido);
    // clickFlg is tested again here: disabling the element during a press suppresses the click,
    // yet the brightness has already been restored.
    if (attached(CLICK) && clickFlg) send(obj, MyClickManager::MY_CLICK, e);
}

void MyClick::onLeave(plat::Event& e) {
    if (down_flg != 1) return;
    // Leaving ends the press, so coming back and releasing over the element doesn't count as a
    // click.
    down_flg = 0;
    if (!attached(CLICK) && !attached(DOWN)) return;
    applyMeido(defMeido);
    if (attached(OUT)) send(obj, MyClickManager::MY_OUT, e);
}

void MyClick::onMove(plat::Event& e) {
    if (down_flg != 1 || !attached(MOVE)) return;
    // Unlike the other events, this goes to the raw event's target, which may be a child, and
    // reaches the element's handler by bubbling.
    send(e.target, MyClickManager::MY_MOVE, e);
}

void MyClick::onEnter(plat::Event& e) {
    if (attached(OVER)) send(obj, MyClickManager::MY_OVER, e);
}

// ---- MyClickManager ------------------------------------------------------------------------

MyClickManager::MyClickManager(double common) : commonDownMeido(common) {}

MyClickManager::~MyClickManager() {
    // A record can outlive the manager while one of its calls is running, so the listeners are
    // removed explicitly instead of leaving that to the destructor.
    for (auto& r : myClickArr) r->detach();
}

MyClick* MyClickManager::record(const plat::DisplayObject* obj) const {
    if (!obj) return nullptr;
    for (const auto& r : myClickArr)
        if (r->obj == obj && r->alive()) return r.get();
    return nullptr;
}

MyClick* MyClickManager::recordOrCreate(plat::DisplayObject* obj) {
    if (!obj || obj->weak_from_this().expired()) return nullptr;  // not a shared element
    if (MyClick* r = record(obj)) return r;
    // Records of ended elements are swept out whenever a new one is added, which keeps the list
    // from growing with them.
    std::erase_if(myClickArr, [](const std::shared_ptr<MyClick>& r) { return !r->alive(); });
    myClickArr.push_back(MyClick::create(obj));
    return myClickArr.back().get();
}

// Click and down registrations exclude each other: this clears the down handler, and
// addEventListenerDown() clears the click handler. Use addEventListenerDownUp() for both. Move,
// out and over handlers stay, but a custom press brightness goes back to the common value.
void MyClickManager::addEventListener(plat::DisplayObject* obj, Handler click) {
    MyClick* r = recordOrCreate(obj);
    if (!r) return;
    r->setHandler(MyClick::CLICK, std::move(click));
    r->setHandler(MyClick::DOWN, nullptr);
    r->downEventFlg = 0;
    r->meido = commonDownMeido;
}

void MyClickManager::addEventListenerDown(plat::DisplayObject* obj, Handler down) {
    MyClick* r = recordOrCreate(obj);
    if (!r) return;
    r->setHandler(MyClick::DOWN, std::move(down));
    r->setHandler(MyClick::CLICK, nullptr);
    r->downEventFlg = 1;
    r->meido = commonDownMeido;
}

void MyClickManager::addEventListenerDownUp(plat::DisplayObject* obj, Handler down, Handler click) {
    MyClick* r = recordOrCreate(obj);
    if (!r) return;
    r->setHandler(MyClick::DOWN, std::move(down));
    r->setHandler(MyClick::CLICK, std::move(click));
    r->downEventFlg = 1;
    r->meido = commonDownMeido;
}

void MyClickManager::addEventListenerMove(plat::DisplayObject* obj, Handler move) {
    if (MyClick* r = recordOrCreate(obj)) r->setHandler(MyClick::MOVE, std::move(move));
}

void MyClickManager::addEventListenerOut(plat::DisplayObject* obj, Handler out) {
    if (MyClick* r = recordOrCreate(obj)) r->setHandler(MyClick::OUT, std::move(out));
}

void MyClickManager::addEventListenerOver(plat::DisplayObject* obj, Handler over) {
    if (MyClick* r = recordOrCreate(obj)) r->setHandler(MyClick::OVER, std::move(over));
}

void MyClickManager::removeEventListener(const plat::DisplayObject* obj) {
    if (!obj) return;
    std::erase_if(myClickArr, [&](const std::shared_ptr<MyClick>& r) {
        // Dead records are dropped along the way, whichever element was asked for.
        if (r->obj != obj && r->alive()) return false;
        r->detach();
        return true;
    });
}

void MyClickManager::removeEventListenerAll(const plat::DisplayObject* target) {
    if (!target) return;
    std::erase_if(myClickArr, [&](const std::shared_ptr<MyClick>& r) {
        // alive() has to come first, because obj may point to a destroyed element.
        if (r->alive() && !target->isAncestorOf(r->obj)) return false;
        r->detach();
        return true;
    });
}

// Tells whether the element is registered; no geometry is involved.
bool MyClickManager::hitCheck(const plat::DisplayObject* obj) const { return record(obj) != nullptr; }

void MyClickManager::setDefaultMeido(const plat::DisplayObject* obj, double l) {
    if (MyClick* r = record(obj)) {
        r->defMeido = l;
        // Shows at once, even during a press, whereas setDownMeido() takes effect at the next
        // press.
        r->applyMeido(l);
    }
}

void MyClickManager::setDownMeido(const plat::DisplayObject* obj, double l) {
    if (MyClick* r = record(obj)) r->meido = l;
}

void MyClickManager::setClickFlg(const plat::DisplayObject* obj, bool b) {
    if (MyClick* r = record(obj)) r->clickFlg = b;
}

bool MyClickManager::getClickFlg(const plat::DisplayObject* obj) const {
    MyClick* r = record(obj);
    return r && r->clickFlg;
}

// Creates a record if there is none, so setting a key also makes hitCheck() true for the element.
void MyClickManager::setKey(plat::DisplayObject* obj, int k) {
    if (MyClick* r = recordOrCreate(obj)) r->key = k;
}

void MyClickManager::setKeySUB(plat::DisplayObject* obj, int k) {
    if (MyClick* r = recordOrCreate(obj)) r->key_sub = k;
}

// Looks up the event's target, so the key must be set on the element that received the dispatch.
// An unregistered target gives 0, the same as a key of 0.
int MyClickManager::getKey(const plat::Event& e) const {
    MyClick* r = record(e.target);
    return r ? r->key : 0;
}

int MyClickManager::getKeySUB(const plat::Event& e) const {
    MyClick* r = record(e.target);
    return r ? r->key_sub : 0;
}

// True only while a press is recorded and the stage's pointer is over the element; an element off
// the stage gives false.
bool MyClickManager::is_down(const plat::DisplayObject* obj) const {
    MyClick* r = record(obj);
    if (!r || r->down_flg != 1) return false;
    const plat::Stage* stage = obj->stage();
    return stage && obj->hitTestPoint(stage->pointer());
}
