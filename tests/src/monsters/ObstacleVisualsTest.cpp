/*
 * Checks how a monster's visuals are put together and how they behave once it has spawned:
 * materials, flip-books, touch box, splat, sparkle and the markers above it. A test builds model
 * and visuals templates, makes a hill whose pool holds the moulds, spawns one and steps the world
 * in frames of 0.02 s before looking at the result. Definitions are shared by name, so a test
 * changes them before the mould that is to show the change is made or spawned. The log is part of
 * the result, as some set-up faults are reported while the monster goes on working.
 */
#include "src/monsters/MonsterFixture.h"

#include "camera/CameraDirector.h"
#include "data/SaveData.h"
#include "monsters/ObstacleSplat.h"
#include "run/GameModeStateMonsterLove.h"
#include "ui/AnimatedSprite.h"

#include "engine/core/Transform.h"
#include "engine/math/Ray.h"
#include "engine/particles/EffectClones.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace squelbo::test {
namespace {

using engine::Vector3;

// Adds builders for templates with chosen mesh names, and lookups that find a renderer or its
// material by the mesh's name, as set-up picks materials by those names.
class ObstacleVisualsTest : public MonsterFixture {
protected:
    // A model with every named mesh, each a quad 1 m wide; the main mesh first under
    // "Character", so it is the one the visuals follow.
    std::shared_ptr<engine::Template> FullModel(std::initializer_list<std::string_view> meshes) {
        const std::string path = "MonsterTests/FullModel" + std::to_string(++_models);
        // The builder stored with the template keeps its own strings, because the initializer list
        // and the text its views point at need not outlive this call.
        std::vector<std::string> names(meshes.begin(), meshes.end());
        engine::ContentStore::Instance().AddTemplate(path, [names](engine::Object& root) {
            engine::Object* character = engine::World::Current().CreateInert("Character", &root);
            for (const std::string& name : names) {
                engine::Object* mesh = engine::World::Current().CreateInert(name, character);
                mesh->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::MeshPrimitives::Get("quad"));
                // Each mesh starts with its own material named Kept. A test that still reads this
                // name knows that set-up left the mesh alone.
                mesh->AddComponent<engine::MeshRenderer>()->Materials = {std::make_shared<engine::Material>("Kept")};
            }
        });
        return engine::ContentStore::Instance().Load<engine::Template>(path);
    }

    std::shared_ptr<engine::Template> VisualsOf(std::shared_ptr<engine::Template> shown,
                                                std::shared_ptr<engine::Template> book,
                                                std::shared_ptr<engine::Template> extra = nullptr) {
        const std::string path = "MonsterTests/FullVisuals" + std::to_string(++_models);
        // The templates are captured by value, so the builder shares ownership of them. A null
        // extra means that there is no second flip-book.
        engine::ContentStore::Instance().AddTemplate(path, [shown, book, extra](engine::Object& root) {
            ObstacleVisuals& made = *root.AddComponent<ObstacleVisuals>();
            made.Model = shown;
            made.AnimatedSpriteTemplate = book;
            made.AnimatedSpriteTemplateExtra = extra;
        });
        return engine::ContentStore::Instance().Load<engine::Template>(path);
    }

    static engine::Renderer& RendererNamed(const ObstacleMould& mould, std::string_view name) {
        // The search takes in inactive objects too, so a hidden mesh such as CharacterModelAlt is
        // found.
        for (engine::Renderer* renderer : mould.GetObject().GetComponentsInChildren<engine::Renderer>(true)) {
            if (renderer->GetObject().Name() == name) {
                return *renderer;
            }
        }
        // This marks the test as failed but doesn't stop it, and a reference must still be
        // returned, so the first renderer stands in. The mould must therefore have at least one
        // renderer.
        ADD_FAILURE() << "no " << name;
        return *mould.GetObject().GetComponentInChildren<engine::Renderer>(true);
    }

