// The push registrar: the environment read from the app's descriptor, the registration request
// once the system gives a token, the one-minute gap between attempts, and nothing on a desktop.
#include <gtest/gtest.h>

#include "services/push_registrar.h"
#include "services/review_page.h"
#include "support/ad_fakes.h"
#include "support/test_runtime.h"

namespace {

// subscribe only keeps the callback, so the test itself decides when the token arrives by calling
// deliver.
struct FakeRemotePush final : RemotePushPlatform {
    bool can = true;
    int subscriptions = 0;
    std::function<void(const std::string&)> deliver;
    bool supported() const override { return can; }
    void subscribe(std::function<void(const std::string&)> onToken) override {
        ++subscriptions;
        deliver = std::move(onToken);
    }
};

// The production entry is commented out but comes first, so a plain search of the text would find
// it although only development is active.
const char* kDevelopmentOnly =
    "<plist>\n  <key>aps-environment</key>\n"
    "  <!--<string>production</string>-->\n"
    "\t<string>development</string>\n</plist>";

}  // namespace

// Entries inside comments do not count, and blanks around the value are trimmed, the wide U+3000
// space among them. With both entries active the result is production; with none left it is empty.
TEST(PushRegistrar, TheEnvironmentIsTheDescriptorsActiveEntry) {
    const struct {
        const char* descriptor;
        const char* environment;
    } cases[] = {
        {kDevelopmentOnly, "development"},
        {"<string>production</string><string>development</string>", "production"},
        {"<!-- <string>development</string> -->\n<string>production</string>", "production"},
        {"<!--<string>production</string>--><!--<string>development</string>-->", ""},
        {"<string> development </string>", "development"},
        {"<string>\u3000production\u3000</string>", "production"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(PushRegistrar::environmentOf(c.descriptor), c.environment) << c.descriptor;
}

TEST(PushRegistrar, ACommentedOutProductionEntryRegistersDevelopment) {
    testing_rt::TestRuntime rt;
    testing_rt::FakeHttp http{rt.loop};
    FakeRemotePush phone;
    PushRegistrar reg("nv-kivet", "1", "push.example", kDevelopmentOnly, &phone, &http);
    // Times are in milliseconds: the first attempt is at 1 s, the next at 60 s comes 59 s later
    // and is dropped, and the one at 62 s comes 61 s later and subscribes again.
    reg.regist(1000);
    ASSERT_EQ(phone.subscriptions, 1);
    reg.regist(1000 + 59 * 1000);  // a second attempt within the minute does nothing
    EXPECT_EQ(phone.subscriptions, 1);
    // The request goes out only now, with the token, whose space has to be escaped as %20 in the
    // address.
    phone.deliver("ab12 CD");
    ASSERT_EQ(http.requests.size(), 1u);
    EXPECT_EQ(http.requests[0].url,
              "http://push.example/APN/regist.php?registration_id=ab12%20CD&app_id=nv-kivet&client_id=1&apn_div=development");
    reg.regist(1000 + 61 * 1000);
    EXPECT_EQ(phone.subscriptions, 2);
}

TEST(PushRegistrar, RegistersNothingWithoutAnEnvironmentOrRemotePush) {
    testing_rt::TestRuntime rt;
    testing_rt::FakeHttp http{rt.loop};
    FakeRemotePush phone;
    PushRegistrar unnamed("nv-kivet", "1", "push.example", "<plist></plist>", &phone, &http);
    unnamed.regist(0);
    // Even a token that arrives anyway is dropped when there is no environment to register it for.
    unnamed.onToken("t");
    EXPECT_EQ(phone.subscriptions, 0);
    PushRegistrar desktop("nv-kivet", "1", "push.example", kDevelopmentOnly, nullptr, &http);
    desktop.regist(0);
    // A platform can be present and still not support remote push; it must then act like the null
    // one above.
    phone.can = false;
    PushRegistrar unsupported("nv-kivet", "1", "push.example", kDevelopmentOnly, &phone, &http);
    unsupported.regist(0);
    EXPECT_EQ(phone.subscriptions, 0);
    EXPECT_TRUE(http.requests.empty());
}

TEST(ReviewPage, IsTheBackEndsReviewPageForTheApp) {
    EXPECT_EQ(ReviewPage::url("game.example", 112), "http://game.example/api_v1/review.php?app_id=112");
    EXPECT_EQ(ReviewPage::url("https://game.example/", 112), "https://game.example/api_v1/review.php?app_id=112");
    EXPECT_EQ(ReviewPage::url("", 112), "");
    testing_rt::TestRuntime rt;
    ReviewPage::_review(&rt.browser, "", 112);
    ReviewPage::_review(nullptr, "game.example", 112);
    EXPECT_TRUE(rt.browser.opened.empty());
}
