#include "ball/TumbixHandlingParams.h"

#include "engine/content/Registry.h"
#include "engine/content/TypeList.h"

namespace squelbo {
namespace {

const engine::TypeList types("ball", [](engine::Registry& registry) {
    registry.Record<TumbixHandlingParams>("TumbixHandlingParams");
});

} // namespace
} // namespace squelbo
