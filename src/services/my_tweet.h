#pragma once
// Sharing: a text (with a picture) goes out to social networks or to the messenger. On a phone the
// native share extension takes the message and the picture as PNG; wherever there is none (every
// desktop) the game's web share page opens in the player's browser with the message in its
// address, so sharing never fails loudly and never needs anything installed.
//
// The message is always: the app's name, a line break, the text, a line break, "アプリ→" and the
// link to the app's page on the back-end server.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/picture.h"

namespace plat {
class Browser;
class PictureStore;
}  // namespace plat

// The iOS share extension, as the game calls it.
class TweetIOSExtension {
public:
    virtual ~TweetIOSExtension() = default;
    virtual bool isSupported() = 0;
    // png: empty when there is no picture. The answer is not used.
    virtual std::string tweetWithTextImage(const std::string& message, const std::string& png) = 0;
};

// The Android share extension, as the game calls it.
class TweetAndroidExtension {
public:
    virtual ~TweetAndroidExtension() = default;
    virtual std::string tweet(const std::string& message, const std::string& png, int width, int height,
                              const std::string& format) = 0;
};

class MyTweet {
public:
    struct Device {
        std::string manufacturer;  // contains "iOS" on an iPhone
        std::string osName;        // contains "Windows" on a Windows desktop
    };
    // domain: the back-end host setting (empty: no page can be opened, sharing does nothing).
    // Missing services (nullptr) are simply not there: no browser, no encoder, no extension.
    MyTweet(std::string domain, std::string appName, std::string appPrefix, Device device, plat::Browser* browser,
            plat::PictureStore* encoder, TweetIOSExtension* ios = nullptr, TweetAndroidExtension* android = nullptr);

    // Shares `str` with a picture (null: none): through the share extension of the device when it
    // has one, else on the web share page.
    void _send_for_image(const std::string& str, const plat::Picture& bitmapdata);
    // Sends `str` to the messenger through its web page.
    void _line(const std::string& str);

    // "Tovelia\n" + str + "\nアプリ→" + the app's page.
    std::string shareMessage(const std::string& str) const;
    // The app's page on the back-end server ("" without a host).
    std::string shareLink() const;
    // The two web pages with a message; "" without a host.
    std::string webSharePage(const std::string& str) const;
    std::string linePage(const std::string& str) const;
    // Query text from UTF-8: letters, digits and "@-_.*+/" stay, every other byte is %XX.
    static std::string encode(const std::string& text);

    // Which way the last share went (for the game's checks of the fallback).
    enum class Route { None, IOSExtension, AndroidExtension, WebPage };
    Route lastRoute() const { return last_; }

private:
    bool isIOS() const;
    bool isDesktop() const;
    std::optional<std::string> png(const plat::Picture& picture) const;
    void open(const std::string& url);

    std::string domain_, appName_, appPrefix_;
    Device device_;
    plat::Browser* browser_;
    plat::PictureStore* encoder_;
    TweetIOSExtension* ios_;
    TweetAndroidExtension* android_;
    Route last_ = Route::None;
};
