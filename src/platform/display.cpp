/*
 * Keeps the tree of drawable elements, answers what lies at a point in it and turns pointer input
 * into events. Parents own their children through shared pointers and children point back with raw
 * ones, so adding and removing must update both sides. Edits to drawings, masks and child lists
 * call noteDisplayWrite(), without which the change tracker may skip its pass. A pointer call on
 * the stage finds the target, updates the hovered chain, then dispatches the event. Clips move by
 * advanceClips(), and handlers, posers and frame actions may change the tree while it is being
 * worked on.
 */
#include "platform/display.h"

#include <algorithm>
#include <cmath>

namespace plat {

// Shared by all elements, so an id names one listener in the whole program, and removing it on
// another element does nothing.
DisplayObject::ListenerId DisplayObject::nextListenerId_ = 1;
uint64_t DisplayObject::nextSerial_ = 1;

namespace {
// Not owned here. A field keeps its cached measure until its version changes, so the engine has to
// be set before texts are first measured.
TextEngine* gTextEngine = nullptr;

// Carries the accumulated transform down the tree, applying a child's own transform first.
// Visibility and masks are not looked at, so hidden children widen the result.
Rect subtreeBounds(const DisplayObject* o, const Transform& toSpace) {
    Rect r = toSpace.mapRect(o->contentBounds());
    if (o->isContainer()) {
        for (const auto& c : static_cast<const Container*>(o)->children())
            r = r.united(subtreeBounds(c.get(), toSpace * c->localTransform()));
    }
    return r;
}

// Geometry only (visibility ignored): used for masks and touch areas, which are usually hidden.
bool geometryContains(const DisplayObject* o, Point stageP) {
    if (o->hitContent(o->globalToLocal(stageP))) return true;
    if (o->isContainer())
        for (const auto& c : static_cast<const Container*>(o)->children())
            if (geometryContains(c.get(), stageP)) return true;
    return false;
}

// Returns the topmost element under a stage point, or null. It may be a leaf or a container;
// hitTarget() then settles which container receives the event.
DisplayObject* hitDeep(DisplayObject* o, Point p) {
    if (!o->visible || o->isMask()) return nullptr;
    // A point outside the mask misses the whole subtree, even where a child has content there.
    if (o->mask() && !geometryContains(o->mask(), p)) return nullptr;
    // A leaf with mouseEnabled off lets the point through to what lies beneath. For containers the
    // flag is left to hitTarget().
    if (!o->isContainer()) return o->mouseEnabled && o->hitContent(o->globalToLocal(p)) ? o : nullptr;
    auto* c = static_cast<Container*>(o);
    DisplayObject* area = c->hitArea();
    const auto& kids = c->children();
    // Later children are drawn over earlier ones, so the search runs from the last to the first.
    for (int i = int(kids.size()) - 1; i >= 0; --i) {
        DisplayObject* child = kids[size_t(i)].get();
        // The hit area stands for the container itself; tested as a child, it could be returned in
        // the container's place.
        if (child == area) continue;
        if (DisplayObject* h = hitDeep(child, p)) return h;
    }
    if (area && geometryContains(area, p)) return c;
    if (c->hitContent(c->globalToLocal(p))) return c;
    return nullptr;
}

// Turns path commands into polygons for the inside test, each curve becoming 8 straight pieces. A
// quad from (0,0) with control (8,16) to (16,0) passes through (8,8) at i = 4, where the weights
// are 0.25, 0.5 and 0.25. The loops start at 1 because the point at t = 0 is the current point.
void flatten(const std::vector<PathCmd>& path, std::vector<std::vector<Point>>& polys) {
    Point cur, start;
    // Drawing commands that come before any Move still need a polygon to go into.
    auto poly = [&]() -> std::vector<Point>& {
        if (polys.empty()) polys.emplace_back();
        return polys.back();
    };
    for (const auto& c : path) {
        switch (c.op) {
            case PathCmd::Move:
                polys.emplace_back();
                cur = start = c.p[0];
                polys.back().push_back(cur);
                break;
            case PathCmd::Line:
                poly().push_back(cur = c.p[0]);
                break;
            case PathCmd::Quad:
                for (int i = 1; i <= 8; ++i) {
                    double t = i / 8.0, u = 1 - t;
                    poly().push_back({u * u * cur.x + 2 * u * t * c.p[0].x + t * t * c.p[1].x,
                                      u * u * cur.y + 2 * u * t * c.p[0].y + t * t * c.p[1].y});
                }
                cur = c.p[1];
                break;
            case PathCmd::Cubic:
                for (int i = 1; i <= 8; ++i) {
                    double t = i / 8.0, u = 1 - t;
                    double a = u * u * u, b = 3 * u * u * t, d = 3 * u * t * t, e = t * t * t;
                    poly().push_back({a * cur.x + b * c.p[0].x + d * c.p[1].x + e * c.p[2].x,
                                      a * cur.y + b * c.p[0].y + d * c.p[1].y + e * c.p[2].y});
                }
                cur = c.p[2];
                break;
            case PathCmd::Close:
                // The current point returns to the start of the subpath, so a curve following the
                // close is computed from there.
                poly().push_back(cur = start);
                break;
        }
    }
}
}  // namespace

void setTextEngine(TextEngine* engine) { gTextEngine = engine; }
TextEngine* textEngine() { return gTextEngine; }

Point Event::local() const { return currentTarget ? currentTarget->globalToLocal(stagePoint) : stagePoint; }

// ---- Graphics ------------------------------------------------------------------------------

plat::Rect ShapeItem::bounds() const {
    // The type needs its namespace here because Rect inside ShapeItem names the enumerator.
    plat::Rect r = plat::Rect::none();
    if (kind == Path) {
        for (const auto& c : path) {
            // How many entries of p each command uses. Control points are counted as well, so the
            // box may be larger than the curve but never cuts it.
            int n = c.op == PathCmd::Close ? 0 : c.op == PathCmd::Quad ? 2 : c.op == PathCmd::Cubic ? 3 : 1;
            for (int i = 0; i < n; ++i) r = r.united({c.p[i].x, c.p[i].y, 0, 0});
        }
    } else {
        r = rect;
    }
    if (!r.isNone() && stroke.width > 0) {
        // A stroke lies half on each side of the edge: a width of 4 makes a 10 unit wide rectangle
        // 14 wide.
        double h = stroke.width / 2;
        r = {r.x - h, r.y - h, r.width + 2 * h, r.height + 2 * h};
    }
    return r;
}

bool ShapeItem::contains(Point p) const {
    // An item without a fill is hit anywhere in its bounding box, the hollow middle included. With
    // a fill, the stroke's outer half does not count.
    if (fill.kind == Fill::None) return stroke.width > 0 && bounds().contains(p);
    switch (kind) {
        case Rect:
            return rect.contains(p);
        case RoundRect: {
            if (!rect.contains(p)) return false;
            // The radius is limited to half the shorter side, then the point is measured against
            // the nearest corner centre. In a 100 by 40 box at the origin with radius 30, r
            // becomes 20; the point (2,2) is compared with (20,20), and 648 is more than 400, so
            // it misses.
            double r = std::min({radius, rect.width / 2, rect.height / 2});
            double cx = std::clamp(p.x, rect.left() + r, rect.right() - r);
            double cy = std::clamp(p.y, rect.top() + r, rect.bottom() - r);
            return (p.x - cx) * (p.x - cx) + (p.y - cy) * (p.y - cy) <= r * r;
        }
        case Ellipse: {
            double rx = rect.width / 2, ry = rect.height / 2;
            // Keeps the divisions below from dividing by zero on a flat ellipse.
            if (rx <= 0 || ry <= 0) return false;
            double dx = (p.x - rect.x - rx) / rx, dy = (p.y - rect.y - ry) / ry;
            return dx * dx + dy * dy <= 1;
        }
        case Path: {
            std::vector<std::vector<Point>> polys;
            flatten(path, polys);
            // Even-odd rule over all subpaths together: each edge crossed to the right of the
            // point flips the answer, so a subpath inside another cuts a hole.
            bool in = false;
            for (const auto& poly : polys) {
                size_t n = poly.size();
                // Fewer than three points enclose nothing. The n > 2 test also covers an empty
                // polygon, where n - 1 wraps around and must not be used as an index.
                for (size_t i = 0, j = n - 1; n > 2 && i < n; j = i++) {
                    const Point &a = poly[i], &b = poly[j];
                    // The first half is true only when the edge's ends lie on different sides of
                    // the point's height, so level edges are skipped and b.y - a.y is never 0 in
                    // the division.
                    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
                }
            }
            return in;
        }
    }
    return false;
}

void Graphics::changed() {
    static uint64_t next = 0;
    version_ = ++next;  // unique across all drawings, so that a copied drawing reads as a change too
    noteDisplayWrite();
}

void Graphics::beginFill(uint32_t color, double alpha) {
    changed();
    // Must run before fill_ is reset, since endFill() reads the old fill to decide whether the
    // open path gets closed.
    endFill();
    fill_ = {};
    fill_.kind = Fill::Solid;
    fill_.color = color;
    fill_.alpha = alpha;
}

void Graphics::beginLinearGradient(Point from, Point to, std::vector<GradientStop> stops) {
    changed();
    endFill();
    fill_ = {};
    fill_.kind = Fill::Linear;
    fill_.from = from;
    fill_.to = to;
    fill_.stops = std::move(stops);
}

void Graphics::beginRadialGradient(Point centre, double radius, std::vector<GradientStop> stops) {
    changed();
    endFill();
    fill_ = {};
    fill_.kind = Fill::Radial;
    fill_.from = centre;
    // For a radial fill this holds the radius in both coordinates, not a second point.
    fill_.to = {radius, radius};
    fill_.stops = std::move(stops);
}

void Graphics::endFill() {
    changed();
    // Only a filled path is closed for the caller; a path with just a stroke keeps its ends open.
    if (open_ >= 0 && fill_.kind != Fill::None) {
        auto& p = items_[size_t(open_)].path;
        if (!p.empty() && p.back().op != PathCmd::Close) p.push_back({PathCmd::Close, {}});
    }
    open_ = -1;
}

void Graphics::lineStyle(double width, uint32_t color, double alpha) {
    changed();
    stroke_ = {width, color, alpha};
}

void Graphics::drawRect(double x, double y, double w, double h) {
    changed();
    // Ends the path in progress, so the next lineTo() or curveTo() begins a new item. The fill
    // stays active and also applies to the shapes that follow.
    open_ = -1;
    items_.push_back({ShapeItem::Rect, {x, y, w, h}, 0, {}, fill_, stroke_});
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double radius) {
    changed();
    open_ = -1;
    items_.push_back({ShapeItem::RoundRect, {x, y, w, h}, radius, {}, fill_, stroke_});
}

void Graphics::drawCircle(double cx, double cy, double r) { drawEllipse(cx - r, cy - r, 2 * r, 2 * r); }

void Graphics::drawEllipse(double x, double y, double w, double h) {
    changed();
    open_ = -1;
    items_.push_back({ShapeItem::Ellipse, {x, y, w, h}, 0, {}, fill_, stroke_});
}

// Returns the path being built, starting one if there is none. Fill and stroke are copied in when
// the item is created, so a later lineStyle() affects only items started after it. The reference
// points into items_ and must not be kept across another push.
ShapeItem& Graphics::openPath() {
    changed();
    if (open_ < 0) {
        items_.push_back({ShapeItem::Path, {}, 0, {}, fill_, stroke_});
        open_ = int(items_.size()) - 1;
    }
    return items_[size_t(open_)];
}

void Graphics::moveTo(double x, double y) { openPath().path.push_back({PathCmd::Move, {{x, y}}}); }
void Graphics::lineTo(double x, double y) {
    auto& it = openPath();
    // A path that starts without moveTo() begins at the origin.
    if (it.path.empty()) it.path.push_back({PathCmd::Move, {{0, 0}}});
    it.path.push_back({PathCmd::Line, {{x, y}}});
}
void Graphics::curveTo(double cx, double cy, double x, double y) {
    auto& it = openPath();
    if (it.path.empty()) it.path.push_back({PathCmd::Move, {{0, 0}}});
    it.path.push_back({PathCmd::Quad, {{cx, cy}, {x, y}}});
}
void Graphics::cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    auto& it = openPath();
    if (it.path.empty()) it.path.push_back({PathCmd::Move, {{0, 0}}});
    it.path.push_back({PathCmd::Cubic, {{c1x, c1y}, {c2x, c2y}, {x, y}}});
}
// The item stays open, so a following moveTo() adds a subpath to the same item, which is how a
// hole is made.
void Graphics::closePath() {
    changed();
    if (open_ >= 0) items_[size_t(open_)].path.push_back({PathCmd::Close, {}});
}