    static std::string MaterialOf(const ObstacleMould& mould, std::string_view mesh) {
        return RendererNamed(mould, mesh).Material()->Path();
    }

    void Destroy(HillObstacles& hill) {
        // Takes down the hill's parent and with it the whole hill, then steps once before the
        // caller builds the next one.
        engine::World::Current().Destroy(hill.GetObject().Parent());
        Steps(1);
    }

private:
    // One count serves both builders, so paths within a test differ: the first model is FullModel1
    // and the visuals made around it FullVisuals2. GoogleTest makes a new fixture for each test,
    // so the count starts again at 0.
    int _models = 0;
};

TEST_F(ObstacleVisualsTest, SharedMaterialsAreChosenByMeshNameAndTheDefinitionsFlags) {
    struct Case {
        const char* Name;
        bool ClayColoured;
        bool VertexColoured;
        bool CutOut;
        const char* Main;
        const char* Shadow;
        // How many materials take the monster's hue: the main and alternative ones, or none for a
        // plain trap.
        std::size_t Coloured;
    };
    const std::string m = "Obstacles/Materials/";
    // For the main mesh the vertex-coloured flag wins over the cut-out flag, while the shadow goes
    // by the cut-out flag alone. With all three flags set the main mesh gets
    // ObstacleHSVMaterialVert and the shadow ObstacleShadowVertColMat.
    const Case cases[] = {
        {"colourable", true, false, false, "ObstacleHSVMaterial", "ObstacleShadowMaterial", 2},
        {"colourable solid", true, false, true, "ObstacleHSVMaterialSolid", "ObstacleShadowVertColMat", 2},
        {"colourable vertex-coloured", true, true, false, "ObstacleHSVMaterialVert", "ObstacleShadowMaterial", 2},
        {"both flags: vertex-coloured", true, true, true, "ObstacleHSVMaterialVert", "ObstacleShadowVertColMat", 2},
        {"plain", false, false, false, "ObstacleMaterial", "ObstacleShadowMaterial", 0},
        {"plain solid", false, false, true, "ObstacleMaterialSolid", "ObstacleShadowVertColMat", 0},
        {"plain vertex-coloured", false, true, true, "ObstacleMatVertCol", "ObstacleShadowVertColMat", 0},
    };
    const auto look = VisualsOf(FullModel({"CharacterModel", "CharacterModelAlt", "CharacterShadow", "Squashable",
                                           "SquashableShad", "Other"}),
                                flipBook);
    ObstacleDefinition& trap = Definition("Trap2");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        log.Clear();
        // The flags are written before the hill and its pool are made, and each case has a hill of
        // its own, so no case sees materials picked under another's flags.
        trap.ClayColoured = c.ClayColoured;
        trap.IsVertColoured = c.VertexColoured;
        trap.IsPolyCutOut = c.CutOut;
        HillObstacles& hill = MakeHill({MakeMould("Trap2", look)});
        const ObstacleMould& mould = *hill.GetObstacleFromPool("Trap2");
        EXPECT_EQ(MaterialOf(mould, "CharacterModel"), m + c.Main);
        EXPECT_EQ(MaterialOf(mould, "CharacterShadow"), m + c.Shadow);
        EXPECT_EQ(MaterialOf(mould, "Squashable"), m + "SquashableMat");
        EXPECT_EQ(MaterialOf(mould, "SquashableShad"), m + "SquashableShadMat");
        EXPECT_EQ(MaterialOf(mould, "Other"), "Kept");
        // The main and alternative meshes take the hue; a plain trap's alternative keeps its own
        // material, with one error.
        EXPECT_EQ(mould.Visuals()->MaterialsToColour().size(), c.Coloured);
        EXPECT_EQ(MaterialOf(mould, "CharacterModelAlt"), c.ClayColoured ? m + "ObstacleHSVMaterialAlt" : "Kept");
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.ClayColoured ? 0 : 1);
        if (!c.ClayColoured) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CharacterModelAlt mesh for non HSV colooured obstacle is not supported.A non hsv - "
                                     "render below tumbix materila would be needed"));
        }
        // The error about the alternative mesh doesn't switch the visuals off.
        EXPECT_TRUE(mould.Visuals()->Enabled());
        Destroy(hill);
    }
}

