#include "platform/qt/web/qt_web_view.h"

#include <QApplication>
#include <QChildEvent>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <unistd.h>

#include "platform/loop.h"
#include "platform/qt/qt_runtime.h"
#include "platform/services.h"

#if TOVELIA_HAVE_WEBENGINE
#include <QWebEngineDownloadRequest>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>
#endif

namespace plat {

namespace {
bool isHidden(const Rect& r) { return r.width < 1 || r.height < 1 || r.bottom() < -200 || r.right() < -200; }
bool webScheme(const QUrl& u) { return u.scheme() == "http" || u.scheme() == "https"; }

// Resident memory of a process in bytes (0 when unknown, as off Linux).
int64_t residentBytes(int64_t pid) {
    if (pid <= 0) return 0;
    QFile f(QStringLiteral("/proc/%1/statm").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    QList<QByteArray> fields = f.read(256).split(' ');
    if (fields.size() < 2) return 0;
    return fields[1].toLongLong() * int64_t(sysconf(_SC_PAGESIZE));
}

// Reports presses on a widget and on every widget that appears inside it (the web engine puts
// its own input widget into the view when the first page renders).
class PressWatch final : public QObject {
public:
    PressWatch(QWidget* root, std::function<void()> fn) : QObject(root), fn_(std::move(fn)) { watch(root); }

    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
            case QEvent::ChildAdded: {
                QObject* c = static_cast<QChildEvent*>(e)->child();
                if (c && c->isWidgetType()) watch(c);
                break;
            }
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::TouchBegin:
            case QEvent::TabletPress:
                fn_();
                break;
            default:
                break;
        }
        return false;
    }

private:
    void watch(QObject* o) {
        o->installEventFilter(this);
        for (QObject* c : o->children())
            if (c->isWidgetType()) watch(c);
    }
    std::function<void()> fn_;
};
}  // namespace

class QtWebView final : public WebView {
public:
    QtWebView(QtWebViewFactory& f, double w, double h) : factory_(&f), rect_{-1000, -1000, w, h} {}
    ~QtWebView() override;

    void setRect(const Rect& r) override { rect_ = r; apply(); }
    Rect rect() const override { return rect_; }
    bool load(const std::string& url) override;
    void stop() override;
    void clear() override;
    std::string title() const override { return title_; }
    std::string location() const override { return location_; }

    void apply();
    void detachFactory() { factory_ = nullptr; }
    // A navigation asked by the page itself; false cancels it.
    bool asked(const QUrl& url) {
        if (!onLocationChanging) return true;
        return onLocationChanging(url.toString(QUrl::FullyEncoded).toStdString());
    }
    // A page asked for a new window: handled as a navigation of this view.
    void newWindow(const QUrl& url);
    // The page's process has grown past the factory's limit: the page is stopped and fails.
    void checkMemory(int64_t limitBytes);

private:
    bool ensure();
    void dropWindows();
    void post(std::function<void()> fn);
    QtWebViewFactory* factory_;
    Rect rect_;
    std::string title_, location_;
    uint64_t gen_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
#if TOVELIA_HAVE_WEBENGINE
    QPointer<QWebEngineView> widget_;
    friend class AdPage;
#endif
};

#if TOVELIA_HAVE_WEBENGINE

// A page that keeps everything inside its view. A page's request for a new window gets a
// stand-in page that only hands the window's first address on to the view and is then deleted;
// stand-ins that never get an address (a blank window.open()) are deleted after
// NEW_WINDOW_LIFE_MS, when the view loads, stops, empties or hides, and at most MAX_NEW_WINDOWS
// exist at a time (further requests get no window at all).
class AdPage final : public QWebEnginePage {
public:
    static constexpr int MAX_NEW_WINDOWS = 2;
    static constexpr int NEW_WINDOW_LIFE_MS = 2000;

