/*
 * Drives the connectivity checker over scripted web answers and a recorded dialogue, frame by
 * frame, and checks when it probes, what it concludes and what the player sees. A rig class starts
 * the engine, installs the fakes and fills in the build settings. Tests then script an answer per
 * address, let the checker take its first frame, and read its state beside the requests, dialogues
 * and log lines. The interstitial switch has to be on before that frame, or the checker turns
 * itself off. The last two tests put the checker into a real run to see which run states it sends
 * to the pause menu.
 */
#include "src/ShippedGame.h"
#include "src/screens/PauseMenuFixture.h"

#include "foundation/BuildDetails.h"
#include "foundation/FeaturesEnabled.h"
#include "foundation/Localization.h"
#include "services/OfflineChecker.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/test/FakeDialog.h"
#include "engine/test/FakeHttp.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace squelbo {
namespace {

using engine::LogLevel;
using engine::test::FakeHttpResponse;

// One address is http and the other https, so a probe that gets as far as the second shows both
// schemes being accepted.
constexpr const char* First = "http://one.test/generate_204";
constexpr const char* Second = "https://two.test/generate_204";

// A checker over the fake web and dialogue, with two endpoints set and the shipped text table.
class CheckerRig {
public:
    // The members below, the harness among them, are built before this body runs, so the fakes go
    // onto a running engine. The endpoints are set here, ahead of any checker, so that its first
    // probe already finds them.
    CheckerRig() {
        http = engine::test::FakeHttp::Install();
        dialog = engine::test::FakeDialog::Install();
        harness.Build("Build", [this](engine::Object& root) { build = root.AddComponent<BuildDetails>().Get(); });
        build->ConnectivityEndpoints = {First, Second};
        Localization::Init();
    }

    // The component belongs to the harness's world; the rig keeps only a plain pointer, valid
    // while that object lives.
    OfflineChecker& MakeChecker() {
        harness.Build("OfflineChecker", [this](engine::Object& root) { checker = root.AddComponent<OfflineChecker>().Get(); });
        return *checker;
    }

    // Interstitial adverts on, a checker, and frames until its first probe has an answer.
    OfflineChecker& ProbeOnce() {
        // This comes before the first frame, because a checker that finds interstitials off in
        // that frame disables itself and would never probe.
        FeaturesEnabled::OverrideInterstitialAdsForTests(true);
        MakeChecker();
        // One frame goes by first, so that the wait below is not judged on a checker that has yet
        // to start its probe.
        harness.RunFrames(1);
        // An EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a
        // value. A probe still open after 1000 frames is reported, and the caller carries on.
        EXPECT_TRUE(harness.RunUntil([this] { return !checker->IsProbing(); }, 1000));
        return *checker;
    }

    // The addresses in the order they were asked, repeats kept, so a test can compare both the
    // order and the number of requests.
    std::vector<std::string> RequestedUrls() const {
        std::vector<std::string> urls;
        for (const engine::HttpRequestOptions& request : http->Requests()) {
            urls.push_back(request.Url);
        }
        return urls;
    }

    // Runs for the given time and gives the unscaled times at which a probe asked the first
    // endpoint.
    std::vector<float> ProbeTimes(double seconds) {
        std::vector<float> times;
        const double end = engine::Time::Current().UnscaledTime + seconds;
        // Requests made before the call are skipped; only new ones are timed.
        std::size_t seen = http->Requests().size();
        while (engine::Time::Current().UnscaledTime < end) {
            harness.RunFrames(1);
            // One frame can add several requests, such as the second endpoint's right after the
            // first's, so the index catches up with the list. Only the first endpoint marks the
            // start of a probe. The time noted is that of the frame just run, so it is exact to
            // one frame.
            for (; seen < http->Requests().size(); ++seen) {
                if (http->Requests()[seen].Url == First) {
                    times.push_back(engine::Time::UnscaledTime());
                }
            }
        }
        return times;
    }