// A rainbow's arch plays its own flip-book into the extra mesh's material, and the shadow
// follows that one; an extra flip-book without an extra mesh is only an error.
TEST_F(ObstacleVisualsTest, TheExtraFlipBookDrawsIntoTheExtraMeshAndItsShadow) {
    ObstacleDefinition& native = Definition("Native2");
    native.ExtraMaterialName = "ObstacleRainbowExtra";
    const auto arch = VisualsOf(FullModel({"CharacterModel", "CharacterModelExtra", "CharacterShadow"}),
                                bouncingFlipBook, bouncingFlipBook);
    const auto archless = VisualsOf(FullModel({"CharacterModel"}), flipBook, bouncingFlipBook);
    // The missing extra mesh is reported while the hill is made, before anything spawns. That is
    // the one error counted at the end of the test; the complete arch adds none.
    HillObstacles& hill = MakeHill({MakeMould("Native2", arch), MakeMould("Native1", archless)});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "We have an animated sprite 'extra' but there was no CharacterModelExtra model to assign a "
                             "material to"));
    EXPECT_TRUE(hill.GetObstacleFromPool("Native1")->Visuals()->Enabled());

    ObstacleMould& rainbow = SpawnSeen(hill, "Native2", {0, 0, 5});
    Steps(1);
    const ObstacleVisuals& visuals = *rainbow.Visuals();
    ASSERT_NE(visuals.AnimatedSpriteExtra(), nullptr);
    EXPECT_EQ(visuals.AnimatedSpriteExtra()->GetObject().Name(), "SpriteAnimExtra");
    const std::shared_ptr<engine::Material> extra = RendererNamed(rainbow, "CharacterModelExtra").Material();
    EXPECT_EQ(extra->Path(), "Obstacles/Materials/ObstacleRainbowExtra");
    // The sprite holds the very material that the mesh shows, not a copy, so a frame it writes is
    // seen on the mesh.
    EXPECT_EQ(visuals.AnimatedSpriteExtra()->Material(), extra);
    rainbow.Visuals()->PlayAnimation("Bounce");
    Steps(4);
    // The expected offset is read from the extra book rather than worked out from the time, so the
    // test is about who follows whom and not about the speed of the animation.
    const FrameData& archFrame = *visuals.AnimatedSpriteExtra()->CurrentFrameData();
    EXPECT_EQ(extra->MainTextureOffset(), archFrame.Offset);
    EXPECT_EQ(RendererNamed(rainbow, "CharacterShadow").Material()->MainTextureOffset(), archFrame.Offset);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

