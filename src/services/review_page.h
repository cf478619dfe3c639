#pragma once
// The review page: the back-end server's page that leads the player to the store's review form,
// opened in the system browser. The settings open it only once per save (they keep the record's
// `review` mark); the address is fixed by the server.
#include <string>

namespace plat {
class Browser;
}

class ReviewPage {
public:
    // "/api_v1/review.php?app_id=<appID>" on the back-end host; "" without a host.
    static std::string url(const std::string& domain, int appID);
    // Opens it; a missing host or browser, or a refused address, is ignored.
    static void _review(plat::Browser* browser, const std::string& domain, int appID);
};