Rect Graphics::bounds() const {
    // Recomputed only after a change: whatever alters items_ has to call changed(), or the old box
    // is returned.
    if (boundsVersion_ != version_) {
        Rect r = Rect::none();
        for (const auto& it : items_) r = r.united(it.bounds());
        bounds_ = r;
        boundsVersion_ = version_;
    }
    return bounds_;
}

bool Graphics::contains(Point p) const {
    for (const auto& it : items_)
        if (it.contains(p)) return true;
    return false;
}

// ---- DisplayObject -------------------------------------------------------------------------

DisplayObject::~DisplayObject() {
    if (mask_ || maskOf_) noteDisplayWrite();  // the element it masked is no longer clipped
    // The two mask links are raw pointers to each other, so both ends are cleared before this
    // element goes.
    if (mask_) mask_->maskOf_ = nullptr;
    if (maskOf_) maskOf_->mask_ = nullptr;
}

void DisplayObject::setBrightness(double l) {
    brightness_ = l;
    color_ = ColorTransform::brightness(l);
    noteDisplayWrite();
}

// Keeps mask_ and maskOf_ in step on both elements. Null removes the mask.
void DisplayObject::setMask(DisplayObject* m) {
    if (m == mask_) return;
    noteDisplayWrite();
    if (mask_) mask_->maskOf_ = nullptr;
    mask_ = m;
    if (m) {
        // A mask serves one element at a time, so taking it over leaves its previous element
        // unmasked.
        if (m->maskOf_) m->maskOf_->mask_ = nullptr;
        m->maskOf_ = this;
    }
}

