#pragma once

#include "foundation/ManagedComponent.h"
#include "run/InGameController.h"

#include "engine/content/FieldList.h"
#include "engine/content/Template.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"

#include <memory>
#include <vector>

namespace engine {
class Object;
}

namespace squelbo {

// The scenery of the flight: a sky kept level with the ball, mountain layers scrolling past at
// their parallax rates, and a board standing where the hill's best flight ends. Hidden from
// initialisation and every reset until the ball flies.
class FlyingLandscape final : public ManagedComponent {
public:
    static constexpr int NumSectionsLandscape = 5;
    static constexpr int NumSectionsPortrait = 3;

    static FlyingLandscape* Instance() { return _instance.Get(); }

    void OnFrame() override;
    void OnDestroy() override;

    const std::vector<engine::Ref<engine::Object>>& MountainLayers() const { return _mountainLayers; }

    // Cloned only by a side-mountain loader nothing calls yet.
    std::shared_ptr<engine::Template> SideMountainsTemplate;
    engine::Ref<engine::Object> Sky;
    std::shared_ptr<engine::Template> MountainLayerTemplate;
    std::shared_ptr<engine::Template> PrizeStickTemplate;
    // The share of the ball's movement the board follows, in [0, 1).
    float PrizeStickParallax = 0;
    // Nothing reads it yet.
    bool GivingPrize = false;
    // One section template per layer, nearest first.
    std::vector<std::shared_ptr<engine::Template>> MountainLayersTemplates;
    // The ball slows time near it.
    engine::Ref<engine::Object> PrizeStickObject;

    template <engine::FieldListOf<FlyingLandscape> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, SideMountainsTemplate);
        ENGINE_FIELD(fields, Sky);
        ENGINE_FIELD(fields, MountainLayerTemplate);
        ENGINE_FIELD(fields, PrizeStickTemplate);
        ENGINE_FIELD(fields, PrizeStickParallax);
        ENGINE_FIELD_KEY(fields, MountainLayersTemplates, "_mountainLayersTemplates");
    }

protected:
    void OnAwake() override;
    bool DoInitialise() override;

private:
    void OnStateChanged(InGameController::State state);
    void AddLayers();
    void AddPrizeStick();
    void TurnOff();
    void TurnOn();
    void PlacePrizeStick();
    void Error(const std::string& what) const;

    float _prevTumbixZ = 0;
    bool _followed = false; // the sky has been brought to the ball since the flight began
    std::vector<engine::Ref<engine::Object>> _mountainLayers;
    engine::ScopedConnection _stateChanged;

    static inline engine::InstanceSlot<FlyingLandscape> _instance{
        {engine::SecondInstance::Replace, engine::LogLevel::Error, "More than one Flyinglandscape"}};
};

} // namespace squelbo
