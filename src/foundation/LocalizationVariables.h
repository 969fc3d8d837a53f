#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"

#include <string>

namespace squelbo {

// The two language settings of the content, kept across scene loads: a language for testing
// that beats the device's, and the language for devices whose language the table lacks.
class LocalizationVariables final : public engine::Component {
public:
    static constexpr const char* ObjectName = "_LocalizationVariables";

    // The existing instance, else a new one on an object of its own that survives scene loads.
    static LocalizationVariables* Instance();
    static bool IsActive() { return static_cast<bool>(_instance); }

    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

    std::string DebugLanguageOverride;
    std::string StartingLanguage;

    template <engine::FieldListOf<LocalizationVariables> F>
    static void Describe(F& fields) {
        ENGINE_FIELD_KEY(fields, DebugLanguageOverride, "debugLanguageOverride");
        ENGINE_FIELD_KEY(fields, StartingLanguage, "startingLanguage");
    }

private:
    void Become();

    static inline engine::InstanceSlot<LocalizationVariables> _instance{{engine::SecondInstance::DestroyObject}};
};

} // namespace squelbo
