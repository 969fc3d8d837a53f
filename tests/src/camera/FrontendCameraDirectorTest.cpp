// The world map's camera director on a small rig built in code: three presets far apart with
// sizes of their own, so a move's eased fraction can be read off the rig's position.
#include "camera/FrontendCameraDirector.h"
#include "quib/QuibController.h"

#include "engine/content/TypeList.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <vector>

namespace squelbo {
namespace {

using engine::LogLevel;
using engine::Quaternion;
using engine::Vector3;
using Name = CameraNames::Frontend;
using DirectorState = FrontendCameraDirector::FECameraState;
using MapState = FrontendWorldController::State;

// Every preset has this turn unless a layout sets its own, so in most tests a move has no rotation
// to change.
const Vector3 MapTurn{25, 180, 0};

// What MakeRig needs to build one preset: the scene object with its camera, and the director's
// entry that points to it. Tests start from ThreePresets and alter single fields.
struct PresetLayout {
    Name CameraName;
    Vector3 Position;
    float Size = 5;
    // When false, the director's entry is still made, but with a null object; Position, Size and
    // Turn then go unused.
    bool HasObject = true;
    bool HasCamera = true;
    float Delay = 0;
    // Zero means no hold: the director then takes up a waiting switch instead of returning.
    float HoldTime = 0;
    Vector3 Turn = MapTurn;
};

// HillSide sits at the origin with size 5, so on a move from it to HillSideBuyItem the rig is at
// {100, 20, -40} times the eased fraction and the size is 5 + 4 times it. Tests pick presets by
// index (1 is HillSideBuyItem, 2 is Story), so the order matters.
std::vector<PresetLayout> ThreePresets() {
    return {{Name::HillSide, {0, 0, 0}, 5}, {Name::HillSideBuyItem, {100, 20, -40}, 9}, {Name::Story, {-50, 10, 0}, 7}};
}

// The ease-out the move follows, worked out apart from the director.
double Eased(double elapsed) { return 1 - std::pow(1 - elapsed, 4); }

// Each test calls MakeRig, asks for switches or raises map states, steps time with Frame where it
// matters, then reads the rig's pose, the log and the arrivals. The member order counts: the
// harness comes first because the rest runs in its world.
class FrontendCameraDirectorTest : public ::testing::Test {
protected:
    // Static because it runs while the harness member is being initialised, before the later
    // members exist. The types are registered here so that this happens before the harness is
    // constructed.
    static engine::EngineConfig Config() {
        engine::TypeList::RegisterAll();
        return engine::test::Harness::TestConfig();
    }

    // Builds the preset objects first and the rig second, because the rig's entries refer to those
    // objects. A second call in the same test adds a second director beside the first.
    FrontendCameraDirector& MakeRig(const std::vector<PresetLayout>& layouts, bool rigHasCamera = true) {
        std::vector<engine::Object*> objects;
        harness.Build("Presets", [&](engine::Object& root) {
            for (const PresetLayout& layout : layouts) {
                if (!layout.HasObject) {
                    // Holds the place of the missing object, so that objects[i] still belongs to
                    // layouts[i] when the entries are filled in below.
                    objects.push_back(nullptr);
                    continue;
                }
                engine::Object* object = engine::World::Current().CreateInert("Preset", &root);
                object->GetTransform().SetPosition(layout.Position);
                object->GetTransform().SetRotation(Quaternion::Euler(layout.Turn));
                if (layout.HasCamera) {
                    // Below the object, as a preset's camera may be.
                    engine::Object* lens = engine::World::Current().CreateInert("Lens", object);
                    engine::Camera* camera = lens->AddComponent<engine::Camera>().Get();
                    camera->Orthographic = true;
                    camera->OrthographicSize = layout.Size;
                }
                objects.push_back(object);
            }
        });
        FrontendCameraDirector* made = nullptr;
        harness.Build("CameraRig", [&](engine::Object& rig) {
            if (rigHasCamera) {
                engine::Object* camera = engine::World::Current().CreateInert("MainCamera", &rig);
                // No preset has size 1, so any preset's size read from this camera must have been
                // copied to it.
                camera->AddComponent<engine::Camera>()->OrthographicSize = 1;
            }
            made = rig.AddComponent<FrontendCameraDirector>().Get();
            // The list is filled inside the build callback because the director reads it at
            // creation: tests check the silenced preset cameras and the logged errors straight
            // after MakeRig, with no frame run.
            for (std::size_t i = 0; i < layouts.size(); ++i) {
                FrontendCameraVO preset;
                preset.CameraName = layouts[i].CameraName;
                preset.CameraObject = engine::Ref<engine::Object>(objects[i]);
                // With one second for every move, elapsed seconds are also the elapsed fraction: a
                // frame of 0.25 is a quarter of the way.
                preset.TransitionInTime = 1;
                preset.Delay = layouts[i].Delay;
                preset.HoldTime = layouts[i].HoldTime;
                made->Cameras.push_back(preset);
            }
        });
        return *made;
    }

