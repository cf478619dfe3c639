/*
 * Runs the tabs, popups and bars of the game scene around one conversation engine. Touches pass
 * their guards and reach _change_pop, which closes the old tab, records the new one in _open_pop
 * and next_pop, then makes or reopens its screen. Rows and badge counts are pulled from the engine
 * by _reload and footer_reload. The constructor builds the engine before the bars, _start attaches
 * touches and opens tabs, and _remove writes a pending save before letting the screens go. The
 * flags tutTyu and kobetu_move hold tab changes back.
 */
#include "game/game_scene.h"

#include <algorithm>

#include "game/game_popups.h"
#include "game/game_scene_art.h"
#include "game/info_pop.h"
#include "lib/my_click_manager.h"
#include "lib/theme.h"
#include "lib/sound_master.h"
#include "persistence/my_file_object.h"
#include "persistence/save_keys.h"
#include "platform/clock.h"
#include "platform/runtime.h"
#include "scenekit/scene_ads.h"
#include "scenekit/scene_navigator.h"
#include "screens/kobetu_talk.h"
#include "screens/talk_list.h"
#include "scenekit/scene_services.h"
#include "scenes/doga_pop.h"
#include "scenes/name_input_pop.h"
#include "scenes/settei_pop.h"
#include "screens/friend_list.h"
#include "screens/time_line.h"
#include "screens/touch_prof.h"

// What the scene keeps of its design.
class GameSceneArt {
public:
    GameSceneBars bars;
};

namespace {
int64_t counterMs() { return plat::rt().clock->getTimer(); }
}  // namespace

GameScene::GameScene(SceneContext& ctx) : SceneBase(ctx), art_(std::make_shared<GameSceneArt>()) {
    name = "GameScene";
    // Building the engine anchors the game clock: waits ran on while the game was closed.
    engine = std::make_unique<ConversationEngine>(ctx.so().data, ctx.tables(), *plat::rt().clock, *this);
    backTimer = counterMs();
    // The margin by which the bars move outwards to meet the display's edges; a negative margin
    // counts as none.
    hosei = std::max(0.0, ctx.display().marginY());
    const plat::Rect display = displayRect(ctx.display());
    buildGameBackground(*this, display);
    art_->bars = buildGameSceneBars(*this, display);
    GameSceneBars& b = art_->bars;
    _header = b.header;
    _midasi = b.midasi;
    h_btn = b.settingsBtn;
    _footer = b.footer;
    f_btn = b.tab;
    f_badge = b.badge;
    f_cnt = b.cnt;
    dogaBtn = b.dogaBtn;
    kazu = b.kazu;
}

// The last save is written in _remove, not here.
GameScene::~GameScene() { stopAll(); }

void GameScene::_start() {
    // 1. The frame handler.
    startLoop();
    // 2. The bars meet the display's edges; with ads live the tab bar stands on the footer banner
    //    at the display's foot, so that no tab lies under it.
    _header->y = -hosei;
    const double adStrip = ctx.ads().sinsaCheck() ? theme::AD_STRIP_HEIGHT : 0;
    // With a hosei of 88 the foot of the bar lies at 960 + 88 = 1048, less the ad strip when there
    // is one.
    _footer->y = 960 - theme::FOOTER_HEIGHT + hosei - adStrip;
    // 3. Touches.
    for (int n = 1; n <= 4; ++n) {
        onClick(f_btn[size_t(n)], [this, n](plat::Event&) { _touch_footer(n); });
        ctx.click().setDownMeido(f_btn[size_t(n)], 0);
    }
    onClick(h_btn, [this](plat::Event&) { _touch_header(); });
    onClick(dogaBtn, [this](plat::Event&) { _touch_doga(); });
    // 5. The talk list first (it builds the list), then the tab the player last had open.
    const int remembered = ctx.next_pop();
    // next_pop had to be read before this call, which overwrites it with TARK_POP.
    _change_pop(TARK_POP);
    _change_pop(remembered);
    // 6. The first man has begun: show where he stands.
    const plat::Value& data = ctx.so().data;
    const int first = int(data.get(savekey::lineOrderArray).get(1).asInt());
    // Has an effect only if the remembered tab was the talk list, since _reload returns on any
    // other.
    if (data.get(savekey::chInitFlgArray).get(first).asInt() == 1) _reload();
    // 7. The footer banner.
    startFooterAd();
    // 8. The banner that announces news.
    if (!info_pop) {
        info_pop = plat::make<InfoPop>(ctx, hosei);
        addChild(info_pop.get());
    }
    // 9. The very first game: the notification introduction over the list.
    if (data.get(savekey::tutEnd).get(0).asInt() == 0) {
        // Added after the bars and the info banner, so it lies over both; its stat is 1 from the
        // start.
        tutPush_pop = plat::make<TutPushPop>(ctx);
        addChild(tutPush_pop.get());
        if (talk_list) talk_list->_stop_adFeed();
    }
    footer_reload();
    started_ = true;
}

