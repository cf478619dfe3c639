/*
 * Plays an advertising server over plain HTTP on the local machine, with replies that can be made
 * large, slow, delayed, failing or badly behaved. A connection's bytes are gathered until the
 * request head is complete, then its target is logged and answered. The reply depends on tables
 * keyed by path prefix, where the longest matching prefix wins. Large and dripping bodies are sent
 * piece by piece, while other replies are built whole and sent at once or after a delay. All of it
 * runs on Qt signals and timers, so nothing is answered unless an event loop is running.
 */
#include "ad_test_server.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <memory>

AdTestServer::AdTestServer(QObject* parent) : QObject(parent) {
    connect(&server_, &QTcpServer::newConnection, this, [this] { onConnection(); });
}

bool AdTestServer::listen(quint16 port) { return server_.listen(QHostAddress::LocalHost, port); }

std::string AdTestServer::host() const { return "127.0.0.1:" + std::to_string(port()); }

// Targets are logged with their query, so a prefix such as "/click/" also counts
// "/click/landing?from=x".
int AdTestServer::countOf(const std::string& pathPrefix) const {
    int n = 0;
    for (const auto& r : requests)
        if (r.rfind(pathPrefix, 0) == 0) ++n;
    return n;
}

// Returns the value of the longest key that starts the path, or null if none does. With keys "/a"
// and "/a/b", the path "/a/b/c" gets the value of "/a/b". An empty key matches any path and so
// acts as the default. The pointer refers into the map and lasts only as long as that entry.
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
    // One signal may stand for several waiting connections, so the queue is emptied each time.
    while (QTcpSocket* s = server_.nextPendingConnection()) {
        auto* buffer = new QByteArray();
        connect(s, &QTcpSocket::disconnected, s, [s, buffer] { delete buffer; s->deleteLater(); });
        connect(s, &QTcpSocket::readyRead, this, [this, s, buffer] {
            buffer->append(s->readAll());
            // A request can arrive in several pieces; nothing is parsed until the blank line that
            // ends the head is in. A head still unfinished past 65536 bytes drops the connection.
            int end = buffer->indexOf("\r\n\r\n");
            if (end < 0) {
                if (buffer->size() > 65536) s->abort();
                return;
            }
            // "GET /x?y=1 HTTP/1.1" splits into three parts, and the second is the target.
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

std::string AdTestServer::hostileScript(const Hostile& h) {
    // Commas around both the list and the kind make only whole words match: "open,nav" becomes
    // ",open,nav,", which contains ",nav," but not ",na,".
    auto has = [&](const char* kind) { return ("," + h.kinds + ",").find(std::string(",") + kind + ",") != std::string::npos; };
    // The script reads the link with id "go" as it runs, so it must come after that link in the
    // page.
    std::string js = "<script>var every=" + std::to_string(std::max(1, h.everyMs)) +
                     ",target=document.getElementById('go').href,keep=[];";
    if (has("blank")) js += "setInterval(function(){window.open();},every);";
    if (has("open")) js += "setInterval(function(){window.open(target);},every);";
    if (has("nav")) js += "setInterval(function(){location.href=target;},every);";
    // Each tick allocates 8 MiB (1<<20 doubles); keeping the arrays in `keep` stops the garbage
    // collector from freeing them.
    if (has("hog")) js += "setInterval(function(){var a=new Float64Array(1<<20);a.fill(Math.random());keep.push(a);},every);";
    return js + "</script>";
}

void AdTestServer::stream(QTcpSocket* socket, const std::string& head, qint64 bytes) {
    static const QByteArray chunk(64 * 1024, 'x');
    // Shared because the lambda is copied into the connection, and both copies must count down the
    // same remainder.
    auto left = std::make_shared<qint64>(bytes);
    QPointer<QTcpSocket> s(socket);
    // Written as the client takes it, a few chunks ahead, so the server never holds the body.
    auto more = [s, left] {
        // -1 marks the body as fully queued: bytesWritten still fires while the last chunks drain,
        // and the closing must be asked for only once.
        if (!s || *left < 0) return;
        // At most about 256 KiB waits in the socket. A body of 100000 bytes goes out as 65536 and
        // then 34464.
        while (*left > 0 && s->bytesToWrite() < 4 * chunk.size()) {
            qint64 n = std::min<qint64>(*left, chunk.size());
            s->write(chunk.constData(), n);
            *left -= n;
        }
        if (*left == 0) {
            *left = -1;
            s->disconnectFromHost();
        }
    };
    socket->write(QByteArray::fromStdString(head));
    connect(socket, &QTcpSocket::bytesWritten, socket, more);
    more();
}

// The head goes out at once and promises 1000 bytes, which then come one per tick: at 50 ms each,
// the client waits about 50 seconds for the whole body.
void AdTestServer::drip(QTcpSocket* socket, int msPerByte) {
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 1000\r\nConnection: close\r\n\r\n");
    auto* t = new QTimer(socket);  // goes with the connection
    connect(t, &QTimer::timeout, socket, [socket] { socket->write("x", 1); });
    t->start(std::max(1, msPerByte));
}

void AdTestServer::answer(QTcpSocket* socket, const std::string& target) {
    requests.push_back(target);
    // The host is put in front only to make a full URL that QUrl can split; the tables below are
    // matched against the path without its query.
    QUrl u(QString::fromStdString("http://" + host() + target));
    std::string path = u.path().toStdString();
    QUrlQuery q(u);

    // Large and dripping replies return early, so the status and delay tables do not affect them.
    if (const Large* big = longest(large_, path)) {
        std::string head = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n";
        if (big->announceLength) head += "Content-Length: " + std::to_string(big->bytes) + "\r\n";
        stream(socket, head + "Connection: close\r\n\r\n", big->bytes);
        return;
    }
    if (const int* ms = longest(drips_, path)) {
        drip(socket, *ms);
        return;
    }

    int status = 200;
    // Only the status line changes; the page body is still sent with an error status.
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
        // A title in the query overrides the table, and an empty one leaves out the title element
        // altogether.
        if (q.hasQueryItem("title")) title = q.queryItemValue("title", QUrl::FullyDecoded).toStdString();
        // Encoding turns the slashes into %2F, so the whole path travels as a single query value.
        std::string click = url("/click/landing?from=" + QUrl::toPercentEncoding(QString::fromStdString(path)).toStdString());
        std::string size = q.queryItemValue("width").toStdString();
        // "/ads/top.php" is shown as "top".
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
        // Follows the link after 50 ms without a tap, as a page that redirects itself would.
        if (q.queryItemValue("autoclick") == "1" || longest(autoClick_, path))
            body += "<script>setTimeout(function(){location.href=document.getElementById('go').href;},50);</script>";
        if (const Hostile* h = longest(hostile_, path)) body += hostileScript(*h);
        body += "</body></html>";
    }
    // The length is counted in UTF-8 bytes, as HTTP requires, not in characters; the Japanese
    // label takes three bytes per character.
    std::string head = "HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Error") +
                       "\r\nContent-Type: " + type + "\r\nContent-Length: " + std::to_string(body.size()) +
                       "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n";
    QByteArray reply = QByteArray::fromStdString(head + body);
    int delay = 0;
    if (const int* d = longest(delays_, path)) delay = *d;
    // The client may hang up during the delay; the pointer is then null and the reply is dropped.
    QPointer<QTcpSocket> s(socket);
    auto send = [s, reply] {
        if (!s) return;
        s->write(reply);
        s->disconnectFromHost();
    };
    if (delay > 0) QTimer::singleShot(delay, this, send);
    else send();
}
