#pragma once
// The one-to-one talk with one man, the heart of the game's messaging app: his name in the header
// with the back and reset buttons, the log of bubbles in a scroll list over the affection gauge,
// his interest indicator, the bad-end warning, the wait meters and, in the footer, the reply
// panel (three replies, the two buttons after an ending, or the urge button while he writes).
//
// One talk screen per game scene, reused for every man: the scene sets tantouNo, calls _open()
// and kobetu_data_reload(engine), slides the screen in, and while it is open calls, each frame:
// collectHearts() (each heart counts a second off his wait), kobetu_rento_loop() (the follow-ups
// and pictures a second after his message), the reply resolution when hensin_select is set, the
// engine's checks, then _loop(). The conversation engine reaches the screen through the game
// scene's ConversationHost, whose talk calls have the same names here (writeCharTxt, writeShuTxt,
// all_kidoku, time_update, closeReplyPanel, kivetChange, upMotion_start, setAddPoint,
// recallHearts, badWarning, setEndNo).
//
// The screen never moves the story on: taps set the flags below, and the game scene reads and
// clears them in its next frame: hensin_select (a reply 1-3), endGo (see the ending again),
// _close_flg (back, or a confirmed reset), _reset_flg (the reset was confirmed), playTicketFlg
// (the ticket button), logCFace (a face in the log), animSyuryo (the gauge animation of an ending
// row is over), tut4Flg = 2 (tutorial page 4 is due), and each heart's end_stat = 1.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/conversation_types.h"
#include "platform/display.h"
#include "platform/geometry.h"
#include "scenekit/scene_context.h"

class ConversationEngine;
class MyScroll;
class PointGauge;
class PhotoDialog;
class saisokuHeart;
class TalkBox_C;
class TalkBox_S;
class TalkBox_Stamp;
class TalkBox_Photo;

// A popup the talk opens above itself: the reset confirmation and the fragments popup belong to
// the popups around the endings and are handed in by the game scene (see resetPopMaker).
class TalkSidePopup {
public:
    virtual ~TalkSidePopup() = default;
    virtual plat::DisplayObject& view() = 0;
    // Opens for man `chara` (and, for the fragments, his ending `ending`).
    virtual void _open(int chara, int ending) = 0;
    virtual void _loop() = 0;
    // The reset confirmation: the player said yes (cleared by clearYes()).
    virtual bool yes() const = 0;
    virtual void clearYes() = 0;
    // Hidden and moved away.
    virtual void hide() = 0;
    virtual void _remove() = 0;
};

class KobetuTalk : public plat::Sprite {
public:
    // The log holds rows 1..49 (slot 0 is never used).
    static constexpr int LOG_SLOTS = 50;
    // Where the screen waits off to the right before it slides in, and where it rests closed.
    static constexpr double OPEN_X = 840;
    static constexpr double CLOSED_X = 4000;
    // The panel's travel and the slide's step (5 + distance / 3).
    static constexpr double PANEL_TRAVEL = 255;
    static constexpr double LABEL_WRAP = 601;
    // The log fades out over this many frames (half a second) for the gauge view.
    static constexpr int GAUGE_DISP_CNT_MAX = 12;
    static constexpr int HEART_MAX = 19;
    // A follow-up, stamp or photo comes this long after the message before it.
    static constexpr int64_t RENTO_MS = 1000;
    // The indicator and the warning's places on the stage.
    static constexpr plat::Point KIVET_POS{320, 440};
    static constexpr plat::Point KIVET_PARK{230, -230};
    static constexpr double BAD_EFFECT_X = 353;

    // Builds the screen from its design (hidden, away) and registers its buttons. Create with
    // plat::make.
    explicit KobetuTalk(SceneContext& ctx);
    ~KobetuTalk() override;

