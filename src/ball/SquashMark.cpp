#include "ball/SquashMark.h"

#include "ball/Tumbix.h"
#include "content/ColourDatabase.h"
#include "content/ObstacleType.h"
#include "content/TumbixHandlingParams.h"
#include "foundation/LegacyEngine.h"
#include "monsters/ObstacleMould.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace squelbo {
namespace {

// A monster well under the ball's size leaves a splat of three quarters the size.
constexpr float SmallMonsterRatio = 0.75f;
constexpr float SmallSplatTiling = 1.3333334f;

HSVColour SplatColour(const ObstacleMould& monster) {
    const ColourDatabase* colours = ColourDatabase::Instance();
    if (monster.Type() == ObstacleType::Trap && colours != nullptr) {
        return colours->TrapSplatColour;
    }
    return monster.Colour;
}

} // namespace

// Every property a mark writes is set here once, so that a squash during the run allocates nothing.
void SquashMark::OnCreate() {
    engine::Renderer* renderer = GetObject().GetComponentInChildren<engine::Renderer>(true);
    if (renderer == nullptr) {
        return;
    }
    _hsvMaterial = renderer->Material();
    _hsvMaterial->SetMainTextureOffset(_offset);
    _hsvMaterial->SetMainTextureScale(_scale);
    _colour.UseOnHSVMaterial(*_hsvMaterial);
}

void SquashMark::SetTexture(std::shared_ptr<engine::Texture> texture) {
    if (_hsvMaterial != nullptr) {
        _hsvMaterial->SetMainTexture(std::move(texture));
    }
}

bool SquashMark::Showing() const { return GetObject().ActiveSelf(); }

void SquashMark::SetFrom(const SquashMark& other) {
    if (!other.Showing()) {
        return;
    }
    _movesSinceAppeared = other._movesSinceAppeared + 1;
    _targetRotation = other._targetRotation;
    _rotation = other._targetRotation;
    _scale = other._scale;
    _offset = other._offset;
    _colour = other._colour;
    Activate();
}

// A monster as big as the ball or bigger covers the whole texture; a smaller one tiles it up to
// 4/3, centred, for a smaller splat.
void SquashMark::Appear(const engine::Quaternion& ballRotation, const ObstacleMould& monster,
                        const engine::Quaternion& target) {
    _rotation = ballRotation.Inverse();
    _targetRotation = target;
    const Tumbix* ball = Tumbix::Instance();
    const float ballScale = ball == nullptr ? 1.0f : ball->RadiusScale();
    const float ratio = Tumbix::Handling().GetRadiusScaleForSize(monster.Size()) / ballScale;
    const float tiling = ratio < SmallMonsterRatio ? SmallSplatTiling : 1 / std::min(ratio, 1.0f);
    _scale = {tiling, tiling};
    _offset = {-(tiling - 1) / 2, -(tiling - 1) / 2};
    _colour = SplatColour(monster);
    _movesSinceAppeared = 0;
    Activate();
}

void SquashMark::TurnOff() { GetObject().SetActive(false); }

void SquashMark::Activate() {
    if (!Showing()) {
        LegacyEngine::SetActiveRecursively(GetObject(), true);
    }
    GetTransform().SetLocalRotation(_rotation);
    if (_hsvMaterial == nullptr) {
        return;
    }
    _hsvMaterial->SetMainTextureOffset(_offset);
    _hsvMaterial->SetMainTextureScale(_scale);
    _colour.UseOnHSVMaterial(*_hsvMaterial);
}

} // namespace squelbo
