// The game scene's frame handler, in the order every frame runs it; the once-a-second save; the
// notifications chosen when the game goes to the background.
#include "game/game_popups.h"
#include "game/game_scene.h"
#include "game/info_pop.h"
#include "persistence/my_file_object.h"
#include "persistence/save_keys.h"
#include "platform/clock.h"
#include "platform/runtime.h"
#include "scenekit/scene_ads.h"
#include "scenekit/scene_navigator.h"
#include "scenekit/scene_services.h"
#include "screens/talk_list.h"
#include "screens/time_line.h"

void GameScene::play_loop() {
    // 1. The game clock.
    engine->updatePlayTimer();

    // 2. A covering ad closes the interstitial popup and the tab's ads run again; while the
    //    popup is open, the slots under it stay stopped.
    if (interAdOpen()) {
        if (ctx.ads().covering()) {
            interAd_pop->_close();
            if (_open_pop == TARK_POP && talk_list) {
                talk_list->_start_adFeed();
                talk_list->scrollMoved();
            }
            startFooterAd();
        } else {
            _ad_stop();
        }
    }
    if (interAd_pop && interAd_pop->close_flg == 1) {
        // Closing the popup builds the whole game scene anew on the tab of next_pop.
        interAd_pop->close_flg = 0;
        ctx.nav().toScene("GameScene");
        return;
    }

    // 3. The notification introduction fades out once closed.
    if (tutPush_pop && tutPush_pop->stat == 2) {
        tutPush_pop->alpha -= 0.05;
        if (tutPush_pop->alpha < 0) {
            plat::Value& tut = ctx.so().data[savekey::tutEnd];
            if (tut.get(0).asInt() == 0) {
                tut[0] = 1;
                requestSave();
            }
            tutPush_pop->visible = false;
            tutPush_pop->alpha = 1;
            tutPush_pop->x = 3000;
            tutPush_pop->stat = 0;
            ctx.services().push_display();
            if (talk_list) talk_list->_start_adFeed();
        }
    }

    // 4. The banner stays in front while it shows.
    if (info_pop) {
        if (info_pop->stat != 0) setChildIndex(info_pop.get(), numChildren() - 1);
        info_pop->_loop();
    }

    // 5. The name keyboard of the settings.
    stepNameInput();

    // 6. The ending sequence.
    stepEnding();

    // 7. The video popup's fades, a spent ticket, its close.
    stepDoga();

    // 8. The profile popup's fades.
    stepProfile();

    // 9. The talk (sliding in, open, sliding out).
    stepTalk();

    // 10. Deliveries and posts of all six men.
    engine->henshin_check();
    if (engine->upDataAri) {
        engine->upDataAri = false;
        _reload();
    }

    // 11. The open tab's own step.
    switch (_open_pop) {
        case TARK_POP:
            if (talk_list) {
                talk_list->_loop();
                // A touched row opens his talk once nothing stands in the way (a row touched under
                // the interstitial popup waits for it to close).
                if (talk_list->listTouch_flg == 1 && kobetu_move == 0 && !interAdOpen()) {
                    talk_list->listTouch_flg = 0;
                    _change_pop(KAIWA_POP);
                }
            }
            break;
        case KAIWA_POP:
            stepOpenTalk();
            break;
        case FRIEND_POP:
            if (friend_list) stepFriendList();
            break;
        case TIME_POP:
            if (time_line) time_line->_loop();
            break;
        case SETTEI_POP:
            if (settei_pop) stepSettings();
            break;
        default:
            break;
    }

    // 12. A watched video earns a ticket.
    creditVideo();

    // 13. The tutorial pages fade in and out.
    stepTutorials();

    // 14. The record is written at most about once a second.
    flushIfDue();
}

void GameScene::flushIfDue() {
    const int64_t now = plat::rt().clock->getTimer();
    if (now - backTimer <= 1000) return;
    backTimer = now;
    if (!engine->flush_shite) return;
    engine->flush_shite = false;
    ctx.so().flush();
}

void GameScene::_chudan() {
    engine->updatePlayTimer();
    for (const SuspendPush& push : engine->chudan_push()) ctx.services()._touroku_push(push.delaySecond, push.text);
    // What the scene changed goes to disk with the suspend's own save.
    if (engine->flush_shite) {
        engine->flush_shite = false;
        ctx.so().flush();
    }
}
