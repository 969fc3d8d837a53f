#pragma once

#include "content/HSVColour.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"

#include <vector>

namespace squelbo {

// The game's fixed colours and the collectable clay colours, set in the content.
class ColourDatabase final : public engine::Component {
public:
    static ColourDatabase* Instance() { return _instance.Get(); }

    // Only the count of collectable colours matters: the clay records hold one entry per colour.
    static int NumCollectableColours();

    void OnCreate() override;
    void OnDestroy() override;

    HSVColour LockedIconColour;
    HSVColour QuibColour;
    HSVColour PowerPlayColour;
    HSVColour TrapSplatColour;
    std::vector<HSVColour> CollectableColours;

    template <engine::FieldListOf<ColourDatabase> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, LockedIconColour);
        ENGINE_FIELD(fields, QuibColour);
        ENGINE_FIELD(fields, PowerPlayColour);
        ENGINE_FIELD(fields, TrapSplatColour);
        ENGINE_FIELD(fields, CollectableColours);
    }

private:
    static inline engine::InstanceSlot<ColourDatabase> _instance{{engine::SecondInstance::Replace, engine::LogLevel::Error, "Second instance of SquelboColour"}};
};

} // namespace squelbo
