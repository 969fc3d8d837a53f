#include "tutorials/Tutorial.h"
#include "tutorials/TutorialDatabase.h"

#include "engine/content/Registry.h"
#include "engine/content/TypeList.h"

namespace squelbo {
namespace {

const engine::TypeList types("tutorials", [](engine::Registry& registry) {
    registry.Component<TutorialDatabase>("TutorialDatabase");
    registry.Component<Tutorial>("Tutorial");
});

} // namespace
} // namespace squelbo
