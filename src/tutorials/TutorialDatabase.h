#pragma once

#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"

#include <string>
#include <vector>

namespace squelbo {

class Tutorial;

// The tutorials of the game, one child object each; their object names key the saved play
// counts. The tutorials' own behaviour (triggers, popups) is not here yet: only the list.
class TutorialDatabase final : public engine::Component {
public:
    static TutorialDatabase* Instance() { return _instance.Get(); }

    void OnCreate() override;
    void OnDestroy() override;

    // The names of the Tutorial objects below this one, in hierarchy order.
    std::vector<std::string> TutorialNames() const;
    // The tutorials that run; none until their triggers exist.
    const std::vector<Tutorial*>& Tutorials() const { return _tutorials; }

private:
    std::vector<Tutorial*> _tutorials;
    static inline engine::InstanceSlot<TutorialDatabase> _instance{{engine::SecondInstance::Replace, engine::LogLevel::Error, "More than one TutirialDatabse instance"}};
};

} // namespace squelbo
