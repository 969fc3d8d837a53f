#pragma once

#include "src/ShippedGame.h"
#include "support/WidgetTaps.h"

#include "ball/Tumbix.h"
#include "content/QuestDatabase.h"
#include "content/QuestKinds.h"
#include "data/HillData.h"
#include "frontend/FrontendController.h"
#include "frontend/FrontendWorldController.h"
#include "hill/CurrentHill.h"
#include "hill/HillCollapser.h"
#include "monsters/HillObstacles.h"
#include "monsters/ObstacleMould.h"
#include "run/CurrentGameMode.h"
#include "run/CurrentQuest.h"
#include "run/InGameController.h"
#include "screens/FlyingGUIController.h"
#include "screens/QuestGUIController.h"
#include "shell/MetaGameController.h"
#include "ui/GameButtonType.h"
#include "ui/UIEvents.h"
#include "ui/WidgetPanelManager.h"

#include "engine/animation/Animation.h"
#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/test/Harness.h"
#include "engine/test/ScriptedInput.h"
#include "engine/widgets/WidgetCamera.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

namespace squelbo::test {

// Plays the shipped game through its input, as a person would: taps on the world map, the
// mode buttons and the results' buttons, grooves drawn on the hill, and the upward flick near
// the bottom. The scenario tests, the whole-run benchmark, the soak and the balance table all
// drive the game with it, so that what they measure is one and the same line of play.
//
// A frame of play is two calls: Act() schedules this frame's input, then the caller runs the
// frame (so that a benchmark times the frame alone). PlayRun() does both until the run ends.
//
// Made before the first frame, it has the save load with tutorials off and the story seen
// (KeepTutorials undoes that).
class ScriptedPlayer {
public:
    using RunState = InGameController::State;

    // How the player rolls: grooves steering into the squashable monsters ahead that the quest
    // card wants squashed (none for "avoid", only its colour for a one-colour quest) and round
    // the rest, with a full flick in the approach; grooves across the hill, back and forth, until
    // the avalanche catches the ball; a newcomer's straight stroke down the hill every second, as the first
    // tutorial asks, and the flick; or no input on the hill at all.
    enum class Line { Steer, AcrossHill, Straight, Idle };

    ScriptedPlayer(engine::test::Harness& harness, engine::test::ScriptedInput& input)
        : _harness(harness), _input(input) {}

    // For play that meets the tutorials and the story: call before the first frame.
    void KeepTutorials() { _tutorialsSkipped.Disconnect(); }

    // ---- the flow between runs ----------------------------------------------------------------

    static bool OnWorldMap() { return FrontEndRunning(); }
    bool ReachWorldMap(int maxFrames = 600) { return _harness.RunUntil(OnWorldMap, maxFrames); }

    // Taps the centre of a world-map object, as the map's camera shows it.
    bool TapOnMap(std::string_view name) {
        const engine::Object* object = _harness.GetWorld().Find(name);
        const engine::Camera* camera = engine::Camera::Main();
        if (object == nullptr || camera == nullptr) {
            return false;
        }
        const engine::Vector3 point = camera->WorldToScreenPoint(object->GetTransform().Position());
        _input.Tap(point.x, point.y);
        return true;
    }

    // Taps a mode button once the mode choice has slid in.
    bool TapModeButton(bool adventure) {
        const auto shown = [] {
            const WidgetPanelManager* panels = WidgetPanelManager::Instance();
            return panels != nullptr && panels->TopPanel() != nullptr && panels->TopPanel() == panels->ModeChoicePanel.Get() &&
                   panels->CurrentState() == WidgetPanelManager::State::Idle;
        };
        return _harness.RunUntil(shown, 60) && TapWidget(adventure ? "TumbixsAdventure" : "MonsterLove");
    }

