#include "platform/qt/web/qt_web_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>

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

private:
    bool ensure();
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

// A page that keeps everything inside its view.
class AdPage final : public QWebEnginePage {
public:
    AdPage(QWebEngineProfile* profile, QObject* parent, std::function<bool(const QUrl&, NavigationType, bool)> ask,
           std::function<void(const QUrl&)> newWindow)
        : QWebEnginePage(profile, parent), ask_(std::move(ask)), newWindow_(std::move(newWindow)) {
        connect(this, &QWebEnginePage::featurePermissionRequested, this, [this](const QUrl& origin, Feature f) {
            setFeaturePermission(origin, f, PermissionDeniedByUser);
        });
        connect(this, &QWebEnginePage::fullScreenRequested, this,
                [](QWebEngineFullScreenRequest r) { r.reject(); });
    }
    bool catcher = false;  // a page made for a new-window request: it only hands the address on

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        if (catcher) {
            if (newWindow_ && webScheme(url)) newWindow_(url);
            deleteLater();
            return false;
        }
        if (!webScheme(url)) return url.scheme() == "about" || (!isMainFrame && url.scheme() == "data");
        return ask_ ? ask_(url, type, isMainFrame) : true;
    }
    QWebEnginePage* createWindow(WebWindowType) override {
        auto* p = new AdPage(profile(), parent(), nullptr, newWindow_);
        p->catcher = true;
        return p;
    }
    void javaScriptAlert(const QUrl&, const QString&) override {}
    bool javaScriptConfirm(const QUrl&, const QString&) override { return false; }
    bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override { return false; }
    QStringList chooseFiles(FileSelectionMode, const QStringList&, const QStringList&) override { return {}; }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) override {}

private:
    std::function<bool(const QUrl&, NavigationType, bool)> ask_;
    std::function<void(const QUrl&)> newWindow_;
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
            // Our own loads, reloads, history and redirects are not the page's doing.
            if (type == QWebEnginePage::NavigationTypeTyped || type == QWebEnginePage::NavigationTypeReload ||
                type == QWebEnginePage::NavigationTypeBackForward || type == QWebEnginePage::NavigationTypeRedirect)
                return true;
            return asked(url);
        },
        [this, alive](const QUrl& url) { if (!alive.expired()) newWindow(url); });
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
    widget_->page()->load(u);
    return true;
}

void QtWebView::stop() {
    if (widget_) widget_->page()->triggerAction(QWebEnginePage::Stop);
}

void QtWebView::clear() {
    ++gen_;
    title_.clear();
    location_.clear();
    if (widget_) {
        widget_->page()->triggerAction(QWebEnginePage::Stop);
        widget_->page()->setUrl(QUrl(QStringLiteral("about:blank")));
    }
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
