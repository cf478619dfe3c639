#include "services/my_db.h"

#include "lib/my_util.h"
#include "persistence/my_file_object.h"
#include "platform/http.h"
#include "platform/runtime.h"
#include "platform/services.h"
#include "persistence/save_keys.h"

MyDB::~MyDB() { abandon(); }

void MyDB::abandon() {
    if (http_ && request_) http_->cancel(request_);
    request_ = 0;
}

std::string MyDB::installUrl(const std::string& domain, const std::string& appPrefix, int ram, int os) {
    std::string url = plat::hostUrl(domain, "/install/" + appPrefix + "_install.php");
    if (url.empty()) return url;
    return url + "?ram=" + std::to_string(ram) + "&os=" + std::to_string(os);
}

void MyDB::_install(const std::string& domain, const std::string& appPrefix, MyFileObject& so, int os) {
    if (so.data.get(savekey::install).asInt() != 0) return;
    plat::Http* http = plat::hasRuntime() ? plat::rt().http : nullptr;
    std::string url = installUrl(domain, appPrefix, MyUtil::xGetRandom(1, 99999), os);
    // No host (an offline build) or no network: nothing is sent, and the next start tries again.
    if (url.empty() || !http) return;
    abandon();  // one report at a time
    sent_ = true;
    http_ = http;
    store_ = &so;
    // The handler runs only while this object lives: its destructor cancels the request.
    request_ = http->get(url, 30000, [this](const plat::HttpResponse& r) {
        request_ = 0;
        if (!r.ok) return;  // silent; repeated at the next start
        store_->data[savekey::install] = 1;
        store_->flush();
    });
}
