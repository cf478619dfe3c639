// tovelia-play: plays the real game headless on a fake clock from a small command script, for
// reviewing screens, making the README's screenshots and scripted checks.
//
//   tovelia-play SCRIPT [--storage DIR]      (SCRIPT "-" reads the commands from stdin)
//
// Commands, one per line ('#' starts a comment):
//   screen W H          device screen in pixels used by the next start (default 1080 1920)
//   start               start the game (a first run on empty storage)
//   restart             quit and start again on the same storage; the wall clock runs on
//   wait S              run the game for S seconds (24 frames a second)
//   frames N            run N frames
//   tap NAME | tap X Y  tap the named element's centre (it must be on the display), or a stage point
//   tap-if NAME         tap the named element if it is shown (a page that comes up only sometimes)
//   press X Y, move X Y, release X Y
//   drag X1 Y1 X2 Y2    press, move in steps over a third of a second, release
//   suspend S           go to the background for S seconds, then come back
//   jump S              the clock moves S seconds at once while the game stays open (a player
//                       who leaves the window open and comes back later)
//   shot FILE [W H]     save the display as a PNG (default: its logical size)
//   expect-scene NAME   stop with exit code 1 unless NAME is the running scene
//   expect-saved KEY [I [J]] VALUE
//                       stop with exit code 1 unless the save record's KEY (entry I, J) reads VALUE
//                       (as a number, or as a text when VALUE is not a number)
//   expect-at-least KEY [I [J]] N   the same, for a number of at least N
//   expect-visible NAME stop with exit code 1 unless the named element is on the stage and visible
//   where NAME          print the stage point at the named element's centre (for driving a window)
#include <QGuiApplication>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <utility>
#include <vector>

#include "persistence/my_file_object.h"
#include "shell/main.h"
#include "shell/scene_controller.h"
#include "support/test_runtime.h"

namespace {

struct Player {
    std::filesystem::path storage;
    int screenW = 1080, screenH = 1920;
    std::unique_ptr<testing_rt::TestRuntime> rt;
    std::unique_ptr<Main> game;
    int64_t wallMs = 0;

