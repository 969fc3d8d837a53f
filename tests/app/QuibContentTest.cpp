// The shipped prize machine as the game loads it: one machine in each variant's scene, its brim with
// fourteen tiles that come to the front at their slots' wheel angles, its flip-books, icons and tile
// frames, its buttons and ring picked where they are drawn, and its cameras.
#include "content/HillDatabase.h"
#include "content/HillDefinition.h"
#include "data/CastCollection.h"
#include "foundation/LocalisableText.h"
#include "foundation/PhysicsLayers.h"
#include "frontend/FrontendController.h"
#include "quib/HatBrim.h"
#include "quib/HatBrimItem.h"
#include "quib/HatBrimItemObject.h"
#include "quib/QuibController.h"
#include "src/ShippedGame.h"
#include "ui/AnimatedSprite.h"

#include "engine/animation/Animation.h"
#include "engine/content/ContentStore.h"
#include "engine/content/Template.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/test/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace squelbo {
namespace {

using namespace engine;

// The scene test requires this layer on the machine and everything under it, and the raycasts and
// culling checks below use the same number. If the machine moves to another layer, this constant
// has to move with it or the rays find nothing.
constexpr int QuibLayer = 14;
// Cameras and raycasts take a set of layers, one bit per layer, so layer 14 becomes 1 << 14 =
// 16384. QuibLayer itself is the plain index that Layer() and SeesLayer() work with.
constexpr std::uint32_t QuibMask = 1u << QuibLayer;
// Shared by the fixture's configuration and the tap test, which splits the screen at half this
// width (640) to tell a tap on the right from one on the left.
constexpr int ScreenWidth = 1280;

// Slots count from 0 but the tile objects count from 1 with two digits: slot 0 gives
// "Character_01" and slot 13 gives "Character_14". That is 12 characters and the terminator, so 16
// bytes are enough, and snprintf would cut a longer name rather than overrun the buffer.
std::string TileName(int slot) {
    char name[16];
    std::snprintf(name, sizeof name, "Character_%02d", slot + 1);
    return name;
}

// Walks depth first and adds a parent before its children. Active flags are not consulted, so
// callers that care about them must check for themselves. A null object adds nothing, which lets
// Below(nullptr) return an empty list.
void Collect(Object* object, std::vector<Object*>& into) {
    if (object == nullptr) {
        return;
    }
    into.push_back(object);
    for (Object* child : object->Children()) {
        Collect(child, into);
    }
}

// The root itself is the first entry, so a check over this list covers the root as well as its
// descendants.
std::vector<Object*> Below(Object* root) {
    std::vector<Object*> objects;
    Collect(root, objects);
    return objects;
}

// Searches the whole tree under each root. With several machines the last one met is returned, so
// the pointer alone cannot reveal a duplicate; `count`, which is reset here, does. With none the
// result is null and the count 0.
QuibController* MachineIn(const std::vector<Object*>& roots, int& count) {
    QuibController* found = nullptr;
    count = 0;
    for (Object* root : roots) {
        for (Object* object : Below(root)) {
            if (auto* machine = object->GetComponent<QuibController>()) {
                found = machine;
                ++count;
            }
        }
    }
    return found;
}

// Climbs from `object` and tests each object's own flag, the root's included, so one switched-off
// ancestor is enough to fail. Parents above `root` are not looked at. If `root` is not an
// ancestor, the climb goes on to the top of the tree and the answer covers that whole chain.
bool ActiveUpTo(const Object* object, const Object* root) {
    for (; object != nullptr; object = object->Parent()) {
        if (!object->ActiveSelf()) {
            return false;
        }
        if (object == root) {
            return true;
        }
    }
    return true;
}

// The slot that faces the front at `angle`, the lower one on a tie, as the wheel chooses.
int NearestSlot(float angle) {
    int best = 0;
    float bestDistance = 1e9f;
    for (int slot = 0; slot < HatBrim::NumItemSlots; ++slot) {
        // The difference is folded into (-180, 180] so that angles on both sides of the 0/360 seam
        // compare as close. A slot at 10 seen from 350 gives -340, then 20; a slot at 350 seen
        // from 10 gives 340, then -20. Unfolded, both would look almost a full turn away.
        float delta = std::fmod(HatBrim::DefaultSlotRotations[static_cast<std::size_t>(slot)] - angle, 360.0f);
        if (delta < 0) delta += 360;
        if (delta > 180) delta -= 360;
        // The strict comparison is what gives a tie to the lower slot, since slots are tried in
        // rising order and an equal distance does not replace the earlier one.
        if (std::fabs(delta) < bestDistance) {
            bestDistance = std::fabs(delta);
            best = slot;
        }
    }
    return best;
}

// Walks the shipped scenes one by one and checks the parts of the machine that the code finds by
// name or by reference. An ASSERT inside the lambda leaves only that call, so a failure in one
// scene does not by itself keep the next from being checked.
TEST(QuibContentTest, EachVariantSceneHoldsOneMachineWithItsBrimTilesAndParts) {
    engine::test::Harness harness{ShippedGameConfig()};
    ForEachShippedScene([](const std::vector<Object*>& roots) {
        int count = 0;
        QuibController* machine = MachineIn(roots, count);
        // A scene is recognised as the machine's by the name of its first root. Other scenes must
        // hold no machine at all, so a copy left in one of them fails here too, and they then
        // return early because there is nothing more to inspect.
        const bool quibScene = !roots.empty() && roots.front()->Name() == "Quib";
        ASSERT_EQ(count, quibScene ? 1 : 0);
        if (machine == nullptr) {
            return;
        }
        Object* root = &machine->GetObject();
        EXPECT_TRUE(ActiveUpTo(root, roots.front())) << "the manager gathers only a machine active at load";
        // The results camera draws this layer alone, so a part left on another layer would be
        // missing from its picture.
        for (Object* object : Below(root)) {
            EXPECT_EQ(object->Layer(), QuibLayer) << object->Name();
        }

        Object* brim = machine->HatBrimObject.Get();
        ASSERT_NE(brim, nullptr);
        EXPECT_TRUE(ActiveUpTo(brim, root));
        // Tiles are looked up below the spinning object and not below the brim, because only what
        // hangs under it turns with the wheel.
        Object* model = brim->FindDescendant(HatBrim::SpinObjectName);
        ASSERT_NE(model, nullptr);
        for (int slot = 0; slot < HatBrim::NumItemSlots; ++slot) {
            SCOPED_TRACE(TileName(slot));
            Object* tile = model->FindDescendant(TileName(slot));
            ASSERT_NE(tile, nullptr);
            EXPECT_NE(tile->GetComponent<Renderer>(), nullptr);
            // Each tile hangs from a frame with a renderer of its own, so the tile's picture and
            // its border are separate objects and both must be drawable.
            ASSERT_NE(tile->Parent(), nullptr);
            EXPECT_NE(tile->Parent()->GetComponent<Renderer>(), nullptr) << "the frame";
            // Title and cost need both components, the localised text and the mesh that shows it.
            // The number further down is required to have only the mesh.
            for (const std::string_view text : {HatBrimItemObject::TitleObjectName, HatBrimItemObject::CostObjectName}) {
                Object* child = tile->FindDescendant(text);
                ASSERT_NE(child, nullptr) << text;
                EXPECT_NE(child->GetComponent<LocalisableText>(), nullptr) << text;
                EXPECT_NE(child->GetComponent<TextMesh>(), nullptr) << text;
            }
            Object* number = tile->FindDescendant(HatBrimItemObject::NumberObjectName);
            ASSERT_NE(number, nullptr);
            EXPECT_NE(number->GetComponent<TextMesh>(), nullptr);
        }

        for (const char* part : {"Body", "Eyes", "Mouth", "Nose", "Hat"}) {
            Object* object = root->FindDescendant(part);
            ASSERT_NE(object, nullptr) << part;
            EXPECT_NE(object->GetComponent<Renderer>(), nullptr) << part;
        }
        // Every object the machine names must be there: a broken reference reads as none.
        const std::vector<std::pair<const char*, bool>> references = {
            {"_MouthClay._MainObject", machine->MouthClay.MainObject.Get() != nullptr},
            {"_MouthClay.ClaySizeAnimTemplate", machine->MouthClay.ClaySizeAnimTemplate != nullptr},
            {"_CameraObject", machine->CameraObject.Get() != nullptr},
            {"_HighlightObject", machine->HighlightObject.Get() != nullptr},
            {"_NoseButton", machine->NoseButton.ButtonObject.Get() != nullptr && machine->NoseButton.AnimTemplate != nullptr},
            {"_ShopButton", machine->ShopButton.ButtonObject.Get() != nullptr && machine->ShopButton.AnimTemplate != nullptr},
            {"_InfoBoard._Text", machine->InfoBoard.Text.Get() != nullptr},
            {"_blackBoard", machine->BlackBoard.Get() != nullptr},
            {"_makeArrowObject", machine->MakeArrowObject.Get() != nullptr},
            {"_NewCreatureObject", machine->NewCreatureObject.Get() != nullptr},
            {"_NewUnlockObject", machine->NewUnlockObject.Get() != nullptr},
            {"_NewUpgrade", machine->NewUpgrade.Get() != nullptr},
            {"_NewPowerPlay", machine->NewPowerPlay.Get() != nullptr},
            {"NumberSpeechBubbleFrontend", machine->NumberSpeechBubbleFrontend.Get() != nullptr},
            {"NumberSpeechBubbleFrontendNumber", machine->NumberSpeechBubbleFrontendNumber.Get() != nullptr},
            {"NumberSpeechBubbleInGame", machine->NumberSpeechBubbleInGame.Get() != nullptr},
            {"NumberSpeechBubbleInGameNumber", machine->NumberSpeechBubbleInGameNumber.Get() != nullptr},
            {"text materials",
             machine->CanAffordTextMaterial && machine->CantAffordTextMaterial && machine->CanAffordNumberMaterial &&
                 machine->CantAffordNumberMaterial && machine->PurchasedTextMaterial && machine->PurchasedNumberMaterial},
        };
        // Presence was worked out for the whole table beforehand, and EXPECT does not stop at a
        // failure, so one run names each missing reference instead of just the first.
        for (const auto& [name, present] : references) {
            EXPECT_TRUE(present) << name;
        }
        EXPECT_EQ(machine->CollectingClayParticles.size(), 2u);
        for (const auto& particles : machine->CollectingClayParticles) {
            EXPECT_NE(particles.Get(), nullptr);
        }
        // These are fragments to be found inside material names. The ray test below checks that
        // each one occurs in a material the machine really draws with.
        EXPECT_EQ(machine->MaterialNamesForHSVShift, std::vector<std::string>{"QuibBody"});
        EXPECT_EQ(machine->FeatureMaterialNamesForHSVShift, std::vector<std::string>{"QuibFeature"});
        EXPECT_TRUE(machine->PurchasedTextColor == Colour(0, 1, 0, 1));
        EXPECT_TRUE(machine->CantAffordTextColor == Colour(1, 0, 0, 1));

        // The machine waits for its clips to end; only its bob loops, and it stops it first.
        Animation* clips = root->GetComponent<Animation>();
        ASSERT_NE(clips, nullptr);
        for (const char* name : {"Quibfloat", "Quibfloat_PC", "QuibTransOut"}) {
            EXPECT_NE(clips->State(name), nullptr) << name;
        }
        for (Object* object : Below(root)) {
            Animation* animation = object->GetComponent<Animation>();
            if (animation == nullptr) {
                continue;
            }
            for (const auto& state : animation->States()) {
                const bool bob = state->Name().starts_with("Quibfloat");
                // The equality works both ways: a clip outside the bob that loops fails, and so
                // does a bob that does not loop. The prefix covers "Quibfloat" and "Quibfloat_PC"
                // together.
                EXPECT_EQ(state->GetWrapMode() == WrapMode::Loop, bob) << object->Name() << " " << state->Name();
            }
        }
        Animation* arrow = machine->MakeArrowObject->GetComponent<Animation>();
        ASSERT_NE(arrow, nullptr);
        EXPECT_NE(arrow->State(QuibController::ArrowAppearAnim), nullptr);
        EXPECT_NE(arrow->State(QuibController::ArrowDisappearAnim), nullptr);
        // Clip names are the bubble's prefix plus a suffix, as in "Bubble2TransIn" and
        // "Bubble2TransOut", so each bubble's animation must carry both clips under its own
        // prefix.
        for (const auto& [bubble, prefix] : {std::pair{machine->NumberSpeechBubbleFrontend.Get(), "Bubble2"},
                                             std::pair{machine->NumberSpeechBubbleInGame.Get(), "Bubble3"}}) {
            Animation* animation = bubble->GetComponent<Animation>();
            ASSERT_NE(animation, nullptr) << prefix;
            EXPECT_NE(animation->State(std::string(prefix) + "TransIn"), nullptr);
            EXPECT_NE(animation->State(std::string(prefix) + "TransOut"), nullptr);
        }

        // The results camera draws the machine alone over the run; it and its poses only move.
        const std::vector<std::pair<const char*, Camera*>> cameras = {
            {"_ResultsCamera", machine->ResultsCamera.Get()},
            {"_ResultsCameraStartPosition", machine->ResultsCameraStartPosition.Get()},
            {"_ResultsCameraAssessmentPosition", machine->ResultsCameraAssessmentPosition.Get()},
            {"_ResultsCameraReadyPosition", machine->ResultsCameraReadyPosition.Get()},
            {"_ResultsCameraShopPosition", machine->ResultsCameraShopPosition.Get()}};
        // One turn serves the camera and its four poses. If a pose were turned differently, moving
        // between them would also have to rotate the view.
        const Quaternion turn = Quaternion::Euler(25, 180, 0);
        for (const auto& [name, camera] : cameras) {
            ASSERT_NE(camera, nullptr) << name;
            EXPECT_TRUE(camera->Orthographic) << name;
            EXPECT_FALSE(camera->Enabled()) << name;
            EXPECT_FALSE(camera->IsMain()) << name;
            // A quaternion and its negative describe the same rotation, hence the absolute value.
            // A dot product of 0.9999 leaves room for about 1.6 degrees between the two turns,
            // enough for rounding in the stored rotations.
            EXPECT_GT(std::fabs(Quaternion::Dot(camera->GetTransform().Rotation(), turn)), 0.9999f) << name << " turns from the map's view";
        }
        // Equality, not a bit test: one extra layer in the mask would draw parts of the run a
        // second time over the picture.
        EXPECT_EQ(machine->ResultsCamera->CullingMask, QuibMask);
    });
}

// The in-run camera leaves the machine's layer to the results camera.
TEST(QuibContentTest, TheRunsCameraDoesNotDrawTheMachine) {
    engine::test::Harness harness{ShippedGameConfig()};
    // Guards against an empty pass. If the camera were renamed, the loop would check nothing and
    // still succeed, so the test also demands that at least one camera was examined.
    bool seen = false;
    ForEachShippedScene([&](const std::vector<Object*>& roots) {
        for (Object* root : roots) {
            // The "Frontend" root is left out because its camera belongs to the map and not to a
            // run. A root without a "MainCamera" is simply passed over.
            if (Object* camera = root->FindDescendant("MainCamera"); camera != nullptr && root->Name() != "Frontend") {
                if (const Camera* component = camera->GetComponent<Camera>()) {
                    seen = true;
                    EXPECT_FALSE(component->SeesLayer(QuibLayer)) << root->Name();
                }
            }
        }
    });
    EXPECT_TRUE(seen);
}

// Loads the global scene and then the machine's scene, and gives the tests shortcuts into the
// machine. The helpers dereference _machine without a check, so each test first asserts that it
// was found.
class QuibSceneTest : public ::testing::Test {
protected:
    // Google Test's ASSERT macros cannot be used in a constructor, so a failed load is only
    // recorded here and the test body still runs. If no "Quib" root exists, the list stays empty
    // and _machine stays null.
    QuibSceneTest() {
        EXPECT_TRUE(_harness.LoadScene("Global").IsDone());
        EXPECT_TRUE(_harness.LoadScene("Quib").IsDone());
        int count = 0;
        std::vector<Object*> roots;
        if (Object* quib = World::Current().Find("Quib")) roots.push_back(quib);
        _machine = MachineIn(roots, count);
    }