// Without a flip-book the visuals are switched off but the monster spawns; without a main mesh
// it is still touched, through a metre's box about itself, and still splats where it stands.
TEST_F(ObstacleVisualsTest, SetUpErrorsSwitchTheVisualsOffAndTheMonsterIsStillTouchedWhereItStands) {
    const auto noBook = VisualsOf(FullModel({"CharacterModel"}), nullptr);
    // The one mesh is a shadow, so there is nothing for the visuals to follow and
    // CharacterTransform is null. The touch box and the splat must then go by the mould's own
    // position.
    const auto noMain = VisualsOf(FullModel({"CharacterShadow"}), flipBook);
    HillObstacles& hill = MakeHill({MakeMould("Trap1", noBook), MakeMould("Trap2", noMain)});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "AnimatedSprite is missing from ObstacleVisuals"));
    ObstacleMould& bookless = SpawnSeen(hill, "Trap1", {2, 0, 5});
    EXPECT_FALSE(bookless.Visuals()->Enabled());
    EXPECT_EQ(bookless.Visuals()->AnimatedSprite(), nullptr);
    Steps(1);
    EXPECT_EQ(bookless.CurrentState, ObstacleMould::State::Active);

    ObstacleMould& meshless = SpawnSeen(hill, "Trap2", {-2, 0, 5});
    EXPECT_EQ(meshless.Visuals()->CharacterTransform(), nullptr);
    EXPECT_TRUE(meshless.TouchedByRay(engine::Ray({-2, 5, 5}, {0, -1, 0})));
    // The box reaches half a metre either side of x = -2, so its right edge is at -1.5: a ray at
    // -1.6 hits and one at -1.4 misses.
    EXPECT_TRUE(meshless.TouchedByRay(engine::Ray({-1.6f, 5, 5}, {0, -1, 0})));
    EXPECT_FALSE(meshless.TouchedByRay(engine::Ray({-1.4f, 5, 5}, {0, -1, 0})));
    meshless.OnSquashed();
    const ObstacleSplat* splat = meshless.Particles()->Splat();
    ASSERT_NE(splat, nullptr);
    EXPECT_TRUE(splat->Enabled());
    // The splat takes the monster's x and z and lies 0.1 above the ground.
    EXPECT_EQ(splat->GetTransform().Position(), (Vector3{-2, 0.1f, 5}));
}

// The fixture's model is 1 m wide; a narrower one is still touched within half a metre in x.
TEST_F(ObstacleVisualsTest, ANarrowModelIsTouchedWithinHalfAMetreOfItsCentre) {
    HillObstacles& hill = MakeHill({MakeMould("Trap1")});
    ObstacleMould& mould = SpawnSeen(hill, "Trap1", {0, 0, 5});
    // The quad shrinks to 0.3 m, or 0.15 m either side. Rays 0.45 m out therefore miss the mesh
    // itself and hit because of the half-metre minimum, while those 0.55 m out are past that as
    // well.
    mould.Visuals()->CharacterTransform()->GetObject().GetTransform().SetLocalScale({0.3f, 1, 1});
    Steps(1);
    const Vector3 centre = RendererNamed(mould, "CharacterModel").Bounds().Center;
    // The ray starts 5 m before the centre and runs along z at the centre's height, so x alone
    // decides between hit and miss.
    const auto downAt = [&](float x) { return engine::Ray({x, centre.y, centre.z - 5}, {0, 0, 1}); };
    EXPECT_TRUE(mould.TouchedByRay(downAt(centre.x + 0.45f)));
    EXPECT_TRUE(mould.TouchedByRay(downAt(centre.x - 0.45f)));
    EXPECT_FALSE(mould.TouchedByRay(downAt(centre.x + 0.55f)));
}

TEST_F(ObstacleVisualsTest, TheDefaultWalkAndAOneShotThatCallsBackOnceThenWalksAgain) {
    HillObstacles& hill = MakeHill({MakeMould("Trap1", MakeVisuals<ObstacleVisuals>("MonsterTests/Bouncy"))});
    ObstacleMould& mould = SpawnSeen(hill, "Trap1", {0, 0, 5});
    Steps(1);
    ObstacleVisuals& visuals = *mould.Visuals();
    AnimatedSprite& sprite = *visuals.AnimatedSprite();
    EXPECT_EQ(sprite.GetObject().Name(), "SpriteAnim");
    EXPECT_EQ(visuals.MovementAnimation(), "Default");
    // Plain visuals have no Bounce, so a second hill with BouncingVisuals is needed for the
    // one-shot below.
    EXPECT_FALSE(visuals.HasAnimation("Bounce"));

    const auto bouncing = MakeVisuals<BouncingVisuals>("MonsterTests/Bouncing");
    HillObstacles& other = MakeHill({MakeMould("Trap2", bouncing)});
    ObstacleMould& bouncer = SpawnSeen(other, "Trap2", {0, 0, 8});
    Steps(1);
    int calls = 0;
    // The callback counts its calls in a local variable held by reference, which must outlive the
    // animation.
    bouncer.Visuals()->PlayAnimationWithCallBack("Bounce", [&calls] { ++calls; });
    AnimatedSprite& book = *bouncer.Visuals()->AnimatedSprite();
    EXPECT_EQ(book.CurrentAnim()->Name, "Bounce");
    // Six tiles at 12 fps: half a second, 25 frames of 0.02 s.
    Steps(24);
    EXPECT_EQ(calls, 0);
    // Now 27 frames or 0.54 s have passed, just over the clip's 0.5 s. The callback has run, and
    // the default walk has begun again at its first frame.
    Steps(3);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(bouncer.Visuals()->PlayingOneShot());
    EXPECT_EQ(book.CurrentAnim()->Name, "Default");
    EXPECT_EQ(book.CurrentFrame(), 0);
    // A further 1.2 s is more than twice the length of the one-shot, enough to show up a callback
    // that was kept and called again.
    Steps(60);
    EXPECT_EQ(calls, 1) << "once";
}

