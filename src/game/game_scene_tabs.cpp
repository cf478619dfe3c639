// The game scene's other tabs and popups: the friend list with its replays and the after-story
// hint, the timeline, the settings with the name keyboard, the profile popup, and the video popup
// with its tickets.
#include <algorithm>

#include "game/game_popups.h"
#include "game/game_scene.h"
#include "lib/my_util.h"
#include "persistence/my_file_object.h"
#include "persistence/save_keys.h"
#include "scenekit/scene_ads.h"
#include "scenes/doga_pop.h"
#include "scenes/name_input_pop.h"
#include "scenes/saisei_pop.h"
#include "scenes/settei_pop.h"
#include "scenes/video_rewards.h"
#include "screens/friend_list.h"
#include "screens/friend_mc.h"
#include "screens/kobetu_talk.h"
#include "screens/talk_list.h"
#include "screens/time_line.h"
#include "screens/touch_prof.h"

// Runs the popups by polling: a screen or popup raises a flag, and the scene's step for it, called
// from play_loop each frame, clears the flag and acts on it. Popups are made at their first use,
// kept as members and brought to the front at each opening. Ticket counts and the marks of pages
// already shown live in the shared record, and each change there is followed by requestSave or a
// direct flush. dogaFlg carries the video popup from fade-in to close, while tutTyu holds back the
// header's video button during a tutorial.
void GameScene::closeOpenTab() {
    // Chooses by _open_pop, so it has to run while that still names the tab being left. The talk
    // falls to the default; gotoTargetPos closes it at the end of its slide.
    switch (_open_pop) {
        case TARK_POP:
            if (talk_list) talk_list->_close();
            break;
        case FRIEND_POP:
            if (friend_list) friend_list->_close();
            if (stoSaisei_pop) stoSaisei_pop->_reset();
            if (aftSaisei_pop) aftSaisei_pop->_reset();
            break;
        case TIME_POP:
            if (time_line) time_line->_close();
            break;
        case SETTEI_POP:
            if (settei_pop) settei_pop->_close();
            break;
        default:
            break;
    }
}

void GameScene::timeLineChanged() {
    if (_open_pop == TIME_POP && time_line) time_line->timeLine_reload(*engine);
}

// ---- the friend list -------------------------------------------------------------------------

void GameScene::stepFriendList() {
    // play_loop has already checked that friend_list exists.
    FriendList& list = *friend_list;
    list._loop();
    // A man's five endings are complete: the after-story hint.
    if (list.tutAfterFlg != 0) {
        // The flag is the man's number itself, with 0 for no request, so it is copied before it is
        // cleared.
        const int c = list.tutAfterFlg;
        list.tutAfterFlg = 0;
        showTutorial(5, c);
    }
    // An ending he has given her, or the after-story, opens its replay popup.
    if (list.endChar != 0 && list.endNo != 0) {
        const int c = list.endChar, e = list.endNo;
        list.endChar = 0;
        list.endNo = 0;
        // The popup opens from the stage's centre unless the touched button can be found on his
        // card.
        plat::Point from{320, 480};
        if (FriendMC* card = list.friendArray[size_t(c)].get()) {
            // The after-story, ending 6, has a button of its own; the others index the array, so
            // ending 3 takes btn[3].
            plat::DisplayObject* btn = e == 6 ? static_cast<plat::DisplayObject*>(card->btn6) : card->btn[size_t(e)];
            if (btn) from = MyUtil::localToStage(btn);
        }
        if (e == 6) {
            if (!aftSaisei_pop) {
                aftSaisei_pop = plat::make<AftSaiseiPop>(ctx);
                addChild(aftSaisei_pop.get());
            }
            setChildIndex(aftSaisei_pop.get(), numChildren() - 1);
            aftSaisei_pop->_open(c, e, from);
        } else {
            if (!stoSaisei_pop) {
                stoSaisei_pop = plat::make<StoSaiseiPop>(ctx);
                addChild(stoSaisei_pop.get());
            }
            setChildIndex(stoSaisei_pop.get(), numChildren() - 1);
            stoSaisei_pop->_open(c, e, from);
        }
    }
    // The casts give the two popup types a common pointer type for the list. Either may still be
    // null, as each is made at its first opening.
    for (SaiseiPopBase* pop : {static_cast<SaiseiPopBase*>(stoSaisei_pop.get()), static_cast<SaiseiPopBase*>(aftSaisei_pop.get())}) {
        if (!pop) continue;
        pop->_loop();
        if (pop->endStartFlg == 1) {
            pop->endStartFlg = 0;
            // This just starts the cover's fade. stepEnding ran earlier in this frame, so the fade
            // moves from the next one on.
            startFriendReplay(pop->man, pop->ending);
        }
    }
    if (list.friendFace == 1) {
        list.friendFace = 0;
        openProfile(list.touchNo);
    }
}