    // ask: whether a navigation may go on; newWindow: a new window's first address; mayOpen:
    // whether the page may have new windows at all now (not while its view is hidden).
    AdPage(QWebEngineProfile* profile, QObject* parent, std::function<bool(const QUrl&, NavigationType, bool)> ask,
           std::function<void(const QUrl&)> newWindow, std::function<bool()> mayOpen = nullptr)
        : QWebEnginePage(profile, parent), ask_(std::move(ask)), newWindow_(std::move(newWindow)),
          mayOpen_(std::move(mayOpen)) {
        connect(this, &QWebEnginePage::featurePermissionRequested, this, [this](const QUrl& origin, Feature f) {
            setFeaturePermission(origin, f, PermissionDeniedByUser);
        });
        connect(this, &QWebEnginePage::fullScreenRequested, this,
                [](QWebEngineFullScreenRequest r) { r.reject(); });
    }
    bool catcher = false;  // a stand-in for a new window: it only hands the address on

    void dropWindows() {
        for (const QPointer<AdPage>& w : windows_)
            if (w) w->drop();
        windows_.clear();
    }
    int liveWindows() {
        windows_.removeIf([](const QPointer<AdPage>& w) { return w.isNull() || w->dropped_; });
        return int(windows_.size());
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        if (catcher) {
            if (!dropped_ && newWindow_ && webScheme(url)) {
                drop();
                newWindow_(url);
            }
            drop();
            return false;
        }
        if (!webScheme(url)) return url.scheme() == "about" || (!isMainFrame && url.scheme() == "data");
        return ask_ ? ask_(url, type, isMainFrame) : true;
    }
    QWebEnginePage* createWindow(WebWindowType) override {
        if (catcher || (mayOpen_ && !mayOpen_()) || liveWindows() >= MAX_NEW_WINDOWS) return nullptr;
        auto* p = new AdPage(profile(), parent(), nullptr, newWindow_);
        p->catcher = true;
        QTimer::singleShot(NEW_WINDOW_LIFE_MS, p, [p] { p->drop(); });
        windows_.append(p);
        return p;
    }
    void javaScriptAlert(const QUrl&, const QString&) override {}
    bool javaScriptConfirm(const QUrl&, const QString&) override { return false; }
    bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override { return false; }
    QStringList chooseFiles(FileSelectionMode, const QStringList&, const QStringList&) override { return {}; }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) override {}

private:
    std::function<bool(const QUrl&, NavigationType, bool)> ask_;
    void drop() {
        if (dropped_) return;
        dropped_ = true;
        deleteLater();
    }
    std::function<void(const QUrl&)> newWindow_;
    std::function<bool()> mayOpen_;
    QList<QPointer<AdPage>> windows_;
    bool dropped_ = false;  // a stand-in on its way out
};

