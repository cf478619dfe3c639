/*
 * Plays one ending from cover fade to cover fade. _play() resets the state and prepares the first
 * page, _loop() advances whichever phase stat selects, and taps complete a page, ask for the next
 * one or start the fade-out. nextLine() prepares a page: fitPage() picks a text size while
 * layoutLine() marks the line breaks, and typeOne() and typeRest() later copy that stored layout
 * into shown_. okFlg and nextFlg pass control between typing and tapping, so the two sides must
 * change together.
 */
#include "scenes/ending_movie.h"

#include <algorithm>

#include "lib/my_util.h"
#include "lib/bitmap_data_master.h"
#include "lib/my_click_manager.h"
#include "lib/sound_master.h"
#include "lib/theme.h"
#include "platform/phrase_breaks.h"
#include "scenekit/scene_ads.h"
#include "story/tables.h"

namespace {

std::vector<std::string> codePoints(const std::string& s) { return MyUtil::characters(s); }

// Joins the payload bits of one UTF-8 character, whose byte count picks the masks. "」" is E3 80
// 8D, so 3 << 12 | 0 << 6 | 0x0D gives 0x300D.
char32_t decode(const std::string& cp) {
    const auto* b = reinterpret_cast<const unsigned char*>(cp.data());
    switch (cp.size()) {
        case 2: return char32_t(((b[0] & 0x1F) << 6) | (b[1] & 0x3F));
        case 3: return char32_t(((b[0] & 0x0F) << 12) | ((b[1] & 0x3F) << 6) | (b[2] & 0x3F));
        case 4: return char32_t(((b[0] & 0x07) << 18) | ((b[1] & 0x3F) << 12) | ((b[2] & 0x3F) << 6) | (b[3] & 0x3F));
        default: return char32_t(b[0]);
    }
}

plat::Rect wholeDisplay(const SceneDisplay& d) { return {-d.marginX(), -d.marginY(), d.displayWidth, d.displayHeight}; }

}  // namespace

EndingMovie::EndingMovie(SceneContext& ctx) : ctx_(ctx) {
    name = "endMovie";
    art_ = movieart::build(*this, wholeDisplay(ctx.display()));
    _haikei = art_.haikei;
    haikei_mc = art_.backdrop;
    _illustContainer = art_.illust;
    end_box = art_.box;
    end_txt = art_.text;
    fadeMC = art_.cover;
    syuryo_btn = art_.endButton;
    tap_mc = art_.tap;
    // Line widths are tried out in this separate field, so the trials leave the text in end_txt
    // alone.
    measure_ = plat::make<plat::TextField>();
    measure_->setMultiline(true);
    visible = false;

    ctx_.click().addEventListener(tap_mc, [this](plat::Event&) { onTap(); });
    ctx_.click().setDownMeido(tap_mc, 0);  // the whole screen never darkens under a finger
    ctx_.click().addEventListener(syuryo_btn, [this](plat::Event&) { onEnd(); });
}

EndingMovie::~EndingMovie() = default;

const char* EndingMovie::musicFor(int e) {
    if (e == 4) return "BGM_NORMAL";
    if (e >= 5) return "BGM_HAPPY";
    return "BGM_BAD";
}

void EndingMovie::_play(int m, int e, bool rep) {
    man = m;
    ending = e;
    replay = rep;
    visible = true;
    alpha = 1;
    syuryo_btn->gotoAndStop(e);
    syuryo_btn->visible = rep;
    fadeMC->gotoAndStop(e);
    fadeMC->visible = true;
    fadeMC->alpha = 1;
    _haikei->gotoAndStop(e);

    movieart::setPicture(art_, ctx_.pictures().getEndImage(m, e), e);
    // Must be hidden before nextLine() runs below: a photo page starts the illustration's fade
    // only if it finds the container invisible, and this instance may have played before.
    _illustContainer->visible = false;
    _illustContainer->alpha = 0;
    haikei_mc->visible = false;
    haikei_mc->alpha = 0;
    art_.veil->visible = false;

    stat = FADE_IN;
    endSyuryo = 0;
    nextFlg = false;
    illustFadeFlg = false;
    end_txt->setFormat(movieart::textFormat(e));
    measure_->setFormat(end_txt->format());
    lines = ctx_.tables().getEndText(m, e);
    // nextLine() increments first, so the first page shown is element 1.
    lineNo = 0;
    lowerPage_ = false;
    nextLine();
    okFlg = false;

    if (SceneAdSlot* footer = ctx_.ads().slot("ad_fotter")) footer->stop();
    ctx_.sound().playFadeBGM(musicFor(e), MUSIC_FADE_MS);
}

