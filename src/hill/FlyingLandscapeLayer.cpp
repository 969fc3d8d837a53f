#include "hill/FlyingLandscapeLayer.h"

#include "ball/Tumbix.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleEffect.h"

namespace squelbo {

using engine::Vector3;

void FlyingLandscapeLayer::Initialise(const std::shared_ptr<engine::Template>& sectionTemplate, int count) {
    _mountainSectionTemplate = sectionTemplate;
    NumSections = count;
    _mountainSections.clear();
    _emitters.clear();
    if (sectionTemplate == nullptr || sectionTemplate->Root() == nullptr) {
        NumSections = 0;
        return;
    }
    engine::World& world = engine::World::Current();
    _mountainSections.reserve(static_cast<std::size_t>(count));
    _emitters.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        engine::Object* section = world.Clone(*sectionTemplate->Root(), &GetObject()).Get();
        _mountainSections.push_back(section->Self());
        auto& emitters = _emitters.emplace_back();
        for (engine::ParticleEffect* effect : section->GetComponentsInChildren<engine::ParticleEffect>(true)) {
            emitters.emplace_back(effect);
        }
    }
}

void FlyingLandscapeLayer::Reset() {
    if (NumSections <= 0) {
        return;
    }
    _firstSection = 0;
    _lastSection = NumSections - 1;
    _midSection = (NumSections - 1) / 2;
    const Vector3 ball = Tumbix::Position();
    for (int i = 0; i < NumSections; ++i) {
        if (engine::Object* section = _mountainSections[static_cast<std::size_t>(i)].Get()) {
            section->GetTransform().SetPosition(
                {ball.x, 0, ball.z + static_cast<float>(i - _midSection) * SectionLength});
        }
    }
    _prevTumbixZ = ball.z;
    _settled = false;
}

// The sections are moved in the layer's own space, which the landscape only shifts from the
// world's (it stands still, unturned, through the flight): one look at the layer's position a
// frame instead of one per section.
void FlyingLandscapeLayer::OnFrame() {
    if (NumSections <= 0) {
        return;
    }
    const Vector3 ball = Tumbix::Position();
    // A ball that stays where the last look found no section to move (landed, say) moves none.
    if (ball.z == _prevTumbixZ && _settled) {
        return;
    }
    const Vector3 origin = GetTransform().Position();
    const float step = (ball.z - _prevTumbixZ) * ParallaxFactor;
    _prevTumbixZ = ball.z;
    _settled = false;
    if (step != 0) {
        for (const engine::Ref<engine::Object>& section : _mountainSections) {
            if (section) {
                engine::Transform& transform = section->GetTransform();
                Vector3 position = transform.LocalPosition();
                position.z += step;
                transform.SetLocalPosition(position);
            }
        }
    }
    const engine::Object* mid = _mountainSections[static_cast<std::size_t>(_midSection)].Get();
    if (mid != nullptr && ball.z > origin.z + mid->GetTransform().LocalPosition().z + HalfSectionLength) {
        MoveFirstSectionToFront(ball.x - origin.x);
        return;
    }
    _settled = true;
}

// At most one section a frame: a ball faster than a section a frame catches up over the next.
void FlyingLandscapeLayer::MoveFirstSectionToFront(float ballX) {
    const auto first = static_cast<std::size_t>(_firstSection);
    engine::Object* section = _mountainSections[first].Get();
    const engine::Object* last = _mountainSections[static_cast<std::size_t>(_lastSection)].Get();
    if (section != nullptr && last != nullptr) {
        const Vector3 behind = last->GetTransform().LocalPosition();
        section->GetTransform().SetLocalPosition({ballX, behind.y, behind.z + SectionLength});
        for (const engine::Ref<engine::ParticleEffect>& effect : _emitters[first]) {
            if (effect) {
                effect->Play();
            }
        }
    }
    _lastSection = _firstSection;
    _firstSection = Next(_firstSection);
    _midSection = Next(_midSection);
}

} // namespace squelbo
