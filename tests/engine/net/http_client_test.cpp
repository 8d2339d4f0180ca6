/*
 * Runs the HTTP client against servers on the loopback address. The tests queue requests whose
 * callback stores the response and the calling thread in arrivals_, then run Director's frame loop
 * until enough answers are in. They read arrivals_ by request number, so they rely on answers
 * being delivered in the order the requests were made. The callbacks capture the fixture, so a
 * test has to wait for what it asked for before it ends.
 */
#include "engine/net/http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/director.h"
#include "engine/platform/log.h"
#include "loopback_server.h"
#include "test_certificate.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

// The thread id is taken inside the callback, so a test can tell afterwards which thread the
// completion ran on.
struct Arrival {
    HttpResponse response;
    std::thread::id thread;
};

class HttpClientTest : public enginetest::EngineTest {
protected:
    // The callback appends to arrivals_ without a lock. That holds only while completions run on
    // the test's own thread, inside mainLoop, which the first test checks.
    void get(const std::string& url, const std::string& tag, const std::string& caFile = "",
             bool httpsOnly = false) {
        HttpClient::instance().get({url, tag,
                                    [this](const HttpResponse& r) {
                                        arrivals_.push_back({r, std::this_thread::get_id()});
                                    },
                                    caFile, httpsOnly});
    }
    // Bounded waits: a broken client fails the test instead of hanging it; the cap is far
    // beyond any answer on a loaded machine.
    static bool waitFor(const std::function<bool()>& done, bool runFrames) {
        const auto cap = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done() && std::chrono::steady_clock::now() < cap) {
            // With runFrames false the loop only sleeps, so finished requests stay undelivered and
            // a test can look at the state before any frame has run.
            if (runFrames) Director::instance().mainLoop(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Asked once more, so a condition that came true during the last sleep still counts.
        return done();
    }
    bool arrived(std::size_t n) {
        return waitFor([&] { return arrivals_.size() >= n; }, true);
    }
    static std::string text(const HttpResponse& r) { return std::string(r.body.begin(), r.body.end()); }

    std::vector<Arrival> arrivals_;
};

TEST_F(HttpClientTest, AnswersArriveInOrderOnTheGameThreadOnlyThroughTheFrameLoop) {
    LoopbackServer server({{"/hello", 200, "dragon body", ""}});
    ASSERT_TRUE(server.listening());
    get(server.url("/hello"), "hello.jpg");
    get(server.url("/missing"), "missing.jpg");
    // The server counts a connection after it has answered and closed it, so 2 means both replies
    // have been sent. No frame has run up to here.
    ASSERT_TRUE(waitFor([&] { return server.served() == 2; }, false));
    // Both workers have handed their answers over: none may have run yet.
    Director::instance().waitForJobs();
    EXPECT_TRUE(arrivals_.empty()) << "a completion ran outside the frame loop";

    ASSERT_TRUE(arrived(2));
    const HttpResponse& ok = arrivals_[0].response;
    EXPECT_TRUE(ok.succeeded);
    EXPECT_EQ(ok.statusCode, 200);
    EXPECT_EQ(text(ok), "dragon body");
    EXPECT_EQ(ok.errorText, "");
    EXPECT_EQ(ok.tag, "hello.jpg");
    const HttpResponse& missing = arrivals_[1].response;
    EXPECT_FALSE(missing.succeeded);
    EXPECT_EQ(missing.statusCode, 404);
    // This is the body the loopback server sends for a path it has no reply for. An error status
    // fails the request but keeps its body.
    EXPECT_EQ(text(missing), "no such page");
    EXPECT_EQ(missing.errorText, "HTTP status 404");
    EXPECT_EQ(missing.tag, "missing.jpg");
    for (const Arrival& a : arrivals_) EXPECT_EQ(a.thread, std::this_thread::get_id());
}

TEST_F(HttpClientTest, RedirectsAreFollowed) {
    // The client has to resolve the relative Location against the first URL and make a second
    // request.
    LoopbackServer server({{"/old", 302, "", "/new"}, {"/new", 200, "moved here", ""}});
    ASSERT_TRUE(server.listening());
    get(server.url("/old"), "r");
    ASSERT_TRUE(arrived(1));
    EXPECT_TRUE(arrivals_[0].response.succeeded);
    EXPECT_EQ(arrivals_[0].response.statusCode, 200);
    EXPECT_EQ(text(arrivals_[0].response), "moved here");
}

TEST_F(HttpClientTest, FailedTransfersReportAnErrorText) {
    LoopbackServer server({{"/to-file", 302, "", "file:///etc/hostname"}});
    ASSERT_TRUE(server.listening());
    const std::string refused = "http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort()) + "/x";
    // In order: a port nobody listens on, a local file asked for directly, the same file reached
    // through a redirect, a scheme that is not HTTP, and a URL with no host.
    const std::string urls[] = {refused, "file:///etc/hostname", server.url("/to-file"),
                                "gopher://127.0.0.1/", "http://"};
    // The URL doubles as the tag, so the trace in the loop below names the address that failed.
    for (const std::string& url : urls) get(url, url);
    ASSERT_TRUE(arrived(std::size(urls)));
    for (const Arrival& a : arrivals_) {
        SCOPED_TRACE(a.response.tag);
        EXPECT_FALSE(a.response.succeeded);
        EXPECT_NE(a.response.errorText, "");
        EXPECT_TRUE(a.response.body.empty());
    }
    EXPECT_EQ(arrivals_[0].response.tag, refused);
    // No server answered, so there is no status to report.
    EXPECT_EQ(arrivals_[0].response.statusCode, 0);
}

TEST_F(HttpClientTest, ABodyOverItsLimitEndsTheTransferAndKeepsNothing) {
    // 2 << 20 is 2,097,152 bytes, far over the limit of 1000 used below.
    const std::string big(2 << 20, 'x');
    // A sized reply announces its length in the header, while an unsized one can only be found too
    // long as its bytes come in. Both ways must end in the same error.
    LoopbackServer server(
        {{"/sized", 200, big, ""}, {"/unsized", 200, big, "", false}, {"/small", 200, "small", "", false}});
    ASSERT_TRUE(server.listening());
    struct Case {
        std::string path;
        std::size_t most;
        bool succeeded;
    };
    // The limit is inclusive: the five bytes of "small" pass with a limit of 5 and fail with 4. A
    // limit of 0 means no limit, so the whole 2 MiB body arrives.
    const Case cases[] = {
        {"/sized", 1000, false}, {"/unsized", 1000, false}, {"/small", 5, true},
        {"/small", 4, false},    {"/unsized", 0, true},
    };
    for (const Case& c : cases) {
        // Built by hand because get() has no parameter for the body limit.
        HttpRequest request{server.url(c.path), c.path, [this](const HttpResponse& r) {
                                arrivals_.push_back({r, std::this_thread::get_id()});
                            }};
        request.mostBodyBytes = c.most;
        HttpClient::instance().get(request);
    }
    ASSERT_TRUE(arrived(std::size(cases)));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const HttpResponse& r = arrivals_[i].response;
        SCOPED_TRACE(r.tag + " " + std::to_string(cases[i].most));
        EXPECT_EQ(r.succeeded, cases[i].succeeded);
        if (cases[i].succeeded) {
            EXPECT_EQ(r.body.size(), cases[i].path == "/small" ? 5u : big.size());
            continue;
        }
        EXPECT_EQ(r.errorText, "the body is over " + std::to_string(cases[i].most) + " bytes");
        EXPECT_TRUE(r.body.empty());
        EXPECT_EQ(r.body.capacity(), 0u);
    }
}

