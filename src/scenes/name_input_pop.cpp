/*
 * Runs a popup in which a family name and a given name are typed on a scrolling kana keyboard,
 * confirmed in a dialog and saved. The selected box is edited as a list of entries, each a mode,
 * row and column, and its text is rebuilt from that list after each change. Selecting the other
 * box parses its text back into entries, so one list serves both. The owner calls _start, then
 * arakazime, which needs the cleared list and fills it from the save data, then _loop to keep the
 * scroll moving, and _remove to detach the taps.
 */
#include "scenes/name_input_pop.h"

#include <algorithm>
#include <cmath>

#include "lib/my_click_manager.h"
#include "lib/my_scroll.h"
#include "lib/my_util.h"
#include "lib/sound_master.h"
#include "persistence/my_file_object.h"
#include "lib/sound_master.h"
#include "persistence/save_keys.h"

namespace {

// The key tables, one text line per row with the five kana separated by tabs. The voiced tables
// differ from the plain ones only in rows 1, 2, 3 and 5; the semi-voiced ones belong to row 5.
constexpr const char* kHiraRows[Input_Pop::ROWS] = {
    "あ\tい\tう\tえ\tお", "か\tき\tく\tけ\tこ", "さ\tし\tす\tせ\tそ", "た\tち\tつ\tて\tと",
    "な\tに\tぬ\tね\tの", "は\tひ\tふ\tへ\tほ", "ま\tみ\tむ\tめ\tも", "や\tゆ\tよ\tわ\tん",
    "ら\tり\tる\tれ\tろ", "ゃ\tゅ\tょ\tっ\tを", "ぁ\tぃ\tぅ\tぇ\tぉ"};
constexpr const char* kDakuHiraRows[Input_Pop::ROWS] = {
    "あ\tい\tう\tえ\tお", "が\tぎ\tぐ\tげ\tご", "ざ\tじ\tず\tぜ\tぞ", "だ\tぢ\tづ\tで\tど",
    "な\tに\tぬ\tね\tの", "ば\tび\tぶ\tべ\tぼ", "ま\tみ\tむ\tめ\tも", "や\tゆ\tよ\tわ\tん",
    "ら\tり\tる\tれ\tろ", "ゃ\tゅ\tょ\tっ\tを", "ぁ\tぃ\tぅ\tぇ\tぉ"};
constexpr const char* kKataRows[Input_Pop::ROWS] = {
    "ア\tイ\tウ\tエ\tオ", "カ\tキ\tク\tケ\tコ", "サ\tシ\tス\tセ\tソ", "タ\tチ\tツ\tテ\tト",
    "ナ\tニ\tヌ\tネ\tノ", "ハ\tヒ\tフ\tヘ\tホ", "マ\tミ\tム\tメ\tモ", "ヤ\tユ\tヨ\tワ\tン",
    "ラ\tリ\tル\tレ\tロ", "ャ\tュ\tョ\tッ\tヲ", "ァ\tィ\tゥ\tェ\tォ"};
constexpr const char* kDakuKataRows[Input_Pop::ROWS] = {
    "ア\tイ\tウ\tエ\tオ", "ガ\tギ\tグ\tゲ\tゴ", "ザ\tジ\tズ\tゼ\tゾ", "ダ\tヂ\tヅ\tデ\tド",
    "ナ\tニ\tヌ\tネ\tノ", "バ\tビ\tブ\tベ\tボ", "マ\tミ\tム\tメ\tモ", "ヤ\tユ\tヨ\tワ\tン",
    "ラ\tリ\tル\tレ\tロ", "ャ\tュ\tョ\tッ\tヲ", "ァ\tィ\tゥ\tェ\tォ"};
constexpr const char* kHandakuHira = "ぱ\tぴ\tぷ\tぺ\tぽ";
constexpr const char* kHandakuKata = "パ\tピ\tプ\tペ\tポ";

using Grid = std::vector<MyUtil::Row>;

// The grids hold ROWS by COLUMNS cells and the semi-voiced rows COLUMNS cells. The field order
// matters: tables() fills the struct by position, and since the grids share one type, swapping two
// of them would still compile.
struct KeyTables {
    Grid hira, dakuHira, kata, dakuKata;
    MyUtil::Row handakuHira, handakuKata;
};

// The resize guarantees COLUMNS cells, padding a short line with empty strings, so the lookups can
// index by column without checking the row's length.
MyUtil::Row cells(const char* line) {
    MyUtil::Row r = MyUtil::textFieldToArray(line, "\t", 0);
    r.resize(Input_Pop::COLUMNS);
    return r;
}

Grid grid(const char* const (&rows)[Input_Pop::ROWS]) {
    Grid g;
    for (const char* line : rows) g.push_back(cells(line));
    return g;
}

// The tables are split once, on the first call, and the reference stays valid for later callers
// because the object is a function-local static.
const KeyTables& tables() {
    static const KeyTables t{grid(kHiraRows), grid(kDakuHiraRows), grid(kKataRows), grid(kDakuKataRows),
                          cells(kHandakuHira), cells(kHandakuKata)};
    return t;
}

bool inRange(int row, int column) {
    return row >= 0 && row < Input_Pop::ROWS && column >= 0 && column < Input_Pop::COLUMNS;
}

std::vector<std::string> characters(const std::string& s) { return MyUtil::characters(s); }

std::string noSpaces(const std::string& s) { return MyUtil::xReplace(s, " ", ""); }

}  // namespace

