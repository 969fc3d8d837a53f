/*
 * Describes the tutorial types to the content registry: the trigger names, two records and three
 * components. All of it happens in one lambda handed to a TypeList, so the registrations are made
 * when that lambda is run with a registry.
 */
#include "tutorials/Tutorial.h"
#include "tutorials/TutorialCriteria.h"
#include "tutorials/TutorialDatabase.h"
#include "tutorials/TutorialPopup.h"
#include "tutorials/TutorialSideEffects.h"
#include "tutorials/TutorialTigger.h"

#include "engine/content/Registry.h"
#include "engine/content/TypeList.h"

namespace squelbo {
namespace {

using Trigger = TutorialTigger::Type;

// A namespace-scope object whose construction during static initialisation hands the lambda over;
// nothing else in this file refers to it.
const engine::TypeList types("tutorials", [](engine::Registry& registry) {
    // These strings are the spellings content uses for triggers, so changing one breaks content
    // that still has the old spelling. A new enumerator needs a pair here as well as a case in
    // RegisterHandler and a higher TypeCount.
    registry.Enumeration<Trigger>({{"PlayButtonShown", Trigger::PlayButtonShown},
                                   {"PressPlay", Trigger::PressPlay},
                                   {"ShopButtonShown", Trigger::ShopButtonShown},
                                   {"ShopButtonHidden", Trigger::ShopButtonHidden},
                                   {"QuibActivated", Trigger::QuibActivated},
                                   {"QuibSpinnerSpun", Trigger::QuibSpinnerSpun},
                                   {"TapScreen", Trigger::TapScreen},
                                   {"PlayButtonHidden", Trigger::PlayButtonHidden},
                                   {"HighlightPurchasableItem", Trigger::HighlightPurchasableItem},
                                   {"HighlightUnpurchasableItem", Trigger::HighlightUnpurchasableItem},
                                   {"GameStarted", Trigger::GameStarted},
                                   {"FlickZoneEntered", Trigger::FlickZoneEntered},
                                   {"PowerPlayWon", Trigger::PowerPlayWon},
                                   {"ItemPurchased", Trigger::ItemPurchased},
                                   {"PowerPlayLaunched", Trigger::PowerPlayLaunched},
                                   {"PauseMenuShown", Trigger::PauseMenuShown},
                                   {"QuibDeactivated", Trigger::QuibDeactivated},
                                   {"HillCompleted", Trigger::HillCompleted},
                                   {"AllHillsCompleted", Trigger::AllHillsCompleted},
                                   {"MonsterLoveUnlocked", Trigger::MonsterLoveUnlocked},
                                   {"FlickZoneLeft", Trigger::FlickZoneLeft}});
    registry.Record<TutorialCriteria>("TutorialCriteria");
    // A record and not a component, since it has no base class and is just a set of flags listed
    // by its Describe.
    registry.Record<TutorialSideEffects>("TutorialSideEffects");
    registry.Component<TutorialDatabase>("TutorialDatabase");
    registry.Component<Tutorial>("Tutorial");
    registry.Component<TutorialPopup>("TutorialPopup");
});

} // namespace
} // namespace squelbo
