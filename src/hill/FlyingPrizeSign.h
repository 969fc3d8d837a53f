#pragma once

#include "engine/content/FieldList.h"
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string_view>

namespace engine {
class Object;
class WidgetCamera;
} // namespace engine

namespace squelbo {

// A screen marker that follows a prize in the world: its clone on the popup panel sits at the
// prize's screen point, as a share of the screen, held within a screen's width or height of it.
class FlyingPrizeSign final : public engine::Component {
public:
    static constexpr std::string_view PopupPanelName = "PopupPanel";
    // How far off the screen the marker may go, in screens.
    static constexpr float MinScreenShare = -1;
    static constexpr float MaxScreenShare = 2;

    static FlyingPrizeSign* Instance() { return _instance.Get(); }

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

    // Starts following, measuring the screen as it is now.
    void Active();
    bool IsActive() const { return _isActive; }
    engine::Object* Marker() const { return _newFlyingPrize.Get(); }

    // Nothing reads it yet.
    bool GivingPrize = false;
    std::shared_ptr<engine::Template> FlyingPrize;
    engine::WidgetCamera* Uicam = nullptr;

    template <engine::FieldListOf<FlyingPrizeSign> F>
    static void Describe(F& fields) {
        ENGINE_FIELD_AS_IS(fields, FlyingPrize);
    }

private:
    static engine::WidgetCamera* WidgetLayerCamera();

    engine::Ref<engine::Object> _newFlyingPrize;
    float _width = 0;
    float _height = 0;
    bool _isActive = false;

    static inline engine::InstanceSlot<FlyingPrizeSign> _instance{
        {engine::SecondInstance::Replace, engine::LogLevel::Error, "More than one FlyingPrizeSign"}};
};

} // namespace squelbo
