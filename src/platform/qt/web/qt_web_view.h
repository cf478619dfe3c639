#pragma once
// Web views for the ads on the desktop: a QWebEngineView child of the game window laid over the
// stage rectangle of its slot (scaled like the stage, so a 600-unit ad is 600 CSS pixels wide at
// any window size), hidden by moving it off the window. The web engine starts lazily, at the
// first load of an http or https page: a game that never loads an ad (no back-end host) never
// starts it. Views use one private, off-the-record profile; pages cannot open windows, dialogs,
// downloads or permissions outside their view, and only http and https pages load. A page whose
// process grows past the memory limit is stopped and reported as a failed load.
#include <QPointer>
#include <QTransform>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/web_view.h"

class QWidget;
class QObject;
class QTimer;
class QWebEngineProfile;

namespace plat {

class Loop;
class Browser;
class QtWebView;

class QtRuntime;

class QtWebViewFactory final : public WebViewFactory {
public:
    // parent: the widget the views lie in (the game window); stageToParent: stage units to the
    // parent's coordinates (asked again on every resize of the parent).
    QtWebViewFactory(Loop& loop, QWidget* parent, std::function<QTransform()> stageToParent);
    ~QtWebViewFactory() override;
    std::unique_ptr<WebView> create(double width, double height) override;

    // How often the pages' processes are measured, and the resident size past which a page is
    // stopped. An ad page needs far less than the limit; a page that keeps growing (a leak, a
    // hostile script) must not take the game's machine with it.
    static constexpr int MEMORY_CHECK_MS = 2000;
    static constexpr int64_t PAGE_MEMORY_LIMIT = int64_t(384) << 20;
    void setPageMemoryLimit(int64_t bytes) { pageMemoryLimit_ = bytes; }

    // Whether a view has started the web engine.
    bool engineStarted() const { return profile_ != nullptr; }
    // Milliseconds the first view took to create its QWebEngineView (0 before it happened).
    int64_t firstViewMs() const { return firstViewMs_; }

    // Internal (used by the views).
    QWebEngineProfile* profile();
    QWidget* parent() const { return parent_; }
    Loop& loop() { return loop_; }
    QTransform transform() const { return toParent_ ? toParent_() : QTransform(); }
    void relayout();
    void forget(QtWebView* v);
    void noteFirstView(int64_t ms) { if (!firstViewMs_) firstViewMs_ = ms; }
    void watchMemory();  // from the first view on

private:
    Loop& loop_;
    QPointer<QWidget> parent_;
    std::function<QTransform()> toParent_;
    QWebEngineProfile* profile_ = nullptr;
    QObject* resizeWatch_ = nullptr;
    std::vector<QtWebView*> views_;
    int64_t firstViewMs_ = 0;
    QTimer* memoryWatch_ = nullptr;
    int64_t pageMemoryLimit_ = PAGE_MEMORY_LIMIT;
};

// Web views laid over the runtime's game window (the web engine starts with the first view).
std::unique_ptr<QtWebViewFactory> makeWindowWebViews(QtRuntime& runtime);

}  // namespace plat
