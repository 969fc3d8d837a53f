#pragma once

#include "ui/AnimatedSprite.h"

#include "engine/animation/Animation.h"
#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/widgets/WidgetLabel.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Material;
}

namespace squelbo {

// The MonsterLove overlay: three heart slots in the hill's three monster colours that fill,
// pulse, break and empty as the mode's hearts come and go, a badge with the heart multiplier,
// and after the run the Cupid turning the hearts into clay. The results screen drives it.
class MonsterLoveGUIController final : public engine::Component {
public:
    enum class State { Idle = 0, WaitingToShowHeartsMatch = 1 };

    static constexpr int NumSlots = 3;
    // A match is shown this long after it happens, unless something comes first.
    static constexpr float ShowMatchDelay = 0.5f;
    // The conversion's counts hold still this long after the Cupid's clip.
    static constexpr float ConvertPause = 1.0f;

    static constexpr std::string_view HeartsUIAnimStart = "HeartUI_In";
    static constexpr std::string_view HeartsUIAnimConvert = "HeartUI_Out";
    static constexpr std::string_view HeartsUIAnimIdle = "HeartUI_Finished";
    static constexpr std::string_view HeartsUIAnimTransOut = "HeartUI_SlideOff";
    static constexpr std::string_view HeartUIAnimIdle = "HeartUI_Idle";
    static constexpr std::string_view HeartUIAnimCollect = "HeartUI_Collected";
    static constexpr std::string_view HeartUIAnimBreak = "HeartUI_break";
    static constexpr std::string_view HeartUIAnimEmpty = "HeartUI_empty";
    static constexpr std::string_view HeartUIAnimShrink = "HeartUI_shrink";
    static constexpr std::string_view HeartUIAnimScoreCombined = "HeartUI_combined";
    static constexpr std::string_view HeartUIAnimScoreIdle = "HeartUI_combinedIdle";
    static constexpr std::string_view HeartUIAnimScoreOut = "HeartUI_combinedOut";

    engine::Ref<engine::Object> HeartsCollectedCounter;
    engine::Ref<engine::Object> Cupid;
    engine::Ref<AnimatedSprite> CupidAnimatedSprite;
    std::vector<engine::Ref<engine::Object>> Hearts;
    engine::Ref<engine::Animation> MatchHeartsAnimation_Particles;
    engine::Ref<engine::Animation> MatchHeartsAnimation_Score;
    engine::Ref<engine::WidgetLabel> MatchedHeartsScoreLabel;
    engine::Ref<engine::WidgetLabel> ClayLabel;
    engine::Ref<engine::WidgetLabel> ConvertValueLabel;

    template <engine::FieldListOf<MonsterLoveGUIController> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, HeartsCollectedCounter);
        ENGINE_FIELD(fields, Cupid);
        ENGINE_FIELD(fields, CupidAnimatedSprite);
        ENGINE_FIELD(fields, Hearts);
        ENGINE_FIELD(fields, MatchHeartsAnimation_Particles);
        ENGINE_FIELD(fields, MatchHeartsAnimation_Score);
        ENGINE_FIELD(fields, MatchedHeartsScoreLabel);
        ENGINE_FIELD(fields, ClayLabel);
        ENGINE_FIELD(fields, ConvertValueLabel);
    }

    void OnCreate() override;
    void OnDestroy() override;

    void InGameEnter();
    void InGameUpdate();
    void ShowHeartsMatch();
    void TurnOff();
    void ClayConvertStart();
    void ClayConvertUpdate();
    bool ClayConvertFinished() const;
    void ForceFinish();
    void TransOutCupid();
    void InGameExit();
    void ClayConvertExit();
    void TurnOffCupid();

    State CurrentState() const { return _currentState; }

private:
    // A slot's clip animation and label, and the tinted copies of the materials its sprites draw with.
    struct Slot {
        engine::Ref<engine::Animation> Animation;
        engine::Ref<engine::WidgetLabel> Label;
        std::vector<std::shared_ptr<engine::Material>> Materials;
        std::vector<std::string> MaterialPaths;
    };

    void OnHeartCollected(int colourIndex, int amount);
    void OnHeartBroken(int colourIndex);
    void OnHeartsMatched(int value);
    void OnMultiplierDown();

    void TakeOwnMaterials(Slot& slot, engine::Object& heart);
    void TakeCupidsOwnMaterial();
    void TintHearts();
    void FindLabels();
    void RefreshMultiplierLabel();
    void WriteConvertLabels();
    void PlayOnSlot(int colourIndex, std::string_view clip, std::string_view queued = {});
    void PlayOnOverlay(std::string_view clip);
    void PlayCupid(std::string_view name);
    void FadeScoreBadge();
    // Shows a match still waiting for its half second.
    void ShowPendingMatch();
    // True for an index of a slot there is; an index outside them is logged once.
    bool HasSlot(int colourIndex);
    void ErrorOnce(const std::string& key, const std::string& message);
    std::string Where() const;

    std::array<Slot, NumSlots> _slots;
    int _slotCount = 0;
    engine::Ref<engine::Animation> _heartsCollectedCounterAnimation;
    bool _labelsFound = false;

    float _displayClay = 0;
    float _displayConvertValue = 1;
    float _clayConvertPerSecond = 0;
    float _convertValuePerSecond = 0;
    // The clay and the factor the conversion counts to.
    float _clay = 0;
    float _convertValue = 1;
    float _timeToConvert = 2;
    State _currentState = State::Idle;
    float _showHeartsMatchedTimer = 0;
    float _pauseTime = 0;
    // What the labels show, so they are written only when it changes.
    int _shownClay = -1;
    long _shownPercent = -1;
    int _shownMultiplier = -1;

    std::vector<std::string> _reported;
    std::vector<engine::ScopedConnection> _subscriptions;
};

} // namespace squelbo
