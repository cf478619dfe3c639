// The name keyboard driven through taps on the stage: typing, the five-kana limit, the voiced and
// semi-voiced keys, hiragana/katakana, delete, placeholders, the pre-fill and the dialog.
#include <cmath>

#include "name_test_rig.h"

using name_test::Rig;

namespace {

// Key positions (row, column) of the kana the tests type.
struct Key {
    int row, column;
};
constexpr Key kKa{1, 0}, kHa{5, 0}, kA{0, 0}, kMi{6, 1}, kNa{4, 0}, kTo{3, 4}, kYu{7, 1}, kI{0, 1}, kSa{2, 0};

}  // namespace

TEST(NameKeyboard, ATypedNameIsConfirmedStoredAndLeadsToTheTitle) {
    Rig rig;
    rig.openKeyboard();
    Input_Pop& pop = rig.pop();
    // Pre-filled, the family box selected; the keys in katakana.
    EXPECT_EQ(rig.boxText(1), "ほしの");
    EXPECT_EQ(rig.boxText(2), "ひなた");
    EXPECT_EQ(pop.kanaMode, Input_Pop::KATA);

    rig.clearBox();
    EXPECT_TRUE(pop.dummyShown(1));
    for (Key k : {kMi, kNa, kTo}) rig.tapKey(k.row, k.column);
    EXPECT_EQ(rig.boxText(1), "ミナト");
    EXPECT_FALSE(pop.dummyShown(1));
    EXPECT_EQ(rig.lastSound(), "SE_CLICK");

    rig.box(2);
    EXPECT_EQ(pop.parts.namaeBox->currentFrame(), 2);
    EXPECT_EQ(pop.parts.myoziBox->currentFrame(), 1);
    rig.clearBox();
    rig.modeKey();
    for (Key k : {kYu, kI}) rig.tapKey(k.row, k.column);
    EXPECT_EQ(rig.boxText(2), "ゆい");
    EXPECT_EQ(rig.boxText(1), "ミナト");  // the other box keeps its text

    rig.decide();
    ASSERT_TRUE(pop.dialogShown());
    EXPECT_EQ(pop.parts.check_txt->text(), "ミナト ゆい");
    EXPECT_EQ(rig.lastSound(), "SE_CLICK");

    uint64_t writes = rig.main->so->stats().primaryStarted;
    rig.rt.tap(Rig::centre(*pop.parts.ok_btn));
    // Stored and written at once, before the scene reacts.
    EXPECT_EQ(rig.data().get("playerName").get(1).asString(), "ミナト");
    EXPECT_EQ(rig.data().get("playerName").get(2).asString(), "ゆい");
    EXPECT_TRUE(rig.main->so->isBusy() || rig.main->so->stats().primaryStarted > writes);
    EXPECT_EQ(pop._finish_flg, 1);
    EXPECT_FALSE(pop.startFlg);
    EXPECT_FALSE(pop.input_siteru);
    EXPECT_FALSE(pop.dialogShown());
    EXPECT_EQ(pop.kanaMode, Input_Pop::KATA);
    EXPECT_EQ(rig.boxText(1), "ミナト");
    // A second tap in the same moment confirms nothing more.
    uint64_t started = rig.main->so->stats().primaryStarted;
    int queued = rig.main->so->queFlg();
    rig.rt.tap(Rig::centre(*pop.parts.ok_btn));
    EXPECT_EQ(rig.main->so->stats().primaryStarted, started);
    EXPECT_EQ(rig.main->so->queFlg(), queued);
    EXPECT_EQ(rig.data().get("playerName").get(1).asString(), "ミナト");

    rig.rt.runSeconds(3);
    EXPECT_EQ(rig.sceneType(), "TitleScene");
}

TEST(NameKeyboard, ASixthKanaIsRefusedAndTheOtherBoxTakesFiveMore) {
    Rig rig;
    rig.openKeyboard();
    rig.clearBox();
    for (int i = 0; i < 5; ++i) rig.tapKey(kSa.row, i);
    EXPECT_EQ(rig.boxText(1), "サシスセソ");
    size_t before = rig.soundCount();
    rig.tapKey(kKa.row, kKa.column);
    EXPECT_EQ(rig.boxText(1), "サシスセソ");
    ASSERT_EQ(rig.soundCount(), before + 1);
    EXPECT_EQ(rig.lastSound(), "SE_CANCEL");

    rig.box(2);
    rig.clearBox();
    for (int i = 0; i < 5; ++i) rig.tapKey(kKa.row, i);
    EXPECT_EQ(rig.boxText(2), "カキクケコ");
    EXPECT_EQ(rig.boxText(1), "サシスセソ");
}

