// The game scene and the talk: opening it over the talk list, its slide in and out, what the
// scene does for it every frame, and the engine's calls forwarded to it.
#include <algorithm>
#include <cmath>

#include "game/game_scene.h"
#include "game/info_pop.h"
#include "game/talk_side_popups.h"
#include "persistence/my_file_object.h"
#include "persistence/save_keys.h"
#include "scenekit/scene_ads.h"
#include "scenekit/scene_services.h"
#include "screens/kobetu_talk.h"
#include "screens/photo_dialog.h"
#include "screens/talk_list.h"

int GameScene::tantouNo() const { return kobetu_talk ? kobetu_talk->tantouNo : 0; }

void GameScene::openTalk() {
    if (!kobetu_talk) {
        kobetu_talk = plat::make<KobetuTalk>(ctx);
        kobetu_talk->x = 1000;
        SceneContext& c = ctx;
        kobetu_talk->resetPopMaker = [&c] { return makeResetSidePopup(c); };
        kobetu_talk->kakeraPopMaker = [this, &c] { return makeKakeraSidePopup(c, kakera_pop); };
        addChild(kobetu_talk.get());
    }
    kobetu_talk->sinsaCheck = ctx.ads().sinsaCheck();
    kobetu_talk->_open();
    if (talk_list) talk_list->_stop_adFeed();
    kobetu_talk->tantouNo = talk_list ? talk_list->listTouch_no : kobetu_talk->tantouNo;
    kobetu_talk->x = KobetuTalk::OPEN_X;
    targetX = 0;
    kobetu_move = 1;
    kobetu_talk->kobetu_move = kobetu_move;
    kobetu_talk->kobetu_data_reload(*engine);
    setChildIndex(kobetu_talk.get(), numChildren() - 1);
    if (info_pop) setChildIndex(info_pop.get(), numChildren() - 1);
    ctx.ads().setHouchiOn(false);
}

void GameScene::gotoTargetPos() {
    KobetuTalk& talk = *kobetu_talk;
    const double distance = targetX - talk.x;
    const double step = moveSpeed + std::fabs(distance) / 3;
    // The talk list steps aside under the talk and comes back as it leaves.
    if (talk_list) {
        if (kobetu_move == 1)
            talk_list->x = std::max(-100.0, talk_list->x - 20);
        else if (kobetu_move == 3 && talk_list->x < 0) {
            talk_list->x = std::min(0.0, talk_list->x + 20);
            if (talk_list->x == 0) talk_list->_start_adFeed();
        }
    }
    if (std::fabs(distance) > step) {
        talk.x += distance > 0 ? step : -step;
        return;
    }
    talk.x = targetX;
    if (kobetu_move == 1) {
        kobetu_move = 2;
        if (talk_list) talk_list->listTouch_flg = 0;
        // The first opening of his talk shows who he is, once.
        plat::Value& prof = ctx.so().data[savekey::charProf];
        if (prof.get(talk.tantouNo).asInt() == 0) {
            openProfile(talk.tantouNo);
            prof[talk.tantouNo] = 1;
            requestSave();
        }
    } else if (kobetu_move == 3) {
        talk._close();
        kobetu_move = 0;
        _change_pop(TARK_POP);
        targetX = 0;
        if (talk_list && talk_list->x == 0) talk_list->_start_adFeed();
    }
    talk.kobetu_move = kobetu_move;
}