TEST_F(HttpClientTest, HttpsOnlyRequestsReachTheVerifiedHostAndNothingElse) {
    std::string dir = ::testing::TempDir();
    // The server presents the first certificate. The second is just as well formed but did not
    // sign anything the server shows, so trusting it must not be enough.
    TestCertificate trusted(dir + "/trusted.pem"), stranger(dir + "/stranger.pem");
    ASSERT_TRUE(trusted.ok() && stranger.ok());
    LoopbackServer https({{"/p", 200, "secret picture", ""}, {"/away", 302, "", "http://127.0.0.1:1/p"}},
                         &trusted);
    LoopbackServer plain({{"/p", 200, "plain picture", ""}});
    ASSERT_TRUE(https.listening() && plain.listening());
    struct Case {
        std::string url, caFile;
        bool httpsOnly;
        int status;  // 0: refused before any answer
        std::string error;
    };
    // The redirect row leads from https to plain http, so the client stops at the 302 and reports
    // it as a failed status. The last row is refused for its scheme, which leaves the status at 0.
    const Case cases[] = {
        {https.url("/p"), trusted.pemPath(), true, 200, ""},
        {https.url("/p"), trusted.pemPath(), false, 200, ""},
        {https.url("/p"), stranger.pemPath(), true, 0, "SSL certificate problem"},
        {https.url("/p"), "", true, 0, "SSL certificate problem"},
        {https.url("/away"), trusted.pemPath(), true, 302, "HTTP status 302"},
        {plain.url("/p"), trusted.pemPath(), true, 0, "Protocol"},
    };
    for (const Case& c : cases) get(c.url, c.url + " " + c.caFile, c.caFile, c.httpsOnly);
    ASSERT_TRUE(arrived(std::size(cases)));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const HttpResponse& r = arrivals_[i].response;
        SCOPED_TRACE(r.tag);
        EXPECT_EQ(r.succeeded, c.status == 200);
        EXPECT_EQ(r.statusCode, c.status);
        // Only a fragment is looked for, since the full text may carry more detail than the test
        // wants to fix.
        EXPECT_NE(r.errorText.find(c.error), std::string::npos) << r.errorText;
        if (c.status == 200) {
            EXPECT_EQ(text(r), "secret picture");
        }
    }
    // The redirect was not followed and plain http never reached its server.
    EXPECT_EQ(plain.served(), 0);
}

}  // namespace
}  // namespace engine
