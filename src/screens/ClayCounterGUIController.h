#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticReset.h"

#include <string_view>

namespace engine {
class Animation;
class Component;
class WidgetLabel;
} // namespace engine

namespace squelbo {

class UISpriteAnimationControlled;

// The results' clay counter: a spinning clay ball loses a piece per share of the count time
// while the run's clay counts down and the saved total counts up. The clay itself was saved when
// the run was recorded; this only shows the transfer. The prize machine cheers while it counts.
class ClayCounterGUIController {
public:
    enum class State { StartSpinning = 0, Spinning = 1, Done = 2 };

    static constexpr std::string_view TumbixSpinStartAnim = "TumbixSpinStart";
    static constexpr std::string_view TumbixSpinLoopAnim = "TumbixSpinLoop";
    static constexpr std::string_view TumbixSpinEndAnim = "TumbixSpinEnd";
    static constexpr float MinTimePerParticle = 0.1f;
    static constexpr int ClayLimit = 9999999;

    // True from Start until Finish.
    static bool IsCounting() { return _counting; }
    static void SetCounting(bool counting) { _counting = counting; }

    // When the clay panels move in: the labels stop writing their own numbers and show the
    // run's clay beside the total before it.
    void GetReady();
    // The count begins.
    void Start();
    void Update();
    // The end of the spin, or a skip: the numbers jump to their final values.
    void Finish();
    void SetCountedAmounts();
    bool FinishedCounting() const { return _state == State::Done; }
    State CurrentState() const { return _state; }
    // Back to the ball's first frame, for a new run.
    void RewindBallAnimation();

    engine::Ref<UISpriteAnimationControlled> TumbixSpriteAnim;
    engine::Ref<engine::Animation> TumbixObjectAnimation;
    engine::Ref<engine::WidgetLabel> CollectedClayAmount;
    engine::Ref<engine::WidgetLabel> TotalClayAmount;
    float ClayCountedPerSecond = 300;
    float MinCountTime = 1;
    float MaxCountTime = 3;

    template <engine::FieldListOf<ClayCounterGUIController> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, TumbixSpriteAnim);
        ENGINE_FIELD(fields, TumbixObjectAnimation);
        ENGINE_FIELD(fields, CollectedClayAmount);
        ENGINE_FIELD(fields, TotalClayAmount);
        ENGINE_FIELD(fields, ClayCountedPerSecond);
        ENGINE_FIELD(fields, MinCountTime);
        ENGINE_FIELD(fields, MaxCountTime);
    }

private:
    void CheckContent();
    void FindLabels();
    void UpdateSpinning(float delta);
    void ShowTexts();
    void ShowAmounts(float collected, float total);
    void StopCountSound();
    float CountTime(float clay) const;

    engine::Ref<engine::Component> _thisRunCollectedClayAmountLabel;
    engine::Ref<engine::Component> _totalCollectedClayAmountLabel;
    float _totalTimeToSpin = 0;
    float _timeToSpin = 0;
    float _timePerClayPiece = 0;
    float _timeToLoseNextClayPiece = 0;
    float _timeToClayParticle = 0;
    float _clayToCollect = 0;
    State _state = State::StartSpinning;
    bool _audioPlaying = false;
    bool _checked = false;

    static inline bool _counting = false;
    static inline engine::StaticResetFunction _resetCounting{[] { _counting = false; }};
};

} // namespace squelbo