    // The selected station's play button, then the mode choice.
    bool StartRunFromMap(bool adventure) {
        FrontendWorldController* map = FrontendWorldController::Instance();
        const FrontendWorldHillSelector* station = map != nullptr ? map->SelectedHill() : nullptr;
        const engine::Object* play = station != nullptr ? station->PlayButton.ButtonObject.Get() : nullptr;
        return play != nullptr && TapOnMap(play->Name()) && TapModeButton(adventure);
    }

    // A results button ("RestartButton", "ShopButton" or "QuitButton"), once the buttons have come
    // in and stand still.
    bool TapResultsButtonNamed(std::string_view name) {
        const auto ready = [] {
            const engine::Object* panel = engine::World::Current().Find("ButtonsPanel");
            engine::Animation* clips = panel != nullptr ? panel->GetComponent<engine::Animation>() : nullptr;
            return WidgetShown(panel) && (clips == nullptr || !clips->IsPlaying());
        };
        return _harness.RunUntil(ready, 300) && test::TapWidget(_input, FindIn("ButtonsPanel", name));
    }
    // "Play again" or "World map" on the results.
    bool TapResultsButton(bool playAgain) { return TapResultsButtonNamed(playAgain ? "RestartButton" : "QuitButton"); }

    // The centre of a widget object, as its widget camera shows it.
    bool TapWidget(std::string_view name) { return test::TapWidget(_input, _harness.GetWorld().Find(name)); }

    // "Play again", then the mode choice, into the next run.
    bool PlayAgain(bool adventure) { return TapResultsButton(true) && TapModeButton(adventure); }

    // Until the run rolls: through loading or the reset, the quest card (its Continue) and the
    // power-play question.
    bool AwaitRoll(int maxFrames = 900) {
        return _harness.RunUntil(
            [this] {
                if (State() == RunState::WaitingToRoll) {
                    ContinueFromQuestCard();
                }
                return State() == RunState::RollingTop;
            },
            maxFrames);
    }

    static QuestGUIController* QuestCard() {
        FlyingGUIController* screen = FlyingGUIController::Instance();
        return screen != nullptr ? screen->QuestScreen() : nullptr;
    }

    // The card in `state` with its clip over, so its button stays where it is tapped.
    static bool QuestCardIn(QuestGUIController::State state) {
        QuestGUIController* card = QuestCard();
        return card != nullptr && card->CurrentState() == state && !(card->WholeScreenAnim && card->WholeScreenAnim->IsPlaying()) &&
               !(card->QuestPanelAnim && card->QuestPanelAnim->IsPlaying());
    }

    // The quest card's Continue, once the intro card waits for it.
    void ContinueFromQuestCard() {
        if (QuestCardIn(QuestGUIController::State::Intro_WaitingForContinue) && TapAllowed()) {
            NoteTap(test::TapWidget(_input, QuestCardContinueButton()));
        }
    }

    // After a landing the quest-complete card (and the congratulations) close on any tap.
    void CloseQuestCompleteCard() {
        if ((QuestCardIn(QuestGUIController::State::Complete_WaitingForTap) ||
             QuestCardIn(QuestGUIController::State::Congrats_WaitingForTap)) &&
            TapAllowed()) {
            _input.Tap(static_cast<float>(engine::Application::ScreenWidth()) * 0.5f,
                       static_cast<float>(engine::Application::ScreenHeight()) * 0.5f);
            NoteTap(true);
        }
    }

    static RunState State() {
        const InGameController* run = InGameController::Instance();
        return run != nullptr ? run->CurrentState() : RunState::NotStarted;
    }
    static bool RunOver() {
        const RunState state = State();
        return state == RunState::ShowingResults || state == RunState::ShowingResultsGameOver;
    }

    // ---- a run --------------------------------------------------------------------------------

    // A fresh run's line; call as the run rolls (or before).
    void BeginRun(Line line) {
        _line = line;
        _stroke = {};
        _target = {};
        _flicked = false;
        _lastStrokeEnd = -1;
        _acrossRight = true;
        _aim = AimOfQuest();
    }

