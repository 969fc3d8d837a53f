/*
 * Times the UI's event and panel code in four separate benchmarks: sending an event through the
 * hub, clicking a button, an idle frame of the panel manager, and a push and pop of a large panel.
 * Each builds its own harness outside the timed loop and calls the code under test directly, so
 * engine frames are not part of the result.
 */
#include "ui/UIButtonEvent.h"
#include "ui/UIEvents.h"
#include "ui/UIPanelTransitionBasic.h"
#include "ui/WidgetPanelManager.h"

#include "engine/content/TypeList.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/test/Harness.h"
#include "engine/widgets/WidgetSprite.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using squelbo::GameButtonType;
using squelbo::UIEvents;
using squelbo::UIEventType;

// The hub with as many listeners as the busiest screens give one event.
void BM_UiSendEvent8Listeners(benchmark::State& state) {
    engine::test::Harness harness;
    int heard = 0;
    // Declared after heard, so the connections are dropped before the counter that their callbacks
    // write to goes away.
    std::vector<engine::ScopedConnection> listeners;
    for (int i = 0; i < 8; ++i) {
        listeners.push_back(UIEvents::ButtonPressed.SubscribeScoped([&heard](GameButtonType) { ++heard; }));
    }
    for (auto _ : state) {
        UIEvents::SendEvent(UIEventType::ButtonPressed, nullptr, GameButtonType::Back);
    }
    benchmark::DoNotOptimize(heard);
}
BENCHMARK(BM_UiSendEvent8Listeners);

// One click on a button with a listener of the hub and one of its own.
void BM_UiButtonEventClick(benchmark::State& state) {
    engine::test::Harness harness;
    squelbo::UIButtonEvent* button = nullptr;
    harness.Build("PlayButton", [&button](engine::Object& root) {
        button = root.AddComponent<squelbo::UIButtonEvent>().Get();
        // Must be the event that the hub listener below subscribes to, or a click would reach only
        // the button's own callback.
        button->EventType = UIEventType::ButtonPressed;
        button->ButtonType = GameButtonType::GoToShop;
    });
    int heard = 0;
    const engine::ScopedConnection listener = UIEvents::ButtonPressed.SubscribeScoped([&heard](GameButtonType) { ++heard; });
    // Adding the id's length makes the callback use its argument: with an id of 10 characters, a
    // click that reaches both listeners raises heard by 11.
    button->RegisterCallback([&heard](const std::string& id) { heard += static_cast<int>(id.size()); });
    for (auto _ : state) {
        button->OnClick();
    }
    benchmark::DoNotOptimize(heard);
}
BENCHMARK(BM_UiButtonEventClick);

// No panel is ever pushed here, so this is the manager's cost per frame with nothing on its stack.
void BM_UiPanelManagerIdleFrame(benchmark::State& state) {
    engine::test::Harness harness;
    squelbo::WidgetPanelManager* manager = nullptr;
    harness.Build("Widgets", [&manager](engine::Object& root) {
        manager = root.AddComponent<squelbo::WidgetPanelManager>().Get();
    });
    for (auto _ : state) {
        manager->OnFrame();
        // Makes the compiler treat memory as read and written here, so stores made by OnFrame
        // cannot be dropped or merged across iterations.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_UiPanelManagerIdleFrame);

// Pushing a panel of 50 buttons (sprite and collider each) over another, then popping it
// through a transition that reports at once; the time is for the push and the pop together.
void BM_UiPanelPushPop50Widgets(benchmark::State& state) {
    engine::TypeList::RegisterAll();
    engine::test::Harness harness;
    squelbo::WidgetPanelManager* manager = nullptr;
    harness.Build("Widgets", [&manager](engine::Object& root) {
        manager = root.AddComponent<squelbo::WidgetPanelManager>().Get();
    });
    const auto makePanel = [&harness](const std::string& name) {
        return harness.Build(name, [&harness](engine::Object& root) {
            // The panel starts inactive and is filled while hidden. Its 50 child buttons carry
            // three components each, which makes 150 per panel besides the transition on the root.
            root.SetActive(false);
            root.AddComponent<squelbo::UIPanelTransitionBasic>()->Panel = &root;
            for (int i = 0; i < 50; ++i) {
                engine::Object* button = harness.GetWorld().CreateInert("Button" + std::to_string(i), &root);
                button->AddComponent<engine::WidgetSprite>();
                button->AddComponent<engine::BoxCollider>();
                button->AddComponent<squelbo::UIButtonEvent>();
            }
        }).Get();
    };
    engine::Object* below = makePanel("Below");
    engine::Object* panel = makePanel("Panel");
    // This panel stays on the stack throughout, so each iteration takes the depth from 1 to 2 and
    // back to 1. The frame after it runs before timing starts.
    manager->PushPanelOnStack(below);
    harness.RunFrames(1);
    for (auto _ : state) {
        manager->PushPanelOnStack(panel);
        // No frame runs between push and pop, so the pop has to finish inside this call for the
        // next push to start from the same stack.
        manager->PopPanelFromStack(panel);
    }
    // Only the panel below may remain. Any other depth means the loop did not time complete pairs,
    // so the result is reported as an error.
    if (manager->StackDepth() != 1) {
        state.SkipWithError("the pop did not complete at once");
    }
}
BENCHMARK(BM_UiPanelPushPop50Widgets)->Unit(benchmark::kMicrosecond);

} // namespace