    // Runs exactly one frame of the given length. The length has to be set before the frame runs,
    // so it is set afresh on each call.
    void Frame(double seconds) {
        harness.SetNextDelta(seconds);
        harness.RunFrames(1);
    }

    // Looks the instance up on each call, so after a second MakeRig it gives the newcomer. A rig
    // must have been made first.
    static FrontendCameraDirector& Director() { return *FrontendCameraDirector::Instance(); }
    static Vector3 RigPosition() { return Director().GetTransform().Position(); }
    // Dereferences the directed camera, so it is for rigs built with one; the test that leaves the
    // camera out does not call it.
    static engine::Camera& Lens() { return *Director().DirectedCamera(); }

    engine::test::Harness harness{Config()};
    engine::test::LogCapture log;
    // Every preset the director reports as reached, in order, whether it got there by a snap or by
    // a move.
    std::vector<Name> arrivals;
    // Declared after the list it writes to, so the subscription ends before the list is destroyed.
    engine::ScopedConnection ready = FrontendCameraDirector::CameraReadyEvent.SubscribeScoped(
        [this](const FrontendCameraVO& preset) { arrivals.push_back(preset.CameraName); });
};

// Compares each axis by itself. The default tolerance is tight enough to tell the last eased
// position from the preset's own, even at a fraction of 15/16.
void ExpectAt(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// No switch is made and no frame is run: all of this must hold once the rig is built. The preset
// cameras sit on a child object, hence the search through the children.
TEST_F(FrontendCameraDirectorTest, CreationDirectsTheRigsCameraAndSilencesThePresets) {
    FrontendCameraDirector& director = MakeRig(ThreePresets());
    EXPECT_EQ(director.CurrentState(), DirectorState::Idle);
    ASSERT_NE(director.DirectedCamera(), nullptr);
    EXPECT_EQ(director.DirectedCamera()->GetObject().Name(), "MainCamera");
    EXPECT_TRUE(director.DirectedCamera()->Enabled());
    for (const FrontendCameraVO& preset : director.Cameras) {
        EXPECT_FALSE(preset.CameraObject->GetComponentInChildren<engine::Camera>(true)->Enabled());
    }
    log.ExpectNoErrors();
}

// The preset asks for a one second move, yet the arrival is recorded before any further frame. The
// snap also sets the turn, which a move does not. Later tests rely on this: their first switch to
// HillSide puts the rig at the origin and adds one arrival.
TEST_F(FrontendCameraDirectorTest, TheFirstSwitchSnapsWhateverItsTransitionTime) {
    MakeRig(ThreePresets());
    Frame(0.25);
    Director().SwitchToCamera(Name::HillSideBuyItem);
    EXPECT_EQ(arrivals, std::vector<Name>{Name::HillSideBuyItem});
    EXPECT_EQ(Director().CurrentState(), DirectorState::Idle);
    ExpectAt(RigPosition(), {100, 20, -40});
    EXPECT_LT(Quaternion::Angle(Director().GetTransform().Rotation(), Quaternion::Euler(MapTurn)), 1e-3f);
    EXPECT_TRUE(Lens().Orthographic);
    EXPECT_FLOAT_EQ(Lens().OrthographicSize, 9);
}

struct MoveCase {
    const char* Label;
    double FrameTime;
    // The first frame count whose total reaches the one second move: 4 x 0.25 = 1, 4 x 0.3 = 1.2,
    // 16 x 1/16 = 1.
    int FramesToArrive;
    // The elapsed fraction at the last frame before the finish.
    double LastEasedAt;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace;
// failures then show the label instead of the raw bytes.
void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.Label; }

class FrontendCameraMoveTest : public FrontendCameraDirectorTest, public ::testing::WithParamInterface<MoveCase> {};

// The move eases position and size, never the turn, and ends on the frame after its finish time
// with the rig where the last eased frame left it: no final snap.
TEST_P(FrontendCameraMoveTest, AMoveEndsTheFrameAfterItsFinishAtTheLastEasedPosition) {
    const MoveCase& c = GetParam();
    std::vector<PresetLayout> presets = ThreePresets();
    // The target gets a turn of its own, so that finding the rig still at MapTurn afterwards
    // proves the move left the rotation alone.
    presets[1].Turn = {60, 90, 0};
    MakeRig(presets);
    Frame(c.FrameTime);
    // This one snaps to the origin and accounts for the single arrival the loop expects; the next
    // switch is the move under test.
    Director().SwitchToCamera(Name::HillSide);
    Director().SwitchToCamera(Name::HillSideBuyItem);
    EXPECT_EQ(Director().CurrentState(), DirectorState::Animating);
    // Counts from 1 and so runs one frame fewer than FramesToArrive; the arriving frame comes
    // after the loop.
    for (int frame = 1; frame < c.FramesToArrive; ++frame) {
        Frame(c.FrameTime);
        EXPECT_EQ(arrivals.size(), 1u) << "frame " << frame;
    }
    Frame(c.FrameTime);
    EXPECT_EQ(arrivals, (std::vector<Name>{Name::HillSide, Name::HillSideBuyItem}));
    EXPECT_EQ(Director().CurrentState(), DirectorState::Idle);
    // At 0.75 the fraction is 1 - 0.25^4 = 0.99609, which leaves x at 99.609. Even at 15/16 x
    // falls 0.0015 short of 100, more than the 0.001 tolerance, so a final snap to the preset
    // would fail here.
    const double eased = Eased(c.LastEasedAt);
    ExpectAt(RigPosition(), Vector3{100, 20, -40} * static_cast<float>(eased));
    EXPECT_NEAR(Lens().OrthographicSize, 5 + 4 * eased, 1e-4);
    EXPECT_LT(Quaternion::Angle(Director().GetTransform().Rotation(), Quaternion::Euler(MapTurn)), 1e-3f);
    // One more frame shows that the arrival is reported once and not again while idle.
    Frame(c.FrameTime);
    EXPECT_EQ(arrivals.size(), 2u);
}

// The last number of each case is the elapsed time one frame before arrival: 3 x 0.25, 3 x 0.3 and
// 15 x 1/16. The labels become part of the test names, so they must be unique and hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Frames, FrontendCameraMoveTest,
                         ::testing::Values(MoveCase{"QuarterSeconds", 0.25, 4, 0.75}, MoveCase{"ThreeTenths", 0.3, 4, 0.9},
                                           MoveCase{"Sixteenths", 1.0 / 16, 16, 15.0 / 16}),
                         [](const auto& info) { return std::string(info.param.Label); });

// After 0.25 s the fraction is 1 - 0.75^4 = 0.6836, so x is 68.36 and the size 7.73; after 0.5 s
// it is 1 - 0.5^4 = 0.9375.
TEST_F(FrontendCameraDirectorTest, MidwayTheRigIsAtTheEasedFraction) {
    MakeRig(ThreePresets());
    Director().SwitchToCamera(Name::HillSide);
    Director().SwitchToCamera(Name::HillSideBuyItem);
    Frame(0.25);
    ExpectAt(RigPosition(), Vector3{100, 20, -40} * static_cast<float>(Eased(0.25)));
    EXPECT_NEAR(Lens().OrthographicSize, 5 + 4 * Eased(0.25), 1e-4);
    Frame(0.25);
    ExpectAt(RigPosition(), Vector3{100, 20, -40} * 0.9375f);
}

// HoldTime goes to HillSideBuyItem, the target of the move that is interrupted; Arrivals is the
// full list expected once everything has settled.
struct QueueCase {
    const char* Label;
    float HoldTime;
    std::vector<Name> Arrivals;
};

void PrintTo(const QueueCase& c, std::ostream* out) { *out << c.Label; }

class FrontendCameraQueueTest : public FrontendCameraDirectorTest, public ::testing::WithParamInterface<QueueCase> {};

// Switches asked for during a move wait for it; the later replaces the earlier, and a preset
// that holds replaces both with the return to where the move began.
TEST_P(FrontendCameraQueueTest, SwitchesDuringAMoveWaitForIt) {
    const QueueCase& c = GetParam();
    std::vector<PresetLayout> presets = ThreePresets();
    presets[1].HoldTime = c.HoldTime;
    MakeRig(presets);
    Director().SwitchToCamera(Name::HillSide);
    Director().SwitchToCamera(Name::HillSideBuyItem);
    Frame(0.25);
    Director().SwitchToCamera(Name::HillSide);
    Director().SwitchToCamera(Name::Story);
    Frame(0.25);
    // Half a second in, the rig is where an undisturbed move would be, so the two requests have
    // not touched it.
    ExpectAt(RigPosition(), Vector3{100, 20, -40} * 0.9375f);
    // Six seconds, ample for the rest of the move, the hold and a second move, and long enough for
    // a surplus arrival to show up.
    for (int frame = 0; frame < 24; ++frame) {
        Frame(0.25);
    }
    EXPECT_EQ(arrivals, c.Arrivals);
    EXPECT_EQ(Director().CurrentState(), DirectorState::Idle);
}

// In the hold case the last HillSide comes from the return: the queued request for HillSide had
// already been replaced by the one for Story.
INSTANTIATE_TEST_SUITE_P(
    Queue, FrontendCameraQueueTest,
    ::testing::Values(QueueCase{"TheSecondSwitchIsTaken", 0, {Name::HillSide, Name::HillSideBuyItem, Name::Story}},
                      QueueCase{"AHoldReturns", 0.5f, {Name::HillSide, Name::HillSideBuyItem, Name::HillSide}}),
    [](const auto& info) { return std::string(info.param.Label); });

// The hold keeps the rig at the held preset for its time, then moves it back over the preset's
// transition time.
TEST_F(FrontendCameraDirectorTest, AHoldWaitsAtThePresetThenMovesBack) {
    std::vector<PresetLayout> presets = ThreePresets();
    presets[1].HoldTime = 0.5f;
    MakeRig(presets);
    Director().SwitchToCamera(Name::HillSide);
    Director().SwitchToCamera(Name::HillSideBuyItem);
    for (int frame = 0; frame < 4; ++frame) {
        Frame(0.25);
    }
    ASSERT_EQ(arrivals.size(), 2u);
    // The rig is held where the last eased frame left it, at x 99.609, not exactly on the preset.
    const Vector3 held = RigPosition();
    // These two frames add up to exactly the 0.5 s hold, which is not enough: the wait ends only
    // when it is exceeded, on the third frame.
    Frame(0.25);
    Frame(0.25);
    EXPECT_EQ(Director().CurrentState(), DirectorState::Waiting);
    ExpectAt(RigPosition(), held);
    Frame(0.25);
    EXPECT_EQ(Director().CurrentState(), DirectorState::Animating);
    for (int frame = 0; frame < 4; ++frame) {
        Frame(0.25);
    }
    EXPECT_EQ(arrivals.back(), Name::HillSide);
    // What is left of the way is 0.25^4 = 0.0039, so x is 0.3906. That fits a return that starts
    // from the preset's own 100; starting from the held 99.609 would give 0.3891 and miss the
    // tolerance.
    ExpectAt(RigPosition(), Vector3{100, 20, -40} * static_cast<float>(1 - Eased(0.75)));
}

TEST_F(FrontendCameraDirectorTest, ADelayedPresetWaitsOutItsDelayThenMoves) {
    std::vector<PresetLayout> presets = ThreePresets();
    presets[2].Delay = 0.5f;
    MakeRig(presets);
    Director().SwitchToCamera(Name::HillSide);
    Director().SwitchToCamera(Name::Story);
    // Time moves only with frames, so this is still the moment of the switch.
    const float asked = engine::Time::Now();
    EXPECT_EQ(Director().CurrentState(), DirectorState::Waiting);
    Frame(0.25);
    Frame(0.25);
    EXPECT_EQ(Director().CurrentState(), DirectorState::Waiting);
    ExpectAt(RigPosition(), {0, 0, 0});
    // The wait ends once it is exceeded; the move starts there and is not delayed again.
    Frame(0.25);
    EXPECT_EQ(Director().CurrentState(), DirectorState::Animating);
    // The five second limit ends the loop if the arrival never comes, so a failure shows up in the
    // checks below instead of hanging.
    while (arrivals.size() < 2 && engine::Time::Now() - asked < 5) {
        Frame(0.25);
    }
    // 0.75 s until the wait of 0.5 s is exceeded, then the 1 s move. A second delay would make it
    // longer.
    EXPECT_FLOAT_EQ(engine::Time::Now() - asked, 1.75f);
    EXPECT_EQ(arrivals.back(), Name::Story);
}

TEST_F(FrontendCameraDirectorTest, SettingTheCameraIdleStopsTheMoveAndDropsTheQueue) {
    MakeRig(ThreePresets());
    Director().SwitchToCamera(Name::HillSide);
    Director().SwitchToCamera(Name::HillSideBuyItem);
    Frame(0.25);
    Director().SwitchToCamera(Name::Story);
    Director().SetCameraIdle();
    const Vector3 stopped = RigPosition();
    // 1.5 s is more than the stopped move had left and more than a move to Story takes, so either
    // one carrying on would show as an arrival.
    for (int frame = 0; frame < 6; ++frame) {
        Frame(0.25);
    }
    EXPECT_EQ(arrivals, std::vector<Name>{Name::HillSide});
    ExpectAt(RigPosition(), stopped);
    // A switch after the stop is a move, not another snap: only the very first switch snaps.
    Director().SwitchToCamera(Name::Story);
    EXPECT_EQ(Director().CurrentState(), DirectorState::Animating);
}

// Two kinds of unusable name are tried: Story is listed but has no object, and Quib is not in the
// list at all. Neither changes the state or adds an arrival.
TEST_F(FrontendCameraDirectorTest, APresetWithoutAnObjectIsNamedAndIgnored) {
    std::vector<PresetLayout> presets = ThreePresets();
    presets[2].HasObject = false;
    MakeRig(presets);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "FECameraDirector has a camera without a VO that isn't Quib"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    Director().SwitchToCamera(Name::HillSide);
    Director().SwitchToCamera(Name::Story);
    Director().SwitchToCamera(Name::Quib);
    EXPECT_EQ(Director().CurrentState(), DirectorState::Idle);
    EXPECT_EQ(arrivals, std::vector<Name>{Name::HillSide});
}

// A preset object with no camera gives a pose but no lens: the size stays.
TEST_F(FrontendCameraDirectorTest, APresetWithoutACameraMovesTheRigAndKeepsTheSize) {
    std::vector<PresetLayout> presets = ThreePresets();
    presets[1].HasCamera = false;
    MakeRig(presets);
    Director().SwitchToCamera(Name::HillSide);
    Director().SwitchToCamera(Name::HillSideBuyItem);
    for (int frame = 0; frame < 4; ++frame) {
        Frame(0.25);
    }
    EXPECT_EQ(arrivals.back(), Name::HillSideBuyItem);
    ExpectAt(RigPosition(), Vector3{100, 20, -40} * static_cast<float>(Eased(0.75)));
    // Still the 5 taken from HillSide, neither the rig camera's initial 1 nor the 9 in the layout.
    EXPECT_FLOAT_EQ(Lens().OrthographicSize, 5);
    log.ExpectNoErrors();
}

// The machine's view is in the machine's scene: the Quib preset takes it from the machine.
TEST_F(FrontendCameraDirectorTest, TheQuibPresetTakesTheMachinesCamera) {
    engine::Camera* machineLens = nullptr;
    // Built before the rig, because the director looks for the machine when it is created; its
    // lens is already off right after MakeRig.
    harness.Build("Quib", [&machineLens](engine::Object& root) {
        engine::Object* view = engine::World::Current().CreateInert("QuibCamera", &root);
        view->GetTransform().SetPosition({30, 5, 2});
        view->GetTransform().SetRotation(Quaternion::Euler(MapTurn));
        machineLens = view->AddComponent<engine::Camera>().Get();
        machineLens->Orthographic = true;
        machineLens->OrthographicSize = 2.2f;
        root.AddComponent<QuibController>()->CameraObject = engine::Ref<engine::Object>(view);
    });
    std::vector<PresetLayout> presets = ThreePresets();
    // The entry has no object and its size of 0 is not used: pose and size must come from the
    // machine's camera.
    presets.push_back({Name::Quib, {}, 0, false});
    MakeRig(presets);
    EXPECT_FALSE(machineLens->Enabled());
    Director().SwitchToCamera(Name::Quib);
    EXPECT_EQ(arrivals, std::vector<Name>{Name::Quib});
    ExpectAt(RigPosition(), {30, 5, 2});
    EXPECT_FLOAT_EQ(Lens().OrthographicSize, 2.2f);
    // Only messages that name the director count here; what other components log does not fail the
    // test.
    for (const engine::LogEntry& entry : log.Entries()) {
        EXPECT_EQ(entry.Message.find("FECameraDirector"), std::string::npos) << entry.Message;
    }
}

TEST_F(FrontendCameraDirectorTest, AMachineWithoutItsCameraLeavesTheQuibPresetOut) {
    harness.Build("Quib", [](engine::Object& root) { root.AddComponent<QuibController>(); });
    std::vector<PresetLayout> presets = ThreePresets();
    presets.push_back({Name::Quib, {}, 0, false});
    MakeRig(presets);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "_CameraObject, which is not set"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    Director().SwitchToCamera(Name::Quib);
    // This would have been the first switch, which snaps at once, so an empty list means the
    // preset was left out.
    EXPECT_TRUE(arrivals.empty());
}

TEST_F(FrontendCameraDirectorTest, BadRigsAreNamedAtCreation) {
    std::vector<PresetLayout> presets = ThreePresets();
    presets.push_back({Name::Quib, {}, 0, false});
    // Two faults in one rig: a Quib preset with no machine to take a view from, and no camera on
    // the rig. Each is logged once.
    MakeRig(presets, false);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no QuibController is loaded"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "FECameraDirector found no camera component"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    // Without a lens the rig still follows the map's states.
    FrontendWorldController::StateChangeEvent.Raise(MapState::HillSelection);
    // The Quib preset was left out at creation, so this state adds no arrival.
    FrontendWorldController::StateChangeEvent.Raise(MapState::Quib);
    EXPECT_EQ(arrivals, std::vector<Name>{Name::HillSide});

    FrontendCameraDirector& first = Director();
    MakeRig(ThreePresets());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Second instance of FrontendCameraDirector "));
    EXPECT_NE(&Director(), &first);
}

struct MapCase {
    MapState State;
    bool CameraOn;
    // Empty for a state that picks no preset.
    std::optional<Name> Arrives;
};

void PrintTo(const MapCase& c, std::ostream* out) { *out << static_cast<int>(c.State); }

class FrontendCameraMapStateTest : public FrontendCameraDirectorTest, public ::testing::WithParamInterface<MapCase> {};

TEST_P(FrontendCameraMapStateTest, TheWorldMapsStatePicksThePreset) {
    const MapCase& c = GetParam();
    std::vector<PresetLayout> presets = ThreePresets();
    // Here the Quib preset has an object of its own, so no machine has to be built.
    presets.push_back({Name::Quib, {30, 5, 2}, 2.2f});
    MakeRig(presets);
    // Switches the lens off first, so that finding it on afterwards is the work of the state under
    // test.
    FrontendWorldController::StateChangeEvent.Raise(MapState::Loading);
    EXPECT_FALSE(Lens().Enabled());
    FrontendWorldController::StateChangeEvent.Raise(c.State);
    EXPECT_EQ(Lens().Enabled(), c.CameraOn);
    // The preset picked is the first switch and snaps, so its arrival is there without running a
    // frame.
    EXPECT_EQ(arrivals, c.Arrives ? std::vector<Name>{*c.Arrives} : std::vector<Name>{});
}

// Only Loading turns the camera off. The menu and the two transitions turn it on but leave the rig
// where it is.
INSTANTIATE_TEST_SUITE_P(States, FrontendCameraMapStateTest,
                         ::testing::Values(MapCase{MapState::Loading, false, std::nullopt},
                                           MapCase{MapState::HillSelection, true, Name::HillSide},
                                           MapCase{MapState::Quib, true, Name::Quib},
                                           MapCase{MapState::BuyingHillItem, true, Name::HillSideBuyItem},
                                           MapCase{MapState::Story, true, Name::Story},
                                           MapCase{MapState::TransitionHillsToMenu, true, std::nullopt},
                                           MapCase{MapState::Menu, true, std::nullopt},
                                           MapCase{MapState::TransitionMenuToHills, true, std::nullopt}));

} // namespace
} // namespace squelbo