    // ---- the game scene's calls ----
    void _open();
    // Fills the screen for tantouNo from the record: gauge, title, ending, indicator, counters,
    // the log, the waiting message delivered live, the warning replay and the ticket hints.
    void kobetu_data_reload(ConversationEngine& engine);
    // Rebuilds the log from the record (engine.kobetu_log); the live delivery, if any, follows.
    void kobetu_reload(const std::vector<TalkLogEntry>& log);
    void _close();
    void _loop();
    void _remove();
    // Restarts the gauge at `points` of `maxPoints` and clears the log.
    void talkReset(int points, int maxPoints);
    // The follow-up, stamp or photo a second after his message (every frame while the talk
    // slides in or is open).
    void kobetu_rento_loop();
    // Hearts that reached his phone are collected; answers how many (a second each).
    int collectHearts();
    void _open_reset();
    void _startKakera(int chara, int ending);

    // ---- the engine's calls (forwarded by the game scene's host) ----
    void writeCharTxt(const CharMessage& msg, bool animationFlg = false);
    void writeShuTxt(const ShuReply& reply, bool animationFlg = false);
    void all_kidoku();
    void time_update(double left, double total);
    void closeReplyPanel() { _input_open(false); }
    void kivetChange(int level, int bad = 0);
    void upMotion_start();
    void setAddPoint(int points);
    void recallHearts();
    void badWarning(bool firstEver);
    void setEndNo(int e);

    // ---- the reply panel ----
    // A tap on the open button (tap true) or the engine closing the panel (tap false).
    void _input_open(bool tap);
    void _ticketReload();
    void _ticketSiyo();
    // "００：０９", "０１：１５", "１００：００": the countdown in full-width digits.
    static std::string time_henkan(int seconds);

    // ---- taps (also what the touch registrations call) ----
    void onBack();
    void onReset();
    void onChoice(int n);
    void onEndButton(int n);
    void onTicket();
    void onSaisoku();

    // ---- state ----
    int tantouNo = 0;
    int shSinkoudo = 0;
    int chSinkoudo = 0;
    int endNo = 0;
    double hosei = 0;
    // Ads live: the footer banner takes the display's bottom strip and the footer sits above it.
    bool sinsaCheck = false;
    double baseFooterY = 0, baseMaskerY = 0;
    int upMotion = 0;
    int animSyuryo = 0;
    int rentoFlg = 0, st_or_pho = 0;
    int cntDownFlg = 0;
    int matiTime = 0;
    bool kidokuFlg = false;
    int myKivet = 1;
    int badMaeEffectFlg = 0;
    int tut3Flg = 0, tut3Cnt = 0;
    double tut3Dotti = 0;
    int tut4Flg = 0, tut4Cnt = 0;
    int tutTyu = 0;
    int logCFace = 0;
    int64_t downt = 0;
    int hensin_select = 0;
    int endGo = 0;
    int _close_flg = 0;
    int _reset_flg = 0;
    int playTicketFlg = 0;
    // A video or ticket request is under way (the ticket button waits).
    int ticketRequest = 0;

    // The game scene's slide of this screen (0 closed, 1 sliding in, 2 in place, 3 sliding out);
    // the scene keeps it here so that the log knows when a message arrives in view.
    int kobetu_move = 0;
    // Pending follow-up and picture (runtime clock in ms, -1 when none) and their rows.
    int64_t rento_time = -1;
    int rento_idx = 0;
    int64_t stamp_or_photo = -1;
    int stamp_or_photo_idx = 0;

    // Reply panel.
    int _input_open_flg = 0;
    int _input_move = 0;
    bool zibundeYonda = false;
    double targetY = 0;
    double moveSpeed = 5;
    bool mask_move = false;
    bool ueDasita = false;
    int ticketSu = 0;
    int ticketAnim = 0;

    // Gauge view: 0 idle, 1 the log fading out, 2 the gauge shown, 3 the log fading in.
    int gaugeDispStat = 0;
    int gaugeDispCnt = 0;

    // Urge hearts.
    std::vector<std::shared_ptr<saisokuHeart>> saisokuArr;
    std::optional<plat::Point> saisokuBtnPos;
    std::optional<plat::Point> saisokuEndPos;

