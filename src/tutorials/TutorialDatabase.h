#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace squelbo {

class Tutorial;

// The tutorials of the game, one child object each; their object names key the saved play
// counts. It resets them whenever the save loads or saves, and turns any press into the
// screen-tap trigger while someone listens for it.
class TutorialDatabase final : public engine::Component {
public:
    static TutorialDatabase* Instance() { return _instance.Get(); }

    static inline engine::Event<> ScreenTapped;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnDestroy() override;

    // The names of the Tutorial objects below this one, in hierarchy order.
    std::vector<std::string> TutorialNames() const;
    // The tutorials below this one, inactive ones included, in hierarchy order.
    const std::vector<Tutorial*>& Tutorials() const;
    // The first tutorial whose object has the name; none when there is none.
    Tutorial* GetTutorial(std::string_view name) const;
    void HideActiveTutorials();
    void ResetTutorials();

private:
    void ReportCycles() const;

    std::vector<engine::Ref<Tutorial>> _tutorials;
    // What Tutorials() hands out: the live ones of _tutorials, refreshed on each call.
    mutable std::vector<Tutorial*> _liveTutorials;
    engine::ScopedConnection _saveLoaded;
    engine::ScopedConnection _saved;
    static inline engine::InstanceSlot<TutorialDatabase> _instance{{engine::SecondInstance::Replace, engine::LogLevel::Error, "More than one TutirialDatabse instance"}};
};

} // namespace squelbo
