#include "scenes/select_scene.h"

#include "scenes/scene_ads.h"

#include "lib/bitmap_data_master.h"
#include "lib/my_click_manager.h"
#include "lib/my_scroll.h"
#include "lib/sound_master.h"
#include "platform/runtime.h"
#include "scenes/select_saisyu.h"
#include "scenes/select_scene_art.h"
#include "scenes/select_syosai.h"
#include "shell/main.h"
#include "story/tables.h"

using namespace plat;

Rect selectDisplayArea() {
    Main* m = Main::getInstance();
    double w = m ? m->displayWidth : 640, h = m ? m->displayHeight : 960;
    if (w < 640) w = 640;
    if (h < 960) h = 960;
    return {(640 - w) / 2, (960 - h) / 2, w, h};
}

void selectPlaySE(const std::string& name) {
    Main* m = Main::getInstance();
    if (m && m->soundMaster) m->soundMaster->playSE(name);
}

// ---- CharMC --------------------------------------------------------------------------------

CharMC::CharMC(int man) : myNumber(man) {
    name = "charMC" + std::to_string(man);
    selectart::buildCharRow(*this);
    Main* m = Main::getInstance();
    auto cell = [&](int column) { return m ? m->_tables->getCharData(man, column) : std::string(); };
    const struct {
        const char* part;
        int column;
        const char* before;
        const char* after;
    } texts[] = {{"name_txt", 1, "", ""}, {"hurigana_txt", 2, "", ""}, {"nenrei_txt", 4, "(", ")"},
                 {"kankei_txt", 5, "", ""}, {"naiyou_txt", 7, "", ""}};
    for (const auto& t : texts)
        if (auto* f = findAs<TextField>(t.part)) f->setText(t.before + cell(t.column) + t.after);
    selectart::dressCharRow(*this, man, m ? m->bitmapDataMaster->getSelectChar(man) : nullptr);
}

// ---- SelectScene ---------------------------------------------------------------------------

SelectScene::SelectScene() {
    name = "SelectScene";
    build();
}

SelectScene::~SelectScene() {
    stopLoop();
    if (Main* m = Main::getInstance()) m->myClickManager->removeEventListenerAll(this);
}

void SelectScene::build() {
    Main* m = Main::getInstance();
    selectart::buildSelectScene(*this, selectDisplayArea());
    header = findAs<Sprite>("header");
    listContent = findAs<Sprite>("list_content");

    // 1. The header moves up by the fit offset; the list's view grows by 1.7 times it.
    fitOffset = m ? std::max(0.0, (m->displayHeight - 960) / 2) : 0;
    if (fitOffset > 0) {
        if (header) header->y -= fitOffset;
        selectart::sizeList(*this, selectart::LIST_TOP - fitOffset,
                            selectart::LIST_BOTTOM - selectart::LIST_TOP + 1.7 * fitOffset);
    }
    if (!listContent) return;

    // 2. A masked vertical scroll container.
    myScroll = std::make_unique<MyScroll>(listContent);
    myScroll->_start();

    // 3. The six rows, each in a slot of its own height + 10, registered for taps.
    charMC.assign(Main::CHARACTOR_MAX + 1, nullptr);
    for (int c = 1; c <= Main::CHARACTOR_MAX; ++c) {
        auto row = make<CharMC>(c);
        myScroll->_entry(row.get(), row->height() + 10, 0, 320);
        charMC[size_t(c)] = row;
        if (m) {
            CharMC* r = row.get();
            m->myClickManager->addEventListener(r, [this, r](Event& e) { onRowClick(*r, e.stagePoint); });
        }
    }
    myScroll->OrderDepth(1);
}

void SelectScene::_start() {
    startLoop();
    sceneads::startFooter(*this);  // shows nothing until ads are live
}

void SelectScene::onRowClick(CharMC& row, const Point& stagePoint) {
    // A drag or a long press on the list is a scroll, not a tap.
    if (!myScroll || !myScroll->isTap(stagePoint.y)) return;
    selectPlaySE("SE_CLICK");
    if (!selectSyosai) {
        selectSyosai = make<SelectSyosai>();
        addChild(selectSyosai.get());
    }
    setChildIndex(selectSyosai.get(), numChildren() - 1);
    selectSyosai->_open(row.myNumber, row.localToGlobal({0, 0}));
}

void SelectScene::play_loop() {
    if (myScroll) myScroll->play_loop();
    if (selectSyosai) {
        selectSyosai->_loop();
        if (selectSyosai->touchFlg == 1) {
            selectSyosai->touchFlg = 0;
            if (!selectSaisyu) {
                selectSaisyu = make<SelectSaisyu>();
                addChild(selectSaisyu.get());
            }
            selectSaisyu->_open(selectSyosai->myNumber);
            setChildIndex(selectSaisyu.get(), numChildren() - 1);
        }
    }
    if (selectSaisyu) selectSaisyu->_loop();
}

void SelectScene::_remove() {
    stopLoop();
    if (Main* m = Main::getInstance()) m->myClickManager->removeEventListenerAll(this);
    if (selectSyosai) selectSyosai->_remove();
    if (selectSaisyu) selectSaisyu->_remove();
    if (myScroll) myScroll->_stop();
    stopAdsAndMusic();
}

void SelectScene::_taiki() {
    stopLoop();
    if (myScroll) myScroll->_stop();
    stopAdsAndMusic();
}

void SelectScene::_fukki() {
    if (myScroll) myScroll->_start();
    startLoop();
}

void SelectScene::startLoop() {
    if (loopId_ || !hasRuntime()) return;
    loopId_ = rt().loop->addEnterFrame([this] { play_loop(); });
}

void SelectScene::stopLoop() {
    if (!loopId_) return;
    if (hasRuntime()) rt().loop->removeEnterFrame(loopId_);
    loopId_ = 0;
}

void SelectScene::stopAdsAndMusic() {
    sceneads::stopAll();
    if (Main* m = Main::getInstance(); m && m->soundMaster) m->soundMaster->stopBGM();
}
