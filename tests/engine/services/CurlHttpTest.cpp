/*
 * Sends HTTP requests through Http::Get to a server on the loopback interface and checks the
 * status, body or error that comes back. Routes picks the reply from the request line, and the
 * fixture gives each test a fresh harness and server. Transfers run on worker threads in real
 * time, while their results are handed over when the main thread runs frames. A test therefore
 * pumps frames through RunUntilDone before it reads a result; an abort is the exception and
 * completes at once.
 */
#include "LoopbackServer.h"

#include "engine/services/CurlHttpBackend.h"
#include "engine/services/Http.h"
#include "engine/test/Harness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace engine::test {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Runs frames until the request is done or the wall-clock budget is spent.
bool RunUntilDone(Harness& harness, const HttpRequest& request, std::chrono::milliseconds budget = 5000ms) {
    // Real sockets need real time, so each frame is followed by a short sleep that lets the
    // transfer move on.
    const auto deadline = Clock::now() + budget;
    while (!request.IsDone() && Clock::now() < deadline) {
        harness.RunFrames(1);
        std::this_thread::sleep_for(5ms);
    }
    return request.IsDone();
}

// Polls without running frames, so a reply that arrives meanwhile stays undelivered.
bool WaitForRequests(const LoopbackServer& server, std::size_t count) {
    const auto deadline = Clock::now() + 5s;
    while (server.Requests().size() < count && Clock::now() < deadline) {
        std::this_thread::sleep_for(5ms);
    }
    return server.Requests().size() >= count;
}

std::string Routes(const std::string& requestLine, const LoopbackServer* self) {
    // The space after each path marks its end in the request line, so "GET /hello2 " does not
    // match /hello.
    if (requestLine.starts_with("GET /generate_204 ")) {
        return LoopbackServer::Response(204, "No Content", "");
    }
    if (requestLine.starts_with("GET /hello ")) {
        return LoopbackServer::Response(200, "OK", "hello");
    }
    if (requestLine.starts_with("GET /moved ")) {
        return LoopbackServer::Response(302, "Found", "", "Location: " + self->Url("/generate_204") + "\r\n");
    }
    if (requestLine.starts_with("GET /to-file ")) {
        return LoopbackServer::Response(302, "Found", "", "Location: file:///etc/hostname\r\n");
    }
    if (requestLine.starts_with("GET /huge ")) {
        // One byte past the limit, the smallest body that has to be cut off.
        return LoopbackServer::Response(200, "OK", std::string(CurlHttpBackend::MaxBodyBytes + 1, 'x'));
    }
    return {}; // silent
}

class CurlHttpTest : public ::testing::Test {
protected:
    CurlHttpTest() : server([this](const std::string& line) { return Routes(line, &server); }) {}

    Harness harness;
    LoopbackServer server;
};

TEST_F(CurlHttpTest, ProbeGetsNoContentWithItsHeaderAndCompletesInAFrame) {
    const HttpRequest request = Http::Get(server.Url("/generate_204"), 4, 0, {{"Cache-Control", "no-cache"}});
    ASSERT_TRUE(WaitForRequests(server, 1));
    // Gives the reply time to arrive. No frame has run yet, so the request must still count as
    // pending.
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(request.IsDone()) << "results wait for the main-thread queue";
    ASSERT_TRUE(RunUntilDone(harness, request));
    EXPECT_EQ(request.Result()->Code, 204);
    EXPECT_EQ(request.Result()->Error, "");
    const std::string head = server.Requests().front();
    EXPECT_TRUE(head.starts_with("GET /generate_204 HTTP/1.1\r\n")) << head;
    EXPECT_NE(head.find("\r\nCache-Control: no-cache\r\n"), std::string::npos) << head;
}

TEST_F(CurlHttpTest, BodyIsReturned) {
    const HttpRequest request = Http::Get(server.Url("/hello"), 4, 0);
    ASSERT_TRUE(RunUntilDone(harness, request));
    EXPECT_EQ(request.Result()->Code, 200);
    EXPECT_EQ(request.Result()->Body, "hello");
}

TEST_F(CurlHttpTest, RedirectsAreFollowedOnlyWhenAllowed) {
    const HttpRequest stay = Http::Get(server.Url("/moved"), 4, 0);
    // With no redirects allowed the 302 itself is the result; with one, the single hop to
    // /generate_204 ends in 204.
    const HttpRequest follow = Http::Get(server.Url("/moved"), 4, 1);
    ASSERT_TRUE(RunUntilDone(harness, stay));
    ASSERT_TRUE(RunUntilDone(harness, follow));
    EXPECT_EQ(stay.Result()->Code, 302);
    EXPECT_EQ(follow.Result()->Code, 204);
}

TEST_F(CurlHttpTest, RedirectToALocalFileIsRefused) {
    // Three redirects are allowed, so the refusal comes from the target's scheme and not from the
    // count.
    const HttpRequest request = Http::Get(server.Url("/to-file"), 4, 3);
    ASSERT_TRUE(RunUntilDone(harness, request));
    EXPECT_EQ(request.Result()->Error, HttpErrors::UnsupportedScheme);
    EXPECT_EQ(request.Result()->Body, "");
}

TEST_F(CurlHttpTest, OversizedBodyIsCutOff) {
    const HttpRequest request = Http::Get(server.Url("/huge"), 4, 0);
    ASSERT_TRUE(RunUntilDone(harness, request));
    EXPECT_EQ(request.Result()->Error, HttpErrors::BodyTooLarge);
    EXPECT_EQ(request.Result()->Body, "");
}

TEST_F(CurlHttpTest, SilentServerTimesOut) {
    const auto start = Clock::now();
    const HttpRequest request = Http::Get(server.Url("/silent"), 0.3, 0);
    ASSERT_TRUE(RunUntilDone(harness, request));
    EXPECT_EQ(request.Result()->Error, HttpErrors::Timeout);
    EXPECT_EQ(request.Result()->Code, 0);
    // The bound sits 50 ms under the 0.3 s limit to leave slack; a request that failed at once
    // would miss it.
    EXPECT_GE(Clock::now() - start, 250ms);
}

TEST_F(CurlHttpTest, ClosedPortCannotConnect) {
    const HttpRequest request = Http::Get("http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()) + "/", 4, 0);
    ASSERT_TRUE(RunUntilDone(harness, request));
    EXPECT_EQ(request.Result()->Error, HttpErrors::CannotConnect);
}

TEST_F(CurlHttpTest, AbortAndTeardownStopWorkersPromptly) {
    const HttpRequest aborted = Http::Get(server.Url("/silent"), 30, 0);
    const HttpRequest abandoned = Http::Get(server.Url("/silent"), 30, 0);
    // Both requests are at the server before anything is stopped, so both workers are waiting on a
    // reply with a 30 s limit. A teardown that sat out that limit would break the 1 s bound below.
    ASSERT_TRUE(WaitForRequests(server, 2));
    aborted.Abort();
    EXPECT_EQ(aborted.Result()->Error, HttpErrors::Aborted);
    const auto start = Clock::now();
    harness.Teardown(); // joins both workers
    EXPECT_LT(Clock::now() - start, 1s);
    EXPECT_FALSE(abandoned.IsDone());
    EXPECT_EQ(Http::PendingCount(), 0);
}

} // namespace
} // namespace engine::test
