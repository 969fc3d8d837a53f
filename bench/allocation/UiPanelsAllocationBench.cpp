// Linked into its own program: the counting allocator replaces the global operator new.
#include "ui/UIButtonEvent.h"
#include "ui/UIEvents.h"
#include "ui/WidgetPanelManager.h"

#include "engine/core/Object.h"
#include "engine/test/Harness.h"

#include "CountAllocations.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

namespace {

// What the widget screens do every frame and on every tap, once set up: the panel stack's idle
// update and a button click reaching a listener of the hub and one of its own.
void UiPanelIdleFrameAndClickAllocations(benchmark::State& state) {
    engine::test::Harness harness;
    squelbo::WidgetPanelManager* manager = nullptr;
    squelbo::UIButtonEvent* button = nullptr;
    harness.Build("Widgets", [&](engine::Object& root) {
        manager = root.AddComponent<squelbo::WidgetPanelManager>().Get();
        engine::Object* child = harness.GetWorld().CreateInert("AButtonWithALongEnoughName", &root);
        button = child->AddComponent<squelbo::UIButtonEvent>().Get();
        button->EventType = squelbo::UIEventType::ButtonPressed;
    });
    int heard = 0;
    const engine::ScopedConnection listener =
        squelbo::UIEvents::ButtonPressed.SubscribeScoped([&heard](squelbo::GameButtonType) { ++heard; });
    button->RegisterCallback([&heard](const std::string& id) { heard += static_cast<int>(id.size()); });
    const auto work = [&] {
        manager->OnFrame();
        button->OnClick();
    };
    squelbo::bench::CountAllocations(state, work);
    benchmark::DoNotOptimize(heard);
}
BENCHMARK(UiPanelIdleFrameAndClickAllocations);

} // namespace
