/*
 * Turns quest, tutorial, run, prize and purchase events into analytics calls, and starts the
 * analytics service when consent allows. Creation subscribes to the game's events, and each
 * handler builds its event names from the current hill, the mode or the event's own arguments.
 * Starting is a separate path: it runs at once when consent is resolved or there is no consent
 * service, and otherwise waits for one notification. Destruction drops both kinds of subscription.
 */
#include "services/AnalyticsController.h"

#include "ball/Tumbix.h"
#include "data/SaveData.h"
#include "foundation/BuildDetails.h"
#include "hill/CurrentHill.h"
#include "quib/HatBrimItem.h"
#include "quib/QuibController.h"
#include "run/CurrentGameMode.h"
#include "run/CurrentQuest.h"
#include "run/InGameController.h"
#include "screens/PowerUpPickerGUIController.h"
#include "screens/PrizeGUIController.h"
#include "services/ATTService.h"
#include "services/DataConsentService.h"
#include "tutorials/Tutorial.h"

#include "engine/services/Analytics.h"
#include "engine/text/Format.h"

#include <cmath>

namespace squelbo {

namespace {

using engine::Analytics;
using engine::ProgressionStatus;
using engine::ResourceFlow;

const char* FailReasonName(CurrentQuest::QuestFailReason reason) {
    switch (reason) {
    case CurrentQuest::QuestFailReason::FinishedRun: return "FinishedRun";
    case CurrentQuest::QuestFailReason::Avalanche: return "Avalanche";
    case CurrentQuest::QuestFailReason::Restart: return "Restart";
    case CurrentQuest::QuestFailReason::Quit: return "Quit";
    }
    // Reached only by a value outside the enumeration, which is then reported as a finished run.
    return "FinishedRun";
}

// The second progression level joins iteration and quest, so iteration 2 of quest 5 gives "2-5"
// and stays apart from "1-5".
std::string QuestLevel2(int iteration, int questId) { return engine::Format("{0}-{1}", iteration, questId); }

// Falls back to 0 without a current hill, so event names still form, as "Hill_0".
int CurrentHillId() {
    const CurrentHill* hill = CurrentHill::Instance();
    return hill != nullptr ? hill->ID() : 0;
}

// Halves go to the even neighbour, so a run on a half metre is not always counted up.
int RoundHalfToEven(double value) {
    // Flooring keeps the fraction in the range from 0 up to 1 for negative values too. 2.7 has
    // floor 2 and fraction 0.7, giving 3; 2.5 ties on even 2 and stays there; 3.5 ties on odd 3
    // and moves to 4.
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction > 0.5) return static_cast<int>(below) + 1;
    if (fraction < 0.5) return static_cast<int>(below);
    const int whole = static_cast<int>(below);
    return whole % 2 == 0 ? whole : whole + 1;
}

} // namespace

std::string AnalyticsController::DesignEventLevel1_Hill() { return engine::Format("Hill_{0}", CurrentHillId()); }

std::string AnalyticsController::Progression01_HillQuests(int hill) { return engine::Format("HillQuests_{0}", hill); }

std::string AnalyticsController::CurrentGameModeName() {
    return CurrentGameMode::Type() == GameModeType::MonsterLove ? "MonsterLove" : "TumbixsAdventure";
}

int AnalyticsController::RunCompleteValue() {
    // MonsterLove is scored by the ball and the other mode by the run controller; whichever is
    // absent yields 0.
    if (CurrentGameMode::Type() == GameModeType::MonsterLove) {
        Tumbix* ball = Tumbix::Instance();
        return ball != nullptr ? RoundHalfToEven(ball->MaxProgress()) : 0;
    }
    const InGameController* run = InGameController::Instance();
    return run != nullptr ? run->MetersFlown : 0;
}

