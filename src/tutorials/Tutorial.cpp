/*
 * Takes one hint through a cycle: hooked to its show triggers, then shown and hooked to its hide
 * triggers, then hidden and, through Reset, hooked to the show triggers again if its criteria can
 * still pass. _registeredTrigger and _shown hold the place in that cycle, while the popup
 * components run the clips at their own pace. The play count lives in the save, under the object's
 * name.
 */
#include "tutorials/Tutorial.h"

#include "data/SaveData.h"
#include "data/TutorialData.h"
#include "tutorials/TutorialDatabase.h"
#include "tutorials/TutorialPopup.h"

#include "engine/core/Log.h"

namespace squelbo {

void Tutorial::OnCreate() {
    // The criteria read the saved plays through this pointer; without it they count 0 plays, and a
    // positive MaxPlays would never be reached.
    Criteria.Owner = this;
    _popup = GetObject().AddComponent<TutorialPopup>();
    if (SecondPopupObject) {
        _popup2 = GetObject().AddComponent<TutorialPopup>();
    }
    if (!PopupObject) {
        engine::LogError(Where() + "_PopupObject is not set; it never shows");
    }
}

// The popups live in another part of the scene, which is whole only once the load has created it.
void Tutorial::OnStart() { BindPopups(); }

// Runs at start and again at each show, for a trigger that arrives before OnStart. IsBound keeps
// it to one bind per popup, because binding ends by switching the panel off.
void Tutorial::BindPopups() {
    if (_popup && !_popup->IsBound()) {
        _popup->Bind(PopupObject.Get(), GetObject().Name());
    }
    if (_popup2 && !_popup2->IsBound()) {
        _popup2->Bind(SecondPopupObject.Get(), GetObject().Name());
    }
}

// With no loaded save there are no play counts or flags to judge by, so the hooking waits for a
// later Reset.
void Tutorial::OnEnable() {
    const SaveData* save = SaveData::Instance();
    if (save != nullptr && save->Loaded) {
        Reset();
    }
}

// The hide hooks stay, so a hint disabled while shown can still be hidden by its triggers.
void Tutorial::OnDisable() { UnhookShowTriggers(); }

// A tutorial destroyed while shown would leave its hide handlers on the game's static events.
void Tutorial::OnDestroy() {
    UnhookShowTriggers();
    TutorialTigger::UnregisterHandler(_hideHooks);
    _shown = false;
}

// Can be called any number of times: hooking and unhooking both return early when there is nothing
// to change.
void Tutorial::Reset() {
    // While shown it listens for its hide triggers only.
    if (!_shown && PopupObject && IsActiveAndEnabled() && Criteria.WillEverShowAgain()) {
        HookShowTriggers();
    } else if (!_shown) {
        UnhookShowTriggers();
    }
}

// Looks at the panel, not at _shown, which goes false as soon as the hide begins, while the panel
// waits out its delay and clip.
bool Tutorial::IsShowing() const {
    const engine::Object* popup = PopupObject.Get();
    return popup != nullptr && popup->ActiveInHierarchy();
}

TutorialData* Tutorial::SavedData() const {
    SaveData* save = SaveData::Instance();
    return save != nullptr ? save->Tutorials.GetTutorialData(GetObject().Name()) : nullptr;
}

int Tutorial::SavedPlays() const {
    if (const TutorialData* record = SavedData()) {
        return record->NumPlays;
    }
    if (!_warnedMissingRecord) {
        _warnedMissingRecord = true;
        engine::LogWarning(Where() + "the save keeps no record of it; it counts as never played and counts no plays");
    }
    return 0;
}

void Tutorial::Dismiss() {
    if (_shown) {
        OnHideTrigger();
    }
}

// Taken off for another hint, it has not been read: no play is counted.
void Tutorial::ClearFromScreen() {
    if (_shown) {
        StopShowing(0);
    }
    // Done even when not shown: a popup hidden earlier may still be waiting or playing its way
    // out. When shown, this cuts short the hide that StopShowing has just begun.
    for (const engine::Ref<TutorialPopup>& popup : {_popup, _popup2}) {
        if (popup) {
            popup->CloseNow();
        }
    }
}

void Tutorial::HideOtherTutorials() {
    const TutorialDatabase* database = TutorialDatabase::Instance();
    if (database == nullptr) {
        return;
    }
    // A copy: hiding one may ask the database again.
    const std::vector<Tutorial*> tutorials = database->Tutorials();
    for (Tutorial* other : tutorials) {
        if (other != this) {
            other->ClearFromScreen();
        }
    }
}

void Tutorial::HookShowTriggers() {
    if (_registeredTrigger) {
        return;
    }
    _registeredTrigger = true;
    for (const TutorialTigger::Type trigger : ShowTriggers) {
        TutorialTigger::RegisterHandler(trigger, [this] { OnShowTrigger(); }, _showHooks, GetObject().Name());
    }
}

void Tutorial::UnhookShowTriggers() {
    if (!_registeredTrigger) {
        return;
    }
    _registeredTrigger = false;
    TutorialTigger::UnregisterHandler(_showHooks);
}

void Tutorial::OnShowTrigger() {
    // The order counts: ShouldShowNow can advance the gap count, so it is not asked while the hint
    // is up.
    if (_shown || !Criteria.ShouldShowNow()) {
        return;
    }
    // The others go first, so their hide side effects have run before this hint's show side
    // effects apply.
    if (SideEffects.HideOtherTutorials) {
        HideOtherTutorials();
    }
    SideEffects.ApplyOnShow();
    BindPopups();
    _popup->Show();
    if (_popup2) {
        _popup2->Show();
    }
    UnhookShowTriggers();
    _shown = true;
    TutorialTigger::UnregisterHandler(_hideHooks);
    for (const TutorialTigger::Type trigger : HideTriggers) {
        TutorialTigger::RegisterHandler(trigger, [this] { OnHideTrigger(); }, _hideHooks, GetObject().Name());
    }
}

void Tutorial::OnHideTrigger() {
    if (!_shown) {
        return; // a second hooked event of the same raise
    }
    // The Reset inside still sees the old count. With MaxPlays 1 and NumPlays 0 the show triggers
    // are hooked again; the next one is refused, as 1 >= 1, and a later Reset unhooks them.
    StopShowing(HideDelay);
    TutorialData* record = SavedData();
    if (record == nullptr) {
        SavedPlays(); // reports the missing record once
        return;
    }
    // Raised before the increment, so listeners that read the record still find 0 plays.
    if (record->NumPlays == 0) {
        TutorialCompletedEvent.Raise(GetObject().Name());
    }
    ++record->NumPlays;
}

// The delay holds back the popup only; side effects and hooks change at once. _shown must be false
// before Reset, which otherwise leaves the show triggers unhooked.
void Tutorial::StopShowing(float popupDelay) {
    SideEffects.ApplyOnHide();
    for (const engine::Ref<TutorialPopup>& popup : {_popup, _popup2}) {
        if (popup) {
            popup->Hide(popupDelay);
        }
    }
    TutorialTigger::UnregisterHandler(_hideHooks);
    _shown = false;
    Reset();
}

std::string Tutorial::Where() const {
    const std::string& scene = GetObject().SceneName();
    return "Tutorial '" + GetObject().Name() + "'" + (scene.empty() ? "" : " in scene '" + scene + "'") + ": ";
}

} // namespace squelbo
