#include "screens/saisoku_heart.h"

#include <cmath>

#include "lib/my_util.h"
#include "screens/kobetu_talk_art.h"

using namespace plat;

saisokuHeart::saisokuHeart(Point target) : endPoint(target) {
    name = "saisokuHeart";
    mouseEnabled = false;
    mouseChildren = false;
    kobetuart::buildSaisokuHeart(*this);
    visible = false;
    x = AWAY_X;
}

void saisokuHeart::_reStart(Point start) {
    stat = 1;
    end_stat = 0;
    startPoint = start;
    x = start.x;
    y = start.y;
    visible = true;
    alpha = 1;
    disMax = dis = std::hypot(endPoint.x - start.x, endPoint.y - start.y);
    // Three kinds of curve: a swing out to the right, a wide swing to the left, or a bow through
    // the point mirrored between the two ends.
    const int r = MyUtil::xGetRandom(1, 100) % 3;
    const double dy = std::abs(start.y - endPoint.y);
    if (r == 0) chukeiPoint = {start.x + MyUtil::xGetRandom(200, 300), dy - 200};
    else if (r == 1) chukeiPoint = {start.x - MyUtil::xGetRandom(200, 400), dy};
    else chukeiPoint = {std::abs(start.x - endPoint.x), dy};
}

void saisokuHeart::_loop() {
    if (stat != 1) return;
    dis *= FLIGHT_KEEP;
    const double t = disMax > 0 ? dis / disMax : 0;
    const double a = t * t, b = 2 * t * (1 - t), c = (1 - t) * (1 - t);
    x = a * startPoint.x + b * chukeiPoint.x + c * endPoint.x;
    y = a * startPoint.y + b * chukeiPoint.y + c * endPoint.y;
    // A heart grows a little as it leaves the button and settles to its size on arrival.
    const double s = 0.8 + 0.5 * std::sin(3.14159265358979 * (1 - t)) * 0.6 + 0.2 * (1 - t);
    scaleX = scaleY = s;
    if (dis < 1) {
        end_stat = 1;
        stat = 2;
        x = endPoint.x;
        y = endPoint.y;
    }
}

void saisokuHeart::endKaisyu() {
    stat = 2;
    end_stat = 2;
    visible = false;
    x = AWAY_X;
}