std::string AnalyticsController::PurchaseItemId(const HatBrimItem& item) {
    // The hill is the one current when the purchase is reported, as only the level or pack index
    // comes from the item. On hill 3, upgrade level 2 gives "HillUpgrade_3_2". A cast item leaves
    // the hill out.
    const int hill = CurrentHillId();
    switch (item.Type) {
    case HatBrimItem::ItemType::Cast: return "Cast_" + item.CastIdentity.ToString();
    case HatBrimItem::ItemType::Hill: return engine::Format("HillUpgrade_{0}_{1}", hill, item.UpgradeLevel);
    case HatBrimItem::ItemType::PowerPlay: return engine::Format("PowerPlayPack_{0}_{1}", hill, item.PowerPlayPackIndex);
    case HatBrimItem::ItemType::None: break;
    }
    return "Unknown";
}

void AnalyticsController::OnCreate() {
    _instance.Register(*this);
    Listen();
}

void AnalyticsController::OnDestroy() {
    // The handlers for runs, prizes and purchases capture this object, so their scoped connections
    // must go before it does.
    _listeners.clear();
    // The consent service may already be gone, so it is looked up again here, and only a live
    // connection is unsubscribed.
    if (DataConsentService* consent = DataConsentService::Instance(); consent != nullptr && _consentConnection) {
        consent->StartupConsentResolved.Unsubscribe(_consentConnection);
    }
    _consentConnection = {};
    _instance.Clear(*this);
}

// Events go out whether or not the service has started: it keeps them until it does.
void AnalyticsController::Listen() {
    _listeners.push_back(CurrentQuest::QuestStartedEvent.SubscribeScoped([](int hill, int iteration, int questId, int attempt) {
        // For hill 3, iteration 1, quest 5, second attempt, this sends a start for "HillQuests_3"
        // and "1-5" with the value 2. The third level stays empty, since only a failure has a
        // reason to put there.
        Analytics::Progression(ProgressionStatus::Start, Progression01_HillQuests(hill), QuestLevel2(iteration, questId),
                               std::nullopt, attempt);
    }));
    _listeners.push_back(CurrentQuest::QuestCompleteEvent.SubscribeScoped([](int hill, int iteration, int questId, int attempts) {
        Analytics::Progression(ProgressionStatus::Complete, Progression01_HillQuests(hill), QuestLevel2(iteration, questId),
                               std::nullopt, attempts);
    }));
    _listeners.push_back(CurrentQuest::QuestFailedEvent.SubscribeScoped(
        [](int hill, int iteration, int questId, CurrentQuest::QuestFailReason reason, int attempts) {
            // The fail reason fills the third level, so failures of one quest can be told apart by
            // cause.
            Analytics::Progression(ProgressionStatus::Fail, Progression01_HillQuests(hill), QuestLevel2(iteration, questId),
                                   std::string(FailReasonName(reason)), attempts);
        }));
    _listeners.push_back(Tutorial::TutorialCompletedEvent.SubscribeScoped([](const std::string& tutorialName) {
        Analytics::Progression(ProgressionStatus::Complete, std::string(Progression01_Tutorials), tutorialName);
    }));
    _listeners.push_back(InGameController::RunCompletedSuccess.SubscribeScoped([this] { OnRunCompletedSuccess(); }));
    _listeners.push_back(PrizeGUIController::AwardedPowerPlayEvent.SubscribeScoped([this] { OnAwardedPowerPlay(); }));
    _listeners.push_back(QuibController::SuccessfulPurchaseItemEvent.SubscribeScoped(
        [this](const HatBrimItem& item) { OnSuccessfulPurchaseItem(item); }));
    // The event's second argument is not reported, hence its missing name.
    _listeners.push_back(PowerUpPickerGUIController::InGamePoweplayBought.SubscribeScoped(
        [this](int hill, int, float cost) { OnInGamePowerPlayBought(hill, cost); }));
}

void AnalyticsController::OnRunCompletedSuccess() {
    const std::string mode = CurrentGameModeName();
    // A run of 340 metres on hill 2 outside MonsterLove goes out as
    // "Hill_2:RunComplete:TumbixsAdventure" with the value 340.
    Analytics::Design(engine::Format("{0}:{1}:{2}", DesignEventLevel1_Hill(), DesignEventLevel2_RunComplete, mode),
                      static_cast<float>(RunCompleteValue()));
    const InGameController* run = InGameController::Instance();
    // Without a run controller the clay amount is 0, and the resource event is still sent.
    const float clay = run != nullptr ? run->ClayCollectedThisRun.Amount(0) : 0.0f;
    Analytics::Resource(ResourceFlow::Source, ResourceCurrency_Clay, clay, ResourceItemType_Gameplay, "RunComplete_" + mode);
}

