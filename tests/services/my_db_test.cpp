// The install report: its address follows the back-end host rule of the ads, and a reply that
// arrives after the game has closed reaches nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "persistence/my_file_object.h"
#include "services/my_db.h"
#include "shell/main.h"
#include "support/ad_fakes.h"
#include "support/test_runtime.h"

namespace {

TEST(InstallReport, TheAddressTakesTheHostAsTheAdsDo) {
    struct Case {
        const char* host;
        const char* url;
    };
    const Case cases[] = {
        {"ads.example", "http://ads.example/install/kivet_install.php?ram=7&os=2"},
        {"127.0.0.1:8642", "http://127.0.0.1:8642/install/kivet_install.php?ram=7&os=2"},
        {"https://ads.example/", "https://ads.example/install/kivet_install.php?ram=7&os=2"},
        {"http://ads.example", "http://ads.example/install/kivet_install.php?ram=7&os=2"},
        {" ads.example ", "http://ads.example/install/kivet_install.php?ram=7&os=2"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(MyDB::installUrl(c.host, "kivet", 7, 2), c.url) << c.host;
}

TEST(InstallReport, AReplyAfterTheGameClosedReachesNothing) {
    testing_rt::TestRuntime rt;
    testing_rt::FakeHttp http{rt.loop};
    rt.runtime.http = &http;
    MyFileObject::closeAll();
    auto game = std::make_unique<Main>("ads.example");
    auto report = std::find_if(http.requests.begin(), http.requests.end(),
                               [](const auto& r) { return r.url.find("/install/") != std::string::npos; });
    ASSERT_NE(report, http.requests.end());
    plat::Http::Id id = report->id;
    // The game closes (its stores with it) while the report is on its way.
    game.reset();
    EXPECT_NE(std::find(http.cancelled.begin(), http.cancelled.end(), id), http.cancelled.end());
    http.respond(id, 200, "ok");
    rt.loop.serviceDue();
    rt.runFrames(2);

    // The next start still has the report to send, and sends it.
    auto again = std::make_unique<Main>("ads.example");
    EXPECT_EQ(again->so->data.get("install").asInt(), 0);
    again.reset();
    MyFileObject::closeAll();
}

}  // namespace
