/*
 * Counts a run's clay into the saved total on screen, with a spinning ball, a sound and particles.
 * GetReady shows the opening numbers, Start sets the timers and the first clip, and Update then
 * moves the state from StartSpinning through Spinning to Done, where Finish leaves the closing
 * picture. The save is taken to hold the run's clay already, so the total shown is the saved
 * amount less what is still to be counted, and nothing here changes the save. The remaining time
 * drives both numbers, which keeps their sum steady.
 */
#include "screens/ClayCounterGUIController.h"

#include "audio/InGameAudio.h"
#include "data/SaveData.h"
#include "foundation/Localization.h"
#include "quib/QuibController.h"
#include "run/CurrentGameMode.h"
#include "run/GameModeStateMonsterLove.h"
#include "run/InGameController.h"
#include "screens/ScreenClips.h"
#include "screens/ScreenContent.h"
#include "ui/UIClayCollectionLabel.h"
#include "ui/UICurrentClayCollectionLabel.h"
#include "ui/UISpriteAnimationControlled.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "engine/widgets/WidgetLabel.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace squelbo {
namespace {

constexpr std::string_view CountClayEvent = "CountClay";
constexpr float DefaultClayCountedPerSecond = 300;
// The count sound stops a little before the numbers do.
constexpr float SoundTail = 0.5f;

float SavedClay() {
    const SaveData* save = SaveData::Instance();
    return save == nullptr ? 0.0f : save->ClayCollected.Amount(0);
}

float RunClay() {
    const InGameController* run = InGameController::Instance();
    return run == nullptr ? 0.0f : run->ClayCollectedThisRun.Amount(0);
}

void Show(engine::WidgetLabel* label, float amount) {
    if (label == nullptr) {
        return;
    }
    // The text is compared first, so a number that reads the same as last frame does not set the
    // label again.
    std::string text = Localization::PunctuatedNumber(amount, ClayCounterGUIController::ClayLimit);
    if (label->Text != text) {
        label->SetText(std::move(text));
    }
}

void PostCountSound(engine::AudioAction action) {
    InGameAudio::PostAudioEvent(CountClayEvent, action, {}, nullptr, InGameAudio::AudioType::SFX);
}

// The labels write their own numbers whenever they run, so they stay off while the counter does.
void EnableLabel(const engine::Ref<engine::Component>& label, bool on) {
    if (engine::Component* found = label.Get()) {
        found->SetEnabled(on);
    }
}

void SetQuibParticles(bool on) {
    if (QuibController* quib = QuibController::Instance()) {
        quib->EnableCollectingClayParticles(on);
    }
}

} // namespace

// Bad counting values are mended once, before the first count: a rate of 0 would divide 0 clay
// by 0, and a NaN count time never runs out.
void ClayCounterGUIController::CheckContent() {
    if (_checked) {
        return;
    }
    _checked = true;
    // The label serves just to tell the log where the bad content sits.
    const engine::WidgetLabel* label = CollectedClayAmount.Get() != nullptr ? CollectedClayAmount.Get() : TotalClayAmount.Get();
    const std::string place = ScreenContent::PlaceOf(label != nullptr ? &label->GetObject() : nullptr);
    // Written as a negated test so that NaN, which fails every comparison, is mended too.
    if (!(ClayCountedPerSecond > 0)) {
        engine::LogError(engine::Format("ClayCounterGUIController in {0}: _ClayCountedPerSecond {1} is not above 0; using {2}",
                                        place, ClayCountedPerSecond, DefaultClayCountedPerSecond));
        ClayCountedPerSecond = DefaultClayCountedPerSecond;
    }
    if (!(MinCountTime >= 0)) {
        engine::LogError(
            engine::Format("ClayCounterGUIController in {0}: _MinCountTime {1} is below 0; using 0", place, MinCountTime));
        MinCountTime = 0;
    }
    // Tested after MinCountTime is mended, because the clamp in CountTime needs a lower bound that
    // is not above the upper one.
    if (!(MaxCountTime >= MinCountTime)) {
        engine::LogError(engine::Format("ClayCounterGUIController in {0}: _MaxCountTime {1} is below _MinCountTime; using {2}",
                                        place, MaxCountTime, MinCountTime));
        MaxCountTime = MinCountTime;
    }
}

