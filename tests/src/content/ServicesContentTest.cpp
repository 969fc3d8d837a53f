// Checks the shipped services as the game finds them: one of each in the global scenes and none
// elsewhere, advert settings and connectivity endpoints left empty in every build, and
// rewarded-advert buttons that only their own component could show, and it never does.
#include "foundation/BuildDetails.h"
#include "frontend/FrontendWidgetUI.h"
#include "screens/InGameWidgetUI.h"
#include "services/ATTService.h"
#include "services/AdMediationService.h"
#include "services/AnalyticsController.h"
#include "services/AppReviewService.h"
#include "services/DataConsentService.h"
#include "services/OfflineChecker.h"
#include "services/RewardedAdButton.h"
#include "services/RewardedAds.h"
#include "src/ShippedGame.h"
#include "ui/GameButtonType.h"
#include "ui/UIButtonEvent.h"
#include "ui/WidgetPanelController.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/storage/Json.h"
#include "engine/test/Harness.h"
#include "engine/widgets/Widget.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace squelbo {
namespace {

using engine::Object;

// Walks depth first, a parent before its children, without looking at the active flag, so
// switched-off objects are collected too.
void Collect(Object& object, std::vector<Object*>& into) {
    into.push_back(&object);
    for (Object* child : object.Children()) {
        Collect(*child, into);
    }
}

std::vector<Object*> Below(const std::vector<Object*>& roots) {
    std::vector<Object*> objects;
    for (Object* root : roots) {
        Collect(*root, objects);
    }
    return objects;
}

// Climbs from the object to top and fails at the first switched-off object on the way, with both
// ends included. What lies above top is not looked at. If top is not an ancestor, the climb ends
// at the root and the answer covers that whole chain.
bool ActiveUpTo(const Object* object, const Object& top) {
    for (; object != nullptr; object = object->Parent()) {
        if (!object->ActiveSelf()) {
            return false;
        }
        if (object == &top) {
            return true;
        }
    }
    return true;
}

// One service type: how to count it on an object.
struct Service {
    // Only the pointer is kept, so the name must outlive the service; the callers pass string
    // literals.
    const char* Name;
    std::function<std::size_t(const Object&)> Count;
};

// Turns a component type into a run-time counter, so that the differing service types can sit in
// one list and be checked by one loop. It counts components rather than objects: two of a type on
// one object make 2.
template <class T>
Service Counted(const char* name) {
    return {name, [](const Object& object) { return object.GetComponents<T>().size(); }};
}

TEST(ServicesContentTest, EachServiceIsInTheGlobalScenesOnceAndNowhereElse) {
    engine::test::Harness harness{ShippedGameConfig()};
    const std::vector<Service> services = {
        Counted<OfflineChecker>("OfflineChecker"),         Counted<AppReviewService>("AppReviewService"),
        Counted<ATTService>("ATTService"),                 Counted<RewardedAds>("RewardedAds"),
        Counted<AnalyticsController>("AnalyticsController"), Counted<DataConsentService>("DataConsentService"),
        Counted<AdMediationService>("AdMediationService")};
    int globalScenes = 0;
    ForEachShippedScene([&](const std::vector<Object*>& roots) {
        // A scene is recognised by the name of its first root, and the test for an empty scene
        // must come first because front() needs an element. An empty scene is then held to the
        // rule for the others: no services at all.
        const bool global = !roots.empty() && roots.front()->Name() == "Global";
        globalScenes += global ? 1 : 0;
        const std::vector<Object*> objects = Below(roots);
        for (const Service& service : services) {
            std::size_t count = 0;
            for (const Object* object : objects) {
                count += service.Count(*object);
            }
            // A second one would log its message and take over or go.
            EXPECT_EQ(count, global ? 1u : 0u) << service.Name;
        }
        for (const Object* object : objects) {
            if (object->GetComponent<AdMediationService>() != nullptr) {
                EXPECT_NE(object->GetComponent<DataConsentService>(), nullptr) << "the advert service asks its own object's";
            }
            if (object->GetComponent<OfflineChecker>() != nullptr) {
                // It keeps its object through loads: nothing else should be kept with it.
                EXPECT_EQ(object->Name(), "OfflineChecker");
                // The OfflineChecker found above is itself the one component allowed here.
                EXPECT_EQ(object->Components().size(), 1u);
                EXPECT_TRUE(object->Children().empty());
            }
        }
    });
    // Without this count, a renamed root would turn a global scene into an ordinary one, and a run
    // with no global scenes at all could pass.
    EXPECT_EQ(globalScenes, 2);
}

TEST(ServicesContentTest, EveryBuildKeepsTheAdvertSettingsAndConnectivityEndpointsEmpty) {
    engine::test::Harness harness{ShippedGameConfig()};
    std::vector<std::string> variants;
    // The variant names come from the folder, each entry's name without its extension, so a new
    // variant is picked up by itself. The fixed count below then fails until it is updated, which
    // also catches an empty or wrong folder.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(SQUELBO_ASSETS_DIR) + "/Settings/Variants")) {
        variants.push_back(entry.path().stem().string());
    }
    ASSERT_EQ(variants.size(), 4u);
    for (const std::string& variant : variants) {
        SCOPED_TRACE(variant);
        // The variant is chosen before the component is added, so that whatever the component
        // takes from it while being built belongs to this variant.
        BuildDetails::SetVariantOverride(variant);
        const BuildDetails* build = nullptr;
        const engine::Ref<Object> made =
            harness.Build("BuildDetails " + variant, [&build](Object& root) { build = root.AddComponent<BuildDetails>().Get(); });
        ASSERT_NE(build, nullptr);
        EXPECT_EQ(build->ConnectivityEndpoints, (std::array<std::string, 2>{"", ""}));
        // The build pointer refers into the object destroyed here, so the checks on it have to
        // come before this. A frame is run before the next round builds its own component.
        harness.GetWorld().Destroy(made);
        harness.RunFrames(1);
    }
    // The override is static and outlives the loop, so the last variant's name would otherwise
    // carry over into the scene built below and into later tests.
    BuildDetails::SetVariantOverride(std::string());