Stage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    // A tree that is not attached to a stage has some other kind of root, and the answer is null.
    return o->kind_ == Kind::Stage ? static_cast<Stage*>(const_cast<DisplayObject*>(o)) : nullptr;
}

int DisplayObject::depth() const {
    int d = 0;
    for (const DisplayObject* o = parent_; o; o = o->parent_) ++d;
    return d;
}

// Strict: an element is not its own ancestor, and null gives false. addChildAt() relies on this to
// keep cycles out of the tree.
bool DisplayObject::isAncestorOf(const DisplayObject* o) const {
    for (const DisplayObject* p = o ? o->parent_ : nullptr; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

// Needs the visible flag on this element and on each parent, with a stage at the root. Alpha and
// masks are not considered.
bool DisplayObject::onStageAndVisible() const {
    const DisplayObject* o = this;
    for (; o; o = o->parent_) {
        if (!o->visible) return false;
        if (!o->parent_) return o->kind_ == Kind::Stage;
    }
    return false;
}

Transform DisplayObject::toRoot() const {
    Transform t = localTransform();
    // The parent's transform goes on the left, so the element's own is applied first and the
    // root's last.
    for (const DisplayObject* p = parent_; p; p = p->parent_) t = p->localTransform() * t;
    return t;
}

Rect DisplayObject::getBounds(const DisplayObject* space) const {
    Transform t = toRoot();
    // Goes up to the root and back down into the other element's space, which gives a meaningful
    // box when both share a root.
    if (space) t = space->toRoot().inverted() * t;
    Rect r = subtreeBounds(this, t);
    // An element with nothing to show still has a place: an empty box at its own origin.
    return r.isNone() ? Rect{t.tx, t.ty, 0, 0} : r;
}

double DisplayObject::width() const {
    Rect r = subtreeBounds(this, localTransform());
    return r.isNone() ? 0 : r.width;
}

double DisplayObject::height() const {
    Rect r = subtreeBounds(this, localTransform());
    return r.isNone() ? 0 : r.height;
}

void DisplayObject::setWidth(double w) {
    // Measured without this element's own transform, so the result does not depend on the present
    // scale: content 50 wide set to 200 gives scaleX 4. With no extent there is nothing to divide
    // by, and the scale stays as it was.
    Rect r = subtreeBounds(this, {});
    if (!r.isNone() && r.width > 0) scaleX = w / r.width;
}

void DisplayObject::setHeight(double h) {
    Rect r = subtreeBounds(this, {});
    if (!r.isNone() && r.height > 0) scaleY = h / r.height;
}

bool DisplayObject::hitContent(Point local) const { return contentBounds().contains(local); }

// Tests this element's shape whether or not it is itself visible; among children, hidden ones and
// masks are left out. Clipping by masks and mouseEnabled play no part, unlike in hitDeep().
bool DisplayObject::hitTestPoint(Point stageP) const {
    if (hitContent(globalToLocal(stageP))) return true;
    if (!isContainer()) return false;
    auto* c = static_cast<const Container*>(this);
    for (const auto& child : c->children())
        if (child->visible && !child->isMask() && child->hitTestPoint(stageP)) return true;
    const DisplayObject* area = c->hitArea();
    return area && geometryContains(area, stageP);
}

DisplayObject::ListenerId DisplayObject::addEventListener(const std::string& type, Listener fn, const void* owner) {
    ListenerId id = nextListenerId_++;
    listeners_.push_back({id, type, owner, std::move(fn)});
    return id;
}

void DisplayObject::removeEventListener(ListenerId id) {
    std::erase_if(listeners_, [&](const ListenerEntry& e) { return e.id == id; });
}

// The owner is only compared as an address, never used, so it serves as a tag for removing a group
// of listeners at once.
void DisplayObject::removeEventListeners(const std::string& type, const void* owner) {
    std::erase_if(listeners_, [&](const ListenerEntry& e) { return e.type == type && e.owner == owner; });
}

void DisplayObject::removeListenersOf(const void* owner) {
    std::erase_if(listeners_, [&](const ListenerEntry& e) { return e.owner == owner; });
}

bool DisplayObject::hasEventListener(const std::string& type) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [&](const ListenerEntry& e) { return e.type == type; });
}

