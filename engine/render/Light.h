#pragma once

#include "engine/core/Component.h"
#include "engine/math/Colour.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {

enum class LightType { Directional };

// A directional light: it shines along its object's forward axis.
class Light : public Component {
public:
    ~Light() override;

    Vector3 Direction() const;

    void OnEnable() override;
    void OnDisable() override;
    // Enabled lights on active objects, in the order they were enabled.
    static const std::vector<Light*>& All();

    LightType _Type = LightType::Directional;
    Colour _Colour = Colour::White;
    float _Intensity = 1;

private:
    bool _registered = false;
};

} // namespace engine