    // A fixed screen size keeps the pixel positions, and so the rays built from them, the same
    // from run to run. It is static because it is called while the members are still being
    // initialised, before the constructor body loads the scenes.
    static EngineConfig Config() {
        EngineConfig config = ShippedGameConfig();
        config.ScreenWidth = ScreenWidth;
        config.ScreenHeight = 720;
        return config;
    }

    Object* Find(std::string_view name) const { return _machine->GetObject().FindDescendant(name); }
    // Null both when the reference is empty and when the object has no camera, so one assertion in
    // a test covers the two cases.
    Camera* QuibCamera() const {
        Object* object = _machine->CameraObject.Get();
        return object == nullptr ? nullptr : object->GetComponent<Camera>();
    }
    Object* Model() const { return _machine->HatBrimObject->FindDescendant(HatBrim::SpinObjectName); }
    // Sets the angle outright and does not add to the current one, so calls do not build up and a
    // test can return to an exact angle after a trial turn.
    void TurnWheel(float angle) const { Model()->GetTransform().SetLocalRotation(Quaternion::Euler(0, 0, angle)); }
    // Projects the object's own position, not the middle of its mesh. A ray sent back through this
    // pixel therefore passes through the pivot, and the pivot has to lie where the part can be
    // hit.
    Vector3 Screen(std::string_view name) const { return QuibCamera()->WorldToScreenPoint(Find(name)->GetTransform().Position()); }

