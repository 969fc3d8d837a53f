#pragma once

#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"
#include "engine/test/WidgetFakes.h"
#include "engine/widgets/WidgetCamera.h"
#include "engine/widgets/WidgetSystem.h"
#include "engine/widgets/WidgetTypes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine::test {

inline constexpr int WidgetLayer = 13;

// A 1280 x 720 screen and a widget camera at the origin laid out for 720 units, so one widget
// unit is one pixel and the screen's centre (640, 360) is the widget origin.
class WidgetFixture : public ::testing::Test {
protected:
    WidgetFixture() {
        RegisterWidgetTypes();
        Application::SetScreen(1280, 720, 96);
        _system = std::make_shared<WidgetSystem>();
        _harness.GetEngine().AddSystem(_system);
        _camera = World::Current().Create("WidgetCamera")->AddComponent<WidgetCamera>().Get();
    }

    // A live object on the widget layer, optionally under a parent.
    Object& Make(const std::string& name, Object* parent = nullptr) {
        Object& object = *World::Current().Create(name, parent);
        object.SetLayer(WidgetLayer);
        return object;
    }

    // An object with a recorder and a 100 x 100 box around its position.
    Object& Button(const std::string& name, Vector3 position, Object* parent = nullptr) {
        Object& object = Make(name, parent);
        object.GetTransform().SetPosition(position);
        object.AddComponent<WidgetMessageRecorder>();
        _hits.Add(object, {100, 100, 1});
        return object;
    }

    // The screen pixel over a widget-space point.
    Vector2 Over(Vector3 point) const { return _camera->WidgetToScreen(point); }

    Harness _harness;
    LogCapture _log;
    FakeWidgetPointer _pointer;
    FakeWidgetHits _hits;
    std::shared_ptr<WidgetSystem> _system;
    WidgetCamera* _camera = nullptr;
};

} // namespace engine::test
