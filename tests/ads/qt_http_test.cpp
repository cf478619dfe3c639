// HTTP GET through Qt Network against the local ad server: bodies, statuses, the time-out, refused
// addresses and cancelled requests, every answer arriving on the game loop.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <optional>

#include "ad_test_server.h"
#include "ad_test_support.h"
#include "platform/qt/qt_http.h"

namespace {

class QtHttpTest : public ::testing::Test {
protected:
    testing_rt::TestRuntime rt;
    plat::QtHttp http{rt.loop};
    AdTestServer server;
    void SetUp() override { ASSERT_TRUE(server.listen()); }
    // Pumps Qt and the game loop until `done` or the deadline.
    template <class F>
    bool waitFor(F done, int ms = 5000) {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            rt.loop.serviceDue();
        }
        return done();
    }
};

TEST_F(QtHttpTest, AnswersArriveOnTheLoopWithBodyAndStatus) {
    server.ngList = "ads.test/ad/\r\nclicks.test";
    server.setStatus("/missing", 404);
    std::optional<plat::HttpResponse> ng, missing;
    http.get(server.url("/api_v1/ad_ng_list.php?xram=3"), 10000, [&](const plat::HttpResponse& r) { ng = r; });
    http.get(server.url("/missing/page"), 10000, [&](const plat::HttpResponse& r) { missing = r; });
    // Nothing is delivered outside the loop.
    for (int i = 0; i < 50 && server.requests.size() < 2; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_TRUE(waitFor([&] { return ng && missing; }));
    EXPECT_TRUE(ng->ok);
    EXPECT_EQ(ng->status, 200);
    EXPECT_EQ(ng->body, "ads.test/ad/\r\nclicks.test");
    EXPECT_TRUE(missing->ok);
    EXPECT_EQ(missing->status, 404);
    EXPECT_EQ(server.countOf("/api_v1/ad_ng_list.php?xram=3"), 1);
}

TEST_F(QtHttpTest, SlowAnswerTimesOutAndCancelledOrRefusedRequestsStaySilent) {
    server.setDelay("/slow", 2000);
    std::optional<plat::HttpResponse> slow, refused;
    bool cancelledCalled = false;
    http.get(server.url("/slow/page"), 200, [&](const plat::HttpResponse& r) { slow = r; });
    plat::Http::Id c = http.get(server.url("/ad/x"), 5000, [&](const plat::HttpResponse&) { cancelledCalled = true; });
    http.cancel(c);
    http.get("file:///etc/passwd", 1000, [&](const plat::HttpResponse& r) { refused = r; });
    EXPECT_FALSE(refused);  // never inside get()
    ASSERT_TRUE(waitFor([&] { return slow && refused; }, 1500));
    EXPECT_FALSE(slow->ok);
    EXPECT_TRUE(slow->timedOut);
    EXPECT_FALSE(refused->ok);
    waitFor([] { return false; }, 100);
    EXPECT_FALSE(cancelledCalled);
}

}  // namespace
