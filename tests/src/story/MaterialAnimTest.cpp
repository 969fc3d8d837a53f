// A material animation's value between and beyond its keys, and its bad set-ups.
#include "story/MaterialAnim.h"

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace squelbo::test {
namespace {

using engine::Colour;
using engine::LogLevel;
using KeyFrame = MaterialAnim::KeyFrame;

// Each Make builds another Backdrop and points the members at it, so the readers below see the
// newest renderer only.
class MaterialAnimTest : public ::testing::Test {
protected:
    // A quad whose shared material uses `shader`, with a material animation set up by `setUp`.
    MaterialAnim& Make(const std::function<void(MaterialAnim&)>& setUp, const std::string& shader = "Unlit/Texture",
                       bool withRenderer = true) {
        // The build callback fills this pointer before Build returns. The key frames are set by
        // setUp inside that callback, so they are in place before the animation judges whether it
        // is ready.
        MaterialAnim* made = nullptr;
        harness.Build("Backdrop", [&](engine::Object& root) {
            if (withRenderer) {
                renderer = root.AddComponent<engine::MeshRenderer>().Get();
                shared = std::make_shared<engine::Material>("Shared", shader);
                renderer->SetSharedMaterial(shared);
            }
            made = root.AddComponent<MaterialAnim>().Get();
            setUp(*made);
        });
        return *made;
    }
    // Both readers go through the renderer's material rather than the shared one, and both need a
    // Make that added a renderer, since they dereference the pointer unchecked.
    Colour Drawn() const { return renderer->Material()->GetColour("_Color"); }
    float DrawnFloat() const { return renderer->Material()->GetFloat("_Sat"); }

    // Members are constructed in this order and destroyed in reverse, so the log capture outlives
    // the harness and covers its whole life.
    engine::test::LogCapture log;
    engine::test::Harness harness;
    engine::MeshRenderer* renderer = nullptr;
    std::shared_ptr<engine::Material> shared;
};

// The two colours differ in all four channels, alpha included, so a channel left out of the blend
// shows up.
const Colour Dusk(0.2f, 0.1f, 0.4f, 1.0f);
const Colour Day(1.0f, 0.9f, 0.6f, 0.5f);

TEST_F(MaterialAnimTest, AColourFollowsItsKeysAndHoldsTheEndsOutsideThem) {
    struct Case {
        const char* Name;
        std::vector<KeyFrame> Keys;
        float Time;
        Colour Expected;
    };
    // Halfway between them is (0.6, 0.5, 0.5, 0.75).
    const Colour half = Colour::LerpUnclamped(Dusk, Day, 0.5f);
    // A key is written as colour, float, time. The float is not used for a colour property, so it
    // stays 0 here.
    const std::vector<KeyFrame> twoKeys{{Dusk, 0, 0}, {Day, 0, 2}};
    const std::vector<Case> cases{
        {"one key, before", {{Day, 0, 1}}, -1, Day},
        {"one key, after", {{Day, 0, 1}}, 5, Day},
        {"before the first key", twoKeys, -1, Dusk},
        {"on the first key", twoKeys, 0, Dusk},
        {"halfway", twoKeys, 1, half},
        {"on the last key", twoKeys, 2, Day},
        {"after the last key", twoKeys, 3, Day},
        {"between the second and third of three", {{Dusk, 0, 0}, {Dusk, 0, 1}, {Day, 0, 3}}, 2, half},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        MaterialAnim& anim = Make([&](MaterialAnim& m) { m.KeyFrames = c.Keys; });
        ASSERT_TRUE(anim.Ready());
        anim.UpdateAnim(c.Time);
        const Colour drawn = Drawn();
        EXPECT_FLOAT_EQ(drawn.r, c.Expected.r);
        EXPECT_FLOAT_EQ(drawn.g, c.Expected.g);
        EXPECT_FLOAT_EQ(drawn.b, c.Expected.b);
        EXPECT_FLOAT_EQ(drawn.a, c.Expected.a);
        // The shared material never had a stored _Color, so finding the name there would mean the
        // animation had written to it instead of to the renderer's own material.
        EXPECT_FALSE(shared->Values().contains("_Color")) << "the shared material keeps its colour";
    }
    log.ExpectNoErrors();
}

TEST_F(MaterialAnimTest, AFloatFollowsItsKeysAndSetToEndTakesTheLast) {
    MaterialAnim& anim = Make(
        [](MaterialAnim& m) {
            m.PropertyName = "_Sat";
            m.PropertyType = MaterialAnim::PropertyType::Float;
            // The colours are left at their default because only the float counts here. With 0 at
            // 0 s and 4 at 2 s, a time of 0.5 s is a quarter of the way and gives 1.
            m.KeyFrames = {{Colour(), 0.0f, 0}, {Colour(), 4.0f, 2}};
        },
        "Hsv/Plain");
    ASSERT_TRUE(anim.Ready());
    for (const auto& [time, expected] : std::vector<std::pair<float, float>>{{-1, 0}, {0.5f, 1}, {1, 2}, {3, 4}}) {
        anim.UpdateAnim(time);
        EXPECT_FLOAT_EQ(DrawnFloat(), expected) << time;
    }
    // The loop ended with the value already at 4, so it goes back to 0 first; otherwise SetToEnd
    // could do nothing and still pass.
    anim.UpdateAnim(0);
    anim.SetToEnd();
    EXPECT_FLOAT_EQ(DrawnFloat(), 4);
}

// Without keys or without a material using the property it logs its error and stays inert;
// keys out of time order are named once and played as written.
TEST_F(MaterialAnimTest, BadSetUpsAreReportedOnce) {
    struct Case {
        const char* Name;
        std::vector<KeyFrame> Keys;
        std::string Shader;
        bool WithRenderer;
        const char* Error;
        bool Ready;
    };
    const std::vector<Case> cases{
        {"no keys", {}, "Unlit/Texture", true, "No keyframes set for material animation", false},
        {"no renderer", {{Day, 0, 0}}, "Unlit/Texture", false,
         "MaterialAnim needs to be on an object with a renderer and material using _Color property", false},
        {"no such property", {{Day, 0, 0}}, "Hsv/Plain", true,
         "MaterialAnim needs to be on an object with a renderer and material using _Color property", false},
        {"keys out of order", {{Dusk, 0, 2}, {Day, 0, 0}}, "Unlit/Texture", true, "MaterialAnim key frames are not in time order", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        log.Clear();
        // Make leaves this pointer alone when no renderer is wanted, so without the reset the "no
        // renderer" row would inspect the object of an earlier row.
        renderer = nullptr;
        MaterialAnim& anim = Make([&](MaterialAnim& m) { m.KeyFrames = c.Keys; }, c.Shader, c.WithRenderer);
        EXPECT_EQ(anim.Ready(), c.Ready);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.Error));
        EXPECT_EQ(log.Entries().front().Context, "Backdrop");
        anim.UpdateAnim(1);
        if (c.Ready) {
            // The list holds Dusk at 2 s and then Day at 0 s. At 1 s the search stops at Dusk,
            // which has no key before it to blend from, so Dusk is drawn unmixed.
            EXPECT_EQ(Drawn(), Dusk) << "as written, the first key is the first not before 1 s";
        }
        // The end is the last key in the list, not the latest in time: Day is expected although
        // its time is 0.
        anim.SetToEnd();
        if (c.Ready) {
            EXPECT_EQ(Drawn(), Day);
        } else if (renderer != nullptr) {
            EXPECT_FALSE(renderer->HasOwnMaterial()) << "an inert animation writes nothing";
        }
    }
}

} // namespace
} // namespace squelbo::test
