#pragma once

#include "content/HSVColour.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"

#include <memory>

namespace engine {
class Material;
class Texture;
} // namespace engine

namespace squelbo {

class ObstacleMould;

// One layer of splat on the ball, in the colour of the monster squashed. A new mark starts
// upright in the world where the ball met the monster; pushed down a layer, it takes that
// layer's fixed place on the ball.
class SquashMark final : public engine::Component {
public:
    void OnCreate() override;

    void SetTexture(std::shared_ptr<engine::Texture> texture);
    // Copies the other mark one layer up, when the other shows.
    void SetFrom(const SquashMark& other);
    void Appear(const engine::Quaternion& ballRotation, const ObstacleMould& monster, const engine::Quaternion& target);
    void TurnOff();

    bool Showing() const;
    const engine::Quaternion& Rotation() const { return _rotation; }
    const engine::Quaternion& TargetRotation() const { return _targetRotation; }
    const HSVColour& Colour() const { return _colour; }
    const engine::Vector2& Offset() const { return _offset; }
    const engine::Vector2& Scale() const { return _scale; }
    int MovesSinceAppeared() const { return _movesSinceAppeared; }
    // Own copy of the first renderer's material; none without a renderer.
    engine::Material* HSVMaterial() const { return _hsvMaterial.get(); }

    template <engine::FieldListOf<SquashMark> F>
    static void Describe(F&) {}

private:
    void Activate();

    std::shared_ptr<engine::Material> _hsvMaterial;
    engine::Quaternion _rotation;
    engine::Quaternion _targetRotation;
    HSVColour _colour;
    engine::Vector2 _offset;
    engine::Vector2 _scale{1, 1};
    int _movesSinceAppeared = 0;
};

} // namespace squelbo
