#include "platform/services.h"

#include <cctype>

namespace plat {

bool isWebUrl(const std::string& url) {
    auto starts = [&](const char* p) {
        size_t n = std::char_traits<char>::length(p);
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

}  // namespace plat
