// Japanese lines end between phrases and keep the punctuation rules. The lines are real ones
// from the game's profiles and talks, laid out in boxes of a given width (a full-width character
// is one unit wide, a half-width one half a unit) the way the text engine lays them out: as much
// as fits, then the breaker chooses where the line ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/phrase_breaks.h"

namespace {

std::u32string u32(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t v = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
        for (int k = 1; k < n && i + k < s.size(); ++k) v = (v << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(v);
        i += size_t(n);
    }
    return out;
}

std::string utf8(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::vector<std::string> wrap(const std::string& text, double width) {
    const std::u32string t = u32(text);
    const auto kinds = plat::phrase::breaks(t);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < t.size()) {
        size_t para = start;
        while (para < t.size() && t[para] != U'\n') ++para;
        double w = 0;
        size_t fit = start;
        while (fit < para && w + (t[fit] < 0x80 ? 0.5 : 1.0) <= width) w += t[fit++] < 0x80 ? 0.5 : 1.0;
        size_t end = plat::phrase::lineEnd(kinds, start, fit, para);
        lines.push_back(utf8(t.substr(start, end - start)));
        start = end < t.size() && t[end] == U'\n' ? end + 1 : end;
    }
    return lines;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += (s.empty() ? "" : "／") + l;
    return s;
}

}  // namespace

TEST(PhraseBreaks, RealLinesEndBetweenPhrases) {
    const struct {
        const char* text;
        double width;
        const char* lines;  // the lines, joined by ／
    } cases[] = {
        {"口数が少なく表情も変わらないため、「怖い」と誤解されがち。", 19,
         "口数が少なく表情も変わらないため、／「怖い」と誤解されがち。"},
        {"その静かな笑顔の奥には、まだ誰にも話していない過去があるらしい。", 19,
         "その静かな笑顔の奥には、まだ誰にも／話していない過去があるらしい。"},
        {"桜見坂の「坂の上書店」で、高校1年の頃からアルバイトを続けている大学3年生。", 20,
         "桜見坂の「坂の上書店」で、高校1年の／頃からアルバイトを続けている大学3年生。"},
        {"無愛想で言葉は少ないけれど、ときどき驚くほど素直になる。", 21,
         "無愛想で言葉は少ないけれど、ときどき／驚くほど素直になる。"},
        {"まだ起きてる？\n今夜は、月がきれいだね", 8, "まだ起きてる？／今夜は、／月がきれいだね"},
        {"了解っす(｀・ω・´)ゞ明日もよろしくっす！", 12, "了解っす(｀・ω・´)ゞ／明日もよろしくっす！"},
    };
    for (const auto& c : cases) EXPECT_EQ(joined(wrap(c.text, c.width)), c.lines) << c.text;
}

TEST(PhraseBreaks, KeepsThePunctuationRulesAndLeavesNoLoneTail) {
    const char* lines[] = {
        "口数が少なく表情も変わらないため、「怖い」と誤解されがち。",
        "祖母から受け継いだ古いミルを使い、週に二度、開店前に自分で豆を焼いている。",
        "いつも元気で人懐っこく、常連客の顔と好みはほとんど覚えている。",
        "家では、黒猫の「主任」と暮らしているらしい。",
        "ありがとうございます……ほんとうに、うれしいです。",
    };
    const std::u32string never_first = U"、。，．！？」』）ー々ぁぃぅぇぉっゃゅょァィゥェォッャュョ…";
    for (const char* text : lines) {
        for (double width = 4; width <= 24; width += 1) {
            auto out = wrap(text, width);
            for (size_t i = 0; i < out.size(); ++i) {
                std::u32string l = u32(out[i]);
                ASSERT_FALSE(l.empty()) << text << " at " << width;
                if (i > 0) EXPECT_EQ(never_first.find(l.front()), std::u32string::npos) << joined(out);
                if (i + 1 < out.size()) EXPECT_NE(l.back(), U'「') << joined(out);
            }
            if (out.size() > 1 && width >= 6) EXPECT_GE(u32(out.back()).size(), 3u) << joined(out);
        }
    }
}

TEST(PhraseBreaks, HandSetBreaksAndLongWords) {
    // A zero-width space is a break the writer chose; a word of letters is never cut while a
    // break before it exists, and a word longer than the line is cut where it stops fitting.
    EXPECT_EQ(joined(wrap("ことり\u200B珈琲へようこそ", 7)), "ことり\u200B／珈琲へようこそ");
    EXPECT_EQ(joined(wrap("新曲のタイトルはMidnightCrow", 12)), "新曲のタイトルは／MidnightCrow");
    EXPECT_EQ(joined(wrap("abcdefghijkl", 3)), "abcdef／ghijkl");
    EXPECT_EQ(joined(wrap("", 5)), "");
}
