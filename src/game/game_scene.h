#pragma once
// The game scene: the messaging app in which the whole game is played. A header, a footer of tab
// buttons and the screens behind them (friend list, talk list, timeline, settings, and the talk
// that slides in over the talk list), the banner that announces his messages, the tutorials, the
// interstitial popup of every eighth tab, and the conversation engine that runs the six men's
// stories on the game clock.
//
// Everything happens in play_loop, in a fixed order; touch handlers only set flags or change
// tabs. Screens and popups never call the engine: they raise flags the scene reads and clears.
// The record is flushed at most once a second, whenever something asked for a save.
#include <array>
#include <memory>
#include <string>

#include "engine/conversation_engine.h"
#include "engine/conversation_host.h"
#include "scenekit/scene_base.h"

class TalkList;
class KobetuTalk;
class InfoPop;
class TutPop;
class TutPushPop;
class InterAdPop;
class GameSceneArt;
class EndingEffect;
class EndingMovie;
class ResultPop;
class KakeraPop;
class FriendList;
class TimeLine;
class touchProf;
class SetteiPop;
class Input_Pop;
class DogaPop;
class StoSaiseiPop;
class AftSaiseiPop;

class GameScene : public SceneBase, public ConversationHost {
public:
    explicit GameScene(SceneContext& ctx);
    ~GameScene() override;

    // ---- the scene's life ----
    void _start() override;
    void play_loop() override;
    void _remove() override;
    void _delete() override {}
    void _taiki() override;
    void _fukki() override;
    void _chudan() override;
    void _active() override;

    // ---- tabs ----
    void _change_pop(int tab);
    void _reload() override;
    void footer_reload();
    void notify_new_msg(int c) { engine->notify_new_msg(c); }
    void notify_readed(int c) { engine->notify_readed(c); }
    void _touch_footer(int n);
    void _touch_header();
    void _touch_doga();
    void gotoTargetPos();
    void _open_interAd();
    void _ad_stop();

    // ---- what the engine asks and tells ----
    int openPop() const override { return _open_pop; }
    int tantouNo() const override;
    bool endingIdle() const override { return nanikasiraEnd == 0; }
    void newList(int c) override;
    void _TK_info(int c, const std::string& text) override;
    void _TL_info(int c) override;
    void timeLineChanged() override;
    void endMotion_start(int c) override;
    void writeCharTxt(const CharMessage& msg, bool live) override;
    void writeShuTxt(const ShuReply& reply, bool live) override;
    void all_kidoku() override;
    void time_update(double left, double total) override;
    void closeReplyPanel() override;
    void kivetChange(int level, int bad) override;
    void upMotion_start() override;
    void setAddPoint(int points) override;
    void recallHearts() override;
    void badWarning(bool firstEver) override;
    void setEndNo(int endNo) override;

    // ---- the ending sequence ----
    void startEnding();
    // The sequence: 0 idle, 1 the effect, 2 the ending movie, 3 the result, 4 the fragment.
    int nanikasiraEnd = 0;
    bool replay_flg = false;
    int end_char = 0, end_no = 0;
    std::shared_ptr<EndingEffect> badEffect, normalEffect, happyEffect;
    std::shared_ptr<EndingMovie> endMovie;
    std::shared_ptr<ResultPop> result_pop;
    std::shared_ptr<plat::Clip> fadeMC;  // the cover of a replay from the friend list
    int fadeFlg = 0;
    KakeraPop* kakera_pop = nullptr;     // owned by the talk, which opens it

    // ---- members ----
    std::unique_ptr<ConversationEngine> engine;
    int _open_pop = FRIEND_POP;
    double hosei = 0;
    int charactor_max = Tables::CHARACTOR_MAX;
    int64_t backTimer = 0;
    int interCnt = 0;
    bool sinsaCheck = false;
    int tutTyu = 0;
    int kobetu_move = 0;  // 0 closed, 1 sliding in, 2 open, 3 sliding out
    double targetX = 0, targetY = 0;
    double moveSpeed = 5;

    std::shared_ptr<TalkList> talk_list;
    std::shared_ptr<FriendList> friend_list;
    std::shared_ptr<TimeLine> time_line;
    std::shared_ptr<SetteiPop> settei_pop;
    std::shared_ptr<touchProf> touch_prof;
    std::shared_ptr<Input_Pop> input_pop;
    std::shared_ptr<DogaPop> doga_pop;
    std::shared_ptr<StoSaiseiPop> stoSaisei_pop;
    std::shared_ptr<AftSaiseiPop> aftSaisei_pop;
    int dogaFlg = 0;  // the video popup: 0 closed, 1 opening, 2 open, 3 closing
    std::shared_ptr<KobetuTalk> kobetu_talk;
    std::shared_ptr<InfoPop> info_pop;
    std::shared_ptr<TutPop> tut_pop;
    std::shared_ptr<TutPushPop> tutPush_pop;
    std::shared_ptr<InterAdPop> interAd_pop;

    // The bars, by the names the game addresses them with.
    plat::Sprite* _header = nullptr;
    plat::TextField* _midasi = nullptr;
    plat::Sprite* h_btn = nullptr;
    plat::Sprite* _footer = nullptr;
    std::array<plat::Clip*, 5> f_btn{};         // [1..4]
    std::array<plat::Sprite*, 5> f_badge{};     // [1..4], `_badge`
    std::array<plat::TextField*, 5> f_cnt{};    // [1..4], `_badge._in._cnt`
    plat::Sprite* dogaBtn = nullptr;
    plat::TextField* kazu = nullptr;

    // Titles of the header by tab.
    static constexpr const char* TITLE_FRIEND = "友だち（６人）";
    static constexpr const char* TITLE_TALK = "トーク";
    static constexpr const char* TITLE_TIME = "タイムライン";
    static constexpr const char* TITLE_SETTEI = "設定";
    // Tab openings between two chances of the interstitial popup.
    static constexpr int INTER_EVERY = 8;

private:
    void requestSave() { engine->flush_shite = true; }
    void setFooterSelected(int tab, bool selected);
    void bringBarsToFront();
    void stepTutorials();
    void showTutorial(int page, int c = 0);
    void stepTalk();
    void stepOpenTalk();
    void stepEnding();
    void startFriendReplay(int chara, int ending);
    void closeOpenTab();
    void stepFriendList();
    void stepSettings();
    void stepNameInput();
    void openProfile(int c);
    void stepProfile();
    void openDoga();
    void openDogaFromButton();
    void stepDoga();
    void creditVideo();
    void restartTabAds();
    void openTalk();
    void startFooterAd();
    void stopFooterAd();
    void flushIfDue();
    bool interAdOpen() const;

    std::shared_ptr<GameSceneArt> art_;
    bool started_ = false;
    bool dogaAfterTutorial_ = false;  // the video popup opens once the tickets page has been read
};
