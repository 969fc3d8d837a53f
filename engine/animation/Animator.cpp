#include "engine/animation/Animator.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/PassList.h"
#include "engine/core/StaticReset.h"

#include <algorithm>

namespace engine {
namespace {

struct Statics {
    PassList<Animator> Enabled;
    std::vector<Animator*> Snapshot;
};

Statics& GetStatics() {
    static Statics statics;
    static StaticResetFunction reset([] { GetStatics().Enabled.Clear(); });
    return statics;
}

} // namespace

Animator::~Animator() { GetStatics().Enabled.Remove(this); }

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
    _player.StopAll();
    if (AnimationState* clip = _player.Find(state)) {
        _player.Play(*clip, PlayMode::StopAll);
    }
    return true;
}

const AnimatorTransition* Animator::Due() const {
    for (const AnimatorTransition& transition : Transitions) {
        const bool from = transition.From == _current || (transition.From == "Any" && transition.To != _current);
        if (from && GetBool(transition.Parameter) == transition.Value &&
            std::find(_stateNames.begin(), _stateNames.end(), transition.To) != _stateNames.end()) {
            return &transition;
        }
    }
    return nullptr;
}

void Animator::StepAll(float deltaTime) {
    Statics& statics = GetStatics();
    std::vector<Animator*> snapshot = std::move(statics.Snapshot);
    statics.Enabled.Snapshot(snapshot);
    for (Animator* animator : snapshot) {
        if (animator->IsActiveAndEnabled() && !animator->IsPendingDestroy() &&
            !animator->GetObject().IsPendingDestroy()) {
            animator->Step(deltaTime);
        }
    }
    statics.Snapshot = std::move(snapshot);
}

void Animator::Step(float deltaTime) {
    if (const AnimatorTransition* transition = Due()) {
        Enter(transition->To);
    }
    _player.Step(GetObject(), deltaTime, true);
}

void Animator::OnCreate() { Build(); }

void Animator::OnEnable() {
    GetStatics().Enabled.Add(this);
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
    GetStatics().Enabled.Remove(this);
}

} // namespace engine
