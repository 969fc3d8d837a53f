/*
 * Declares the reward panel component, which other code reaches through a static instance slot.
 * The slot is filled on creation and cleared on destruction, so Instance() can be null and callers
 * have to check it. ShowRewardMessagePanel and HidePanel form a pair, with one flag recording
 * which of them acted last.
 */
#pragma once

#include "engine/animation/Animation.h"
#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string_view>

namespace squelbo {

class LocalisableText;

// The free-clay message panel: slides in with the reward, hides itself after a while or when a
// panel closes.
class FreeClayComponent final : public engine::Component {
public:
    // Passed to PanelAnim by name, so both clip names must match clips it holds.
    static constexpr std::string_view ServerTransInAnim = "ServerPanelTransIn";
    static constexpr std::string_view ServerTransOutAnim = "ServerPanelTransOut";
    static constexpr std::string_view RewardMessageKey = "FREECLAY_Reward";
    // Counted from the start of the slide-in, so the time that clip takes is part of it.
    static constexpr float RewardMessageSeconds = 2;

    static FreeClayComponent* Instance() { return _instance.Get(); }

    // These three references may be empty; the code tests each one before use.
    engine::Ref<engine::Animation> PanelAnim;
    engine::Ref<engine::Object> Panel;
    engine::Ref<LocalisableText> PurchasedCompleteText;

    template <engine::FieldListOf<FreeClayComponent> F>
    static void Describe(F& fields) {
        ENGINE_FIELD_AS_IS(fields, PanelAnim);
        ENGINE_FIELD_AS_IS(fields, Panel);
        ENGINE_FIELD(fields, PurchasedCompleteText);
    }

    void OnCreate() override { _instance.Register(*this); }
    void OnStart() override;
    void OnDestroy() override { _instance.Clear(*this); }

    void HidePanel();
    void ShowRewardMessagePanel(int amount);
    bool IsHiding() const { return _isHiding; }

private:
    engine::Routine HideAfterAWhile();
    void PlayPanelClip(std::string_view clip);

    // True from the start of the slide-out until the next reward is shown; the end of the clip
    // does not reset it.
    bool _isHiding = false;

    static inline engine::InstanceSlot<FreeClayComponent> _instance{
        {engine::SecondInstance::Replace, engine::LogLevel::Error, "More tahn one FreeClayComponent"}};
};

} // namespace squelbo