// ---- the profile ---------------------------------------------------------------------------

void GameScene::openProfile(int c) {
    if (!touch_prof) {
        touch_prof = plat::make<touchProf>(ctx);
        addChild(touch_prof.get());
    }
    // Raised at each opening, not just when made, since popups added in the meantime would
    // otherwise cover it.
    setChildIndex(touch_prof.get(), numChildren() - 1);
    touch_prof->_open(c);
}

void GameScene::stepProfile() {
    if (!touch_prof) return;
    if (!touch_prof->_fade()) return;
    // It has just closed: the first time in a talk, the page on how a talk goes on.
    plat::Value& tut = ctx.so().data[savekey::tutEnd];
    // tutEnd keeps a mark for each page: slot 1 is this one, slot 2 the ticket page, slot 0 the
    // notification introduction. A profile closed over the friend list leaves slot 1 alone, so the
    // page still waits for a talk.
    if (tut.get(1).asInt() == 0 && _open_pop == KAIWA_POP) {
        tut[1] = 1;
        requestSave();
        showTutorial(1);
        tutTyu = 1;
        // The talk keeps its own tutTyu, so both have to be set.
        if (kobetu_talk) kobetu_talk->tutTyu = 1;
    }
}

// ---- the settings and the name keyboard ------------------------------------------------------

void GameScene::stepSettings() {
    SetteiPop& s = *settei_pop;
    s._loop();
    if (s.flush_negai == 1) {
        s.flush_negai = 0;
        requestSave();
    }
    if (s.input_openFlg == 1) {
        // input_openFlg is 1 when the keyboard is asked for, 2 while it is open and 0 once it is
        // done. Moving to 2 at once keeps this block from running again and lets stepNameInput
        // take over in the next frame.
        s.input_openFlg = 2;
        if (!input_pop) {
            input_pop = plat::make<Input_Pop>(ctx);
            addChild(input_pop.get());
        }
        // Brings the popup back from x 3000, where stepNameInput parks it.
        input_pop->x = 0;
        input_pop->visible = true;
        input_pop->_start();
        input_pop->arakazime();
        setChildIndex(input_pop.get(), numChildren() - 1);
    }
}

void GameScene::stepNameInput() {
    if (!settei_pop || settei_pop->input_openFlg != 2 || !input_pop) return;
    input_pop->_loop();
    if (input_pop->_finish_flg == 1) {
        // The settings' ad starts again now that the keyboard no longer covers the page.
        settei_pop->_start_adRectan();
        settei_pop->input_openFlg = 0;
        input_pop->_finish_flg = 0;
        input_pop->visible = false;
        input_pop->x = 3000;
    }
}

// ---- the video popup and tickets -------------------------------------------------------------

void GameScene::_touch_doga() {
    playSE("SE_CLICK");
    // kobetu_move is 2 while a talk is open, so this button is refused then as well as during the
    // slides. The talk's own ticket button goes straight to openDogaFromButton instead.
    if (tutTyu == 1 || kobetu_move != 0 || interAdOpen()) {
        playSE("SE_CANCEL");
        return;
    }
    openDogaFromButton();
}

void GameScene::openDogaFromButton() {
    plat::Value& data = ctx.so().data;
    if (data.get(savekey::tutEnd).get(2).asInt() == 0) {
        // The first touch: the page on tickets, and one ticket as a present.
        showTutorial(2);
        data[savekey::tutEnd][2] = 1;
        data[savekey::tickeSu] = data.get(savekey::tickeSu).asInt() + 1;
        footer_reload();
        // Written at once instead of through requestSave; the page's mark and the gift ticket go
        // out in the same flush.
        ctx.so().flush();
        tutTyu = 1;
        if (_open_pop == KAIWA_POP && kobetu_talk) {
            kobetu_talk->tutTyu = 1;
            kobetu_talk->_ticketReload();
        }
        _ad_stop();
        // While this is set stepDoga returns at once, so dogaFlg can already be 1 although
        // openDoga has not run on this path and doga_pop may still be null.
        dogaAfterTutorial_ = true;
        dogaFlg = 1;
        return;
    }
    openDoga();
}

