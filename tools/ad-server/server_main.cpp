// tovelia-ad-server: the local ad server, run by hand.
//   tovelia-ad-server [--port N] [--title PATH_PREFIX=TITLE]... [--slow PATH_PREFIX=MS]... [--ng LINE]...
//                     [--hostile PATH_PREFIX=KINDS[@MS]]... [--huge PATH_PREFIX=MB]... [--drip PATH_PREFIX=MS]...
// Then build or start the game with the host it prints (see README.md beside this file).
#include <QCoreApplication>
#include <cstdio>
#include <cstring>
#include <string>

#include "ad_test_server.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    AdTestServer server;
    quint16 port = 8642;
    std::string ng;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        std::string v = i + 1 < argc ? argv[i + 1] : "";
        // Cuts at the first '=', so "/a=b=c" gives "/a" and "b=c". Without '=' it returns false
        // and leaves both outputs alone, which makes the option's condition fail and leads to the
        // usage message.
        auto split = [&](const std::string& kv, std::string& k, std::string& val) {
            size_t at = kv.find('=');
            if (at == std::string::npos) return false;
            k = kv.substr(0, at);
            val = kv.substr(at + 1);
            return true;
        };
        // Filled by split() inside the conditions below; the && makes it run only for the option
        // that matched. For --huge the value is in megabytes: "/big=3" becomes 3 << 20 = 3145728
        // bytes.
        std::string k, val;
        if (a == "--port" && !v.empty()) { port = quint16(std::atoi(v.c_str())); ++i; }
        else if (a == "--title" && split(v, k, val)) { server.setTitle(k, val); ++i; }
        else if (a == "--slow" && split(v, k, val)) { server.setDelay(k, std::atoi(val.c_str())); ++i; }
        else if (a == "--ng" && !v.empty()) { ng += (ng.empty() ? "" : "\r\n") + v; ++i; }
        else if (a == "--hostile" && split(v, k, val)) {
            // "open,nav@200" gives the kinds "open,nav" every 200 ms. Without '@' the position is
            // npos, so substr() takes the whole value and the interval is 500 ms.
            size_t at = val.find('@');
            int every = at == std::string::npos ? 500 : std::atoi(val.c_str() + at + 1);
            server.setHostile(k, val.substr(0, at), every);
            ++i;
        }
        else if (a == "--huge" && split(v, k, val)) { server.setLargeBody(k, qint64(std::atoll(val.c_str())) << 20); ++i; }
        else if (a == "--drip" && split(v, k, val)) { server.setDrip(k, std::atoi(val.c_str())); ++i; }
        else {
            // Reached by an unknown option and also by a known one whose value is missing or
            // malformed.
            std::fprintf(stderr,
                         "usage: tovelia-ad-server [--port N] [--title PATH_PREFIX=TITLE]... "
                         "[--slow PATH_PREFIX=MS]... [--ng LINE]... [--hostile PATH_PREFIX=KINDS[@MS]]... "
                         "[--huge PATH_PREFIX=MB]... [--drip PATH_PREFIX=MS]...\n");
            return 2;
        }
    }
    server.ngList = ng;
    if (!server.listen(port)) {
        std::fprintf(stderr, "tovelia-ad-server: cannot listen on 127.0.0.1:%u\n", unsigned(port));
        return 1;
    }
    // The address is read back after listen(), so --port 0 prints the port really chosen. The
    // flush matters when output goes to a pipe, since exec() then blocks until the server ends.
    std::printf("serving ads on http://%s/ (host setting: %s)\n", server.host().c_str(), server.host().c_str());
    std::fflush(stdout);
    return app.exec();
}
