#pragma once
// The display tree: elements with position, scale, opacity, visibility, brightness, masks, hit
// areas and pointer events that bubble; containers, vector shapes, pictures, 9-slice pictures,
// text fields, frame-numbered clips and the stage. Elements are shared (std::shared_ptr): a
// container holds its children, screens may keep further references.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/stage_size.h"
#include "platform/color.h"
#include "platform/geometry.h"
#include "platform/picture.h"
#include "platform/text.h"
#include "platform/tracked.h"

namespace plat {

class DisplayObject;
class Container;
class Stage;

// Raw pointer events of the stage.
namespace ev {
inline constexpr const char* MOUSE_DOWN = "mouseDown";
inline constexpr const char* MOUSE_UP = "mouseUp";
inline constexpr const char* MOUSE_MOVE = "mouseMove";
inline constexpr const char* MOUSE_OUT = "mouseOut";    // bubbles from the element the pointer left
inline constexpr const char* MOUSE_OVER = "mouseOver";  // bubbles from the element it entered
inline constexpr const char* ROLL_OUT = "rollOut";      // to each element the pointer left, no bubbling
inline constexpr const char* ROLL_OVER = "rollOver";    // to each element it entered, no bubbling
inline constexpr const char* MOUSE_WHEEL = "mouseWheel";  // a mouse wheel or touchpad over the element; bubbles
}  // namespace ev

struct Event {
    std::string type;
    bool bubbles = true;
    DisplayObject* target = nullptr;         // where the event was sent
    DisplayObject* currentTarget = nullptr;  // whose listener runs now
    Point stagePoint;                        // pointer position on the stage
    double wheel = 0;                        // MOUSE_WHEEL: notches turned, positive away from the player
    bool stopped = false;

    Point local() const;  // stagePoint in currentTarget's coordinates
    void stopPropagation() { stopped = true; }
};

using Listener = std::function<void(Event&)>;

// ---- vector drawing ------------------------------------------------------------------------

struct GradientStop {
    double at;  // 0..1
    uint32_t color;
    double alpha = 1;
};

struct Fill {
    enum Kind { None, Solid, Linear, Radial } kind = None;
    uint32_t color = 0;
    double alpha = 1;
    std::vector<GradientStop> stops;
    Point from, to;     // linear: from -> to; radial: centre (from) and radius (to.x)
};

struct Stroke {
    double width = 0;  // 0 = none
    uint32_t color = 0;
    double alpha = 1;
};

struct PathCmd {
    enum Op { Move, Line, Quad, Cubic, Close } op;
    Point p[3];
};

struct ShapeItem {
    enum Kind { Rect, RoundRect, Ellipse, Path } kind = Rect;
    plat::Rect rect;       // Rect, RoundRect, Ellipse
    double radius = 0;     // RoundRect corner radius
    std::vector<PathCmd> path;
    Fill fill;
    Stroke stroke;
    plat::Rect bounds() const;
    bool contains(Point p) const;
};

class Graphics {
public:
    void clear() { items_.clear(); fill_ = {}; stroke_ = {}; open_ = -1; changed(); }
    void beginFill(uint32_t color, double alpha = 1);
    void beginLinearGradient(Point from, Point to, std::vector<GradientStop> stops);
    void beginRadialGradient(Point centre, double radius, std::vector<GradientStop> stops);
    void endFill();
    void lineStyle(double width = 0, uint32_t color = 0, double alpha = 1);
    void drawRect(double x, double y, double w, double h);
    void drawRoundRect(double x, double y, double w, double h, double radius);
    void drawCircle(double cx, double cy, double r);
    void drawEllipse(double x, double y, double w, double h);
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double cx, double cy, double x, double y);
    void cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y);
    void closePath();

    const std::vector<ShapeItem>& items() const { return items_; }
    bool empty() const { return items_.empty(); }
    plat::Rect bounds() const;
    bool contains(Point p) const;
    // Changes with every drawing call: two readings differ exactly when the drawing may differ.
    uint64_t version() const { return version_; }

private:
    ShapeItem& openPath();
    void changed();
    std::vector<ShapeItem> items_;
    Fill fill_;
    Stroke stroke_;
    int open_ = -1;  // index of the path item being drawn
    uint64_t version_ = 0;
    mutable uint64_t boundsVersion_ = ~uint64_t(0);
    mutable plat::Rect bounds_;
};

// ---- elements ------------------------------------------------------------------------------

