/*
 * Offers random numbers, digit conversion, stage positions and page opening as static functions.
 * The state kept between calls is a replaceable random source and, behind it, a generator seeded
 * on first use; xGetRandom reaches both through random01.
 */
#include "lib/my_util.h"

#include <random>

#include "platform/display.h"
#include "platform/runtime.h"

namespace {
std::function<double()>& randomSource() {
    static std::function<double()> source;
    return source;
}
}  // namespace

void MyUtil::setRandomSource(std::function<double()> source) { randomSource() = std::move(source); }

double MyUtil::random01() {
    if (randomSource()) return randomSource()();
    static std::mt19937_64 engine{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
}

int MyUtil::xGetRandom(int nMin, int nMax) {
    double r = random01();
    // A replaced source may return a fraction outside [0, 1); 1.0 would give nMax + 1, so it
    // counts as 0.
    if (r < 0 || r >= 1) r = 0;
    // The width is computed in double, so the subtraction cannot overflow int. For 1 to 6, r = 0.5
    // gives int(3.0) + 1 = 4.
    return int(r * (double(nMax) - nMin + 1)) + nMin;
}

std::string MyUtil::Han2Zen(const std::string& str) {
    std::string out;
    out.reserve(str.size() * 3);
    for (char ch : str) {
        if (ch >= '0' && ch <= '9') {
            // U+FF10 + digit, in UTF-8: EF BC 90..99
            out += '\xEF';
            out += '\xBC';
            // The digit 7 gives the last byte 0x97.
            out += char(0x90 + (ch - '0'));
        } else {
            out += ch;
        }
    }
    return out;
}

plat::Point MyUtil::localToStage(const plat::DisplayObject* obj) {
    plat::Point p;
    for (const plat::DisplayObject* o = obj; o && o->kind() != plat::DisplayObject::Kind::Stage; o = o->parent()) {
        p.x += o->x;
        p.y += o->y;
    }
    return p;
}

plat::Point MyUtil::getGlobalPoint(const plat::DisplayObject* obj) {
    return obj ? obj->localToGlobal({0, 0}) : plat::Point{};
}

void MyUtil::webOpen(const std::string& url) {
    if (plat::hasRuntime() && plat::rt().browser) plat::rt().browser->open(url);
}