    // Schedules this frame's input for the run's line.
    void Act() {
        const Tumbix* ball = Tumbix::Instance();
        if (ball == nullptr) {
            return;
        }
        switch (State()) {
        case RunState::WaitingToRoll:
            EndStroke();
            ContinueFromQuestCard();
            break;
        case RunState::Landed:
            EndStroke();
            CloseQuestCompleteCard();
            break;
        case RunState::RollingTop:
            if (_line != Line::Idle) {
                Roll(*ball);
            }
            break;
        case RunState::RollingApproach:
        case RunState::RollingFinalMoments:
            if (_line != Line::Idle) {
                Flick();
            }
            break;
        default: EndStroke(); break;
        }
        ++_frame;
    }

    // Plays the run to its results (or game over), at most maxFrames frames.
    bool PlayRun(Line line, int maxFrames) {
        BeginRun(line);
        for (int i = 0; i < maxFrames; ++i) {
            if (RunOver()) {
                return true;
            }
            Act();
            _harness.RunFrames(1);
        }
        return RunOver();
    }

    bool Flicked() const { return _flicked; }
    int StrokesDrawn() const { return _strokes; }

    // Metres ahead of the ball a steering groove starts: early in a run the ball rolls no faster
    // than it drops out of a groove, so one started under it would brake it out uphill.
    static constexpr float StrokeLead = 0.6f;
    // How far ahead monsters are worth steering for, and how long a steering groove is drawn.
    static constexpr float TargetNearest = 3.5f;
    static constexpr float TargetFarthest = 14.0f;
    // Quick strokes: a groove's boost follows the finger's fastest moment in its first 0.3 s,
    // largest at 3 screen widths a second.
    static constexpr int SteerStrokeFrames = 4;
    static constexpr int BoostStrokeFrames = 3;
    static constexpr float BoostStrokeLength = 6;
    // A tenth of the screen's width a frame, 3 widths a second at 30 frames a second.
    static constexpr float BoostScreenWidthsPerFrame = 0.105f;
    static constexpr int BoostEveryFrames = 20;
    // The newcomer's stroke: once a second, 5 m straight down in a fifth of a second.
    static constexpr int StraightEveryFrames = 30;
    static constexpr int StraightStrokeFrames = 6;
    static constexpr float StraightStrokeLength = 5;
    static constexpr float AvalancheTooClose = 6;
    static constexpr float NoStrokeBeforeHorizon = 3;
    static constexpr int AcrossStrokeFrames = 12;
    static constexpr float AcrossWidth = 4.5f;
    static constexpr float AcrossStroke = 4.5f;
    // Over the avalanche's warning gap, which it then holds for a second before the catch:
    // time for the last groove to be finished and the one it replaced to have faded.
    static constexpr float AcrossStopDistance = 3.5f;
    // The flick: 480 pixels up the screen in 2 frames, 3 inches at 160 dpi in 1/15 s.
    static constexpr float FlickPixels = 480;
    static constexpr int FlickFrames = 2;

private:
    // Which monsters the run's quest lets the player squash.
    struct Aim {
        bool Any = true;
        int OnlyColour = -1;
    };

    // As the quest card read before the roll asks.
    static Aim AimOfQuest() {
        const CurrentQuest* current = CurrentQuest::Instance();
        const CurrentHill* hill = CurrentHill::Instance();
        const HillData* record = hill != nullptr ? hill->ProgressData() : nullptr;
        const QuestDatabase* quests = QuestDatabase::Instance();
        if (current == nullptr || !current->HasQuest() || record == nullptr || quests == nullptr) {
            return {};
        }
        const Quest* quest = quests->GetQuest(record->ID, record->CurrentQuestIndex);
        if (dynamic_cast<const QuestAvoid*>(quest) != nullptr) {
            return {false, -1};
        }
        if (const auto* bully = dynamic_cast<const QuestColourBullyBeast*>(quest)) {
            return {true, bully->ColourIndex};
        }
        return {};
    }

