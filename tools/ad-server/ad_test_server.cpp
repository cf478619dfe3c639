#include "ad_test_server.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

AdTestServer::AdTestServer(QObject* parent) : QObject(parent) {
    connect(&server_, &QTcpServer::newConnection, this, [this] { onConnection(); });
}

bool AdTestServer::listen(quint16 port) { return server_.listen(QHostAddress::LocalHost, port); }

std::string AdTestServer::host() const { return "127.0.0.1:" + std::to_string(port()); }

int AdTestServer::countOf(const std::string& pathPrefix) const {
    int n = 0;
    for (const auto& r : requests)
        if (r.rfind(pathPrefix, 0) == 0) ++n;
    return n;
}

template <class T>
const T* AdTestServer::longest(const std::map<std::string, T>& m, const std::string& path) {
    const T* best = nullptr;
    size_t len = 0;
    for (const auto& [k, v] : m)
        if (path.rfind(k, 0) == 0 && (!best || k.size() >= len)) {
            best = &v;
            len = k.size();
        }
    return best;
}

void AdTestServer::onConnection() {
    while (QTcpSocket* s = server_.nextPendingConnection()) {
        auto* buffer = new QByteArray();
        connect(s, &QTcpSocket::disconnected, s, [s, buffer] { delete buffer; s->deleteLater(); });
        connect(s, &QTcpSocket::readyRead, this, [this, s, buffer] {
            buffer->append(s->readAll());
            int end = buffer->indexOf("\r\n\r\n");
            if (end < 0) {
                if (buffer->size() > 65536) s->abort();
                return;
            }
            QList<QByteArray> line = buffer->left(buffer->indexOf("\r\n")).split(' ');
            buffer->clear();
            if (line.size() < 2 || line[0] != "GET") {
                s->write("HTTP/1.1 405 Method Not Allowed\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                s->disconnectFromHost();
                return;
            }
            answer(s, line[1].toStdString());
        });
    }
}

namespace {
std::string escapeHtml(const std::string& s) {
    std::string o;
    for (char c : s) {
        switch (c) {
            case '<': o += "&lt;"; break;
            case '>': o += "&gt;"; break;
            case '&': o += "&amp;"; break;
            case '"': o += "&quot;"; break;
            default: o += c;
        }
    }
    return o;
}
}  // namespace

void AdTestServer::answer(QTcpSocket* socket, const std::string& target) {
    requests.push_back(target);
    QUrl u(QString::fromStdString("http://" + host() + target));
    std::string path = u.path().toStdString();
    QUrlQuery q(u);

    int status = 200;
    if (const int* st = longest(statuses_, path)) status = *st;
    std::string type = "text/html; charset=utf-8";
    std::string body;
    if (path == "/api_v1/ad_ng_list.php") {
        type = "text/plain; charset=utf-8";
        body = ngList;
    } else if (path.rfind("/click/", 0) == 0) {
        body = "<!doctype html><html><head><meta charset=\"utf-8\"><title>Landing page</title></head>"
               "<body style=\"margin:0;background:#FBEFF1;font-family:sans-serif\">landing</body></html>";
    } else {
        std::string title = "Tovelia test ad";
        if (const std::string* t = longest(titles_, path)) title = *t;
        if (q.hasQueryItem("title")) title = q.queryItemValue("title", QUrl::FullyDecoded).toStdString();
        std::string click = url("/click/landing?from=" + QUrl::toPercentEncoding(QString::fromStdString(path)).toStdString());
        std::string size = q.queryItemValue("width").toStdString();
        std::string name = path.substr(path.rfind('/') + 1);
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".php") == 0) name.resize(name.size() - 4);
        // A soft card in the game's palette naming the slot, so a layout can be checked by eye.
        body = "<!doctype html><html><head><meta charset=\"utf-8\">";
        if (!title.empty()) body += "<title>" + escapeHtml(title) + "</title>";
        body += "</head><body style=\"margin:0;overflow:hidden;font-family:'Noto Sans CJK JP',sans-serif\">"
                "<a id=\"go\" href=\"" + escapeHtml(click) + "\" style=\"display:flex;align-items:center;"
                "justify-content:center;position:absolute;inset:0;text-decoration:none;color:#FFFFFF;"
                "background:linear-gradient(135deg,#E8607A,#F7A1C4);font-size:22px;font-weight:bold\">"
                "<span style=\"text-align:center;padding:4px;word-break:break-all\">広告 " + escapeHtml(name) +
                (size.empty() ? "" : " " + escapeHtml(size)) + "</span></a>";
        if (q.queryItemValue("autoclick") == "1" || longest(autoClick_, path))
            body += "<script>setTimeout(function(){location.href=document.getElementById('go').href;},50);</script>";
        body += "</body></html>";
    }
    std::string head = "HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Error") +
                       "\r\nContent-Type: " + type + "\r\nContent-Length: " + std::to_string(body.size()) +
                       "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n";
    QByteArray reply = QByteArray::fromStdString(head + body);
    int delay = 0;
    if (const int* d = longest(delays_, path)) delay = *d;
    QPointer<QTcpSocket> s(socket);
    auto send = [s, reply] {
        if (!s) return;
        s->write(reply);
        s->disconnectFromHost();
    };
    if (delay > 0) QTimer::singleShot(delay, this, send);
    else send();
}
