#pragma once

#include "foundation/ManagedComponent.h"
#include "run/InGameController.h"

#include "engine/content/FieldList.h"
#include "engine/content/Template.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"
#include "engine/math/Matrix4x4.h"

#include <array>
#include <memory>

namespace engine {
class Object;
}

namespace squelbo {

// The hill's ground as a treadmill: twelve 5 m sections in a row, the rearmost jumping 60 m
// ahead once the avalanche's front has passed it, so a hill of any length needs only twelve.
// With a hill bottom a 20 m end section follows the foremost and the recycling stops once it
// reaches the hill's end. Optional side edges keep pace with the sections.
class HillSectionManager final : public ManagedComponent {
public:
    static constexpr int NumSectionsAlong = 12;
    static constexpr int NumEdges = 2;
    static constexpr float SectionLength = 5;
    static constexpr float SectionHalfLength = 2.5f;
    static constexpr float EndSectionLength = 20;
    static constexpr float EndSectionDistToPivot = 2.5f;

    static HillSectionManager* Instance() { return _instance.Get(); }

    // The z of section slot 0 at a reset: in a mode with a bottom the rows are laid so that one
    // far end falls exactly at length - 20, where the end section begins; a hill shorter than
    // the whole treadmill starts further back and the first moves bring it into place.
    static float FirstRowOffset(float length, bool hasBottom);

    void ResetForRun() override;
    void OnFrame() override;
    void OnDestroy() override;
    // Nothing calls it; it destroys the treadmill with its pieces.
    void Unload();

    // None for a piece whose template is missing.
    engine::Object* Section(int slot) const { return _mainSections[static_cast<std::size_t>(slot)].Get(); }
    engine::Object* EndSection() const { return _endSection.Get(); }
    // Side 0 is the left, 1 the right.
    engine::Object* Edge(int row, int side) const;
    engine::Object* EndEdge(int side) const { return _endEdges[static_cast<std::size_t>(side)].Get(); }
    int BottomRow() const { return _bottomRow; }
    int TopRow() const { return _topRow; }
    bool HillHasEdges() const { return _hillHasEdges; }

    std::shared_ptr<engine::Template> MainSectionTemplate;
    std::shared_ptr<engine::Template> EndSectionTemplate;
    std::shared_ptr<engine::Template> LeftEdgeTemplate;
    std::shared_ptr<engine::Template> LeftEndEdgeTemplate;
    std::shared_ptr<engine::Template> RightEdgeTemplate;
    std::shared_ptr<engine::Template> RightEndEdgeTemplate;

    template <engine::FieldListOf<HillSectionManager> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, MainSectionTemplate);
        ENGINE_FIELD(fields, EndSectionTemplate);
        ENGINE_FIELD(fields, LeftEdgeTemplate);
        ENGINE_FIELD(fields, LeftEndEdgeTemplate);
        ENGINE_FIELD(fields, RightEdgeTemplate);
        ENGINE_FIELD(fields, RightEndEdgeTemplate);
    }

protected:
    void OnAwake() override;
    bool DoInitialise() override;

private:
    using Pieces = std::array<engine::Ref<engine::Object>, NumSectionsAlong>;

    static float HillHalfWidth();
    // The end section has reached the hill's end: no more moves this run.
    bool Finished() const;
    void OnInGameStateChanged(InGameController::State state);
    engine::Ref<engine::Object> Build(const engine::Template& source, std::string name);
    // True when it cloned the next piece of the row. A missing template counts the whole row as
    // built, with one error when the field is named (the required pieces).
    bool BuildNext(Pieces& pieces, int& built, const std::shared_ptr<engine::Template>& source, const char* field,
                   const char* nameFormat);
    void ReportMissing(const char* field);
    void ResetGrid();
    void PlaceEndSection(const engine::Matrix4x4& toManager);
    void MoveRearmostRow();

    Pieces _mainSections;
    engine::Ref<engine::Object> _endSection;
    // By row, one array a side: 0 left, 1 right.
    std::array<Pieces, NumEdges> _edges;
    std::array<engine::Ref<engine::Object>, NumEdges> _endEdges;
    // Each section's z, so the frame's test reads no transform.
    std::array<float, NumSectionsAlong> _sectionZ{};
    // The edge rows move with the section rows, so one pair of slots serves both.
    int _bottomRow = 0;
    int _topRow = NumSectionsAlong - 1;
    bool _hillHasEdges = false;
    bool _hasBottom = true;
    float _length = 0;
    float _halfWidth = 0;

    int _sectionsBuilt = 0;
    bool _endSectionBuilt = false;
    std::array<int, NumEdges> _edgesBuilt{};
    engine::ScopedConnection _stateChanged;

    static inline engine::InstanceSlot<HillSectionManager> _instance{
        {engine::SecondInstance::Replace, engine::LogLevel::Error, "More than one instance of HillSectionManager"}};
};

} // namespace squelbo
