// The shipped world map as the game loads it: five stations, each with every clip its code plays,
// its creature figures and uniquely named buttons; one camera that draws it, with the presets
// beside it; and the front station's play button where the input scripts tap.
#include "camera/FrontendCameraDirector.h"
#include "content/HillDefinition.h"
#include "frontend/FrontendWorldController.h"
#include "frontend/FrontendWorldHillSelector.h"
#include "src/ShippedGame.h"
#include "ui/AnimatedSprite.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/content/ContentStore.h"
#include "engine/content/Template.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/test/Harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace squelbo {
namespace {

using namespace engine;

std::string N(int n) { return std::to_string(n); }

// Starts from the shipped game's own configuration and overrides the window size alone, so the map
// is tested with the game's settings while screen positions can be checked in known pixels.
engine::EngineConfig SizedConfig(int width, int height) {
    engine::EngineConfig config = ShippedGameConfig();
    config.ScreenWidth = width;
    config.ScreenHeight = height;
    return config;
}

// Loads the world map into the harness it is given and brings it to hill selection, the state in
// which the tests look at it. The harness must be built first and outlive this object, which keeps
// a plain pointer into the loaded scene and deletes nothing.
class WorldMap {
public:
    explicit WorldMap(engine::test::Harness& harness) {
        // A constructor can't use the fatal ASSERT macros, since they return from the function.
        // Failures here are recorded and construction goes on, so _root may be null afterwards.
        EXPECT_TRUE(harness.LoadScene("Frontend").IsDone());
        _root = World::Current().Find("Frontend");
        // The map turns its camera off while it loads and on as it enters hill selection, which
        // the flow (not loaded here) sets.
        FrontendWorldController::StateChangeEvent.Raise(FrontendWorldController::State::HillSelection);
    }

    Object* Root() const { return _root; }
    // Gives null when the scene's root or its WorldMap object is absent, so tests assert on the
    // result before they use it.
    FrontendWorldController* Controller() const {
        Object* map = _root == nullptr ? nullptr : _root->FindDescendant("WorldMap");
        return map == nullptr ? nullptr : map->GetComponent<FrontendWorldController>();
    }
    std::vector<Object*> All() const {
        std::vector<Object*> objects;
        Collect(_root, objects);
        return objects;
    }

private:
    // Walks depth first and adds a parent before its children, the root included. Activity is not
    // filtered here, which is why callers check it themselves. The null check covers a scene whose
    // root was not found: All() is then empty.
    static void Collect(Object* object, std::vector<Object*>& into) {
        if (object == nullptr) {
            return;
        }
        into.push_back(object);
        for (Object* child : object->Children()) {
            Collect(child, into);
        }
    }

    Object* _root = nullptr;
};

// The fatal check leaves this helper only, and the calling test carries on with its next part.
// Missing clips don't stop the loop, so one run lists all the absent names, each labelled with
// what.
void ExpectClips(Animation* animation, const std::vector<std::string>& names, const std::string& what) {
    ASSERT_NE(animation, nullptr) << what;
    for (const std::string& name : names) {
        const AnimationState* state = animation->State(name);
        EXPECT_NE(state, nullptr) << what << " has no clip " << name;
    }
}

// Both ends are included: Numbered("AddSection", 2, 5) gives AddSection2, AddSection3, AddSection4
// and AddSection5. With from above to, the list is empty.
std::vector<std::string> Numbered(const std::string& format, int from, int to) {
    std::vector<std::string> names;
    for (int i = from; i <= to; ++i) {
        names.push_back(format + N(i));
    }
    return names;
}

class WorldMapContentTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so clips played or state raised in one don't
    // carry over to the next. The pixel numbers in this fixture's tests rest on 1280 by 720.
    engine::test::Harness _harness{SizedConfig(1280, 720)};
};

