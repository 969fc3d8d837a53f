#include "BallFixture.h"

#include "ball/SquashMark.h"
#include "ball/SquashMarkController.h"
#include "content/ColourDatabase.h"
#include "content/ObstacleDefinition.h"
#include "monsters/ObstacleMould.h"

#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/render/Material.h"

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace squelbo {
namespace {

using engine::LogLevel;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

constexpr float TrapHue = 300;

bool SameRotation(const Quaternion& a, const Quaternion& b) { return Quaternion::Angle(a, b) < 0.01f; }

// The shipped ball with its three mark layers, on hill 1 in the Quest mode, with a trap colour.
class SquashMarkTest : public test::BallFixture {
protected:
    SquashMarkTest() {
        harness.Build("Colours", [](engine::Object& root) {
            auto colours = root.AddComponent<ColourDatabase>();
            colours->CollectableColours = {{0, 1, 1}, {120, 1, 1}, {240, 1, 1}};
            colours->TrapSplatColour = {TrapHue, 0.5f, 0.8f};
        });
        StartRolling();
    }

    static SquashMarkController& Marks() { return *Ball().GetComponent<SquashMarkController>(); }
    static SquashMark& Layer(int layer) { return *Marks().SquashMarks()[static_cast<std::size_t>(layer)]; }

    ObstacleMould& Monster(float hue, float size = 1, ObstacleType type = ObstacleType::Creature, float clay = 0) {
        ObstacleMould* made = nullptr;
        harness.Build("Creature1A", [&](engine::Object& root) {
            auto definition = root.AddComponent<ObstacleDefinition>();
            definition->Type = type;
            definition->Size = size;
            definition->ClayValue = clay;
            made = root.AddComponent<ObstacleMould>().Get();
            made->Definition = definition.Get();
            made->Colour = {hue, 1, 1};
        });
        return *made;
    }

    void Squash(float hue) { Marks().AddMark(BallTransform().Rotation(), Monster(hue)); }

    // Each layer's hue and how often it has been pushed down, or "-" when it does not show.
    static std::string Layers() {
        std::ostringstream text;
        for (int layer = 0; layer < Marks().MaxMarks(); ++layer) {
            const SquashMark& mark = Layer(layer);
            text << (layer > 0 ? " " : "");
            if (mark.Showing()) {
                text << mark.Colour().Hue << "/" << mark.MovesSinceAppeared();
            } else {
                text << "-";
            }
        }
        return text.str();
    }
};

// Steps: "S<hue>" squashes a monster of that hue, "B" is a clay-losing bounce (the hue of the
// mark that came off, or "none"), "R" the ball's run reset.
TEST_F(SquashMarkTest, SquashesPushTheLayersDownAndBouncesKnockTheNewestOff) {
    const struct {
        const char* Name;
        std::vector<std::string> Steps;
        std::string Lost;
        std::string Layers;
    } cases[] = {
        {"one squash", {"S10"}, "", "10/0 - -"},
        {"four squashes: the oldest falls off the bottom", {"S10", "S20", "S30", "S40"}, "", "40/0 30/1 20/2"},
        {"a lone mark stays", {"S10", "B"}, "none", "10/0 - -"},
        {"of two the newest comes off", {"S10", "S20", "B"}, "20", "- 10/1 -"},
        {"of three layer 0 comes off", {"S10", "S20", "S30", "B"}, "30", "- 20/1 10/2"},
        // Layer 1 keeps its mark, as the empty layer 0 has nothing to give it; layer 2 copies layer 1.
        {"the next squash refills layer 0", {"S10", "S20", "S30", "B", "S40"}, "30", "40/0 20/1 20/2"},
        {"bounces down to the last mark", {"S10", "S20", "S30", "B", "B", "B"}, "none", "- - 10/2"},
        {"a run reset takes every mark off", {"S10", "S20", "R"}, "", "- - -"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        StartRolling();
        std::string lost;
        for (const std::string& step : c.Steps) {
            if (step == "B") {
                const SquashMark* mark = Marks().LoseTopLayer();
                lost = mark == nullptr ? "none" : std::to_string(static_cast<int>(mark->Colour().Hue));
                if (mark != nullptr) {
                    EXPECT_FALSE(mark->Showing());
                }
            } else if (step == "R") {
                Ball().ResetForRun();
            } else {
                Squash(std::stof(step.substr(1)));
            }
        }
        EXPECT_EQ(lost, c.Lost);
        EXPECT_EQ(Layers(), c.Layers);
    }
    log.ExpectNoErrors();
}

// A new mark starts upright in the world, where the ball met the monster, and its layer's
// rotation waits: after a reset the first takes the second rotation, and they go round.
TEST_F(SquashMarkTest, ANewMarkStartsUprightAndTakesItsLayersRotationWhenPushedDown) {
    const std::vector<Vector3>& rotations = Marks().MarkRotations;
    ASSERT_EQ(rotations.size(), 3u);
    const Quaternion ballRotation = Quaternion::Euler(70, 10, 0);
    BallTransform().SetRotation(ballRotation);
    Squash(10);
    EXPECT_TRUE(SameRotation(Layer(0).Rotation(), ballRotation.Inverse()));
    EXPECT_TRUE(SameRotation(Layer(0).GetTransform().Rotation(), Quaternion::Identity)) << "upright in the world";
    // The splat, in the middle of its texture, faces down the hill, where the monster was.
    const engine::Object& shell = *Layer(0).GetObject().Child(0);
    EXPECT_LT(Vector3::Distance(shell.GetTransform().Rotation() * Vector3::Left, Vector3::Forward), 1e-4f);
    EXPECT_TRUE(SameRotation(Layer(0).TargetRotation(), Quaternion::Euler(rotations[1])));

    Squash(20);
    EXPECT_TRUE(SameRotation(Layer(1).GetTransform().LocalRotation(), Quaternion::Euler(rotations[1])));
    EXPECT_TRUE(SameRotation(Layer(0).TargetRotation(), Quaternion::Euler(rotations[2])));
    Squash(30);
    EXPECT_TRUE(SameRotation(Layer(0).TargetRotation(), Quaternion::Euler(rotations[0])));
    Squash(40);
    EXPECT_TRUE(SameRotation(Layer(0).TargetRotation(), Quaternion::Euler(rotations[1])));
    EXPECT_TRUE(SameRotation(Layer(2).GetTransform().LocalRotation(), Quaternion::Euler(rotations[2])));

    Ball().ResetForRun();
    Squash(50);
    EXPECT_TRUE(SameRotation(Layer(0).TargetRotation(), Quaternion::Euler(rotations[1])));
}

// A monster as big as the ball or bigger covers the texture; a smaller one is tiled smaller up
// to 4/3, centred. A trap's splat takes the trap colour, any other the monster's own.
TEST_F(SquashMarkTest, TheSplatsSizeFollowsTheMonsterAndItsColourTheKind) {
    Ball().SetSize(400);
    const struct {
        float Ratio; // the monster's radius scale over the ball's
        float Tiling;
    } cases[] = {{0.5f, 1.3333334f}, {0.8f, 1.25f}, {1, 1}, {2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Ratio);
        const float size = Handling().SizeAtRadiusMeters(c.Ratio * Ball().RadiusMeters());
        Marks().AddMark(BallTransform().Rotation(), Monster(120, size));
        const SquashMark& mark = Layer(0);
        EXPECT_NEAR(mark.Scale().x, c.Tiling, 1e-3f);
        EXPECT_EQ(mark.Scale().y, mark.Scale().x);
        EXPECT_NEAR(mark.Offset().x, -(c.Tiling - 1) / 2, 1e-3f);
        EXPECT_EQ(mark.Offset().y, mark.Offset().x);
        const engine::Material& material = *mark.HSVMaterial();
        EXPECT_EQ(material.MainTextureScale(), mark.Scale());
        EXPECT_EQ(material.MainTextureOffset(), mark.Offset());
        EXPECT_EQ(material.GetFloat("_HueShift"), 120);
    }

    Marks().AddMark(BallTransform().Rotation(), Monster(120, 1, ObstacleType::Trap));
    EXPECT_EQ(Layer(0).Colour(), (HSVColour{TrapHue, 0.5f, 0.8f}));
    const engine::Material& trap = *Layer(0).HSVMaterial();
    EXPECT_EQ(trap.GetFloat("_HueShift"), TrapHue);
    EXPECT_EQ(trap.GetFloat("_Sat"), 0.5f);
    EXPECT_EQ(trap.GetFloat("_Val"), 0.8f);
    EXPECT_NE(&trap, Layer(1).HSVMaterial()) << "each mark has a material of its own";
    EXPECT_EQ(Layer(1).HSVMaterial()->GetFloat("_HueShift"), 120);
}

// A squash marks the ball after its clay has grown it; a bounce that knocks a mark off throws
// crumbs from the ball in that mark's colour, and one that leaves the last mark throws none.
TEST_F(SquashMarkTest, BallSquashesMarkItAndClayLosingBouncesThrowCrumbsInTheLostColour) {
    engine::ParticleEffect* crumbs = nullptr;
    if (engine::Object* particles = engine::World::Current().Find("TumbixBounceParticle(Clone)")) {
        crumbs = particles->GetComponent<engine::ParticleEffect>();
    }
    ASSERT_NE(crumbs, nullptr);
    EXPECT_FALSE(crumbs->IsPlaying());

    Ball().HitObstacle(Monster(240, 1, ObstacleType::Creature, 1));
    // Grown to size 2 first (radius scale 1.1027), the ball meets a monster of scale 1.
    EXPECT_NEAR(Layer(0).Scale().x, 1.1027f, 1e-3f);
    EXPECT_EQ(Layers(), "240/0 - -");
    Ball().LoseClayFromBounce(1);
    EXPECT_FALSE(crumbs->IsPlaying()) << "the last mark stays, with no crumbs";

    Ball().HitObstacle(Monster(120));
    Ball().LoseClayFromBounce(1);
    EXPECT_EQ(Layers(), "- 240/1 -");
    EXPECT_TRUE(crumbs->IsPlaying());
    EXPECT_EQ(crumbs->GetTransform().Position(), BallTransform().Position());
    EXPECT_EQ(crumbs->Material->GetFloat("_HueShift"), 120);
    EXPECT_EQ(crumbs->Material->ShaderName(), "Hsv/MatrixTransparent");
    log.ExpectNoErrors();
}

// Content that gives the ball nothing to draw marks with is named once; the ball then wears none.
TEST_F(SquashMarkTest, ABallWithoutMarksToDrawSaysSoAndWearsNone) {
    engine::ContentStore::Instance().AddTemplate("Ball/BareMark", [](engine::Object& root) { root.AddComponent<SquashMark>(); });
    const struct {
        const char* Name;
        std::vector<Vector3> Rotations;
        const char* Mark;
        const char* Error;
    } cases[] = {
        {"no rotations", {}, "Ball/SquashMark", "_MarkRotations is empty"},
        {"no template", {{0, 0, 0}}, nullptr, "_SquashMarkTemplate is missing"},
        {"a template without a renderer", {{0, 0, 0}}, "Ball/BareMark", "'Ball/BareMark' has no renderer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        log.Clear();
        SquashMarkController* controller = nullptr;
        harness.Build("Ball", [&](engine::Object& root) {
            controller = root.AddComponent<SquashMarkController>().Get();
            controller->MarkRotations = c.Rotations;
            if (c.Mark != nullptr) {
                controller->SquashMarkTemplate = engine::ContentStore::Instance().Load<engine::Template>(c.Mark);
            }
        });
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.Error));
        EXPECT_TRUE(controller->SquashMarks().empty());
        controller->AddMark(Quaternion::Identity, Monster(10));
        EXPECT_EQ(controller->LoseTopLayer(), nullptr);
        controller->ResetAllSquashMarks();
    }
}

} // namespace
} // namespace squelbo
