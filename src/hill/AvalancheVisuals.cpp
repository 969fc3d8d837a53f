/*
 * Drives the avalanche's look each frame from the current HillCollapser. OnCreate gathers the
 * roller's animation state, the particle effects and the materials once; OnFrame then passes the
 * front's state, speed and level on to them. For colour, ChooseColour picks a record, SetTarget
 * starts the change and Blend carries it through a flash over the following frames. Targets are
 * kept as pointers to the colour fields and into MonsterLoveLevelColours, so that vector must not
 * be resized while one is in use.
 */
#include "hill/AvalancheVisuals.h"

#include "content/GameModeType.h"
#include "hill/HillCollapser.h"
#include "run/CurrentGameMode.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationState.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/text/Format.h"

#include <algorithm>

namespace squelbo {
namespace {

constexpr const char* SaturationProperty = "_Saturation";
// Levels index the colours directly, from 0 to MaxLevel.
constexpr std::size_t LevelColoursWanted = HillCollapser::MaxLevel + 1;

float Clamp01(float value) { return std::min(std::max(value, 0.0f), 1.0f); }

} // namespace

void AvalancheVisuals::OnCreate() {
    FindRollerState();
    // Must come before FindMaterials, which walks _particles.
    for (engine::ParticleEffect* effect : GetObject().GetComponentsInChildren<engine::ParticleEffect>(true)) {
        _particles.emplace_back(effect);
    }
    FindMaterials();
    if (MonsterLoveLevelColours.size() < LevelColoursWanted) {
        engine::LogError(engine::Format("AvalancheVisuals {0} has {1} _MonsterLoveLevelColours for {2} levels; the levels "
                                        "beyond them take _MonsterLoveFinalColour",
                                        GetObject().Name(), MonsterLoveLevelColours.size(), LevelColoursWanted));
    }
    _currentColour = StandardColour;
}

// On failure _rollerAnimState stays null and OnFrame leaves out the roller, while the rest of the
// look still runs.
void AvalancheVisuals::FindRollerState() {
    engine::Animation* roller = RollerAnimation.Get();
    if (roller == nullptr || roller->DefaultClip == nullptr) {
        engine::LogError(engine::Format("AvalancheVisuals {0} needs a _RollerAnimation with a default clip", GetObject().Name()));
        return;
    }
    _rollerAnimState = roller->State(roller->DefaultClip->ClipName());
}

// Each renderer's own copy, so one avalanche's colour and scroll are its own.
void AvalancheVisuals::FindMaterials() {
    for (engine::Renderer* renderer : GetObject().GetComponentsInChildren<engine::Renderer>(true)) {
        const std::shared_ptr<engine::Material> shared = renderer->SharedMaterial();
        // Tested on the shared material, so a renderer without the property is not asked here for
        // its own copy.
        if (shared != nullptr && shared->HasProperty(SaturationProperty, engine::ShaderPropertyKind::Colour)) {
            _materialsToColour.push_back(renderer->Material());
        }
    }
    for (const engine::Ref<engine::ParticleEffect>& effect : _particles) {
        engine::Material* material = effect->OwnMaterial();
        if (material != nullptr && material->HasProperty(SaturationProperty, engine::ShaderPropertyKind::Colour)) {
            _materialsToColour.push_back(effect->Material);
        }
    }
    for (const engine::Ref<engine::Renderer>& renderer : RenderersToScroll) {
        if (renderer) {
            _materialsToScroll.push_back(renderer->Material());
        }
    }
}

void AvalancheVisuals::OnFrame() {
    const HillCollapser* avalanche = HillCollapser::Instance();
    if (avalanche == nullptr) {
        return;
    }
    const bool stopped = avalanche->Stopped();
    // A moving front never drops below the minimum: with speeds 0.5 to 2 and a normalised speed of
    // 0.4 the roller runs at 1.1. Only a stopped front gives 0.
    const float rollerSpeed =
        stopped ? 0.0f : RollerSpeedMin + (RollerSpeedMax - RollerSpeedMin) * Clamp01(avalanche->NormalisedSpeed);
    RunParticles(avalanche->CurrentState() != HillCollapser::State::WaitingToRoll);
    if (_rollerAnimState != nullptr) {
        if (!_rollerAnimState->Enabled()) {
            RollerAnimation->Play(_rollerAnimState->Name());
        }
        _rollerAnimState->SetSpeed(rollerSpeed);
    }
    const float deltaTime = engine::Time::DeltaTime();
    // This relies on the order of the State values: those after Rolling take the final colour.
    ChooseColour(avalanche->Level, avalanche->CurrentState() > HillCollapser::State::Rolling);
    Blend(deltaTime);
    Scroll(deltaTime * rollerSpeed * UV_Roller_SpeedRatio);
}

// Emission is switched only on a change: switching it drops the fraction of a particle owed.
void AvalancheVisuals::RunParticles(bool rolling) {
    for (const engine::Ref<engine::ParticleEffect>& ref : _particles) {
        engine::ParticleEffect* effect = ref.Get();
        if (effect == nullptr) {
            continue;
        }
        if (effect->EmissionEnabled() != rolling) {
            effect->SetEmissionEnabled(rolling);
        }
        if (rolling) {
            effect->Play();
        } else if (effect->AliveCount() > 0) {
            effect->Clear();
        }
    }
}

// Called every frame. The two levels are kept only to tell a rise from a fall when Blend picks the
// flash.
void AvalancheVisuals::ChooseColour(int level, bool pastRolling) {
    if (CurrentGameMode::Type() != GameModeType::MonsterLove) {
        SetTarget(StandardColour);
        return;
    }
    if (!pastRolling && level >= 0 && static_cast<std::size_t>(level) < MonsterLoveLevelColours.size()) {
        if (level != _targetColourLevel) {
            _lastColourLevel = _targetColourLevel;
            _targetColourLevel = level;
        }
        SetTarget(MonsterLoveLevelColours[static_cast<std::size_t>(level)]);
        return;
    }
    SetTarget(MonsterLoveFinalColour);
    // Equal levels make Blend use the bad flash for the change to the final colour.
    _lastColourLevel = HillCollapser::StartLevel;
    _targetColourLevel = HillCollapser::StartLevel;
}

void AvalancheVisuals::SetTarget(const AvalancheColour& colour) {
    // The same record again is no change, so the call made each frame does not restart a running
    // blend.
    if (_targetColour == &colour) {
        return;
    }
    const bool first = _targetColour == nullptr;
    _lastColour = _targetColour;
    _targetColour = &colour;
    // The first colour has nothing to blend from, and an animation time of 0 would be a divisor in
    // Blend.
    if (first || ColourAnimTime <= 0) {
        _colourChangeTime = 0;
        Show(colour);
        return;
    }
    _colourChangeTime = ColourAnimTime;
}

void AvalancheVisuals::Blend(float deltaTime) {
    if (_colourChangeTime <= 0 || _targetColour == nullptr || _lastColour == nullptr) {
        return;
    }
    _colourChangeTime -= deltaTime;
    // q runs from 0 to 1 as the time left runs out. With an animation time of 2, 1.5 left gives q
    // = 0.25, halfway from the old colour to the flash; 0.5 left gives 0.75, halfway from the
    // flash to the target. The clamp makes the last step land exactly on the target.
    const float q = Clamp01(1 - _colourChangeTime / ColourAnimTime);
    const AvalancheColour& flash = _targetColourLevel > _lastColourLevel ? FlashColourGood : FlashColourBad;
    Show(q < 0.5f ? AvalancheColour::Lerp(*_lastColour, flash, 2 * q) : AvalancheColour::Lerp(flash, *_targetColour, 2 * q - 1));
}

void AvalancheVisuals::Show(const AvalancheColour& colour) {
    _currentColour = colour;
    for (const std::shared_ptr<engine::Material>& material : _materialsToColour) {
        colour.UseOnMaterial(*material);
    }
}

void AvalancheVisuals::Scroll(float amount) {
    for (const std::shared_ptr<engine::Material>& material : _materialsToScroll) {
        engine::Vector2 offset = material->MainTextureOffset();
        offset.y += amount;
        // Taking off a whole texture length keeps the offset small, so 0.9 + 0.3 becomes 0.2; a
        // repeating texture looks the same there.
        if (offset.y > 1) {
            offset.y -= 1;
        }
        material->SetMainTextureOffset(offset);
    }
}

} // namespace squelbo
