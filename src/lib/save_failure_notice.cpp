/*
 * Builds a banner once, hidden and off the stage, and shows it on the first tell(). That call
 * places it above the display's top edge and hooks _loop into the frame loop. _loop takes stat_
 * through 1, 2 and 3 back to 0, where it removes the view from the stage and drops its own hook.
 * told_ stays set, so later calls return at once. The destructor still uses the stage and the
 * loop, so both must outlive the notice.
 */
#include "lib/save_failure_notice.h"

#include <cerrno>
#include <cmath>

#include "lib/art_kit.h"
#include "lib/theme.h"

namespace {
constexpr double WIDTH = 600;
constexpr double HEIGHT = 112;
constexpr double GAP = 12;  // between the display's top edge and the banner
}  // namespace

SaveFailureNotice::SaveFailureNotice(plat::Stage& stage, plat::Loop& loop) : stage_(stage), loop_(loop) {
    view_ = plat::make<plat::Sprite>();
    view_->name = "saveFailureNotice";
    view_->mouseEnabled = false;
    view_->mouseChildren = false;
    // Every part is a shape or text that takes no touches, so touches reach the scene beneath.
    auto card = plat::make<plat::Shape>();
    card->mouseEnabled = false;
    plat::Graphics& g = card->graphics;
    g.beginFill(theme::INK, 0.12);  // a soft shadow under the card
    g.drawRoundRect(-WIDTH / 2 + 2, 5, WIDTH, HEIGHT, theme::RADIUS);
    g.endFill();
    g.lineStyle(2, theme::LINE);
    g.beginFill(theme::PAPER);
    // The parts are drawn around x = 0, here from -300 to 300, so setting the view's x to half the
    // stage width centres the banner.
    g.drawRoundRect(-WIDTH / 2, 0, WIDTH, HEIGHT, theme::RADIUS);
    g.endFill();
    g.lineStyle();
    view_->add(card);

    // A rose badge with an exclamation mark, where the talk banner shows a face.
    auto badge = plat::make<plat::Shape>();
    badge->graphics.beginFill(theme::ROSE);
    badge->graphics.drawCircle(-WIDTH / 2 + 60, HEIGHT / 2, 34);
    badge->graphics.endFill();
    badge->graphics.beginFill(theme::PAPER);
    badge->graphics.drawRoundRect(-WIDTH / 2 + 55, HEIGHT / 2 - 22, 10, 30, 5);
    badge->graphics.drawCircle(-WIDTH / 2 + 60, HEIGHT / 2 + 18, 6);
    badge->graphics.endFill();
    badge->mouseEnabled = false;
    view_->add(badge);

    // The text starts at -188, right of the badge, and is 464 wide, so it ends at 276, 24 short of
    // the card's edge.
    const double textX = -WIDTH / 2 + 112, textW = WIDTH - 112 - 24;
    auto title = artkit::named(*view_, artkit::label(TITLE, theme::TEXT_BODY, theme::INK, true, textW, plat::TextAlign::Left, false),
                               "title");
    title->x = textX;
    title->y = 18;
    reason_ = artkit::named(*view_, artkit::label("", theme::TEXT_SMALL, theme::MUTED, false, textW, plat::TextAlign::Left, false),
                            "reason");
    reason_->x = textX;
    reason_->y = 62;
    view_->x = stage_.stageWidth / 2;
    view_->visible = false;
}

SaveFailureNotice::~SaveFailureNotice() {
    // The hook's lambda holds `this`, so it must not stay in the loop after the object is gone.
    if (frameHook_) loop_.removeEnterFrame(frameHook_);
    if (view_->parent()) view_->parent()->removeChild(view_.get());
}

std::string SaveFailureNotice::reasonFor(int errorCode) {
    switch (errorCode) {
    case ENOSPC:
    case EDQUOT: return "ディスクの空き容量が足りません";
    case EROFS: return "保存先が読み取り専用になっています";
    case EACCES:
    case EPERM: return "保存先に書き込む許可がありません";
    case ENOTDIR:
    case ENOENT:
    case EEXIST: return "保存先のフォルダを作れません";
    case EIO: return "ディスクの読み書きに失敗しました";
    default: return "保存先に書き込めません";
    }
}

// The view starts 152 above its target. With the gap of 12 the card's bottom edge is then 28 above
// the display's top, which hides the shadow as well.
double SaveFailureNotice::restY() const { return targetY() - HEIGHT - 40; }

double SaveFailureNotice::targetY() const {
    // Stage coordinates, where the display's top lies half the extra height above 0: a display of
    // 1160 on a stage of 960 gives -100, so the banner rests at -88. When the display is not
    // taller, max makes the top 0.
    double top = -(std::max(stage_.displayHeight, stage_.stageHeight) - stage_.stageHeight) / 2;
    return top + GAP;
}

void SaveFailureNotice::tell(int errorCode) {
    if (told_) return;
    told_ = true;
    reason_->setText(reasonFor(errorCode));
    view_->y = restY();
    view_->alpha = 1;
    view_->visible = true;
    stage_.addChild(view_.get());
    stat_ = 1;
    frames_ = 0;
    if (!frameHook_) frameHook_ = loop_.addEnterFrame([this] { _loop(); });
}

void SaveFailureNotice::_loop() {
    if (stat_ == 0) return;
    // Over every scene, also one that came in after the notice did.
    if (stage_.getChildIndex(view_.get()) != stage_.numChildren() - 1) stage_.addChild(view_.get());
    if (stat_ == 1) {
        double to = targetY();
        // Each frame keeps 80% of the remaining distance, so the slide slows down as it nears.
        // From 152 away it takes 36 frames to come within 0.05, where the position snaps to the
        // target. The target is computed anew each frame, so a change of display height during the
        // slide is followed.
        view_->y = to + (view_->y - to) * 0.8;
        if (std::abs(view_->y - to) < 0.05) {
            view_->y = to;
            stat_ = 2;
        }
    } else if (stat_ == 2) {
        if (++frames_ >= SHOWN_FRAMES) stat_ = 3;
    } else if (stat_ == 3) {
        // The fade takes about twenty frames; alpha then goes back to 1 on the hidden view.
        view_->alpha -= 0.05;
        if (view_->alpha <= 0) {
            view_->visible = false;
            view_->alpha = 1;
            stat_ = 0;
            stage_.removeChild(view_.get());
            loop_.removeEnterFrame(frameHook_);  // nothing more to do for this run
            // Zero means no hook, so the destructor does not remove it a second time.
            frameHook_ = 0;
        }
    }
}