// ---- tabs ------------------------------------------------------------------------------------

void GameScene::setFooterSelected(int tab, bool selected) {
    // Frame 2 is the selected look, frame 1 the plain one. Tabs outside 1 to 4 are ignored.
    if (tab >= 1 && tab <= 4 && f_btn[size_t(tab)]) f_btn[size_t(tab)]->gotoAndStop(selected ? 2 : 1);
}

void GameScene::bringBarsToFront() {
    // The bars go above all other children, popups included, so a popup that must cover them has
    // to be raised after this.
    setChildIndex(_header, numChildren() - 1);
    setChildIndex(_footer, numChildren() - 1);
}

void GameScene::_change_pop(int tab) {
    // 1. A tutorial that blocks the tabs.
    if (tutTyu == 1) {
        playSE("SE_CANCEL");
        return;
    }
    // 2-3. The open tab closes (the talk opens over the talk list, which stays).
    if (_open_pop != OSUSUME_POP && tab != KAIWA_POP) closeOpenTab();
    // Settings and the talk light no button, so there is none to put out. Opening the talk leaves
    // the current button lit, because the list stays beneath it.
    if (_open_pop != SETTEI_POP && _open_pop != KAIWA_POP && tab != KAIWA_POP) setFooterSelected(_open_pop, false);
    // 4.
    _open_pop = tab;
    if (tab != KAIWA_POP && tab != SETTEI_POP) setFooterSelected(tab, true);
    // The talk is not remembered: the tab under it stays recorded for the next scene.
    if (tab != KAIWA_POP) ctx.next_pop() = tab;
    // 5.
    switch (tab) {
        case FRIEND_POP:
            _midasi->setText(TITLE_FRIEND);
            // Screens are made on their first opening and reused afterwards; _open runs each time.
            if (!friend_list) {
                friend_list = plat::make<FriendList>(ctx);
                addChildAt(friend_list.get(), 1);
            }
            friend_list->_open();
            bringBarsToFront();
            _open_interAd();
            break;
        case TARK_POP:
            _midasi->setText(TITLE_TALK);
            if (!talk_list) {
                talk_list = plat::make<TalkList>(ctx, engine->talkListCount(), _header, _footer);
                addChildAt(talk_list.get(), 1);  // over the page, under the bars and popups
            }
            // Works only because _open_pop was set in step 4: _reload does nothing unless the talk
            // list is the open tab.
            _reload();
            talk_list->_open();
            bringBarsToFront();
            _open_interAd();
            ctx.ads().setHouchiOn(true);
            break;
        case TIME_POP:
            _midasi->setText(TITLE_TIME);
            if (!time_line) {
                time_line = plat::make<TimeLine>(ctx, _header, _footer);
                addChildAt(time_line.get(), 1);
            }
            time_line->timeLine_reload(*engine);
            time_line->_open();
            // Marking as seen comes before footer_reload, so that the timeline badge is read from
            // the updated engine.
            engine->timeLine_seen();
            requestSave();
            footer_reload();
            bringBarsToFront();
            _open_interAd();
            break;
        case OSUSUME_POP:
            ctx.ads().startWall();
            // The wall has no screen of its own. This inner call finds _open_pop at OSUSUME_POP,
            // so it skips closing a second time, puts that button out and leaves next_pop at
            // TARK_POP.
            _change_pop(TARK_POP);
            break;
        case KAIWA_POP:
            openTalk();
            break;
        case SETTEI_POP:
            _midasi->setText(TITLE_SETTEI);
            if (!settei_pop) {
                settei_pop = plat::make<SetteiPop>(ctx, ctx.services().settings());
                addChildAt(settei_pop.get(), 1);
            }
            settei_pop->_open();
            bringBarsToFront();
            _open_interAd();
            break;
        default:
            break;
    }
}