// What the window last showed of an element, kept by the change tracking (change_tracker.h) and
// read by the window's renderer to skip everything outside the area it redraws.
struct DrawnRecord {
    uint64_t pass = 0;             // the tracking pass that last met the element (0 = never)
    bool shown = false;            // drawn in that pass
    Transform transform;           // to the stage
    double alpha = 1;              // with the ancestors'
    ColorTransform color;          // with the ancestors'
    uint64_t content = 0;          // a key of the element's own drawing
    uint64_t clip = 0;             // a key of the masks over it
    Rect own = Rect::none();       // its own drawing on the stage, inside its masks
    Rect all = Rect::none();       // with its shown descendants
    uint64_t order = 0;            // its place in the drawing order of the shown elements
    uint64_t lastOrder = 0;        // the place of its last shown descendant (itself if none)
    struct Child {
        uint64_t serial;
        Rect all;
    };
    std::vector<Child> children;   // a container's children in draw order, as drawn
};

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    enum class Kind { Sprite, Shape, Bitmap, NineSlice, Text, Clip, Stage };

    explicit DisplayObject(Kind k) : kind_(k), serial_(nextSerial_++) {}
    virtual ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    Kind kind() const { return kind_; }
    uint64_t serial() const { return serial_; }  // unique for the run
    DrawnRecord& drawn() const { return drawn_; }
    bool isContainer() const { return kind_ == Kind::Sprite || kind_ == Kind::Clip || kind_ == Kind::Stage; }

    std::string name;
    Tracked<double> x = 0, y = 0;
    Tracked<double> scaleX = 1, scaleY = 1;
    Tracked<double> alpha = 1;
    Tracked<bool> visible = true;
    // false: the element is never the target of pointer events; a picture, shape or text with it
    // lets touches through to what lies beneath.
    bool mouseEnabled = true;
    double brightness() const { return brightness_; }
    void setBrightness(double l);  // the colour transform of the touch toolkit
    const ColorTransform& colorTransform() const { return color_; }
    void setColorTransform(const ColorTransform& t) { color_ = t; brightness_ = 0; noteDisplayWrite(); }

    // The element clipping this one (an element elsewhere in the tree, not drawn itself).
    void setMask(DisplayObject* m);
    DisplayObject* mask() const { return mask_; }
    bool isMask() const { return maskOf_ != nullptr; }

    Container* parent() const { return parent_; }
    Stage* stage() const;
    int depth() const;  // 0 for the root
    bool isAncestorOf(const DisplayObject* o) const;  // o lies strictly below this element
    bool onStageAndVisible() const;

    // Own content in own coordinates (children not included).
    virtual Rect contentBounds() const { return Rect::none(); }
    // Own content and all children (hidden ones included), in the coordinates of `space`
    // (nullptr = the stage / root).
    Rect getBounds(const DisplayObject* space) const;
    double width() const;   // size of the bounds in the parent's coordinates
    double height() const;
    void setWidth(double w);
    void setHeight(double h);

    Transform localTransform() const { return {scaleX, scaleY, x, y}; }
    Transform toRoot() const;  // own coordinates -> root (stage) coordinates
    Point localToGlobal(Point p) const { return toRoot().map(p); }
    Point globalToLocal(Point p) const { return toRoot().unmap(p); }

    // Whether a point (own coordinates) lies on this element's own content (children not included).
    virtual bool hitContent(Point local) const;
    // Whether a stage point lies on the drawn shape of this element or of its shown descendants,
    // or in a container's touch area.
    bool hitTestPoint(Point stagePoint) const;

    // Events
    using ListenerId = uint64_t;
    ListenerId addEventListener(const std::string& type, Listener fn, const void* owner = nullptr);
    void removeEventListener(ListenerId id);
    void removeEventListeners(const std::string& type, const void* owner);
    void removeListenersOf(const void* owner);
    bool hasEventListener(const std::string& type) const;
    // Sends the event from this element (target), then up through its ancestors if it bubbles.
    void dispatchEvent(Event& e);
    void dispatch(const std::string& type, Point stagePoint, bool bubbles = true);

    template <class T>
    std::shared_ptr<T> self() { return std::static_pointer_cast<T>(shared_from_this()); }

protected:
    friend class Container;
    void deliver(Event& e);