void DisplayObject::deliver(Event& e) {
    // Works on a copy because a listener may add or remove listeners, which would upset a loop
    // over listeners_. One added during the batch waits for the next event.
    std::vector<std::pair<ListenerId, Listener>> batch;
    for (const auto& l : listeners_)
        if (l.type == e.type) batch.emplace_back(l.id, l.fn);
    for (auto& [id, fn] : batch) {
        // A listener removed by an earlier one in this batch is not called.
        bool still = std::any_of(listeners_.begin(), listeners_.end(), [&](const ListenerEntry& l) { return l.id == id; });
        if (!still) continue;
        e.currentTarget = this;
        fn(e);
        // Stopping also cuts off the remaining listeners on this same element, not just the
        // parents.
        if (e.stopped) return;
    }
}

void DisplayObject::dispatchEvent(Event& e) {
    e.target = this;
    std::vector<DisplayPtr> chain;  // keeps every element alive while handlers run
    DisplayPtr self = weak_from_this().lock();
    if (!self) return;  // not shared-owned (not made with make<>): nothing can listen safely
    chain.push_back(self);
    // The route is fixed before any handler runs, so moving or removing the target in a handler
    // does not change which parents hear of it.
    if (e.bubbles)
        for (DisplayObject* p = parent_; p; p = p->parent_)
            if (DisplayPtr up = p->weak_from_this().lock()) chain.push_back(up);
    for (auto& node : chain) {
        node->deliver(e);
        if (e.stopped) break;
    }
    e.currentTarget = nullptr;
}

