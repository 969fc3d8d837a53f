/*
 * Names the input components for the engine's registry and sets the order of their frames.
 */
#include "foundation/UpdateOrder.h"
#include "input/BackButton.h"
#include "input/HillInput.h"
#include "input/InGameControllerInput.h"
#include "input/SplatInput.h"
#include "input/SquelboInput.h"

#include "engine/content/Registry.h"
#include "engine/content/TypeList.h"

namespace squelbo {
namespace {

const engine::TypeList types("input", [](engine::Registry& registry) {
    // The poll has to come before its readers, and HillInput before SplatInput, which uses the
    // ground touch found in the same frame.
    registry.Component<SquelboInput>("SquelboInput").Priority(UpdateOrder::SquelboInput);
    registry.Component<InGameControllerInput>("InGameControllerInput").Priority(UpdateOrder::InGameControllerInput);
    registry.Component<HillInput>("HillInput").Priority(UpdateOrder::HillInput);
    registry.Component<SplatInput>("SplatInput").Priority(UpdateOrder::SplatInput);
    // Reads the engine's keys directly, so it needs no place in that order.
    registry.Component<BackButton>("BackButton");
});

} // namespace
} // namespace squelbo
