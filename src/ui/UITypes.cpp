/*
 * Tells the engine's registry which UI enums, records and components exist and under what names.
 * The work hangs on one namespace-scope TypeList object, whose callback calls the helper functions
 * and registers the remaining types itself. Enums and records are registered ahead of the
 * components shown to use them. A type's fields are not listed here: they come from its own
 * Describe, which may give a field another key, such as "_OnClick" for OnClickAnimation.
 */
#include "ui/AnimatedSprite.h"
#include "ui/AnimatedSpriteOnGeneratedMesh.h"
#include "ui/BillBoard.h"
#include "ui/GameButtonType.h"
#include "ui/SpeedoGUI.h"
#include "ui/SpriteAnimationData.h"
#include "ui/SpriteAnimationType.h"
#include "ui/UIActivateOnLevel.h"
#include "ui/UIBestDistanceLabel.h"
#include "ui/UIBestDistanceMLLabel.h"
#include "ui/UIButtonEvent.h"
#include "ui/UIClayCollectionLabel.h"
#include "ui/UICurrentClayCollectionLabel.h"
#include "ui/UICurrentQuestProgressLabel.h"
#include "ui/UICurrentRunDistanceLabel.h"
#include "ui/UIEventType.h"
#include "ui/UIFlickLabel.h"
#include "ui/UIGameStatLabel.h"
#include "ui/UIHeartsCollectedLabel.h"
#include "ui/UIHillNameLabel.h"
#include "ui/UIHillNameLabelInsert.h"
#include "ui/UIIsLoadingLabel.h"
#include "ui/UIModeSelect.h"
#include "ui/UIOffsetOnSprite.h"
#include "ui/UINextPrizeDistanceLabel.h"
#include "ui/UIPanelPopup.h"
#include "ui/UIPanelTransition.h"
#include "ui/UIPanelTransitionBasic.h"
#include "ui/UIPowerUpActivationLabel.h"
#include "ui/UIRotateObject.h"
#include "ui/UISpriteAnimation.h"
#include "ui/UISpriteAnimationControlled.h"
#include "ui/UISpriteAnimationObject.h"
#include "ui/UISpriteAnimationOnEvent.h"
#include "ui/UISpriteAnimationOnLevel.h"
#include "ui/UISpriteAnimationRandom.h"
#include "ui/UISpriteOnLevel.h"
#include "ui/UIToggleButton.h"
#include "ui/UIVersionNumberLabel.h"
#include "ui/WidgetPanelController.h"
#include "ui/WidgetPanelManager.h"
#include "ui/WidgetPopUpData.h"

#include "engine/content/Registry.h"
#include "engine/content/TypeList.h"

