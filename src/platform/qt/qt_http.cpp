#include "platform/qt/qt_http.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include "platform/loop.h"
#include "platform/services.h"

namespace plat {

QtHttp::QtHttp(Loop& loop) : loop_(loop) {}

QtHttp::~QtHttp() {
    for (auto& [id, p] : pending_)
        if (p.reply) {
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
        std::weak_ptr<int> alive = alive_;
        pending_[id] = Pending{nullptr, std::move(done)};
        loop_.post([this, alive, id] {
            if (alive.expired()) return;
            auto it = pending_.find(id);
            if (it == pending_.end()) return;
            Done d = std::move(it->second.done);
            pending_.erase(it);
            HttpResponse r;
            r.error = "not an http or https address";
            if (d) d(r);
        });
        return id;
    }
    if (!nam_) nam_ = new QNetworkAccessManager();
    QNetworkRequest req(qurl);
    req.setTransferTimeout(timeoutMs > 0 ? timeoutMs : 30000);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = nam_->get(req);
    pending_[id] = Pending{reply, std::move(done)};
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, id] { finished(id); });
    return id;
}

void QtHttp::finished(Id id) {
    auto it = pending_.find(id);
    if (it == pending_.end()) return;
    QNetworkReply* reply = it->second.reply;
    HttpResponse r;
    if (reply) {
        QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        r.status = status.isValid() ? status.toInt() : 0;
        r.ok = r.status > 0;
        r.timedOut = reply->error() == QNetworkReply::OperationCanceledError && r.status == 0;
        if (r.ok) r.body = reply->readAll().toStdString();
        if (reply->error() != QNetworkReply::NoError) r.error = reply->errorString().toStdString();
        reply->deleteLater();
    }
    it->second.reply = nullptr;
    std::weak_ptr<int> alive = alive_;
    loop_.post([this, alive, id, r = std::move(r)] {
        if (alive.expired()) return;
        auto at = pending_.find(id);
        if (at == pending_.end()) return;  // cancelled meanwhile
        Done d = std::move(at->second.done);
        pending_.erase(at);
        if (d) d(r);
    });
}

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
