#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/content/FieldList.h"
#include "engine/content/StringMap.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnimatorStateEntry {
    std::string Name;
    std::shared_ptr<AnimationClip> Clip;

    template <engine::FieldListOf<AnimatorStateEntry> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Name);
        ENGINE_FIELD(fields, Clip);
    }
};

// Moves from `From` (a state name, or "Any") to `To` when the bool parameter has `Value`.
struct AnimatorTransition {
    std::string From;
    std::string To;
    std::string Parameter;
    bool Value = true;

    template <engine::FieldListOf<AnimatorTransition> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, From);
        ENGINE_FIELD(fields, To);
        ENGINE_FIELD(fields, Parameter);
        ENGINE_FIELD(fields, Value);
    }
};

// A small state machine over clips: each state plays one clip; transitions fire on bool
// parameters and are checked in the animation pass, at most one per pass.
class Animator : public Component {
public:
    std::vector<AnimatorStateEntry> States;
    std::vector<AnimatorTransition> Transitions;
    std::string DefaultState;

    template <engine::FieldListOf<Animator> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, States);
        ENGINE_FIELD(fields, Transitions);
        ENGINE_FIELD(fields, DefaultState);
    }

    void SetBool(std::string_view parameter, bool value);
    // False for parameters never set.
    bool GetBool(std::string_view parameter) const;
    // "" before the first state is entered.
    const std::string& CurrentState() const { return _current; }
    // Enters the state now, restarting its clip.
    bool Enter(std::string_view state);

    // Visits the enabled animators with a clip playing or a transition that may be due.
    static void StepAll(float deltaTime);
    void Step(float deltaTime);

    Animator();
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    ~Animator() override;

private:
    void Build();
    const AnimatorTransition* Due() const;

    ClipPlayer _player;
    StringMap<bool> _parameters;
    std::vector<std::string> _stateNames;
    std::string _current;
    bool _built = false;
    std::uint64_t _enableOrder = 0; // in the pass's list while enabled; 0 otherwise
};

} // namespace engine
