#pragma once
// A web view laid over the game (the ads). It is placed by a rectangle in stage units and hidden
// by moving it off the screen; the game's drawing is always beneath it. Events arrive on the game
// loop. Only http and https pages are loaded. A page is outside input: the views keep its
// new-window requests and its memory bounded, and fail a page that goes past them.
#include <functional>
#include <memory>
#include <string>

#include "platform/geometry.h"

namespace plat {

class WebView {
public:
    virtual ~WebView() = default;

    // Where the view lies on the stage (stage units; scaled with the stage). A rectangle far
    // off the stage hides it.
    virtual void setRect(const Rect& r) = 0;
    virtual Rect rect() const = 0;
    // Starts loading; false (and nothing happens) when the address is not http or https or the
    // view cannot load at all.
    virtual bool load(const std::string& url) = 0;
    virtual void stop() = 0;
    // Stops and empties the view (a blank page).
    virtual void clear() = 0;
    // Title and address of the page shown ("" before any page).
    virtual std::string title() const = 0;
    virtual std::string location() const = 0;

    // A page finished loading (its title is readable now).
    std::function<void()> onComplete;
    // The page could not be loaded.
    std::function<void(const std::string& error)> onError;
    // The address shown changed.
    std::function<void(const std::string& url)> onLocationChange;
    // The page itself (a click, a script, a form, a new window it opens) is about to leave for
    // `url`; answering false cancels the navigation. Loads started through load() are not asked.
    std::function<bool(const std::string& url)> onLocationChanging;
    // The player pressed on the view (mouse or touch). Called at once, not through the loop, so
    // that the navigation the press causes already finds it.
    std::function<void()> onTouch;
};

class WebViewFactory {
public:
    virtual ~WebViewFactory() = default;
    // A view of the given size in stage units, placed off-screen. Creating a view does not start
    // any browser machinery; that happens at its first load.
    virtual std::unique_ptr<WebView> create(double width, double height) = 0;
};

}  // namespace plat
