#pragma once
// Finds what changed on the screen since the last frame, so that the window redraws only that.
// Each pass walks the display tree and holds every shown element's look (place, scale, opacity,
// colour, its own drawing, the masks over it) against what the element's DrawnRecord says was
// drawn last time; an element that moved, changed, appeared or went away marks its old and its
// new area on the stage. A pass over an unchanged tree marks nothing. The records belong to one
// tracker: a tree is followed by one tracker at a time (the window's).
//
// Nothing can have changed while no display write (tracked.h) happened since the last pass: such
// a pass is skipped without a walk, which is what a screen at rest costs.
#include <cstdint>
#include <vector>

#include "platform/geometry.h"

namespace plat {

class DisplayObject;
class Stage;

// The area of the display that needs redrawing, in stage units.
struct Changes {
    static constexpr uint64_t kNone = ~uint64_t(0);
    bool everything = false;   // the whole display (first frame, new background or display size)
    std::vector<Rect> areas;   // otherwise these rectangles (they may overlap)
    // The earliest place in the drawing order (DrawnRecord::order) at which something changed,
    // appeared or went away; kNone when nothing did. Everything before it looks as it did.
    uint64_t firstChanged = kNone;
    bool empty() const { return !everything && areas.empty(); }
};

class ChangeTracker {
public:
    // Compares the tree with the last pass and records it as drawn.
    Changes collect(const Stage& stage);
    // The next pass reports everything (the surface lost what it showed).
    void forget() { forgotten_ = true; }

    // What an element draws of its own (children not included), in its own units: its content
    // with room for the ink around it (the glyphs of a text stand out of its box).
    static Rect ownInk(const DisplayObject& o);

    // Checking mode (tests): a pass that would be skipped walks anyway, and each area it finds
    // changed is counted as missed: a change the display writes did not announce.
    void setCheckSkips(bool on) { checkSkips_ = on; }
    int missedChanges() const { return missed_; }
    int skippedPasses() const { return skipped_; }

private:
    struct Inherited;
    Rect visit(const DisplayObject& o, const Inherited& up, Changes& out);
    // Marks an area changed by the element at place `at` of the drawing order.
    void mark(const Rect& r, Changes& out, uint64_t at) const;
    // Something at place `at` changed (or places from there on shifted), whether it marks an
    // area or not (an empty group added).
    static void moved(Changes& out, uint64_t at);

    uint64_t pass_ = 0;
    uint64_t order_ = 0;  // the next place in this pass's drawing order
    uint64_t writesSeen_ = 0;
    bool checkSkips_ = false;
    int missed_ = 0;
    int skipped_ = 0;
    bool forgotten_ = true;
    uint32_t background_ = 0;
    double stageW_ = 0, stageH_ = 0, displayW_ = 0, displayH_ = 0;
};

}  // namespace plat
