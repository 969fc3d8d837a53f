/*
 * Counts a run's metres towards the hill's prizes and shows the progress as a bar, a text and a
 * number of power plays. StartCounting clears the counters, then UpdateCounting is called
 * repeatedly until it returns true. Each call works out how many metres are due by now, adds them
 * one at a time to the hill's prize data and awards prizes as they are reached. The display is
 * then drawn from that data and not from the counter, so SetProgressBarValues also works outside a
 * count.
 */
#include "screens/PrizeGUIController.h"

#include "audio/InGameAudio.h"
#include "ball/Tumbix.h"
#include "data/HillData.h"
#include "data/HillPrizeData.h"
#include "data/SaveData.h"
#include "foundation/Localization.h"
#include "hill/CurrentHill.h"
#include "run/CurrentGameMode.h"
#include "run/InGameController.h"
#include "screens/ScreenClips.h"
#include "screens/ScreenContent.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "engine/text/Strings.h"
#include "engine/widgets/WidgetLabel.h"

#include <algorithm>
#include <string>

namespace squelbo {
namespace {

constexpr std::string_view TrumpetEvent = "Trumpet";
constexpr std::string_view BarEvent = "PrizeBar";

// Written only on change, so a still number costs the label no rebuild.
void Show(engine::WidgetLabel* label, const std::string& text) {
    if (label != nullptr && label->Text != text) {
        label->SetText(text);
    }
}

} // namespace

// In modes other than these two the total is 0, so UpdateCounting reports that it is done on its
// first call.
float PrizeGUIController::TotalMetersToAdd() const {
    switch (CurrentGameMode::Type()) {
    case GameModeType::Quest: {
        const InGameController* run = InGameController::Instance();
        return run == nullptr ? 0.0f : static_cast<float>(run->MetersFlown);
    }
    case GameModeType::MonsterLove: {
        Tumbix* ball = Tumbix::Instance();
        return ball == nullptr ? 0.0f : ball->MaxProgress();
    }
    default: return 0;
    }
}

// Null without save data or a current hill; the count then still runs to its end but credits
// nothing.
HillPrizeData* PrizeGUIController::CurrentProgress() const {
    const SaveData* save = SaveData::Instance();
    const CurrentHill* hill = CurrentHill::Instance();
    return save == nullptr || hill == nullptr ? nullptr : save->Prizes.DataForHill(hill->ID());
}

engine::AnimationState* PrizeGUIController::ProgressState() {
    engine::Animation* animation = ScreenClips::Of(ProgressBar);
    return animation == nullptr ? nullptr : animation->State(ProgressAnim);
}

// A missing picture costs the player nothing: the metres are still counted and the prizes
// awarded, so each gap is reported once and the count goes on without it.
void PrizeGUIController::CheckContent() {
    if (_checked) {
        return;
    }
    // Set before the checks, so the several callers can ask each time and the errors are still
    // logged once.
    _checked = true;
    const std::string place =
        ScreenContent::PlaceOf(NextPowerPlayPanel.Get() != nullptr ? NextPowerPlayPanel.Get() : ProgressBar.Get());
    std::string missing;
    if (ProgressState() == nullptr) {
        missing += " _ProgressBar (with a \"Progress\" clip)";
    }
    if (NextPrizeMetersText.Get() == nullptr) {
        missing += " _NextPrizeMetersText";
    }
    if (NumPowerPlaysLabel.Get() == nullptr) {
        missing += " _NumPowerPlaysLabel";
    }
    if (!missing.empty()) {
        engine::LogError("PrizeGUIController in " + place + " lacks" + missing + "; the metres are counted without it");
    }
    // Written as a negation so that a NaN is reported too.
    if (!(TimeToCount > 0)) {
        engine::LogError(engine::Format("PrizeGUIController in {0}: _TimeToCount {1} is not above 0; every metre is counted at once",
                                        place, TimeToCount));
    }
}

void PrizeGUIController::StartCounting() {
    CheckContent();
    _metersCounted = 0;
    _timeSpentCounting = 0;
    // Cleared so that the last tone of an earlier count does not hold back the first tone of this
    // one.
    _lastBarAudioPlay = 0;
    ShowPowerPlaysRemaining();
    SetProgressBarValues();
}

void PrizeGUIController::SetProgressBarValues() {
    CheckContent();
    const HillPrizeData* progress = CurrentProgress();
    const PrizeDefinition* next = progress == nullptr ? nullptr : progress->NextPrize();
    // This is the share still to fly, not the share done. With no next prize it stays 1 and the
    // text stays empty, which puts the bar at 0.
    float fraction = 1;
    std::string text;
    if (next != nullptr) {
        const int needed = next->Beans();
        // With 500 needed and 125 left, the text shows 375 of 500, the fraction is 0.25 and the
        // bar stands at 0.75.
        const int left = progress->MetersToNextPrize();
        const std::string format = engine::ToUpper(Localization::Get("PRIZE_Distance"));
        text = engine::Format(format, Localization::PunctuatedNumber(static_cast<float>(needed - left), MetersLimit)) + "/" +
               engine::Format(format, Localization::PunctuatedNumber(static_cast<float>(needed), MetersLimit));
        fraction = needed > 0 ? static_cast<float>(left) / static_cast<float>(needed) : 1.0f;
    }
    Show(NextPrizeMetersText.Get(), text);
    _barPosition = 1 - fraction;
    // Posed, not played: the bar shows the clip's frame at the share already flown.
    if (engine::AnimationState* state = ProgressState()) {
        state->SetSpeed(0);
        state->SetNormalizedTime(_barPosition);
        state->SetWeight(1);
        state->SetEnabled(true);
    }
    ShowPowerPlaysRemaining();
}

void PrizeGUIController::ShowPowerPlaysRemaining() {
    const CurrentHill* hill = CurrentHill::Instance();
    const HillData* record = hill == nullptr ? nullptr : hill->ProgressData();
    if (record != nullptr) {
        Show(NumPowerPlaysLabel.Get(),
             Localization::PunctuatedNumber(static_cast<float>(record->PowerPlaysRemaining), PowerPlaysLimit));
    }
}

bool PrizeGUIController::UpdateCounting(bool forceFinish) {
    _timeSpentCounting += engine::Time::DeltaTime();
    const float total = TotalMetersToAdd();
    float target = total;
    // The target grows evenly with time: for 300 metres and a TimeToCount of 2, it is 75 after
    // half a second. A forced finish, or a time that is not above 0, makes the whole total due at
    // once.
    if (!forceFinish && TimeToCount > 0) {
        target = total * std::clamp(_timeSpentCounting / TimeToCount, 0.0f, 1.0f);
    }
    HillPrizeData* progress = CurrentProgress();
    bool counted = false;
    // Whole metres, so a fractional distance counts up to the next whole metre.
    while (_metersCounted < target) {
        _metersCounted += 1;
        counted = true;
        // The counter has already moved on, so the loop still ends when there is no prize data.
        if (progress == nullptr) {
            continue;
        }
        progress->AddMetersTowardsCurrentPrize();
        // Checked after every metre, so a single call that adds many metres can award more than
        // one prize, each at its own mark.
        if (progress->PrizeShouldBeAwarded()) {
            AwardReachedPrize(*progress);
        }
    }
    // Marked once per call, however many metres were added, and not at all on a frame that added
    // none.
    if (counted) {
        if (SaveData* save = SaveData::Instance()) {
            save->MarkAsNeedToSave(false);
        }
    }
    SetProgressBarValues();
    PlayBarIncreaseAudio(_barPosition);
    // Compared with the total and not with this frame's target, which is reached on every call.
    return _metersCounted >= total;
}

void PrizeGUIController::AwardReachedPrize(HillPrizeData& progress) {
    // Raised before AwardPrize, so listeners that read the prize data see it as it stood before
    // the award.
    AwardedPowerPlayEvent.Raise();
    progress.AwardPrize();
    ScreenClips::Play(NextPowerPlayPanel, PowerPlayWonAnim);
    ScreenClips::Play(NumPowerPlaysBlob, PowerPlayBlobWonAnim);
    InGameAudio::PostAudioEvent(TrumpetEvent, InGameAudio::AudioType::SFX);
}

// At most one tone per gap, its pitch rising from 0.5 at an empty bar to 3.0 at a full one.
void PrizeGUIController::PlayBarIncreaseAudio(float ratio) {
    const float now = engine::Time::Now();
    if (now < _lastBarAudioPlay + TimeBetweenAudioBlips) {
        return;
    }
    _lastBarAudioPlay = now;
    // A half-full bar gives 1.75. The clamp keeps the pitch in range for a ratio below 0 or above
    // 1.
    const float pitch = 0.5f + 2.5f * std::clamp(ratio, 0.0f, 1.0f);
    // The pitch is posted ahead of the tone so that the tone starts with it.
    InGameAudio::PostAudioEvent(BarEvent, engine::AudioAction::SetPitch, pitch, nullptr, InGameAudio::AudioType::SFX);
    InGameAudio::PostAudioEvent(BarEvent, InGameAudio::AudioType::SFX);
}

} // namespace squelbo
