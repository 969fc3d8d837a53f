#pragma once

#include "engine/animation/AnimatedProperties.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/content/Registry.h"
#include "engine/core/Object.h"
#include "engine/test/AnimationTestHelpers.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine::test {

// Stands in for a renderer: a few animatable properties and a material.
class TestLamp : public Component {
public:
    float Intensity = 0;
    Colour Tint = Colour::White;
    std::vector<std::string> MaterialWrites;
};

inline void RegisterLampBindings() {
    Registry::Instance().Component<TestLamp>("TestLamp");
    AnimatedProperties::RegisterFloat("TestLamp", "intensity",
                                      [](Component& lamp, float value) { static_cast<TestLamp&>(lamp).Intensity = value; });
    AnimatedProperties::RegisterBool("TestLamp", "enabled", [](Component& lamp, bool on) { lamp.SetEnabled(on); });
    AnimatedProperties::RegisterColour("TestLamp", "tint",
                                       [](Component& lamp, Colour value) { static_cast<TestLamp&>(lamp).Tint = value; });
    AnimatedProperties::RegisterMaterial(
        "TestLamp", [](Component& lamp, std::string_view property, PropertyKind kind, const AnimatedValue& value) {
            static_cast<TestLamp&>(lamp).MaterialWrites.push_back(std::string(property) + "=" +
                                                                  std::to_string(static_cast<int>(kind)) + ":" +
                                                                  std::to_string(value.AsFloat()));
        });
}

// A headless engine with the animation pass, a frame of a quarter second (exact in binary, so
// clip times add up exactly) and the animation test content as its content root.
class AnimationFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Loaders must exist before the content root is indexed.
        RegisterAnimationTypes();
        RegisterLampBindings();
        EngineConfig config = Harness::TestConfig();
        config.FrameDelta = 0.25;
        config.ContentRoot = SQUELBO_TEST_DATA_DIR "/animation";
        _harness = std::make_unique<Harness>(config);
        _harness->GetEngine().AddSystem(std::make_shared<AnimationSystem>());
    }
    void TearDown() override { _harness.reset(); }

    Harness& H() { return *_harness; }

    // "Rig" with a child "Panel" holding "Glow"; an Animation on the rig with the clips.
    Animation& BuildRig(std::vector<std::shared_ptr<AnimationClip>> clips, bool playAutomatically = false,
                        const std::string& name = "Rig") {
        Ref<Object> rig = H().Build(name, [&](Object& root) {
            Object* panel = H().GetWorld().CreateInert("Panel", &root);
            H().GetWorld().CreateInert("Glow", panel);
            auto animation = root.AddComponent<Animation>();
            animation->Clips = clips;
            animation->PlayAutomatically = playAutomatically;
        });
        return *rig->GetComponent<Animation>();
    }

    // A clip moving the animated object's x from `from` to `to` over its length.
    static std::shared_ptr<AnimationClip> MoveX(const std::string& name, float length, float from, float to,
                                                WrapMode wrap = WrapMode::Once) {
        auto clip = AddClip(name, length, wrap);
        clip->AddCurve("", "", "localPosition.x", {{0, from}, {length, to}});
        return clip;
    }

    LogCapture _log;
    std::unique_ptr<Harness> _harness;
};

} // namespace engine::test
