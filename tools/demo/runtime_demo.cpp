/*
 * Builds a sample screen 640 units wide: a scrolling talk list under a header, and a panel with
 * wrapped text, a gradient heart and three buttons. buildRuntimeDemo puts the pieces on the stage
 * and returns an object that owns the list, the click manager and the id of a per-frame callback.
 * That callback steps the list until the object is destroyed, so the caller must keep it. The list
 * can also be built alone in another container and driven by hand with scrollDemoList and
 * stepDemoList.
 */
#include "runtime_demo.h"

#include <array>

#include "lib/bitmap_data_master.h"
#include "lib/my_click_manager.h"
#include "lib/my_scroll.h"
#include "lib/theme.h"
#include "platform/display.h"
#include "platform/loop.h"
#include "platform/runtime.h"

using namespace plat;

namespace {

// Alternates between the two speakers, his line first. Bubbles pick a line by index modulo the
// array's size and a side by odd or even, so the count must stay even or the lines would change
// sides on each repeat.
const std::array<const char*, 8> kLines = {
    "おはよう！今日はちょっと早起きしてみた。窓を開けたら金木犀の匂いがして、なんか秋だなって思った",
    "おはよう。いい匂いだね",
    "そういえば駅前のパン屋、新作出てたよ。くるみとはちみつのやつ",
    "え、気になる！帰りに寄ってみようかな",
    "寄るなら一個とっておいてもらおうか？　夕方には売り切れるって店長が言ってた。……いや、俺が食べたいだけかも",
    "ありがとう！一緒に食べよう",
    "了解。じゃあ19時に改札で。雨が降りそうだから傘を忘れずに",
    "うん、またあとでね",
};

// Makes a text field that sizes itself to its content, so callers can read textWidth() and
// textHeight() straight away to place it.
std::shared_ptr<TextField> makeText(const std::string& s, double size, uint32_t color, bool bold = false) {
    auto t = make<TextField>();
    TextFormat f;
    f.size = size;
    f.color = color;
    f.bold = bold;
    t->setFormat(f);
    t->setMultiline(true);
    t->setAutoSize(AutoSize::Left);
    t->setText(s);
    t->mouseEnabled = false;
    return t;
}

// A balloon: the 9-slice picture when it exists, else the same shape drawn in vectors.
std::shared_ptr<DisplayObject> balloon(BitmapDataMaster& pics, bool his, double w, double h) {
    Picture pic = pics.byName(his ? "Fukidashi_C" : "Fukidashi_S");
    // The rectangle is the stretchable middle of the picture; it differs because the two balloon
    // pictures have different corners.
    if (pic) return make<NineSlice>(pic, his ? Rect{50, 48, 224, 47} : Rect{40, 40, 228, 30}, w, h);
    auto s = make<Shape>();
    s->graphics.lineStyle(his ? 2 : 0, theme::LINE);
    s->graphics.beginFill(his ? theme::PAPER : theme::ROSE);
    s->graphics.drawRoundRect(0, 0, w, h, theme::RADIUS);
    return s;
}

// One talk bubble, registered at its centre like the talk log's.
std::shared_ptr<Sprite> bubble(BitmapDataMaster& pics, int i) {
    // Even bubbles are his, odd ones are the reply. The face number advances every second bubble
    // and runs from 1 to 6: bubble 0 gives 1, bubble 10 gives 6, bubble 12 gives 1 again.
    bool his = i % 2 == 0;
    int man = 1 + (i / 2) % 6;
    auto b = make<Sprite>();
    b->name = "bubble_" + std::to_string(i);
    auto text = makeText(kLines[size_t(i) % kLines.size()], theme::TEXT_BODY, his ? theme::INK : 0xFFFFFF);
    // Wrapping is switched on only for text wider than 380, so short lines keep a narrow balloon.
    // The sizes below must be read after this step, because wrapping changes them.
    if (text->textWidth() > 380) {
        text->setWordWrap(true);
        text->setBoxWidth(380);
    }
    double w = text->textWidth() + 60, h = text->textHeight() + (his ? 20 : 40);
    // Keeps one-line balloons from getting too flat: his text 30 high would give 50 and is raised
    // to 72.
    h = std::max(h, 72.0);
    // His balloon starts at 120, clear of the face, which spans 24 to 108. Hers ends at 600, so a
    // width of 200 starts at 400.
    double left = his ? 120 : 600 - w;
    auto bal = balloon(pics, his, w, h);
    bal->x = left;
    bal->y = -h / 2;
    b->addChild(bal.get());
    text->x = left + (his ? 36 : 22);
    text->y = -text->textHeight() / 2;
    b->addChild(text.get());
    if (his) {
        auto face = make<Sprite>();
        if (Picture p = pics.getFace(man)) {
            auto bm = make<Bitmap>(p);
            // Scales by width alone to 84 units, so a 168-pixel face gets 0.5 on both axes. The
            // max() prevents division by zero.
            bm->scaleX = bm->scaleY = 84.0 / std::max(1, p->width());
            face->addChild(bm.get());
        } else {
            face->graphics.beginFill(theme::characterColor(man));
            face->graphics.drawCircle(42, 42, 42);
        }
        face->x = 24;
        face->y = -h / 2;
        b->addChild(face.get());
    }
    auto time = makeText("9:0" + std::to_string(i % 10), theme::TEXT_MIN, theme::MUTED);
    // The time stands beside the balloon on the side facing the middle of the screen, level with
    // its lower edge.
    time->x = his ? left + w + 8 : left - time->textWidth() - 8;
    time->y = h / 2 - time->textHeight();
    b->addChild(time.get());
    return b;
}

// The corner radius of 36 is half the height of 72, which gives fully rounded ends. The label is
// centred from its measured size.
std::shared_ptr<Sprite> button(const std::string& label, double x, double y, double w) {
    auto b = make<Sprite>();
    b->name = label;
    b->x = x;
    b->y = y;
    b->graphics.beginLinearGradient({0, 0}, {0, 72}, {{0, theme::ROSE}, {1, theme::DEEP_ROSE}});
    b->graphics.drawRoundRect(0, 0, w, 72, 36);
    auto t = makeText(label, theme::TEXT_BODY, 0xFFFFFF, true);
    t->x = (w - t->textWidth()) / 2;
    t->y = (72 - t->textHeight()) / 2;
    b->addChild(t.get());
    return b;
}

}  // namespace