void DisplayObject::dispatch(const std::string& type, Point stagePoint, bool bubbles) {
    Event e;
    e.type = type;
    e.bubbles = bubbles;
    e.stagePoint = stagePoint;
    dispatchEvent(e);
}

// ---- Container -----------------------------------------------------------------------------

Container::~Container() {
    // Children held elsewhere outlive the container and must not point back to it.
    for (auto& c : children_) c->parent_ = nullptr;
}

void Container::setHitArea(DisplayObject* area) {
    // Held weakly: the container does not keep its area alive, and an area not made with make<>
    // counts as none.
    hitArea_ = area ? area->weak_from_this() : std::weak_ptr<DisplayObject>();
}

// A child already here is taken out before it is inserted again, so the last index is one less
// than the present count.
DisplayObject* Container::addChild(DisplayObject* child) { return addChildAt(child, numChildren() + (child && child->parent_ == this ? -1 : 0)); }

DisplayObject* Container::addChildAt(DisplayObject* child, int index) {
    // Refuses whatever would make the tree contain itself.
    if (!child || child == this || child->isAncestorOf(this)) return nullptr;
    // Also keeps the child alive while it leaves its old parent, which may be its only owner.
    DisplayPtr keep = child->weak_from_this().lock();
    if (!keep) return nullptr;  // only shared-owned elements (make<>) can join a tree
    if (child->parent_) child->parent_->removeChild(child);
    // The index counts after the removal above: with A, B, C, moving A to 2 gives B, C, A. Out of
    // range values go to the nearest end.
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, keep);
    child->parent_ = this;
    noteDisplayWrite();
    return child;
}

