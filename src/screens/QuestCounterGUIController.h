#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <string_view>

namespace engine {
class Object;
class WidgetLabel;
} // namespace engine

namespace squelbo {

class LocalisableText;
class UISpriteAnimationControlled;

// The small in-run overlay with the current quest's icon and its progress, or its counter
// text; it turns into a failed mark as soon as the run can no longer pass the quest.
class QuestCounterGUIController final : public engine::Component {
public:
    static constexpr int FailedIconIndex = 24;
    static constexpr std::string_view InAnim = "QuestCounterIn";
    static constexpr std::string_view OutAnim = "QuestCounterOut";

    // On with a quest comes in (when not shown already); off, or without a quest, goes out.
    void TurnOn(bool on);
    bool AnimatingOut() const { return _animatingOut; }
    bool FailedShown() const { return _failedShown; }

    void OnFrame() override;

    engine::Ref<engine::WidgetLabel> CounterComponent;
    engine::Ref<LocalisableText> TextComponent;
    engine::Ref<engine::Object> IconParent;
    // Cloned by the quest screen; none shows no icon.
    engine::Ref<UISpriteAnimationControlled> Icon;

    template <engine::FieldListOf<QuestCounterGUIController> F>
    static void Describe(F& fields) {
        ENGINE_FIELD_KEY(fields, CounterComponent, "_counterComponent");
        ENGINE_FIELD_KEY(fields, TextComponent, "_textComponent");
        ENGINE_FIELD(fields, IconParent);
    }

private:
    void MarkFailed();
    void ShowProgress(int shown, int target);
    void ShowText(const std::string& text);
    bool IconAtFailedMark() const;

    bool _animatingOut = false;
    // Beside the icon's frame: a sheet too short for the failed mark clamps below it.
    bool _failedShown = false;
    // The progress last written, so a frame whose count did not move formats nothing.
    int _shownCount = -1;
    int _shownTarget = -1;
    std::string _shownText;
};

} // namespace squelbo
