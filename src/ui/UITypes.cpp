#include "ui/AnimatedSprite.h"
#include "ui/AnimatedSpriteOnGeneratedMesh.h"
#include "ui/BillBoard.h"
#include "ui/GameButtonType.h"
#include "ui/UIButtonEvent.h"
#include "ui/UIEventType.h"
#include "ui/UIModeSelect.h"
#include "ui/UISpriteAnimationObject.h"
#include "ui/SpriteAnimationData.h"
#include "ui/SpriteAnimationType.h"
#include "ui/UISpriteAnimationOnEvent.h"
#include "ui/WidgetPanelManager.h"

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

void RegisterFlipBooks(engine::Registry& registry) {
    registry.Enumeration<SpriteAnimationType>({{"Loop", SpriteAnimationType::Loop},
                                               {"Bounce", SpriteAnimationType::Bounce},
                                               {"Once", SpriteAnimationType::Once}});
    registry.Record<SpriteAnimationData>("SpriteAnimationData");
    registry.Component<AnimatedSprite>("AnimatedSprite");
    registry.Component<AnimatedSpriteOnGeneratedMesh>("AnimatedSpriteOnGeneratedMesh");
    registry.Component<BillBoard>("BillBoard");
}

const engine::TypeList types("ui", [](engine::Registry& registry) {
    RegisterButtonEnums(registry);
    RegisterFlipBooks(registry);
    registry.Record<UISpriteAnimationObject>("UISpriteAnimationObject");
    registry.Record<UISpriteAnimationObject_Extended>("UISpriteAnimationObject_Extended");
    registry.Component<UIButtonEvent>("UIButtonEvent");
    registry.Component<UIModeSelect>("UIModeSelect");
    registry.Component<UISpriteAnimationOnEvent>("UISpriteAnimationOnEvent");
    registry.Component<WidgetPanelManager>("WidgetPanelManager");
});

} // namespace
} // namespace squelbo
