/*
 * Runs a state machine whose states each name a clip and whose transitions fire on bool
 * parameters. Build turns the described states into names and player entries, Enter switches the
 * current state and its clip, and Due picks the transition a pass will take. StepAll drives the
 * pass over one shared list; an idle animator drops out of it and is put back by SetBool or by its
 * player starting or queuing a clip.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/PlayingList.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/StaticReset.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

PlayingList<Animator>& Playing() {
    static PlayingList<Animator> playing;
    static StaticResetFunction reset([] { Playing().Clear(); });
    return playing;
}

} // namespace

Animator::Animator() {
    // Reads _enableOrder when called, not here, so the wake carries the order of the current
    // enable.
    _player.SetWake([this] { Playing().Wake(this, _enableOrder); });
}

Animator::~Animator() { Playing().Disable(_enableOrder); }

void Animator::Build() {
    if (_built) {
        return;
    }
    _built = true;
    for (const AnimatorStateEntry& entry : States) {
        if (std::find(_stateNames.begin(), _stateNames.end(), entry.Name) != _stateNames.end()) {
            Logger::Instance().Write(LogLevel::Error, "Animator: state '" + entry.Name + "' defined twice; the first is kept",
                                     GetObject().Name());
            continue;
        }
        // The name is recorded before the clip is checked, so a state without a clip can still be
        // entered; it just plays nothing.
        _stateNames.push_back(entry.Name);
        if (entry.Clip == nullptr) {
            Logger::Instance().Write(LogLevel::Error, "Animator: state '" + entry.Name + "' has no clip",
                                     GetObject().Name());
            continue;
        }
        _player.Add(entry.Clip, entry.Name);
    }
    const auto known = [this](const std::string& name) {
        return std::find(_stateNames.begin(), _stateNames.end(), name) != _stateNames.end();
    };
    for (const AnimatorTransition& transition : Transitions) {
        if ((transition.From != "Any" && !known(transition.From)) || !known(transition.To)) {
            Logger::Instance().Write(LogLevel::Error,
                                     "Animator: transition '" + transition.From + "' -> '" + transition.To +
                                         "' names an unknown state and is ignored",
                                     GetObject().Name());
        }
    }
}

void Animator::SetBool(std::string_view parameter, bool value) {
    const auto found = _parameters.find(parameter);
    if (found != _parameters.end()) {
        found->second = value;
    } else {
        _parameters.emplace(std::string(parameter), value);
    }
    // A transition may be due now.
    Playing().Wake(this, _enableOrder);
}

bool Animator::GetBool(std::string_view parameter) const {
    const auto found = _parameters.find(parameter);
    return found != _parameters.end() && found->second;
}

bool Animator::Enter(std::string_view state) {
    Build();
    if (std::find(_stateNames.begin(), _stateNames.end(), state) == _stateNames.end()) {
        Logger::Instance().Write(LogLevel::Warning, "Animator: no state named '" + std::string(state) + "'",
                                 GetObject().Name());
        return false;
    }
    _current = std::string(state);
    // Stopping first is what restarts the clip on re-entry: Play rewinds only a state that is not
    // enabled.
    _player.StopAll();
    if (AnimationState* clip = _player.Find(state)) {
        _player.Play(*clip, PlayMode::StopAll);
    }
    return true;
}

// The first match in list order wins. A parameter never set reads as false, so a transition with
// Value false can be due from the start.
const AnimatorTransition* Animator::Due() const {
    for (const AnimatorTransition& transition : Transitions) {
        // "Any" leaves out the state already current; otherwise a held parameter would enter the
        // target again on each pass and its clip would never get past the start.
        const bool from = transition.From == _current || (transition.From == "Any" && transition.To != _current);
        if (from && GetBool(transition.Parameter) == transition.Value &&
            std::find(_stateNames.begin(), _stateNames.end(), transition.To) != _stateNames.end()) {
            return &transition;
        }
    }
    return nullptr;
}

void Animator::StepAll(float deltaTime) {
    Playing().Visit([deltaTime](Animator& animator) {
        if (animator.IsActiveAndEnabled() && !animator.IsPendingDestroy() &&
            !animator.GetObject().IsPendingDestroy()) {
            animator.Step(deltaTime);
        }
        // Idle with no transition due, it has nothing to do until a parameter or state changes.
        return animator._player.Busy() || animator.Due() != nullptr;
    });
}

void Animator::Step(float deltaTime) {
    // The transition is taken before the player advances, so the new clip already moves by
    // deltaTime in this pass.
    if (const AnimatorTransition* transition = Due()) {
        Enter(transition->To);
    }
    _player.Step(GetObject(), deltaTime, true);
}

void Animator::OnCreate() { Build(); }

void Animator::OnEnable() {
    // The order must be taken before Enter, because playing a clip calls the wake function, which
    // passes _enableOrder on.
    _enableOrder = Playing().Enable();
    Playing().Wake(this, _enableOrder);
    Build();
    if (!DefaultState.empty()) {
        Enter(DefaultState);
    } else if (!_stateNames.empty()) {
        Enter(_stateNames.front());
    }
}

void Animator::OnDisable() {
    _player.StopAll();
    _current.clear();
    // Zeroing the order here means a destructor that runs after a disable passes 0, not an order
    // already given back.
    Playing().Disable(std::exchange(_enableOrder, 0));
}

} // namespace engine
