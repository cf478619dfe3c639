#pragma once
// The services the game stands on, gathered in one place. The desktop build fills it with the Qt
// implementations, tests with fakes. Game code reaches it through plat::rt().
#include <functional>

#include "platform/services.h"

namespace plat {

class Clock;
class Loop;
class Stage;
class AppData;
class Storage;
class AudioOut;
class PictureStore;
class TextEngine;
class Notifications;
class Http;
class WebViewFactory;

struct Runtime {
    Clock* clock = nullptr;
    Loop* loop = nullptr;
    Stage* stage = nullptr;
    AppData* appData = nullptr;
    Storage* storage = nullptr;
    AudioOut* audio = nullptr;
    PictureStore* pictures = nullptr;
    TextEngine* text = nullptr;
    Device* device = nullptr;
    Browser* browser = nullptr;
    Notifications* notifications = nullptr;
    Http* http = nullptr;
    WebViewFactory* webViews = nullptr;  // web views for the ads (the web engine starts lazily)
    Lifecycle lifecycle;
    // Ends the application with an exit code (the desktop closes the window and quits).
    std::function<void(int)> quit;
};

// The installed runtime; installing also makes its text engine the one text fields measure with.
Runtime& rt();
void installRuntime(Runtime* runtime);
bool hasRuntime();

}  // namespace plat
