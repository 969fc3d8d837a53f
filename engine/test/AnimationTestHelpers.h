#pragma once

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/test/Harness.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::test {

// Registers the animation and particle types and adds the animation pass to the harness.
void InstallAnimation(Harness& harness);

// A clip made in code and added to the content store under its name; add curves to it.
std::shared_ptr<AnimationClip> AddClip(std::string name, float length, WrapMode wrap = WrapMode::Once);

struct StateView {
    std::string Name;
    bool Enabled = false;
    float Time = 0;
    float Speed = 1;
    int Layer = 0;
    WrapMode Wrap = WrapMode::Once;
};
std::vector<StateView> InspectStates(Animation& animation);

// Jumps the clip to its end and poses it there; a Once clip then stops, as at a natural end.
void FinishClip(Animation& animation, std::string_view name);

// Records every play, stop, clear and emission call of every effect while it lives.
class ParticleRecorder {
public:
    struct Entry {
        int Frame = 0;
        std::string Object;
        ParticleCall Call = ParticleCall::Play;
        int Alive = 0; // live particles right after the call
    };

    ParticleRecorder();
    ~ParticleRecorder();
    ParticleRecorder(const ParticleRecorder&) = delete;
    ParticleRecorder& operator=(const ParticleRecorder&) = delete;

    const std::vector<Entry>& Entries() const { return _entries; }
    int Count(ParticleCall call, std::string_view object = {}) const;

private:
    std::vector<Entry> _entries;
};

} // namespace engine::test
