#pragma once

#include "hill/ObstacleSpawnArea.h"
#include "monsters/ObstacleSpawner.h"

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace squelbo {

// Rows of monsters across a band of the hill at regular distances: the band is cut into equal
// sections and each section gets one random point per row, where every spawner places its group.
class ObstacleSpawnAreaRandom final : public ObstacleSpawnArea {
public:
    static constexpr float GapFromEdge = 1;

    void OnStart() override;
    void Initialise() override;
    void ResetForRun() override;
    void UpdateSpawning() override;
    // Fills the whole area from its start to its end, whatever the distances given.
    void TriggerRange(float start, float end) override;

    // Puts the band inside the hill and cuts it into sections; once, when the area first starts,
    // or as soon as it is built when the first reset comes before that.
    void FitBand();

    int DistBetweenSpawns() const;
    void SetDistBetweenSpawns(int metres) { _distBetweenSpawns = metres; }
    float CurrentTriggerPoint() const { return _currentTriggerPoint; }
    float WidthPerSection() const { return _widthPerSection; }

    std::vector<engine::Ref<ObstacleSpawner>> Spawners;
    float Length = 0;
    float LeftEdge = 0;
    float RightEdge = 0;
    bool PlaceRelativeToTumbix = false;
    float StartDistance = 0;
    float EndDistance = 0;
    int NumberOfSections = 0;

    template <engine::FieldListOf<ObstacleSpawnAreaRandom> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Spawners);
        ENGINE_FIELD(fields, Length);
        ENGINE_FIELD(fields, LeftEdge);
        ENGINE_FIELD(fields, RightEdge);
        ENGINE_FIELD(fields, PlaceRelativeToTumbix);
        ENGINE_FIELD(fields, StartDistance);
        ENGINE_FIELD(fields, EndDistance);
        ENGINE_FIELD(fields, NumberOfSections);
        ENGINE_FIELD(fields, _distBetweenSpawns);
    }

private:
    // A point beyond the horizon ends the area.
    void SetTriggerPoint(float value);
    bool CanSpawn() const { return _bandFitted && NumberOfSections >= 1; }
    float RowBaseX() const;
    engine::Vector3 SectionOffset(int section);

    int _distBetweenSpawns = -1;
    float _currentTriggerPoint = 0;
    float _widthPerSection = 0;
    bool _bandFitted = false;
};

} // namespace squelbo
