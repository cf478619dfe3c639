#pragma once
// A small ad server on 127.0.0.1 for tests and for looking at the ad layouts: it serves ad pages
// with chosen titles (good ones, empty ones, error titles), slow pages, the NG list and click
// targets, and records every request. It can also misbehave as a hostile server would: pages
// whose scripts open windows, navigate away by themselves or eat memory, bodies far too large,
// and bodies dripped a byte at a time. Built on QTcpServer; it runs on the Qt event loop of the
// thread that created it.
#include <QObject>
#include <QTcpServer>
#include <map>
#include <string>
#include <vector>

class AdTestServer final : public QObject {
public:
    explicit AdTestServer(QObject* parent = nullptr);
    // Listens on 127.0.0.1 (port 0: any free port).
    bool listen(quint16 port = 0);
    quint16 port() const { return server_.serverPort(); }
    // "127.0.0.1:<port>", the form the game's host setting takes.
    std::string host() const;
    std::string url(const std::string& pathAndQuery) const { return "http://" + host() + pathAndQuery; }

    // Pages whose path starts with `prefix` get this title (the longest prefix wins). A page's
    // own query "title=..." wins over both. Default: "Tovelia test ad".
    void setTitle(const std::string& prefix, const std::string& title) { titles_[prefix] = title; }
    // Pages under `prefix` answer after `ms` milliseconds.
    void setDelay(const std::string& prefix, int ms) { delays_[prefix] = ms; }
    // Pages under `prefix` answer with this HTTP status.
    void setStatus(const std::string& prefix, int status) { statuses_[prefix] = status; }
    // Pages under `prefix` leave by themselves for the click target 50 ms after loading (as a
    // tap on the ad would).
    void setAutoClick(const std::string& prefix) { autoClick_[prefix] = 1; }
    // Pages under `prefix` run hostile scripts every `everyMs`: a comma-separated list of
    // "blank" (window.open() with no address), "open" (window.open() of the click target), "nav"
    // (location.href := the click target) and "hog" (keeps 8 MB more memory each time).
    void setHostile(const std::string& prefix, const std::string& kinds, int everyMs = 500) {
        hostile_[prefix] = {kinds, everyMs};
    }
    // Answers under `prefix` have a body of `bytes` bytes, streamed as fast as the client reads;
    // with announceLength false there is no Content-Length (the body ends when the server closes).
    void setLargeBody(const std::string& prefix, qint64 bytes, bool announceLength = true) {
        large_[prefix] = {bytes, announceLength};
    }
    // Answers under `prefix` announce a 1 MB body and send one byte every `msPerByte`.
    void setDrip(const std::string& prefix, int msPerByte = 1000) { drips_[prefix] = msPerByte; }

    // Body of /api_v1/ad_ng_list.php (lines joined with "\r\n").
    std::string ngList;

    // Every request, "path?query", in arrival order.
    std::vector<std::string> requests;
    int countOf(const std::string& pathPrefix) const;

private:
    void onConnection();
    void answer(class QTcpSocket* socket, const std::string& target);
    void stream(class QTcpSocket* socket, const std::string& head, qint64 bytes);
    void drip(class QTcpSocket* socket, int msPerByte);
    struct Hostile {
        std::string kinds;
        int everyMs = 500;
    };
    static std::string hostileScript(const Hostile& h);
    struct Large {
        qint64 bytes = 0;
        bool announceLength = true;
    };
    template <class T>
    static const T* longest(const std::map<std::string, T>& m, const std::string& path);
    QTcpServer server_;
    std::map<std::string, std::string> titles_;
    std::map<std::string, int> delays_;
    std::map<std::string, int> statuses_;
    std::map<std::string, int> autoClick_;
    std::map<std::string, Hostile> hostile_;
    std::map<std::string, Large> large_;
    std::map<std::string, int> drips_;
};