DemoList::~DemoList() = default;

std::unique_ptr<DemoList> buildDemoList(Container& parent, double top, double height, int bubbles) {
    BitmapDataMaster pics;
    auto list = std::make_unique<DemoList>();
    auto content = make<Sprite>();
    content->name = "demo_list";
    // The content's origin is the middle of the view, hence the -height / 2 below: with top 100
    // and height 600 it sits at 400 and its rectangle starts at 100 in the parent.
    content->y = top + height / 2;
    // The content's own extent is the view: the first entry starts at its top.
    content->graphics.beginFill(theme::BLUSH, 0);
    content->graphics.drawRect(0, -height / 2, 640, height);
    list->content = content;
    parent.addChild(content.get());
    auto mask = make<Shape>();
    mask->graphics.beginFill(0);
    // Drawn in the parent's coordinates, unlike the content's rectangle, so the window stays put
    // while the content is clipped to it.
    mask->graphics.drawRect(0, top, 640, height);
    list->mask = mask;
    parent.addChild(mask.get());
    list->content->setMask(list->mask.get());
    list->scroll = std::make_unique<MyScroll>(list->content.get());
    list->scroll->_start();
    for (int i = 0; i < bubbles; ++i) {
        auto b = bubble(pics, i);
        // The entry's size includes spacing: 10 units for his bubble and 20 for the reply, so each
        // question and answer read as a pair.
        list->scroll->_entry(b.get(), b->height() + (i % 2 ? 20 : 10));
    }
    list->scroll->OrderDepth(1);
    return list;
}

// Only sets the speed; stepDemoList runs the scroller's loop.
void scrollDemoList(DemoList& list, double velocity) { list.scroll->loopMovementY = velocity; }
void stepDemoList(DemoList& list) { list.scroll->play_loop(); }

