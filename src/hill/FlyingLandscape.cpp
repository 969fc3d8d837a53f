/*
 * Clones the mountain layers and the board once at initialisation, then lets the run state show or
 * hide them. Flying positions everything from the ball and the hill's length, and ResettingForRun
 * switches it all off. While shown, each frame moves the sky and the board from the ball's z,
 * whereas the layers scroll themselves and are only reset from here. TurnOn, PlacePrizeStick and
 * OnFrame share _prevTumbixZ, which must hold the ball's starting z before the board is placed.
 */
#include "hill/FlyingLandscape.h"

#include "ball/Tumbix.h"
#include "content/HSVFastMaterialInitialiser.h"
#include "data/HillData.h"
#include "hill/CurrentHill.h"
#include "hill/FlyingLandscapeLayer.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"

#include <string>

namespace squelbo {

using engine::Vector3;

namespace {

// No hill, no saved record and no score all give 0, for which PlacePrizeStick hides the board.
float BestScore() {
    const CurrentHill* hill = CurrentHill::Instance();
    const HillData* data = hill != nullptr ? hill->ProgressData() : nullptr;
    return data != nullptr ? data->BestScore : 0.0f;
}

float HillLength() { return CurrentHill::Instance() != nullptr ? CurrentHill::Instance()->Length() : 0.0f; }

bool Usable(const std::shared_ptr<engine::Template>& made) { return made != nullptr && made->Root() != nullptr; }

} // namespace

void FlyingLandscape::OnAwake() {
    _instance.Register(*this);
    // TurnOff deactivates this very object, so it is this subscription, not a frame callback, that
    // brings the scenery back for the next flight.
    _stateChanged = InGameController::StateChanged.SubscribeScoped([this](InGameController::State state) {
        OnStateChanged(state);
    });
}

void FlyingLandscape::OnDestroy() { _instance.Clear(*this); }

bool FlyingLandscape::DoInitialise() {
    if (PrizeStickParallax < 0 || PrizeStickParallax >= 1) {
        engine::Logger::Instance().Write(engine::LogLevel::Warning,
                                         "FlyingLandscape in '" + GetObject().SceneName() +
                                             "': _PrizeStickParallax " + std::to_string(PrizeStickParallax) +
                                             " is outside [0, 1); the board never meets the ball where the best flight ends",
                                         GetObject().Name());
    }
    // The layers come before the material pass so that their cloned renderers are among the
    // children it works on; the board is cloned after it and is not covered.
    AddLayers();
    HSVFastMaterialInitialiser::InitialiseChildRenderers(GetObject());
    AddPrizeStick();
    TurnOff();
    GivingPrize = false;
    return true;
}

void FlyingLandscape::Error(const std::string& what) const {
    engine::Logger::Instance().Write(engine::LogLevel::Error,
                                     "FlyingLandscape in '" + GetObject().SceneName() + "': " + what,
                                     GetObject().Name());
}

// The nearest layer stands still and each farther one follows more of the ball's movement.
void FlyingLandscape::AddLayers() {
    if (!Usable(MountainLayerTemplate)) {
        Error("_MountainLayerTemplate is missing; the flight has no mountains");
        return;
    }
    // Read once here, so a screen turned later keeps its section count; a square screen counts as
    // landscape.
    const int count = engine::Screen::Height() > engine::Screen::Width() ? NumSectionsPortrait : NumSectionsLandscape;
    const auto layers = static_cast<int>(MountainLayersTemplates.size());
    engine::World& world = engine::World::Current();
    _mountainLayers.reserve(MountainLayersTemplates.size());
    for (int i = 0; i < layers; ++i) {
        const std::shared_ptr<engine::Template>& section = MountainLayersTemplates[static_cast<std::size_t>(i)];
        if (!Usable(section)) {
            Error("_mountainLayersTemplates[" + std::to_string(i) + "] is missing; that layer is left out");
            continue;
        }
        engine::Object* clone = world.Clone(*MountainLayerTemplate->Root(), &GetObject()).Get();
        FlyingLandscapeLayer* layer = clone->GetComponent<FlyingLandscapeLayer>();
        if (layer == nullptr) {
            layer = clone->AddComponent<FlyingLandscapeLayer>().Get();
        }
        // Dividing by the layer count keeps the factor below 1: four layers get 0, 0.25, 0.5 and
        // 0.75. A layer left out for want of a template still uses up its index, so the others
        // keep their rates.
        layer->ParallaxFactor = static_cast<float>(i) / static_cast<float>(layers);
        layer->Initialise(section, count);
        _mountainLayers.push_back(clone->Self());
    }
}

void FlyingLandscape::AddPrizeStick() {
    if (!Usable(PrizeStickTemplate)) {
        Error("_PrizeStickTemplate is missing; the flight shows no board at the best distance");
        return;
    }
    PrizeStickObject = engine::World::Current().Clone(*PrizeStickTemplate->Root(), &GetObject());
}

void FlyingLandscape::OnStateChanged(InGameController::State state) {
    // Other states change nothing, so the scenery stays up after the landing until the next reset.
    if (state == InGameController::State::ResettingForRun) {
        TurnOff();
    } else if (state == InGameController::State::Flying) {
        TurnOn();
    }
}

void FlyingLandscape::TurnOff() {
    GetObject().SetActive(false);
    SetEnabled(false);
    for (const engine::Ref<engine::Object>& layer : _mountainLayers) {
        if (layer) {
            layer->SetActive(false);
        }
    }
}

void FlyingLandscape::TurnOn() {
    GetObject().SetActive(true);
    SetEnabled(true);
    const Vector3 ball = Tumbix::Position();
    // Moved before the board and the sections get their world positions, since they are children
    // and a later move would drag them along.
    GetTransform().SetPosition({ball.x, 0, HillLength()});
    _prevTumbixZ = ball.z;
    // Makes the first frame bring the sky over even when the ball's z still equals the value just
    // stored.
    _followed = false;
    PlacePrizeStick();
    for (const engine::Ref<engine::Object>& layer : _mountainLayers) {
        if (!layer) {
            continue;
        }
        if (FlyingLandscapeLayer* scroller = layer->GetComponent<FlyingLandscapeLayer>()) {
            scroller->Reset();
        }
        layer->SetActive(true);
    }
}

// Moving by its parallax share of the ball's movement, the board meets the ball after exactly
// the best score's metres of flight.
void FlyingLandscape::PlacePrizeStick() {
    if (!PrizeStickObject) {
        return;
    }
    const float best = BestScore();
    PrizeStickObject->SetActive(best > 0);
    if (best <= 0) {
        return;
    }
    // With a best of 100, a share of 0.25 and the ball starting at z 500, the board starts at 575;
    // after 100 metres it has moved 25 and both stand at 600.
    PrizeStickObject->GetTransform().SetPosition({0, 0, _prevTumbixZ + best * (1 - PrizeStickParallax)});
}

// Once the ball has landed it stays put through the results, and so do the sky and the board.
void FlyingLandscape::OnFrame() {
    const float ballZ = Tumbix::Position().z;
    if (_followed && ballZ == _prevTumbixZ) {
        return;
    }
    _followed = true;
    if (Sky) {
        engine::Transform& sky = Sky->GetTransform();
        Vector3 position = sky.Position();
        position.z = ballZ;
        sky.SetPosition(position);
    }
    if (PrizeStickObject) {
        engine::Transform& board = PrizeStickObject->GetTransform();
        Vector3 position = board.Position();
        position.z += (ballZ - _prevTumbixZ) * PrizeStickParallax;
        board.SetPosition(position);
    }
    // Stored last, because the board's step above needs the previous z.
    _prevTumbixZ = ballZ;
}

} // namespace squelbo
