#pragma once

#include "engine/content/FieldList.h"
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>
#include <vector>

namespace engine {
class Object;
class ParticleEffect;
} // namespace engine

namespace squelbo {

// One band of the flight's scenery: a row of equal sections along the flight that trails the
// ball by its parallax share and, once the ball passes the middle section, moves its rearmost
// section to the front, so a few sections cover a flight of any length.
class FlyingLandscapeLayer final : public engine::Component {
public:
    static constexpr float SectionLength = 63.99f;
    static constexpr float HalfSectionLength = 31.995f;

    // Clones the section template `count` times below this object.
    void Initialise(const std::shared_ptr<engine::Template>& sectionTemplate, int count);
    // Lines the sections up about the ball, the middle one on it.
    void Reset();
    void OnFrame() override;

    const std::vector<engine::Ref<engine::Object>>& Sections() const { return _mountainSections; }
    int FirstSection() const { return _firstSection; }
    int MidSection() const { return _midSection; }
    int LastSection() const { return _lastSection; }

    int NumSections = 0;
    // 0 keeps the sections still in the world; 1 would carry them along with the ball.
    float ParallaxFactor = 0;

    template <engine::FieldListOf<FlyingLandscapeLayer> F>
    static void Describe(F&) {}

private:
    void MoveFirstSectionToFront(float ballX);
    int Next(int index) const { return index + 1 >= NumSections ? 0 : index + 1; }

    std::shared_ptr<engine::Template> _mountainSectionTemplate;
    std::vector<engine::Ref<engine::Object>> _mountainSections;
    int _firstSection = 0;
    int _lastSection = 0;
    int _midSection = 0;
    float _prevTumbixZ = 0;
    bool _settled = false; // the last look, with the ball at _prevTumbixZ, moved no section
    std::vector<std::vector<engine::Ref<engine::ParticleEffect>>> _emitters;
};

} // namespace squelbo
