#pragma once
// HTTP GET through Qt Network. Answers are posted onto the game loop. The body is read as it
// arrives and the request is aborted as soon as it passes the size limit (or announces a larger
// Content-Length); a timer per request bounds the whole transfer, not only the silences.
#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <map>

#include "platform/http.h"

class QNetworkReply;

namespace plat {

class Loop;

class QtHttp final : public Http {
public:
    explicit QtHttp(Loop& loop);
    ~QtHttp() override;
    Id get(const std::string& url, int timeoutMs, Done done) override;
    void cancel(Id id) override;

private:
    enum class Cut { None, TooLarge, OverTime };
    struct Pending;
    static bool take(Pending& p, QNetworkReply* reply);  // reads on; true once past the limit
    void received(Id id);
    void checkLength(Id id);
    void abortWith(Id id, Cut why);
    void finished(Id id);
    void deliverLater(Id id, HttpResponse r);
    Loop& loop_;
    QNetworkAccessManager* nam_ = nullptr;  // created on the first request
    struct Pending {
        QPointer<QNetworkReply> reply;
        Done done;
        QByteArray body;
        Cut cut = Cut::None;
        int timeoutMs = 0;
    };
    std::map<Id, Pending> pending_;
    Id next_ = 1;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace plat