    engine::test::Harness _harness{Config()};
    QuibController* _machine = nullptr;
};

// Tile i comes to the front (+z) at its slot's angle; a growing angle carries the front to the
// right on screen, as a drag to the right turns it; a tap on either neighbour of the front tile
// turns the wheel to bring that neighbour to the front.
TEST_F(QuibSceneTest, TilesComeToTheFrontAtTheirSlotAnglesAndTurnAsTheFingerDoes) {
    ASSERT_NE(_machine, nullptr);
    ASSERT_NE(QuibCamera(), nullptr);
    Object* brim = _machine->HatBrimObject.Get();
    FrontendController::MakeObjectInteractive(*brim, QuibLayer);
    const Vector3 down = Model()->GetTransform().TransformDirection(Vector3::Forward);
    EXPECT_NEAR(down.y, -1, 1e-4f) << "the wheel turns about its local z, which points down";
    // Read once, before any turn. TurnWheel changes only the rotation, so the wheel's position
    // stays valid as the centre for all slots.
    const Vector3 centre = Model()->GetTransform().Position();
    const float width = ScreenWidth;

    for (int slot = 0; slot < HatBrim::NumItemSlots; ++slot) {
        SCOPED_TRACE(TileName(slot));
        const float angle = HatBrim::DefaultSlotRotations[static_cast<std::size_t>(slot)];
        TurnWheel(angle);
        const Vector3 offset = Find(TileName(slot))->GetTransform().Position() - centre;
        // Straight ahead of the centre means no sideways offset and a clearly positive z. The
        // second check matters because a tile at the very back would also have x near 0.
        EXPECT_NEAR(offset.x, 0, 1e-3f);
        EXPECT_GT(offset.z, 1.0f);

        const float frontX = Screen(TileName(slot)).x;
        TurnWheel(angle + 5);
        EXPECT_GT(Screen(TileName(slot)).x, frontX) << "a drag to the right turns the front to the right";

        // Undoes the 5 degree trial turn, since the taps below are worked out from the slot's
        // exact angle.
        TurnWheel(angle);
        for (const int step : {-1, 1}) {
            // Adding the slot count before the remainder keeps the result from going negative.
            // With fourteen slots, slot 0 and step -1 give 13 % 14 = 13, and slot 13 and step 1
            // give 28 % 14 = 0.
            const int neighbour = (slot + step + HatBrim::NumItemSlots) % HatBrim::NumItemSlots;
            const Vector3 screen = Screen(TileName(neighbour));
            const auto hit = Physics::Raycast(QuibCamera()->ScreenPointToRay(screen.x, screen.y), 100, QuibMask);
            ASSERT_TRUE(hit.has_value()) << TileName(neighbour);
            // The ray reports the brim as a whole and not the tile, so the tapped slot has to be
            // derived from the hit point's angle, as the next lines do.
            ASSERT_EQ(hit->Object, brim) << TileName(neighbour);
            const Vector3 direction = (hit->Point - centre).Normalized();
            // The angle between the front and the hit point, from 0 to 180 degrees and without a
            // side. Clamping keeps a dot product that rounding pushed just past 1 inside the range
            // where the arc cosine is defined.
            const float turn = AcosDeg(Clamp(Vector3::Dot(Vector3::Forward, direction), -1.0f, 1.0f));
            // The side comes from the screen half. A growing angle moves the front to the right,
            // so a tile on the right needs a smaller angle to come back: with the wheel at 50 and
            // a hit 25 degrees to the right, the target is 25. The target need not be exact, only
            // closer to the neighbour's slot than to another one.
            const float target = screen.x > width / 2 ? angle - turn : angle + turn;
            EXPECT_EQ(NearestSlot(target), neighbour) << "a tap on " << TileName(neighbour);
        }
    }
}

TEST_F(QuibSceneTest, RaysThroughTheNoseShopSignAndRingHitThemAndEveryFragmentNamesAMaterial) {
    ASSERT_NE(_machine, nullptr);
    ASSERT_NE(QuibCamera(), nullptr);
    for (Object* object : {_machine->HatBrimObject.Get(), _machine->NoseButton.ButtonObject.Get(), _machine->ShopButton.ButtonObject.Get()}) {
        ASSERT_NE(object, nullptr);
        FrontendController::MakeObjectInteractive(*object, QuibLayer);
    }
    // Brings slot 0 to the front so that the ray through its tile meets the near side of the ring.
    TurnWheel(HatBrim::DefaultSlotRotations[0]);
    for (Object* target : {_machine->NoseButton.ButtonObject.Get(), _machine->ShopButton.ButtonObject.Get(), Find(TileName(0))}) {
        const Vector3 screen = QuibCamera()->WorldToScreenPoint(target->GetTransform().Position());
        const auto hit = Physics::Raycast(QuibCamera()->ScreenPointToRay(screen.x, screen.y), 100, QuibMask);
        ASSERT_TRUE(hit.has_value()) << target->Name();
        // A ray through a tile is expected to report the brim, while the nose and the shop sign
        // must report themselves. Anything on the machine's layer that covers one of them would be
        // hit first and fail the comparison.
        const Object* expected = target == Find(TileName(0)) ? _machine->HatBrimObject.Get() : target;
        EXPECT_EQ(hit->Object->Name(), expected->Name()) << "through " << target->Name();
    }

    std::vector<std::string> materials;
    for (Object* object : Below(&_machine->GetObject())) {
        // Only objects active together with all their parents count, so a fragment that matches
        // nothing but a hidden part's material does not pass.
        if (const Renderer* renderer = object->GetComponent<Renderer>(); renderer != nullptr && object->ActiveInHierarchy()) {
            for (const auto& material : renderer->SharedMaterials()) {
                if (material) materials.push_back(material->Name());
            }
        }
    }
    for (const auto* fragments : {&_machine->MaterialNamesForHSVShift, &_machine->FeatureMaterialNamesForHSVShift}) {
        for (const std::string& fragment : *fragments) {
            // A fragment passes if it occurs anywhere in at least one collected name, so
            // "QuibBody" would accept "QuibBodyDark" but not "QuibFeature".
            EXPECT_TRUE(std::any_of(materials.begin(), materials.end(), [&](const std::string& name) { return name.find(fragment) != std::string::npos; }))
                << fragment;
        }
    }
}

// The machine's view is the world map's, moved: a move never turns the rig.
TEST_F(QuibSceneTest, TheMapsQuibPresetSharesTheHillSideTurn) {
    ASSERT_NE(_machine, nullptr);
    ASSERT_NE(QuibCamera(), nullptr);
    EXPECT_TRUE(QuibCamera()->Orthographic);
    EXPECT_FALSE(QuibCamera()->Enabled());
    // Accepts a half height from 1.9 to 2.5 world units, which leaves room to adjust the framing
    // without touching the test.
    EXPECT_NEAR(QuibCamera()->OrthographicSize, 2.2f, 0.3f);
    // Loaded only now, because the map is needed just for the comparison. The machine's camera is
    // read again afterwards, so the test relies on this load leaving the machine's scene in place.
    ASSERT_TRUE(_harness.LoadScene("Frontend").IsDone());
    Object* hillSide = World::Current().Find("HillSide");
    ASSERT_NE(hillSide, nullptr);
    EXPECT_GT(std::fabs(Quaternion::Dot(QuibCamera()->GetTransform().Rotation(), hillSide->GetTransform().Rotation())), 0.9999f);
}

TEST_F(QuibSceneTest, FlipBooksIconsAndTileFramesAreShipped) {
    ASSERT_NE(_machine, nullptr);
    const std::vector<std::string> names = {"HatOut", "HatIn", "MouthOpen", "MouthClose", "NoseSuccess", "NoseFail", "VeryHappy",
                                            "Happy", "RecieveClay", "Idle1", "Idle2", "Idle3", "Idle4", "OpenIdle1", "OpenIdle2",
                                            "Idle1Off", "Idle2Off", "Idle3Off", "Idle4Off"};
    const auto templates = ContentStore::Instance().LoadAll<Template>(QuibController::SpriteAnimResourcesPath);
    ASSERT_FALSE(templates.empty());
    // Gathers animation names over all the templates, so a name counts as shipped when at least
    // one part holds it. Extra names are not rejected here.
    std::set<std::string> held;
    for (const auto& sprites : templates) {
        ASSERT_NE(sprites->Root(), nullptr);
        const std::string& name = sprites->Root()->Name();
        ASSERT_TRUE(name.ends_with("SpriteAnim")) << name;
        // The template's name ties it to the object it animates: "HatSpriteAnim" has 13
        // characters, taking off the 10 of the suffix leaves "Hat", and the machine must have a
        // renderer under that name. The suffix check above has to come first, or the subtraction
        // could cut into an unrelated name.
        const std::string part = name.substr(0, name.size() - std::string_view("SpriteAnim").size());
        Object* renderer = Find(part);
        EXPECT_TRUE(renderer != nullptr && renderer->GetComponent<Renderer>() != nullptr) << name << " has no renderer " << part;
        const AnimatedSprite* sprite = sprites->Root()->GetComponent<AnimatedSprite>();
        ASSERT_NE(sprite, nullptr) << name;
        for (const SpriteAnimationData& anim : sprite->Anims) {
            held.insert(anim.Name);
            EXPECT_EQ(anim.Type, SpriteAnimationType::Once) << name << " " << anim.Name << ": the machine waits for it to end";
        }
    }
    for (const std::string& name : names) {
        EXPECT_TRUE(held.contains(name)) << name;
    }

    ASSERT_NE(_machine->MouthClay.ClaySizeAnimTemplate, nullptr);
    const AnimatedSprite* lump = _machine->MouthClay.ClaySizeAnimTemplate->Root()->GetComponent<AnimatedSprite>();
    ASSERT_NE(lump, nullptr);
    ASSERT_FALSE(lump->Anims.empty());
    const SpriteAnimationData& sizes = lump->Anims.front();
    // A scripted list gives the frame count directly. Without one the animation runs over a tile
    // range with both ends included, so tiles 1 to 8 make 8 - 1 + 1 = 8 frames.
    const int frames = sizes.ScriptedFrames.empty() ? sizes.EndTile - sizes.StartTile + 1 : static_cast<int>(sizes.ScriptedFrames.size());
    // One clay size belongs to each frame of the lump, so adding or removing a frame on one side
    // alone breaks the pairing.
    EXPECT_EQ(frames, static_cast<int>(QuibMouthClayObjects::ClaySizePerFrame.size()));

    const HillDatabase* hills = HillDatabase::Instance();
    ASSERT_NE(hills, nullptr);
    const HillDefinition* first = hills->GetDefintionFromIndex(0);
    ASSERT_NE(first, nullptr);
    std::vector<std::string> textures = {std::string(HatBrimItem::PowerPlayIconResourcePath) + std::string(HatBrimItem::PowerPlayNameStub)};
    // Levels run from 0 up to and including the maximum, so a hill with a maximum of 3 needs four
    // icons. Only the first hill's range is used.
    for (int level = 0; level <= first->MaxUpgradeLevel(); ++level) {
        textures.push_back(std::string(HatBrimItem::HillIconResourcePath) + std::string(HatBrimItem::HillIcon) + std::to_string(level));
    }
    CastCollection casts;
    // The collection is filled by this call, so it comes before the purchasable casts are counted.
    // The assertion that follows keeps an empty list from passing without one monster icon having
    // been checked.
    casts.CreateCollectionData();
    ASSERT_GT(casts.PurchasableCount(), 0);
    for (const CastData* cast : casts.PurchasableList()) {
        // The separator is added here for the monster icons, while the hill and power play paths
        // are joined from their constants alone.
        textures.push_back(std::string(HatBrimItem::MonsterIconResourcePath) + "/" + cast->IconName());
    }
    for (const std::string& path : textures) {
        EXPECT_NE(ContentStore::Instance().Load<Texture>(path), nullptr) << path;
    }
    // The purchase materials share one address and differ in the final digit, 0 to 2, so all three
    // must load for the sequence to have no gap.
    for (int frame = 0; frame < 3; ++frame) {
        const std::string path = std::string(HatBrimItemObject::PurchaseResourceAddress) + std::to_string(frame);
        EXPECT_NE(ContentStore::Instance().Load<Material>(path), nullptr) << path;
    }
    EXPECT_NE(ContentStore::Instance().Load<Material>("Quib/Materials/TileIcon"), nullptr);
}

} // namespace
} // namespace squelbo
