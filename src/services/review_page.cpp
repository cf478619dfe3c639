/*
 * Builds the review page's address from the host and the app's id, and hands it to the browser
 * only when both browser and address exist.
 */
#include "services/review_page.h"

#include "platform/services.h"

std::string ReviewPage::url(const std::string& domain, int appID) {
    const std::string base = plat::hostUrl(domain, "/api_v1/review.php");
    return base.empty() ? base : base + "?app_id=" + std::to_string(appID);
}

void ReviewPage::_review(plat::Browser* browser, const std::string& domain, int appID) {
    const std::string address = url(domain, appID);
    if (browser && !address.empty()) browser->open(address);
}