// ---- OneLine -------------------------------------------------------------------------------

OneLine::OneLine(Input_Pop* owner_, int row_) : owner(owner_), row(row_) {
    buildOneLineArt(*this);
    show();
    registerTaps();
}

// The tap handlers capture this row, so they must be gone before it is. The click manager is
// reached through owner, which means a row must not outlive its popup.
OneLine::~OneLine() {
    for (auto& b : btn) owner->ctx.click().removeEventListener(b.get());
}

void OneLine::registerTaps() {
    MyClickManager& c = owner->ctx.click();
    // The handler takes n by value, counting from 1, and onKey turns it into a column from 0.
    for (int n = 1; n <= Input_Pop::COLUMNS; ++n)
        if (btn[n - 1]) c.addEventListener(btn[n - 1].get(), [this, n](plat::Event& e) { onKey(n, e); });
}

void OneLine::isHira() {
    mode = Input_Pop::HIRA;
    show();
}

void OneLine::isKata() {
    mode = Input_Pop::KATA;
    show();
}

void OneLine::show() {
    bool kata = mode == Input_Pop::KATA;
    for (int c = 0; c < Input_Pop::COLUMNS; ++c)
        if (char_txt[c]) char_txt[c]->setText(Input_Pop::keyChar(kata, row, c));
}

// Compares the release with the press point that the popup records on each mouse down. Distances
// are truncated first: on a key row 60 high, a vertical move of 29.9 counts as 29 and passes,
// while 30.2 counts as 30 and is dropped. Both axes must pass.
void OneLine::onKey(int n, plat::Event& e) {
    if (!owner) return;
    // A release far from the press was a drag of the keys: ignored without a sound.
    double dx = std::trunc(std::fabs(e.stagePoint.x - owner->pressPoint.x));
    double dy = std::trunc(std::fabs(e.stagePoint.y - owner->pressPoint.y));
    if (!(dx < width() / 2 && dy < height() / 2)) return;
    owner->_outPutString(mode, row, n - 1);
}

// ---- the key tables ------------------------------------------------------------------------

std::string Input_Pop::keyChar(bool katakana, int row, int column) {
    if (!inRange(row, column)) return "";
    return (katakana ? tables().kata : tables().hira)[size_t(row)][size_t(column)];
}

// Turns an entry into its character, the reverse of parseName. The semi-voiced modes are handled
// before the row check because they have a single row and ignore e.row. An unknown mode or a
// position outside the table gives an empty string.
std::string Input_Pop::charOf(const Entry& e) {
    const KeyTables& t = tables();
    if (e.column < 0 || e.column >= COLUMNS) return "";
    auto c = size_t(e.column);
    if (e.mode == HANDAKU_HIRA) return t.handakuHira[c];
    if (e.mode == HANDAKU_KATA) return t.handakuKata[c];
    if (!inRange(e.row, e.column)) return "";
    auto r = size_t(e.row);
    if (e.mode == HIRA) return t.hira[r][c];
    if (e.mode == DAKU_HIRA) return t.dakuHira[r][c];
    if (e.mode == KATA) return t.kata[r][c];
    if (e.mode == DAKU_KATA) return t.dakuKata[r][c];
    return "";
}