struct RuntimeDemo::Parts {
    std::unique_ptr<DemoList> list;
    std::unique_ptr<MyClickManager> clicks;
    // Zero means that no callback is registered, and the destructor then removes nothing.
    Loop::Id frame = 0;
};

// The callback holds a plain pointer to the list, so it is removed here, before the parts are
// freed. The hasRuntime() test covers a demo that outlives the runtime.
RuntimeDemo::~RuntimeDemo() {
    if (parts && parts->frame && hasRuntime()) rt().loop->removeEnterFrame(parts->frame);
}

std::unique_ptr<RuntimeDemo> buildRuntimeDemo(Runtime& runtime) {
    Stage& stage = *runtime.stage;
    stage.background = theme::BLUSH;
    auto demo = std::make_unique<RuntimeDemo>();
    demo->parts = std::make_unique<RuntimeDemo::Parts>();
    auto& P = *demo->parts;

    P.list = buildDemoList(stage, theme::HEADER_HEIGHT, 600, 40);

    auto header = make<Sprite>();
    header->graphics.beginLinearGradient({0, 0}, {640, 96}, {{0, theme::ROSE}, {1, 0xF08AA0}});
    header->graphics.drawRect(0, 0, 640, theme::HEADER_HEIGHT);
    auto title = makeText("Tovelia", theme::TEXT_TITLE, 0xFFFFFF, true);
    title->x = (640 - title->textWidth()) / 2;
    title->y = 12;
    header->addChild(title.get());
    auto sub = makeText("ランタイムのデモ・画面の見本", theme::TEXT_MIN, 0xFFFFFF);
    sub->x = (640 - sub->textWidth()) / 2;
    sub->y = 56;
    header->addChild(sub.get());
    stage.addChild(header.get());

    auto panel = make<Sprite>();
    // 696 plus the height of 264 puts the panel's lower edge at 960.
    panel->y = 696;
    panel->graphics.beginFill(theme::PAPER);
    panel->graphics.drawRect(0, 0, 640, 264);
    panel->graphics.beginFill(theme::LINE);
    panel->graphics.drawRect(0, 0, 640, 2);
    stage.addChild(panel.get());

    // A long paragraph wrapped at a width, to check line breaking.
    auto para = makeText("長い文章は決められた幅で折り返し、句読点「、」や「。」が行の頭に来ないように改行します。",
                         theme::TEXT_SMALL, theme::INK);
    para->setWordWrap(true);
    para->setBoxWidth(380);
    para->x = 24;
    para->y = 18;
    panel->addChild(para.get());

    // A heart with a radial gradient, the happy tone.
    auto heart = make<Shape>();
    heart->graphics.beginRadialGradient({0, -10}, 90, {{0, 0xFFD6E4}, {0.6, theme::HAPPY_TONE}, {1, theme::ROSE}});
    // Two mirrored curves run from the bottom tip to the notch and back. Their control points
    // reach 90 units sideways, so at x 520 the heart stays right of 430, clear of the paragraph
    // that ends at 404.
    heart->graphics.moveTo(0, 40);
    heart->graphics.cubicTo(-90, -20, -40, -80, 0, -40);
    heart->graphics.cubicTo(40, -80, 90, -20, 0, 40);
    heart->x = 520;
    heart->y = 90;
    panel->addChild(heart.get());

    P.clicks = std::make_unique<MyClickManager>(-0.3);
    auto normal = button("ふつう", 24, 168, 180);
    auto pressed = button("押した状態", 230, 168, 180);
    auto greyed = button("選べません", 436, 168, 180);
    for (auto& b : {normal, pressed, greyed}) {
        panel->addChild(b.get());
        // The handlers are empty: the buttons are registered with the click manager but trigger no
        // action.
        P.clicks->addEventListener(b.get(), [](Event&) {});
    }
    // Set directly, so the pressed look is visible without anyone holding the button down.
    pressed->setBrightness(-0.3);
    P.clicks->setDefaultMeido(greyed.get(), -0.3);

    // Points at the list itself, which Parts owns on the heap, so it stays valid when the demo is
    // handed to the caller.
    DemoList* list = P.list.get();
    P.frame = runtime.loop->addEnterFrame([list] { stepDemoList(*list); });
    return demo;
}