DisplayPtr Container::removeChild(DisplayObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const DisplayPtr& p) { return p.get() == child; });
    if (it == children_.end()) return nullptr;
    // Keeps the child alive past the erase. If the caller drops the returned pointer and nobody
    // else holds the child, it is destroyed then.
    DisplayPtr keep = *it;
    children_.erase(it);
    keep->parent_ = nullptr;
    noteDisplayWrite();
    return keep;
}

DisplayPtr Container::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return nullptr;
    return removeChild(children_[size_t(index)].get());
}

void Container::removeChildren() {
    // The children are released only when this function returns, after their parent links are
    // cleared and the list is already empty.
    auto old = std::move(children_);
    children_.clear();
    for (auto& c : old) c->parent_ = nullptr;
    noteDisplayWrite();
}

DisplayObject* Container::getChildAt(int index) const {
    return index >= 0 && index < numChildren() ? children_[size_t(index)].get() : nullptr;
}

int Container::getChildIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return int(i);
    return -1;
}

void Container::setChildIndex(DisplayObject* child, int index) {
    int from = getChildIndex(child);
    if (from < 0) return;
    DisplayPtr keep = children_[size_t(from)];
    children_.erase(children_.begin() + from);
    // Clamped after the erase, so the index is the child's final place among its siblings.
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, keep);
    noteDisplayWrite();
}

DisplayObject* Container::getChildByName(const std::string& n) const {
    for (const auto& c : children_)
        if (c->name == n) return c.get();
    return nullptr;
}

// Direct children win over deeper ones of the same name; after that, each container's subtree is
// searched in turn.
DisplayObject* Container::find(const std::string& n) const {
    for (const auto& c : children_)
        if (c->name == n) return c.get();
    for (const auto& c : children_)
        if (c->isContainer())
            if (DisplayObject* f = static_cast<Container*>(c.get())->find(n)) return f;
    return nullptr;
}

bool Container::contains(const DisplayObject* o) const { return o == this || isAncestorOf(o); }

// ---- Bitmap, TextField ---------------------------------------------------------------------

Rect Bitmap::contentBounds() const {
    return picture ? Rect{0, 0, double(picture->width()), double(picture->height())} : Rect::none();
}

void TextField::setText(const std::string& t) {
    if (t == text_) return;
    text_ = t;
    touch();
}

void TextField::setFormat(const TextFormat& f) {
    if (f == format_) return;
    format_ = f;
    touch();
}

