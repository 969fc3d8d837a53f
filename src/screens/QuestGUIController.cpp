/*
 * Runs the quest card as a state machine that Update advances, mostly by waiting until a clip has
 * stopped playing or the player presses something. The intro path goes from ShowIntro through
 * Intro_WaitingForContinue to Off when ContinuePressed is called. The landing path starts in
 * ShowComplete, may wait for the boss's death sequence, then ticks off the passed quest and moves
 * on to the next one or to the congratulations. Quest, hill and save records are fetched on each
 * use and tested for null, so the card still runs with fallback values when one is absent.
 */
#include "screens/QuestGUIController.h"

#include "audio/InGameAudio.h"
#include "content/QuestDatabase.h"
#include "data/HillData.h"
#include "data/SaveData.h"
#include "foundation/BuildDetails.h"
#include "foundation/FeaturesEnabled.h"
#include "foundation/LegacyEngine.h"
#include "foundation/LocalisableText.h"
#include "foundation/Localization.h"
#include "hill/BossMonster.h"
#include "hill/CurrentHill.h"
#include "input/SquelboInput.h"
#include "run/CurrentGameMode.h"
#include "run/CurrentQuest.h"
#include "screens/PowerUpPickerGUIController.h"
#include "screens/QuestCounterGUIController.h"
#include "screens/ScreenClips.h"
#include "services/AnalyticsController.h"
#include "ui/UIEvents.h"
#include "ui/UISpriteAnimationControlled.h"
#include "ui/UISpriteAnimationOnEvent.h"

#include "engine/content/ContentStore.h"
#include "engine/content/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/text/Format.h"
#include "engine/widgets/WidgetLabel.h"

#include <climits>
#include <string>

