/*
 * Shows how one man's route stands on a card and notes the taps made on it. The constructor builds
 * the parts, puts up the locked pictures and registers the face and the after-story button; the
 * status line, seen endings and heart stay unfilled until _reload reads them from the save record.
 * _reload can be called again whenever the record changes, and it also zeroes the noted taps.
 * _remove takes the touch registrations back.
 */
#include "screens/friend_mc.h"

#include "lib/bitmap_data_master.h"
#include "lib/my_click_manager.h"
#include "persistence/my_file_object.h"
#include "persistence/save_keys.h"
#include "screens/friend_list_art.h"
#include "story/tables.h"

using namespace plat;

namespace {
// The status line of a route that is still running (the endings are 1..5).
constexpr int IN_PROGRESS = 6;
}  // namespace

FriendMC::FriendMC(SceneContext& ctx, int character) : myNumber(character), ctx_(ctx) {
    name = "friendMC" + std::to_string(character);
    friendart::CardParts parts = friendart::buildFriendCard(*this, character);
    faceMC = parts.faceMC;
    name_txt = parts.name_txt;
    hitokoto_txt = parts.hitokoto_txt;
    for (int e = 1; e <= 5; ++e) btn[size_t(e)] = parts.btn[e];
    btn6 = parts.btn6;
    _heart = parts.heart;

    friendart::setFace(*faceMC, character, ctx.pictures().getFace(character));
    MyClickManager& click = ctx.click();
    click.addEventListener(faceMC, [this](Event& e) { onFace(e); });
    click.setDefaultMeido(faceMC, 0);
    click.addEventListener(btn6, [this](Event& e) { onEnding(6, e); });
    click.setDownMeido(btn6, 0);
    // Until an ending is seen its button shows the locked picture: the bad endings share one,
    // the normal and the happy ending another.
    for (int e = 1; e <= 5; ++e) {
        endBmp[size_t(e)] = ctx.pictures().getFreEnd(0, e <= 3 ? 1 : 4);
        friendart::setThumbnail(*btn[size_t(e)], endBmp[size_t(e)], e >= 4);
    }
    name_txt->setText(ctx.tables().getCharData(character, 3));
}

FriendMC::~FriendMC() = default;

void FriendMC::_reload() {
    faceTouch = 0;
    endTouch = 0;
    const Value& data = ctx_.so().data;
    int ending = int(data.get(savekey::gameOverNoArray).get(myNumber).asInt());
    if (ending < 1 || ending > 5) ending = IN_PROGRESS;
    hitokoto_txt->setText(ctx_.tables().getHitokoto(myNumber, ending));
    friendart::layoutTexts(*this);

    friendart::emptyHeart(*_heart);
    const Value& seen = data.get(savekey::charEndComp).get(myNumber);
    int count = 0;
    for (int e = 1; e <= 5; ++e) {
        if (seen.get(e).asInt() != 1) continue;
        ++count;
        // Fragments go by how many endings are seen, not by which: with only endings 2 and 5 seen,
        // ending 2 adds fragment 1 and ending 5 adds fragment 2.
        friendart::addHeartPiece(*_heart, count, ctx_.pictures().getKakera(myNumber, count));
        Sprite& b = *btn[size_t(e)];
        endBmp[size_t(e)] = ctx_.pictures().getFreEnd(myNumber, e);
        friendart::setThumbnail(b, endBmp[size_t(e)], e >= 4);
        // The flag keeps a repeated _reload from registering the same button twice. The badge
        // below needs no such guard, because setThumbnail has just emptied the button.
        if (!saiseiBadge[size_t(e)]) {
            saiseiBadge[size_t(e)] = true;
            ctx_.click().addEventListener(&b, [this, e](Event& ev) { onEnding(e, ev); });
        }
        friendart::addReplayBadge(b, e >= 4 ? 0.77 : 0.53);
    }
    compSitemasu = count == 5 ? 1 : 0;
    friendart::dressAfterButton(*btn6, myNumber, compSitemasu == 1);
    if (compSitemasu == 1)
        btn6->gotoAndPlay(1);
    else
        btn6->gotoAndStop(1);
}

void FriendMC::onEnding(int number, const Event& e) {
    // The first ending tapped is kept until endTouch is zero again. _touch_y is shared with onFace
    // and holds the latest noted tap of either kind.
    if (endTouch != 0) return;
    endTouch = number;
    _touch_y = e.stagePoint.y;
}

void FriendMC::onFace(const Event& e) {
    if (faceTouch != 0) return;
    faceTouch = 1;
    _touch_y = e.stagePoint.y;
}

void FriendMC::_remove() {
    MyClickManager& click = ctx_.click();
    click.removeEventListener(faceMC);
    click.removeEventListener(btn6);
    for (int e = 1; e <= 5; ++e) click.removeEventListener(btn[size_t(e)]);
    // Without this a later _reload would take the endings as still registered and leave their
    // buttons dead.
    saiseiBadge.fill(false);
}