    // Every variant's global scene is this template: its advert settings hold no key, and the
    // rewarded advert's placement is the network's default one.
    std::ifstream in(std::string(SQUELBO_ASSETS_DIR) + "/Scenes/Shared/Global.template.json", std::ios::binary);
    // A missing or malformed template makes the parser throw, which fails the test here rather
    // than leaving nothing to check.
    const nlohmann::json global = nlohmann::json::parse(in);
    std::map<std::string, int> seen;
    // Held in a std::function because the lambda calls itself through the captured name, which a
    // lambda declared with auto could not do.
    const std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& node) {
        if (node.is_object()) {
            // The key is tested before it is read because indexing a const JSON object with an
            // absent key is undefined. A "type" that is not a string, such as a nested object,
            // counts as no type.
            const nlohmann::json* named = node.contains("type") ? &node["type"] : nullptr;
            const std::string type = named != nullptr && named->is_string() ? named->get<std::string>() : std::string();
            if (type == "AdMediationService" || type == "RewardedAds") {
                ++seen[type];
                // A named copy, because the items() loop below refers into it and a temporary
                // would be gone by then. A component without fields gets an empty object and so
                // passes with nothing to check.
                const nlohmann::json fields = node.value("fields", nlohmann::json::object());
                for (const auto& [key, value] : fields.items()) {
                    // Numbers, flags and nested values are passed over; string fields alone are
                    // held to the rule.
                    if (value.is_string()) {
                        EXPECT_EQ(value.get<std::string>(), key == "_myPlacementId" ? "rewardedVideo" : "") << type << "." << key;
                    }
                }
            }
            // The descent also goes through nodes that matched, so a component nested inside
            // another's data would be counted as well.
            for (const auto& [key, value] : node.items()) {
                visit(value);
            }
        } else if (node.is_array()) {
            for (const nlohmann::json& item : node) {
                visit(item);
            }
        }
    };
    visit(global);
    // A type that was not found has no entry at all, so comparing whole maps catches a missing
    // component as well as a doubled one.
    EXPECT_EQ(seen, (std::map<std::string, int>{{"AdMediationService", 1}, {"RewardedAds", 1}}));

    std::string error;
    // Reads the same settings a second time from the built components, which also covers values
    // that come from the class defaults and not from the template. These roots are not loaded
    // through the harness, so the test destroys them itself at the end.
    const auto roots = engine::ContentStore::Instance().BuildScene("Global", error);
    ASSERT_TRUE(roots.has_value()) << error;
    const std::vector<RewardedAds*> rewarded = roots->front()->GetComponentsInChildren<RewardedAds>(true);
    const std::vector<AdMediationService*> mediation = roots->front()->GetComponentsInChildren<AdMediationService>(true);
    ASSERT_EQ(rewarded.size(), 1u);
    ASSERT_EQ(mediation.size(), 1u);
    EXPECT_EQ(rewarded.front()->_gameId, "");
    EXPECT_EQ(rewarded.front()->_myPlacementId, "rewardedVideo");
    EXPECT_EQ(rewarded.front()->FixedClayReward, 100);
    EXPECT_FALSE(rewarded.front()->TestMode);
    for (const std::string* value : {&mediation.front()->CurrentAppKey(), &mediation.front()->CurrentInterstitialAdUnitId(),
                                     &mediation.front()->InterstitialAdUnitId(), &mediation.front()->InterstitialPlacementName()}) {
        EXPECT_EQ(*value, "");
    }
    for (Object* root : *roots) {
        harness.GetWorld().DestroyImmediateInert(root);
    }
}

// The panels the stack switches on, with every child when their controller does not say
// otherwise, undoing what a component hid.
std::vector<const Object*> StackPanels(const std::vector<Object*>& objects) {
    // An unset panel reference leaves a null in the list, which the caller has to skip.
    std::vector<const Object*> panels;
    for (const Object* object : objects) {
        if (const auto* front = object->GetComponent<FrontendWidgetUI>()) {
            for (const auto* panel : {&front->StartPanel, &front->QuibPanel, &front->PreGamePanel, &front->StoryPanel,
                                      &front->MenuPanel, &front->CreditsPanel, &front->MapScreenPanel}) {
                panels.push_back(panel->Get());
            }
        }
        if (const auto* run = object->GetComponent<InGameWidgetUI>()) {
            for (const auto* panel : {&run->MainPanel, &run->PausePanel, &run->QuibPanel}) {
                panels.push_back(panel->Get());
            }
        }
    }
    return panels;
}

