/*
 * Fills one post card from the story tables and arranges its parts. setData chooses face, text and
 * picture, fits the text, and hands layout a background size; layout then places everything around
 * the card's centre from measured sizes, so it has to come last. A man's post gets a height that
 * follows its content, while the advertising post keeps the designed size. A button press is
 * stored as a number and a stage height, and the owner of the card must reset the number before
 * another press is taken.
 */
#include "screens/time_line_mc.h"

#include "lib/bitmap_data_master.h"
#include "lib/my_click_manager.h"
#include "lib/sound_master.h"
#include "screens/time_line_art.h"
#include "story/tables.h"

using namespace plat;

TimeLineMC::TimeLineMC(SceneContext& ctx, const TimeLinePictures& pictures) : ctx_(ctx), pictures_(pictures) {
    name = "timeLineMC";
    timelineart::CardParts parts = timelineart::buildCard(*this, pictures.haikei);
    _haikei = parts.haikei;
    faceMC = parts.faceMC;
    name_txt = parts.name_txt;
    date_txt = parts.date_txt;
    naiyou_txt = parts.naiyou_txt;
    photoImg = parts.photoImg;
    btn1 = parts.btn1;
    btn2 = parts.btn2;
    pr_ = parts.pr;
    // Read before any layout resizes the background, since setData later uses these as the
    // designed size.
    defWidth = _haikei->width();
    defHeight = _haikei->height();
    ctx.click().addEventListener(btn1, [this](Event& e) { onButton(1, e); });
    ctx.click().addEventListener(btn2, [this](Event& e) { onButton(2, e); });
}

TimeLineMC::~TimeLineMC() = default;

void TimeLineMC::fitText() {
    // One line per line of the post, as wide as it is; past 570 units it wraps there.
    naiyou_txt->setWordWrap(false);
    if (naiyou_txt->textWidth() > timelineart::TEXT_WRAP) {
        naiyou_txt->setWordWrap(true);
        naiyou_txt->setBoxWidth(timelineart::TEXT_WRAP);
    }
}

void TimeLineMC::setData(int character, int row, const std::string& time) {
    const Tables& tables = ctx_.tables();
    const bool advert = character == 0;
    myNo = character;
    myShinkodo = row;
    // The advertising post borrows this face and its name, while myNo stays 0, the value by which
    // the timeline recognises it.
    const int face = advert ? AD_FACE : character;
    timelineart::setFace(*faceMC, face, ctx_.pictures().getFace(face));
    name_txt->setText(tables.getCharData(face, 3));
    date_txt->setText(time);
    pr_->visible = advert;
    if (advert) {
        // The frame and placeholder are made once; filling the card again reuses them.
        if (!_ad) {
            timelineart::AdParts ad = timelineart::addAdFrame(*this);
            _ad = ad.ad;
            adFrame_ = ad.adFrame;
        }
        // A smaller type keeps the advertising line to two lines above the ad.
        TextFormat f = naiyou_txt->format();
        f.size = timelineart::AD_TEXT_SIZE;
        naiyou_txt->setFormat(f);
        naiyou_txt->setText(tables.getTimeLineAdNaiyou());
        fitText();
        // With no picture, layout reserves no height for one and sharePicture falls back to the
        // advertising picture.
        photoBmp = nullptr;
        timelineart::setPhoto(*photoImg, nullptr);
        layout(defWidth, defHeight);
        return;
    }
    naiyou_txt->setText(tables.getStoryText(character, row, 3));
    fitText();
    // Only rows marked "tli" ask for a picture; if none comes back, the card is laid out as a text
    // post.
    photoBmp = tables.getStoryText(character, row, 2) == "tli" ? ctx_.pictures().getTimeLineImg(character, row) : nullptr;
    timelineart::setPhoto(*photoImg, photoBmp);
    const double photoH = photoBmp ? photoImg->height() : 0;
    // A face of 104, a picture of 300 and a text of 60 give 584. Of the extra 120, 25 lie above
    // the face and 10 above the text, which leaves 85 for the button row.
    layout(defWidth, faceMC->height() + photoH + naiyou_txt->textHeight() + EXTRA_HEIGHT);
}

void TimeLineMC::layout(double bgWidth, double bgHeight) {
    timelineart::sizeHaikei(*_haikei, bgWidth, bgHeight);
    // The background is centred on the card; everything else hangs from its top-left corner.
    _haikei->x = -bgWidth / 2;
    _haikei->y = -bgHeight / 2;
    const double left = -bgWidth / 2, top = -bgHeight / 2;
    const double btnY = bgHeight / 2 - btn1->height() / 2 - PAD;
    btn2->x = bgWidth / 2 - PAD - btn2->width() / 2;
    btn2->y = btnY;
    // Placed from btn2 leftwards with 12 units between them: on a 630 wide card with buttons of
    // 120, the centres are 230 and 98.
    btn1->x = btn2->x - btn2->width() / 2 - 12 - btn1->width() / 2;
    btn1->y = btnY;

    const double faceW = faceMC->width(), faceH = faceMC->height();
    faceMC->x = left + faceW / 2 + PAD;
    faceMC->y = top + faceH / 2 + PAD;
    // Name and time sit beside the face, each centred on its own line.
    const double nameH = name_txt->textHeight(), dateH = date_txt->textHeight();
    name_txt->x = faceMC->x + faceW / 2 + NAME_GAP;
    const double nameY = faceMC->y - nameH / 2 - LINE_GAP;
    name_txt->y = nameY - nameH / 2;
    date_txt->x = name_txt->x;
    // The gaps cancel out, so the time's top edge lands exactly on the face's centre line and the
    // name ends 15 units above it.
    const double dateY = nameY + nameH / 2 + dateH / 2 + LINE_GAP;
    date_txt->y = dateY - dateH / 2;
    pr_->x = name_txt->x + name_txt->textWidth() + 10;
    pr_->y = nameY - pr_->height() / 2;

    photoImg->y = faceMC->y + faceH / 2;
    photoImg->x = 0;
    const double photoH = photoBmp ? photoImg->height() : 0;
    naiyou_txt->x = left + PAD + 5;
    naiyou_txt->y = photoImg->y + photoH + TEXT_GAP;

    // The advertising post: the rectangle ad in the foot's left corner, so the share buttons
    // keep its right side.
    if (_ad) {
        // Puts the frame's left edge level with the text: on a 630 wide card the centre is -127,
        // and -127 - 158 = -285, which is left + 30.
        _ad->x = left + PAD + 5 + timelineart::AD_W / 2 + timelineart::AD_FRAME;
        _ad->y = bgHeight / 2 - PAD - timelineart::AD_FRAME - timelineart::AD_H / 2;
        adFrame_->x = _ad->x;
        adFrame_->y = _ad->y;
    }
}

std::string TimeLineMC::shareText() const { return name_txt->text() + ":" + naiyou_txt->text(); }

Picture TimeLineMC::sharePicture() const { return myNo != 0 && photoBmp ? photoBmp : pictures_.koukoku; }

void TimeLineMC::onButton(int number, const Event& e) {
    // The first press holds until the timeline clears it; further ones are dropped without a
    // sound.
    if (_touch_flg != 0) return;
    ctx_.sound().playSE("SE_CLICK");
    _touch_flg = number;
    _touch_y = e.stagePoint.y;
}

void TimeLineMC::_remove() {
    ctx_.click().removeEventListener(btn1);
    ctx_.click().removeEventListener(btn2);
}