// Rebuilds entries from stored or displayed text, so that the voicing and delete keys work on it
// as if it had just been typed. For example, ガ is not found in the hiragana tables or plain
// katakana, and becomes DAKU_KATA, row 1, column 0.
std::vector<Input_Pop::Entry> Input_Pop::parseName(const std::string& name) {
    const KeyTables& t = tables();
    std::vector<Entry> out;
    auto findIn = [](const Grid& g, const std::string& ch, int& row, int& col) {
        for (int r = 0; r < ROWS; ++r)
            for (int c = 0; c < COLUMNS; ++c)
                if (g[size_t(r)][size_t(c)] == ch) {
                    row = r;
                    col = c;
                    return true;
                }
        return false;
    };
    auto findSemi = [](const MyUtil::Row& semi, const std::string& ch, int& col) {
        for (int c = 0; c < COLUMNS; ++c)
            if (semi[size_t(c)] == ch) {
                col = c;
                return true;
            }
        return false;
    };
    for (const std::string& ch : characters(name)) {
        int r = 0, c = 0;
        // Plain tables are tried before voiced ones because rows without a voiced form are
        // identical in both: あ matches here and becomes HIRA. The semi-voiced rows carry no row
        // number, so SEMI_VOICED_ROW is supplied, which lets a later mode change find は from ぱ.
        if (findIn(t.hira, ch, r, c)) out.push_back({HIRA, r, c});
        else if (findIn(t.dakuHira, ch, r, c)) out.push_back({DAKU_HIRA, r, c});
        else if (findSemi(t.handakuHira, ch, c)) out.push_back({HANDAKU_HIRA, SEMI_VOICED_ROW, c});
        else if (findIn(t.kata, ch, r, c)) out.push_back({KATA, r, c});
        else if (findIn(t.dakuKata, ch, r, c)) out.push_back({DAKU_KATA, r, c});
        else if (findSemi(t.handakuKata, ch, c)) out.push_back({HANDAKU_KATA, SEMI_VOICED_ROW, c});
        // Any other character has no key: it is left out.
    }
    return out;
}

// Toggles between plain and voiced, and takes semi-voiced straight to voiced: か gives が and then か
// again, while ぱ gives ば. The script never changes. On rows without voiced forms the mode still
// flips, but the character looks the same.
std::string Input_Pop::voicedOf(const std::string& m) {
    if (m == HIRA || m == HANDAKU_HIRA) return DAKU_HIRA;
    if (m == DAKU_HIRA) return HIRA;
    if (m == KATA || m == HANDAKU_KATA) return DAKU_KATA;
    if (m == DAKU_KATA) return KATA;
    return m;
}

// The counterpart for semi-voiced kana: は and ば both give ぱ, and ぱ goes back to は. It doesn't know
// the row, so onSemiVoiced has to check that first.
std::string Input_Pop::semiVoicedOf(const std::string& m) {
    if (m == HANDAKU_HIRA) return HIRA;
    if (m == HANDAKU_KATA) return KATA;
    if (m == HIRA || m == DAKU_HIRA) return HANDAKU_HIRA;
    if (m == KATA || m == DAKU_KATA) return HANDAKU_KATA;
    return m;
}

// ---- building ------------------------------------------------------------------------------

Input_Pop::Input_Pop(SceneContext& ctx) : ctx(ctx) {
    name = "inputPop";
    buildInputPopArt(*this, parts);

    // 1. The eleven rows inside the masked scroll content, all in hiragana at first.
    for (int i = 0; i < ROWS; ++i) {
        auto line = plat::make<OneLine>(this, i);
        line->name = "oneLine" + std::to_string(i);
        double h = line->height();
        line->x = 0;
        // y is the centre of the row, hence the half height. With h 60, ROW_GAP 10 and ROW_TOP 20,
        // the first rows would be centred at 50, 120 and 190, and the eleventh at 750, which puts
        // the bottom computed below at 800.
        line->y = i * (h + ROW_GAP) + h / 2 + ROW_TOP;
        parts.keyContent->addChild(line.get());
        lines.push_back(line);
    }
    // The content's own extent: the rows plus the same margin below the last one.
    if (!lines.empty()) {
        double bottom = lines.back()->y + lines.back()->height() / 2 + ROW_TOP;
        auto& g = parts.keyContent->graphics;
        plat::Rect view = parts.keyView->getBounds(parts.keyContent.get());
        // Alpha 0 keeps the rectangle invisible; it is there only for its size, and is drawn
        // before the scroll object is created on this content.
        g.beginFill(0, 0);
        g.drawRect(view.x, 0, view.width, bottom);
        g.endFill();
    }
    scroll = std::make_unique<MyScroll>(parts.keyContent.get());

    // The press point: every press anywhere in the popup.
    addEventListener(plat::ev::MOUSE_DOWN, [this](plat::Event& e) { pressPoint = e.stagePoint; }, this);

    // 2. Taps.
    registerTaps();
    // 3. The dialog starts hidden.
    parts._checkDialog->visible = false;
    // Zero matches neither box, so both are put on their unselected frame.
    selectBoxFrames(0);
    showDummy(1, true);
    showDummy(2, true);
}

