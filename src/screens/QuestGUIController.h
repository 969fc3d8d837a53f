#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>

namespace engine {
class Animation;
class Collider;
class Object;
class Template;
class WidgetLabel;
} // namespace engine

namespace squelbo {

class LocalisableText;
class PowerUpPickerGUIController;
class QuestCounterGUIController;
class UISpriteAnimationControlled;
class UISpriteAnimationOnEvent;

// The full-screen quest card the results screen shows twice a run: before the ball rolls, naming
// the current quest (or in MonsterLove the score to beat) with the power-up picker; after a
// landing, ticking the passed quest off and bringing in the next, or congratulating the player
// on a completed list. It also turns the in-run quest counter on and off.
class QuestGUIController {
public:
    enum class State {
        Off = 0,
        Intro_ShowingBullyBeastDeath = 1,
        Intro_WaitingForContinue = 2,
        Intro_AnimateSkipQuest = 3,
        Intro_AnimateNewQuest = 4,
        Complete_TransIn = 5,
        Complete_AnimateOldQuest = 6,
        Complete_AnimateNewQuest = 7,
        Complete_WaitingForTap = 8,
        Congrats_WaitingForTap = 9,
    };

    // Skipping a quest for clay is switched off: the skip group is only ever turned off.
    static constexpr bool IsSkippingAllowed = false;
    static constexpr const char* IconTemplatePath = "GUI/QuestIcons/QuestIconHill{0}";

    bool Finished() const { return _state == State::Off; }
    State CurrentState() const { return _state; }
    void Update();
    void ShowIntro();
    void ShowComplete();
    void StartInGame();
    void TurnOnCounter(bool on);
    void ShowCounter() { TurnOnCounter(true); }
    void HideCounter() { TurnOnCounter(false); }
    void ContinuePressed();
    void SkipPressed();

    // The card's quest icon; none until the first card, or when the hill has no icon sheet.
    UISpriteAnimationControlled* QuestIcons() const { return _questIcons.Get(); }

    engine::Ref<engine::Animation> WholeScreenAnim;
    engine::Ref<engine::Animation> QuestPanelAnim;
    engine::Ref<engine::Object> QuestPanelObject;
    engine::Ref<engine::Object> InfoObject;
    engine::Ref<engine::Object> CongratsBoxObject;
    engine::Ref<engine::Object> ClayTotalGroup;
    engine::Ref<engine::Object> SkipButtonGroup;
    engine::Ref<engine::Object> MonsterLoveBox;
    engine::Ref<engine::Object> CantAffordIcon;
    // The intro's card holds the info or score box below the quest; the landing's holds only the
    // quest line, so it takes the shorter backdrop.
    engine::Ref<engine::Object> FullBackdrop;
    engine::Ref<engine::Object> CompactBackdrop;
    std::string AllOutAnimName = "QuestCardOut";
    std::string AllInAnimName = "QuestCardIn";
    std::string QuestCompleteAnimName = "QuestDone";
    std::string QuestNextAnimName = "QuestNext";
    std::string SkipOut = "SkipOut";
    std::string SkipIn = "SkipIn";
    engine::Ref<LocalisableText> QuestText;
    engine::Ref<LocalisableText> InfoText;
    engine::Ref<LocalisableText> CongratsText;
    engine::Ref<LocalisableText> SkipText;
    engine::Ref<engine::WidgetLabel> SkipCostText;
    engine::Ref<LocalisableText> MonsterLoveScoreText;
    engine::Ref<engine::Object> IconParent;
    engine::Ref<PowerUpPickerGUIController> PowerUpPickerController;
    engine::Ref<QuestCounterGUIController> CounterController;
    engine::Ref<UISpriteAnimationOnEvent> SkipButtonAnim;
    engine::Ref<engine::Collider> SkipButtonCollider;

    template <engine::FieldListOf<QuestGUIController> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, WholeScreenAnim);
        ENGINE_FIELD(fields, QuestPanelAnim);
        ENGINE_FIELD(fields, QuestPanelObject);
        ENGINE_FIELD(fields, InfoObject);
        ENGINE_FIELD(fields, CongratsBoxObject);
        ENGINE_FIELD(fields, ClayTotalGroup);
        ENGINE_FIELD(fields, SkipButtonGroup);
        ENGINE_FIELD(fields, MonsterLoveBox);
        ENGINE_FIELD(fields, CantAffordIcon);
        ENGINE_FIELD(fields, FullBackdrop);
        ENGINE_FIELD(fields, CompactBackdrop);
        ENGINE_FIELD(fields, AllOutAnimName);
        ENGINE_FIELD(fields, AllInAnimName);
        ENGINE_FIELD(fields, QuestCompleteAnimName);
        ENGINE_FIELD(fields, QuestNextAnimName);
        ENGINE_FIELD(fields, SkipOut);
        ENGINE_FIELD(fields, SkipIn);
        ENGINE_FIELD(fields, QuestText);
        ENGINE_FIELD(fields, InfoText);
        ENGINE_FIELD(fields, CongratsText);
        ENGINE_FIELD(fields, SkipText);
        ENGINE_FIELD(fields, SkipCostText);
        ENGINE_FIELD(fields, MonsterLoveScoreText);
        ENGINE_FIELD(fields, IconParent);
        ENGINE_FIELD(fields, PowerUpPickerController);
        ENGINE_FIELD(fields, CounterController);
        ENGINE_FIELD(fields, SkipButtonAnim);
        ENGINE_FIELD(fields, SkipButtonCollider);
    }

private:
    void PrepareIcons();
    engine::Ref<UISpriteAnimationControlled> CloneIcon(const engine::Object& source, engine::Object* parent);
    void FillInQuest();
    void BringCardIn();
    void CloseCard();
    void CloseCongratulations();
    void MoveOnToNextQuest();
    void ShowSkipGroup(bool on);
    void UseCompactBackdrop(bool compact);
    void ShowNextQuestAfterSkip();
    void SetInfoText();
    void SetCongratsText();
    void PlayCardClip(const std::string& name);
    void PlayQuestLineClip(const std::string& name);
    PowerUpPickerGUIController* Picker() const;

    engine::Ref<UISpriteAnimationControlled> _questIcons;
    bool _iconsPrepared = false;
    // Held while the screen lives: the store keeps the sheet for the run, not only for its first card.
    std::shared_ptr<engine::Template> _iconTemplate;
    State _state = State::Off;
};

} // namespace squelbo
