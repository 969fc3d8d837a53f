#pragma once

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/CullingSystem.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace engine::test {

// A headless engine with the render types registered and a culling system in the frame,
// reading the render test content.
class RenderFixture : public ::testing::Test {
protected:
    RenderFixture() : _harness(Config()) {
        RegisterRenderTypes();
        _harness.GetEngine().AddSystem(_culling);
    }

    static EngineConfig Config() {
        EngineConfig config = Harness::TestConfig();
        config.ContentRoot = SQUELBO_TEST_DATA_DIR "/render";
        config.InstalledFonts = {"Arial", "Courier New"};
        return config;
    }

    // A camera at `position` looking along +z unless turned by `setup`.
    Camera& MakeCamera(const std::string& name, Vector3 position, const std::function<void(Camera&)>& setup = {}) {
        Camera* made = nullptr;
        _harness.Build(name, [&](Object& root) {
            root.GetTransform().SetLocalPosition(position);
            made = root.AddComponent<Camera>().Get();
            if (setup) {
                setup(*made);
            }
        });
        return *made;
    }

    // A unit box drawn at `position`, on `layer`.
    MeshRenderer& MakeBox(const std::string& name, Vector3 position, int layer = 0) {
        MeshRenderer* made = nullptr;
        _harness.Build(name, [&](Object& root) {
            root.GetTransform().SetLocalPosition(position);
            root.SetLayer(layer);
            root.AddComponent<MeshFilter>()->SetSharedMesh(MeshPrimitives::Get("box"));
            made = root.AddComponent<MeshRenderer>().Get();
        });
        return *made;
    }

    LogCapture _log;
    Harness _harness;
    std::shared_ptr<CullingSystem> _culling = std::make_shared<CullingSystem>();
};

} // namespace engine::test