void EndingMovie::_loop() {
    if (stat >= FADE_IN && stat <= FADE_OUT) movieart::animate(art_, ending, ++tick_);
    switch (stat) {
        case FADE_IN:
            fadeMC->alpha -= COVER_STEP;
            // Fifty steps of 0.02 need not sum to exactly 1 in floating point; the tolerance keeps
            // a tiny remainder from costing another frame.
            if (fadeMC->alpha <= 1e-9) {
                fadeMC->alpha = 0;
                fadeMC->visible = false;
                stat = LINES;
            }
            break;
        case LINES: {
            // Runs beside the typing and its pauses without holding them up; 20 steps of 0.05
            // complete it.
            if (illustFadeFlg) {
                double a = std::min(1.0, _illustContainer->alpha + ILLUST_STEP);
                _illustContainer->alpha = haikei_mc->alpha = a;
                if (a >= 1) illustFadeFlg = false;
            }
            // The old page fades over 25 frames, and the break below keeps typing and okFlg
            // untouched until nextLine() has replaced it.
            if (nextFlg) {
                end_txt->alpha -= NEXT_STEP;
                art_.veil->alpha = end_txt->alpha;
                if (end_txt->alpha <= 1e-9) {
                    end_txt->alpha = 1;
                    nextFlg = false;
                    nextLine();
                }
                break;
            }
            // The frame that brings the count to 0 also types: a pause of 5 skips four frames and
            // types in the fifth.
            if (pauseCnt > 0 && --pauseCnt > 0) break;
            if (typed < lineLength()) typeOne();
            else okFlg = true;
            break;
        }
        case FADE_OUT:
            fadeMC->alpha += COVER_STEP;
            if (fadeMC->alpha >= 1 - 1e-9) {
                fadeMC->alpha = 1;
                endSyuryo = 1;
                stat = DONE;
            }
            break;
        default:
            break;
    }
}

// _play() does not register the listeners again, so call this only when the instance has no more
// endings to play.
void EndingMovie::_remove() {
    ctx_.click().removeEventListener(tap_mc);
    ctx_.click().removeEventListener(syuryo_btn);
}

void EndingMovie::onTap() {
    // Only while the movie runs: a movie that is done (or never began) lets taps go by.
    if (stat != FADE_IN && stat != LINES) return;
    // The cast comes before the subtraction because an empty list would wrap around as unsigned.
    // With a heading and three pages, lineNo 3 is the last.
    if (lineNo >= int(lines.size()) - 1 && okFlg) {
        startFadeOut();
    } else if (!okFlg) {
        typeRest();
    } else {
        nextFlg = true;
        // Further taps during the page's fade now reach typeRest(), which finds nothing left to
        // type.
        okFlg = false;
    }
}

void EndingMovie::onEnd() {
    if (!replay || (stat != FADE_IN && stat != LINES)) return;
    ctx_.sound().playSE("SE_CLICK");
    startFadeOut();
}

void EndingMovie::startFadeOut() {
    stat = FADE_OUT;
    fadeMC->visible = true;
    fadeMC->alpha = 0;
    ctx_.sound().stopFadeBGM(MUSIC_FADE_MS);
}

void EndingMovie::nextLine() {
    end_txt->setText("");
    end_txt->setBox(100, 100);
    ++lineNo;
    // An index outside the list gives an empty page, so an ending without pages can still be
    // tapped through to the fade-out.
    std::string text = lineNo >= 0 && lineNo < int(lines.size()) ? lines[size_t(lineNo)] : std::string();
    size_t mark = text.find(PHOTO_MARK);
    photoLine = mark != std::string::npos;
    if (photoLine) text.erase(mark, std::string(PHOTO_MARK).size());
    lineText = text;

    // A photo page brings the illustration in and moves the text below it; a photo page after
    // it keeps the text where it is, a plain page moves it back to the middle.
    if (photoLine) {
        if (!_illustContainer->visible) {
            _illustContainer->visible = haikei_mc->visible = true;
            _illustContainer->alpha = haikei_mc->alpha = 0;
            illustFadeFlg = true;
            // Set only when the illustration first appears: the sequence photo, plain, photo
            // places the text low, middle, middle.
            lowerPage_ = true;
        }
    } else {
        lowerPage_ = false;
    }
    const double top = lowerPage_ ? LOWER_PAGE_TOP : PAGE_TOP;
    // Also fills chars_ and softBreak_ and leaves the full page in end_txt, which the width below
    // is read from.
    const double h = fitPage(text, top, PAGE_BOTTOM);

    // The whole page once, so that the box takes its final size, centred on the box's origin.
    const double w = std::max(1.0, end_txt->textWidth() + 4), boxH = std::max(1.0, h + 4);
    end_txt->setBox(w, boxH);
    end_txt->x = -w / 2;
    end_txt->y = -boxH / 2;
    movieart::sizeVeil(art_, w, boxH, ending);
    const double y = lowerPage_ ? BOX_LOWER_Y : BOX_MIDDLE_Y;
    // Keeps the box inside its room. A photo page 200 high would centre at 841, but 926 - 100
    // limits it to 826; if the box is taller than the room, the top edge wins and the excess runs
    // off below.
    end_box->y = std::max(top + boxH / 2, std::min(y, PAGE_BOTTOM - boxH / 2));

    // The panel behind the text only while the illustration shows.
    art_.veil->visible = _illustContainer->visible && !chars_.empty();
    // The previous page's fade took the panel down with the text, so it has to be restored here.
    art_.veil->alpha = 1;

    end_txt->setText("");
    end_txt->alpha = 1;
    shown_.clear();
    typed = 0;
    pauseCnt = FPS;
}

