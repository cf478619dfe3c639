#pragma once
// The video popup: one of the men asks the player to watch a short video for a hint ticket, at
// most one video every 30 minutes; opened from a talk with the reply panel open, it also lets
// her spend a ticket to see how the three replies of his current row are rated. After a video
// the small reward popup shows his thanks.
//
// The popup only reports: tukauFlg (spend a ticket), backFlg (close), rewardEndFlg (a video was
// watched) and flush_negai (save now). The game scene fades it, credits and spends the tickets,
// and clears each report when it acts on it. Its look lives in doga_pop_art.cpp.
// Create with plat::make (touch registration needs shared elements).
#include <memory>
#include <string>

#include "platform/display.h"
#include "scenekit/scene_context.h"

class VideoRewards;

// A man's face beside a speech balloon (his lines in the two popups).
struct CharBubble {
    std::shared_ptr<plat::Sprite> root;
    plat::Sprite* face = nullptr;  // the round face holder
    plat::TextField* text = nullptr;
    plat::Shape* balloon = nullptr;
    std::shared_ptr<plat::Bitmap> picture;
    int character = 0;
    // Shows man c's face (when it changed) and the balloon saying `line`.
    void say(SceneContext& ctx, int c, const std::string& line);
};

// The reward popup: his thanks and the ticket. stat lives in the video popup (ticketStat).
class TicketGetPop : public plat::Sprite {
public:
    explicit TicketGetPop(SceneContext& ctx);
    // Opens for man c: a new bubble saying his thanks; shown at opacity 0 (the video popup fades it in).
    void _open(int c);

    struct Parts {
        plat::Sprite* card = nullptr;
        plat::Sprite* back_btn = nullptr;
        plat::Sprite* ticket = nullptr;  // the ticket being handed over
    };
    Parts parts;
    CharBubble bubble;

private:
    SceneContext& ctx_;
};

class DogaPop : public plat::Sprite {
public:
    static constexpr int NEXT_DOGA = 1800;  // seconds between two videos
    static constexpr int KAIWA_POP = 6;     // the tab id of a talk
    // The video-lines columns.
    enum Line { NO_VIDEO = 1, VIDEO = 2, THANKS = 3, WAIT_BEFORE = 4, WAIT_AFTER = 5 };

    // video: the rewarded-video wrapper (nullptr: none, no video can ever be watched).
    DogaPop(SceneContext& ctx, VideoRewards* video);
    ~DogaPop() override;

    // Opens for man `character` from tab `tab`; inputOpen: his reply panel is open; countDown: a
    // wait is running in the talk. The popup is left at opacity 0 for the scene to fade in.
    void _open(int character, int tab, int inputOpen, int countDown);
    // Reads the record again: cool-down, tickets, his lines, the watch button.
    void _reload();
    // Every frame while the popup exists (shown or not), with the game clock in ms.
    void _loop(double t);
    void _close();
    void _remove();
    // The cool-down text of `s` seconds: two-digit minutes, ":", two-digit seconds.
    void secToArray(double s);
    static std::string coolDownText(double s);

    // ---- state ----
    double zenkaiTime = -1;  // game clock of the last watched video, -1 without a cool-down
    int ticketSu = 0;
    int charNo = 1;
    int tukaeruFlg = 0;
    int tukauFlg = 0;
    int backFlg = 0;
    int rewardEndFlg = 0;
    int flush_negai = 0;
    int ticketStat = 0;  // reward popup: 0 hidden, 1 fading in, 2 shown, 3 fading out
    std::string Str;

    // ---- named parts (made by the art) ----
    struct Parts {
        plat::Sprite* card = nullptr;
        plat::Sprite* miruBtn = nullptr;
        plat::Sprite* back_btn = nullptr;
        plat::Sprite* _oseru = nullptr;  // the ticket panel
        plat::Sprite* tukauBtn = nullptr;
        plat::TextField* _nokori_ticket = nullptr;
        plat::Sprite* _twKakusi = nullptr;  // shown where tickets cannot be used
        plat::TextField* hint = nullptr;    // how tickets are earned, under the watch button
    };
    Parts parts;
    CharBubble bubble;  // made on first use
    std::shared_ptr<TicketGetPop> ticketGet_pop;

    std::string bubbleText() const { return bubble.text ? bubble.text->text() : std::string(); }
    bool coolingDown() const { return zenkaiTime != -1; }

private:
    void _miru();
    void _back();
    void _tukau();
    void _rewardEnd();
    void onTicketBack();
    void showReady();  // the bubble and the watch button when no cool-down runs
    std::string line(int column) const;
    void setButton(plat::Sprite* b, bool usable);
    void playSE(const char* name);

    SceneContext& ctx_;
    VideoRewards* video_;
    // Becomes false when the popup is gone, so a reward arriving later is dropped safely.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool registered_ = false;
};

// doga_pop_art.cpp: the look of the two popups.
DogaPop::Parts buildDogaPopArt(plat::Sprite& pop, const SceneDisplay& display);
TicketGetPop::Parts buildTicketGetArt(plat::Sprite& pop, const SceneDisplay& display);
CharBubble buildCharBubble(double balloonWidth);
// Fits the balloon around its text and centres it beside the face.
void layoutCharBubble(CharBubble& bubble);