bool QtWebView::ensure() {
    if (widget_) return true;
    if (!factory_ || !factory_->parent() || !qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
    QElapsedTimer t;
    t.start();
    QWebEngineProfile* profile = factory_->profile();
    auto* view = new QWebEngineView(factory_->parent());
    std::weak_ptr<int> alive = alive_;
    auto* page = new AdPage(
        profile, view,
        [this, alive](const QUrl& url, QWebEnginePage::NavigationType type, bool main) {
            if (alive.expired() || !main) return true;
            // Our own loads, reloads and history are not the page's doing. Redirects are asked:
            // a script sending the page elsewhere arrives as one (a client redirect), and the
            // server's redirects of our own loads pass the game's rule as loads in progress.
            if (type == QWebEnginePage::NavigationTypeTyped || type == QWebEnginePage::NavigationTypeReload ||
                type == QWebEnginePage::NavigationTypeBackForward)
                return true;
            return asked(url);
        },
        [this, alive](const QUrl& url) { if (!alive.expired()) newWindow(url); },
        [this, alive] { return !alive.expired() && !isHidden(rect_); });
    view->setPage(page);
    view->setContextMenuPolicy(Qt::NoContextMenu);
    view->setAttribute(Qt::WA_DeleteOnClose, false);
    QWebEngineSettings* s = page->settings();
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanPaste, false);
    s->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, false);
    s->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
    s->setAttribute(QWebEngineSettings::WebRTCPublicInterfacesOnly, true);
    s->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    s->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    s->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);

    new PressWatch(view, [this, alive] {
        if (!alive.expired() && onTouch) onTouch();
    });
    QObject::connect(page, &QWebEnginePage::renderProcessTerminated, view,
                     [this, alive](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                         if (alive.expired() || status == QWebEnginePage::NormalTerminationStatus) return;
                         post([this] { if (onError) onError("the page's process ended"); });
                     });
    QObject::connect(page, &QWebEnginePage::urlChanged, view, [this, alive](const QUrl& u) {
        if (alive.expired() || !webScheme(u)) return;
        location_ = u.toString(QUrl::FullyEncoded).toStdString();
        std::string loc = location_;
        post([this, loc] { if (onLocationChange) onLocationChange(loc); });
    });
    QObject::connect(page, &QWebEnginePage::loadingChanged, view, [this, alive, page](const QWebEngineLoadingInfo& info) {
        if (alive.expired() || !webScheme(info.url())) return;
        if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus) {
            std::string err = info.errorString().toStdString();
            post([this, err] { if (onError) onError(err); });
        } else if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus) {
            uint64_t gen = gen_;
            page->runJavaScript(QStringLiteral("document.title"), QWebEngineScript::ApplicationWorld,
                                [this, alive, gen](const QVariant& v) {
                                    if (alive.expired() || gen != gen_) return;
                                    title_ = v.toString().toStdString();
                                    post([this] { if (onComplete) onComplete(); });
                                });
        }
    });
    widget_ = view;
    factory_->noteFirstView(std::max<int64_t>(1, t.elapsed()));
    factory_->watchMemory();
    view->show();
    apply();
    return true;
}

QtWebView::~QtWebView() {
    if (factory_) factory_->forget(this);
    if (widget_) {
        widget_->page()->disconnect();
        widget_->hide();
        widget_->deleteLater();
    }
}

void QtWebView::apply() {
    if (!widget_ || !factory_) return;
    if (isHidden(rect_)) dropWindows();  // a hidden slot opens nothing
    QTransform t = factory_->transform();
    double scale = std::sqrt(std::abs(t.determinant()));
    if (scale <= 0) scale = 1;
    QRectF r = t.mapRect(QRectF(rect_.x, rect_.y, rect_.width, rect_.height));
    QRect g(int(std::lround(r.x())), int(std::lround(r.y())), std::max(1, int(std::lround(r.width()))),
            std::max(1, int(std::lround(r.height()))));
    if (isHidden(rect_)) g.moveTo(-30000, -30000);
    widget_->setGeometry(g);
    widget_->setZoomFactor(std::clamp(scale, 0.25, 5.0));
    widget_->raise();
}

bool QtWebView::load(const std::string& url) {
    QUrl u(QString::fromStdString(url), QUrl::StrictMode);
    if (!isWebUrl(url) || !u.isValid() || !webScheme(u)) return false;
    if (!ensure()) return false;
    ++gen_;
    title_.clear();
    dropWindows();
    widget_->page()->load(u);
    return true;
}

void QtWebView::stop() {
    dropWindows();
    if (widget_) widget_->page()->triggerAction(QWebEnginePage::Stop);
}

void QtWebView::clear() {
    ++gen_;
    title_.clear();
    location_.clear();
    dropWindows();
    if (widget_) {
        widget_->page()->triggerAction(QWebEnginePage::Stop);
        widget_->page()->setUrl(QUrl(QStringLiteral("about:blank")));
    }
}

void QtWebView::dropWindows() {
    if (widget_)
        if (auto* page = dynamic_cast<AdPage*>(widget_->page())) page->dropWindows();
}

void QtWebView::checkMemory(int64_t limitBytes) {
    if (!widget_ || limitBytes <= 0) return;
    QWebEnginePage* page = widget_->page();
    if (page->url().scheme() == QLatin1String("about")) return;  // nothing of a page's own left
    int64_t bytes = residentBytes(page->renderProcessPid());
    if (bytes <= limitBytes) return;
    // Stopped and emptied, as a failed load: the slot hides it and tries again later.
    ++gen_;
    title_.clear();
    dropWindows();
    page->triggerAction(QWebEnginePage::Stop);
    page->setUrl(QUrl(QStringLiteral("about:blank")));
    std::string err = "the page's process grew to " + std::to_string(bytes >> 20) + " MB";
    post([this, err] { if (onError) onError(err); });
}