// Each monster writes its own frame and hue into its own copies of the shared materials.
TEST_F(ObstacleVisualsTest, TwoMonstersOfOneMaterialShowTheirOwnFramesAndHues) {
    // Both colours need a slot on the hill, as the two monsters differ in colour alone.
    SlotsAre({{"Creature1A", 0}, {"Creature1A", 1}});
    HillObstacles& hill = MakeHill({MakeMould("Creature1A")});
    ObstacleMould& first = SpawnSeen(hill, "Creature1A", {-1, 0, 5});
    Steps(3);
    // Taken from the pool by hand, because the colour has to be set before Spawn.
    ObstacleMould& second = *hill.GetObstacleFromPool("Creature1A");
    second.SetColour(1);
    second.Spawn({1, 0, 5});
    SetSeen(second, true);
    Steps(2);
    const std::shared_ptr<engine::Material> a = RendererNamed(first, "CharacterModel").Material();
    const std::shared_ptr<engine::Material> b = RendererNamed(second, "CharacterModel").Material();
    // Two material objects with one path: each is a copy of the same shared material. With a
    // single object the later writer would set frame and hue for both monsters.
    ASSERT_NE(a, b);
    EXPECT_EQ(a->Path(), "Obstacles/Materials/ObstacleHSVMaterial");
    EXPECT_EQ(first.Visuals()->AnimatedSprite()->CurrentTileIndex(), 0);
    // Started three frames apart at 10 fps on 0.02 s frames: the first is a tile further on.
    Steps(3);
    const AnimatedSprite& firstBook = *first.Visuals()->AnimatedSprite();
    const AnimatedSprite& secondBook = *second.Visuals()->AnimatedSprite();
    // Counted from their spawns, the first has run 8 frames (0.16 s) and the second 5 (0.1 s). If
    // both stood on one tile, the offset checks below would pass even with a shared material, so
    // the test stops here instead.
    ASSERT_NE(firstBook.CurrentTileIndex(), secondBook.CurrentTileIndex());
    EXPECT_EQ(a->MainTextureOffset(), firstBook.CurrentFrameData()->Offset);
    EXPECT_EQ(b->MainTextureOffset(), secondBook.CurrentFrameData()->Offset);
    // A tile is a quarter of the sheet in each direction.
    EXPECT_EQ(a->MainTextureScale(), (engine::Vector2{0.25f, 0.25f}));
    EXPECT_FLOAT_EQ(a->GetFloat("_HueShift"), Definition("Creature1A").GetColour(0).Hue);
    EXPECT_FLOAT_EQ(b->GetFloat("_HueShift"), Definition("Creature1A").GetColour(1).Hue);
    EXPECT_NE(a->GetFloat("_RR"), b->GetFloat("_RR"));
    log.ExpectNoErrors();
}