    // Declared before the harness, so it is already capturing while the engine starts and is
    // destroyed after the engine has gone.
    engine::test::LogCapture log;
    engine::test::Harness harness{ShippedGameConfig()};
    std::shared_ptr<engine::test::FakeHttp> http;
    std::shared_ptr<engine::test::FakeDialog> dialog;
    BuildDetails* build = nullptr;
    OfflineChecker* checker = nullptr;
};

// The rig is a class of its own, apart from gtest's, so that the table test below can make a new
// one for each case.
class OfflineCheckerTest : public ::testing::Test, public CheckerRig {};

TEST_F(OfflineCheckerTest, WithInterstitialsOffItProbesNothingAndSwitchesOffAfterItsFirstFrame) {
    OfflineChecker& offline = MakeChecker();
    EXPECT_TRUE(offline.Enabled());
    EXPECT_TRUE(offline.GetObject().Persistent()) << "it outlives scene loads";
    harness.RunFrames(1);
    EXPECT_FALSE(offline.Enabled());
    // Longer than the 15 s between online checks, so a checker still at work would have left a
    // request behind.
    harness.RunSeconds(20);
    EXPECT_FALSE(offline.IsOffline());
    EXPECT_TRUE(http->Requests().empty());
    EXPECT_EQ(dialog->ShownCount(), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    log.ExpectNoErrors();
}

// Each endpoint in turn, until one answers 204; only when both fail is the device offline.
TEST(OfflineCheckerProbeTest, BothEndpointsMustFailToCountAsOffline) {
    struct Case {
        const char* Name;
        // At least one answer is needed. With only one, the second address stays unscripted, which
        // the fake web treats as a failed request.
        std::vector<FakeHttpResponse> Answers; // the first endpoint's, then the second's
        bool Offline;
        std::vector<std::string> Requested;
    };
    const std::vector<Case> cases{
        {"204 at once", {FakeHttpResponse::Status(204)}, false, {First}},
        {"200 then 204", {FakeHttpResponse::Status(200), FakeHttpResponse::Status(204)}, false, {First, Second}},
        {"a redirect, then no connection", {FakeHttpResponse::Status(302)}, true, {First, Second}},
        {"both redirect", {FakeHttpResponse::Status(302), FakeHttpResponse::Status(301)}, true, {First, Second}},
        {"no connection, then 500", {FakeHttpResponse::Failure("CannotConnect"), FakeHttpResponse::Status(500)}, true,
         {First, Second}},
        {"both time out", {FakeHttpResponse::Silent(), FakeHttpResponse::Silent()}, true, {First, Second}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        // A new engine, web, dialogue and log for each case, so requests and dialogue counts start
        // from zero.
        CheckerRig rig;
        rig.http->Respond(First, test.Answers[0]);
        if (test.Answers.size() > 1) {
            rig.http->Respond(Second, test.Answers[1]);
        }
        const OfflineChecker& checker = rig.ProbeOnce();
        EXPECT_EQ(checker.IsOffline(), test.Offline);
        EXPECT_EQ(rig.RequestedUrls(), test.Requested);
        EXPECT_EQ(rig.dialog->ShownCount(), test.Offline ? 1 : 0);
        // The next check is counted from the answer, not from the start of the probe: an offline
        // verdict at 8 s is followed by a check at 9 s, an online one at 15 s past its answer.
        const float interval =
            test.Offline ? OfflineChecker::OfflineRetryIntervalSeconds : OfflineChecker::OnlineCheckIntervalSeconds;
        EXPECT_NEAR(checker.NextCheckTime(), engine::Time::UnscaledTime() + interval, 1e-4f);
        if (test.Answers[0].TimesOut) {
            // The endpoints are tried one after the other, so with 4 s allowed for each, two
            // silent ones take at least 8 s.
            EXPECT_GE(engine::Time::UnscaledTime(), 2.0f * OfflineChecker::ConnectivityTimeoutSeconds);
        }
        for (const engine::HttpRequestOptions& request : rig.http->Requests()) {
            EXPECT_EQ(request.TimeoutSeconds, 4.0);
            EXPECT_EQ(request.MaxRedirects, 0) << "a 3xx answer is the endpoint's failure";
            ASSERT_EQ(request.Headers.size(), 1u);
            EXPECT_EQ(request.Headers[0].Name, "Cache-Control");
            EXPECT_EQ(request.Headers[0].Value, "no-cache");
        }
        rig.log.ExpectNoErrors();
    }
}

TEST_F(OfflineCheckerTest, OnlineProbesAgainFifteenSecondsLater) {
    http->Respond(First, FakeHttpResponse::Status(204));
    OfflineChecker& offline = ProbeOnce();
    ASSERT_FALSE(offline.IsOffline());
    const float due = offline.NextCheckTime();
    // Stops just short of the due time to show that nothing is sent early. Frames must be shorter
    // than the 0.05 s margin, or one could step over the due time; the 0.2 s that follow then
    // carry the clock past it.
    ASSERT_TRUE(harness.RunUntil([due] { return engine::Time::UnscaledTime() >= due - 0.05f; }, 1000));
    EXPECT_EQ(http->Requests().size(), 1u);
    harness.RunSeconds(0.2);
    EXPECT_EQ(http->Requests().size(), 2u);
    EXPECT_FALSE(offline.IsOffline());
}

// Offline: the dialogue in the player's language, a probe every second while it is up, never a
// second dialogue over it, and a new one once the button is pressed and the device is still
// offline. Online again, the device stops counting as offline.
TEST_F(OfflineCheckerTest, OfflineShowsOneDialogueAtATimeAndProbesEverySecond) {
    // No answer is scripted for either address, so both fail.
    OfflineChecker& offline = ProbeOnce();
    ASSERT_TRUE(offline.IsOffline());
    ASSERT_EQ(dialog->ShownCount(), 1);
    EXPECT_EQ(dialog->Shown()->Title, Localization::Get(OfflineChecker::TitleKey));
    EXPECT_EQ(dialog->Shown()->Message, Localization::Get(OfflineChecker::MessageKey));
    EXPECT_EQ(dialog->Shown()->ButtonText, Localization::Get(OfflineChecker::ButtonKey));
    EXPECT_NE(dialog->Shown()->Title, OfflineChecker::TitleKey) << "the text table has the key";
    EXPECT_NE(dialog->Shown()->ButtonText, OfflineChecker::ButtonKey);
    EXPECT_TRUE(offline.DialogueOpen());

    // Each probe asks again a second after the last one's answer, which takes a frame or two.
    const float answered = engine::Time::UnscaledTime();
    // Five probes fit if each takes up to 1.1 s, interval and answer together. A sixth cannot come
    // before 6 s, as the gaps are at least 1 s.
    const std::vector<float> probes = ProbeTimes(5.5);
    ASSERT_EQ(probes.size(), 5u);
    EXPECT_GE(probes[0] - answered, OfflineChecker::OfflineRetryIntervalSeconds - 1e-4f);
    for (std::size_t i = 1; i < probes.size(); ++i) {
        EXPECT_GE(probes[i] - probes[i - 1], OfflineChecker::OfflineRetryIntervalSeconds);
        // The gap runs from request to request, so it is the interval plus the few frames both
        // answers take; 0.15 s is the room left for those.
        EXPECT_LT(probes[i] - probes[i - 1], OfflineChecker::OfflineRetryIntervalSeconds + 0.15f);
    }
    EXPECT_EQ(dialog->ShownCount(), 1);
    // A request turned down because a dialogue is up would leave the count at 1, so the log is
    // checked as well.
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "already showing")) << "the checker does not even ask";

    ASSERT_TRUE(dialog->Press());
    harness.RunFrames(1);
    EXPECT_FALSE(offline.DialogueOpen());
    const float pressedAt = engine::Time::UnscaledTime();
    // The wait starts again from the press, instead of keeping the check that was already due. The
    // tolerance covers the frame in which the press is heard.
    EXPECT_NEAR(offline.NextCheckTime(), pressedAt + OfflineChecker::OfflineRetryIntervalSeconds, 0.05f);
    // One second of waiting, and a tenth for both endpoints to fail and the new dialogue to open.
    harness.RunSeconds(1.1);
    EXPECT_EQ(dialog->ShownCount(), 2);

    http->Respond(First, FakeHttpResponse::Status(204));
    harness.RunSeconds(1.1);
    EXPECT_FALSE(offline.IsOffline());
    EXPECT_EQ(dialog->ShownCount(), 2);
    log.ExpectNoErrors();
}

// An address that is not http or https fails without a request, with one warning for the
// setting however often it is probed.
TEST_F(OfflineCheckerTest, AnEndpointThatIsNoWebAddressFailsWithOneWarning) {
    build->ConnectivityEndpoints = {"", "file:///etc/hostname"};
    OfflineChecker& offline = ProbeOnce();
    EXPECT_TRUE(offline.IsOffline());
    harness.RunSeconds(3);
    EXPECT_TRUE(http->Requests().empty());
    // One for each of the two bad addresses, though the three seconds bring several more probes.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "connectivity endpoint 1 (_ConnectivityEndpoints"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is \"file:///etc/hostname\", not an http or https address"));
    // The checker turns the address down itself, before the HTTP layer gets to see it.
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "HTTP request refused"));
}

