#pragma once

#include "engine/content/FieldList.h"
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

    LightType Type = LightType::Directional;
    engine::Colour Colour = engine::Colour::White;
    float Intensity = 1;

    template <engine::FieldListOf<Light> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Type);
        ENGINE_FIELD(fields, Colour);
        ENGINE_FIELD(fields, Intensity);
    }

private:
    bool _registered = false;
};

} // namespace engine