// A label once found is kept; one still missing is looked for again at the next call.
void ClayCounterGUIController::FindLabels() {
    if (_thisRunCollectedClayAmountLabel.Get() == nullptr && CollectedClayAmount.Get() != nullptr) {
        _thisRunCollectedClayAmountLabel =
            engine::Ref<engine::Component>(CollectedClayAmount.Get()->GetObject().GetComponent<UICurrentClayCollectionLabel>());
    }
    if (_totalCollectedClayAmountLabel.Get() == nullptr && TotalClayAmount.Get() != nullptr) {
        _totalCollectedClayAmountLabel =
            engine::Ref<engine::Component>(TotalClayAmount.Get()->GetObject().GetComponent<UIClayCollectionLabel>());
    }
}

// Shows the numbers as they stand before the count. With 1000 saved and 200 from the run, the
// labels read 200 and 800. In MonsterLove the first label shows hearts instead, while the total
// still leaves out the run's clay.
void ClayCounterGUIController::GetReady() {
    CheckContent();
    FindLabels();
    _clayToCollect = RunClay();
    float collected = _clayToCollect;
    if (CurrentGameMode::Type() == GameModeType::MonsterLove) {
        const GameModeStateMonsterLove* rules = GameModeStateMonsterLove::Instance();
        collected = rules == nullptr ? 0.0f : static_cast<float>(rules->Hearts);
    }
    ShowAmounts(collected, SavedClay() - _clayToCollect);
}

// At 300 clay a second, 600 clay takes 2 seconds, if the bounds allow it. A NaN amount passes
// through the clamp unchanged, so the last line falls back to MinCountTime.
float ClayCounterGUIController::CountTime(float clay) const {
    const float time = std::clamp(clay / ClayCountedPerSecond, MinCountTime, MaxCountTime);
    return std::isfinite(time) ? time : MinCountTime;
}

void ClayCounterGUIController::Start() {
    CheckContent();
    if (UISpriteAnimationControlled* ball = TumbixSpriteAnim.Get()) {
        ball->Animation.Repeat = false;
        ball->Rewind();
    }
    ScreenClips::Play(TumbixObjectAnimation.Get(), TumbixSpinStartAnim);
    _clayToCollect = RunClay();
    _totalTimeToSpin = _timeToSpin = CountTime(_clayToCollect);
    const int frames = TumbixSpriteAnim.Get() == nullptr ? 0 : TumbixSpriteAnim.Get()->NumFrames();
    // Spreads the ball's frames evenly over the count: 2 seconds and 20 frames give 0.1 seconds a
    // frame. Without a ball, or with no frames, the divisor is 1 rather than 0.
    _timePerClayPiece = _timeToLoseNextClayPiece = _totalTimeToSpin / static_cast<float>(std::max(frames, 1));
    _state = State::StartSpinning;
    _counting = true;
}

void ClayCounterGUIController::Update() {
    switch (_state) {
    case State::StartSpinning:
        // The count waits for the start clip to end. _timeToSpin is untouched until then, so
        // ShowTexts keeps showing the full amount, or 0 when the count time is 0.
        if (!ScreenClips::AnyPlaying(TumbixObjectAnimation.Get())) {
            ScreenClips::Play(TumbixObjectAnimation.Get(), TumbixSpinLoopAnim);
            _state = State::Spinning;
            PostCountSound(engine::AudioAction::Play);
            _audioPlaying = true;
        }
        ShowTexts();
        break;
    case State::Spinning: UpdateSpinning(engine::Time::DeltaTime()); break;
    case State::Done: break;
    }
}