TEST_F(OfflineCheckerTest, SwitchingOffAbortsTheProbeInFlight) {
    http->Respond(First, FakeHttpResponse::Silent());
    FeaturesEnabled::OverrideInterstitialAdsForTests(true);
    OfflineChecker& offline = MakeChecker();
    // ProbeOnce is no use here: it waits for the probe to end, and this one has to be caught open.
    harness.RunFrames(2);
    ASSERT_TRUE(offline.IsProbing());
    offline.SetEnabled(false);
    EXPECT_FALSE(offline.IsProbing());
    EXPECT_EQ(http->AbortedUrls(), std::vector<std::string>{First});
    // Well past the 4 s time-out. An aborted probe must not go on to the second endpoint, nor
    // count as a failure and open the dialogue.
    harness.RunSeconds(10);
    EXPECT_EQ(http->Requests().size(), 1u);
    EXPECT_EQ(dialog->ShownCount(), 0);

    // Switched on again it starts afresh.
    http->Respond(First, FakeHttpResponse::Status(204));
    offline.SetEnabled(true);
    harness.RunFrames(3);
    // The aborted request and one new one; the 204 makes asking the second endpoint needless.
    EXPECT_EQ(http->Requests().size(), 2u);
    EXPECT_FALSE(offline.IsOffline());
}

