#pragma once

#include "tutorials/TutorialCriteria.h"
#include "tutorials/TutorialPopup.h"
#include "tutorials/TutorialSideEffects.h"
#include "tutorials/TutorialTigger.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace squelbo {

class TutorialData;

// One tutorial hint, named by its object; its plays are saved under that name. It listens for
// its show triggers, asks its criteria, shows its popup and applies its side effects, then
// listens for its hide triggers and counts a play.
class Tutorial final : public engine::Component {
public:
    // The saved name, on the first hide that counts a play for its record.
    static inline engine::Event<const std::string&> TutorialCompletedEvent;

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Reads the save again: listens for the show triggers while it can ever show again.
    void Reset();
    // The popup is up, from the show until its "Out" clip has finished.
    bool IsShowing() const;
    // None when the save keeps no record of this tutorial.
    TutorialData* SavedData() const;
    // The saved play count; 0 without a record, which is reported once.
    int SavedPlays() const;
    // Hides now, as a hide trigger would, when shown.
    void Dismiss();
    // Hides now without counting a play, and takes its popups off the screen without their way
    // out: another hint takes the screen.
    void ClearFromScreen();

    // Listening for the show triggers / shown and listening for the hide triggers.
    bool ListeningToShow() const { return _registeredTrigger; }
    bool Shown() const { return _shown; }
    TutorialPopup* Popup() const { return _popup.Get(); }
    TutorialPopup* SecondPopup() const { return _popup2.Get(); }

    engine::Ref<engine::Object> PopupObject;
    engine::Ref<engine::Object> SecondPopupObject;
    std::vector<TutorialTigger::Type> ShowTriggers;
    std::vector<TutorialTigger::Type> HideTriggers;
    TutorialCriteria Criteria;
    TutorialSideEffects SideEffects;
    float HideDelay = 0;

    template <engine::FieldListOf<Tutorial> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, PopupObject);
        ENGINE_FIELD(fields, SecondPopupObject);
        ENGINE_FIELD(fields, ShowTriggers);
        ENGINE_FIELD(fields, HideTriggers);
        ENGINE_FIELD(fields, Criteria);
        ENGINE_FIELD(fields, SideEffects);
        ENGINE_FIELD_KEY(fields, HideDelay, "hideDelay");
    }

private:
    void HookShowTriggers();
    void UnhookShowTriggers();
    void OnShowTrigger();
    void OnHideTrigger();
    void StopShowing(float popupDelay);
    void BindPopups();
    void HideOtherTutorials();
    std::string Where() const;

    engine::Ref<TutorialPopup> _popup;
    engine::Ref<TutorialPopup> _popup2;
    TutorialTigger::Hooks _showHooks;
    TutorialTigger::Hooks _hideHooks;
    bool _registeredTrigger = false;
    bool _shown = false;
    mutable bool _warnedMissingRecord = false;
};

} // namespace squelbo