TEST(NameKeyboard, VoicedAndSemiVoicedKeysCycleTheLastKana) {
    // v = voiced key, s = semi-voiced key; after each press the box shows the next text.
    struct Case {
        const char* what;
        bool hiragana;
        Key key;
        const char* presses;
        std::vector<std::string> shown;
    } cases[] = {
        {"ka voiced twice", true, kKa, "vv", {"が", "か"}},
        {"pa by voice", true, kHa, "svs", {"ぱ", "ば", "ぱ"}},
        {"ha semi twice", true, kHa, "ss", {"ぱ", "は"}},
        {"ka semi does nothing", true, kKa, "s", {"か"}},
        {"a voiced then semi", true, kA, "vs", {"あ", "あ"}},
        {"katakana ha", false, kHa, "svss", {"パ", "バ", "パ", "ハ"}},
        {"katakana ka", false, kKa, "vsv", {"ガ", "ガ", "カ"}},
    };
    Rig rig;
    rig.openKeyboard();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rig.clearBox();
        if ((rig.pop().kanaMode == Input_Pop::HIRA) != c.hiragana) rig.modeKey();
        rig.tapKey(c.key.row, c.key.column);
        for (size_t i = 0; c.presses[i]; ++i) {
            if (c.presses[i] == 'v') rig.voiced();
            else rig.semiVoiced();
            EXPECT_EQ(rig.boxText(1), c.shown[i]) << "after press " << i + 1;
            EXPECT_EQ(rig.lastSound(), "SE_CLICK");
        }
    }
    // On an empty box both keys refuse.
    rig.clearBox();
    rig.voiced();
    EXPECT_EQ(rig.lastSound(), "SE_CANCEL");
    rig.semiVoiced();
    EXPECT_EQ(rig.lastSound(), "SE_CANCEL");
}

TEST(NameKeyboard, APreFilledPiBehavesLikeATypedOne) {
    Rig rig("ピ", "ひなた");
    rig.openKeyboard();
    ASSERT_EQ(rig.pop().stringsDataArray.size(), 1u);
    EXPECT_EQ(rig.pop().stringsDataArray[0], (Input_Pop::Entry{Input_Pop::HANDAKU_KATA, 5, 1}));
    rig.voiced();
    EXPECT_EQ(rig.boxText(1), "ビ");
    // Pre-filled again from the record (still ピ): the semi-voiced key gives ヒ.
    rig.pop()._start();
    rig.pop().arakazime();
    EXPECT_EQ(rig.boxText(1), "ピ");
    rig.semiVoiced();
    EXPECT_EQ(rig.boxText(1), "ヒ");
    // A box parsed from its text keeps the voiced cell: ビ then the semi-voiced key gives ピ.
    rig.voiced();
    rig.box(1);
    rig.semiVoiced();
    EXPECT_EQ(rig.boxText(1), "ピ");
}

TEST(NameKeyboard, TheModeKeySwitchesTheKeysAndKeepsWhatIsTyped) {
    Rig rig;
    rig.openKeyboard();
    Input_Pop& pop = rig.pop();
    EXPECT_EQ(pop.parts.kana_btn->currentFrame(), 1);
    EXPECT_EQ(pop.lines[1]->char_txt[0]->text(), "カ");
    rig.clearBox();
    rig.tapKey(kKa.row, kKa.column);
    rig.modeKey();
    EXPECT_EQ(pop.kanaMode, Input_Pop::HIRA);
    EXPECT_EQ(pop.parts.kana_btn->currentFrame(), 2);
    EXPECT_EQ(pop.lines[1]->char_txt[0]->text(), "か");
    EXPECT_EQ(pop.lines[10]->char_txt[4]->text(), "ぉ");
    rig.tapKey(kKa.row, kKa.column);
    EXPECT_EQ(rig.boxText(1), "カか");
    rig.voiced();  // the last one only
    EXPECT_EQ(rig.boxText(1), "カが");
    rig.modeKey();
    EXPECT_EQ(pop.lines[9]->char_txt[4]->text(), "ヲ");
    EXPECT_EQ(rig.boxText(1), "カが");
}

TEST(NameKeyboard, DeletingTheLastKanaShowsThePlaceholderWhichBlocksDecide) {
    Rig rig;
    rig.openKeyboard();
    Input_Pop& pop = rig.pop();
    rig.del();
    EXPECT_EQ(rig.boxText(1), "ほし");
    EXPECT_EQ(rig.lastSound(), "SE_CLICK");
    rig.del();
    rig.del();
    EXPECT_EQ(rig.boxText(1), "");
    EXPECT_TRUE(pop.dummyShown(1));
    rig.del();
    EXPECT_EQ(rig.lastSound(), "SE_CANCEL");

    // Decide refuses on the empty selected box, and still with the other box selected.
    rig.decide();
    EXPECT_EQ(rig.lastSound(), "SE_CANCEL");
    rig.box(2);
    ASSERT_EQ(pop.stringsDataArray.size(), 3u);
    rig.decide();
    EXPECT_EQ(rig.lastSound(), "SE_CANCEL");
    EXPECT_FALSE(pop.dialogShown());
    // Typing into the empty box again lets it through.
    rig.box(1);
    rig.tapKey(kA.row, kA.column);
    EXPECT_FALSE(pop.dummyShown(1));
    rig.decide();
    EXPECT_TRUE(pop.dialogShown());
    EXPECT_EQ(pop.parts.check_txt->text(), "ア ひなた");
}