TEST_F(OfflineCheckerTest, ASecondCheckerDestroysItsOwnObject) {
    OfflineChecker& first = MakeChecker();
    engine::Ref<engine::Object> second =
        harness.Build("SecondChecker", [](engine::Object& root) { root.AddComponent<OfflineChecker>(); });
    harness.RunFrames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Second instance of OfflineChecker "));
    // The reference turns null once its object is destroyed, which shows that the whole object
    // went and not just the component.
    EXPECT_FALSE(second);
    EXPECT_EQ(OfflineChecker::Instance(), &first);
}

// The run is sent to the pause menu only while it rolls down the top of the hill unpaused.
class OfflineRunTest : public test::PauseMenuFixture {
protected:
    OfflineChecker& Checker() {
        // An existing checker is used if there is one, since a second would destroy its own
        // object.
        if (OfflineChecker* checker = OfflineChecker::Instance()) {
            return *checker;
        }
        OfflineChecker* made = nullptr;
        harness.Build("OfflineChecker", [&made](engine::Object& root) { made = root.AddComponent<OfflineChecker>().Get(); });
        return *made;
    }

    // No build settings: both endpoints are empty and fail at once.
    OfflineChecker& GoOffline() {
        FeaturesEnabled::OverrideInterstitialAdsForTests(true);
        OfflineChecker& checker = Checker();
        // A checker found already in place may have switched itself off in earlier frames while
        // interstitials were off, so it is enabled again, after the override.
        checker.SetEnabled(true);
        harness.RunFrames(1);
        EXPECT_TRUE(checker.IsOffline());
        return checker;
    }

    // Initialised after the base fixture, and so in place before any checker can report the device
    // offline.
    std::shared_ptr<engine::test::FakeDialog> dialog = engine::test::FakeDialog::Install();
};

TEST_F(OfflineRunTest, ARollingRunGoesToThePauseMenuOnce) {
    RollOnTheOpenHill();
    GoOffline();
    EXPECT_TRUE(controller->Paused);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Panels().TopPanel(), pausePanel);
    EXPECT_EQ(menusShown, 1);

    // Still offline after the press: a new dialogue, and the paused run is left where it is.
    ASSERT_TRUE(dialog->Press());
    // Long enough for the one-second retry to fail again and open the second dialogue.
    harness.RunSeconds(1.2);
    EXPECT_EQ(dialog->ShownCount(), 2);
    EXPECT_EQ(menusShown, 1);
    log.ExpectNoErrors();
}

TEST_F(OfflineRunTest, ARunThatIsNotRollingIsLeftAlone) {
    Hill().PowerPlaysRemaining = 0;
    controller->ResetForRun(true);
    ASSERT_TRUE(harness.RunUntil([this] { return controller->CurrentState() == State::WaitingToRoll; }, 600));
    // Compared with its earlier value rather than with false, so the test holds whatever the reset
    // left there.
    const bool paused = controller->Paused;
    GoOffline();
    // The dialogue does not depend on the run's state; only the pause does.
    EXPECT_EQ(dialog->ShownCount(), 1);
    EXPECT_EQ(controller->Paused, paused);
    EXPECT_EQ(menusShown, 0);
}

} // namespace
} // namespace squelbo
