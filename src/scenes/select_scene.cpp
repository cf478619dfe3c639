/*
 * Builds the character list once in the constructor and then drives it from play_loop. A tap opens
 * the details popup; its touchFlg is polled each frame and, when it is 1, opens the confirmation
 * popup on top. Both popups are made on first use and reused for later men. _taiki and _fukki
 * pause and resume the loop and the scrolling, while _remove also unregisters the popups' buttons.
 */
#include "platform/stage_size.h"
#include "scenes/select_scene.h"

#include "scenekit/scene_ads.h"

#include "lib/bitmap_data_master.h"
#include "lib/my_click_manager.h"
#include "lib/my_scroll.h"
#include "lib/sound_master.h"
#include "platform/runtime.h"
#include "scenes/select_saisyu.h"
#include "scenes/select_scene_art.h"
#include "scenes/select_syosai.h"
#include "story/tables.h"

using namespace plat;

Rect selectDisplayArea(const SceneDisplay& display) {
    double w = display.displayWidth, h = display.displayHeight;
    // The area is at least the stage itself. A display 800 wide gives x = (640 - 800) / 2 = -80,
    // and one narrower than 640 gives x = 0 and the full 640.
    w = std::max(w, plat::STAGE_WIDTH);
    h = std::max(h, plat::STAGE_HEIGHT);
    return {(plat::STAGE_WIDTH - w) / 2, (plat::STAGE_HEIGHT - h) / 2, w, h};
}

// ---- CharMC --------------------------------------------------------------------------------

CharMC::CharMC(SceneContext& ctx, int man) : myNumber(man) {
    name = "charMC" + std::to_string(man);
    selectart::RowParts parts = selectart::buildCharRow(*this);
    auto cell = [&](int column) { return ctx.tables().getCharData(man, column); };
    parts.name->setText(cell(1));
    parts.hurigana->setText(cell(2));
    parts.nenrei->setText("(" + cell(4) + ")");
    parts.kankei->setText(cell(5));
    parts.naiyou->setText(cell(7));
    // The texts have to be set before this call, because dressing measures them to place the
    // fields and takes the medallion's letter from the name.
    selectart::dressCharRow(*this, man, ctx.pictures().getSelectChar(man));
}

// ---- SelectScene ---------------------------------------------------------------------------

SelectScene::SelectScene(SceneContext& ctx) : SceneBase(ctx) {
    name = "SelectScene";
    build();
}

SelectScene::~SelectScene() = default;

void SelectScene::build() {
    selectart::SceneParts parts = selectart::buildSelectScene(*this, selectDisplayArea(ctx.display()));
    header = parts.header;
    listContent = parts.listContent;

    // 1. The header moves up by the fit offset; the list's view grows by 1.7 times it.
    fitOffset = std::max(0.0, ctx.display().marginY());
    // With an offset of 50 the list's top rises by 50 and its height grows by 85, so its lower
    // edge moves down by 35.
    if (fitOffset > 0) {
        header->y -= fitOffset;
        selectart::sizeList(*this, selectart::LIST_TOP - fitOffset,
                            selectart::LIST_BOTTOM - selectart::LIST_TOP + 1.7 * fitOffset);
    }

    // 2. A masked vertical scroll container.
    myScroll = std::make_unique<MyScroll>(listContent);
    myScroll->_start();

    // 3. The six rows, each in a slot of its own height + 10, registered for taps.
    charMC.assign(Tables::CHARACTOR_MAX + 1, nullptr);
    for (int c = 1; c <= Tables::CHARACTOR_MAX; ++c) {
        auto row = make<CharMC>(ctx, c);
        myScroll->_entry(row.get(), row->height() + 10, 0, 320);
        charMC[size_t(c)] = row;
        CharMC* r = row.get();
        // The handler holds a plain pointer to the row; charMC keeps the row itself alive.
        onClick(r, [this, r](Event& e) { onRowClick(*r, e.stagePoint); });
    }
    myScroll->OrderDepth(1);
}

void SelectScene::_start() {
    startLoop();
    ctx.ads().startFooter(*this);  // shows nothing until ads are live
}

void SelectScene::onRowClick(CharMC& row, const Point& stagePoint) {
    // A drag or a long press on the list is a scroll, not a tap.
    if (!myScroll || !myScroll->isTap(stagePoint.y)) return;
    playSE("SE_CLICK");
    if (!selectSyosai) {
        selectSyosai = make<SelectSyosai>(ctx);
        addChild(selectSyosai.get());
    }
    // Raises the details above every other child, including a confirmation popup added earlier.
    setChildIndex(selectSyosai.get(), numChildren() - 1);
    selectSyosai->_open(row.myNumber, row.localToGlobal({0, 0}));
}

void SelectScene::play_loop() {
    if (myScroll) myScroll->play_loop();
    if (selectSyosai) {
        selectSyosai->_loop();
        if (selectSyosai->touchFlg == 1) {
            // Cleared at once so that one press of the choose button opens the confirmation once
            // and not on each following frame.
            selectSyosai->touchFlg = 0;
            if (!selectSaisyu) {
                selectSaisyu = make<SelectSaisyu>(ctx);
                addChild(selectSaisyu.get());
            }
            selectSaisyu->_open(selectSyosai->myNumber);
            setChildIndex(selectSaisyu.get(), numChildren() - 1);
        }
    }
    // Runs after the block above, so a popup opened in this frame takes its first fade step in the
    // same frame.
    if (selectSaisyu) selectSaisyu->_loop();
}

void SelectScene::_remove() {
    stopAll();
    if (selectSyosai) selectSyosai->_remove();
    if (selectSaisyu) selectSaisyu->_remove();
    if (myScroll) myScroll->_stop();
    stopAdsAndMusic();
}

// Leaves the popups and their button handlers in place, unlike _remove, so that _fukki can carry
// on with whatever was open.
void SelectScene::_taiki() {
    stopLoop();
    if (myScroll) myScroll->_stop();
    stopAdsAndMusic();
}

void SelectScene::_fukki() {
    if (myScroll) myScroll->_start();
    startLoop();
}

void SelectScene::stopAdsAndMusic() {
    ctx.ads().stopAll();
    ctx.sound().stopBGM();
}
