#include "services/my_db.h"

#include "lib/my_util.h"
#include "persistence/my_file_object.h"
#include "platform/http.h"
#include "platform/runtime.h"

std::string MyDB::installUrl(const std::string& domain, const std::string& appPrefix, int ram, int os) {
    return "http://" + domain + "/install/" + appPrefix + "_install.php?ram=" + std::to_string(ram) + "&os=" + std::to_string(os);
}

void MyDB::_install(const std::string& domain, const std::string& appPrefix, MyFileObject& so, int os) {
    if (so.data.get("install").asInt() != 0) return;
    plat::Http* http = plat::hasRuntime() ? plat::rt().http : nullptr;
    // No host (an offline build) or no network: nothing is sent, and the next start tries again.
    if (domain.empty() || !http) return;
    sent_ = true;
    MyFileObject* store = &so;
    http->get(installUrl(domain, appPrefix, MyUtil::xGetRandom(1, 99999), os), 30000, [store](const plat::HttpResponse& r) {
        if (!r.ok) return;  // silent; repeated at the next start
        store->data["install"] = 1;
        store->flush();
    });
}