void GameScene::openDoga() {
    if (!doga_pop) {
        doga_pop = plat::make<DogaPop>(ctx, VideoRewards::getInstance());
        addChild(doga_pop.get());
    }
    setChildIndex(doga_pop.get(), numChildren() - 1);
    _ad_stop();
    // In a talk the popup is told his number and the state of the reply panel and countdown.
    // Elsewhere it gets entry 1 of lineOrderArray, the open tab and zeros.
    if (_open_pop == KAIWA_POP && kobetu_talk)
        doga_pop->_open(kobetu_talk->tantouNo, KAIWA_POP, kobetu_talk->_input_open_flg, kobetu_talk->cntDownFlg);
    else
        doga_pop->_open(int(ctx.so().data.get(savekey::lineOrderArray).get(1).asInt()), _open_pop, 0, 0);
    dogaFlg = 1;
}

// Undoes the _ad_stop of openDoga for the tab underneath. The friend list and the talk have no
// branch here, so nothing starts for them.
void GameScene::restartTabAds() {
    if (_open_pop == TARK_POP && talk_list) {
        talk_list->_start_adFeed();
        talk_list->scrollMoved();
    } else if (_open_pop == TIME_POP && time_line) {
        time_line->_start_adRectan();
        time_line->scrollMoved();
    } else if (_open_pop == SETTEI_POP && settei_pop) {
        settei_pop->_start_adRectan();
    }
}

void GameScene::stepDoga() {
    if (!doga_pop || dogaAfterTutorial_) return;
    // 1 fades in, 2 waits for a choice, 3 fades out, and 0 is idle.
    switch (dogaFlg) {
        case 1:
            doga_pop->alpha = std::min(1.0, doga_pop->alpha + 0.1);
            if (doga_pop->alpha >= 1) dogaFlg = 2;
            break;
        case 2:
            if (doga_pop->tukauFlg == 1) {
                // A ticket is spent on his current row: the three replies show how they land.
                doga_pop->tukauFlg = 0;
                plat::Value& data = ctx.so().data;
                // Held at 0: one ticket becomes 0, and a count of 0 stays 0 instead of going to
                // -1.
                data[savekey::tickeSu] = std::max<int64_t>(0, data.get(savekey::tickeSu).asInt() - 1);
                if (kobetu_talk) {
                    // His mark and the lower count are stored before the talk is told to refresh.
                    data[savekey::ticketSiyoArray][kobetu_talk->tantouNo] = 1;
                    kobetu_talk->_ticketReload();
                    kobetu_talk->_ticketSiyo();
                }
                requestSave();
                footer_reload();
                playSE("SE_TICKET");
                dogaFlg = 3;
            }
            // Using a ticket and going back end in the same fade-out, so both flags raised in one
            // frame do no harm to the order.
            if (doga_pop->backFlg == 1) {
                doga_pop->backFlg = 0;
                dogaFlg = 3;
            }
            break;
        case 3:
            doga_pop->alpha -= 0.1;
            // The popup closes once alpha has gone below 0, and the ads come back after that, not
            // during the fade.
            if (doga_pop->alpha < 0) {
                doga_pop->_close();
                dogaFlg = 0;
                restartTabAds();
            }
            break;
        default:
            break;
    }
}

void GameScene::creditVideo() {
    if (!doga_pop) return;
    if (doga_pop->rewardEndFlg == 1) {
        doga_pop->rewardEndFlg = 0;
        plat::Value& data = ctx.so().data;
        // The play time of this video is stored before the popup's _reload and _loop run, so both
        // come after the new values.
        data[savekey::zenkaiDoga] = double(engine->playTimer);
        data[savekey::tickeSu] = data.get(savekey::tickeSu).asInt() + 1;
        footer_reload();
        if (_open_pop == KAIWA_POP && kobetu_talk) kobetu_talk->_ticketReload();
        doga_pop->_reload();
        requestSave();
    }
    // Runs in every frame once the popup has been made, also while it is closed.
    doga_pop->_loop(double(engine->playTimer));
    if (doga_pop->flush_negai == 1) {
        doga_pop->flush_negai = 0;
        // The popup's save request is flushed directly, while the settings' flag of the same name
        // goes through requestSave.
        ctx.so().flush();
    }
}
