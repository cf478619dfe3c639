/*
 * Recognises web addresses, joins a host setting with a path and escapes query values, working on
 * the bytes alone.
 */
#include "platform/services.h"

#include <cctype>

namespace plat {

bool isWebUrl(const std::string& url) {
    auto starts = [&](const char* p) {
        size_t n = std::char_traits<char>::length(p);
        // An address that is only the scheme fails here, which also guarantees that url[n] exists
        // when the first host character is read below.
        if (url.size() <= n) return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        return true;
    };
    size_t n = starts("https://") ? 8 : starts("http://") ? 7 : 0;
    if (n == 0) return false;
    char c = url[n];
    if (c == '/' || c == '?' || c == '#' || c == '@' || c == ':') return false;
    for (unsigned char ch : url)
        if (ch < 0x20 || ch == 0x7F || ch == ' ') return false;
    return true;
}

std::string hostUrl(const std::string& host, const std::string& path) {
    size_t b = 0, e = host.size();
    auto space = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
    while (b < e && space(host[b])) ++b;
    while (e > b && space(host[e - 1])) --e;
    std::string h = host.substr(b, e - b);
    while (!h.empty() && h.back() == '/') h.pop_back();
    if (h.empty()) return "";
    if (h.rfind("http://", 0) == 0 || h.rfind("https://", 0) == 0) return h + path;
    return "http://" + h + path;
}

std::string urlEncode(const std::string& value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Three bytes for each input byte is the worst case, so the loop never reallocates.
    out.reserve(value.size() * 3);
    for (unsigned char c : value) {
        bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '@' ||
                    c == '-' || c == '_' || c == '.' || c == '*' || c == '+' || c == '/';
        if (keep) {
            out += char(c);
        } else {
            out += '%';
            // High four bits first: a space (0x20) becomes "%20", and each byte of a longer UTF-8
            // character is escaped separately.
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace plat