const TextMetrics& TextField::metrics() const {
    // Measures again only when the version has moved on, so setters that affect the layout must
    // change it.
    if (measuredVersion_ != version_) {
        if (gTextEngine) {
            metrics_ = gTextEngine->measure(*this);
        } else {
            // No text engine (pure logic tests): every character one em wide, one line.
            size_t chars = 0;
            // Skips UTF-8 continuation bytes, so a character of several bytes counts once. At size
            // 20, three characters measure 60 by 28.
            for (unsigned char c : text_) chars += (c & 0xC0) != 0x80;
            metrics_ = {double(chars) * format_.size, text_.empty() ? 0 : format_.size * 1.4, text_.empty() ? 0 : 1};
        }
        measuredVersion_ = version_;
    }
    return metrics_;
}

Rect TextField::contentBounds() const {
    if (autoSize_ == AutoSize::None) return {0, 0, boxWidth_, boxHeight_};
    double w = wordWrap_ ? boxWidth_ : textWidth();
    // An auto-sized box is placed against boxWidth_: centred in 100, a text 40 wide starts at 30,
    // and one 140 wide at -20.
    double x0 = autoSize_ == AutoSize::Left ? 0 : autoSize_ == AutoSize::Center ? (boxWidth_ - w) / 2 : boxWidth_ - w;
    return {x0, 0, w, textHeight()};
}

// ---- Clip ----------------------------------------------------------------------------------

void Clip::setPlaying(bool on) {
    // Returning early keeps each clip in the playing list at most once, and means the erase below
    // finds its entry.
    if (on == playing_) return;
    playing_ = on;
    if (on) playingList_.push_back(this);
    else playingList_.erase(std::find(playingList_.begin(), playingList_.end(), this));
}

void Clip::gotoAndPlay(int frame) {
    // Set before entering the frame, so that a frame action which stops the clip has the last
    // word.
    setPlaying(true);
    enter(frame);
}

void Clip::gotoAndStop(int frame) {
    setPlaying(false);
    enter(frame);
}

void Clip::setPoser(std::function<void(Clip&, int)> poser) {
    poser_ = std::move(poser);
    if (poser_) poser_(*this, frame_);
}

void Clip::addFrameScript(int frame, std::function<void()> action) { actions_[frame] = std::move(action); }

// The poser runs even when the frame stays the same, but the frame's action only on an actual
// change. The pose is applied first, so the action sees the new frame.
void Clip::enter(int frame) {
    frame = std::clamp(frame, 1, total_);
    bool changed = frame != frame_;
    frame_ = frame;
    if (poser_) poser_(*this, frame_);
    if (!changed) return;
    auto it = actions_.find(frame_);
    if (it != actions_.end() && it->second) {
        auto action = it->second;  // the action may replace itself
        action();
    }
}

void Clip::advance() {
    if (!playing_ || total_ <= 1) return;
    // Wraps from the last frame to the first.
    enter(frame_ >= total_ ? 1 : frame_ + 1);
}

// ---- Stage ---------------------------------------------------------------------------------

DisplayObject* Stage::hitTarget(Point p) {
    DisplayObject* h = hitDeep(this, p);
    if (!h) return this;
    // Events go to containers: a leaf that was hit hands over to its parent.
    DisplayObject* t = h->isContainer() ? h : h->parent();
    // Walks to the root without stopping, so the outermost container with mouseChildren off takes
    // the event. Then containers with mouseEnabled off pass it upwards, with the stage as the last
    // resort.
    for (Container* a = t->parent(); a; a = a->parent())
        if (!a->mouseChildren) t = a;
    while (t->parent() && !t->mouseEnabled) t = t->parent();
    return t;
}

