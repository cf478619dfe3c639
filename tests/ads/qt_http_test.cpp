// HTTP GET through Qt Network against the local ad server: bodies, statuses, the time-out, refused
// addresses and cancelled requests, every answer arriving on the game loop; hostile answers (far
// too large, dripped a byte a second) fail within their bounds without holding the loop.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <optional>

#include "ad_test_server.h"
#include "ad_test_support.h"
#include "platform/qt/qt_http.h"

namespace {

// Each test sets how the server answers a path, starts requests whose callbacks copy the response
// into an optional, and then runs waitFor until those optionals are filled. The wait alternates Qt
// events, which move the network traffic, with the game loop, which delivers the answers, so
// leaving out either half would stall a test. Expectations are read only afterwards, from the
// copies. The fixture is built anew for each test, so server settings and the step record do not
// carry over.
class QtHttpTest : public ::testing::Test {
protected:
    testing_rt::TestRuntime rt;
    // Built from rt.loop, so it stands after rt; members are destroyed in reverse order, and the
    // client goes before its loop.
    plat::QtHttp http{rt.loop};
    AdTestServer server;
    void SetUp() override { ASSERT_TRUE(server.listen()); }
    int64_t longestStepMs = 0;  // the longest single pass of the loop in waitFor
    // Pumps Qt and the game loop until `done` or the deadline.
    template <class F>
    bool waitFor(F done, int ms = 5000) {
        QElapsedTimer t, step;
        t.start();
        while (!done() && t.elapsed() < ms) {
            step.start();
            // The 5 ms limit is checked between events and cannot cut short a handler already
            // running; such a stall shows up in the step time.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            rt.loop.serviceDue();
            longestStepMs = std::max<int64_t>(longestStepMs, step.elapsed());
        }
        // Asked once more, so a condition met by the very last pass still counts. A predicate that
        // is always false makes this a plain pause.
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
    // Here ok means that an answer came, whatever its status: a 404 is still ok.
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
    // The 1500 ms limit ends before the server's 2000 ms delay, so only the 200 ms time-out can
    // fill slow in time.
    ASSERT_TRUE(waitFor([&] { return slow && refused; }, 1500));
    EXPECT_FALSE(slow->ok);
    EXPECT_TRUE(slow->timedOut);
    EXPECT_FALSE(refused->ok);
    // Keeps pumping for a moment, so a callback that survived cancel would have its chance to run.
    waitFor([] { return false; }, 100);
    EXPECT_FALSE(cancelledCalled);
}

TEST_F(QtHttpTest, HostileBodiesFailWithinTheirBoundsWithoutAFrameOver100Ms) {
    const qint64 MB200 = qint64(200) << 20;
    server.setLargeBody("/announced", MB200, true);
    server.setLargeBody("/unannounced", MB200, false);
    // The gap of 1000 ms is shorter than the 1500 ms time-out, so a timer restarted by each byte
    // would never fire; the time-out has to cover the whole request.
    server.setDrip("/drip", 1000);
    struct Case {
        const char* path;
        int timeoutMs;
        bool tooLarge, timedOut;
        // Far below the 10000 ms time-out for the large bodies, so size and not time must end
        // them; the drip gets its 1500 ms plus a second of slack.
        int64_t withinMs;
    };
    const Case cases[] = {
        {"/announced/ng", 10000, true, false, 1000},
        {"/unannounced/ng", 10000, true, false, 1000},
        {"/drip/ng", 1500, false, true, 2500},  // a byte a second never falls silent
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The maximum builds up over calls of waitFor, so each case starts again from zero.
        longestStepMs = 0;
        std::optional<plat::HttpResponse> r;
        QElapsedTimer t;
        t.start();
        http.get(server.url(c.path), c.timeoutMs, [&](const plat::HttpResponse& got) { r = got; });
        ASSERT_TRUE(waitFor([&] { return r.has_value(); }, 5000));
        EXPECT_LT(t.elapsed(), c.withinMs);
        EXPECT_FALSE(r->ok);
        EXPECT_EQ(r->tooLarge, c.tooLarge);
        EXPECT_EQ(r->timedOut, c.timedOut);
        EXPECT_TRUE(r->body.empty());
        EXPECT_LT(longestStepMs, 100);
    }
}

TEST_F(QtHttpTest, ABodyAtTheLimitArrivesWholeAndOneByteMoreFails) {
    server.setLargeBody("/full", qint64(plat::Http::MAX_BODY_BYTES), false);
    // With no length announced, the limit has to be kept by counting the bytes that arrive.
    server.setLargeBody("/over", qint64(plat::Http::MAX_BODY_BYTES) + 1, false);
    std::optional<plat::HttpResponse> full, over;
    http.get(server.url("/full"), 5000, [&](const plat::HttpResponse& r) { full = r; });
    http.get(server.url("/over"), 5000, [&](const plat::HttpResponse& r) { over = r; });
    ASSERT_TRUE(waitFor([&] { return full && over; }));
    EXPECT_TRUE(full->ok);
    EXPECT_EQ(full->body.size(), plat::Http::MAX_BODY_BYTES);
    EXPECT_FALSE(over->ok);
    EXPECT_TRUE(over->tooLarge);
}

}  // namespace
