/*
 * Checks the rules Http keeps around its backend, with a fake in place of the network. A test
 * lists the answer for a URL, sends the request and runs frames, because delays and time limits
 * advance with the harness's frames and not with real time. Completion comes through the main
 * queue, even for a request refused before the backend sees it, while an abort completes inside
 * the call. Errors are read from the result, whose code is 0 when no response came.
 */
#include "engine/services/Http.h"

#include "engine/test/FakeHttp.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <ostream>

namespace engine::test {
namespace {

constexpr const char* ProbeUrl = "https://probe.test/204";

// FramesUntilDone counts the frame that delivers the result, so it is the response's delay plus
// one: a delay of 3 gives 4.
struct ResponseCase {
    const char* Name;
    FakeHttpResponse Response;
    int FramesUntilDone;
    int Code;
    std::string Error;
    std::string Body;
};

// Found by googletest through argument-dependent lookup; without it a failing row would be printed
// as raw bytes.
void PrintTo(const ResponseCase& row, std::ostream* out) { *out << row.Name; }

class HttpResponseTable : public ::testing::TestWithParam<ResponseCase> {};

TEST_P(HttpResponseTable, CompletesThroughTheMainQueueAfterTheDelay) {
    Harness harness;
    auto http = FakeHttp::Install();
    http->Respond(ProbeUrl, GetParam().Response);
    const HttpRequest request = Http::Get(ProbeUrl, 4, 0);
    EXPECT_FALSE(request.IsDone()) << "never within the call";
    // Stops one frame short. The Delayed row runs 3 frames, is still pending, and completes in the
    // fourth; rows without a delay run none here.
    harness.RunFrames(GetParam().FramesUntilDone - 1);
    EXPECT_FALSE(request.IsDone());
    harness.RunFrames(1);
    ASSERT_TRUE(request.IsDone());
    EXPECT_FALSE(request.Op().Failed()) << "errors travel inside the result";
    EXPECT_EQ(request.Result()->Code, GetParam().Code);
    EXPECT_EQ(request.Result()->Error, GetParam().Error);
    EXPECT_EQ(request.Result()->Body, GetParam().Body);
    EXPECT_EQ(Http::PendingCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Responses, HttpResponseTable,
    ::testing::Values(ResponseCase{"NoContent", FakeHttpResponse::Status(204), 1, 204, "", ""},
                      ResponseCase{"NotFoundIsStillAResponse", FakeHttpResponse::Status(404, "gone"), 1, 404, "", "gone"},
                      ResponseCase{"Delayed", FakeHttpResponse::Status(200, "late", 3), 4, 200, "", "late"},
                      ResponseCase{"TransportError", FakeHttpResponse::Failure("CannotConnect", 1), 2, 0,
                                   "CannotConnect", ""}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(HttpTest, UnlistedUrlCannotConnect) {
    Harness harness;
    // No response is listed, so the fake answers as an unreachable host would.
    FakeHttp::Install();
    const HttpRequest request = Http::Get("http://nowhere.test/", 4, 0);
    harness.RunFrames(1);
    ASSERT_TRUE(request.IsDone());
    EXPECT_EQ(request.Result()->Error, HttpErrors::CannotConnect);
}

TEST(HttpTest, RequestSettingsReachTheBackend) {
    Harness harness;
    auto http = FakeHttp::Install();
    Http::Get(ProbeUrl, 4, 0, {{"Cache-Control", "no-cache"}});
    Http::Get("http://other.test/", -1, -2);
    ASSERT_EQ(http->Requests().size(), 2u);
    const HttpRequestOptions& probe = http->Requests()[0];
    EXPECT_EQ(probe.Url, ProbeUrl);
    EXPECT_EQ(probe.TimeoutSeconds, 4);
    EXPECT_EQ(probe.MaxRedirects, 0);
    ASSERT_EQ(probe.Headers.size(), 1u);
    EXPECT_EQ(probe.Headers[0].Name, "Cache-Control");
    EXPECT_EQ(probe.Headers[0].Value, "no-cache");
    // Negative limits mean none rather than reaching the transport as nonsense.
    EXPECT_EQ(http->Requests()[1].TimeoutSeconds, 0);
    EXPECT_EQ(http->Requests()[1].MaxRedirects, 0);
}

struct RefusalCase {
    const char* Name;
    std::string Url;
    std::vector<HttpHeader> Headers;
    // A view owns no text, so what it points to must outlive the row.
    std::string_view Error;
};

void PrintTo(const RefusalCase& row, std::ostream* out) { *out << row.Name; }

class HttpRefusalTable : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(HttpRefusalTable, IsRefusedWithoutReachingTheBackend) {
    Harness harness;
    auto http = FakeHttp::Install();
    // An answer is listed on purpose: a request that slipped through would end with code 200
    // instead of 0.
    http->Respond(GetParam().Url, FakeHttpResponse::Status(200));
    LogCapture log;
    const HttpRequest request = Http::Get(GetParam().Url, 4, 0, GetParam().Headers);
    EXPECT_TRUE(http->Requests().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "HTTP request refused"));
    EXPECT_FALSE(request.IsDone());
    harness.RunFrames(1);
    ASSERT_TRUE(request.IsDone());
    EXPECT_EQ(request.Result()->Error, GetParam().Error);
    EXPECT_EQ(request.Result()->Code, 0);
}

// The httpx row would pass a check that only looks for a leading "http", so the whole scheme has
// to match. The line break would start a second header line in the request, and a colon would end
// the header's name early, at X.
INSTANTIATE_TEST_SUITE_P(
    Refusals, HttpRefusalTable,
    ::testing::Values(RefusalCase{"LocalFile", "file:///etc/passwd", {}, HttpErrors::UnsupportedScheme},
                      RefusalCase{"Ftp", "ftp://files.test/x", {}, HttpErrors::UnsupportedScheme},
                      RefusalCase{"Empty", "", {}, HttpErrors::UnsupportedScheme},
                      RefusalCase{"SchemeLookalike", "httpx://probe.test/", {}, HttpErrors::UnsupportedScheme},
                      RefusalCase{"NoScheme", "probe.test/204", {}, HttpErrors::UnsupportedScheme},
                      RefusalCase{"HeaderLineBreak", ProbeUrl, {{"X-Note", "a\r\nEvil: 1"}}, HttpErrors::InvalidHeader},
                      RefusalCase{"HeaderNameColon", ProbeUrl, {{"X:Y", "1"}}, HttpErrors::InvalidHeader},
                      RefusalCase{"HeaderNameEmpty", ProbeUrl, {{"", "1"}}, HttpErrors::InvalidHeader}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(HttpTest, SchemeIsMatchedWithoutRegardToCase) {
    Harness harness;
    auto http = FakeHttp::Install();
    http->Respond("HTTPS://Probe.test/", FakeHttpResponse::Status(204));
    // A case-sensitive scheme check would refuse this URL and leave the code at 0.
    const HttpRequest request = Http::Get("HTTPS://Probe.test/", 4, 0);
    harness.RunFrames(1);
    EXPECT_EQ(request.Result()->Code, 204);
}

TEST(HttpTest, AbortCompletesAtOnceAndTheLateAnswerIsDropped) {
    Harness harness;
    auto http = FakeHttp::Install();
    http->Respond(ProbeUrl, FakeHttpResponse::Status(204, "", 2));
    const HttpRequest request = Http::Get(ProbeUrl, 4, 0);
    request.Abort();
    ASSERT_TRUE(request.IsDone());
    EXPECT_EQ(request.Result()->Error, HttpErrors::Aborted);
    EXPECT_EQ(http->AbortedUrls(), std::vector<std::string>{ProbeUrl});
    // The listed answer falls due in the third frame; five frames show that it does not overwrite
    // the abort.
    harness.RunFrames(5);
    EXPECT_EQ(request.Result()->Error, HttpErrors::Aborted);
    EXPECT_EQ(Http::PendingCount(), 0);
}

TEST(HttpTest, AbortAfterCompletionKeepsTheResult) {
    Harness harness;
    auto http = FakeHttp::Install();
    http->Respond(ProbeUrl, FakeHttpResponse::Status(204));
    const HttpRequest request = Http::Get(ProbeUrl, 4, 0);
    harness.RunFrames(1);
    // The request is already done, so this must neither replace its result nor reach the backend.
    Http::Abort(request);
    Http::Abort(HttpRequest{}); // one that was never sent
    EXPECT_EQ(request.Result()->Code, 204);
    EXPECT_TRUE(http->AbortedUrls().empty());
}

TEST(HttpTest, SilentServerTimesOutAfterTheRequestTimeOut) {
    Harness harness; // 60 frames a second
    auto http = FakeHttp::Install();
    http->Respond(ProbeUrl, FakeHttpResponse::Silent());
    http->Respond("https://probe.test/forever", FakeHttpResponse::Silent());
    // At 60 frames a second 0.5 s is 30 frames. The checks at 28 and 32 frames leave two frames of
    // slack on either side.
    const HttpRequest limited = Http::Get(ProbeUrl, 0.5, 0);
    // A limit of 0 means no time limit; this one is still pending after 132 frames, about 2.2 s.
    const HttpRequest unlimited = Http::Get("https://probe.test/forever", 0, 0);
    harness.RunFrames(28);
    EXPECT_FALSE(limited.IsDone());
    harness.RunFrames(4);
    ASSERT_TRUE(limited.IsDone());
    EXPECT_EQ(limited.Result()->Error, HttpErrors::Timeout);
    harness.RunFrames(100);
    EXPECT_FALSE(unlimited.IsDone());
}

TEST(HttpTest, TeardownDropsRequestsInFlight) {
    // Kept outside the block so it can be asked after its harness has gone.
    HttpRequest request;
    {
        Harness harness;
        auto http = FakeHttp::Install();
        http->Respond(ProbeUrl, FakeHttpResponse::Status(204, "", 3));
        request = Http::Get(ProbeUrl, 4, 0);
        // The answer is due in the fourth frame, so the harness goes with the request still
        // pending.
        harness.RunFrames(1);
    }
    EXPECT_EQ(Http::PendingCount(), 0);
    Harness next;
    auto http = FakeHttp::Install();
    // These frames would deliver a completion left over from the first harness.
    next.RunFrames(5);
    EXPECT_FALSE(request.IsDone());
    EXPECT_TRUE(http->Requests().empty());
}

} // namespace
} // namespace engine::test
