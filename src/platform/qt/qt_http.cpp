/*
 * Each GET lives as an entry in pending_ from get() until its Done is handed over or cancel()
 * drops it. The reply's signals fill the entry's body, while checkLength(), received() and the
 * deadline timer cut a request short through abortWith(), which records why. finished() turns the
 * outcome into an HttpResponse, and deliverLater() posts it to the loop. A refused address takes
 * that last step too, so its caller also gets the id before the answer.
 */
#include "platform/qt/qt_http.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include "platform/loop.h"
#include "platform/services.h"

namespace plat {

namespace {
constexpr int DEFAULT_TIMEOUT_MS = 30000;

// Errors after which the body is whole: the server answered with an error status and sent its
// page. Everything else (refused, reset, closed half-way, aborted) leaves no usable body.
bool bodyIsWhole(QNetworkReply::NetworkError e) {
    if (e == QNetworkReply::NoError) return true;
    int code = int(e);
    // A 404 arrives as ContentNotFoundError (203), inside the first range (201 to 299), so its
    // page counts; ConnectionRefusedError (1) lies in neither.
    return (code >= QNetworkReply::ContentAccessDenied && code <= QNetworkReply::UnknownContentError) ||
           (code >= QNetworkReply::InternalServerError && code <= QNetworkReply::UnknownServerError);
}
}  // namespace

QtHttp::QtHttp(Loop& loop) : loop_(loop) {}

QtHttp::~QtHttp() {
    for (auto& [id, p] : pending_)
        if (p.reply) {
            // abort() can emit finished() at once, which would re-enter this object during the
            // loop, so the signals are cut first. The waiting Done callbacks are dropped uncalled.
            p.reply->disconnect();
            p.reply->abort();
            p.reply->deleteLater();
        }
    pending_.clear();
    delete nam_;
}

Http::Id QtHttp::get(const std::string& url, int timeoutMs, Done done) {
    Id id = next_++;
    QUrl qurl(QString::fromStdString(url), QUrl::StrictMode);
    if (!isWebUrl(url) || !qurl.isValid()) {
        // An entry without a reply: cancel() can still remove it before the posted answer runs.
        pending_[id].done = std::move(done);
        HttpResponse r;
        r.error = "not an http or https address";
        deliverLater(id, std::move(r));
        return id;
    }
    if (timeoutMs <= 0) timeoutMs = DEFAULT_TIMEOUT_MS;
    if (!nam_) nam_ = new QNetworkAccessManager();
    QNetworkRequest req(qurl);
    req.setTransferTimeout(timeoutMs);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = nam_->get(req);
    Pending& p = pending_[id];
    p.reply = reply;
    p.done = std::move(done);
    p.timeoutMs = timeoutMs;
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [this, id] { checkLength(id); });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [this, id] { received(id); });
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, id] { finished(id); });
    // The transfer time-out of Qt only counts silences; this one counts from the start.
    auto* deadline = new QTimer(reply);
    // The timer is the reply's child and dies with it. Should it fire after finished(),
    // abortWith() finds no reply in the entry and returns.
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, reply, [this, id] { abortWith(id, Cut::OverTime); });
    deadline->start(timeoutMs);
    return id;
}

void QtHttp::checkLength(Id id) {
    auto it = pending_.find(id);
    if (it == pending_.end() || !it->second.reply) return;
    // Without a Content-Length nothing is decided here; the count in take() still holds the limit.
    QVariant length = it->second.reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > qint64(MAX_BODY_BYTES)) abortWith(id, Cut::TooLarge);
}

bool QtHttp::take(Pending& p, QNetworkReply* reply) {
    // Never more than one byte past the limit: that byte is what tells a full body from a larger one.
    qint64 room = qint64(MAX_BODY_BYTES) + 1 - p.body.size();
    // With the body exactly at the limit, room is 1: one more byte makes it too large, while none
    // leaves it whole.
    if (room > 0) p.body += reply->read(room);
    return p.body.size() > qsizetype(MAX_BODY_BYTES);
}

void QtHttp::received(Id id) {
    auto it = pending_.find(id);
    if (it == pending_.end() || !it->second.reply || it->second.cut != Cut::None) return;
    if (take(it->second, it->second.reply)) abortWith(id, Cut::TooLarge);
}

void QtHttp::abortWith(Id id, Cut why) {
    auto it = pending_.find(id);
    if (it == pending_.end() || !it->second.reply || it->second.cut != Cut::None) return;
    // Set before abort(), since finished() may run inside that call and reads it. The first reason
    // stays, as later calls return above.
    it->second.cut = why;
    it->second.body.clear();
    it->second.reply->abort();  // finished() follows, at once or from the event loop
}

void QtHttp::finished(Id id) {
    auto it = pending_.find(id);
    if (it == pending_.end()) return;
    Pending& p = it->second;
    QNetworkReply* reply = p.reply;
    if (!reply) return;
    // Marks the transfer as over: late signals now return early, and cancel() merely erases the
    // entry, which stays until its answer is delivered.
    p.reply = nullptr;
    if (p.cut == Cut::None && take(p, reply)) p.cut = Cut::TooLarge;  // what is left in the buffer
    HttpResponse r;
    QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    r.status = status.isValid() ? status.toInt() : 0;
    QNetworkReply::NetworkError e = reply->error();
    if (p.cut == Cut::TooLarge) {
        r.tooLarge = true;
        r.error = "body larger than " + std::to_string(MAX_BODY_BYTES) + " bytes";
    } else if (p.cut == Cut::OverTime) {
        r.timedOut = true;
        r.error = "no whole answer within " + std::to_string(p.timeoutMs) + " ms";
    } else {
        // ok means a whole answer came, not a successful status: a 404 gives ok, status 404, its
        // page as body and Qt's message in error.
        r.ok = r.status > 0 && bodyIsWhole(e);
        r.timedOut = e == QNetworkReply::OperationCanceledError;  // Qt's own time-out of a silence
        if (r.ok) r.body = p.body.toStdString();
        if (e != QNetworkReply::NoError) r.error = reply->errorString().toStdString();
    }
    p.body.clear();
    reply->disconnect();
    // The reply is still emitting finished() here, so it can't be deleted directly.
    reply->deleteLater();
    deliverLater(id, std::move(r));
}

void QtHttp::deliverLater(Id id, HttpResponse r) {
    std::weak_ptr<int> alive = alive_;
    loop_.post([this, alive, id, r = std::move(r)] {
        // Checked before any member is touched, because the task can outlive this object; alive_
        // expires with it.
        if (alive.expired()) return;
        auto at = pending_.find(id);
        if (at == pending_.end()) return;  // cancelled meanwhile
        // Taken out and erased before the call, so that the callback can itself use get() or
        // cancel().
        Done d = std::move(at->second.done);
        pending_.erase(at);
        if (d) d(r);
    });
}

// Done is not called for a cancelled request, even if its answer is already posted; an unknown or
// finished id does nothing.
void QtHttp::cancel(Id id) {
    auto it = pending_.find(id);
    if (it == pending_.end()) return;
    if (QNetworkReply* reply = it->second.reply) {
        reply->disconnect();
        reply->abort();
        reply->deleteLater();
    }
    pending_.erase(it);
}

}  // namespace plat
