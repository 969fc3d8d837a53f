#pragma once

#include "content/HSVColour.h"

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

    HSVColour _LockedIconColour;
    HSVColour _QuibColour;
    HSVColour _PowerPlayColour;
    HSVColour _TrapSplatColour;
    std::vector<HSVColour> _CollectableColours;

private:
    static inline engine::InstanceSlot<ColourDatabase> _instance;
};

} // namespace squelbo
