#pragma once
// The talk list: one row per man who has begun writing, each with his face, his name, his latest
// line, its time and an unread badge; a tap on a row asks the game scene to open his talk. Rows
// are not bound to men: the game scene fills row i with the man at place i of the talk order, so
// a man with news rises by the rows changing what they show. When ads are live an in-feed ad row
// heads the list and its slot runs only while the row is clear of the header and the footer.
//
// The game scene creates it on the first opening of the tab, calls _open/_close as tabs change,
// _loop every frame while it is open, and reads and clears listTouch_flg.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/conversation_types.h"
#include "platform/display.h"
#include "scenekit/scene_context.h"

class MyScroll;
struct SceneAdSlot;

// One row of the talk list (his face, name, preview, time, badge).
class ListMC : public plat::Sprite {
public:
    explicit ListMC(SceneContext& ctx);
    // Shows the row for `chargeNo`: the preview (cut to 13 characters and "…" from 14 on), the
    // time (today: hour:minutes, another day: month/day) and the unread count.
    void _reload(const std::string& text, const std::optional<ClockStamp>& time, const ClockStamp& now, int unread);
    int chargeNo = 0;

    struct Parts {
        plat::Sprite* face = nullptr;       // holds his round face
        plat::TextField* name = nullptr;
        plat::TextField* naiyou = nullptr;  // the preview
        plat::TextField* time = nullptr;
        plat::Sprite* badge = nullptr;
        plat::TextField* badgeCnt = nullptr;
        std::shared_ptr<plat::Bitmap> faceBitmap;
        int faceOf = 0;  // whose face the holder shows
    };
    std::shared_ptr<Parts> parts;

    // The rules of the row, on their own for tests.
    static std::string previewOf(const std::string& text);
    static std::string timeOf(const ClockStamp& time, const ClockStamp& now);

private:
    SceneContext& ctx_;
};

class TalkList : public plat::Sprite {
public:
    // rowCount: the men whose talk has begun (at least 1). header, footer: the game scene's bars,
    // for the ad row's overlap test.
    TalkList(SceneContext& ctx, int rowCount, const plat::DisplayObject* header, const plat::DisplayObject* footer);
    ~TalkList() override;

    void _open();
    void _close();
    void _loop();
    // A man has begun writing: a row more if his place in the start order has none yet.
    void newList(int c);
    // Row `row` (1..) shows man c.
    void changeBadge(int row, int c);
    void _reload(int row, const std::string& text, const std::optional<ClockStamp>& time, const ClockStamp& now,
                 int unread);
    // Rows + 1 (the ad row's place counts).
    int _list_nagasa() const { return scrollMC_length; }
    void _start_adFeed();
    void _stop_adFeed();
    void scrollMoved();
    void _remove();

    // ---- reported to the game scene ----
    int listTouch_flg = 0;
    int listTouch_no = 0;

    // ---- state ----
    std::vector<std::shared_ptr<plat::Sprite>> scrollMC;  // [0] the ad row (or nothing), [1..] rows
    int scrollMC_length = 1;
    bool sinsaCheck = false;  // ads live when the list was built
    bool adFlg = false;       // the feed ad runs
    int _AdFlg = 0;           // a full-screen ad covers the game
    std::unique_ptr<MyScroll> myScroll;
    ListMC* row(int i) const;

    static constexpr double ROW_HEIGHT = 124;
    static constexpr const char* FEED_SLOT = "ad_feed_590_85";

private:
    void addRow();
    void onRowClick(ListMC& row, const plat::Point& stagePoint);
    bool adRowClear() const;

    SceneContext& ctx_;
    const plat::DisplayObject* header_;
    const plat::DisplayObject* footer_;
    plat::Sprite* content_ = nullptr;
    plat::DisplayObject* adPlace_ = nullptr;
    SceneAdSlot* feed_ = nullptr;
    double lastContentY_ = 0;
};

// talk_list_art.cpp: the list's frame (background, mask, content) for a display `hosei` units
// taller at each end, the row's look, and the ad row.
namespace talklistart {
inline constexpr double TIME_RIGHT = 292;  // the row's time ends here (the row's origin is its centre)
struct Frame {
    plat::Sprite* content = nullptr;
};
// adStrip: the footer banner's strip the list leaves free at the display's foot (0 without ads).
Frame buildFrame(plat::Sprite& list, double hosei, double adStrip);
void buildRow(ListMC& row, ListMC::Parts& parts);
// The ad row: a card with an invisible 590 x 85 placeholder "_ad" at its centre.
std::shared_ptr<plat::Sprite> buildAdRow(plat::DisplayObject*& placeholder);
}  // namespace talklistart
