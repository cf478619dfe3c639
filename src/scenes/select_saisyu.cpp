#include "scenes/select_saisyu.h"

#include "lib/fade.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "lib/my_click_manager.h"
#include "persistence/my_file_object.h"
#include "scenes/select_scene.h"
#include "scenes/select_scene_art.h"
#include "shell/main.h"
#include "shell/scene_controller.h"
#include "story/tables.h"
#include "persistence/save_keys.h"

using namespace plat;

SelectSaisyu::SelectSaisyu() {
    name = "selectSaisyu";
    selectart::buildSaisyu(*this, selectDisplayArea());
    btn1 = findAs<Sprite>("btn1");
    btn2 = findAs<Sprite>("btn2");
    visible = false;
    if (Main* m = Main::getInstance()) {
        if (btn1) m->myClickManager->addEventListener(btn1, [this](Event&) { onBack(); });
        if (btn2) m->myClickManager->addEventListener(btn2, [this](Event&) { onConfirm(); });
    }
}

SelectSaisyu::~SelectSaisyu() = default;

void SelectSaisyu::_open(int man) {
    Main* m = Main::getInstance();
    stat = FADE_IN;
    myNumber = man;
    alpha = 0;
    visible = true;
    auto cell = [&](int column) { return m ? m->_tables->getCharData(man, column) : std::string(); };
    if (auto* t = findAs<TextField>("hurigana_name")) t->setText(cell(2));
    if (auto* t = findAs<TextField>("kanzi_name")) t->setText(cell(1) + "（" + cell(4) + "）");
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
    if (Main* m = Main::getInstance()) {
        m->myClickManager->removeEventListener(btn1);
        m->myClickManager->removeEventListener(btn2);
    }
}

void SelectSaisyu::onBack() {
    if (stat == FADE_OUT || stat == CLOSED || kakuteiFlg) {
        selectPlaySE("SE_CANCEL");
        return;
    }
    selectPlaySE("SE_CLICK");
    stat = FADE_OUT;
}

void SelectSaisyu::onConfirm() {
    Main* m = Main::getInstance();
    if (stat == FADE_OUT || stat == CLOSED || kakuteiFlg || !m) {
        selectPlaySE("SE_CANCEL");
        return;
    }
    selectPlaySE("SE_CLICK");
    kakuteiFlg = true;
    plat::Value& data = m->so->data;
    data[savekey::op] = 1;
    moveToFront(data[savekey::lineOrderArray], myNumber, Main::CHARACTOR_MAX);
    m->so->flush();
    try {
        m->sceneController->toScene(NEXT_SCENE);
    } catch (const SceneControllerError& e) {
        // A build without name entry: the choice is stored, the scene stays.
        std::fprintf(stderr, "%s\n", e.what());
    }
}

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
    int at = man >= 1 && man <= count ? 2 : 1;
    for (int c : rest) order[at++] = c;
}