TEST_F(ObstacleVisualsTest, TheSplatGrowsWithTheMonstersSizeAndTakesItsColour) {
    struct Case {
        float Size;
        float Scale;
    };
    // The scale is 0.4 plus 0.007 for each unit of size, up to 1.8: size 40 gives 0.4 + 0.28 =
    // 0.68 and size 200 gives 0.4 + 1.4 = 1.8. Size 400 stays at that limit.
    const Case cases[] = {{0, 0.4f}, {40, 0.68f}, {200, 1.8f}, {400, 1.8f}};
    ObstacleDefinition& creature = Definition("Creature1A");
    SlotsAre({{"Creature1A", 1}});
    HillObstacles& hill = MakeHill({MakeMould("Creature1A")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Size);
        // Written before the spawn and the squash, so the splat of this round is scaled by it.
        creature.Size = c.Size;
        ObstacleMould& mould = *hill.GetObstacleFromPool("Creature1A");
        mould.SetColour(1);
        mould.Spawn({1, 0, 6});
        mould.OnSquashed();
        const ObstacleSplat& splat = *mould.Particles()->Splat();
        EXPECT_NEAR(splat.GetTransform().LocalScale().x, c.Scale, 1e-5f);
        const engine::Renderer& decal = *splat.GetObject().GetComponentInChildren<engine::Renderer>(true);
        // The decal is held as const, but reading its material takes a non-const renderer, hence
        // the cast.
        EXPECT_FLOAT_EQ(const_cast<engine::Renderer&>(decal).Material()->GetFloat("_HueShift"), creature.GetColour(1).Hue);
    }
    // The clip shows the splat and it switches itself off when the clip ends.
    ObstacleSplat& splat = *hill.GetObstacleFromPool("Creature1A")->Particles()->Splat();
    Steps(2);
    EXPECT_TRUE(splat.GetObject().GetComponentInChildren<engine::Renderer>(true)->Enabled());
    // With the two steps above this makes 112 frames or 2.24 s, by which time the clip has ended.
    Steps(110);
    EXPECT_FALSE(splat.Enabled());
}

// The sparkle follows the monster while it plays. Its copies are made with the monster, as
// many as play at once on a hill, and a sparkle takes one of them, given back when it ends.
TEST_F(ObstacleVisualsTest, ASparkleFollowsTheMonsterAndTakesACopyMadeWithIt) {
    HillObstacles& hill = MakeHill({MakeMould("Trap1")});
    ObstacleMould& mould = SpawnSeen(hill, "Trap1", {0, 0, 5});
    Steps(1);
    // Three copies are ready before any sparkle plays; DoBling takes one of these, which brings
    // the count down to 2.
    EXPECT_EQ(engine::EffectClones::FreeCount(), 3);
    mould.Particles()->DoBling();
    EXPECT_EQ(engine::EffectClones::FreeCount(), 2);
    engine::Object& mesh = mould.Visuals()->CharacterTransform()->GetObject();
    // The sparkle hangs under the mesh itself, and that is how it follows the monster.
    ASSERT_EQ(mesh.ChildCount(), 1);
    EXPECT_TRUE(mesh.Child(0)->GetComponent<engine::ParticleEffect>()->IsAlive());
    Steps(60);
    EXPECT_EQ(mesh.ChildCount(), 0);
    EXPECT_EQ(engine::EffectClones::FreeCount(), 3);
    // A second sparkle after the first has ended shows that the copy given back can be used again
    // and that the stock doesn't shrink.
    mould.Particles()->DoBling();
    EXPECT_EQ(engine::EffectClones::FreeCount(), 2);
    EXPECT_EQ(mesh.ChildCount(), 1);
    log.ExpectNoErrors();
}

