// Sharing: the message, its encoding into the share pages' addresses, and which way a share goes
// on each kind of device (the native share extensions where they exist, else the web page).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "persistence/my_file_object.h"
#include "platform/notifications.h"
#include "scenekit/scene_services.h"
#include "services/my_tweet.h"
#include "shell/main.h"
#include "support/ad_fakes.h"
#include "support/test_runtime.h"

namespace {

// Records what it is given and counts how often it is asked for support, so a test can tell an
// extension that was not consulted from one that said no.
class FakeIOS final : public TweetIOSExtension {
public:
    bool supported = true;
    int asked = 0;
    std::vector<std::pair<std::string, std::string>> sent;
    bool isSupported() override {
        ++asked;
        return supported;
    }
    std::string tweetWithTextImage(const std::string& m, const std::string& png) override {
        sent.emplace_back(m, png);
        return "ok";
    }
};

class FakeAndroid final : public TweetAndroidExtension {
public:
    struct Call {
        std::string message, png, format;
        int w, h;
    };
    std::vector<Call> sent;
    std::string tweet(const std::string& m, const std::string& png, int w, int h, const std::string& f) override {
        // Call lists its three strings before the sizes, so the format moves ahead of w and h
        // here, unlike in the parameter list.
        sent.push_back({m, png, f, w, h});
        return "ok";
    }
};

// The link is the host, then nv- and the app's prefix: ads.example with kivet gives this address.
const char* kShareLink = "http://ads.example/nv-kivet";

TEST(MyTweet, TheMessageAndItsEncoding) {
    testing_rt::TestRuntime rt;
    MyTweet tweet("ads.example", "Tovelia", "kivet", {"Linux desktop", "Linux"}, &rt.browser, nullptr);
    EXPECT_EQ(tweet.shareLink(), kShareLink);
    EXPECT_EQ(tweet.shareMessage("みなと:海を見てきた"), std::string("Tovelia\nみなと:海を見てきた\nアプリ→") + kShareLink);
    struct Case {
        const char* text;
        const char* encoded;
    } cases[] = {
        {"AZaz09@-_.*+/", "AZaz09@-_.*+/"},
        {"a b\nc", "a%20b%0Ac"},
        {"→", "%E2%86%92"},
        {"x&in_msg=y?#%", "x%26in_msg%3Dy%3F%23%25"},
        {"\r\t", "%0D%09"},
    };
    // Letters, digits and @-_.*+/ pass through; other bytes of the UTF-8 text become % and two hex
    // digits. The arrow is the three bytes E2 86 92, hence three escapes, and a space is %20, not
    // a plus.
    for (const Case& k : cases) EXPECT_EQ(MyTweet::encode(k.text), k.encoded) << k.text;
    // Whatever the post says, the page's address stays one address with one query value.
    const std::string page = tweet.webSharePage("a&b=c #d\r\nhttp://x");
    EXPECT_TRUE(plat::isWebUrl(page));
    // A bare & from the post would start a second query value and a bare # would cut the query
    // off, so both have to be escaped.
    EXPECT_EQ(page.find('&'), std::string::npos);
    // rfind with position 0 matches only at the start, so this is a prefix check; the link at the
    // end of the message is left out of it.
    EXPECT_EQ(page.rfind("http://ads.example/api_v1/tw_common.php?in_msg=Tovelia%0Aa%26b%3Dc%20%23d%0D%0A", 0), 0u);
}

// Device, extension and picture together settle the route. An iPhone with a supported extension
// uses it even without a picture; Android needs a picture or falls back to the web page; a desktop
// takes the page even when an extension is passed in.
TEST(MyTweet, EachDeviceSharesItsOwnWay) {
    using Route = MyTweet::Route;
    struct Case {
        const char* what;
        const char* manufacturer;
        const char* os;
        // ios and android say whether that extension is handed over at all, iosSupported what it
        // answers when asked.
        bool ios, iosSupported, android, picture;
        Route route;
    } cases[] = {
        {"a Linux desktop", "Linux desktop", "Linux 6.1", false, false, false, true, Route::WebPage},
        {"a Linux desktop with an extension lying about", "Linux desktop", "Linux 6.1", true, true, false, true, Route::WebPage},
        {"an iPhone", "iOS Apple", "iPhone OS 17", true, true, false, true, Route::IOSExtension},
        {"an iPhone without a picture", "iOS Apple", "iPhone OS 17", true, true, false, false, Route::IOSExtension},
        {"an iPhone whose extension is not supported", "iOS Apple", "iPhone OS 17", true, false, false, true, Route::WebPage},
        {"an Android phone", "Android Linux", "Android 14", false, false, true, true, Route::AndroidExtension},
        {"an Android phone without a picture", "Android Linux", "Android 14", false, false, true, false, Route::WebPage},
        {"a Windows desktop", "Windows PC", "Windows 11", false, false, true, true, Route::WebPage},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        testing_rt::TestRuntime rt;
        FakeIOS ios;
        ios.supported = k.iosSupported;
        FakeAndroid android;
        MyTweet tweet("ads.example", "Tovelia", "kivet", {k.manufacturer, k.os}, &rt.browser, rt.runtime.pictures,
                      k.ios ? &ios : nullptr, k.android ? &android : nullptr);
        plat::Picture picture = k.picture ? rt.runtime.pictures->load("twKoukoku") : nullptr;
        tweet._send_for_image("みなと:海", picture);
        EXPECT_EQ(tweet.lastRoute(), k.route);
        const std::string message = tweet.shareMessage("みなと:海");
        switch (k.route) {
            case Route::IOSExtension:
                ASSERT_EQ(ios.sent.size(), 1u);
                EXPECT_EQ(ios.sent[0].first, message);
                EXPECT_EQ(ios.sent[0].second.empty(), !k.picture);
                if (k.picture) {
                    // A PNG file starts with byte 0x89 followed by the letters PNG, so the check
                    // skips one byte.
                    EXPECT_EQ(ios.sent[0].second.substr(1, 3), "PNG");
                }
                EXPECT_TRUE(rt.browser.opened.empty());
                break;
            case Route::AndroidExtension:
                ASSERT_EQ(android.sent.size(), 1u);
                EXPECT_EQ(android.sent[0].message, message);
                EXPECT_EQ(android.sent[0].png.substr(1, 3), "PNG");
                // picture can be dereferenced because the one row that expects this route has a
                // picture.
                EXPECT_EQ(android.sent[0].w, picture->width());
                EXPECT_EQ(android.sent[0].format, "png");
                EXPECT_TRUE(rt.browser.opened.empty());
                break;
            default:
                // WebPage lands here. The page carries text only, so its address is the same
                // whether or not a picture was given.
                ASSERT_EQ(rt.browser.opened.size(), 1u);
                EXPECT_EQ(rt.browser.opened[0], tweet.webSharePage("みなと:海"));
                EXPECT_TRUE(ios.sent.empty());
                EXPECT_TRUE(android.sent.empty());
        }
        // The iOS extension is asked only on an iPhone.
        if (std::string(k.manufacturer).find("iOS") == std::string::npos) {
            // This covers the Linux row whose extension would say yes: it must not even be asked.
            EXPECT_EQ(ios.asked, 0);
        }
    }
}

TEST(MyTweet, TheMessengerPageAndNoHost) {
    testing_rt::TestRuntime rt;
    MyTweet tweet("ads.example", "Tovelia", "kivet", {"Linux desktop", "Linux"}, &rt.browser, nullptr);
    tweet._line("氷室:了解");
    ASSERT_EQ(rt.browser.opened.size(), 1u);
    EXPECT_EQ(rt.browser.opened[0],
              "http://ads.example/api_v1/line_ver2.php?in_msg=" + MyTweet::encode(tweet.shareMessage("氷室:了解")));

    // An offline build has no page to open: sharing quietly does nothing.
    testing_rt::TestRuntime offline;
    MyTweet none("", "Tovelia", "kivet", {"Linux desktop", "Linux"}, &offline.browser, nullptr);
    // An empty host leaves the share without an address, so neither method opens anything in the
    // browser.
    none._line("x");
    none._send_for_image("x", nullptr);
    EXPECT_TRUE(offline.browser.opened.empty());
    MyTweet noBrowser("ads.example", "Tovelia", "kivet", {"Linux desktop", "Linux"}, nullptr, nullptr);
    noBrowser._send_for_image("x", nullptr);
    // lastRoute tells which way was chosen, not that a page opened: there is no browser here at
    // all.
    EXPECT_EQ(noBrowser.lastRoute(), MyTweet::Route::WebPage);
}

TEST(MyTweet, TheGameSharesThroughItsContext) {
    testing_rt::TestRuntime rt;
    testing_rt::FakeHttp http{rt.loop};
    plat::FakeNotifications notes;
    rt.runtime.http = &http;
    rt.runtime.notifications = &notes;
    MyFileObject::closeAll();
    // Main is created after the fakes are set in the runtime and, being declared last, is
    // destroyed before them even if an assertion ends the test early.
    auto game = std::make_unique<Main>("ads.example");
    game->sceneContext().services()._send_for_image("朔:歌詞　書けない", nullptr);
    game->sceneContext().services()._line("朔:歌詞　書けない");
    ASSERT_EQ(rt.browser.opened.size(), 2u);
    EXPECT_EQ(rt.browser.opened[0].rfind("http://ads.example/api_v1/tw_common.php?in_msg=Tovelia%0A", 0), 0u);
    EXPECT_EQ(rt.browser.opened[1].rfind("http://ads.example/api_v1/line_ver2.php?in_msg=Tovelia%0A", 0), 0u);
    game.reset();
    MyFileObject::closeAll();
}

}  // namespace