// Sent for every prize reached, whatever the prize.
void AnalyticsController::OnAwardedPowerPlay() {
    Analytics::Design(engine::Format("{0}:{1}", DesignEventLevel1_Hill(), DesignEventLevel2_AwardPowerPlay));
}

void AnalyticsController::OnSuccessfulPurchaseItem(const HatBrimItem& item) {
    const float cost = item.Cost();
    // Only a real payment counts as clay spent. The finite test is needed beside the comparison,
    // because NaN is not less than or equal to zero and would otherwise pass.
    if (item.Type == HatBrimItem::ItemType::None || !std::isfinite(cost) || cost <= 0) {
        return;
    }
    Analytics::Resource(ResourceFlow::Sink, ResourceCurrency_Clay, cost, ResourceItemType_Quib, PurchaseItemId(item));
}

void AnalyticsController::OnInGamePowerPlayBought(int hill, float cost) {
    // The hill and cost come from the event, so the name does not depend on which hill is current
    // by now.
    Analytics::Resource(ResourceFlow::Sink, ResourceCurrency_Clay, cost, ResourceItemType_GameOverlay,
                        engine::Format("StartRunPowerPlay-{0}", hill));
}

void AnalyticsController::UsePowerUp() {
    const SaveData* save = SaveData::Instance();
    const std::string picker = save != nullptr ? save->Progress.GetPowerPlayPickerString() : std::string();
    Analytics::Design(engine::Format("{0}:{1}:{2}:{3}", DesignEventLevel1_Hill(), DesignEventLevel2_UsePowerUp,
                                     CurrentGameModeName(), picker));
}

void AnalyticsController::ReviewPromptShown() {
    Analytics::Design(engine::Format("{0}:{1}", DesignEventLevel1_AppReview, DesignEventLevel2_PromptShown));
}

std::string AnalyticsController::GetDataConsentAttStatusValue() const {
    const ATTService* att = ATTService::Instance();
    return std::string(att != nullptr ? ATTService::StatusName(att->Status())
                                      : ATTService::StatusName(ATTService::ATTServiceStatus::NOT_REQUIRED));
}

std::string AnalyticsController::GetDataConsentConsentOptOutValue(const DataConsentService& consentService) const {
    return consentService.OptOutAnalyticsValue;
}

void AnalyticsController::WaitForPermissionThenInitialize() {
    if (_isInitialized) {
        return;
    }
    DataConsentService* consent = DataConsentService::Instance();
    // With no consent service there is nothing to wait for, so the start goes ahead as if consent
    // were resolved.
    if (consent == nullptr || consent->IsResolved) {
        InitializeAnalyticsSdk();
        return;
    }
    // Only one connection can be stored, so repeated calls during the wait must not subscribe
    // again; the earlier one could no longer be removed.
    if (_waitingForConsentResolution) {
        return;
    }
    _waitingForConsentResolution = true;
    _consentConnection = consent->StartupConsentResolved.Subscribe(
        [this] {
            // The subscription serves one notification. It is removed and its handle emptied
            // before the start, so OnDestroy finds nothing left to unsubscribe.
            if (DataConsentService* service = DataConsentService::Instance()) {
                service->StartupConsentResolved.Unsubscribe(_consentConnection);
            }
            _consentConnection = {};
            _waitingForConsentResolution = false;
            InitializeAnalyticsSdk();
        },
        Self());
}

void AnalyticsController::InitializeAnalyticsSdk() {
    // Marks the start as made, so later calls to WaitForPermissionThenInitialize return at once.
    _isInitialized = true;
    const BuildDetails* build = BuildDetails::Instance();
    // Advertising id tracking is set before the service starts, and stays off when the build
    // details are absent or the build has no adverts.
    engine::Analytics::SetAdvertisingIdTracking(build != nullptr && build->HasAds);
    engine::Analytics::Start();
}

} // namespace squelbo
