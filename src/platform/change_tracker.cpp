#include "platform/change_tracker.h"

#include <algorithm>
#include <bit>
#include <unordered_set>

#include "platform/display.h"
#include "platform/tracked.h"

namespace plat {
namespace {

uint64_t mix(uint64_t h, uint64_t v) {
    // splitmix64 over the running key: cheap, and no two looks we meet in practice share a key
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h ^= h >> 30;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 27;
    h *= 0x94D049BB133111EBull;
    return h ^ (h >> 31);
}
uint64_t mix(uint64_t h, double v) { return mix(h, std::bit_cast<uint64_t>(v)); }
uint64_t mix(uint64_t h, const Rect& r) { return mix(mix(mix(mix(h, r.x), r.y), r.width), r.height); }
uint64_t mix(uint64_t h, const Transform& t) { return mix(mix(mix(mix(h, t.sx), t.sy), t.tx), t.ty); }

// A key of what an element's own drawing looks like (place, opacity and colour aside).
uint64_t contentKey(const DisplayObject& o) {
    using K = DisplayObject::Kind;
    switch (o.kind()) {
        case K::Shape: return static_cast<const Shape&>(o).graphics.version();
        case K::Sprite:
        case K::Clip:
        case K::Stage: return static_cast<const Container&>(o).graphics.version();
        case K::Bitmap: {
            const auto& b = static_cast<const Bitmap&>(o);
            return mix(b.picture ? b.picture->serial() : 0, uint64_t(b.smoothing));
        }
        case K::NineSlice: {
            const auto& n = static_cast<const NineSlice&>(o);
            return mix(mix(mix(n.picture ? n.picture->serial() : 0, n.slice), n.boxWidth), n.boxHeight);
        }
        case K::Text: return static_cast<const TextField&>(o).version();
    }
    return 0;
}

// The outline a mask clips with, as the renderer builds it: every shape and box of the mask and
// its children, shown or not.
void maskGeometry(const DisplayObject& o, const Transform& t, Rect& bounds, uint64_t& key) {
    bounds = bounds.united(t.mapRect(o.contentBounds()));
    key = mix(mix(mix(key, uint64_t(o.kind())), t), contentKey(o));
    if (o.isContainer())
        for (const auto& c : static_cast<const Container&>(o).children()) maskGeometry(*c, t * c->localTransform(), bounds, key);
}

bool sameSerials(const std::vector<DrawnRecord::Child>& was, const std::vector<DisplayPtr>& now) {
    if (was.size() != now.size()) return false;
    for (size_t i = 0; i < now.size(); ++i)
        if (was[i].serial != now[i]->serial()) return false;
    return true;
}
}  // namespace

struct ChangeTracker::Inherited {
    Transform transform;
    double alpha = 1;
    ColorTransform color;
    bool clipped = false;
    Rect clip;          // the masks' common area on the stage, when clipped
    uint64_t clipKey = 0;
};

Rect ChangeTracker::ownInk(const DisplayObject& o) {
    if (o.kind() != DisplayObject::Kind::Text) return o.contentBounds();
    const auto& tf = static_cast<const TextField&>(o);
    const TextMetrics& m = tf.metrics();
    if (m.lines == 0) return Rect::none();
    // Lines are placed from the top of the box, each by the alignment, and may run past it: the
    // ink spans the widest of them, not the whole box (a word centred in a wide box, a logo).
    // Glyphs stand a little outside their advance and line box.
    Rect box = tf.contentBounds();
    double w = m.width, h = m.height;
    double x = box.x;
    switch (tf.format().align) {
        case TextAlign::Left: break;
        case TextAlign::Center: x = box.x + (box.width - w) / 2; break;
        case TextAlign::Right: x = box.right() - w; break;
    }
    double pad = tf.format().size * 0.3 + 2;
    return {x - pad, box.y - pad, w + 2 * pad, h + 2 * pad};
}

void ChangeTracker::mark(const Rect& r, Changes& out, uint64_t at) const {
    if (out.everything || r.isNone() || r.width <= 0 || r.height <= 0) return;
    out.areas.push_back(r);
    moved(out, at);
}

void ChangeTracker::moved(Changes& out, uint64_t at) { out.firstChanged = std::min(out.firstChanged, at); }

Changes ChangeTracker::collect(const Stage& stage) {
    Changes out;
    if (forgotten_ || stage.background != background_ || stage.stageWidth != stageW_ || stage.stageHeight != stageH_ ||
        stage.displayWidth != displayW_ || stage.displayHeight != displayH_) {
        out.everything = true;
        forgotten_ = false;
        background_ = stage.background;
        stageW_ = stage.stageWidth;
        stageH_ = stage.stageHeight;
        displayW_ = stage.displayWidth;
        displayH_ = stage.displayHeight;
        out.firstChanged = 0;
    }
    uint64_t writes = displayWrites();
    bool still = !out.everything && pass_ > 0 && writes == writesSeen_;
    writesSeen_ = writes;
    if (still) {
        ++skipped_;
        if (!checkSkips_) return out;
    }
    ++pass_;
    order_ = 0;
    visit(stage, Inherited{}, out);
    if (still) missed_ += int(out.areas.size());
    return out;
}

Rect ChangeTracker::visit(const DisplayObject& o, const Inherited& up, Changes& out) {
    DrawnRecord& rec = o.drawn();
    bool known = rec.shown && rec.pass + 1 == pass_;  // drawn by the last pass
    rec.pass = pass_;
    const uint64_t at = order_;  // its place, if shown (else where it was)

    // Drawn or not, by the renderer's own rules.
    Inherited me;
    bool shown = o.visible && !o.isMask();
    me.alpha = up.alpha * o.alpha;
    if (me.alpha <= 0.001) shown = false;
    if (shown) {
        me.transform = up.transform * o.localTransform();
        me.color = up.color.concat(o.colorTransform());
        me.clipped = up.clipped;
        me.clip = up.clip;
        me.clipKey = up.clipKey;
        if (const DisplayObject* m = o.mask()) {
            Rect area = Rect::none();
            uint64_t key = 0;
            maskGeometry(*m, m->toRoot(), area, key);
            if (area.isNone()) {
                shown = false;
            } else {
                me.clip = up.clipped ? up.clip.intersected(area) : area;
                me.clipped = true;
                me.clipKey = mix(up.clipKey, key);
            }
        }
    }
    if (!shown) {
        if (known) {
            mark(rec.all, out, at);
            moved(out, at);  // the places after it move up
        }
        rec.shown = false;
        rec.own = rec.all = Rect::none();
        rec.children.clear();
        return Rect::none();
    }

    Rect own = me.transform.mapRect(ownInk(o));
    if (me.clipped) own = own.intersected(me.clip);
    uint64_t content = contentKey(o);
    bool same = known && rec.own == own && rec.content == content && rec.transform == me.transform && rec.alpha == me.alpha &&
                rec.color == me.color && rec.clip == me.clipKey;
    rec.order = order_++;
    if (!known) moved(out, at);  // the places after it move down
    if (!same) {
        if (known) mark(rec.own, out, at);
        mark(own, out, at);
    }
    Rect oldAll = rec.all;
    rec.shown = true;
    rec.transform = me.transform;
    rec.alpha = me.alpha;
    rec.color = me.color;
    rec.content = content;
    rec.clip = me.clipKey;
    rec.own = own;

    Rect all = own;
    if (o.isContainer()) {
        const auto& kids = static_cast<const Container&>(o).children();
        if (known && sameSerials(rec.children, kids)) {
            for (size_t i = 0; i < kids.size(); ++i) {
                Rect r = visit(*kids[i], me, out);
                rec.children[i].all = r;
                all = all.united(r);
            }
        } else {
            bool reordered = false;
            if (known) {
                moved(out, at);
                // Children that left take their old area with them; survivors that changed
                // places among themselves may now cover each other differently.
                std::unordered_set<uint64_t> now;
                for (const auto& k : kids) now.insert(k->serial());
                std::unordered_set<uint64_t> before;
                std::vector<uint64_t> keptBefore, keptNow;
                for (const auto& c : rec.children) {
                    before.insert(c.serial);
                    if (now.count(c.serial)) keptBefore.push_back(c.serial);
                    else mark(c.all, out, at);
                }
                for (const auto& k : kids)
                    if (before.count(k->serial())) keptNow.push_back(k->serial());
                reordered = keptBefore != keptNow;
                if (reordered) mark(oldAll, out, at);
            }
            std::vector<DrawnRecord::Child> list;
            list.reserve(kids.size());
            for (const auto& k : kids) {
                Rect r = visit(*k, me, out);
                list.push_back({k->serial(), r});
                all = all.united(r);
            }
            rec.children = std::move(list);
            if (reordered) mark(all, out, at);
        }
    }
    rec.lastOrder = order_ - 1;
    rec.all = all;
    return all;
}

}  // namespace plat
