/*
 * Shows the running quest's state by polling: TurnOn activates the overlay, picks the icon frame
 * and plays the entry clip, and OnFrame then reads the current quest and writes its progress, its
 * text or the failed mark. Going out takes two steps, as TurnOn only starts the exit clip and
 * raises _animatingOut, and a later OnFrame deactivates the object once no clip is playing. After
 * a failure _failedShown blocks further writes until TurnOn brings the overlay in again from
 * inactive.
 */
#include "screens/QuestCounterGUIController.h"

#include "audio/InGameAudio.h"
#include "foundation/LegacyEngine.h"
#include "foundation/LocalisableText.h"
#include "foundation/Localization.h"
#include "run/CurrentQuest.h"
#include "screens/ScreenClips.h"
#include "ui/UISpriteAnimationControlled.h"

#include "engine/animation/Animation.h"
#include "engine/core/Object.h"
#include "engine/text/Format.h"
#include "engine/widgets/WidgetLabel.h"

namespace squelbo {
namespace {

constexpr std::string_view FailedEvent = "QuestFailed";

// A CurrentQuest that holds no quest counts as none, so callers need a single null test.
CurrentQuest* RunQuest() {
    CurrentQuest* quest = CurrentQuest::Instance();
    return quest != nullptr && quest->HasQuest() ? quest : nullptr;
}

void SetObjectActive(engine::Component* component, bool active) {
    if (component != nullptr) {
        component->GetObject().SetActive(active);
    }
}

} // namespace

bool QuestCounterGUIController::IconAtFailedMark() const {
    const UISpriteAnimationControlled* icon = Icon.Get();
    return icon != nullptr && icon->CurrentFrame() == FailedIconIndex;
}

void QuestCounterGUIController::TurnOn(bool on) {
    engine::Object& object = GetObject();
    const CurrentQuest* quest = RunQuest();
    if (on && quest != nullptr) {
        if (object.ActiveSelf()) {
            return;
        }
        // The whole tree comes on first, so the branch below only has to switch off the display
        // this quest does not use.
        LegacyEngine::SetActiveRecursively(object, true);
        if (quest->HasQuestWithProgressCounter()) {
            if (LocalisableText* text = TextComponent.Get()) {
                text->Activate(false);
            }
        } else {
            SetObjectActive(CounterComponent.Get(), false);
        }
        if (UISpriteAnimationControlled* icon = Icon.Get()) {
            icon->GotoFrame(quest->IconIndex());
        }
        _animatingOut = false;
        _failedShown = false;
        ScreenClips::Play(object.GetComponent<engine::Animation>(), InAnim);
        return;
    }
    // The _animatingOut test keeps repeated off calls from restarting the exit clip.
    if (object.ActiveSelf() && !_animatingOut) {
        ScreenClips::Play(object.GetComponent<engine::Animation>(), OutAnim);
        _animatingOut = true;
    }
}

void QuestCounterGUIController::OnFrame() {
    if (_animatingOut) {
        // Deactivation waits for the clip, since hiding the object earlier would cut the exit
        // short.
        if (!ScreenClips::AnyPlaying(GetComponent<engine::Animation>())) {
            _animatingOut = false;
            LegacyEngine::SetActiveRecursively(GetObject(), false);
        }
        return;
    }
    const CurrentQuest* quest = RunQuest();
    if (quest == nullptr || _failedShown || IconAtFailedMark()) {
        return;
    }
    if (quest->CannotComplete()) {
        MarkFailed();
    } else if (quest->HasQuestWithProgressCounter()) {
        const int target = quest->Target();
        // A completed quest shows its target whatever Progress returns: with a target of 5 and a
        // progress of 7 the label reads 5/5.
        ShowProgress(quest->QuestComplete() ? target : quest->Progress(), target);
    } else {
        ShowText(quest->CounterText());
    }
}

// Once a run can no longer pass its quest the counter shows the failed mark and stays so
// until it is turned on afresh.
void QuestCounterGUIController::MarkFailed() {
    _failedShown = true;
    if (UISpriteAnimationControlled* icon = Icon.Get()) {
        icon->GotoFrame(FailedIconIndex);
    }
    // Stopping the event before playing it makes the sound start afresh instead of overlapping one
    // still running.
    InGameAudio::PostAudioEvent(FailedEvent, engine::AudioAction::Stop, {}, nullptr, InGameAudio::AudioType::SFX);
    InGameAudio::PostAudioEvent(FailedEvent, engine::AudioAction::Play, {}, nullptr, InGameAudio::AudioType::SFX);
    if (LocalisableText* text = TextComponent.Get()) {
        text->SetText(Localization::Get("QUESTS_Failed"));
        text->Activate(true);
    }
    SetObjectActive(CounterComponent.Get(), false);
}

void QuestCounterGUIController::ShowProgress(int shown, int target) {
    engine::WidgetLabel* label = CounterComponent.Get();
    if (label == nullptr) {
        return;
    }
    // The label's own text is compared as well as the numbers, so the count is written again if
    // something else has changed the label.
    if (shown == _shownCount && target == _shownTarget && label->Text == _shownText) {
        return;
    }
    _shownCount = shown;
    _shownTarget = target;
    _shownText = engine::Format("{0}/{1}", shown, target);
    if (label->Text != _shownText) {
        label->SetText(_shownText);
    }
}

void QuestCounterGUIController::ShowText(const std::string& text) {
    LocalisableText* shown = TextComponent.Get();
    // Without a label there is nothing to compare with, so the text is set on every call.
    const engine::WidgetLabel* label = shown == nullptr ? nullptr : shown->GetLabel();
    if (shown == nullptr || (label != nullptr && label->Text == text)) {
        return;
    }
    shown->SetText(text);
}

} // namespace squelbo
