/*
 * Connects the settings buttons to the host, the sound, the save record and the ad slot. _open()
 * refreshes the switches and the name, reads whether ads are live, lays out the matching look and
 * only then starts the ad; _close() stops it. Taps all arrive in onButton(), which acts at once or
 * raises a flag that the owner has to poll.
 */
#include "scenes/settei_pop.h"

#include "lib/bitmap_data_master.h"
#include "lib/my_click_manager.h"
#include "lib/my_util.h"
#include "lib/sound_master.h"
#include "persistence/my_file_object.h"
#include "persistence/save_keys.h"
#include "scenekit/scene_ads.h"
#include "scenes/settings_share_text.h"

SetteiPop::SetteiPop(SceneContext& ctx, SceneSettings& host) : ctx_(ctx), host_(host) {
    name = "settei_pop";
    parts = buildSetteiArt(*this, ctx.display());
    MyClickManager& click = ctx.click();
    // n is captured by value, so each handler keeps its own button number; index 0 of the array is
    // not used.
    for (int n = 1; n <= 8; ++n)
        if (parts.btn[size_t(n)]) click.addEventListener(parts.btn[size_t(n)], [this, n](plat::Event&) { onButton(n); });
    registered_ = true;
    // On iOS the system's own settings decide about notifications.
    if (host_.isOS() == "iOS") parts.btn[3]->visible = false;
    shareText = lineBreaks(SETTINGS_SHARE_TEXT);
    visible = false;
}

SetteiPop::~SetteiPop() { _remove(); }

// registered_ makes a second call harmless, so the owner may call this early and the destructor
// can still call it again.
void SetteiPop::_remove() {
    if (!registered_) return;
    registered_ = false;
    for (int n = 1; n <= 8; ++n) ctx_.click().removeEventListener(parts.btn[size_t(n)]);
}

std::string SetteiPop::lineBreaks(const std::string& text) {
    return MyUtil::xReplace(MyUtil::xReplace(text, "＠", "\n"), "@", "\n");
}

SceneAdSlot* SetteiPop::slot() const { return ctx_.ads().slot(AD_SLOT); }

void SetteiPop::_open() {
    visible = true;
    showSwitches();
    showName();
    // Read before layout() and _start_adRectan(), which both depend on it. The value stays fixed
    // until the next _open().
    sinsa = ctx_.ads().sinsaCheck();
    layout();
    if (sinsa) _start_adRectan();
}

void SetteiPop::layout() {
    layoutSetteiArt(parts, sinsa);
    // Repeated after the art's layout so that button 3 ends up hidden on iOS whatever the layout
    // did to it.
    if (host_.isOS() == "iOS") parts.btn[3]->visible = false;
}

void SetteiPop::_start_adRectan() {
    showName();  // the keyboard may have changed it
    if (!sinsa || !parts._ad) return;
    if (SceneAdSlot* s = slot()) s->start(*parts._ad, false);
}

void SetteiPop::_close() {
    visible = false;
    if (SceneAdSlot* s = slot()) s->stop();
}

// The stored values are "off" flags: 0 shows frame 1 (on), anything else frame 2.
void SetteiPop::showSwitches() {
    parts.btn2->gotoAndStop(host_.soundNg() == 0 ? 1 : 2);
    parts.btn3->gotoAndStop(host_.pushNg() == 0 ? 1 : 2);
}

void SetteiPop::showName() {
    const plat::Value& names = ctx_.so().data.get(savekey::playerName);
    if (parts.nameText) parts.nameText->setText(names.get(1).asString() + " " + names.get(2).asString());
}

void SetteiPop::onButton(int n) {
    // Requested before the switch below, so a tap on button 2 plays its click under the old sound
    // setting.
    ctx_.sound().playSE("SE_CLICK");
    switch (n) {
        case 1:  // the name keyboard, opened by the game scene over this screen
            if (SceneAdSlot* s = slot()) s->stop();
            input_openFlg = 1;
            break;
        case 2:
            if (host_.soundNg() == 0) {
                host_.setSoundNg(1);
                // The host's setting and the sound player's own flag are separate and have to
                // change together.
                ctx_.sound().setSoundNg(1);
            } else {
                host_.setSoundNg(0);
                ctx_.sound().setSoundNg(0);
            }
            showSwitches();
            break;
        case 3:
            host_.setPushNg(host_.pushNg() == 0 ? 1 : 0);
            showSwitches();
            break;
        case 5:
            host_.share(shareText, ctx_.pictures().byName(SHARE_PICTURE));
            break;
        case 6: {
            plat::Value& review = ctx_.so().data[savekey::review];
            // Works once per save record: the first tap stores 1 and asks the owner to write it,
            // and later taps find 1 and do nothing more.
            if (review.asInt() == 0) {
                host_.openReview();
                review = 1;
                flush_negai = 1;
                parts.btn[6]->visible = false;
            }
            break;
        }
        // Buttons 4, 7 and 8 map to apps 1, 2 and 3.
        case 4:
            host_.openSisterApp(1);
            break;
        case 7:
            host_.openSisterApp(2);
            break;
        case 8:
            host_.openSisterApp(3);
            break;
        default:
            break;
    }
}
