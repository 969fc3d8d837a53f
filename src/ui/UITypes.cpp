#include "ui/GameButtonType.h"
#include "ui/UIButtonEvent.h"
#include "ui/UIEventType.h"
#include "ui/UIModeSelect.h"
#include "ui/UIPanelPopup.h"
#include "ui/UIPanelTransition.h"
#include "ui/UIPanelTransitionBasic.h"
#include "ui/UISpriteAnimationObject.h"
#include "ui/UISpriteAnimationOnEvent.h"
#include "ui/WidgetPanelController.h"
#include "ui/WidgetPanelManager.h"
#include "ui/WidgetPopUpData.h"

#include "engine/content/Registry.h"
#include "engine/content/TypeList.h"

namespace squelbo {
namespace {

void RegisterButtonEnums(engine::Registry& registry) {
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
    registry.Enumeration<UIButtonEvent::Trigger>({{"OnClick", UIButtonEvent::Trigger::OnClick},
                                                  {"OnPress", UIButtonEvent::Trigger::OnPress},
                                                  {"OnRelease", UIButtonEvent::Trigger::OnRelease}});
}

void RegisterPanels(engine::Registry& registry) {
    registry.Enumeration<WidgetPanelManager::TransitionType>(
        {{"activateRecursively", WidgetPanelManager::TransitionType::activateRecursively},
         {"activateParentPanelOnly", WidgetPanelManager::TransitionType::activateParentPanelOnly}});
    registry.Record<WidgetPopUpData>("WidgetPopUpData");
    registry.Component<WidgetPanelManager>("WidgetPanelManager");
    registry.Component<WidgetPanelController>("WidgetPanelController");
    registry.Component<UIPanelTransitionBasic>("UIPanelTransitionBasic");
    registry.Component<UIPanelTransition>("UIPanelTransition").Base<UIPanelTransitionBasic>();
    registry.Component<UIPanelPopup>("UIPanelPopup");
}

const engine::TypeList types("ui", [](engine::Registry& registry) {
    RegisterButtonEnums(registry);
    registry.Record<UISpriteAnimationObject>("UISpriteAnimationObject");
    registry.Record<UISpriteAnimationObject_Extended>("UISpriteAnimationObject_Extended");
    registry.Component<UIButtonEvent>("UIButtonEvent");
    registry.Component<UIModeSelect>("UIModeSelect");
    registry.Component<UISpriteAnimationOnEvent>("UISpriteAnimationOnEvent");
    RegisterPanels(registry);
});

} // namespace
} // namespace squelbo