// A panel without a controller counts as switched on whole; the one way out is a controller set to
// activate the parent panel alone.
bool ActivatedRecursively(const Object& panel) {
    const auto* controller = panel.GetComponent<WidgetPanelController>();
    return controller == nullptr ||
           controller->TransitionType != WidgetPanelManager::TransitionType::activateParentPanelOnly;
}

TEST(ServicesContentTest, EveryRewardedAdvertButtonHidesItselfOutsideThePanelsTheStackShowsWhole) {
    engine::test::Harness harness{ShippedGameConfig()};
    std::map<std::string, int> buttons;
    ForEachShippedScene([&](const std::vector<Object*>& roots) {
        const std::vector<Object*> objects = Below(roots);
        const std::vector<const Object*> panels = StackPanels(objects);
        for (const Object* object : objects) {
            const auto* event = object->GetComponent<UIButtonEvent>();
            // Buttons are found by what a press does and not by their RewardedAdButton, so that
            // one lacking that component is still found and reported below.
            if (event == nullptr || event->ButtonType != GameButtonType::DoRewardedAd) {
                continue;
            }
            SCOPED_TRACE(object->Name());
            // Counted by the root's name, so scenes of different variants that share a root name
            // add up under one entry.
            ++buttons[roots.front()->Name()];
            EXPECT_NE(object->GetComponent<RewardedAdButton>(), nullptr) << "nothing would keep it hidden";
            EXPECT_TRUE(object->ActiveSelf()) << "its advert button runs only while it is active";
            for (const Object* panel : panels) {
                // A panel reaches the button if it is the button itself or any ancestor. With
                // nested panels each one is checked, since any of them being switched on whole
                // would bring the button's hidden parts back.
                if (panel != nullptr && (object == panel || object->IsDescendantOf(*panel))) {
                    EXPECT_FALSE(ActivatedRecursively(*panel)) << "switched on whole by the panel " << panel->Name();
                }
            }
        }
    });
    // The map screen's and the results screen's, in every variant.
    EXPECT_EQ(buttons, (std::map<std::string, int>{{"Frontend", 2}, {"InGame", 3}}));
}

// Nothing of the button shows: every drawn element and collider on it or below is switched off
// or on an inactive object.
void ExpectNothingShows(Object& button) {
    std::vector<Object*> objects;
    Collect(button, objects);
    for (const Object* object : objects) {
        // Activity is judged from the button down, so a switched-off screen above it cannot make
        // the check pass. If the button switches itself off, everything below it counts as
        // inactive.
        const bool active = ActiveUpTo(object, button);
        for (const engine::Widget* widget : object->GetComponents<engine::Widget>()) {
            EXPECT_FALSE(active && widget->Enabled()) << object->Name() << " draws";
        }
        for (const engine::Collider* collider : object->GetComponents<engine::Collider>()) {
            EXPECT_FALSE(active && collider->Enabled()) << object->Name() << " takes touches";
        }
    }
}

TEST(ServicesContentTest, ARewardedAdvertButtonShowsNothingEvenInABuildWithRewardedAdverts) {
    // Each scene gets a harness of its own, so nothing loaded in the first round is there in the
    // second.
    for (const char* scene : {"Frontend", "hillgeneric"}) {
        SCOPED_TRACE(scene);
        engine::test::Harness harness{ShippedGameConfig()};
        // The build details are made and the flag is set before any scene loads, so components
        // that read it as they start already find rewarded adverts on.
        harness.Build("BuildDetails", [](Object& root) { root.AddComponent<BuildDetails>(); });
        ASSERT_NE(BuildDetails::Instance(), nullptr);
        BuildDetails::Instance()->HasRewardedAds = true;
        for (const char* name : {"Global", "Quib", scene}) {
            const engine::AsyncOp<engine::Scene> load = harness.LoadScene(name);
            // The load is expected to be finished when the call returns; no frames are run to wait
            // for it.
            ASSERT_TRUE(load.IsDone() && !load.Failed()) << name;
        }
        std::vector<Object*> found;
        for (Object* object : Below(harness.GetWorld().RootsOfScene(scene))) {
            if (object->GetComponent<RewardedAdButton>() != nullptr) {
                found.push_back(object);
            }
        }
        // Must stop the test on failure, since the code below takes the first element.
        ASSERT_EQ(found.size(), 1u);
        // As the screen shows it: its own panel switched on, not the button's parts.
        for (Object* up = found.front(); up != nullptr; up = up->Parent()) {
            up->SetActive(true);
        }
        // Gives the components that were just switched on their frames to start and hide their
        // parts before anything is judged.
        harness.RunFrames(2);
        ExpectNothingShows(*found.front());
    }
}

} // namespace
} // namespace squelbo