// A monster beyond the view's top edge less 2.25 m shows its mark there, at height 1, and no
// pointer; once within, the mark rides with the monster.
TEST_F(ObstacleVisualsTest, TheExclamationMarkIsHeldAtTheTopOfTheView) {
    const auto look = VisualsOf(FullModel({"CharacterModel", "Squashable", "SquashableShad"}), flipBook);
    // With a splat finger on, a monster that can't be squashed is one that gets the exclamation
    // mark.
    Definition("Trap2").Squashable = false;
    HillObstacles& hill = MakeHill({MakeMould("Trap2", look)});
    Ball().PowerUps()->SplatFingerIsOn = true;
    Ball().PowerUps()->SplatFingerCountDown = 100; // the manager switches a finger without time left off
    const float margin = CameraDirector::ScreenTop() - 2.25f;
    // Spawned 12.25 m beyond the line at which the mark is held, so mark and monster are that far
    // apart while it is held.
    ObstacleMould& mould = SpawnSeen(hill, "Trap2", {1.5f, 0, margin + 12.25f});
    Steps(2);
    ObstacleVisuals& visuals = *mould.Visuals();
    ASSERT_NE(visuals.ExclamationMark(), nullptr);
    EXPECT_TRUE(visuals.ExclamationShown());
    const Vector3 mark = visuals.ExclamationMark()->GetTransform().Position();
    EXPECT_NEAR(mark.y, 1, 1e-5f);
    EXPECT_NEAR(mark.z, margin, 1e-4f);
    EXPECT_FALSE(visuals.SplatPointer()->ActiveSelf());

    mould.GetTransform().SetPosition({1.5f, 0, margin - 3});
    Steps(1);
    // Once released, the mark keeps the distance it had while held: the monster stands at margin -
    // 3 and the mark 12.25 m nearer.
    EXPECT_NEAR(visuals.ExclamationMark()->GetTransform().Position().z, margin - 3 - 12.25f, 1e-3f)
        << "moves with the monster";
    ASSERT_TRUE(visuals.SplatPointer()->ActiveSelf());
    // The pointer is shown again and sits exactly where the mark is.
    EXPECT_EQ(visuals.SplatPointer()->GetTransform().Position(), visuals.ExclamationMark()->GetTransform().Position());
    // Its size stays the template's whatever the monster's scale.
    EXPECT_NEAR(visuals.SplatPointer()->GetTransform().LossyScale().x, 1, 1e-4f);
    log.ExpectNoErrors();
}

