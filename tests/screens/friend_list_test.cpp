// The friend list: locked and collected thumbnails from the record, the fragment heart, the
// after-story hint once, and taps on faces and endings through the list's tap test.
#include <gtest/gtest.h>

#include "lib/my_scroll.h"
#include "screens/friend_list.h"
#include "screens/friend_mc.h"
#include "screens_rig.h"

namespace {

using screens_test::Rig;

int pieces(const FriendMC& card) {
    int n = 0;
    for (int i = 1; i <= 5; ++i) n += card._heart->getChildByName("kakera" + std::to_string(i)) != nullptr;
    return n;
}

bool badged(const FriendMC& card, int e) { return card.btn[size_t(e)]->getChildByName("stoSaiseiBtn") != nullptr; }

TEST(FriendList, AFreshRecordShowsEveryEndingLocked) {
    Rig rig;
    auto list = plat::make<FriendList>(*rig.ctx);
    rig.show(list);
    list->_open();
    for (int c = 1; c <= 6; ++c) {
        const FriendMC& card = *list->friendArray[size_t(c)];
        EXPECT_EQ(card.name_txt->text(), rig.tables.getCharData(c, 3));
        EXPECT_EQ(card.hitokoto_txt->text(), rig.tables.getHitokoto(c, 6));  // still running
        for (int e = 1; e <= 5; ++e) {
            EXPECT_EQ(card.endBmp[size_t(e)], rig.pictures.getFreEnd(0, e <= 3 ? 1 : 4)) << c << " " << e;
            EXPECT_FALSE(badged(card, e));
        }
        EXPECT_EQ(pieces(card), 0);
        EXPECT_EQ(card.compSitemasu, 0);
        EXPECT_FALSE(card.btn6->isPlaying());
    }
    EXPECT_EQ(list->tutAfterFlg, 0);
}

TEST(FriendList, SeenEndingsUnlockTheirThumbnailsAndFillTheHeart) {
    Rig rig;
    plat::Value& d = rig.data();
    d[savekey::charEndComp][3][2] = 1;
    d[savekey::charEndComp][3][5] = 1;
    d[savekey::gameOverNoArray][3] = 2;
    auto list = plat::make<FriendList>(*rig.ctx);
    rig.show(list);
    list->_open();
    const FriendMC& card = *list->friendArray[3];
    EXPECT_EQ(card.hitokoto_txt->text(), rig.tables.getHitokoto(3, 2));
    for (int e = 1; e <= 5; ++e) {
        const bool seen = e == 2 || e == 5;
        EXPECT_EQ(card.endBmp[size_t(e)], seen ? rig.pictures.getFreEnd(3, e) : rig.pictures.getFreEnd(0, e <= 3 ? 1 : 4));
        EXPECT_EQ(badged(card, e), seen) << e;
    }
    EXPECT_DOUBLE_EQ(card.btn[2]->getChildByName("stoSaiseiBtn")->scaleX, 0.53);
    EXPECT_DOUBLE_EQ(card.btn[5]->getChildByName("stoSaiseiBtn")->scaleX, 0.77);
    ASSERT_EQ(pieces(card), 2);  // pieces 1 and 2, whichever endings gave them
    EXPECT_NE(card._heart->getChildByName("kakera1"), nullptr);
    EXPECT_NE(card._heart->getChildByName("kakera2"), nullptr);
    EXPECT_EQ(card.compSitemasu, 0);

    // Opening the tab again shows the same, once.
    list->_close();
    list->_open();
    EXPECT_EQ(pieces(card), 2);
    int badges = 0;
    for (int e = 1; e <= 5; ++e)
        for (int i = 0; i < card.btn[size_t(e)]->numChildren(); ++i)
            badges += card.btn[size_t(e)]->getChildAt(i)->name == "stoSaiseiBtn";
    EXPECT_EQ(badges, 2);
}

TEST(FriendList, TapsOnFacesAndSeenEndingsAreReported) {
    Rig rig;
    rig.data()[savekey::charEndComp][1][4] = 1;
    auto list = plat::make<FriendList>(*rig.ctx);
    rig.show(list);
    list->_open();
    rig.rt.runFrames(1);
    FriendMC& card = *list->friendArray[1];

    rig.tap(Rig::centreOf(*card.faceMC));
    list->_loop();
    EXPECT_EQ(list->friendFace, 1);
    EXPECT_EQ(list->touchNo, 1);
    list->friendFace = list->touchNo = 0;

    rig.tap(Rig::centreOf(*card.btn[4]));
    list->_loop();
    EXPECT_EQ(list->endChar, 1);
    EXPECT_EQ(list->endNo, 4);
    list->endChar = list->endNo = 0;

    // A locked ending is no button; a long press on a face or a seen ending is no tap.
    rig.tap(Rig::centreOf(*card.btn[1]));
    rig.tap(Rig::centreOf(*card.faceMC), 250);
    list->_loop();
    rig.tap(Rig::centreOf(*card.btn[4]), 250);
    list->_loop();
    EXPECT_EQ(list->friendFace, 0);
    EXPECT_EQ(list->endChar, 0);
    EXPECT_EQ(card.faceTouch + card.endTouch, 0);

    // The after-story button reports itself as button 6.
    rig.tap(Rig::centreOf(*card.btn6));
    list->_loop();
    EXPECT_EQ(list->endChar, 1);
    EXPECT_EQ(list->endNo, 6);
}

TEST(FriendList, TheFifthEndingAsksForTheAfterStoryHintOnce) {
    Rig rig;
    for (int e = 1; e <= 5; ++e) rig.data()[savekey::charEndComp][4][e] = 1;
    auto list = plat::make<FriendList>(*rig.ctx);
    rig.show(list);
    list->_open();
    const FriendMC& card = *list->friendArray[4];
    EXPECT_EQ(card.compSitemasu, 1);
    EXPECT_TRUE(card.btn6->isPlaying());
    EXPECT_EQ(pieces(card), 5);
    EXPECT_EQ(list->tutAfterFlg, 4);
    EXPECT_EQ(rig.data().get(savekey::tutEnd).get(5).asInt(), 1);
    // The scene takes the flag; the next opening asks no more.
    list->tutAfterFlg = 0;
    list->_close();
    list->_open();
    EXPECT_EQ(list->tutAfterFlg, 0);
    // The hint's flag went to the disk at once: a restart now keeps it.
    rig.rt.settleWrites();
    MyFileObject::closeAll();
    EXPECT_EQ(MyFileObject::getLocal("kivet").data.get(savekey::tutEnd).get(5).asInt(), 1);
}

}  // namespace