    void start() {
        stop();
        rt = std::make_unique<testing_rt::TestRuntime>(storage);
        if (wallMs) rt->clock.setWall(wallMs);
        rt->device.facts.screenWidth = screenW;
        rt->device.facts.screenHeight = screenH;
        game = std::make_unique<Main>();
    }
    void stop() {
        if (rt) wallMs = rt->clock.nowMs();
        game.reset();
        MyFileObject::closeAll();
        if (rt) rt->settleWrites();
        rt.reset();
    }
    bool running() const { return rt && game; }
};

bool fail(int line, const std::string& what) {
    std::fprintf(stderr, "tovelia-play: line %d: %s\n", line, what.c_str());
    return false;
}

bool run(Player& p, std::istream& in) {
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        if (auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
        std::istringstream ss(text);
        std::string cmd;
        if (!(ss >> cmd)) continue;
        if (cmd == "screen") {
            ss >> p.screenW >> p.screenH;
            continue;
        }
        if (cmd == "start" || cmd == "restart") {
            p.start();
            continue;
        }
        if (!p.running()) return fail(line, "the game has not been started");
        auto& rt = *p.rt;
        if (cmd == "wait") {
            double s = 0;
            ss >> s;
            rt.runSeconds(s);
        } else if (cmd == "frames") {
            int n = 0;
            ss >> n;
            rt.runFrames(n);
        } else if (cmd == "tap") {
            std::string a;
            ss >> a;
            double x = 0, y = 0;
            std::istringstream num(a);
            if (num >> x && ss >> y) {
                rt.tap({x, y});
            } else if (!rt.tapNamed(a)) {
                return fail(line, "no visible element on the display named " + a);
            }
            rt.runFrames(1);
        } else if (cmd == "tap-if") {
            std::string a;
            ss >> a;
            if (rt.tapNamed(a)) rt.runFrames(1);
        } else if (cmd == "press" || cmd == "move" || cmd == "release") {
            double x = 0, y = 0;
            ss >> x >> y;
            if (cmd == "press") rt.press({x, y});
            else if (cmd == "move") rt.move({x, y});
            else rt.release({x, y});
            rt.runFrames(1);
        } else if (cmd == "drag") {
            double x1, y1, x2, y2;
            ss >> x1 >> y1 >> x2 >> y2;
            rt.press({x1, y1});
            for (int i = 1; i <= 8; ++i) {
                rt.move({x1 + (x2 - x1) * i / 8, y1 + (y2 - y1) * i / 8});
                rt.runFrames(1);
            }
            rt.release({x2, y2});
            rt.runFrames(1);
        } else if (cmd == "jump") {
            double s = 0;
            ss >> s;
            rt.jump(s);
            rt.runFrames(1);
        } else if (cmd == "suspend") {
            double s = 0;
            ss >> s;
            rt.suspend(s);
        } else if (cmd == "shot") {
            std::string file;
            int w = 0, h = 0;
            ss >> file >> w >> h;
            if (!rt.screenshot(file, w, h)) return fail(line, "cannot write " + file);
        } else if (cmd == "expect-scene") {
            std::string want;
            ss >> want;
            std::string now = p.game->sceneController->getSceneType();
            if (now != want) return fail(line, "the running scene is " + (now.empty() ? "(none)" : now) + ", not " + want);
        } else if (cmd == "expect-saved" || cmd == "expect-at-least") {
            std::vector<std::string> words;
            for (std::string w; ss >> w;) words.push_back(w);
            if (words.size() < 2) return fail(line, cmd + " needs a key and a value");
            const std::string want = words.back();
            const plat::Value* v = &std::as_const(p.game->so->data).get(words[0]);
            for (size_t i = 1; i + 1 < words.size(); ++i) v = &v->get(std::stoll(words[i]));
            char* end = nullptr;
            const double number = std::strtod(want.c_str(), &end);
            const bool isNumber = end && *end == '\0';
            const std::string got = v->isString() ? v->asString() : std::to_string(v->asNumber());
            bool ok = cmd == "expect-at-least" ? v->asNumber() >= number
                      : isNumber           ? v->asNumber() == number
                                           : v->asString() == want;
            if (!ok) return fail(line, "the save holds " + got + " where " + cmd + " wants " + want);
        } else if (cmd == "expect-visible") {
            std::string name;
            ss >> name;
            const plat::DisplayObject* o = rt.findNamed(name);
            if (!o || !o->onStageAndVisible()) return fail(line, name + " is not shown");
        } else if (cmd == "where") {
            std::string name;
            ss >> name;
            if (!rt.findNamed(name)) return fail(line, "no element named " + name);
            plat::Point c = rt.centreOf(name);
            std::printf("%s %.1f %.1f\n", name.c_str(), c.x, c.y);
        } else {
            return fail(line, "unknown command " + cmd);
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("TOVELIA_AUDIO", "null", 0);
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: tovelia-play SCRIPT [--storage DIR]\n", stderr);
        return 2;
    }
    Player p;
    std::unique_ptr<testing_rt::TempDir> temp;
    for (int i = 2; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--storage") p.storage = argv[i + 1];
    if (p.storage.empty()) {
        temp = std::make_unique<testing_rt::TempDir>();
        p.storage = temp->path();
    }
    bool ok;
    if (std::string(argv[1]) == "-") {
        ok = run(p, std::cin);
    } else {
        std::ifstream in(argv[1]);
        if (!in) {
            std::fprintf(stderr, "tovelia-play: cannot read %s\n", argv[1]);
            return 2;
        }
        ok = run(p, in);
    }
    p.stop();
    return ok ? 0 : 1;
}