void GameScene::stepTalk() {
    if (!kobetu_talk) return;
    KobetuTalk& talk = *kobetu_talk;
    const int c = talk.tantouNo;
    if (kobetu_move == 1 || kobetu_move == 2) {
        if (kobetu_move == 1) gotoTargetPos();
        // A confirmed reset starts his story again before the talk closes.
        if (talk._reset_flg == 1) {
            talk._reset_flg = 0;
            engine->charData_reset(c);
            talk.stamp_or_photo = -1;
            talk.stamp_or_photo_idx = 0;
        }
        // Back to the list.
        if (talk._close_flg == 1) {
            _open_pop = TARK_POP;
            talk._close_flg = 0;
            kobetu_move = 3;
            talk.kobetu_move = 3;
            targetX = 840;
            engine->saisokuSu[size_t(c)] += talk.collectHearts();
            if (engine->chSinkoudo(c) != 0) _reload();
        }
        // A replay asked from his end panel; his normal or happy ending once the gauge is done.
        if (talk.endGo == 1) {
            talk.endGo = 0;
            replay_flg = true;
            endMotion_start(c);
            talk.closeReplyPanel();
        }
        if (talk.endNo >= 4 && talk.animSyuryo == 1) {
            talk.animSyuryo = 0;
            replay_flg = engine->replay_flg;
            endMotion_start(c);
        }
        // Each heart that reached his phone takes a second off his wait.
        engine->saisokuSu[size_t(c)] += talk.collectHearts();
        if (talk.logCFace == 1) {
            talk.logCFace = 0;
            openProfile(c);
        }
        // His follow-ups, stamps and photos a second after the message before them.
        talk.kobetu_rento_loop();
        // The reply she tapped.
        if (talk.hensin_select != 0) {
            const int sel = talk.hensin_select;
            talk.hensin_select = 0;
            engine->hensin_kettei(sel);
        }
    } else if (kobetu_move == 3) {
        gotoTargetPos();
    }
}

void GameScene::stepOpenTalk() {
    if (!kobetu_talk) return;
    KobetuTalk& talk = *kobetu_talk;
    engine->kobetu_hensin_check();
    talk._loop();
    // The first warning blocks the tabs until its tutorial page has been read.
    if (talk.tut4Flg == 1) tutTyu = 1;
    if (talk.tut4Flg == 2) {
        talk.tut4Flg = 3;
        showTutorial(4);
        tutTyu = 1;
        talk.tutTyu = 1;
    }
    // Its ticket button opens the video popup as the header's button does, without its checks.
    if (talk.playTicketFlg == 1) {
        talk.playTicketFlg = 0;
        openDogaFromButton();
    }
    // His photo shared from the viewer.
    if (PhotoDialog* photo = talk.photoDialog.get()) {
        if (photo->btn1Flg == 1) {
            photo->btn1Flg = 0;
            ctx.services()._send_for_image(photo->msgStr, photo->photo);
        }
        if (photo->btn2Flg == 1) {
            photo->btn2Flg = 0;
            ctx.services()._line(photo->msgStr);
        }
    }
}

// ---- the engine's calls for the open talk ----------------------------------------------------

void GameScene::writeCharTxt(const CharMessage& msg, bool live) {
    if (kobetu_talk) kobetu_talk->writeCharTxt(msg, live);
}
void GameScene::writeShuTxt(const ShuReply& reply, bool live) {
    if (kobetu_talk) kobetu_talk->writeShuTxt(reply, live);
}
void GameScene::all_kidoku() {
    if (kobetu_talk) kobetu_talk->all_kidoku();
}
void GameScene::time_update(double left, double total) {
    if (kobetu_talk) kobetu_talk->time_update(left, total);
}
void GameScene::closeReplyPanel() {
    if (kobetu_talk) kobetu_talk->closeReplyPanel();
}
void GameScene::kivetChange(int level, int bad) {
    if (kobetu_talk) kobetu_talk->kivetChange(level, bad);
}
void GameScene::upMotion_start() {
    if (kobetu_talk) kobetu_talk->upMotion_start();
}
void GameScene::setAddPoint(int points) {
    if (kobetu_talk) kobetu_talk->setAddPoint(points);
}
void GameScene::recallHearts() {
    if (kobetu_talk) kobetu_talk->recallHearts();
}
void GameScene::badWarning(bool firstEver) {
    if (kobetu_talk) kobetu_talk->badWarning(firstEver);
}
void GameScene::setEndNo(int e) {
    if (kobetu_talk) kobetu_talk->setEndNo(e);
}
