#pragma once
// HTTP GET through Qt Network. Answers are posted onto the game loop.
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
    void finished(Id id);
    Loop& loop_;
    QNetworkAccessManager* nam_ = nullptr;  // created on the first request
    struct Pending {
        QPointer<QNetworkReply> reply;
        Done done;
    };
    std::map<Id, Pending> pending_;
    Id next_ = 1;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace plat