private:
    struct ListenerEntry {
        ListenerId id;
        std::string type;
        const void* owner;
        Listener fn;
    };
    Kind kind_;
    uint64_t serial_;
    mutable DrawnRecord drawn_;
    static uint64_t nextSerial_;
    Container* parent_ = nullptr;
    double brightness_ = 0;
    ColorTransform color_;
    DisplayObject* mask_ = nullptr;
    DisplayObject* maskOf_ = nullptr;
    std::vector<ListenerEntry> listeners_;
    static ListenerId nextListenerId_;
};
using DisplayPtr = std::shared_ptr<DisplayObject>;

// A container with its own vector drawing under its children (the mobile runtime's "sprite").
class Container : public DisplayObject {
public:
    explicit Container(Kind k = Kind::Sprite) : DisplayObject(k) {}
    ~Container() override;

    Graphics graphics;
    bool mouseChildren = true;  // false: the container itself is the target of its children's hits
    // A touch area: hits inside it count as hits of this container. It may be a (hidden) child.
    void setHitArea(DisplayObject* area);
    DisplayObject* hitArea() const { return hitArea_.lock().get(); }

    // Adding an element that has a parent moves it. Returns the element, or nullptr if it would
    // create a cycle.
    DisplayObject* addChild(DisplayObject* child);
    DisplayObject* addChildAt(DisplayObject* child, int index);
    template <class T>
    T* add(std::shared_ptr<T> child) { return static_cast<T*>(addChild(child.get())); }
    DisplayPtr removeChild(DisplayObject* child);
    DisplayPtr removeChildAt(int index);
    void removeChildren();
    int numChildren() const { return int(children_.size()); }
    DisplayObject* getChildAt(int index) const;
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(DisplayObject* child, int index);
    DisplayObject* getChildByName(const std::string& name) const;
    // Depth-first search for a descendant by name ("btn_1"), this container excluded.
    DisplayObject* find(const std::string& name) const;
    template <class T>
    T* findAs(const std::string& name) const { return dynamic_cast<T*>(find(name)); }
    bool contains(const DisplayObject* o) const;  // o is this or a descendant
    const std::vector<DisplayPtr>& children() const { return children_; }

    Rect contentBounds() const override { return graphics.bounds(); }
    bool hitContent(Point local) const override { return graphics.contains(local); }

private:
    std::vector<DisplayPtr> children_;
    std::weak_ptr<DisplayObject> hitArea_;
};
using Sprite = Container;

class Shape final : public DisplayObject {
public:
    Shape() : DisplayObject(Kind::Shape) {}
    Graphics graphics;
    Rect contentBounds() const override { return graphics.bounds(); }
    bool hitContent(Point local) const override { return graphics.contains(local); }
};

class Bitmap final : public DisplayObject {
public:
    explicit Bitmap(Picture pic = nullptr) : DisplayObject(Kind::Bitmap), picture(std::move(pic)) {}
    Tracked<Picture> picture;
    Tracked<bool> smoothing = true;
    Rect contentBounds() const override;
    bool hitContent(Point local) const override { return contentBounds().contains(local); }
};

// A picture stretched to a size with its corners kept (slice = the middle cell, in picture pixels).
class NineSlice final : public DisplayObject {
public:
    NineSlice(Picture pic, Rect slice, double w, double h)
        : DisplayObject(Kind::NineSlice), picture(std::move(pic)), slice(slice), boxWidth(w), boxHeight(h) {}
    Tracked<Picture> picture;
    Tracked<Rect> slice;
    Tracked<double> boxWidth, boxHeight;
    Rect contentBounds() const override { return {0, 0, boxWidth, boxHeight}; }
    bool hitContent(Point local) const override { return contentBounds().contains(local); }
};

void setTextEngine(TextEngine* engine);
TextEngine* textEngine();

class TextField final : public DisplayObject {
public:
    TextField() : DisplayObject(Kind::Text) {}

    const std::string& text() const { return text_; }
    void setText(const std::string& t);
    const TextFormat& format() const { return format_; }
    void setFormat(const TextFormat& f);
    bool multiline() const { return multiline_; }
    bool wordWrap() const { return wordWrap_; }
    void setMultiline(bool m) { multiline_ = m; touch(); }
    void setWordWrap(bool w) { wordWrap_ = w; touch(); }
    // The box: with word wrap the text breaks at boxWidth. With auto-size the box follows the text.
    double boxWidth() const { return boxWidth_; }
    double boxHeight() const { return boxHeight_; }
    void setBox(double w, double h) { boxWidth_ = w; boxHeight_ = h; touch(); }
    void setBoxWidth(double w) { boxWidth_ = w; touch(); }
    AutoSize autoSize() const { return autoSize_; }
    void setAutoSize(AutoSize a) { autoSize_ = a; touch(); }