void ClayCounterGUIController::UpdateSpinning(float delta) {
    _timeToSpin -= delta;
    // True on every frame of the tail, but StopCountSound acts just once. A count shorter than the
    // tail loses its sound on its first spinning frame.
    if (_timeToSpin < SoundTail) {
        StopCountSound();
    }
    if (_timeToSpin <= 0) {
        ScreenClips::Play(TumbixObjectAnimation.Get(), TumbixSpinEndAnim);
        Finish();
    } else {
        ShowTexts();
    }
    // A finished count, or a step of no time, would lose pieces for ever.
    _timeToLoseNextClayPiece -= delta;
    // Loops so that a long frame catches up: at 0.1 seconds a piece with 0.1 left, a 0.25 second
    // frame moves the ball on twice and leaves 0.05.
    while (_state != State::Done && _timePerClayPiece > 0 && _timeToLoseNextClayPiece < 0) {
        if (UISpriteAnimationControlled* ball = TumbixSpriteAnim.Get()) {
            ball->NextFrame();
        }
        _timeToLoseNextClayPiece += _timePerClayPiece;
    }
    _timeToClayParticle -= delta;
    // The test on _timeToSpin keeps the particles from coming back on in the same frame in which
    // Finish switched them off.
    if (_timeToClayParticle < 0 && _timeToSpin > 0) {
        SetQuibParticles(true);
        _timeToClayParticle = std::min(_timeToLoseNextClayPiece, MinTimePerParticle);
    }
}

void ClayCounterGUIController::ShowTexts() {
    // The share of time left is the share of clay left. With 0.5 of 2 seconds to go and 200 clay,
    // 50 is still shown as collected, and a save of 1000 reads 950. A count of no time gives 0,
    // not a division by zero.
    const float ratio = _timeToSpin > 0 && _totalTimeToSpin > 0 ? _timeToSpin / _totalTimeToSpin : 0.0f;
    const float shown = std::clamp(ratio, 0.0f, 1.0f) * _clayToCollect;
    ShowAmounts(shown, SavedClay() - shown);
}

void ClayCounterGUIController::ShowAmounts(float collected, float total) {
    EnableLabel(_thisRunCollectedClayAmountLabel, false);
    EnableLabel(_totalCollectedClayAmountLabel, false);
    Show(CollectedClayAmount.Get(), collected);
    Show(TotalClayAmount.Get(), total);
}

void ClayCounterGUIController::StopCountSound() {
    if (_audioPlaying) {
        PostCountSound(engine::AudioAction::Stop);
        _audioPlaying = false;
    }
}

// Brings the ball, clip, particles, sound and numbers to their final look in one call, whatever
// time was left.
void ClayCounterGUIController::Finish() {
    _clayToCollect = 0;
    if (UISpriteAnimationControlled* ball = TumbixSpriteAnim.Get()) {
        ball->GoToLastFrame();
    }
    if (engine::Animation* animation = TumbixObjectAnimation.Get();
        ScreenClips::Play(animation, TumbixSpinEndAnim)) {
        // Moving the clip to its end and sampling it poses the object at once, without waiting for
        // the clip to play.
        animation->State(TumbixSpinEndAnim)->SetNormalizedTime(1);
        animation->Sample();
    }
    SetQuibParticles(false);
    _state = State::Done;
    StopCountSound();
    _counting = false;
    SetCountedAmounts();
    FindLabels();
    // Just the total's label goes back to writing its own number. The run's label stays off, so it
    // cannot write over the 0 shown above.
    EnableLabel(_totalCollectedClayAmountLabel, true);
}

void ClayCounterGUIController::SetCountedAmounts() {
    Show(CollectedClayAmount.Get(), 0);
    Show(TotalClayAmount.Get(), SavedClay());
}

// Returns the ball alone to its start; the timers, state and numbers stay as they are.
void ClayCounterGUIController::RewindBallAnimation() {
    if (UISpriteAnimationControlled* ball = TumbixSpriteAnim.Get()) {
        ball->Rewind();
    }
}

} // namespace squelbo
