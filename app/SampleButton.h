#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"

#include <string>

namespace squelbo {

// The sample scene's widget button: counts its clicks and plays a sound for each.
class SampleButton : public engine::Component {
public:
    std::string SoundEvent = "SampleClick";

    template <engine::FieldListOf<SampleButton> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, SoundEvent);
    }

    void OnStart() override;
    void OnClick() override;

    int Clicks() const { return _clicks; }
    static void Register();

private:
    int _clicks = 0;
};

} // namespace squelbo