double EndingMovie::fitPage(const std::string& text, double top, double bottom) {
    struct Set {
        double size, leading;
    };
    // The design's size and spacing first; the smallest still reads easily on a phone.
    const plat::TextFormat design = movieart::textFormat(ending);
    const Set sets[] = {{design.size, design.leading}, {design.size, 4}, {24, 4}, {22, 4}, {theme::TEXT_MIN, 3}};
    double h = 0;
    // Stops at the first set that fits, against 816 units for a middle page or 266 for a lower
    // one. If none fits, the last set stays and the returned height exceeds the room. Each set
    // needs a new layout, since size changes the line widths.
    for (const Set& s : sets) {
        plat::TextFormat f = design;
        f.size = s.size;
        f.leading = s.leading;
        end_txt->setFormat(f);
        measure_->setFormat(f);
        layoutLine(text);
        std::string full;
        for (size_t i = 0; i < chars_.size(); ++i) full += (softBreak_[i] ? "\n" : "") + chars_[i];
        end_txt->setText(full);
        h = end_txt->textHeight();
        if (h + 4 <= bottom - top) break;
    }
    return h;
}

void EndingMovie::layoutLine(const std::string& text) {
    chars_ = codePoints(text);
    softBreak_.assign(chars_.size(), false);
    std::u32string u;
    u.reserve(chars_.size());
    for (const auto& c : chars_) u.push_back(decode(c));
    const auto kinds = plat::phrase::breaks(u);
    auto width = [&](size_t a, size_t b) {
        std::string s;
        for (size_t i = a; i < b; ++i) s += chars_[i];
        measure_->setText(s);
        return measure_->textWidth();
    };
    size_t para = 0;
    // softBreak_[i] means a break before character i. The page is handled paragraph by paragraph
    // between its own line breaks.
    while (para <= chars_.size()) {
        size_t end = para;
        while (end < chars_.size() && chars_[end] != "\n") ++end;
        size_t start = para;
        while (start < end && width(start, end) > TEXT_WIDTH) {
            // The longest run from `start` that fits, then the best place to break before it.
            size_t lo = start + 1, hi = end;
            while (lo < hi) {
                // Rounding up guarantees progress: with lo 4 and hi 5, mid must be 5, or lo = mid
                // would repeat forever.
                size_t mid = (lo + hi + 1) / 2;
                if (width(start, mid) <= TEXT_WIDTH) lo = mid;
                else hi = mid - 1;
            }
            size_t cut = plat::phrase::lineEnd(kinds, start, lo, end);
            // A break position outside the paragraph's interior is replaced by the widest run that
            // fits, at least one character, so the loop moves on.
            if (cut <= start || cut >= end) cut = std::max(start + 1, lo);
            // One character wider than the limit ends up here; marking `end` would double the
            // paragraph's own break or index past the vector.
            if (cut >= end) break;
            softBreak_[cut] = true;
            start = cut;
        }
        para = end + 1;
    }
}

void EndingMovie::typeOne() {
    const size_t i = size_t(typed);
    // The added break arrives together with the character after it, so it takes no frame of its
    // own. Callers must ensure typed < lineLength().
    if (softBreak_[i]) shown_ += "\n";
    shown_ += chars_[i];
    ++typed;
    if (chars_[i] == "」") pauseCnt = PAUSE_KAGI;
    else if (chars_[i] == "\n") pauseCnt = PAUSE_BREAK;
    showTyped();
}

// Leaves pauseCnt and okFlg alone: _loop() allows advancing once the running pause is over, so a
// tap before then just lands here again.
void EndingMovie::typeRest() {
    while (typed < lineLength()) {
        const size_t i = size_t(typed++);
        if (softBreak_[i]) shown_ += "\n";
        shown_ += chars_[i];
    }
    showTyped();
}

void EndingMovie::showTyped() { end_txt->setText(shown_); }
