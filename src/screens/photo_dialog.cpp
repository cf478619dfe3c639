/*
 * Runs the photo viewer as a small state machine. _start loads the picture and caption, puts the
 * photo at the tapped spot and enters ZOOMING; _loop then shrinks the remaining distance and grows
 * the scale each frame until the photo lands and stat becomes SHOWN. Closing hides the page and
 * parks it off stage, ready for another _start. The handlers registered in the constructor capture
 * this, so _remove has to run before the object is gone.
 */
#include "screens/photo_dialog.h"

#include <algorithm>
#include <cmath>

#include "lib/bitmap_data_master.h"
#include "lib/my_click_manager.h"
#include "lib/sound_master.h"
#include "screens/talk_box_art.h"
#include "story/tables.h"

using namespace plat;

namespace {
// The strips lie outside the stage, so the area starts at negative coordinates: a vertical margin
// of 40 gives y = -40.
Rect displayArea(const SceneDisplay& d) { return {-d.marginX(), -d.marginY(), d.displayWidth, d.displayHeight}; }
}  // namespace

PhotoDialog::PhotoDialog(SceneContext& ctx) : ctx_(ctx) {
    name = "PhotoDialog";
    talkart::DialogParts parts = talkart::buildPhotoDialog(*this, displayArea(ctx.display()));
    tap_mc = parts.tapArea;
    photoContainer = parts.photoContainer;
    btn1 = parts.btn1;
    btn2 = parts.btn2;
    visible = false;
    x = AWAY_X;
    MyClickManager& click = ctx.click();
    click.addEventListener(tap_mc, [this](Event&) { onClose(); });
    click.setDownMeido(tap_mc, 0);
    click.addEventListener(btn1, [this](Event&) { onShare(1); });
    click.addEventListener(btn2, [this](Event&) { onShare(2); });
}

PhotoDialog::~PhotoDialog() { _remove(); }

void PhotoDialog::_start(Point startPoint, int character, int row, const std::string& text) {
    myNo = character;
    myShinko = row;
    msgStr = text;
    // A share request left from the previous photo must not fire for this one.
    btn1Flg = btn2Flg = 0;
    photo = ctx_.pictures().getPhoto(character, row);
    talkart::dressPhoto(*photoContainer, photo);
    talkart::dressPhotoDialog(*this, character, ctx_.pictures().getFace(character), ctx_.tables().getCharData(character, 3));
    photoContainer->x = startPoint.x;
    photoContainer->y = startPoint.y;
    photoContainer->scaleX = photoContainer->scaleY = START_SCALE;
    // The start is kept as angle and distance from TARGET. Only the distance shrinks later, so the
    // photo flies in a straight line.
    radian = std::atan2(startPoint.y - TARGET.y, startPoint.x - TARGET.x);
    dis = std::hypot(startPoint.x - TARGET.x, startPoint.y - TARGET.y);
    talkart::fadePhotoDialog(*this, 0);
    x = 0;
    visible = true;
    stat = ZOOMING;
}

void PhotoDialog::_loop() {
    if (stat != ZOOMING) return;
    // Each frame keeps four fifths of the distance (100, 80, 64) and closes a fifth of the scale
    // gap (0.33, then 0.464).
    dis *= 0.8;
    double s = photoContainer->scaleX;
    s = std::min(1.0, s + (1 - s) / 5);
    photoContainer->scaleX = photoContainer->scaleY = s;
    photoContainer->x = TARGET.x + dis * std::cos(radian);
    photoContainer->y = TARGET.y + dis * std::sin(radian);
    talkart::fadePhotoDialog(*this, std::clamp((s - START_SCALE) / (1 - START_SCALE), 0.0, 1.0));
    // Arrived once the offset no longer shows (display precision: a twentieth of a unit).
    if (std::round(photoContainer->x * 20) == std::round(TARGET.x * 20) &&
        std::round(photoContainer->y * 20) == std::round(TARGET.y * 20)) {
        photoContainer->x = TARGET.x;
        photoContainer->y = TARGET.y;
        stat = SHOWN;
    }
}

void PhotoDialog::_remove() {
    MyClickManager& click = ctx_.click();
    click.removeEventListener(tap_mc);
    click.removeEventListener(btn1);
    click.removeEventListener(btn2);
    ctx_.click().removeEventListener(this);
}

void PhotoDialog::onClose() {
    if (stat == CLOSED) return;
    ctx_.sound().playSE("SE_CLICK");
    stat = CLOSED;
    visible = false;
    x = AWAY_X;
}

void PhotoDialog::onShare(int which) {
    // Both buttons work during the zoom as well; only a closed viewer ignores them.
    if (stat == CLOSED) return;
    ctx_.sound().playSE("SE_CLICK");
    (which == 1 ? btn1Flg : btn2Flg) = 1;
}
