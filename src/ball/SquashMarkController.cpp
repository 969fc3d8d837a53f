/*
 * Keeps a fixed pool of SquashMark clones on the ball, one per entry in MarkRotations, and reuses
 * them for the whole run. OnCreate builds the pool hidden, or leaves it empty when CanMakeMarks
 * refuses, and the other methods then find nothing to do. AddMark shifts the look of each layer
 * down and redraws the front one; LoseTopLayer and ResetAllSquashMarks only hide marks.
 */
#include "ball/SquashMarkController.h"

#include "ball/SquashMark.h"
#include "ball/Tumbix.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"

#include <string>

namespace squelbo {

void SquashMarkController::OnCreate() {
    _parentTumbix = GetComponent<Tumbix>();
    if (!CanMakeMarks()) {
        return;
    }
    engine::World& world = engine::World::Current();
    _squashMarks.reserve(MarkRotations.size());
    for (std::size_t layer = 0; layer < MarkRotations.size(); ++layer) {
        engine::Object* clone = world.Clone(*SquashMarkTemplate->Root(), &GetObject()).Get();
        SquashMark* mark = clone->GetComponent<SquashMark>();
        if (mark == nullptr) {
            mark = clone->AddComponent<SquashMark>().Get();
        }
        mark->SetTexture(GenericMarkTetxure);
        // No mark shows before the first squash.
        mark->TurnOff();
        _squashMarks.emplace_back(mark);
    }
}

// Without rotations or a template to draw with, the ball wears no marks.
bool SquashMarkController::CanMakeMarks() const {
    const std::string where = "SquashMarkController in '" + GetObject().SceneName() + "': ";
    const auto error = [this](const std::string& message) {
        engine::Logger::Instance().Write(engine::LogLevel::Error, message, GetObject().Name());
    };
    if (MarkRotations.empty()) {
        error(where + "_MarkRotations is empty; the ball wears no squash marks");
        return false;
    }
    if (SquashMarkTemplate == nullptr || SquashMarkTemplate->Root() == nullptr) {
        error(where + "_SquashMarkTemplate is missing; the ball wears no squash marks");
        return false;
    }
    // SquashMark takes its material from the same search, so without a renderer it would have
    // nothing to colour.
    if (SquashMarkTemplate->Root()->GetComponentInChildren<engine::Renderer>(true) == nullptr) {
        error(where + "_SquashMarkTemplate '" + SquashMarkTemplate->Path() +
              "' has no renderer; the ball wears no squash marks");
        return false;
    }
    return true;
}

void SquashMarkController::AddMark(const engine::Quaternion& ballRotation, ObstacleMould& monster) {
    // An empty pool must stop here, since size() - 1 is unsigned and would wrap round.
    if (_squashMarks.empty()) {
        return;
    }
    // Runs from the bottom up so that each mark is copied before it is overwritten: with three
    // layers, 1 goes to 2, then 0 to 1.
    for (std::size_t layer = _squashMarks.size() - 1; layer > 0; --layer) {
        _squashMarks[layer]->SetFrom(*_squashMarks[layer - 1]);
    }
    // Stepped before use: after a reset, three rotations are taken in the order 1, 2, 0.
    IncramentIndex(_nextTargetRotation);
    const engine::Vector3& target = MarkRotations[static_cast<std::size_t>(_nextTargetRotation)];
    _squashMarks.front()->Appear(ballRotation, monster, engine::Quaternion::Euler(target));
}

// A lone mark stays on the ball.
SquashMark* SquashMarkController::LoseTopLayer() {
    SquashMark* newest = nullptr;
    for (const engine::Ref<SquashMark>& mark : _squashMarks) {
        if (!mark || !mark->Showing()) {
            continue;
        }
        if (newest == nullptr) {
            newest = mark.Get();
            continue;
        }
        // Reached only at a second showing mark, which proves that another stays. Turning off
        // keeps the colour, which the caller reads for its particles.
        newest->TurnOff();
        return newest;
    }
    return nullptr;
}

void SquashMarkController::ResetAllSquashMarks() {
    _nextTargetRotation = 0;
    for (const engine::Ref<SquashMark>& mark : _squashMarks) {
        if (mark) {
            mark->TurnOff();
        }
    }
}

// With three marks, 0 steps to 1 and 2 wraps to 0.
void SquashMarkController::IncramentIndex(int& index) const { index = index + 1 >= MaxMarks() ? 0 : index + 1; }

void SquashMarkController::DecramentIndex(int& index) const { index = index <= 0 ? MaxMarks() - 1 : index - 1; }

} // namespace squelbo