namespace squelbo {
namespace {

// Registers the text labels and SpeedoGUI. A component needs no Describe of its own to be listed
// here: UIVersionNumberLabel has none.
void RegisterLabels(engine::Registry& registry) {
    registry.Component<UIGameStatLabel>("UIGameStatLabel");
    // Base names the parent type to the registry, in addition to the C++ inheritance.
    // UIGameStatLabel is registered first, then the labels that name it.
    registry.Component<UICurrentClayCollectionLabel>("UICurrentClayCollectionLabel").Base<UIGameStatLabel>();
    registry.Component<UIClayCollectionLabel>("UIClayCollectionLabel").Base<UIGameStatLabel>();
    registry.Component<UIBestDistanceLabel>("UIBestDistanceLabel").Base<UIGameStatLabel>();
    registry.Component<UIBestDistanceMLLabel>("UIBestDistanceMLLabel").Base<UIGameStatLabel>();
    registry.Component<UICurrentRunDistanceLabel>("UICurrentRunDistanceLabel").Base<UIGameStatLabel>();
    registry.Component<UIHeartsCollectedLabel>("UIHeartsCollectedLabel").Base<UIGameStatLabel>();
    registry.Component<UIFlickLabel>("UIFlickLabel");
    registry.Component<UIHillNameLabel>("UIHillNameLabel");
    registry.Component<UIHillNameLabelInsert>("UIHillNameLabelInsert");
    registry.Component<UIIsLoadingLabel>("UIIsLoadingLabel");
    registry.Component<UINextPrizeDistanceLabel>("UINextPrizeDistanceLabel");
    registry.Component<UIVersionNumberLabel>("UIVersionNumberLabel");
    registry.Component<UICurrentQuestProgressLabel>("UICurrentQuestProgressLabel");
    registry.Component<UIPowerUpActivationLabel>("UIPowerUpActivationLabel");
    registry.Component<SpeedoGUI>("SpeedoGUI");
}

// Called first in the type list, so the Trigger values have their names before UIButtonEvent is
// registered.
void RegisterButtonEnums(engine::Registry& registry) {
    // Each pair ties a name to a value, so the order of the pairs carries no meaning. The names
    // are plain strings: renaming an enumerator does not change its string. PushPanel, PopPanel,
    // ResetToPanel and PanelTransitionOffFinished share their names with the UIEvents that
    // WidgetPanelManager subscribes to in OnCreate.
    registry.Enumeration<UIEventType>({{"None", UIEventType::None},
                                       {"PushPanel", UIEventType::PushPanel},
                                       {"PopPanel", UIEventType::PopPanel},
                                       {"ResetToPanel", UIEventType::ResetToPanel},
                                       {"PanelTransitionOffFinished", UIEventType::PanelTransitionOffFinished},
                                       {"NextPressed", UIEventType::NextPressed},
                                       {"ButtonPressed", UIEventType::ButtonPressed},
                                       {"ButtonPressedTarget", UIEventType::ButtonPressedTarget},
                                       {"_unused_2", UIEventType::_unused_2},
                                       {"StartGame", UIEventType::StartGame},
                                       {"ReturnToFrontend", UIEventType::ReturnToFrontend},
                                       {"AwardPrize", UIEventType::AwardPrize},
                                       {"QuitApplication", UIEventType::QuitApplication}});
    // The compiler does not compare this list with the enum, so a new button type needs its pair
    // added here by hand or the registry gets no name for it.
    registry.Enumeration<GameButtonType>({{"None", GameButtonType::None},
                                          {"Pause", GameButtonType::Pause},
                                          {"Continue", GameButtonType::Continue},
                                          {"Quit", GameButtonType::Quit},
                                          {"Restart", GameButtonType::Restart},
                                          {"Yes", GameButtonType::Yes},
                                          {"No", GameButtonType::No},
                                          {"GoToMenu", GameButtonType::GoToMenu},
                                          {"GoToHills", GameButtonType::GoToHills},
                                          {"PlayStory", GameButtonType::PlayStory},
                                          {"GoToShop", GameButtonType::GoToShop},
                                          {"Back", GameButtonType::Back},
                                          {"LaunchPowerPlay", GameButtonType::LaunchPowerPlay},
                                          {"DBG_DeleteSaveGame", GameButtonType::DBG_DeleteSaveGame},
                                          {"DBG_GetClay", GameButtonType::DBG_GetClay},
                                          {"ResetTutorials", GameButtonType::ResetTutorials},
                                          {"TermsOfService", GameButtonType::TermsOfService},
                                          {"PrivacyPolicy", GameButtonType::PrivacyPolicy},
                                          {"SkipQuest", GameButtonType::SkipQuest},
                                          {"DoRewardedAd", GameButtonType::DoRewardedAd},
                                          {"LaunchMerchURL", GameButtonType::LaunchMerchURL},
                                          {"LaunchWebsiteURL", GameButtonType::LaunchWebsiteURL},
                                          {"LaunchSquelboClassicAppstore", GameButtonType::LaunchSquelboClassicAppstore}});
    // Press and release are separate values here, while the component callback OnPress(bool)
    // covers both with its argument.
    registry.Enumeration<UIButtonEvent::Trigger>({{"OnClick", UIButtonEvent::Trigger::OnClick},
                                                  {"OnPress", UIButtonEvent::Trigger::OnPress},
                                                  {"OnRelease", UIButtonEvent::Trigger::OnRelease}});
}

// The play mode enum comes first, then the record, then the components. The frame-list animations
// are registered in the type list below and use a Repeat flag instead of this enum.
void RegisterFlipBooks(engine::Registry& registry) {
    registry.Enumeration<SpriteAnimationType>({{"Loop", SpriteAnimationType::Loop},
                                               {"Bounce", SpriteAnimationType::Bounce},
                                               {"Once", SpriteAnimationType::Once}});
    registry.Record<SpriteAnimationData>("SpriteAnimationData");
    registry.Component<AnimatedSprite>("AnimatedSprite");
    registry.Component<AnimatedSpriteOnGeneratedMesh>("AnimatedSpriteOnGeneratedMesh");
    registry.Component<BillBoard>("BillBoard");
}

void RegisterPanels(engine::Registry& registry) {
    // The enum belongs to WidgetPanelManager, but the field that holds it is on
    // WidgetPanelController. With activateParentPanelOnly the manager switches just the panel's
    // root object, leaves its colliders alone and does not raise PanelActivated;
    // activateRecursively covers the whole tree and is the default, also for a panel without a
    // controller.
    registry.Enumeration<WidgetPanelManager::TransitionType>(
        {{"activateRecursively", WidgetPanelManager::TransitionType::activateRecursively},
         {"activateParentPanelOnly", WidgetPanelManager::TransitionType::activateParentPanelOnly}});
    registry.Record<WidgetPopUpData>("WidgetPopUpData");
    registry.Component<WidgetPanelManager>("WidgetPanelManager");
    registry.Component<WidgetPanelController>("WidgetPanelController");
    registry.Component<UIPanelTransitionBasic>("UIPanelTransitionBasic");
    // The manager collects transitions as UIPanelTransitionBasic, so the parent type is the one
    // its stack logic works with.
    registry.Component<UIPanelTransition>("UIPanelTransition").Base<UIPanelTransitionBasic>();
    registry.Component<UIPanelPopup>("UIPanelPopup");
}

// Nothing refers to this object by name, and the unnamed namespace hides it from other files. Its
// effect comes from being constructed during static initialisation, so the types are known only if
// this file is linked into the program.
const engine::TypeList types("ui", [](engine::Registry& registry) {
    RegisterButtonEnums(registry);
    RegisterLabels(registry);
    RegisterFlipBooks(registry);
    // Records are the plain structs that components hold as fields: the first is used by
    // UISpriteAnimationOnEvent and UISpriteAnimationRandom, the extended one fills the list in
    // UISpriteAnimationOnLevel.
    registry.Record<UISpriteAnimationObject>("UISpriteAnimationObject");
    registry.Record<UISpriteAnimationObject_Extended>("UISpriteAnimationObject_Extended");
    registry.Component<UIButtonEvent>("UIButtonEvent");
    registry.Component<UIModeSelect>("UIModeSelect");
    registry.Component<UISpriteAnimationOnEvent>("UISpriteAnimationOnEvent");
    registry.Component<UISpriteAnimation>("UISpriteAnimation");
    registry.Component<UISpriteAnimationOnLevel>("UISpriteAnimationOnLevel");
    registry.Component<UISpriteAnimationRandom>("UISpriteAnimationRandom");
    registry.Component<UISpriteAnimationControlled>("UISpriteAnimationControlled");
    registry.Component<UISpriteOnLevel>("UISpriteOnLevel");
    registry.Component<UIActivateOnLevel>("UIActivateOnLevel");
    registry.Component<UIToggleButton>("UIToggleButton");
    registry.Component<UIRotateObject>("UIRotateObject");
    // A nested type is registered with a dot between the names, not the C++ "::", so a search for
    // the C++ spelling does not find the string.
    registry.Record<UIOffsetOnSprite::SpriteOffset>("UIOffsetOnSprite.SpriteOffset");
    registry.Component<UIOffsetOnSprite>("UIOffsetOnSprite");
    RegisterPanels(registry);
});

} // namespace
} // namespace squelbo