TEST(NameKeyboard, ThePreFillReadsTheStoredNames) {
    struct Case {
        const char* family;
        const char* given;
        const char* box1;
        const char* box2;
        size_t entries;  // of the family box
    } cases[] = {
        {"さくら", "ぱぴぷ", "さくら", "ぱぴぷ", 3},
        {"ガブリエル", "ゆい", "ガブリエル", "ゆい", 5},
        {"なかむらさき", "ん", "なかむらさき", "ん", 6},  // no length limit when read
        {"a漢x", "みお", "", "みお", 0},                  // characters without a key are left out
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family);
        Rig rig(c.family, c.given);
        rig.openKeyboard();
        Input_Pop& pop = rig.pop();
        EXPECT_EQ(rig.boxText(1), c.box1);
        EXPECT_EQ(rig.boxText(2), c.box2);
        EXPECT_EQ(pop.stringsDataArray.size(), c.entries);
        EXPECT_EQ(pop.selectBox, 1);
        EXPECT_EQ(pop.parts.myoziBox->currentFrame(), 2);
        EXPECT_EQ(pop.parts.namaeBox->currentFrame(), 1);
        EXPECT_TRUE(pop.input_siteru);
        EXPECT_EQ(pop.dummyShown(1), std::string(c.box1).empty());
        EXPECT_FALSE(pop.dummyShown(2));
    }
    // Voiced and plain cells: な stays plain, が is voiced, ぽ is semi-voiced in row 5.
    auto e = Input_Pop::parseName("なが ぽ");
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0], (Input_Pop::Entry{Input_Pop::HIRA, 4, 0}));
    EXPECT_EQ(e[1], (Input_Pop::Entry{Input_Pop::DAKU_HIRA, 1, 0}));
    EXPECT_EQ(e[2], (Input_Pop::Entry{Input_Pop::HANDAKU_HIRA, 5, 4}));
}

TEST(NameKeyboard, TheDialogsNoGoesBackAndADraggedReleaseIsRefused) {
    Rig rig;
    rig.openKeyboard();
    Input_Pop& pop = rig.pop();
    rig.decide();
    ASSERT_TRUE(pop.dialogShown());
    EXPECT_EQ(pop.parts.check_txt->text(), "ほしの ひなた");

    // A release on no further than the key's width across and its height down from the press
    // point: a drag. (The press point is the popup's last press, here set by hand.)
    plat::Point c = Rig::centre(*pop.parts.no_btn);
    plat::Rect b = pop.parts.no_btn->getBounds(nullptr);
    rig.rt.press(c);
    pop.pressPoint = {c.x - b.width - 20, c.y - b.height - 20};
    rig.rt.release(c);
    EXPECT_EQ(rig.lastSound(), "SE_CANCEL");
    EXPECT_TRUE(pop.dialogShown());

    rig.tapPart(*pop.parts.no_btn);
    EXPECT_EQ(rig.lastSound(), "SE_CLICK");
    EXPECT_FALSE(pop.dialogShown());
    EXPECT_EQ(pop._finish_flg, 0);
    EXPECT_EQ(rig.data().get("playerName").get(1).asString(), "ほしの");
    // Editing goes on.
    rig.tapKey(kKa.row, kKa.column);
    EXPECT_EQ(rig.boxText(1), "ほしのカ");
}

TEST(NameKeyboard, AVerticalDragScrollsTheKeysAndTypesNothing) {
    Rig rig;
    rig.openKeyboard();
    Input_Pop& pop = rig.pop();
    double top = pop.parts.keyContent->y;
    plat::Point start = Rig::centre(*pop.lines[2]->btn[2]);
    size_t sounds = rig.soundCount();
    rig.rt.press(start);
    for (int dy = 8; dy <= 96; dy += 8) {
        rig.rt.move({start.x, start.y - dy});
        rig.rt.runFrames(1);
    }
    rig.rt.release({start.x, start.y - 96});
    rig.rt.runFrames(24);
    EXPECT_EQ(rig.boxText(1), "ほしの");
    EXPECT_EQ(rig.soundCount(), sounds);
    EXPECT_LT(pop.parts.keyContent->y, top - 40);
    // Opening again shows the first row, katakana keys and the family box.
    rig.modeKey();
    rig.box(2);
    pop._start();
    pop.arakazime();
    EXPECT_EQ(pop.parts.keyContent->y, top);
    EXPECT_EQ(pop.kanaMode, Input_Pop::KATA);
    EXPECT_EQ(pop.lines[0]->char_txt[0]->text(), "ア");
    EXPECT_EQ(pop.selectBox, 1);
    // Released and opened again (a host that keeps the popup): its keys answer again.
    pop._remove();
    EXPECT_FALSE(rig.main->myClickManager->hitCheck(pop.lines[0]->btn[0].get()));
    pop._start();
    pop.arakazime();
    rig.tapKey(kA.row, kA.column);
    EXPECT_EQ(rig.boxText(1), "ほしのア");
}
