/*
 * Runs the confirmation popup as a small state machine. _open fills in the man's texts and starts
 * the fade-in, _loop completes whichever fade is running, and the button handlers either start the
 * fade-out or commit the choice. Both handlers capture this and stay registered with the click
 * manager until _remove takes them out.
 */
#include "scenes/select_saisyu.h"

#include "lib/fade.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "lib/my_click_manager.h"
#include "persistence/my_file_object.h"
#include "scenes/select_scene.h"
#include "scenes/select_scene_art.h"
#include "lib/sound_master.h"
#include "scenekit/scene_navigator.h"
#include "story/tables.h"
#include "persistence/save_keys.h"

using namespace plat;

SelectSaisyu::SelectSaisyu(SceneContext& ctx) : ctx_(ctx) {
    name = "selectSaisyu";
    selectart::SaisyuParts parts = selectart::buildSaisyu(*this, selectDisplayArea(ctx.display()));
    btn1 = parts.btn1;
    btn2 = parts.btn2;
    hurigana_name_ = parts.hurigana;
    kanzi_name_ = parts.kanzi;
    visible = false;
    ctx.click().addEventListener(btn1, [this](Event&) { onBack(); });
    ctx.click().addEventListener(btn2, [this](Event&) { onConfirm(); });
}

SelectSaisyu::~SelectSaisyu() = default;

void SelectSaisyu::_open(int man) {
    stat = FADE_IN;
    myNumber = man;
    alpha = 0;
    visible = true;
    auto cell = [&](int column) { return ctx_.tables().getCharData(man, column); };
    hurigana_name_->setText(cell(2));
    kanzi_name_->setText(cell(1) + "（" + cell(4) + "）");
    // Comes after both setText calls because dressing centres the two fields by their measured
    // text width.
    selectart::dressSaisyu(*this, man);
}

void SelectSaisyu::_loop() {
    switch (stat) {
        case FADE_IN:
            if (fade::in(*this, 0.05)) stat = SHOWN;
            break;
        case FADE_OUT:
            if (fade::out(*this, 0.05)) stat = CLOSED;
            break;
        default:
            break;
    }
}

void SelectSaisyu::_remove() {
    ctx_.click().removeEventListener(btn1);
    ctx_.click().removeEventListener(btn2);
}

void SelectSaisyu::onBack() {
    if (stat == FADE_OUT || stat == CLOSED || kakuteiFlg) {
        ctx_.sound().playSE("SE_CANCEL");
        return;
    }
    ctx_.sound().playSE("SE_CLICK");
    stat = FADE_OUT;
}

void SelectSaisyu::onConfirm() {
    // The same guard as in onBack: once kakuteiFlg is set, neither button acts again, so the order
    // is rewritten and saved once per popup object.
    if (stat == FADE_OUT || stat == CLOSED || kakuteiFlg) {
        ctx_.sound().playSE("SE_CANCEL");
        return;
    }
    ctx_.sound().playSE("SE_CLICK");
    kakuteiFlg = true;
    plat::Value& data = ctx_.so().data;
    data[savekey::op] = 1;
    moveToFront(data[savekey::lineOrderArray], myNumber, Tables::CHARACTOR_MAX);
    ctx_.so().flush();
    // A build without name entry: the choice is stored, the scene stays.
    if (ctx_.nav().isRegistered(NEXT_SCENE)) ctx_.nav().toScene(NEXT_SCENE);
}

// Collects the new tail in `rest` before writing, since `old` refers to the very value being
// changed. For man 4 and count 6, the order 3,1,3,9,0,2 gives 3,1,2, then the missing 5 and 6, and
// ends as 4,3,1,2,5,6.
void SelectSaisyu::moveToFront(plat::Value& order, int man, int count) {
    std::vector<int> rest;
    auto known = [&](int c) { return c == man || std::find(rest.begin(), rest.end(), c) != rest.end(); };
    const plat::Value& old = order;
    for (int i = 1; i <= count; ++i) {
        const plat::Value& v = old.get(i);
        int c = v.isNumber() || v.isString() ? int(v.asInt()) : 0;
        if (c >= 1 && c <= count && !known(c)) rest.push_back(c);
    }
    for (int c = 1; c <= count; ++c)
        if (!known(c)) rest.push_back(c);
    if (!order.isArray()) order = plat::Value::array();
    if (man >= 1 && man <= count) order[1] = man;
    // A man outside 1..count is not inserted; `rest` then holds all count entries and fills the
    // order from position 1.
    int at = man >= 1 && man <= count ? 2 : 1;
    for (int c : rest) order[at++] = c;
}