    // A monster to squash, rather than one to steer round.
    bool Wanted(const Tumbix& ball, const ObstacleMould& mould) const {
        return _aim.Any && ball.CanSquashObstacle(mould) && (_aim.OnlyColour < 0 || mould.ColourIndex == _aim.OnlyColour);
    }

    struct Stroke {
        bool Drawing = false;
        engine::Vector3 From;
        engine::Vector3 To;
        int Frame = 0;
        int Frames = 0;
    };

    void Roll(const Tumbix& ball) {
        if (_stroke.Drawing) {
            ContinueStroke();
            return;
        }
        // A pause between grooves, so that the ball settles into the last one first.
        if (_lastStrokeEnd >= 0 && _frame - _lastStrokeEnd < 4) {
            return;
        }
        const engine::Vector3 at = ball.GetTransform().Position();
        // A stroke still held at the horizon would end as a flick.
        const CurrentHill* hill = CurrentHill::Instance();
        if (hill != nullptr && CurrentGameMode::HasBottom() && at.z > hill->ShowHorizonProgress() - NoStrokeBeforeHorizon) {
            return;
        }
        if (_line == Line::Straight) {
            if (_lastStrokeEnd < 0 || _frame - _lastStrokeEnd >= StraightEveryFrames - StraightStrokeFrames) {
                BeginStroke({at.x, 0, at.z + StrokeLead}, {at.x, 0, at.z + StrokeLead + StraightStrokeLength},
                            StraightStrokeFrames);
            }
            return;
        }
        const HillCollapser* avalanche = HillCollapser::Instance();
        if (_line == Line::AcrossHill) {
            // Near the catch no new groove starts, so every such run is caught with the same
            // whole grooves behind it rather than one cut short.
            if (avalanche != nullptr && at.z - avalanche->PointOfCollapse < AcrossStopDistance) {
                return;
            }
            // Every groove the same length, away from the nearer edge when the turn would
            // leave the hill.
            float side = _acrossRight ? AcrossStroke : -AcrossStroke;
            if (std::fabs(at.x + side) > AcrossWidth) {
                side = -side;
            }
            _acrossRight = side < 0;
            BeginStroke({at.x, 0, at.z + 0.3f}, {at.x + side, 0, at.z + 0.8f}, AcrossStrokeFrames);
            return;
        }
        const engine::Vector3 from{at.x, 0, at.z + StrokeLead};
        // A groove drawn to a monster takes the ball there while the way stays clear: another
        // drawn on the way would only start it again from where it is.
        if (const ObstacleMould* riding = _target.Get(); riding != nullptr && ball.InGouge() && riding->IsActive() &&
                                                         Wanted(ball, *riding) &&
                                                         riding->GetTransform().Position().z > at.z &&
                                                         PathClear(ball, at, riding->GetTransform().Position())) {
            return;
        }
        _target = {};
        // With the avalanche close behind, speed comes before clay.
        const bool hurry = avalanche != nullptr && at.z - avalanche->PointOfCollapse < AvalancheTooClose;
        if (const ObstacleMould* target = hurry ? nullptr : SquashableAhead(ball, from)) {
            const engine::Vector3 to = target->GetTransform().Position();
            BeginStroke(from, {to.x, 0, to.z + 0.5f}, SteerStrokeFrames);
            _target = target;
            return;
        }
        if (const ObstacleMould* blocker = BlockerAhead(ball)) {
            BeginStroke(from, RoundingPoint(ball, from, *blocker), SteerStrokeFrames);
            return;
        }
        // Nothing to steer for: a quick stroke straight down the hill keeps the groove's boost up.
        if (hurry || _frame - _lastStrokeEnd >= BoostEveryFrames) {
            const engine::Vector3 to{from.x, 0, from.z + BoostStrokeLength};
            BeginStroke(from, to, FramesForPixels(from, to, BoostStrokeFrames));
        }
    }