TEST_F(WorldMapContentTest, FiveStationsHoldEveryClipTheirCodePlays) {
    const WorldMap map(_harness);
    FrontendWorldController* controller = map.Controller();
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->Hills.size(), 5u);
    std::set<int> ids;
    std::set<int> prefixes;
    for (const FrontendWorldHillSelector& hill : controller->Hills) {
        ids.insert(hill.HillID);
        prefixes.insert(hill.HillHierarchyPrefix);
    }
    // With the hill count already fixed at five, equality with this set also rules out a repeated
    // ID, which would leave the set one short. The prefixes need only differ from one another.
    EXPECT_EQ(ids, (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(prefixes.size(), 5u);

    Animation* mapClips = controller->GetComponent<Animation>();
    ASSERT_NE(mapClips, nullptr);
    for (int n = 1; n <= 5; ++n) {
        // The stations form a ring, so the last one's neighbour is the first: n = 4 gives 5, and n
        // = 5 gives 5 % 5 + 1 = 1. That last pass asks for the clips 5to1 and 1to5.
        const int next = n % 5 + 1;
        ExpectClips(mapClips, {"Hill" + N(n) + "Static", "Hill" + N(n) + "MenuIn", "Hill" + N(n) + "MenuOut", N(n) + "to" + N(next), N(next) + "to" + N(n)},
                    "the map");
    }
    // The map waits for its clips to end, so none of them may loop.
    for (const auto& state : mapClips->States()) {
        EXPECT_EQ(state->GetWrapMode(), WrapMode::Once) << state->Name();
    }

    for (FrontendWorldHillSelector& hill : controller->Hills) {
        const std::string station = "station " + N(hill.HillID);
        SCOPED_TRACE(station);
        std::vector<std::string> sections = Numbered("Section", 1, 5);
        // Growing starts at 2 because the first section has none before it to grow from. The model
        // needs nine clips in all: Section1 to Section5 and AddSection2 to AddSection5.
        for (const std::string& grow : Numbered("AddSection", 2, 5)) {
            sections.push_back(grow);
        }
        ExpectClips(hill.UpgradeAnimation.Get(), sections, "the hill model");
        std::vector<std::string> boss = {"BossAppear", "BossHidden"};
        for (const std::string& walk : Numbered("AddSection", 2, 5)) {
            boss.push_back(walk);
        }
        ExpectClips(hill.BossAnimation.Get(), boss, "the boss");
        ExpectClips(hill.Padlock.ModelAnimation.Get(), {"PadlockOpen", "Default"}, "the padlock");
        ASSERT_NE(hill.Padlock.SpriteAnimation.Get(), nullptr);
        EXPECT_TRUE(hill.Padlock.SpriteAnimation->HasAnim("PadlockOpen"));
        EXPECT_TRUE(hill.Padlock.SpriteAnimation->HasAnim("PadlockClosed"));
        for (ObjectAsButtonButton* button : {&hill.LeftArrow, &hill.RightArrow, &hill.PlayButton}) {
            ASSERT_NE(button->ButtonObject.Get(), nullptr);
            const AnimatedSprite* sprite = button->ButtonObject->GetComponent<AnimatedSprite>();
            ASSERT_NE(sprite, nullptr) << button->ButtonObject->Name();
            for (const char* anim : {"In", "Out", "Active"}) {
                EXPECT_TRUE(sprite->HasAnim(anim)) << button->ButtonObject->Name() << " " << anim;
            }
        }
        ASSERT_NE(hill.MonsterLoveIconAnimator.Get(), nullptr);
        std::set<std::string> states;
        for (const AnimatorStateEntry& state : hill.MonsterLoveIconAnimator->States) {
            states.insert(state.Name);
        }
        // Comparing the whole set fails on an extra or renamed state as well as on a missing one.
        EXPECT_EQ(states, (std::set<std::string>{"Locked", "Unlocked"}));
        // These references point to different types, and a braced list in a range-for needs a
        // single one. Casting to void* is enough, as they are only compared with null.
        for (void* part : {static_cast<void*>(hill.BestBeanText.Get()), static_cast<void*>(hill.BestMonsterLoveText.Get()),
                           static_cast<void*>(hill.PowerPlaysText.Get()), static_cast<void*>(hill.TrophyText.Get()),
                           static_cast<void*>(hill.Boss.Get()), static_cast<void*>(hill.BossAnimatedSprite.Get())}) {
            EXPECT_NE(part, nullptr);
        }
        EXPECT_NE(hill.BossMaterialNormal, nullptr);
        EXPECT_NE(hill.BossMaterialDefeated, nullptr);
    }
}

// The station's code finds its figures by name among the scene's active objects and gives each
// the icon of the cast bought there.
TEST_F(WorldMapContentTest, EachStationHasItsFifteenFiguresAndTheirIcons) {
    const WorldMap map(_harness);
    std::map<std::string, Object*> byName;
    for (Object* object : map.All()) {
        byName[object->Name()] = object;
    }
    // Without the icon folder the test still checks the figures of all five stations and leaves
    // out just the icon lookups further down.
    const bool iconsShipped = std::filesystem::exists(std::filesystem::path(SQUELBO_ASSETS_DIR) / "DurIzevid" / "MonsterIcons");
    for (int hill = 1; hill <= 5; ++hill) {
        for (int slot = 0; slot < 15; ++slot) {
            const std::string name = "Hill" + N(hill) + "Slot" + N(slot);
            const auto found = byName.find(name);
            ASSERT_NE(found, byName.end()) << name;
            EXPECT_TRUE(found->second->ActiveInHierarchy()) << name;
            const Renderer* renderer = found->second->GetComponent<Renderer>();
            ASSERT_NE(renderer, nullptr) << name;
            // Only the selected station is refreshed: a neighbour must not show creatures it has
            // not bought.
            EXPECT_FALSE(renderer->Enabled()) << name << " shows before its station is refreshed";
        }
        if (!iconsShipped) {
            continue;
        }
        const auto hillTemplate = ContentStore::Instance().Load<Template>("Hills/AllHills/Hill" + N(hill));
        ASSERT_NE(hillTemplate, nullptr);
        const HillDefinition* definition = hillTemplate->Root()->GetComponent<HillDefinition>();
        ASSERT_NE(definition, nullptr);
        for (const auto& level : definition->UpgradeLevels) {
            // The file name comes from the hill's own definition, so a creature added to an
            // upgrade level needs an icon of the same name or this fails.
            const std::string icon = std::string(FrontendWorldHillSelector::CharacterSlotIconResourcePath) + "/" + level.CreatureUnlock;
            EXPECT_NE(ContentStore::Instance().Load<Texture>(icon), nullptr) << icon;
        }
    }
}

// Picking compares names only, and the neighbouring stations' buttons are in view.
// The records of a station that is never refreshed stay hidden rather than read 0.
TEST_F(WorldMapContentTest, AStationsRecordsStartHidden) {
    const WorldMap map(_harness);
    int records = 0;
    for (const Object* object : map.All()) {
        if (object->Name() == "BestFlight" || object->Name() == "PowerPlays" || object->Name() == "Trophy") {
            ++records;
            // ActiveSelf reads the object's own flag. A record that is switched on but sits under
            // an inactive parent therefore fails too, as it would show once the parent is
            // activated.
            EXPECT_FALSE(object->ActiveSelf()) << object->Name() << " under " << object->Parent()->Name();
        }
    }
    // Three record names on five stations make 15. Without the count, renamed records would match
    // nothing in the loop and the test would pass without checking any.
    EXPECT_EQ(records, 15);
}

TEST_F(WorldMapContentTest, ButtonNamesAreUniqueOnTheWorldMapLayer) {
    const WorldMap map(_harness);
    // A multiset keeps repeats, where a set would drop the duplicates this test looks for. The
    // minimum size below keeps an empty layer from passing as unique.
    std::multiset<std::string> names;
    for (Object* object : map.All()) {
        if (object->Layer() == PhysicsLayers::Frontend) {
            names.insert(object->Name());
        }
    }
    EXPECT_GE(names.size(), 15u);
    for (const std::string& name : names) {
        EXPECT_EQ(names.count(name), 1u) << name;
    }
}

TEST_F(WorldMapContentTest, OneMainCameraDrawsTheMapAndThePresetsShareItsTurn) {
    const WorldMap map(_harness);
    std::vector<Camera*> enabled;
    std::vector<Camera*> presets;
    for (Object* object : map.All()) {
        // Enabled cameras and presets are told apart by this flag alone. It depends on the state
        // raised in WorldMap's constructor, since before that the map's own camera is off and
        // would land among the presets.
        for (Camera* camera : object->GetComponents<Camera>()) {
            (camera->Enabled() ? enabled : presets).push_back(camera);
        }
    }
    // This has to be fatal: calling front() on an empty vector is undefined behaviour.
    ASSERT_EQ(enabled.size(), 1u);
    Camera* main = enabled.front();
    EXPECT_TRUE(main->IsMain());
    EXPECT_EQ(Camera::Main(), main);
    for (const int layer : {0, PhysicsLayers::Frontend, PhysicsLayers::Quib}) {
        EXPECT_TRUE(main->SeesLayer(layer)) << layer;
    }
    std::set<std::string> presetNames;
    const Quaternion turn = main->GetObject().GetTransform().Rotation();
    for (Camera* preset : presets) {
        presetNames.insert(preset->GetObject().Name());
        const Quaternion presetTurn = preset->GetObject().GetTransform().Rotation();
        // A quaternion and its negative describe the same rotation, hence the absolute value. For
        // unit quaternions the dot product is the cosine of half the angle between them, so a
        // tolerance of 1e-4 allows about 1.6 degrees.
        EXPECT_NEAR(std::fabs(Quaternion::Dot(turn, presetTurn)), 1, 1e-4) << preset->GetObject().Name();
    }
    EXPECT_EQ(presetNames, (std::set<std::string>{"HillSide", "HillSideBuyItem", "Story"}));
}

// Climbs from the object to the root of its hierarchy. The object itself counts as below, so a
// preset placed on the rig object is caught as well as one among its descendants.
bool Below(const Object* object, const Object* ancestor) {
    for (const Object* at = object; at != nullptr; at = at->Parent()) {
        if (at == ancestor) {
            return true;
        }
    }
    return false;
}

// The director moves its rig, which holds the map's camera; the presets stay where they are.
TEST_F(WorldMapContentTest, TheDirectorMovesTheRigOfTheMainCameraBetweenPresetsOutsideIt) {
    const WorldMap map(_harness);
    const FrontendCameraDirector* director = FrontendCameraDirector::Instance();
    ASSERT_NE(director, nullptr);
    EXPECT_EQ(director->GetObject().Name(), "CameraRig");
    EXPECT_EQ(map.Root()->Child(0), &director->GetObject());
    EXPECT_EQ(director->DirectedCamera(), Camera::Main());
    std::set<CameraNames::Frontend> names;
    for (const FrontendCameraVO& preset : director->Cameras) {
        // The name goes in before the skip below, so the Quib entry still counts in the uniqueness
        // check after the loop.
        names.insert(preset.CameraName);
        if (preset.CameraName == CameraNames::Frontend::Quib) {
            continue; // the machine's own view, in the machine's scene
        }
        ASSERT_TRUE(preset.CameraObject) << static_cast<int>(preset.CameraName);
        // A preset under the rig would move along with it, and the rig would be chasing a target
        // that shifts as it travels.
        EXPECT_FALSE(Below(preset.CameraObject.Get(), &director->GetObject())) << preset.CameraObject->Name();
        EXPECT_GT(preset.TransitionInTime, 0) << preset.CameraObject->Name();
        EXPECT_EQ(preset.HoldTime, 0) << preset.CameraObject->Name();
    }
    // The set drops repeats, so equal sizes mean that no camera name is listed twice.
    EXPECT_EQ(names.size(), director->Cameras.size());
    EXPECT_EQ(names.count(CameraNames::Frontend::HillSide), 1u);
}

struct WindowShape {
    int Width;
    int Height;
};

class WorldMapPlayButtonTest : public ::testing::TestWithParam<WindowShape> {};

// The input scripts press Play with a tap at (0.5w, 0.45h), whatever the window's shape.
TEST_P(WorldMapPlayButtonTest, TheFrontStationsPlayButtonIsWhereTheScriptsTap) {
    // Each case needs its own window size, so the harness is built here rather than in the
    // fixture. It is declared before the map, which loads into it.
    engine::test::Harness harness{SizedConfig(GetParam().Width, GetParam().Height)};
    const WorldMap map(harness);
    Object* button = map.Root() == nullptr ? nullptr : map.Root()->FindDescendant("Hill1PlayButton");
    ASSERT_NE(button, nullptr);
    const Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    const Vector3 screen = camera->WorldToScreenPoint(button->GetTransform().Position());
    // The tolerance is one percent of each side. At 1280 by 720 that is 640 ± 12.8 and 324 ± 7.2;
    // at 1024 by 768 it is 512 ± 10.24 and 345.6 ± 7.68.
    EXPECT_NEAR(screen.x, 0.5f * GetParam().Width, 0.01f * GetParam().Width);
    EXPECT_NEAR(screen.y, 0.45f * GetParam().Height, 0.01f * GetParam().Height);
}

INSTANTIATE_TEST_SUITE_P(Shapes, WorldMapPlayButtonTest, ::testing::Values(WindowShape{1280, 720}, WindowShape{1024, 768}));

// A missing object is recorded as a failure and yields a zero vector, because ASSERT can't be used
// in a function that returns a value. The main camera must exist by the time this is called.
Vector3 ScreenOf(const WorldMap& map, const std::string& name) {
    Object* object = map.Root()->FindDescendant(name);
    EXPECT_NE(object, nullptr) << name;
    return object == nullptr ? Vector3{} : Camera::Main()->WorldToScreenPoint(object->GetTransform().Position());
}

// Each turn ends with the new station's play button where the old one's was; the menu clips sink
// the island out of the menu's way and bring it back.
TEST_F(WorldMapContentTest, TheClipsBringEachStationToTheFrontAndTheMenuOntoTheSky) {
    const WorldMap map(_harness);
    ASSERT_NE(map.Controller(), nullptr);
    Animation* clips = map.Controller()->GetComponent<Animation>();
    ASSERT_NE(clips, nullptr);
    struct Step {
        const char* Clip;
        const char* Front;
    };
    // Order matters: each turn leaves from the station the one before brought to the front, 1, 2,
    // 3, 2, 1, 5 and 1 again. This covers both directions and the wrap between 1 and 5, and ends
    // on station 1, whose menu clips follow.
    for (const Step step : {Step{"1to2", "Hill2PlayButton"}, Step{"2to3", "Hill3PlayButton"}, Step{"3to2", "Hill2PlayButton"},
                            Step{"2to1", "Hill1PlayButton"}, Step{"1to5", "Hill5PlayButton"}, Step{"5to1", "Hill1PlayButton"},
                            Step{"Hill1MenuOut", "Hill1PlayButton"}}) {
        SCOPED_TRACE(step.Clip);
        ASSERT_TRUE(clips->Play(step.Clip));
        _harness.RunSeconds(1.2);
        // Shows that 1.2 seconds outlasted the clip, so the position read next is the resting one
        // and not a point on the way.
        EXPECT_FALSE(clips->IsPlaying());
        const Vector3 front = ScreenOf(map, step.Front);
        // The target is the scripts' tap point at this window size: 0.5 * 1280 = 640 and 0.45 *
        // 720 = 324.
        EXPECT_NEAR(front.x, 640, 12);
        EXPECT_NEAR(front.y, 324, 12);
    }
    ASSERT_TRUE(clips->Play("Hill1MenuIn"));
    _harness.RunSeconds(1.2);
    // The limits come to 36 pixels for the button and 216 for the banner.
    EXPECT_LT(ScreenOf(map, "Hill1PlayButton").y, 0.05f * 720);
    EXPECT_LT(ScreenOf(map, "Banner").y, 0.3f * 720);
}

// Nothing of a station stands off the island's edge or out in the view's right third, which the
// prize machine takes.
TEST_F(WorldMapContentTest, EveryStationStandsOnTheIslandLeftOfThePrizeMachinesThird) {
    const WorldMap map(_harness);
    Object* island = map.Root()->FindDescendant("Island");
    ASSERT_NE(island, nullptr);
    const Vector3 centre = island->GetTransform().Position();
    const Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    for (Object* object : map.All()) {
        // The island and the outline are exempt by name. Hidden objects are not, so figures whose
        // renderers are still off must stand in bounds too.
        if (object->GetComponent<Renderer>() == nullptr || object->Name() == "Island" || object->Name() == "Outline") {
            continue;
        }
        const Vector3 at = object->GetTransform().Position();
        if (std::fabs(at.y - centre.y) > 4) {
            continue; // the sky behind the camera's view
        }
        const float dx = at.x - centre.x;
        const float dz = at.z - centre.z;
        // Distance is measured flat, without height. An offset of 3 by 3 gives about 4.24 and
        // passes; 3.2 by 3.2 gives about 4.53 and fails. It's the object's position that is
        // tested, not the extent of its mesh.
        EXPECT_LT(std::sqrt(dx * dx + dz * dz), 4.4f) << object->Name();
        // Evaluated left to right, this is 2560 / 3.0f, about 853 pixels. Writing 2 / 3 first
        // would be integer division and make the limit 0.
        EXPECT_LT(camera->WorldToScreenPoint(at).x, 1280 * 2 / 3.0f) << object->Name();
    }
}

} // namespace
} // namespace squelbo
