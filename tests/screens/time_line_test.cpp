// The timeline: cards sized to their text and picture, long posts wrapping at 570 units, the
// advertising post, the rectangle ad's place between the bars, and the share buttons' tap test.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/conversation_engine.h"
#include "lib/my_scroll.h"
#include "screens/time_line.h"
#include "screens/time_line_mc.h"
#include "screens_rig.h"

namespace {

using screens_test::Rig;

std::shared_ptr<TimeLine> timeline(Rig& rig) {
    auto tl = plat::make<TimeLine>(*rig.ctx, rig.header.get(), rig.footer.get());
    rig.show(tl);
    return tl;
}

// Newest first: a text post, the advertising post, a picture post and two more.
TimeLineFeed feedWithAd() {
    TimeLineFeed f;
    f.posts = {{1, 2, "21:40"}, {0, 0, "21:10"}, {1, 4, "20:55"}, {1, 6, "9:05"}, {1, 8, "8:30"}};
    f.adTLNo = 2;
    return f;
}

TEST(TimeLineCard, TheBackgroundGrowsWithTextAndPicture) {
    Rig rig;
    TimeLinePictures pics;
    pics.haikei = rig.pictures.byName("TL_Haikei");
    struct Case {
        int row;
        bool picture;
        const char* what;
    } cases[] = {{2, false, "a text post"}, {4, true, "a picture post"}, {8, false, "a picture post whose picture is missing"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto card = plat::make<TimeLineMC>(*rig.ctx, pics);
        card->setData(1, k.row, "9:05");
        ASSERT_EQ(bool(card->photoBmp), k.picture);
        const double face = card->faceMC->height(), text = card->naiyou_txt->textHeight();
        const double photo = k.picture ? card->photoBmp->height() : 0;
        EXPECT_GT(text, 0);
        EXPECT_DOUBLE_EQ(card->_haikei->height(), face + photo + text + 120);
        EXPECT_DOUBLE_EQ(card->_haikei->width(), card->defWidth);
        EXPECT_DOUBLE_EQ(card->photoImg->height(), photo);
        // Nothing of the card reaches past its background.
        EXPECT_DOUBLE_EQ(card->height(), card->_haikei->height());
    }
}

TEST(TimeLineCard, APostWiderThan570UnitsWraps) {
    Rig rig;
    TimeLinePictures pics;
    auto shortPost = plat::make<TimeLineMC>(*rig.ctx, pics);
    shortPost->setData(1, 2, "9:05");
    EXPECT_FALSE(shortPost->naiyou_txt->wordWrap());
    EXPECT_EQ(shortPost->naiyou_txt->numLines(), 1);

    auto longPost = plat::make<TimeLineMC>(*rig.ctx, pics);
    longPost->setData(1, 6, "9:05");
    EXPECT_TRUE(longPost->naiyou_txt->wordWrap());
    EXPECT_DOUBLE_EQ(longPost->naiyou_txt->boxWidth(), 570);
    EXPECT_GE(longPost->naiyou_txt->numLines(), 2);
    EXPECT_LE(longPost->naiyou_txt->textWidth(), 570);
    // The extra lines make the card taller by their height.
    EXPECT_DOUBLE_EQ(longPost->_haikei->height() - shortPost->_haikei->height(),
                     longPost->naiyou_txt->textHeight() - shortPost->naiyou_txt->textHeight());
}

TEST(TimeLineCard, TheAdvertisingPostShowsCharacterFourAndSharesTheAdPicture) {
    Rig rig;
    rig.ads.live = true;
    auto tl = timeline(rig);
    tl->_sinsa_zizenCheck();
    tl->setFeed(feedWithAd());
    ASSERT_EQ(tl->adTLNo, 2);
    TimeLineMC& ad = *tl->timeLineArray[2];
    EXPECT_EQ(ad._my_number(), 0);
    EXPECT_EQ(ad.name_txt->text(), rig.tables.getCharData(4, 3));
    auto* face = dynamic_cast<plat::Bitmap*>(ad.faceMC->getChildAt(0));
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->picture, rig.pictures.getFace(4));
    std::set<std::string> lines;
    std::istringstream in(*rig.files.read("textfile/timeLineAd.txt"));
    for (std::string l; std::getline(in, l);) lines.insert(l);
    EXPECT_EQ(lines.count(ad.naiyou_txt->text()), 1u) << ad.naiyou_txt->text();
    EXPECT_DOUBLE_EQ(ad._haikei->height(), ad.defHeight);  // it keeps the card's own size
    ASSERT_NE(ad._ad, nullptr);
    EXPECT_DOUBLE_EQ(ad._ad->width(), 300);
    EXPECT_DOUBLE_EQ(ad._ad->height(), 250);

    // Each card shares "name:text"; the picture is the post's own or, for a post without one
    // and for the advertising post, the fixed advertising picture.
    const plat::Picture koukoku = rig.pictures.byName("twKoukoku");
    ASSERT_TRUE(koukoku);
    struct Case {
        int index;
        bool ownPicture;
    } cases[] = {{1, false}, {2, false}, {3, true}};
    for (const Case& k : cases) {
        TimeLineMC& card = *tl->timeLineArray[size_t(k.index)];
        EXPECT_EQ(card.shareText(), card.name_txt->text() + ":" + card.naiyou_txt->text());
        if (k.ownPicture) {
            EXPECT_EQ(card.sharePicture(), card.photoBmp);
        } else {
            EXPECT_EQ(card.sharePicture()->width(), koukoku->width());
        }
    }
}

TEST(TimeLine, ShareButtonsShareOnlyOnATap) {
    Rig rig;
    rig.ads.live = true;
    auto tl = timeline(rig);
    tl->_sinsa_zizenCheck();
    tl->setFeed(feedWithAd());
    tl->_open();
    rig.rt.runFrames(1);
    TimeLineMC& first = *tl->timeLineArray[1];
    const plat::Point send = Rig::centreOf(*first.btn1), share = Rig::centreOf(*first.btn2);

    rig.tap(send);
    tl->_loop();
    ASSERT_EQ(rig.share.lines.size(), 1u);
    EXPECT_EQ(rig.share.lines[0], first.shareText());

    rig.tap(share);
    tl->_loop();
    ASSERT_EQ(rig.share.images.size(), 1u);
    EXPECT_EQ(rig.share.images[0].first, first.shareText());
    EXPECT_TRUE(rig.share.images[0].second);

    // A long press, or a drag that carried the list (and the button) with the finger, is no tap:
    // the button clicks, the timeline shares nothing.
    rig.tap(send, 250);
    EXPECT_EQ(first._touch_flg, 1);
    tl->_loop();
    const plat::Point at = Rig::centreOf(*first.btn1);
    rig.rt.press(at);
    for (int dy = 10; dy <= 60; dy += 10) rig.rt.move({at.x, at.y + dy});
    rig.rt.release({at.x, at.y + 60});
    EXPECT_EQ(first._touch_flg, 1);
    EXPECT_NEAR(Rig::centreOf(*first.btn1).y, at.y + 60, 1);
    tl->_loop();
    EXPECT_EQ(rig.share.lines.size(), 1u);
    EXPECT_EQ(rig.share.images.size(), 1u);
}

// Moves the list so that the advertising post's placeholder has its top (or its bottom) edge at
// a stage y, as the player's scrolling would (past the list's ends too, where it would spring
// back), and tells the screen.
void scrollAdTo(TimeLine& tl, double edgeY, bool topEdge) {
    const plat::Rect ad = tl.timeLineArray[size_t(tl.adTLNo)]->_ad->getBounds(nullptr);
    tl._container->y += edgeY - (topEdge ? ad.top() : ad.bottom());
    tl.scrollMoved();
}

TEST(TimeLine, TheRectangleAdRunsOnlyClearOfTheBarsAndUncovered) {
    for (double displayH : {960.0, 1138.0}) {
        SCOPED_TRACE(displayH);
        Rig rig(640, displayH);
        rig.ads.live = true;
        auto tl = timeline(rig);
        tl->_sinsa_zizenCheck();
        tl->setFeed(feedWithAd());
        tl->_open();
        const double headerBottom = rig.header->getBounds(nullptr).bottom();
        const double footerTop = rig.footer->getBounds(nullptr).top();
        struct Case {
            double edgeY;
            bool top;
            bool running;
        } cases[] = {
            {headerBottom + 10, true, true},    // just below the header
            {headerBottom - 10, true, false},   // its top edge under the header
            {footerTop - 10, false, true},      // just above the footer
            {footerTop + 10, false, false},     // its foot under the footer
            {headerBottom + 40, true, true},    // back in the free area
        };
        for (const Case& k : cases) {
            scrollAdTo(*tl, k.edgeY, k.top);
            EXPECT_EQ(rig.ads.rect.running, k.running) << k.edgeY;
            EXPECT_EQ(tl->adFlg, k.running);
            if (k.running) {
                EXPECT_EQ(rig.ads.rect.placedAt, tl->timeLineArray[2]->_ad->getBounds(nullptr));
            }
        }

        // The screen's frame notices the list moving by itself.
        scrollAdTo(*tl, headerBottom - 10, true);
        ASSERT_FALSE(rig.ads.rect.running);
        tl->_container->y += 30;
        tl->_loop();
        EXPECT_TRUE(rig.ads.rect.running);

        // A full-screen ad stops it; the first frame after it has gone places it again.
        rig.ads.cover = true;
        tl->_loop();
        EXPECT_FALSE(rig.ads.rect.running);
        tl->scrollMoved();
        EXPECT_FALSE(rig.ads.rect.running);
        rig.ads.cover = false;
        tl->_loop();
        EXPECT_TRUE(rig.ads.rect.running);

        // Leaving the tab stops it.
        tl->_close();
        EXPECT_FALSE(rig.ads.rect.running);
    }
}

TEST(TimeLine, WithoutLiveAdsNoCardCarriesAnAd) {
    Rig rig;
    rig.ads.live = false;
    auto tl = timeline(rig);
    tl->_sinsa_zizenCheck();
    tl->setFeed(feedWithAd());  // a feed made while ads were live
    EXPECT_EQ(tl->dataCnt, 4);
    EXPECT_EQ(tl->adTLNo, 0);
    for (int i = 1; i <= tl->dataCnt; ++i) {
        EXPECT_NE(tl->timeLineArray[size_t(i)]->_my_number(), 0);
        EXPECT_EQ(tl->timeLineArray[size_t(i)]->_ad, nullptr);
    }
    tl->_open();
    tl->_container->y -= 300;
    tl->_loop();
    tl->scrollMoved();
    EXPECT_EQ(rig.ads.rect.starts + rig.ads.rect.places + rig.ads.rect.stops, 0);
}

TEST(TimeLine, RefilledFromTheEngineNewestFirst) {
    Rig rig;
    ConversationHost host;
    plat::Value& data = rig.data();
    plat::Value entries = plat::Value::array();
    entries.push(plat::Value::list({1, 2, "8:00", 0}));
    entries.push(plat::Value::list({1, 4, "9:30", 0}));
    data[savekey::timeLineData] = entries;
    ConversationEngine engine(data, rig.tables, rig.rt.clock, host);
    auto tl = timeline(rig);

    for (bool live : {false, true}) {
        SCOPED_TRACE(live);
        rig.ads.live = live;
        tl->timeLine_reload(engine);
        std::vector<int> rows;
        for (int i = 1; i <= tl->dataCnt; ++i) rows.push_back(tl->timeLineArray[size_t(i)]->myShinkodo);
        EXPECT_EQ(rows, live ? std::vector<int>({4, 0, 2}) : std::vector<int>({4, 2}));
        EXPECT_EQ(tl->adTLNo, live ? 2 : 0);
        // The list shows its start: the newest post's top at the view's top.
        const double top = tl->timeLineArray[1]->getBounds(nullptr).top();
        EXPECT_NEAR(top, rig.header->getBounds(nullptr).bottom(), 3);
    }
    // An empty timeline shows its note; a filled one does not.
    EXPECT_FALSE(tl->_empty->visible);
    data[savekey::timeLineData] = plat::Value::array();
    rig.ads.live = false;
    tl->timeLine_reload(engine);
    EXPECT_EQ(tl->dataCnt, 0);
    EXPECT_TRUE(tl->_empty->visible);
}

}  // namespace