namespace squelbo {
namespace {

constexpr std::string_view TrumpetEvent = "QuestTrumpet";
constexpr float IconScale = 0.01f;
constexpr int ScoreLimit = 99999;

HillData* HillRecord() {
    const CurrentHill* hill = CurrentHill::Instance();
    return hill == nullptr ? nullptr : hill->ProgressData();
}

// Falls back to hill 1 when there is no current hill, so the keys and paths built from it still
// carry a number.
int HillID() {
    const CurrentHill* hill = CurrentHill::Instance();
    return hill == nullptr ? 1 : hill->ID();
}

// The hill number completes the key: hill 3 looks up BOSS_Name_3.
std::string BossName() { return Localization::Get(engine::Format("BOSS_Name_{0}", HillID())); }

void SetActive(const engine::Ref<engine::Object>& object, bool active) {
    if (engine::Object* found = object.Get()) {
        found->SetActive(active);
    }
}

void SetText(const engine::Ref<LocalisableText>& text, const std::string& shown) {
    if (LocalisableText* found = text.Get()) {
        found->SetText(shown);
    }
}

bool IsQuestMode() { return CurrentGameMode::Type() == GameModeType::Quest; }

} // namespace

PowerUpPickerGUIController* QuestGUIController::Picker() const { return PowerUpPickerController.Get(); }

void QuestGUIController::PlayCardClip(const std::string& name) { ScreenClips::Play(WholeScreenAnim.Get(), name); }

void QuestGUIController::PlayQuestLineClip(const std::string& name) { ScreenClips::Play(QuestPanelAnim.Get(), name); }

void QuestGUIController::ShowIntro() {
    // The icons have to exist before FillInQuest runs, because it sets the frame on the clone made
    // here.
    PrepareIcons();
    StartInGame();
    const bool questMode = IsQuestMode();
    if (questMode) {
        FillInQuest();
        SetInfoText();
    } else if (LocalisableText* score = MonsterLoveScoreText.Get()) {
        const HillData* hill = HillRecord();
        // Without a hill record the score to beat is shown as 0.
        const float best = hill == nullptr ? 0.0f : hill->BestScoreMonsterLove;
        score->SetText(engine::Format(Localization::Get("MONSTERLOVE_Beat"), Localization::PunctuatedNumber(best, ScoreLimit)));
    }
    SetActive(QuestPanelObject, questMode);
    SetActive(InfoObject, questMode);
    SetActive(CongratsBoxObject, false);
    TurnOnCounter(false);
    ShowSkipGroup(false);
    SetActive(ClayTotalGroup, !questMode);
    SetActive(MonsterLoveBox, !questMode);
    UseCompactBackdrop(false);
    if (PowerUpPickerGUIController* picker = Picker()) {
        picker->TurnOn();
    }
    PlayCardClip(AllInAnimName);
    _state = State::Intro_WaitingForContinue;
}

void QuestGUIController::ContinuePressed() {
    // Presses count only while the intro waits, so a second press cannot replay the exit clip, and
    // a press during a skip animation is ignored.
    if (_state != State::Intro_WaitingForContinue) {
        return;
    }
    PlayCardClip(AllOutAnimName);
    // Off is set as the exit clip starts, so Finished() is already true while the card is still
    // leaving.
    _state = State::Off;
    // The counter comes in only for Quest mode; in any other mode this call passes false and keeps
    // it out.
    TurnOnCounter(IsQuestMode());
    if (PowerUpPickerGUIController* picker = Picker()) {
        picker->EnableToggles(false);
    }
}

// Decides what follows a run: a completed quest brings the card in, at once or after the boss's
// death sequence, while any other outcome leaves the state Off with no card. In that second case a
// quest still held is marked failed for having finished the run.
void QuestGUIController::ShowComplete() {
    TurnOnCounter(false);
    if (PowerUpPickerGUIController* picker = Picker()) {
        picker->TurnOff();
    }
    CurrentQuest* quest = CurrentQuest::Instance();
    if (quest != nullptr && quest->QuestComplete()) {
        const HillData* hill = HillRecord();
        // This is tested before MoveOn is called, so it asks whether the quest just passed is the
        // last of the list.
        if (hill != nullptr && hill->OnLastQuest()) {
            // The boss's death sequence plays first; without a boss it has finished at once.
            _state = State::Intro_ShowingBullyBeastDeath;
        } else {
            BringCardIn();
        }
        return;
    }
    _state = State::Off;
    if (quest != nullptr && quest->HasQuest()) {
        quest->MarkFailed(CurrentQuest::QuestFailReason::FinishedRun);
    }
}

// Activates the card's object without playing a clip or touching the state; ShowIntro and
// BringCardIn call it before they start the entry clip.
void QuestGUIController::StartInGame() {
    if (engine::Animation* card = WholeScreenAnim.Get()) {
        card->GetObject().SetActive(true);
    }
}

void QuestGUIController::TurnOnCounter(bool on) {
    if (QuestCounterGUIController* counter = CounterController.Get()) {
        counter->TurnOn(on);
    }
}

void QuestGUIController::BringCardIn() {
    StartInGame();
    // MoveOn has not been called yet, so this fills in the quest just passed, which the card then
    // ticks off.
    FillInQuest();
    SetActive(QuestPanelObject, true);
    SetActive(InfoObject, false);
    SetActive(CongratsBoxObject, false);
    ShowSkipGroup(false);
    UseCompactBackdrop(true);
    PlayCardClip(AllInAnimName);
    _state = State::Complete_TransIn;
    InGameAudio::PostAudioEvent(TrumpetEvent, InGameAudio::AudioType::SFX);
}

// Makes at most one transition per call. The animation states poll for the end of their clip, so
// the method has to be called regularly for the card to get past them.
void QuestGUIController::Update() {
    switch (_state) {
    case State::Off: break;
    case State::Intro_ShowingBullyBeastDeath:
        if (BossMonster::FinishedShowingDeathSequence()) {
            BringCardIn();
        }
        break;
    case State::Intro_WaitingForContinue:
        if (PowerUpPickerGUIController* picker = Picker()) {
            picker->UpdateBuyButtonAffordability();
        }
        break;
    case State::Intro_AnimateSkipQuest:
        if (!ScreenClips::AnyPlaying(QuestPanelAnim.Get())) {
            ShowNextQuestAfterSkip();
        }
        break;
    case State::Intro_AnimateNewQuest:
        if (!ScreenClips::AnyPlaying(QuestPanelAnim.Get())) {
            _state = State::Intro_WaitingForContinue;
        }
        break;
    case State::Complete_TransIn:
        if (!ScreenClips::AnyPlaying(WholeScreenAnim.Get())) {
            PlayQuestLineClip(QuestCompleteAnimName);
            _state = State::Complete_AnimateOldQuest;
        }
        break;
    case State::Complete_AnimateOldQuest:
        if (!ScreenClips::AnyPlaying(QuestPanelAnim.Get())) {
            // A demo build closes the card after the tick without calling MoveOn, so no next quest
            // or congratulations are shown.
            if (BuildDetails::DemoBuild()) {
                CloseCard();
            } else {
                MoveOnToNextQuest();
            }
        }
        break;
    case State::Complete_AnimateNewQuest:
        // Input is not read until the new quest's clip has ended, so an early tap cannot close the
        // card before the quest is in view.
        if (!ScreenClips::AnyPlaying(QuestPanelAnim.Get())) {
            _state = State::Complete_WaitingForTap;
        }
        break;
    case State::Complete_WaitingForTap:
        if (SquelboInput::AnythingPressed()) {
            CloseCard();
        }
        break;
    case State::Congrats_WaitingForTap:
        if (SquelboInput::AnythingPressed()) {
            CloseCongratulations();
        }
        break;
    }
}

void QuestGUIController::MoveOnToNextQuest() {
    CurrentQuest* quest = CurrentQuest::Instance();
    // False tells MoveOn that the quest was passed, not skipped; ShowNextQuestAfterSkip passes
    // true. A result of true means the list is completed, and a missing quest is handled as a list
    // that goes on.
    const bool listCompleted = quest != nullptr && quest->MoveOn(false);
    if (!listCompleted) {
        // Has to follow MoveOn, since FillInQuest reads whichever quest is current at that moment.
        FillInQuest();
        PlayQuestLineClip(QuestNextAnimName);
        _state = State::Complete_AnimateNewQuest;
        return;
    }
    SetCongratsText();
    SetActive(CongratsBoxObject, true);
    _state = State::Congrats_WaitingForTap;
}

void QuestGUIController::UseCompactBackdrop(bool compact) {
    // A card without the compact one keeps its single backdrop throughout.
    if (CompactBackdrop.Get() == nullptr) {
        return;
    }
    // Exactly one of the two backdrops is asked to show at a time.
    SetActive(FullBackdrop, !compact);
    SetActive(CompactBackdrop, compact);
}

void QuestGUIController::CloseCard() {
    PlayCardClip(AllOutAnimName);
    _state = State::Off;
}

// The first completion of the last unbeaten hill's list leaves for the world map, where the
// story's final sequence plays.
void QuestGUIController::CloseCongratulations() {
    // Closing comes first, so the state is already Off when the event is sent.
    CloseCard();
    const HillData* hill = HillRecord();
    const SaveData* save = SaveData::Instance();
    if (hill != nullptr && hill->BeastDefeatedCount == 1 && save != nullptr && save->Hills.AllDefeated()) {
        UIEvents::SendEvent(UIEventType::ReturnToFrontend, nullptr);
    }
}

void QuestGUIController::SetInfoText() {
    const QuestDatabase* quests = QuestDatabase::Instance();
    const HillData* hill = HillRecord();
    // The index of the current quest serves as the number done: index 3 in a list of 10 passes 3
    // and 10 to the second tracker line. Missing records give 0 for either figure.
    const int done = hill == nullptr ? 0 : hill->CurrentQuestIndex;
    const int count = quests == nullptr ? 0 : quests->QuestCount(HillID());
    SetText(InfoText, engine::Format("{0}\n{1}", engine::Format(Localization::Get("QUESTS_Tracker1"), BossName()),
                                     engine::Format(Localization::Get("QUESTS_Tracker2"), done, count)));
}

void QuestGUIController::SetCongratsText() {
    const HillData* hill = HillRecord();
    const std::string won = Localization::Get("QUESTS_Won1");
    std::string next;
    // The first win over this hill's boss gets its own text, which depends on whether MonsterLove
    // is enabled and also receives the hill's name. Any other count, or no hill record, takes the
    // shorter text with the boss's name alone.
    if (hill != nullptr && hill->BeastDefeatedCount == 1) {
        const CurrentHill* current = CurrentHill::Instance();
        next = engine::Format(Localization::Get(FeaturesEnabled::MonsterLove() ? "QUESTS_Won2" : "QUESTS_Won2a"), BossName(),
                              current == nullptr ? std::string() : current->LocalisedName());
    } else {
        next = engine::Format(Localization::Get("QUESTS_Won4"), BossName());
    }
    SetText(CongratsText, engine::Format("{0}\n\n{1}", won, next));
}

void QuestGUIController::FillInQuest() {
    const CurrentQuest* quest = CurrentQuest::Instance();
    if (quest == nullptr) {
        return;
    }
    // Without an icon clone only the picture is skipped; the description below is still written.
    if (UISpriteAnimationControlled* icon = _questIcons.Get()) {
        const int index = quest->IconIndex();
        // Valid frames run from 0 to NumFrames() - 1: with 24 frames, index 23 is shown, while 24
        // or -1 logs a warning and shows frame 0.
        if (index >= 0 && index < icon->NumFrames()) {
            icon->GotoFrame(index);
        } else {
            engine::LogWarning(engine::Format("Quest icon {0} is outside the {1} frames of {2}; showing frame 0", index,
                                              icon->NumFrames(), engine::Format(IconTemplatePath, HillID())));
            icon->GotoFrame(0);
        }
    }
    SetText(QuestText, quest->Description());
}

// Once per screen: the sheet is the first card's hill's, and a missing one is reported once.
void QuestGUIController::PrepareIcons() {
    if (_iconsPrepared) {
        return;
    }
    // Set before the load is tried, so a failure is not attempted and logged again with each new
    // intro.
    _iconsPrepared = true;
    const std::string path = engine::Format(IconTemplatePath, HillID());
    _iconTemplate = engine::ContentStore::Instance().Load<engine::Template>(path);
    const engine::Template* loaded = _iconTemplate.get();
    // A template without a root object is as unusable as a missing one; both leave the card and
    // the counter without an icon.
    if (loaded == nullptr || loaded->Root() == nullptr) {
        engine::LogError(engine::Format("QuestIcons Resource not found: {0}", path));
        return;
    }
    // The card and the counter each get their own clone, so the counter can switch to the failed
    // mark without changing the card's icon.
    _questIcons = CloneIcon(*loaded->Root(), IconParent.Get());
    if (QuestCounterGUIController* counter = CounterController.Get()) {
        counter->Icon = CloneIcon(*loaded->Root(), counter->IconParent.Get());
    }
}

// A clone without the frame-controlled sprite is of no use and would sit in the card, so it goes.
engine::Ref<UISpriteAnimationControlled> QuestGUIController::CloneIcon(const engine::Object& source, engine::Object* parent) {
    engine::World& world = engine::World::Current();
    engine::Object* clone = world.Clone(source, parent).Get();
    if (clone == nullptr) {
        return {};
    }
    UISpriteAnimationControlled* icon = clone->GetComponentInChildren<UISpriteAnimationControlled>(true);
    if (icon == nullptr) {
        engine::Logger::Instance().Write(engine::LogLevel::Error,
                                         "QuestIcons template does not have a UISpriteAnimationControlled component",
                                         source.Name());
        world.Destroy(clone);
        return {};
    }
    engine::Transform& transform = clone->GetTransform();
    // Replaces whatever placement the clone came with: it sits at its parent's origin, unrotated
    // and at a hundredth of its size, so 100 units become 1 in the parent's space.
    transform.SetLocalPosition({0, 0, 0});
    transform.SetLocalRotation(engine::Quaternion::Identity);
    transform.SetLocalScale({IconScale, IconScale, IconScale});
    return engine::Ref<UISpriteAnimationControlled>(icon);
}

// Skipping is switched off, so this only ever hides the group; the rest is the flow behind it.
void QuestGUIController::ShowSkipGroup(bool on) {
    engine::Object* group = SkipButtonGroup.Get();
    if (!on || !IsSkippingAllowed) {
        if (group != nullptr) {
            group->SetActive(false);
        }
        return;
    }
    if (group != nullptr) {
        group->SetActive(true);
    }
    const HillData* hill = HillRecord();
    const QuestDatabase* quests = QuestDatabase::Instance();
    const SaveData* save = SaveData::Instance();
    // The price depends on the hill, the quest's index and how often the boss was defeated.
    // SkipPressed uses the same three inputs, so the price shown and the price charged agree while
    // those stay the same.
    const float cost = hill == nullptr || quests == nullptr
                           ? 0.0f
                           : quests->GetSkipCost(hill->ID, hill->CurrentQuestIndex, hill->BeastDefeatedCount);
    SetText(SkipText, Localization::Get("QUESTS_Skip"));
    if (engine::WidgetLabel* label = SkipCostText.Get()) {
        label->SetText(engine::Format(Localization::Get("QUESTS_SkipCost"), Localization::PunctuatedNumber(cost, INT_MAX)));
    }
    // Without save data nothing counts as affordable, and the button's collider is then disabled.
    const bool affordable = save != nullptr && save->ClayCollected.CanSubtract(0, cost);
    if (engine::Collider* collider = SkipButtonCollider.Get()) {
        collider->SetEnabled(affordable);
    }
    if (affordable) {
        SetActive(CantAffordIcon, false);
    } else if (UISpriteAnimationOnEvent* look = SkipButtonAnim.Get()) {
        look->PlayOnReleaseAnim();
    }
}

void QuestGUIController::SkipPressed() {
    if (_state != State::Intro_WaitingForContinue) {
        return;
    }
    const HillData* hill = HillRecord();
    const QuestDatabase* quests = QuestDatabase::Instance();
    SaveData* save = SaveData::Instance();
    if (hill == nullptr || quests == nullptr || save == nullptr) {
        return;
    }
    // Price and balance are worked out again at the press, so the decision does not rest on what
    // was shown when the group came up.
    const float cost = quests->GetSkipCost(hill->ID, hill->CurrentQuestIndex, hill->BeastDefeatedCount);
    if (!save->ClayCollected.CanSubtract(0, cost)) {
        return;
    }
    // Payment is taken here, but the quest only changes in ShowNextQuestAfterSkip, once the clip
    // has ended. The save there comes after both steps.
    save->ClayCollected.Subtract(0, cost);
    ScreenClips::Play(SkipButtonGroup, SkipOut);
    PlayQuestLineClip(QuestCompleteAnimName);
    // Leaving the waiting state also blocks SkipPressed and ContinuePressed until the new quest is
    // in, so a quick second press cannot pay twice.
    _state = State::Intro_AnimateSkipQuest;
    if (AnalyticsController* analytics = AnalyticsController::Instance()) {
        analytics->SkipQuest();
    }
}

// The order matters: MoveOn changes the current quest first, the save follows it, and only then
// are the tracker and the quest line refilled, as both read the current records.
void QuestGUIController::ShowNextQuestAfterSkip() {
    if (CurrentQuest* quest = CurrentQuest::Instance()) {
        quest->MoveOn(true);
    }
    if (SaveData* save = SaveData::Instance()) {
        save->Save();
    }
    ShowSkipGroup(false);
    SetInfoText();
    FillInQuest();
    PlayQuestLineClip(QuestNextAnimName);
    // When this clip ends Update returns to Intro_WaitingForContinue, where continue and skip
    // presses are accepted again.
    _state = State::Intro_AnimateNewQuest;
}

} // namespace squelbo