void GameScene::_reload() {
    if (_open_pop != TARK_POP || !talk_list) return;
    // The list's last entry gets no data here: a length of 7 gives 6 rows. List rows count from 1
    // and the vector from 0, and the loop ends early if the engine answers fewer.
    const int rows = talk_list->_list_nagasa() - 1;
    std::vector<TalkListRow> list = engine->talkListRows(rows);
    for (int i = 1; i <= rows && i <= int(list.size()); ++i) {
        const TalkListRow& r = list[size_t(i - 1)];
        talk_list->changeBadge(i, r.chara);
        if (r.shown) talk_list->_reload(i, r.preview, r.time, r.now, r.unread);
    }
    footer_reload();
}

void GameScene::footer_reload() {
    kazu->setText("×" + std::to_string(ctx.so().data.get(savekey::tickeSu).asInt()));
    showBadge(*f_badge[TARK_POP], *f_cnt[TARK_POP], engine->talkBadge());
    showBadge(*f_badge[TIME_POP], *f_cnt[TIME_POP], engine->timeLineBadge());
}

void GameScene::newList(int c) {
    // Before the list exists nothing is lost: it is later built with the engine's count at that
    // time.
    if (talk_list) talk_list->newList(c);
}

bool GameScene::interAdOpen() const { return interAd_pop && interAd_pop->stat == 1; }

void GameScene::_touch_footer(int n) {
    // Refuses a tap on the tab already open, and any tap from the moment the talk starts to slide
    // in until it is fully out. _change_pop itself checks only tutTyu, so calls from code pass the
    // other guards.
    if (tutTyu == 1 || n == _open_pop || kobetu_move != 0 || interAdOpen()) {
        playSE("SE_CANCEL");
        return;
    }
    playSE("SE_CLICK");
    _change_pop(n);
}

void GameScene::_touch_header() {
    if (tutTyu == 1 || kobetu_move != 0 || _open_pop == SETTEI_POP || interAdOpen()) {
        playSE("SE_CANCEL");
        return;
    }
    playSE("SE_CLICK");
    _change_pop(SETTEI_POP);
}


// ---- the interstitial popup ------------------------------------------------------------------

void GameScene::_open_interAd() {
    // Openings 1 to 7 return here and the eighth goes on. The two tabs opened in _start count as
    // well.
    if (++interCnt < INTER_EVERY) return;
    // Reset before the ad check, so a chance without ads is used up and the next comes eight
    // openings later.
    interCnt = 0;
    sinsaCheck = ctx.ads().sinsaCheck();
    if (!sinsaCheck) return;
    if (!interAd_pop) {
        interAd_pop = plat::make<InterAdPop>(ctx);
        addChild(interAd_pop.get());
    }
    interAd_pop->_open();
    // Needed at each opening, since bringBarsToFront has just put the bars on top.
    setChildIndex(interAd_pop.get(), numChildren() - 1);
    _ad_stop();
    // _ad_stop does not cover the footer banner, hence this separate call. Neither touches
    // ad_600_500, the slot the popup has just started.
    stopFooterAd();
}

