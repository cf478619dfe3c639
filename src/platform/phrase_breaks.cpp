#include "platform/phrase_breaks.h"

#include <algorithm>

namespace plat::phrase {

namespace {

enum class Cls { Kanji, Hira, Kata, Digit, Letter, Open, Close, NoStart, Space, Hint, Newline, Other };

bool in(char32_t c, char32_t a, char32_t b) { return c >= a && c <= b; }

Cls classify(char32_t c) {
    if (c == U'\n' || c == 0x2028 || c == 0x2029) return Cls::Newline;
    if (c == 0x200B) return Cls::Hint;
    if (c == U' ' || c == 0x3000 || c == U'\t') return Cls::Space;
    switch (c) {
        case U'「': case U'『': case U'（': case U'(': case U'【': case U'〈': case U'《': case U'［':
        case U'[': case U'｛': case U'{': case U'“': case U'‘': case U'〔':
            return Cls::Open;
        case U'」': case U'』': case U'）': case U')': case U'】': case U'〉': case U'》': case U'］':
        case U']': case U'｝': case U'}': case U'”': case U'’': case U'〕': case U'、': case U'。':
        case U'，': case U'．': case U',': case U'.': case U'！': case U'？': case U'!': case U'?':
        case U'…': case U'‥': case U'：': case U'；': case U':': case U';': case U'♪': case U'〜': case U'～':
            return Cls::Close;
        // small kana, the long vowel mark and iteration marks never begin a line
        case U'ぁ': case U'ぃ': case U'ぅ': case U'ぇ': case U'ぉ': case U'っ': case U'ゃ': case U'ゅ':
        case U'ょ': case U'ゎ': case U'ゕ': case U'ゖ': case U'ァ': case U'ィ': case U'ゥ': case U'ェ':
        case U'ォ': case U'ッ': case U'ャ': case U'ュ': case U'ョ': case U'ヮ': case U'ヵ': case U'ヶ':
        case U'ー': case U'ゝ': case U'ゞ': case U'ヽ': case U'ヾ': case U'々': case U'・':
            return Cls::NoStart;
        default: break;
    }
    if (in(c, U'0', U'9') || in(c, U'０', U'９')) return Cls::Digit;
    if (in(c, U'A', U'Z') || in(c, U'a', U'z') || in(c, U'Ａ', U'Ｚ') || in(c, U'ａ', U'ｚ')) return Cls::Letter;
    if (in(c, 0x3041, 0x309F)) return Cls::Hira;
    if (in(c, 0x30A0, 0x30FF) || in(c, 0x31F0, 0x31FF) || in(c, 0xFF66, 0xFF9F)) return Cls::Kata;
    if (in(c, 0x4E00, 0x9FFF) || in(c, 0x3400, 0x4DBF) || in(c, 0xF900, 0xFAFF) || c == U'〆' || c == U'ヶ')
        return Cls::Kanji;
    return Cls::Other;
}

// The script a "no start" mark belongs to: the long vowel mark and small katakana to katakana,
// 々 to kanji, the rest to kana.
Cls scriptOf(char32_t c, Cls cls) {
    if (cls != Cls::NoStart) return cls;
    if (c == U'々') return Cls::Kanji;
    if (c == U'ー' || in(c, U'ァ', U'ヶ') || c == U'ヽ' || c == U'ヾ') return Cls::Kata;
    if (c == U'・') return Cls::Other;
    return Cls::Hira;
}

}  // namespace

std::vector<Break> breaks(const std::u32string& text) {
    const size_t n = text.size();
    std::vector<Break> out(n, Break::Inside);
    if (n == 0) return out;
    std::vector<Cls> cls(n);
    for (size_t i = 0; i < n; ++i) cls[i] = classify(text[i]);
    // A short bracketed run (a kaomoji, a short aside) is never broken inside.
    std::vector<bool> shut(n, false);
    for (size_t i = 0; i < n; ++i) {
        if (text[i] != U'(' && text[i] != U'（') continue;
        for (size_t j = i + 1; j < n && j <= i + 12; ++j) {
            if (text[j] == U')' || text[j] == U'）') {
                for (size_t k = i + 1; k <= j; ++k) shut[k] = true;
                break;
            }
            if (cls[j] == Cls::Newline) break;
        }
    }
    out[0] = Break::Phrase;
    for (size_t i = 1; i < n; ++i) {
        const Cls a = cls[i - 1], b = cls[i];
        const Cls sa = scriptOf(text[i - 1], a), sb = scriptOf(text[i], b);
        Break k = Break::Inside;
        if (a == Cls::Newline || a == Cls::Hint) {
            k = Break::Phrase;
        } else if (b == Cls::Newline || b == Cls::Close || b == Cls::NoStart || a == Cls::Open || shut[i]) {
            k = Break::Never;
        } else if ((a == Cls::Digit || a == Cls::Letter) && (b == Cls::Digit || b == Cls::Letter)) {
            k = Break::Never;  // one number, one word
        } else if (a == Cls::Space || a == Cls::Close || b == Cls::Open) {
            k = Break::Phrase;
        } else if ((sa == Cls::Digit && sb == Cls::Kanji) || (sa == Cls::Kanji && sb == Cls::Digit)) {
            k = Break::Never;  // 1年, 高校1年, 3年生
        } else if (sa == Cls::Hira && (sb == Cls::Kanji || sb == Cls::Kata || sb == Cls::Digit || sb == Cls::Letter)) {
            k = Break::Phrase;  // a particle or an ending closes the phrase before a new word
        } else if ((sa == Cls::Kata) != (sb == Cls::Kata) && sb != Cls::Hira && sa != Cls::Other && sb != Cls::Other) {
            k = Break::Phrase;  // a katakana word against a kanji word
        }
        if (text[i - 1] == U'…' && text[i] == U'…') k = Break::Never;
        if (text[i - 1] == U'—' && text[i] == U'—') k = Break::Never;
        out[i] = k;
    }
    return out;
}

size_t lineEnd(const std::vector<Break>& kinds, size_t start, size_t fit, size_t end) {
    end = std::min(end, kinds.size());
    fit = std::clamp(fit, start + 1, end);
    if (fit >= end) return end;
    auto allowed = [&](size_t i) { return i > start && i < end && kinds[i] != Break::Never; };
    // The last phrase boundary that keeps the line at least half full.
    const size_t half = start + (fit - start + 1) / 2;
    size_t best = 0;
    for (size_t i = fit; i > start && i >= half; --i) {
        if (kinds[i] == Break::Phrase) {
            best = i;
            break;
        }
    }
    if (best == 0) {
        // No phrase ends in reach: break inside one, where the rules allow.
        for (size_t i = fit; i > start; --i) {
            if (allowed(i)) {
                best = i;
                break;
            }
        }
    }
    if (best == 0) return fit;  // nothing allowed (one long word): break where it stops fitting
    // Never leave one or two code points alone at the paragraph's end.
    if (end - best <= 2) {
        for (size_t i = best - 1; i > start && i + 3 >= best; --i) {
            if (allowed(i) && end - i >= 3) return i;
        }
    }
    return best;
}

}  // namespace plat::phrase
