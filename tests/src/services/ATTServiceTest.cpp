/*
 * Drives one ATTService inside a test harness and records each status it announces, so the tests
 * can compare the state it holds with the events it raises. Requests are checked synchronously,
 * while the waiting state needs the harness to run frames before it resolves. The last test adds a
 * second service to check which instance survives.
 */
#include "services/ATTService.h"

#include "engine/core/Object.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gmock/gmock.h>

#include <vector>

namespace squelbo {
namespace {

using Status = ATTService::ATTServiceStatus;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ATTServiceTest : public ::testing::Test {
protected:
    ATTServiceTest() {
        harness.Build("Services", [this](engine::Object& root) { service = root.AddComponent<ATTService>().Get(); });
        // Needs the service built just above, since the event belongs to that instance.
        resolutions = service->OnATTStatusResolved.SubscribeScoped([this](Status status) { resolved.push_back(status); });
    }

    // Declared before the harness, so it is already capturing while the harness is built and still
    // there when it is torn down.
    engine::test::LogCapture log;
    engine::test::Harness harness{engine::test::Harness::TestConfig()};
    ATTService* service = nullptr;
    std::vector<Status> resolved;
    // Declared last and so destroyed first: the callback is disconnected before the vector it
    // writes to and the service go away.
    engine::ScopedConnection resolutions;
};

// No permission is needed here: a fresh service is unresolved, and any request answers "not
// required" at once.
TEST_F(ATTServiceTest, EveryRequestResolvesAsNotRequired) {
    EXPECT_EQ(service->Status(), Status::NOT_REQUESTED);
    EXPECT_FALSE(service->IsResolved());
    harness.RunFrames(3);
    EXPECT_THAT(resolved, IsEmpty()) << "nothing is checked before a request";

    service->RequestPermission();
    EXPECT_TRUE(service->IsResolved());
    service->WaitForRequestedPermission();
    // Two entries because the second call announces again, although the status was already
    // resolved.
    EXPECT_THAT(resolved, ElementsAre(Status::NOT_REQUIRED, Status::NOT_REQUIRED));
    EXPECT_FALSE(service->WaitingForStatus());
}

TEST_F(ATTServiceTest, AWaitingStateResolvesOnTheNextFrame) {
    service->StartWaitingState();
    EXPECT_EQ(service->Status(), Status::REQUESTED);
    EXPECT_FALSE(service->IsResolved());
    EXPECT_THAT(resolved, IsEmpty());

    harness.RunFrames(1);
    EXPECT_EQ(service->Status(), Status::NOT_REQUIRED);
    EXPECT_THAT(resolved, ElementsAre(Status::NOT_REQUIRED));
    harness.RunFrames(3);
    EXPECT_EQ(resolved.size(), 1u) << "the check switches itself off once resolved";

    // A second wait a moment later still comes back.
    service->StartWaitingState();
    harness.RunSeconds(1);
    // The list is not cleared between waits: one entry from the first plus one from the second.
    EXPECT_EQ(resolved.size(), 2u);
}

TEST_F(ATTServiceTest, UpdatingTheStatusResolvesWithoutAnnouncing) {
    service->UpdateStatus();
    EXPECT_TRUE(service->IsResolved());
    // No frame has run, so the status changed within the call itself.
    EXPECT_THAT(resolved, IsEmpty());
}

TEST_F(ATTServiceTest, ASecondServiceIsReportedAndTakesItsObjectAway) {
    const engine::Ref<engine::Object> second = harness.Build("More", [](engine::Object& root) { root.AddComponent<ATTService>(); });
    harness.RunFrames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "More than one ATTService instance"));
    EXPECT_EQ(ATTService::Instance(), service);
    // The reference reads null once its object is destroyed, which one frame is enough for.
    EXPECT_EQ(second.Get(), nullptr);
}

} // namespace
} // namespace squelbo
