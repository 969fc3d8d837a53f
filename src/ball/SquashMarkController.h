#pragma once

#include "engine/content/FieldList.h"
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Texture.h"

#include <memory>
#include <vector>

namespace squelbo {

class ObstacleMould;
class SquashMark;
class Tumbix;

// The splat marks squashed monsters leave on the ball: a short stack of layers, one per mark
// rotation, newest on top. Each squash pushes the marks down a layer, the oldest falling off the
// bottom; a clay-losing bounce knocks the newest off while another stays.
class SquashMarkController final : public engine::Component {
public:
    void OnCreate() override;

    void AddMark(const engine::Quaternion& ballRotation, ObstacleMould& monster);
    // The newest of two or more marks comes off; none while there are fewer.
    SquashMark* LoseTopLayer();
    void ResetAllSquashMarks();
    void StartRun() { ResetAllSquashMarks(); }
    // Steps a layer index up or down, wrapping round the layers.
    void IncramentIndex(int& index) const;
    void DecramentIndex(int& index) const;

    int MaxMarks() const { return static_cast<int>(MarkRotations.size()); }
    // Layer 0 is the newest; empty when the content gives no marks.
    const std::vector<engine::Ref<SquashMark>>& SquashMarks() const { return _squashMarks; }
    Tumbix* ParentTumbix() const { return _parentTumbix.Get(); }

    // Euler degrees, one local rotation per layer.
    std::vector<engine::Vector3> MarkRotations;
    std::shared_ptr<engine::Template> SquashMarkTemplate;
    std::shared_ptr<engine::Texture> GenericMarkTetxure;

    template <engine::FieldListOf<SquashMarkController> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, MarkRotations);
        ENGINE_FIELD(fields, SquashMarkTemplate);
        ENGINE_FIELD(fields, GenericMarkTetxure);
    }

private:
    bool CanMakeMarks() const;

    engine::Ref<Tumbix> _parentTumbix;
    std::vector<engine::Ref<SquashMark>> _squashMarks;
    int _nextTargetRotation = 0;
};

} // namespace squelbo