// Compares the hovered chain, innermost first, with the previous one. Going from A to its sibling
// B inside P sends MOUSE_OUT and ROLL_OUT to A, then MOUSE_OVER and ROLL_OVER to B; P is in both
// chains and gets no roll event. The local lists hold the elements alive through the handlers.
void Stage::updateHover(DisplayObject* target, Point p) {
    std::vector<DisplayPtr> now;
    for (DisplayObject* o = target; o; o = o->parent())
        if (DisplayPtr s = o->weak_from_this().lock()) now.push_back(s);
    std::vector<DisplayPtr> old;
    for (auto& w : hover_)
        if (auto s = w.lock()) old.push_back(s);
    auto in = [](const std::vector<DisplayPtr>& v, const DisplayPtr& o) { return std::find(v.begin(), v.end(), o) != v.end(); };
    DisplayPtr oldTarget = old.empty() ? nullptr : old.front();
    DisplayPtr newTarget = now.empty() ? nullptr : now.front();
    // Stored before any event goes out, so a handler that causes another hover update starts from
    // the new chain.
    hover_.clear();
    for (auto& o : now) hover_.push_back(o);
    if (oldTarget == newTarget) return;
    if (oldTarget) oldTarget->dispatch(ev::MOUSE_OUT, p, true);
    for (auto& o : old)
        if (!in(now, o)) o->dispatch(ev::ROLL_OUT, p, false);
    if (newTarget) newTarget->dispatch(ev::MOUSE_OVER, p, true);
    // Entering runs from the outermost element inwards, the reverse of leaving.
    for (auto it = now.rbegin(); it != now.rend(); ++it)
        if (!in(old, *it)) (*it)->dispatch(ev::ROLL_OVER, p, false);
}

void Stage::pointerDown(Point p) {
    pointer_ = p;
    pressed_ = true;
    // Comes before the hit test, so changes it makes to the tree are taken into account.
    if (onAnyPointer) onAnyPointer();
    DisplayObject* t = hitTarget(p);
    // Hover handlers may remove the target from the tree; this keeps it alive until its own event
    // is sent.
    DisplayPtr keep = t->weak_from_this().lock();
    updateHover(t, p);
    t->dispatch(ev::MOUSE_DOWN, p);
}

void Stage::pointerMove(Point p) {
    pointer_ = p;
    if (onAnyPointer) onAnyPointer();
    DisplayObject* t = hitTarget(p);
    DisplayPtr keep = t->weak_from_this().lock();
    updateHover(t, p);
    t->dispatch(ev::MOUSE_MOVE, p);
}

void Stage::pointerUp(Point p) {
    pointer_ = p;
    pressed_ = false;
    DisplayObject* t = hitTarget(p);
    DisplayPtr keep = t->weak_from_this().lock();
    updateHover(t, p);
    t->dispatch(ev::MOUSE_UP, p);
}

void Stage::pointerWheel(Point p, double notches) {
    if (notches == 0) return;
    pointer_ = p;
    if (onAnyPointer) onAnyPointer();
    DisplayObject* t = hitTarget(p);
    DisplayPtr keep = t->weak_from_this().lock();
    updateHover(t, p);
    Event e;
    e.type = ev::MOUSE_WHEEL;
    e.stagePoint = p;
    e.wheel = notches;
    t->dispatchEvent(e);
}

void Stage::pointerLeave() {
    pressed_ = false;
    // With no target the whole hovered chain is left, reported at the last known position.
    updateHover(nullptr, pointer_);
}

void Stage::advanceClips() {
    if (Clip::playingClips().empty()) return;  // most screens at rest
    // The playing clips on this stage, in the order the tree draws them (by their path of child
    // indices from the stage). A clip started by another's frame action advances from the next tick.
    struct Due {
        std::vector<int> path;
        std::shared_ptr<Clip> clip;
    };
    std::vector<Due> due;
    // Collects first and advances later, because frame actions can start or stop clips and so
    // alter the list being read.
    for (Clip* c : Clip::playingClips()) {
        if (c->stage() != this) continue;
        Due d{{}, std::static_pointer_cast<Clip>(c->weak_from_this().lock())};
        if (d.clip) due.push_back(std::move(d));
    }
    // A screen at rest has one clip playing at most (a caret): no order to find.
    if (due.size() > 1) {
        for (Due& d : due) {
            for (const DisplayObject* o = d.clip.get(); o->parent(); o = o->parent()) d.path.push_back(o->parent()->getChildIndex(o));
            std::reverse(d.path.begin(), d.path.end());
        }
        // Paths compare index by index and a prefix sorts first, so {0} comes before {0,2} and
        // {1}: a parent advances before the clips inside it.
        std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.path < b.path; });
    }
    // Checked again for each clip, since an earlier one's action may have stopped it or taken it
    // off this stage.
    for (auto& d : due)
        if (d.clip->isPlaying() && d.clip->stage() == this) d.clip->advance();
}

}  // namespace plat
