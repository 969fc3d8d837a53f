/*
 * Builds a ring of ground pieces during loading, lays it out at each reset and recycles it while
 * the avalanche advances. DoInitialise is called repeatedly until it returns true, ResetGrid then
 * gives every slot a z, and OnFrame moves the rearmost row when the front has passed it. Pieces
 * never change slots: _bottomRow and _topRow travel round the ring instead, and _sectionZ holds
 * the positions that decisions are based on. The end section and its edges are placed again after
 * each move, relative to the foremost row.
 */
#include "hill/HillSectionManager.h"

#include "ball/Tumbix.h"
#include "content/HillDefinition.h"
#include "foundation/LegacyEngine.h"
#include "hill/CurrentHill.h"
#include "hill/HillCollapser.h"
#include "run/CurrentGameMode.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/text/Format.h"

#include <cmath>
#include <string>

namespace squelbo {
namespace {

// The slot that gets FirstRowOffset's z, with six rows behind it and five ahead.
constexpr int MiddleRow = HillSectionManager::NumSectionsAlong / 2;
constexpr float TreadmillLength = HillSectionManager::NumSectionsAlong * HillSectionManager::SectionLength;

int NextRow(int row) { return row + 1 == HillSectionManager::NumSectionsAlong ? 0 : row + 1; }

// Positions are world positions; the pieces are the manager's children, so one inverse of the
// manager's matrix serves every piece a move places.
void Place(const engine::Ref<engine::Object>& piece, const engine::Matrix4x4& worldToManager, float x, float z) {
    // A piece whose template was missing is an empty reference and is skipped, so callers need not
    // know what was built.
    if (engine::Object* object = piece.Get()) {
        object->GetTransform().SetLocalPosition(worldToManager.MultiplyPoint3x4({x, 0, z}));
    }
}

} // namespace

float HillSectionManager::FirstRowOffset(float length, bool hasBottom) {
    if (!hasBottom) {
        return SectionHalfLength;
    }
    // Real, and floored towards minus infinity for a locked hill's length 0.
    const float fit = (length - EndSectionLength) / SectionLength;
    // Length 203 gives fit 36.6 and whole 36, so the offset is 0.6 * 5 - 2.5 = 0.5. The foremost
    // row then ends at 28, and 31 moves of 5 m bring it to 183, exactly 20 short of the end.
    const float whole = std::floor(fit);
    // For fewer than twelve whole sections this makes the foremost row start 35 m short of the end
    // section's place. Length 50 gives an offset of -32.5 and a far end at -5, seven moves from
    // 30.
    const float shortfall = whole < NumSectionsAlong ? (NumSectionsAlong - whole) * SectionLength : 0.0f;
    return (fit - whole) * SectionLength - shortfall - SectionHalfLength;
}

void HillSectionManager::OnAwake() {
    _instance.Register(*this);
    _stateChanged = InGameController::StateChanged.SubscribeScoped(
        [this](InGameController::State state) { OnInGameStateChanged(state); });
}

void HillSectionManager::OnDestroy() {
    _stateChanged = {};
    _instance.Clear(*this);
}

void HillSectionManager::Unload() { engine::World::Current().Destroy(&GetObject()); }

engine::Object* HillSectionManager::Edge(int row, int side) const {
    // Stored by side first, the reverse of the argument order. Neither index is checked, so row
    // must be 0 to 11 and side 0 or 1.
    return _edges[static_cast<std::size_t>(side)][static_cast<std::size_t>(row)].Get();
}

float HillSectionManager::HillHalfWidth() {
    const CurrentHill* hill = CurrentHill::Instance();
    const HillDefinition* definition = hill != nullptr ? hill->Definition() : nullptr;
    return definition != nullptr ? definition->HillHalfWidth : 0.0f;
}

// One clone a call, so the loading screen keeps drawing between them.
bool HillSectionManager::DoInitialise() {
    if (BuildNext(_mainSections, _sectionsBuilt, MainSectionTemplate, "_MainSectionTemplate", "Section{0}-")) {
        return false;
    }
    if (!_endSectionBuilt) {
        // Marked before the template is looked at, so a missing one is reported once and loading
        // carries on to the edges.
        _endSectionBuilt = true;
        if (EndSectionTemplate != nullptr) {
            _endSection = Build(*EndSectionTemplate, "EndSection");
            return false;
        }
        ReportMissing("_EndSectionTemplate");
    }
    // A hill without a width gets no edges, and _hillHasEdges stays false so that later moves skip
    // them.
    if (HillHalfWidth() <= 0) {
        return true;
    }
    // The left row is completed before the right one starts, because a successful left clone ends
    // the test.
    if (BuildNext(_edges[0], _edgesBuilt[0], LeftEdgeTemplate, nullptr, "Edge Left-{0}") ||
        BuildNext(_edges[1], _edgesBuilt[1], RightEdgeTemplate, nullptr, "Edge-Right-{0}")) {
        return false;
    }
    if (LeftEndEdgeTemplate != nullptr && !_endEdges[0]) {
        _endEdges[0] = Build(*LeftEndEdgeTemplate, "EndEdge-Left");
    }
    if (RightEndEdgeTemplate != nullptr && !_endEdges[1]) {
        _endEdges[1] = Build(*RightEndEdgeTemplate, "EndEdge-Right");
    }
    _hillHasEdges = true;
    return true;
}

bool HillSectionManager::BuildNext(Pieces& pieces, int& built, const std::shared_ptr<engine::Template>& source,
                                   const char* field, const char* nameFormat) {
    if (built >= NumSectionsAlong) {
        return false;
    }
    if (source == nullptr) {
        // A missing optional template leaves its side bare; a missing required one would
        // otherwise hold the hill in loading for ever.
        if (field != nullptr) {
            ReportMissing(field);
        }
        built = NumSectionsAlong;
        return false;
    }
    // The slot counts as built even if Build returns nothing for a template without a root;
    // otherwise loading would never finish.
    pieces[static_cast<std::size_t>(built)] = Build(*source, engine::Format(nameFormat, built));
    ++built;
    return true;
}

engine::Ref<engine::Object> HillSectionManager::Build(const engine::Template& source, std::string name) {
    const engine::Object* root = source.Root();
    if (root == nullptr) {
        return {};
    }
    // Cloned under the manager, which Place relies on when it sets local positions.
    engine::Ref<engine::Object> clone = engine::World::Current().Clone(*root, &GetObject());
    clone->SetName(std::move(name));
    return clone;
}

void HillSectionManager::ReportMissing(const char* field) {
    engine::LogError(engine::Format("HillSectionManager on {0} in scene \"{1}\" has no {2}; the hill goes on without it",
                                    GetObject().Name(), GetObject().SceneName(), field));
}

void HillSectionManager::ResetForRun() { ResetGrid(); }

// Lays every row out from scratch, so it does not matter how far the ring had turned in the last
// run.
void HillSectionManager::ResetGrid() {
    const CurrentHill* hill = CurrentHill::Instance();
    _length = hill != nullptr ? hill->Length() : 0.0f;
    _hasBottom = CurrentGameMode::HasBottom();
    _halfWidth = HillHalfWidth();
    const float offset = FirstRowOffset(_length, _hasBottom);
    const engine::Matrix4x4 toManager = GetTransform().WorldToLocal();
    for (int row = 0; row < NumSectionsAlong; ++row) {
        const auto slot = static_cast<std::size_t>(row);
        _sectionZ[slot] = offset + static_cast<float>(row - MiddleRow) * SectionLength;
        Place(_mainSections[slot], toManager, 0, _sectionZ[slot]);
        if (_hillHasEdges) {
            Place(_edges[0][slot], toManager, -_halfWidth, _sectionZ[slot]);
            Place(_edges[1][slot], toManager, _halfWidth, _sectionZ[slot]);
        }
    }
    // Slot order is row order again, and _topRow has to be right before the end section is placed
    // from it.
    _bottomRow = 0;
    _topRow = NumSectionsAlong - 1;
    PlaceEndSection(toManager);
}

void HillSectionManager::PlaceEndSection(const engine::Matrix4x4& toManager) {
    // One section length beyond the foremost centre: with that centre at 180.5 the pivot is at
    // 185.5, and the piece covers 183 to 203.
    const float z = _sectionZ[static_cast<std::size_t>(_topRow)] + SectionLength;
    Place(_endSection, toManager, 0, z);
    if (_hillHasEdges) {
        Place(_endEdges[0], toManager, -_halfWidth, z);
        Place(_endEdges[1], toManager, _halfWidth, z);
    }
}

// True once the end section's far edge is at the hill's length or beyond: 180.5 + 2.5 + 20 - 203
// is 0. Without a bottom the treadmill runs on for the whole run.
bool HillSectionManager::Finished() const {
    return _hasBottom &&
           _sectionZ[static_cast<std::size_t>(_topRow)] + SectionHalfLength + EndSectionLength - _length >= 0;
}

void HillSectionManager::OnFrame() {
    if (const InGameController* run = InGameController::Instance(); run != nullptr && run->Paused) {
        return;
    }
    if (const Tumbix* ball = Tumbix::Instance(); ball != nullptr && ball->IsInAvalanche()) {
        return;
    }
    const HillCollapser* avalanche = HillCollapser::Instance();
    if (avalanche == nullptr || Finished()) {
        return;
    }
    // At most one row moves in a frame; if the front leaps several sections, the following frames
    // catch up. Before the avalanche's first reset its front is at the lowest float, so nothing
    // moves.
    if (avalanche->PointOfCollapse > _sectionZ[static_cast<std::size_t>(_bottomRow)] + SectionHalfLength) {
        MoveRearmostRow();
    }
}

void HillSectionManager::MoveRearmostRow() {
    const auto slot = static_cast<std::size_t>(_bottomRow);
    const engine::Matrix4x4 toManager = GetTransform().WorldToLocal();
    // The rearmost row lands one section beyond the foremost: with rows from -27.5 to 27.5, slot 0
    // goes to 32.5.
    _sectionZ[slot] += TreadmillLength;
    Place(_mainSections[slot], toManager, 0, _sectionZ[slot]);
    if (_hillHasEdges) {
        Place(_edges[0][slot], toManager, -_halfWidth, _sectionZ[slot]);
        Place(_edges[1][slot], toManager, _halfWidth, _sectionZ[slot]);
    }
    // Both markers advance together, so after the first move slot 1 is rearmost and slot 0
    // foremost. The end section is placed afterwards because it follows the new _topRow.
    _bottomRow = NextRow(_bottomRow);
    _topRow = NextRow(_topRow);
    PlaceEndSection(toManager);
}

void HillSectionManager::OnInGameStateChanged(InGameController::State state) {
    switch (state) {
    // Brings back the ground that a flight in the previous run switched off.
    case InGameController::State::ResettingForRun: LegacyEngine::SetActiveRecursively(GetObject(), true); break;
    // The flight leaves the hill behind for its own scenery. A run the avalanche ended keeps its
    // hill through the results, since the game-over camera still looks at it.
    case InGameController::State::Flying: LegacyEngine::SetActiveRecursively(GetObject(), false); break;
    default: break;
    }
}

} // namespace squelbo
