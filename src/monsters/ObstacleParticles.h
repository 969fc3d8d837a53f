#pragma once

#include "content/HSVColour.h"

#include "engine/core/Component.h"

namespace squelbo {

// The effects of a squash and of becoming squashable. The splats, sparkles and x2 come with the
// monster looks; until then every effect plays nothing. The effects are virtual so that a test's
// stand-in can watch them.
class ObstacleParticles : public engine::Component {
public:
    virtual void Initialise();
    virtual void DoSplat(float normalisedSize);
    virtual void DoPowerupSplat();
    virtual void DoX2();
    virtual void DoBling();

    // The colour of the current spawn, for the splat.
    HSVColour Colour;
};

} // namespace squelbo
