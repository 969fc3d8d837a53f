#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <string_view>

namespace engine {
class Animation;
class AnimationState;
class Object;
class WidgetLabel;
} // namespace engine

namespace squelbo {

class HillPrizeData;

// The results' prize bar: counts the run's metres one by one into the hill's prize progress,
// fills the bar towards the next prize, awards each prize as its metres are reached and plays a
// rising tone while it fills. Held by the results screen, which drives it from its states.
class PrizeGUIController {
public:
    static constexpr std::string_view ProgressAnim = "Progress";
    static constexpr std::string_view PowerPlayWonAnim = "NextPPWon";
    static constexpr std::string_view PowerPlayBlobWonAnim = "NextPPWonLoop";
    static constexpr int MetersLimit = 9999999;
    static constexpr int PowerPlaysLimit = 99;

    // Raised for every prize reached, whatever its kind, just before it is awarded.
    static inline engine::Event<> AwardedPowerPlayEvent;

    // When the next-prize panel comes in.
    void StartCounting();
    // Each frame of the count; true once every metre is counted. forceFinish counts the rest now.
    bool UpdateCounting(bool forceFinish);
    // The bar, the metres text and the power-play count, from the saved progress.
    void SetProgressBarValues();
    // The metres this run adds: whole metres flown in the Quest mode, the ball's furthest
    // progress in MonsterLove, 0 in any other mode.
    float TotalMetersToAdd() const;

    engine::Ref<engine::WidgetLabel> NextPrizeMetersText;
    engine::Ref<engine::Object> ProgressBar;
    engine::Ref<engine::WidgetLabel> NumPowerPlaysLabel;
    engine::Ref<engine::Object> NextPowerPlayPanel;
    engine::Ref<engine::Object> NumPowerPlaysBlob;
    float TimeToCount = 2.0f;
    float TimeBetweenAudioBlips = 0.25f;

    template <engine::FieldListOf<PrizeGUIController> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, NextPrizeMetersText);
        ENGINE_FIELD(fields, ProgressBar);
        ENGINE_FIELD(fields, NumPowerPlaysLabel);
        ENGINE_FIELD(fields, NextPowerPlayPanel);
        ENGINE_FIELD(fields, NumPowerPlaysBlob);
        ENGINE_FIELD(fields, TimeToCount);
        ENGINE_FIELD(fields, TimeBetweenAudioBlips);
    }

private:
    // Looked up on each use: the save's records may be rebuilt between runs.
    HillPrizeData* CurrentProgress() const;
    engine::AnimationState* ProgressState();
    void ShowPowerPlaysRemaining();
    void AwardReachedPrize(HillPrizeData& progress);
    void PlayBarIncreaseAudio(float ratio);
    void CheckContent();

    float _metersCounted = 0;
    float _timeSpentCounting = 0;
    float _lastBarAudioPlay = 0;
    // The bar's normalised time: the share of the next prize's metres already flown.
    float _barPosition = 0;
    bool _checked = false;
};

} // namespace squelbo