TEST_F(ObstacleVisualsTest, MarkersFollowTheSplatFingerTheSquashTestAndTheHeartsStillWanted) {
    struct Case {
        const char* Name;
        bool Finger;
        bool Squashable;
        bool MonsterLove;
        bool ColourHeld;
        bool Pointer;
        bool Exclamation;
        bool Heart;
    };
    // In these rows the pointer follows the finger alone, the exclamation mark needs a finger and
    // a monster that can't be squashed, and the heart needs monster love and a colour not yet
    // held. The last row shows pointer and heart together.
    const Case cases[] = {
        {"quest, no finger", false, true, false, false, false, false, false},
        {"quest, finger", true, true, false, false, true, false, false},
        {"quest, finger, too big", true, false, false, false, true, true, false},
        {"love, wanted", false, true, true, false, false, false, true},
        {"love, colour held", false, true, true, true, false, false, false},
        {"love, finger, wanted", true, true, true, false, true, false, true},
    };
    // Added once before the loop, as the love rows reach this state through its Instance.
    GameModeController::Instance()->GetObject().AddComponent<GameModeStateMonsterLove>();
    const auto look = VisualsOf(FullModel({"CharacterModel", "Squashable", "SquashableShad"}), flipBook);
    SlotsAre({{"Creature1A", 0}});
    HillObstacles& hill = MakeHill({MakeMould("Creature1A", look)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The mode is saved first and the controller reset after it, so that the run starts in the
        // mode of this case.
        SaveData::Instance()->GameMode.Current = c.MonsterLove ? GameModeType::MonsterLove : GameModeType::Quest;
        GameModeController::Instance()->ResetForRun();
        if (c.MonsterLove) {
            // Set after the reset, so the run starts with these hearts. The first entry belongs to
            // colour 0, the one colour with a slot here, so it decides whether this monster's
            // heart is still wanted.
            GameModeStateMonsterLove::Instance()->ColoursCollected = {c.ColourHeld, false, false};
        }
        Definition("Creature1A").Squashable = c.Squashable;
        // The size goes with the flag, 1 or 5000, so that both point to the same answer.
        Definition("Creature1A").Size = c.Squashable ? 1 : 5000;
        Ball().PowerUps()->SplatFingerIsOn = c.Finger;
        Ball().PowerUps()->SplatFingerCountDown = c.Finger ? 100 : 0;
        ObstacleMould& mould = SpawnSeen(hill, "Creature1A", {0, 0, 5});
        Steps(2);
        const ObstacleVisuals& visuals = *mould.Visuals();
        EXPECT_EQ(visuals.ExclamationShown(), c.Exclamation);
        EXPECT_EQ(visuals.SplatPointer()->ActiveSelf(), c.Pointer);
        ASSERT_NE(visuals.Heart(), nullptr);
        EXPECT_EQ(visuals.Heart()->ActiveSelf(), c.Heart);
        // The hill is kept for the next case, so its monster goes back to the pool first and is
        // spawned afresh under the new settings.
        hill.UnspawnAllObstacles();
    }
}

// On the listed tiles the flat alternative mesh shows and the ball passes without a contact test.
TEST_F(ObstacleVisualsTest, OnNonCollideableTilesTheAltMeshShowsAndNoContactIsTested) {
    const auto look = VisualsOf(FullModel({"CharacterModel", "CharacterModelAlt"}), flipBook);
    ObstacleDefinition& native = Definition("Native5");
    // Tiles count from 0, so the third and fourth are the ones without contact. Tiles 0 and 1
    // before them and tile 4 after them show the normal state.
    native.NonCollideableAnimTiles = {2, 3};
    native.CollisionRadius = 1;
    HillObstacles& hill = MakeHill({MakeMould("Native5", look)});
    ObstacleMould& mould = SpawnSeen(hill, "Native5", {0, 0, 5});
    Steps(1);
    const AnimatedSprite& book = *mould.Visuals()->AnimatedSprite();
    engine::Renderer& main = RendererNamed(mould, "CharacterModel");
    engine::Object& alt = RendererNamed(mould, "CharacterModelAlt").GetObject();
    // The two meshes are hidden in different ways: the alternative by making its object inactive,
    // the main one by switching off its renderer.
    EXPECT_FALSE(alt.ActiveSelf());
    EXPECT_TRUE(main.Enabled());
    // Tile 2 shows from 0.2 s: the ball is put on the monster while it ducks.
    while (book.CurrentTileIndex() < 2) {
        Steps(1);
    }
    // The tile has just been reached; one more step lets the visuals act on it before the meshes
    // are checked.
    Steps(1);
    EXPECT_TRUE(alt.ActiveSelf());
    EXPECT_FALSE(main.Enabled());
    // The ball is put right on the monster, well within its radius of 1, so the tile is the one
    // reason left for no collider being touched.
    PlaceBall(mould.GetTransform().Position());
    Steps(1);
    EXPECT_EQ(mould.TouchColliderIndex(), -1);
    EXPECT_EQ(mould.CurrentState, ObstacleMould::State::Active);
    // Steps through the rest of tiles 2 and 3 to the first tile that isn't listed. The loop ends
    // only if the book plays on that far.
    while (book.CurrentTileIndex() < 4) {
        Steps(1);
    }
    Steps(1);
    EXPECT_FALSE(alt.ActiveSelf());
    EXPECT_TRUE(main.Enabled());
    // The meshes are back before contact is checked, and this step gives the touch test a frame
    // with the main mesh showing. The ball isn't placed again, so the change from -1 to 0 comes
    // with the change of tile.
    Steps(1);
    EXPECT_EQ(mould.TouchColliderIndex(), 0) << "touched once the cap is up";
}

} // namespace
} // namespace squelbo::test