QWebEngineProfile* QtWebViewFactory::profile() {
    if (!profile_) {
        // Off the record (nothing is kept on disk). It lives until the application ends, after the
        // window and with it every page.
        profile_ = new QWebEngineProfile(QCoreApplication::instance());
        profile_->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        profile_->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        QObject::connect(profile_, &QWebEngineProfile::downloadRequested, profile_,
                         [](QWebEngineDownloadRequest* d) { d->cancel(); });
    }
    return profile_;
}

#else  // no Qt WebEngine: views never load, every ad fails quietly

bool QtWebView::ensure() { return false; }
void QtWebView::dropWindows() {}
void QtWebView::checkMemory(int64_t) {}
QtWebView::~QtWebView() { if (factory_) factory_->forget(this); }
void QtWebView::apply() {}
bool QtWebView::load(const std::string&) { return false; }
void QtWebView::stop() {}
void QtWebView::clear() { title_.clear(); location_.clear(); }
QWebEngineProfile* QtWebViewFactory::profile() { return nullptr; }

#endif

void QtWebView::post(std::function<void()> fn) {
    if (!factory_) return;
    std::weak_ptr<int> alive = alive_;
    factory_->loop().post([alive, fn = std::move(fn)] { if (!alive.expired()) fn(); });
}

void QtWebView::newWindow(const QUrl& url) {
    // Treated as a navigation of the view: allowed ones load inside it, the others have been
    // handed to the browser by the handler.
    if (asked(url)) load(url.toString(QUrl::FullyEncoded).toStdString());
}

namespace {
class ResizeWatch final : public QObject {
public:
    ResizeWatch(QObject* parent, std::function<void()> fn) : QObject(parent), fn_(std::move(fn)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Resize || e->type() == QEvent::Show) fn_();
        return false;
    }

private:
    std::function<void()> fn_;
};
}  // namespace

QtWebViewFactory::QtWebViewFactory(Loop& loop, QWidget* parent, std::function<QTransform()> stageToParent)
    : loop_(loop), parent_(parent), toParent_(std::move(stageToParent)) {
    if (parent) {
        resizeWatch_ = new ResizeWatch(parent, [this] { relayout(); });
        parent->installEventFilter(resizeWatch_);
    }
}

QtWebViewFactory::~QtWebViewFactory() {
    for (QtWebView* v : views_) v->detachFactory();
    views_.clear();
    delete memoryWatch_;
    if (parent_ && resizeWatch_) {
        parent_->removeEventFilter(resizeWatch_);
        delete resizeWatch_;
    }
}

std::unique_ptr<WebView> QtWebViewFactory::create(double width, double height) {
    auto v = std::make_unique<QtWebView>(*this, width, height);
    views_.push_back(v.get());
    return v;
}

void QtWebViewFactory::watchMemory() {
    if (memoryWatch_) return;
    memoryWatch_ = new QTimer();
    QObject::connect(memoryWatch_, &QTimer::timeout, memoryWatch_, [this] {
        for (QtWebView* v : views_) v->checkMemory(pageMemoryLimit_);
    });
    memoryWatch_->start(MEMORY_CHECK_MS);
}

void QtWebViewFactory::relayout() {
    for (QtWebView* v : views_) v->apply();
}

void QtWebViewFactory::forget(QtWebView* v) { views_.erase(std::remove(views_.begin(), views_.end(), v), views_.end()); }

}  // namespace plat

namespace plat {

std::unique_ptr<QtWebViewFactory> makeWindowWebViews(QtRuntime& runtime) {
    GameWindow* w = runtime.window();
    if (!w) return nullptr;
    return std::make_unique<QtWebViewFactory>(*runtime.runtime().loop, w, [w] { return w->stageToWindow(); });
}

}  // namespace plat
