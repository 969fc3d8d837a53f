#pragma once

#include "foundation/ManagedComponent.h"

#include "engine/content/FieldList.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"

#include <vector>

namespace squelbo {

// The zoom level the ball's radius calls for: level i holds radii up to entry i, the level
// above the last entry every bigger one. A change of level is announced, one level a frame,
// so that the camera, the zoom sound and the shrink's rings follow.
class ZoomLevel final : public ManagedComponent {
public:
    // The new level, and whether it zooms out.
    static inline engine::Event<int, bool> NewZoomLevelEvent;

    static ZoomLevel* Instance() { return _instance.Get(); }

    void OnFrame() override;
    void OnDestroy() override;
    void ResetForRun() override;

    int CurrentZoomLevel() const { return _currentZoomLevel; }
    // The largest float at the top level; minus it at level 0.
    float CurrentMaxRadius() const;
    float CurrentMinRadius() const;
    int TotalLevels() const { return static_cast<int>(MaxRadiusPerZoom.size()) + 1; }
    // Straight to the top level, which it then keeps until the next run.
    void ForceMaxZoom();

    // Metres, ascending.
    std::vector<float> MaxRadiusPerZoom;

    template <engine::FieldListOf<ZoomLevel> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, MaxRadiusPerZoom);
    }

protected:
    void OnAwake() override;

private:
    void CheckRadii();
    int Entries() const { return static_cast<int>(MaxRadiusPerZoom.size()); }

    int _currentZoomLevel = 0;
    bool _forcedToMax = false;

    static inline engine::InstanceSlot<ZoomLevel> _instance{
        {engine::SecondInstance::Replace, engine::LogLevel::Error, "Multiple instances of ZoomLevel"}};
};

} // namespace squelbo
