/*
 * Passes the settings screen's reads and writes on to the application object and opens the review,
 * sister app and share pages. No setting is stored here, so each read asks the application again.
 */
#include "shell/main_settings.h"

#include "services/my_tweet.h"

#include "ads/ad_common.h"
#include "lib/my_util.h"
#include "platform/runtime.h"
#include "platform/services.h"
#include "services/review_page.h"
#include "shell/main.h"

int MainSettings::soundNg() const { return main_.soundNg(); }
void MainSettings::setSoundNg(int v) { main_.setSoundNg(v); }
int MainSettings::pushNg() const { return main_.pushNg(); }
void MainSettings::setPushNg(int v) { main_.setPushNg(v); }
std::string MainSettings::isOS() const { return main_.isOS(); }

void MainSettings::openReview() {
    ReviewPage::_review(plat::hasRuntime() ? plat::rt().browser : nullptr, main_.domain, main_.appID);
}

void MainSettings::openSisterApp(int n) {
    // n counts from 1, so 1 reads entry 0 and 3 reads entry 2. Other numbers are ignored.
    if (n >= 1 && n <= 3) MyUtil::webOpen(main_.sisterAppUrls[size_t(n - 1)]);
}

std::string MainSettings::webSharePage(const std::string& domain, const std::string& appName,
                                       const std::string& appPrefix, const std::string& text) {
    const std::string page = plat::hostUrl(domain, "/api_v1/tw_common.php");
    // Returns before the query is added, so that a missing host gives an empty string and not a
    // bare "?in_msg=" address.
    if (page.empty()) return page;
    const std::string message = appName + "\n" + text + "\nアプリ→" + plat::hostUrl(domain, "/nv-" + appPrefix);
    // The message holds line breaks and Japanese text, which have to be encoded to fit in a query.
    return page + "?in_msg=" + adtext::encode(message);
}

void MainSettings::share(const std::string& text, const plat::Picture& picture) {
    // The sharing object takes a phone's share sheet where there is one, else the web share page.
    if (main_.myTweet) {
        main_.myTweet->_send_for_image(text, picture);
        return;
    }
    MyUtil::webOpen(webSharePage(main_.domain, main_.appName, main_.appPrefix, text));
}
