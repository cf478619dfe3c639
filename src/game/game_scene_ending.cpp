// The game scene's ending sequence: the effect of his kind of ending, the ending movie, the
// result, the fragment of his heart the first time, and the offer to start his story again.
// Everything the ending changes is in the record before the sequence starts, so an interrupted
// sequence loses nothing: his talk's end panel offers it again.
#include <algorithm>

#include "game/game_scene.h"
#include "game/info_pop.h"
#include "scenekit/scene_ads.h"
#include "game/game_popups.h"
#include "scenes/collection_art.h"
#include "scenes/ending_effects.h"
#include "scenes/ending_movie.h"
#include "scenes/ending_palette.h"
#include "scenes/kakera_pop.h"
#include "scenes/result_pop.h"
#include "screens/kobetu_talk.h"

namespace {
template <class T>
std::shared_ptr<EndingEffect> makeEffect(SceneContext& ctx) {
    return plat::make<T>(ctx);
}
}  // namespace

void GameScene::endMotion_start(int c) {
    // A replay asked for by the player, or an ending he had reached before.
    replay_flg = replay_flg || engine->replay_flg;
    ctx.ads().setHouchiOn(false);
    const int state = engine->routeState(c);
    std::shared_ptr<EndingEffect>* slot = state >= 5 ? &happyEffect : state == 4 ? &normalEffect : &badEffect;
    if (!*slot) {
        *slot = state >= 5 ? makeEffect<HappyEffect>(ctx) : state == 4 ? makeEffect<NomalEffect>(ctx) : makeEffect<BadEffect>(ctx);
        addChild(slot->get());
    }
    (*slot)->_start();
    setChildIndex(slot->get(), numChildren() - 1);
    end_char = c;
    nanikasiraEnd = 1;
    _reload();
}

void GameScene::startEnding() {
    if (!endMovie) {
        endMovie = plat::make<EndingMovie>(ctx);
        addChild(endMovie.get());
    }
    setChildIndex(endMovie.get(), numChildren() - 1);
    if (_open_pop == KAIWA_POP && kobetu_talk) {
        end_char = kobetu_talk->tantouNo;
        end_no = engine->routeState(end_char);
    } else if (_open_pop == FRIEND_POP) {
        nanikasiraEnd = 2;
    }
    endMovie->x = 0;
    endMovie->_play(end_char, end_no, replay_flg);
}

void GameScene::startFriendReplay(int chara, int ending) {
    // The cover fades in over the friend list; the movie follows without an effect.
    if (!fadeMC) {
        // Drawn around its origin, which sits at the stage's centre.
        const plat::Rect d = displayRect(ctx.display());
        fadeMC = collectionart::coverClip({d.x - 320, d.y - 480, d.width, d.height});
        fadeMC->getChildAt(0)->mouseEnabled = true;  // nothing under it takes a tap while it comes in
        addChild(fadeMC.get());
    }
    setChildIndex(fadeMC.get(), numChildren() - 1);
    fadeMC->x = 320;
    fadeMC->y = 480;
    fadeMC->alpha = 0;
    fadeMC->visible = true;
    fadeMC->gotoAndStop(std::clamp(ending, 1, 6));
    end_char = chara;
    end_no = ending;
    fadeFlg = 1;
}

void GameScene::stepEnding() {
    // The cover of a replay from the friend list.
    if (fadeFlg == 1 && fadeMC) {
        fadeMC->alpha += 0.04;
        if (fadeMC->alpha > 1) {
            fadeMC->alpha = 1;
            fadeMC->x = 3000;
            fadeMC->visible = false;
            replay_flg = true;
            fadeFlg = 0;
            startEnding();
        }
    }
    switch (nanikasiraEnd) {
        case 1:
            for (const auto* e : {&badEffect, &normalEffect, &happyEffect}) {
                if (*e && (*e)->visible && (*e)->currentFrame() >= (*e)->lastFrame) {
                    (*e)->_close();
                    nanikasiraEnd = 2;
                    startEnding();
                    break;
                }
            }
            break;
        case 2:
            endMovie->_loop();
            if (endMovie->endSyuryo == 1) {
                if (!result_pop) {
                    result_pop = plat::make<ResultPop>(ctx);
                    addChild(result_pop.get());
                }
                setChildIndex(result_pop.get(), numChildren() - 1);
                result_pop->alpha = 1;
                result_pop->visible = true;
                result_pop->_start(end_char, end_no);
                endMovie->endSyuryo = 0;
                endMovie->visible = false;
                endMovie->x = 3000;
                nanikasiraEnd = 3;
            }
            break;
        case 3:
            result_pop->_loop();
            if (result_pop->close_flg == 1) {
                result_pop->alpha -= 0.05;
                if (result_pop->alpha < 0) {
                    result_pop->alpha = 1;
                    result_pop->visible = false;
                    result_pop->gotoAndStop(1);
                    if (result_pop->waku_matome) result_pop->waku_matome->gotoAndStop(1);
                    result_pop->close_flg = 0;
                    startFooterAd();
                    ctx.ads().setHouchiOn(true);
                    const bool talkOpen = _open_pop == KAIWA_POP && kobetu_talk;
                    if (!replay_flg && talkOpen) {
                        nanikasiraEnd = 4;
                        kobetu_talk->_startKakera(end_char, end_no);
                    } else {
                        nanikasiraEnd = 0;
                        if (talkOpen) kobetu_talk->_open_reset();
                    }
                    replay_flg = false;
                }
            }
            break;
        case 4:
            if (kakera_pop && kakera_pop->_exsitFlg == 1) {
                kakera_pop->_exsitFlg = 0;
                nanikasiraEnd = 0;
                if (kobetu_talk) kobetu_talk->_open_reset();
            }
            break;
        default:
            break;
    }
}