Input_Pop::~Input_Pop() {
    // Handlers in both the click manager and the popup's own event list capture this object, so
    // each list is cleared here.
    ctx.click().removeEventListenerAll(this);
    removeListenersOf(this);
}

void Input_Pop::registerTaps() {
    MyClickManager* c = &ctx.click();
    c->addEventListener(parts.fullup_btn.get(), [this](plat::Event&) { onVoiced(); });
    c->addEventListener(parts.halfup_btn.get(), [this](plat::Event&) { onSemiVoiced(); });
    c->addEventListener(parts.delete_btn.get(), [this](plat::Event&) { onDelete(); });
    c->addEventListener(parts.kana_btn.get(), [this](plat::Event&) { onMode(); });
    plat::Sprite* decide = parts.decide_btn.get();
    // The decide key shrinks while held. Its size is restored both by the out handler and at the
    // top of onDecide, since a press can end either way.
    c->addEventListenerDownUp(
        decide, [decide](plat::Event&) { decide->scaleX = decide->scaleY = 0.95; },
        [this](plat::Event& e) { onDecide(e); });
    c->addEventListenerOut(decide, [decide](plat::Event&) { decide->scaleX = decide->scaleY = 1; });
    c->addEventListener(parts.ok_btn.get(), [this](plat::Event& e) { onOk(e); });
    c->addEventListener(parts.no_btn.get(), [this](plat::Event& e) { onNo(e); });
    c->addEventListener(parts.myoziBox.get(), [this](plat::Event&) { onBox(1); });
    c->addEventListener(parts.namaeBox.get(), [this](plat::Event&) { onBox(2); });
    c->setDownMeido(parts.myoziBox.get(), 0);
    c->setDownMeido(parts.namaeBox.get(), 0);
    for (auto& line : lines) line->registerTaps();
    registered_ = true;
}

// ---- the owner's operations ----------------------------------------------------------------

void Input_Pop::_start() {
    // The constructor has already registered the taps, so this only acts when _remove has detached
    // them.
    if (!registered_) registerTaps();
    // 1. Shown, the keys back at the first row.
    visible = true;
    scroll->mouseDownFlg = 0;
    scroll->zeroFlg = 0;
    scroll->loopMovementY = scroll->movementY = 0;
    scroll->checkMySize();
    scroll->OrderDepth(1);
    scroll->_start();
    // 2. A fresh start.
    stringsDataArray.clear();
    nameStringArray.clear();
    startFlg = true;
    endFlg = false;
    parts._checkDialog->visible = false;
    parts.decide_btn->scaleX = parts.decide_btn->scaleY = 1;
    // 3. The dialog's background is the first man's.
    parts.nameHaikei->gotoAndStop(int(ctx.so().data.get(savekey::lineOrderArray).get(1).asInt()));
    // 4. Katakana keys.
    forceKata();
    // Places the scroll thumb and fades at once, without waiting for the owner's first _loop call.
    _loop();
}

// Loads the saved names into the boxes and enables the decide key. It must follow _start: the
// family name's entries are left in the list, and _start would empty it, after which onDecide
// refuses.
void Input_Pop::arakazime() {
    // 1. Placeholders away; the decide key acts.
    showDummy(1, false);
    showDummy(2, false);
    input_siteru = true;
    const plat::Value& names = ctx.so().data.get(savekey::playerName);
    auto stored = [&](int i) { return names.get(i).asString(); };
    // 2. The given name first.
    selectBox = 2;
    stringsDataArray.clear();
    parseInto(stored(2));
    // 3. Then the family name, which stays selected.
    stringsDataArray.clear();
    selectBox = 1;
    parseInto(stored(1));
    // A box left empty (a damaged record) shows its placeholder, so that it blocks the decide key.
    for (int b = 1; b <= 2; ++b)
        if (boxName(b).empty()) showDummy(b, true);
    // 4. Frames.
    selectBoxFrames(1);
}