    template <class F>
    static void ForEachActive(F&& visit) {
        if (const HillObstacles* obstacles = HillObstacles::Instance()) {
            for (const engine::Ref<ObstacleMould>& handle : obstacles->Spawned()) {
                const ObstacleMould* mould = handle.Get();
                if (mould != nullptr && mould->IsActive()) {
                    visit(*mould);
                }
            }
        }
    }

    // The nearest monster ahead that the ball can squash, within reach of a groove that meets
    // nothing it would bounce off on the way.
    const ObstacleMould* SquashableAhead(const Tumbix& ball, engine::Vector3 from) const {
        const engine::Vector3 at = ball.GetTransform().Position();
        const ObstacleMould* best = nullptr;
        float bestZ = std::numeric_limits<float>::max();
        ForEachActive([&](const ObstacleMould& mould) {
            if (!Wanted(ball, mould)) {
                return;
            }
            const engine::Vector3 position = mould.GetTransform().Position();
            const float ahead = position.z - at.z;
            // A groove turns little, so only monsters within a narrowing cone are reachable.
            if (ahead < TargetNearest || ahead > TargetFarthest || std::fabs(position.x - at.x) > ahead * 0.6f ||
                position.z >= bestZ || !PathClear(ball, from, position)) {
                return;
            }
            best = &mould;
            bestZ = position.z;
        });
        return best;
    }

    // No monster too big to squash, or not wanted, within reach of the ball's body along the line.
    bool PathClear(const Tumbix& ball, engine::Vector3 from, engine::Vector3 to) const {
        bool clear = true;
        ForEachActive([&](const ObstacleMould& mould) {
            if (!clear || Wanted(ball, mould)) {
                return;
            }
            const engine::Vector3 p = mould.GetTransform().Position();
            const float dx = to.x - from.x;
            const float dz = to.z - from.z;
            const float length2 = dx * dx + dz * dz;
            const float u = length2 > 0 ? std::fmax(0.0f, std::fmin(1.0f, ((p.x - from.x) * dx + (p.z - from.z) * dz) / length2)) : 0;
            const float ex = from.x + dx * u - p.x;
            const float ez = from.z + dz * u - p.z;
            const float reach = ball.RadiusMeters() + mould.CollisionRadiusMetres + 0.3f;
            clear = ex * ex + ez * ez > reach * reach;
        });
        return clear;
    }

    // Beside a monster in the way: on the side the ball is already on, unless that leaves no
    // room before the edge or meets something else too big, so the groove never crosses its
    // front.
    engine::Vector3 RoundingPoint(const Tumbix& ball, engine::Vector3 from, const ObstacleMould& blocker) const {
        const engine::Vector3 in = blocker.GetTransform().Position();
        const float clearance = ball.RadiusMeters() + blocker.CollisionRadiusMetres + 1.0f;
        const float limit = ball.WidthLimit() > 0 ? ball.WidthLimit() : AcrossWidth;
        const float near = from.x < in.x ? in.x - clearance : in.x + clearance;
        const float far = from.x < in.x ? in.x + clearance : in.x - clearance;
        const engine::Vector3 first{engine::Clamp(near, -limit, limit), 0, in.z + 0.5f};
        const engine::Vector3 second{engine::Clamp(far, -limit, limit), 0, in.z + 0.5f};
        const auto fits = [&](const engine::Vector3& to, float wanted) {
            return std::fabs(to.x - wanted) < 0.01f && PathClear(ball, from, to);
        };
        if (fits(first, near) || !fits(second, far)) {
            return first;
        }
        return second;
    }

