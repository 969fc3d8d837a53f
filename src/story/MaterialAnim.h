#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Colour.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Material;
class Renderer;
} // namespace engine

namespace squelbo {

// Animates one property of its renderer's own material by key frames, in step with a story's
// clock.
class MaterialAnim final : public engine::Component {
public:
    enum class PropertyType { Color = 0, Float = 1 };

    struct KeyFrame {
        engine::Colour ColourValue;
        float FloatValue = 0;
        float Time = 0;

        template <engine::FieldListOf<KeyFrame> F>
        static void Describe(F& fields) {
            ENGINE_FIELD(fields, ColourValue);
            ENGINE_FIELD(fields, FloatValue);
            ENGINE_FIELD_KEY(fields, Time, "_time");
        }
    };

    std::string PropertyName = "_Color";
    MaterialAnim::PropertyType PropertyType = MaterialAnim::PropertyType::Color;
    std::vector<KeyFrame> KeyFrames;

    template <engine::FieldListOf<MaterialAnim> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, PropertyName);
        ENGINE_FIELD(fields, PropertyType);
        ENGINE_FIELD(fields, KeyFrames);
    }

    void OnCreate() override;

    // Shows the keys' value at animTime; nothing when not ready.
    void UpdateAnim(float animTime);
    void SetToEnd();
    bool Ready() const { return _ready; }

private:
    void Apply(const KeyFrame& from, const KeyFrame& to, float fraction);

    std::shared_ptr<engine::Material> _material; // the renderer's own copy
    bool _ready = false;
};

} // namespace squelbo