void Input_Pop::_loop() {
    if (!scroll) return;
    scroll->play_loop();
    // A percentage of 1 puts the thumb at thumbTop, and 0 puts it thumbTravel lower.
    parts.scrollThumb->y = parts.thumbTop + parts.thumbTravel * (1 - scroll->getNowPercent());
    double y = parts.keyContent->y;
    // Each fade grows over the first 24 units away from its end of the scroll range: at MAX_Y the
    // top fade is invisible, 12 below it is at 0.5, and from 24 on it is fully shown.
    parts.fadeTop->alpha = std::clamp((scroll->MAX_Y - y) / 24, 0.0, 1.0);
    parts.fadeBottom->alpha = std::clamp((y - scroll->MIN_Y) / 24, 0.0, 1.0);
}

void Input_Pop::_remove() {
    ctx.click().removeEventListenerAll(this);
    // Makes the next _start register the taps again.
    registered_ = false;
    if (scroll) {
        scroll->_stop();
        scroll->mouseDownFlg = 0;
    }
}

// ---- boxes ---------------------------------------------------------------------------------

std::string Input_Pop::boxName(int box) const {
    const auto& t = box == 1 ? parts.myoziText : parts.namaeText;
    return t ? noSpaces(t->text()) : std::string();
}

bool Input_Pop::dummyShown(int box) const {
    const auto& d = box == 1 ? parts.myoziDummy : parts.namaeDummy;
    return d && d->visible;
}

bool Input_Pop::dialogShown() const { return parts._checkDialog && parts._checkDialog->visible; }

void Input_Pop::selectBoxFrames(int box) {
    parts.myoziBox->gotoAndStop(box == 1 ? 2 : 1);
    parts.namaeBox->gotoAndStop(box == 2 ? 2 : 1);
    layoutBox(1);
    layoutBox(2);
}

void Input_Pop::layoutBox(int box) {
    if (box == 1) layoutNameBoxArt(*parts.myoziBox, *parts.myoziText, *parts.myoziDummy, *parts.myoziCaret);
    else if (box == 2) layoutNameBoxArt(*parts.namaeBox, *parts.namaeText, *parts.namaeDummy, *parts.namaeCaret);
}

// Besides guiding the user, a visible placeholder marks the box as empty: onDecide refuses while
// either one is shown. Code that empties or fills a box must therefore keep it in step.
void Input_Pop::showDummy(int box, bool shown) {
    auto& d = box == 1 ? parts.myoziDummy : parts.namaeDummy;
    if (box != 1 && box != 2) return;
    d->visible = shown;
    layoutBox(box);
}

// Parsing a name into the entries of the selected box; an empty name leaves the box alone.
void Input_Pop::parseInto(const std::string& n) {
    if (n.empty()) return;
    stringsDataArray = parseName(n);
    rewriteBox();
}

// Rebuilds the whole text from the entries, so changing the last entry's mode or removing it needs
// no string editing, which would be awkward with multibyte kana. With no box selected, no text is
// written.
void Input_Pop::rewriteBox() {
    nameStringArray.clear();
    std::string text;
    for (const Entry& e : stringsDataArray) {
        nameStringArray.push_back(charOf(e));
        text += nameStringArray.back();
    }
    if (selectBox == 1) parts.myoziText->setText(text);
    else if (selectBox == 2) parts.namaeText->setText(text);
    layoutBox(selectBox);
}

// ---- keys ----------------------------------------------------------------------------------

void Input_Pop::playSE(const char* se) {
    ctx.sound().playSE(se);
}

// The mode passed by the row is ignored in favour of kanaMode, which setMode keeps equal to it. In
// katakana, row 1 and column 2 add ク. The limit counts entries, not bytes, and keys are refused
// until _start has set startFlg.
void Input_Pop::_outPutString(const std::string& /*mode*/, int row, int column) {
    if (int(stringsDataArray.size()) >= NAME_KANA_MAX || !startFlg || !inRange(row, column) || selectBox == 0) {
        playSE("SE_CANCEL");
        return;
    }
    playSE("SE_CLICK");
    stringsDataArray.push_back({kanaMode, row, column});
    showDummy(selectBox, false);
    rewriteBox();
}

void Input_Pop::onBox(int box) {
    playSE("SE_CLICK");
    selectBox = box;
    selectBoxFrames(box);
    // Drops the previous box's entries first, because parseInto leaves the list alone when the new
    // box is empty.
    stringsDataArray.clear();
    parseInto(boxName(box));
}