    // The nearest monster not to squash that the ball would run into going straight on.
    const ObstacleMould* BlockerAhead(const Tumbix& ball) const {
        const engine::Vector3 at = ball.GetTransform().Position();
        const ObstacleMould* nearest = nullptr;
        float nearestZ = std::numeric_limits<float>::max();
        ForEachActive([&](const ObstacleMould& mould) {
            const engine::Vector3 position = mould.GetTransform().Position();
            const float ahead = position.z - at.z;
            const float reach = ball.RadiusMeters() + mould.CollisionRadiusMetres + 0.5f;
            // Where the ball's heading takes it by then.
            const engine::Vector3 heading = ball.Direction();
            const float x = heading.z > 0.1f ? at.x + heading.x / heading.z * ahead : at.x;
            // A fast ball needs to see further, to have turned by the time it gets there.
            const float farthest = std::fmax(10.0f, ball.Speed() * 1.2f);
            if (Wanted(ball, mould) || ahead < 0.5f || ahead > farthest || std::fabs(position.x - x) > reach ||
                position.z >= nearestZ) {
                return;
            }
            nearest = &mould;
            nearestZ = position.z;
        });
        return nearest;
    }

    // A tap takes two frames (press, then release); the next waits until the screen has answered.
    static constexpr int FramesBetweenTaps = 3;
    bool TapAllowed() const { return engine::Time::FrameCount() - _tappedAt >= FramesBetweenTaps; }
    void NoteTap(bool tapped) {
        if (tapped) {
            _tappedAt = engine::Time::FrameCount();
        }
    }

    // Few enough frames (two at least) that the finger moves fast on screen whatever the
    // camera's zoom: the further out the camera, the fewer pixels a metre, and a slow finger
    // earns little boost.
    static int FramesForPixels(engine::Vector3 from, engine::Vector3 to, int most) {
        const engine::Camera* camera = engine::Camera::Main();
        if (camera == nullptr) {
            return most;
        }
        const engine::Vector3 a = camera->WorldToScreenPoint(from);
        const engine::Vector3 b = camera->WorldToScreenPoint(to);
        const float pixels = std::hypot(b.x - a.x, b.y - a.y);
        const float perFrame = static_cast<float>(engine::Application::ScreenWidth()) * BoostScreenWidthsPerFrame;
        return std::max(2, std::min(most, static_cast<int>(pixels / perFrame)));
    }

    void BeginStroke(engine::Vector3 from, engine::Vector3 to, int frames) {
        _stroke = Stroke{true, from, to, 0, frames};
        AimAt(from);
        _input.Press();
        ++_strokes;
    }

    void ContinueStroke() {
        ++_stroke.Frame;
        const float u = static_cast<float>(_stroke.Frame) / static_cast<float>(_stroke.Frames);
        AimAt(_stroke.From + (_stroke.To - _stroke.From) * u);
        if (_stroke.Frame >= _stroke.Frames) {
            EndStroke();
        }
    }

    void EndStroke() {
        if (!_stroke.Drawing) {
            return;
        }
        _stroke.Drawing = false;
        _input.Release();
        _lastStrokeEnd = _frame;
    }

    void AimAt(engine::Vector3 ground) {
        if (const engine::Camera* camera = engine::Camera::Main()) {
            const engine::Vector3 screen = camera->WorldToScreenPoint(ground);
            _input.MouseMove(screen.x, screen.y);
        }
    }

    // One fast swipe up the middle of the screen, once the flick is allowed.
    void Flick() {
        EndStroke();
        // A release and a press in one frame would read as the finger never lifting.
        if (_flicked || State() != RunState::RollingApproach || _frame - _lastStrokeEnd < 2) {
            return;
        }
        const float x = static_cast<float>(engine::Application::ScreenWidth()) * 0.5f;
        const float y = static_cast<float>(engine::Application::ScreenHeight()) * 0.2f;
        _input.Drag({{x, y}, {x, y + FlickPixels}}, FlickFrames);
        _flicked = true;
    }

    engine::test::Harness& _harness;
    engine::test::ScriptedInput& _input;
    engine::ScopedConnection _tutorialsSkipped = SkipTutorials();
    Line _line = Line::Steer;
    Aim _aim;
    Stroke _stroke;
    engine::Ref<const ObstacleMould> _target;
    int _frame = 0;
    int _lastStrokeEnd = -1;
    int _strokes = 0;
    int _tappedAt = -FramesBetweenTaps;
    bool _flicked = false;
    bool _acrossRight = true;
};

} // namespace squelbo::test
