#include "engine/services/LoopbackServer.h"
#include "src/ShippedGame.h"

#include "foundation/BuildDetails.h"
#include "foundation/FeaturesEnabled.h"
#include "services/OfflineChecker.h"

#include "engine/core/Object.h"
#include "engine/test/FakeDialog.h"
#include "engine/test/Harness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace squelbo {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The probe over libcurl against a server on the loopback address: a 204 is online, a redirect
// is not followed and fails, and a server that never answers fails after the 4 s time-out. The
// time-out is timed by the server, from taking the connection to the probe hanging up, so a
// loaded machine's slow frames do not count.
TEST(OfflineCheckerCurlTest, ProbesARealServer) {
    struct Case {
        const char* Name;
        std::string First; // paths on the server; empty: a port nothing listens on
        std::string Second;
        bool Offline;
        std::vector<std::string> Served;
    };
    const std::vector<Case> cases{
        {"204", "/generate_204", "/generate_204", false, {"/generate_204"}},
        {"302 twice", "/moved", "/moved", true, {"/moved", "/moved"}},
        {"silent, then refused", "/silent", "", true, {"/silent"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        engine::test::Harness harness{ShippedGameConfig()};
        engine::test::FakeDialog::Install();
        engine::test::LoopbackServer server(
            [](const std::string& line) -> std::string {
                if (line.starts_with("GET /generate_204 ")) {
                    return engine::test::LoopbackServer::Response(204, "No Content", "");
                }
                if (line.starts_with("GET /moved ")) {
                    return engine::test::LoopbackServer::Response(302, "Found", "", "Location: /generate_204\r\n");
                }
                return {};
            },
            4, std::chrono::seconds(8));
        const auto address = [&server](const std::string& path) {
            return path.empty() ? "http://127.0.0.1:" + std::to_string(engine::test::LoopbackServer::ClosedPort()) + "/"
                                : server.Url(path);
        };
        BuildDetails* build = nullptr;
        harness.Build("Build", [&build](engine::Object& root) { build = root.AddComponent<BuildDetails>().Get(); });
        build->ConnectivityEndpoints = {address(test.First), address(test.Second)};
        FeaturesEnabled::OverrideInterstitialAdsForTests(true);
        OfflineChecker* checker = nullptr;
        harness.Build("OfflineChecker", [&checker](engine::Object& root) { checker = root.AddComponent<OfflineChecker>().Get(); });

        const auto started = Clock::now();
        harness.RunFrames(1);
        ASSERT_TRUE(checker->IsProbing());
        while (checker->IsProbing() && Clock::now() - started < 7s) {
            harness.RunFrames(1);
            std::this_thread::sleep_for(5ms);
        }
        const auto took = Clock::now() - started;
        ASSERT_FALSE(checker->IsProbing());
        EXPECT_EQ(checker->IsOffline(), test.Offline);
        std::vector<std::string> served;
        for (const std::string& head : server.Requests()) {
            served.push_back(head.substr(4, head.find(' ', 4) - 4));
        }
        EXPECT_EQ(served, test.Served);
        if (test.First != "/silent") {
            EXPECT_LT(took, 3500ms) << "answered, not timed out";
            continue;
        }
        // The server sees the hang-up within its next poll.
        for (const auto waited = Clock::now(); server.HangUps().empty() && Clock::now() - waited < 2s;) {
            std::this_thread::sleep_for(5ms);
        }
        const std::vector<Clock::duration> hangUps = server.HangUps();
        ASSERT_EQ(hangUps.size(), 1u) << "the probe gives up by itself, before the server's 8 s";
        // Curl's clock starts as it connects, a moment before the server takes the connection.
        EXPECT_GE(hangUps.front(), 3500ms);
        EXPECT_LT(hangUps.front(), 5s);
    }
}

} // namespace
} // namespace squelbo
