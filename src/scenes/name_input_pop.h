#pragma once
// The name keyboard: the game's own kana keyboard on which the heroine's family name and given
// name (at most five kana each) are entered. Used by the name scene on the first run and by the
// game scene for the settings popup.
//
// Eleven rows of five keys scroll vertically in a masked view; a mode key switches the keys
// between hiragana and katakana, the voiced and semi-voiced keys change the last kana typed, the
// delete key drops it. The name in the selected box is held as entries (mode, row, column) and
// the box text is rebuilt from them. The decide key opens a confirmation dialog whose ok button
// stores the names in the save record and raises _finish_flg; the popup offers no cancel.
//
// Its look lives in name_input_art.cpp; this file only addresses the named parts.
// Create with plat::make<Input_Pop>() (touch registration needs shared elements).
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"
#include "scenekit/scene_context.h"

class Input_Pop;
class MyScroll;

// One row of five keys btn1 .. btn5, each with a text char_txt.
class OneLine : public plat::Sprite {
public:
    // Builds the keys (art) and registers their taps. The owner must outlive the row.
    OneLine(Input_Pop* owner, int row);
    ~OneLine() override;

    void isHira();  // the keys show and report plain hiragana
    void isKata();  // the keys show and report plain katakana
    void registerTaps();

    Input_Pop* owner = nullptr;
    int row = 0;
    std::string mode = "かな";
    std::shared_ptr<plat::Sprite> btn[5];
    std::shared_ptr<plat::TextField> char_txt[5];

private:
    void show();
    void onKey(int n, plat::Event& e);
};

class Input_Pop : public plat::Sprite {
public:
    // The six entry modes: the table a character is read from.
    static constexpr const char* HIRA = "かな";
    static constexpr const char* DAKU_HIRA = "だくかな";
    static constexpr const char* HANDAKU_HIRA = "はんだくかな";
    static constexpr const char* KATA = "カナ";
    static constexpr const char* DAKU_KATA = "ダクカナ";
    static constexpr const char* HANDAKU_KATA = "ハンダクカナ";
    static constexpr int ROWS = 11;
    static constexpr int COLUMNS = 5;
    static constexpr int NAME_KANA_MAX = 5;
    static constexpr int SEMI_VOICED_ROW = 5;
    static constexpr double ROW_GAP = 25;  // between two key rows
    static constexpr double ROW_TOP = 10;  // above the first row

    struct Entry {
        std::string mode;
        int row = 0;
        int column = 0;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    explicit Input_Pop(SceneContext& ctx);
    ~Input_Pop() override;

    SceneContext& ctx;

    // Opens the popup: shown, keys scrolled to the first row and in katakana, entries cleared.
    void _start();
    // Pre-fills both boxes from the save record and selects the family-name box.
    void arakazime();
    // Once per frame while open: the key scroll, the caret, the scroll indicator.
    void _loop();
    // Releases the tap registrations of the popup and its rows and stops the key scroll.
    void _remove();
    // A key row reports a tapped key.
    void _outPutString(const std::string& mode, int row, int column);

    // ---- state ----
    std::vector<Entry> stringsDataArray;       // entries of the selected box
    std::vector<std::string> nameStringArray;  // its characters
    int selectBox = 0;                         // 1 family name, 2 given name, 0 before the pre-fill
    std::string kanaMode = KATA;               // what the keys show and typed entries get
    bool startFlg = false;                     // key input allowed
    bool input_siteru = false;                 // the decide key acts
    bool endFlg = false;                       // blocks a second confirmation
    int _finish_flg = 0;                       // 1 once a name is confirmed; the owner clears it
    plat::Point pressPoint;                    // stage position of the last press in the popup

    // ---- named parts (made by the art) ----
    struct Parts {
        std::shared_ptr<plat::Clip> myoziBox, namaeBox;  // frame 1 idle, frame 2 selected
        std::shared_ptr<plat::TextField> myoziText, namaeText;
        std::shared_ptr<plat::TextField> myoziDummy, namaeDummy;  // the placeholders (name_dummy)
        std::shared_ptr<plat::Clip> myoziCaret, namaeCaret;    // blinking carets
        std::shared_ptr<plat::Clip> kana_btn;  // frame 1 keys in katakana, frame 2 in hiragana
        std::shared_ptr<plat::Sprite> fullup_btn, halfup_btn, delete_btn, decide_btn;
        std::shared_ptr<plat::Sprite> keyContent;  // the scrolling content the rows live in
        std::shared_ptr<plat::Shape> keyView;      // its mask
        std::shared_ptr<plat::Shape> fadeTop, fadeBottom;  // shown while more keys lie beyond
        std::shared_ptr<plat::Shape> scrollThumb;           // the scroll indicator
        double thumbTop = 0, thumbTravel = 0;
        std::shared_ptr<plat::Sprite> _checkDialog;
        std::shared_ptr<plat::Clip> nameHaikei;  // frame = the man chosen first
        std::shared_ptr<plat::TextField> check_txt;
        std::shared_ptr<plat::Sprite> ok_btn, no_btn;
    };
    Parts parts;
    std::vector<std::shared_ptr<OneLine>> lines;
    std::unique_ptr<MyScroll> scroll;

    // ---- the key tables ----
    // The character of an entry ("" for an entry outside the tables).
    static std::string charOf(const Entry& e);
    // A name cut into entries by where its characters stand in the key tables (characters found
    // nowhere are left out). No length limit.
    static std::vector<Entry> parseName(const std::string& name);
    // The plain character shown on a key.
    static std::string keyChar(bool katakana, int row, int column);
    // The mode after the voiced key / the semi-voiced key (unchanged when there is no change).
    static std::string voicedOf(const std::string& mode);
    static std::string semiVoicedOf(const std::string& mode);

    // The text of a box (1 or 2) with half-width spaces removed.
    std::string boxName(int box) const;
    bool dummyShown(int box) const;
    bool dialogShown() const;

private:
    void registerTaps();
    void selectBoxFrames(int box);
    void forceKata();
    void setMode(const std::string& mode);
    void parseInto(const std::string& name);
    void rewriteBox();
    void showDummy(int box, bool shown);
    void layoutBox(int box);
    bool isDrag(const plat::DisplayObject& key, plat::Point release) const;
    void onBox(int box);
    void onMode();
    void onVoiced();
    void onSemiVoiced();
    void onDelete();
    void onDecide(plat::Event& e);
    void onOk(plat::Event& e);
    void onNo(plat::Event& e);
    void playSE(const char* name);

    bool registered_ = false;
};

// name_input_art.cpp: the look of the popup and of a key row.
void buildInputPopArt(Input_Pop& pop, Input_Pop::Parts& parts);
void buildOneLineArt(OneLine& line);
// Places a box's caret after its text (or before its placeholder) and shows it while selected.
void layoutNameBoxArt(plat::Clip& box, plat::TextField& text, plat::TextField& dummy, plat::Clip& caret);