void GameScene::_ad_stop() {
    for (const char* name : {"ad_300_250", "ad_450_375", "ad_feed_390_85", "ad_feed_400_85", "ad_feed_590_85"})
        if (SceneAdSlot* s = ctx.ads().slot(name)) s->stop();
}

void GameScene::startFooterAd() { ctx.ads().startFooter(*this); }

void GameScene::stopFooterAd() {
    if (SceneAdSlot* s = ctx.ads().slot("ad_fotter")) s->stop();
}

// ---- banners -------------------------------------------------------------------------------

void GameScene::_TK_info(int c, const std::string& text) {
    // News that arrives before _start has made the banner is not announced.
    if (info_pop) info_pop->_TK_info(c, text);
}

void GameScene::_TL_info(int c) {
    if (info_pop) info_pop->_TL_info(c);
}

// ---- tutorials -----------------------------------------------------------------------------

void GameScene::showTutorial(int page, int c) {
    if (!tut_pop) {
        tut_pop = plat::make<TutPop>(ctx);
        addChild(tut_pop.get());
    }
    // The page is made once, and the bars may have been raised over it since.
    setChildIndex(tut_pop.get(), numChildren() - 1);
    tut_pop->change_hyozi(page, c);
}

// One call moves the fade by 0.05, so a full fade takes about 20 calls. Pages at stat 0 or 2 are
// left as they are.
void GameScene::stepTutorials() {
    if (!tut_pop) return;
    if (tut_pop->stat == 1) {
        tut_pop->alpha = std::min(1.0, tut_pop->alpha + 0.05);
        if (tut_pop->alpha >= 1) tut_pop->stat = 2;
    } else if (tut_pop->stat == 3) {
        tut_pop->alpha -= 0.05;
        if (tut_pop->alpha <= 0) {
            tut_pop->visible = false;
            tut_pop->x = 3000;
            tut_pop->alpha = 1;
            tut_pop->stat = 0;
            // The tabs are released only when the page has faded out completely, and the talk's
            // own flag is cleared with them.
            tutTyu = 0;
            if (kobetu_talk) kobetu_talk->tutTyu = 0;
            // The video popup asked for by the first touch of its button opens now.
            if (dogaFlg == 1 && dogaAfterTutorial_) {
                // Cleared first, so that one request opens the video popup once.
                dogaAfterTutorial_ = false;
                openDoga();
            }
        }
    }
}

// ---- the scene's life ----------------------------------------------------------------------

void GameScene::_taiki() {
    stopLoop();
    ctx.ads().stopAll();
    ctx.sound().stopBGM();
}

// Restarts the frame loop only; the ads and music stopped by _taiki are not started here.
void GameScene::_fukki() { startLoop(); }

void GameScene::_active() { engine->updatePlayTimer(); }

void GameScene::_remove() {
    stopAll();
    // What changed since the last second's save goes with the scene (a new game scene, the title
    // after a long absence): nothing waits on a flag that no frame will read again.
    if (engine->flush_shite) {
        engine->flush_shite = false;
        ctx.so().flush();
    }
    // Screens and popups that were never opened are still null and are skipped.
    if (talk_list) talk_list->_remove();
    if (friend_list) friend_list->_remove();
    if (time_line) time_line->_remove();
    if (settei_pop) settei_pop->_remove();
    if (touch_prof) touch_prof->_remove();
    if (input_pop) input_pop->_remove();
    if (doga_pop) doga_pop->_remove();
    if (kobetu_talk) kobetu_talk->_remove();
    if (tut_pop) tut_pop->_remove();
    if (tutPush_pop) tutPush_pop->_remove();
    if (interAd_pop) interAd_pop->_remove();
    ctx.ads().stopAll();
    ctx.sound().stopBGM();
}
