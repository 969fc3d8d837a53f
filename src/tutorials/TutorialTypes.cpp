#include "tutorials/TutorialTypes.h"

#include "tutorials/Tutorial.h"
#include "tutorials/TutorialDatabase.h"

#include "engine/content/Registry.h"

namespace squelbo {

void RegisterTutorialTypes() {
    auto& registry = engine::Registry::Instance();
    registry.Component<TutorialDatabase>("TutorialDatabase");
    registry.Component<Tutorial>("Tutorial");
}

} // namespace squelbo