    // The log: his bubble, her reply, his follow-up and his stamp or photo, by story row. A
    // timeline row's slots stay marked but empty (timelineSlot).
    std::array<std::shared_ptr<TalkBox_C>, LOG_SLOTS> logArray_C{};
    std::array<std::shared_ptr<TalkBox_S>, LOG_SLOTS> logArray_S{};
    std::array<std::shared_ptr<TalkBox_C>, LOG_SLOTS> logArray_RE{};
    std::array<std::shared_ptr<plat::Sprite>, LOG_SLOTS> logArray_E{};
    std::array<bool, LOG_SLOTS> timelineSlot{};

    // Popups made on first use; the game scene hands in how to make the two of the endings.
    std::function<std::unique_ptr<TalkSidePopup>()> resetPopMaker;
    std::function<std::unique_ptr<TalkSidePopup>()> kakeraPopMaker;
    std::unique_ptr<TalkSidePopup> resetPop;
    std::unique_ptr<TalkSidePopup> kakeraPop;
    std::shared_ptr<PhotoDialog> photoDialog;
    plat::Clip* tut3MC = nullptr;

    // ---- the parts (owned by the display tree) ----
    plat::Sprite* _header = nullptr;
    plat::TextField* _midasi = nullptr;
    plat::Sprite* back_btn = nullptr;
    plat::Sprite* reset_btn = nullptr;
    plat::Sprite* _footer = nullptr;
    plat::Clip* open_btn = nullptr;
    plat::Sprite* _hensin = nullptr;
    std::array<plat::Sprite*, 4> hensinBtn{};       // btn_1..btn_3 of _hensin
    std::array<plat::TextField*, 4> selectTxt{};    // their _select_txt
    std::array<plat::Clip*, 4> hyoka{};             // their score hints
    plat::Sprite* _endogo = nullptr;
    std::array<plat::Sprite*, 3> endogoBtn{};       // btn_1, btn_2 of _endogo
    plat::Clip* _saisoku = nullptr;
    plat::Sprite* playTicketBtn = nullptr;
    plat::TextField* ticketSuTxt = nullptr;
    plat::Sprite* _container = nullptr;
    plat::Sprite* _masker = nullptr;
    plat::Sprite* _haikei = nullptr;
    plat::Clip* _ueMati = nullptr;
    plat::Sprite* meter_hukidasi = nullptr;
    plat::Sprite* aite_keitai = nullptr;
    plat::Clip* _sitaMati = nullptr;
    plat::Clip* badMaeEffect = nullptr;
    std::array<plat::Clip*, 4> kivet{};    // kivet1..kivet3
    std::array<plat::Clip*, 4> kivet_b{};  // kivet_b1..kivet_b3
    std::shared_ptr<PointGauge> point_gauge;
    std::unique_ptr<MyScroll> myScroll;

    // What the log shows as his text of a row (for the photo viewer's share text).
    std::string charText(int row) const;

private:
    friend struct KobetuTalkTestAccess;
    // log (kobetu_talk_log.cpp)
    void clearLog();
    void enterEntry(plat::DisplayObject* entry, double gap, double x);
    void fitLogArea();
    void enterRento();
    void enterStampOrPhoto();
    void checkTaps();
    // reply panel (kobetu_talk_reply.cpp)
    void slideStep();
    void labelChoices();
    bool isLastRow(int row) const;
    void ticketBrightness();
    // gauge view, indicator, warning and tutorial 3 (kobetu_talk.cpp)
    void gaugeViewStep();
    void gaugeTouch(bool down);
    void warningStep();
    void tut3Start();
    void tut3Step();
    void tut3Stop();
    void fitDisplay();
    void showKivet(int level, bool bad);
    void setOpenBrightness(double l);
    int64_t now() const;
    bool gaugeAnimating() const { return upMotion == 1; }

    SceneContext& ctx_;
    plat::Sprite* overlay_ = nullptr;  // hearts, the photo viewer, popups and the pointer
    std::vector<std::string> charTexts_ = std::vector<std::string>(LOG_SLOTS);
    double sitaMatiX_ = 0;
    bool selfRegistered_ = false;
    int waitDotsCnt_ = 0;
};