    double textWidth() const { return metrics().width; }
    double textHeight() const { return metrics().height; }
    int numLines() const { return metrics().lines; }
    const TextMetrics& metrics() const;
    Rect contentBounds() const override;
    bool hitContent(Point local) const override { return contentBounds().contains(local); }

    uint64_t version() const { return version_; }
    mutable std::shared_ptr<TextLayoutCache> layoutCache;  // owned by the text engine

private:
    void touch() { ++version_; measuredVersion_ = 0; noteDisplayWrite(); }
    std::string text_;
    TextFormat format_;
    bool multiline_ = false;
    bool wordWrap_ = false;
    double boxWidth_ = 100, boxHeight_ = 40;
    AutoSize autoSize_ = AutoSize::None;
    uint64_t version_ = 1;
    mutable uint64_t measuredVersion_ = 0;
    mutable TextMetrics metrics_;
};

// A timeline of N frames (1-based). A poser arranges the children for a frame; frame actions run
// when the clip enters that frame. Playing clips on the stage advance once per tick and loop
// from the last frame back to frame 1.
class Clip : public Container {
public:
    explicit Clip(int totalFrames = 1) : Container(Kind::Clip), total_(totalFrames < 1 ? 1 : totalFrames) { setPlaying(total_ > 1); }
    ~Clip() override { setPlaying(false); }

    int totalFrames() const { return total_; }
    int currentFrame() const { return frame_; }
    bool isPlaying() const { return playing_; }
    void play() { setPlaying(true); }
    void stop() { setPlaying(false); }
    void gotoAndPlay(int frame);
    void gotoAndStop(int frame);
    void nextFrame() { gotoAndStop(frame_ + 1); }
    void prevFrame() { gotoAndStop(frame_ - 1); }

    void setPoser(std::function<void(Clip&, int)> poser);
    void addFrameScript(int frame, std::function<void()> action);
    void advance();  // one tick
    // The clips playing anywhere (on a stage or not), in no particular order: a tick advances
    // those on its stage without walking the whole tree.
    static const std::vector<Clip*>& playingClips() { return playingList_; }

private:
    void enter(int frame);
    void setPlaying(bool on);
    static inline std::vector<Clip*> playingList_;
    int total_;
    int frame_ = 1;
    bool playing_ = false;
    std::function<void(Clip&, int)> poser_;
    std::map<int, std::function<void()>> actions_;
};

class Stage final : public Container {
public:
    Stage(double w = STAGE_WIDTH, double h = STAGE_HEIGHT) : Container(Kind::Stage), stageWidth(w), stageHeight(h) {}
    double stageWidth, stageHeight;
    // The logical size of the whole screen: the stage plus the strips a taller or wider screen
    // adds around it (the stage stays centred in it). Set by the application's display fitting.
    double displayWidth = STAGE_WIDTH, displayHeight = STAGE_HEIGHT;
    uint32_t background = 0xFFFFFF;

    // Raw pointer input in stage coordinates.
    void pointerDown(Point p);
    void pointerMove(Point p);
    void pointerUp(Point p);
    void pointerLeave();  // the pointer left the window
    // A mouse wheel turned (or a touchpad swiped) by `notches` over p: positive away from the
    // player, which shows what lies above. A touchpad's fine steps come as parts of a notch.
    void pointerWheel(Point p, double notches);
    Point pointer() const { return pointer_; }
    bool pointerPressed() const { return pressed_; }
    // Called for every press and move anywhere, before the events are sent.
    std::function<void()> onAnyPointer;

    // The element that a pointer at p would target (the stage itself when nothing else).
    DisplayObject* hitTarget(Point p);
    // Advances every playing clip on the stage by one frame.
    void advanceClips();

private:
    void updateHover(DisplayObject* target, Point p);
    Point pointer_;
    bool pressed_ = false;
    std::vector<std::weak_ptr<DisplayObject>> hover_;  // target first, then its ancestors
};

template <class T, class... A>
std::shared_ptr<T> make(A&&... args) {
    return std::make_shared<T>(std::forward<A>(args)...);
}

}  // namespace plat
