/*
 * Builds the shared message and picks the way it leaves the game. _send_for_image tries the iOS
 * extension, then the Android one, and falls back to the web page; _line goes straight to its own
 * page. The page builders return an empty address without a host, and open ignores that, so the
 * callers need no check of their own.
 */
#include "services/my_tweet.h"

#include <utility>

#include "platform/services.h"

MyTweet::MyTweet(std::string domain, std::string appName, std::string appPrefix, Device device, plat::Browser* browser,
                 plat::PictureStore* encoder, TweetIOSExtension* ios, TweetAndroidExtension* android)
    : domain_(std::move(domain)), appName_(std::move(appName)), appPrefix_(std::move(appPrefix)),
      device_(std::move(device)), browser_(browser), encoder_(encoder), ios_(ios), android_(android) {}

std::string MyTweet::encode(const std::string& text) { return plat::urlEncode(text); }

std::string MyTweet::shareLink() const { return plat::hostUrl(domain_, "/nv-" + appPrefix_); }

std::string MyTweet::shareMessage(const std::string& str) const {
    return appName_ + "\n" + str + "\n" + "アプリ→" + shareLink();
}

std::string MyTweet::webSharePage(const std::string& str) const {
    std::string page = plat::hostUrl(domain_, "/api_v1/tw_common.php");
    // The message is encoded as one query value, since its line breaks and the link inside it
    // would otherwise break up the address.
    return page.empty() ? page : page + "?in_msg=" + encode(shareMessage(str));
}

std::string MyTweet::linePage(const std::string& str) const {
    std::string page = plat::hostUrl(domain_, "/api_v1/line_ver2.php");
    return page.empty() ? page : page + "?in_msg=" + encode(shareMessage(str));
}

bool MyTweet::isIOS() const { return device_.manufacturer.find("iOS") != std::string::npos; }
bool MyTweet::isDesktop() const { return device_.osName.find("Windows") != std::string::npos; }

std::optional<std::string> MyTweet::png(const plat::Picture& picture) const {
    // A missing picture and a missing encoder give the same empty result, and each caller decides
    // what that means.
    if (!picture || !encoder_) return std::nullopt;
    return encoder_->encodePng(picture);
}

void MyTweet::open(const std::string& url) {
    // No host or no browser: nothing opens, and the player simply stays in the game.
    if (!url.empty() && browser_) browser_->open(url);
}

void MyTweet::_send_for_image(const std::string& str, const plat::Picture& bitmapdata) {
    const std::string message = shareMessage(str);
    // The iOS extension is asked only on an iPhone; it takes the message without a picture when
    // the picture cannot be encoded.
    if (ios_ && isIOS() && ios_->isSupported()) {
        last_ = Route::IOSExtension;
        ios_->tweetWithTextImage(message, png(bitmapdata).value_or(""));
        return;
    }
    // The Android extension needs the picture itself; without one it cannot share.
    if (android_ && !isIOS() && !isDesktop()) {
        // When there are no bytes, control falls through to the web page below. Having bytes also
        // proves that bitmapdata is not null, which the width and height calls rely on.
        if (std::optional<std::string> bytes = png(bitmapdata)) {
            last_ = Route::AndroidExtension;
            android_->tweet(message, *bytes, bitmapdata->width(), bitmapdata->height(), "png");
            return;
        }
    }
    // The route is recorded before opening, so it reads WebPage even when no page could be opened.
    last_ = Route::WebPage;
    open(webSharePage(str));
}

void MyTweet::_line(const std::string& str) {
    last_ = Route::WebPage;
    open(linePage(str));
}