// Changes the key labels and the mode of kana typed from now on. Existing entries keep their own
// mode, so a name can mix both scripts. kanaMode is only ever given HIRA or KATA here; voiced
// modes exist in entries alone.
void Input_Pop::setMode(const std::string& m) {
    kanaMode = m;
    bool kata = m == KATA;
    for (auto& line : lines) {
        if (kata) line->isKata();
        else line->isHira();
    }
    parts.kana_btn->gotoAndStop(kata ? 1 : 2);
}

void Input_Pop::forceKata() { setMode(KATA); }

void Input_Pop::onMode() {
    playSE("SE_CLICK");
    setMode(kanaMode == HIRA ? KATA : HIRA);
}

void Input_Pop::onVoiced() {
    if (stringsDataArray.empty()) {
        playSE("SE_CANCEL");
        return;
    }
    playSE("SE_CLICK");
    Entry& last = stringsDataArray.back();
    last.mode = voicedOf(last.mode);
    rewriteBox();
}

void Input_Pop::onSemiVoiced() {
    if (stringsDataArray.empty()) {
        playSE("SE_CANCEL");
        return;
    }
    playSE("SE_CLICK");
    Entry& last = stringsDataArray.back();
    // charOf ignores the row for semi-voiced modes, so without this check か would turn into ぱ.
    // Other rows keep their character, although the click has already sounded.
    if (last.row != SEMI_VOICED_ROW) return;
    last.mode = semiVoicedOf(last.mode);
    rewriteBox();
}

void Input_Pop::onDelete() {
    if (stringsDataArray.empty()) {
        playSE("SE_CANCEL");
        return;
    }
    playSE("SE_CLICK");
    stringsDataArray.pop_back();
    rewriteBox();
    // Brings the placeholder back with the last kana gone, which also blocks the decide key.
    if (stringsDataArray.empty()) showDummy(selectBox, true);
}

// ---- decide and the dialog -----------------------------------------------------------------

// A release that moved more than the key's width across and more than its height down or up.
bool Input_Pop::isDrag(const plat::DisplayObject& key, plat::Point release) const {
    double dx = std::fabs(release.x - pressPoint.x), dy = std::fabs(release.y - pressPoint.y);
    return dx > key.width() && dy > key.height();
}

void Input_Pop::onDecide(plat::Event& e) {
    parts.decide_btn->scaleX = parts.decide_btn->scaleY = 1;
    // Set by arakazime and cleared by onOk, so after a confirmed name the key stays silent until
    // names are loaded again.
    if (!input_siteru) return;
    // The entry list covers only the selected box; the two placeholder checks make sure that the
    // other one is filled too.
    if (isDrag(*parts.decide_btn, e.stagePoint) || stringsDataArray.empty() || dummyShown(1) || dummyShown(2)) {
        playSE("SE_CANCEL");
        return;
    }
    parts.check_txt->setText(boxName(1) + " " + boxName(2));
    // Moves the dialog to the last child index so that it is drawn above the rest of the popup.
    setChildIndex(parts._checkDialog.get(), numChildren() - 1);
    parts._checkDialog->visible = true;
    playSE("SE_CLICK");
}

void Input_Pop::onNo(plat::Event& e) {
    if (isDrag(*parts.no_btn, e.stagePoint)) {
        playSE("SE_CANCEL");
        return;
    }
    // Entries, texts and the selected box are untouched, so typing continues where it stopped.
    parts._checkDialog->visible = false;
    playSE("SE_CLICK");
}

// Saves both names and closes the input. Clearing startFlg makes the keys refuse until _start, and
// clearing input_siteru disables the decide key until arakazime.
void Input_Pop::onOk(plat::Event& e) {
    if (isDrag(*parts.ok_btn, e.stagePoint)) {
        playSE("SE_CANCEL");
        return;
    }
    if (endFlg) return;
    playSE("SE_CLICK");
    endFlg = true;
    input_siteru = false;
    startFlg = false;
    parts._checkDialog->visible = false;
    _finish_flg = 1;
    // Index 1 is the family name and 2 the given name, the same order arakazime reads. Both are
    // written before the single flush, so they are saved together.
    ctx.so().data[savekey::playerName][1] = boxName(1);
    ctx.so().data[savekey::playerName][2] = boxName(2);
    ctx.so().flush();
    // Ready for the next opening; the box texts stay.
    endFlg = false;
    stringsDataArray.clear();
    nameStringArray.clear();
    parts._checkDialog->visible = false;
    forceKata();
}
