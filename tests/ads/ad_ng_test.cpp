// The NG list: its request, its store, the retry every 15 s until a fetch succeeds, and the bounds
// it keeps whatever the server or the store holds.
#include <algorithm>
#include <regex>

#include "ad_test_support.h"
#include "ads/ad_ng.h"
#include "persistence/my_file_object.h"

namespace {

class AdNg : public adtest::AdFixture {
protected:
    std::unique_ptr<MyFileObject> store() { return std::make_unique<MyFileObject>("ng_ad_string", rt.storage(), rt.clock); }
};

TEST_F(AdNg, FetchesOnceWithItsTimeOutAndStoresTheList) {
    auto so = store();
    make(adtest::HOST, 640, 960, so.get());
    ASSERT_EQ(http.requests.size(), 1u);
    EXPECT_TRUE(std::regex_match(http.requests[0].url, std::regex(R"(http://ads\.test/api_v1/ad_ng_list\.php\?xram=([1-9][0-9]{0,2}|1000))")));
    EXPECT_EQ(http.requests[0].timeoutMs, 10000);
    EXPECT_TRUE(mgr->adNg->get_ng_list().empty());
    answerNg("  ads.test/ad/\r\nclicks.test\r\n\n");
    EXPECT_EQ(mgr->adNg->get_ng_list(), (std::vector<std::string>{"ads.test/ad/", "clicks.test"}));
    rt.runSeconds(60);
    EXPECT_EQ(http.requests.size(), 1u);  // not repeated in the run
    rt.settleWrites();

    // The next run reads it from the store; a failed fetch keeps it.
    mgr.reset();
    so.reset();
    auto again = store();
    EXPECT_EQ(again->data["ngArray"].length(), 2);
    make(adtest::HOST, 640, 960, again.get());
    http.failLatest();
    rt.loop.serviceDue();
    EXPECT_EQ(mgr->adNg->get_ng_list(), (std::vector<std::string>{"ads.test/ad/", "clicks.test"}));
}

TEST_F(AdNg, FailuresRetryEveryFifteenSecondsUntilAFetchSucceeds) {
    auto so = store();
    make(adtest::HOST, 640, 960, so.get());
    EXPECT_TRUE(so->data["ngArray"].isArray());  // a store without a list starts an empty one
    http.fail(http.requests.back().id, /*timeout=*/true);
    rt.runSeconds(14.9);
    EXPECT_EQ(http.requests.size(), 1u);
    rt.runSeconds(0.2);
    ASSERT_EQ(http.requests.size(), 2u);
    // A request that hangs is closed when the next one starts.
    rt.runSeconds(15);
    ASSERT_EQ(http.requests.size(), 3u);
    EXPECT_EQ(http.cancelled, (std::vector<plat::Http::Id>{http.requests[1].id}));
    http.respond(http.requests[2].id, 404, "not here");
    rt.runSeconds(15);
    ASSERT_EQ(http.requests.size(), 4u);
    http.respond(http.requests[3].id, 200, "");  // success with an empty body: the list stays
    rt.runSeconds(60);
    EXPECT_EQ(http.requests.size(), 4u);
    EXPECT_TRUE(mgr->adNg->get_ng_list().empty());
    EXPECT_FALSE(mgr->adNg->retrying());
}

TEST_F(AdNg, KeepsAtMostItsEntriesOfBoundedLengthFromTheServerAndFromTheStore) {
    const std::string tooLong(AD_NG::MAX_ENTRY_BYTES + 1, 'z');
    const std::string longest(AD_NG::MAX_ENTRY_BYTES, 'y');
    auto bounded = [&](const std::vector<std::string>& list) {
        EXPECT_EQ(list.size(), AD_NG::MAX_ENTRIES);
        for (const std::string& e : list) EXPECT_LE(e.size(), AD_NG::MAX_ENTRY_BYTES);
        EXPECT_EQ(list[0], "shop.test/keep");
        EXPECT_EQ(list[1], longest);  // as long as allowed: kept whole
        EXPECT_EQ(std::count(list.begin(), list.end(), tooLong), 0);  // longer: dropped, never cut
    };
    // A server answering with 204,800 lines, one of them far too long.
    std::string body = "shop.test/keep\r\n" + tooLong + "\r\n" + longest;
    for (int i = 0; i < 204'800; ++i) {
        body += "\r\nx";
        body += std::to_string(i);
    }
    auto so = store();
    make(adtest::HOST, 640, 960, so.get());
    answerNg(body);
    bounded(mgr->adNg->get_ng_list());
    EXPECT_EQ(so->data["ngArray"].length(), int64_t(AD_NG::MAX_ENTRIES));
    rt.settleWrites();
    mgr.reset();
    so.reset();

    // A store written with a huge list (an older game) is read bounded and written again so.
    {
        auto big = store();
        plat::Value a = plat::Value::array();
        a.push("shop.test/keep");
        a.push(tooLong);
        a.push(longest);
        for (int i = 0; i < 204'800; ++i) a.push(std::to_string(i));
        big->data["ngArray"] = a;
        big->flush();
        rt.settleWrites();
    }
    auto again = store();
    ASSERT_GT(again->data["ngArray"].length(), int64_t(AD_NG::MAX_ENTRIES));
    make(adtest::HOST, 640, 960, again.get());
    bounded(mgr->adNg->get_ng_list());
    EXPECT_EQ(again->data["ngArray"].length(), int64_t(AD_NG::MAX_ENTRIES));
}

}  // namespace
