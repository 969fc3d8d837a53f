/*
 * Runs the shop machine as a state machine: zooming in leads through MenuAnimating to Interactive,
 * and a press of the nose leads through Chewing back to Interactive. SetState raises an event that
 * OnStateChange hears as well, while camera, panel, story and wheel events ask for most changes.
 * OnFrame moves the results camera, advances queued and idle animations, then reads the buttons.
 * The highlighted item lives in _currentItemData, and RefreshItemData turns it into colours,
 * mouth, arrow and board. The same machine serves the map and the results of a run, and
 * InInGameMode picks between their cameras, bubbles and rules.
 */
#include "quib/QuibController.h"

#include "audio/InGameAudio.h"
#include "content/HillDefinition.h"
#include "camera/CameraDirector.h"
#include "camera/FrontendCameraDirector.h"
#include "data/HillData.h"
#include "data/SaveData.h"
#include "foundation/BuildDetails.h"
#include "foundation/PhysicsLayers.h"
#include "frontend/FrontendController.h"
#include "frontend/FrontendWorldController.h"
#include "hill/CurrentHill.h"
#include "input/SquelboInput.h"
#include "quib/HatBrim.h"
#include "run/InGameController.h"
#include "screens/ClayCounterGUIController.h"
#include "story/StoryController.h"
#include "ui/AnimatedSprite.h"
#include "ui/WidgetPanelManager.h"

#include "engine/content/ContentStore.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace squelbo {
namespace {

constexpr std::string_view MapScreenPanelName = "MapScreenPanel";
constexpr std::string_view SpriteAnimCloneSuffix = "SpriteAnim(Clone)";

SaveData* Save() { return SaveData::Instance(); }

HillData* CurrentRecord() {
    const CurrentHill* hill = CurrentHill::Instance();
    return hill != nullptr ? hill->ProgressData() : nullptr;
}

const HillDefinition* CurrentDefinition() {
    const CurrentHill* hill = CurrentHill::Instance();
    return hill != nullptr ? hill->Definition() : nullptr;
}

bool FinishedOneLevel() {
    const SaveData* save = Save();
    return save != nullptr && save->Progress.FinishedOneLevel.Set;
}

bool PanelsBlockTheWorld() {
    const WidgetPanelManager* panels = WidgetPanelManager::Instance();
    return panels != nullptr && panels->CurrentPanelPreventsWorldInteraction();
}

// A reference that is unset or whose object is gone is skipped, so callers need no check of their
// own.
void SetObjectActive(const engine::Ref<engine::Object>& object, bool active) {
    if (engine::Object* target = object.Get()) target->SetActive(active);
}

engine::Renderer* RendererOf(const engine::Ref<engine::Object>& object) {
    engine::Object* target = object.Get();
    return target != nullptr ? target->GetComponent<engine::Renderer>() : nullptr;
}

void SetRendererOn(const engine::Ref<engine::Object>& object, bool on) {
    if (engine::Renderer* renderer = RendererOf(object)) renderer->SetEnabled(on);
}

// The colour goes on the renderer's own copy, so the scene's shared material stays as authored.
void Recolour(const engine::Ref<engine::Object>& object, HSVColour colour) {
    if (engine::Renderer* renderer = RendererOf(object)) {
        if (const std::shared_ptr<engine::Material> material = renderer->Material()) colour.UseOnHSVFastMaterial(*material);
    }
}

// Plays nothing when the object, its animation or the named clip is missing.
void PlayClip(const engine::Ref<engine::Object>& object, std::string_view clip) {
    engine::Object* target = object.Get();
    engine::Animation* animation = target != nullptr ? target->GetComponent<engine::Animation>() : nullptr;
    if (animation != nullptr && animation->State(clip) != nullptr) animation->Play(clip);
}

} // namespace

// With no flow controller the state comes from FlowStateWithoutFlow, and failing that it is
// Frontend, so the machine behaves as on the map.
MetaGameController::State QuibController::FlowState() {
    if (const MetaGameController* flow = MetaGameController::Instance()) return flow->CurrentState();
    return FlowStateWithoutFlow.value_or(MetaGameController::State::Frontend);
}

// LoadingInGame counts here and in InTransitionMode too, so the two are not opposites: while a run
// loads both are true, and the shop button stays unavailable.
bool QuibController::InInGameMode() {
    const MetaGameController::State state = FlowState();
    return state == MetaGameController::State::LoadingInGame || state == MetaGameController::State::InGame;
}

bool QuibController::InTransitionMode() {
    const MetaGameController::State state = FlowState();
    return state != MetaGameController::State::Frontend && state != MetaGameController::State::InGame;
}

// A demo build, a missing machine and a missing wheel all count as 0, which ShowNumberSpeechBubble
// takes as a reason to hide the bubble.
int QuibController::NumAffordableItems() {
    if (BuildDetails::DemoBuild()) return 0;
    const QuibController* machine = Instance();
    const HatBrim* brim = machine != nullptr ? machine->Brim() : nullptr;
    return brim != nullptr ? brim->GetNumAffordableItems() : 0;
}

// The materials must be gathered before the colouring: SetColourToMatchHill remembers the hill it
// coloured for, so with empty lists it would note the hill as done and the parts would keep their
// old colours.
void QuibController::OnAwake() {
    _instance.Register(*this);
    Subscribe();
    GetMaterialsForHSVShifting();
    SetColourToMatchHill();
    SetResultsCameraState(ResultsCameraState::Off);
}

// The handlers capture this, so their scoped subscriptions are kept in _subscriptions and must be
// dropped before the object goes, which OnDestroy does. The machine listens to its own state event
// like an outside listener.
void QuibController::Subscribe() {
    _subscriptions.push_back(StateChangeEvent.SubscribeScoped([this](State) { OnStateChange(); }));
    _subscriptions.push_back(
        HatBrim::NewHighlightEvent.SubscribeScoped([this](const HatBrimItem* item) { OnNewHatBrimHighlight(item); }));
    _subscriptions.push_back(HatBrim::NewHighlightChosenEvent.SubscribeScoped([this] { OnNewHatBrimItemChosen(); }));
    _subscriptions.push_back(
        WidgetPanelManager::PanelActivated.SubscribeScoped([this](engine::Object* panel) { OnPanelActivated(panel); }));
    _subscriptions.push_back(StoryController::StoryStartedEvent.SubscribeScoped([this] { OnStoryStarted(); }));
    _subscriptions.push_back(StoryController::StoryCompleteStartedEvent.SubscribeScoped([this] { OnStoryStarted(); }));
    _subscriptions.push_back(StoryController::StoryFinishedEvent.SubscribeScoped([this] { OnStoryFinished(); }));
    _subscriptions.push_back(StoryController::StoryCompleteFinishedEvent.SubscribeScoped([this] { OnStoryFinished(); }));
    _subscriptions.push_back(FrontendCameraDirector::CameraReadyEvent.SubscribeScoped(
        [this](const FrontendCameraVO& preset) { OnCameraReady(preset); }));
    _subscriptions.push_back(FrontendWorldController::NewHillSelectedEvent.SubscribeScoped([this] { OnHillChange(); }));
}

// The sprite clones are made first and hang below the machine. The buttons are initialised before
// DisplayShopElements, which switches the nose button. The wheel component is added here, so code
// that may run earlier or without a brim object has to check Brim for null.
bool QuibController::DoInitialise() {
    LoadSpriteAnimations();
    GetModelReferences();
    if (engine::Object* brimObject = HatBrimObject.Get()) {
        FrontendController::MakeObjectInteractive(*brimObject, PhysicsLayers::Quib);
    }
    NoseButton.Initialise(PhysicsLayers::Quib);
    // ShopButtonAvailable is false in a demo build, so the shop button is left without its setup
    // there.
    if (!BuildDetails::DemoBuild()) {
        ShopButton.Initialise(PhysicsLayers::Quib);
        ShopButton.ShouldPlayIdleAnim(true);
    }
    MouthClay.Initialise();
    if (engine::Object* brimObject = HatBrimObject.Get()) {
        _hatBrim = brimObject->AddComponent<HatBrim>();
    } else {
        engine::LogError("QuibController on " + GetObject().Name() +
                         ": _HatBrimObject is not set; the shop has no wheel and the nose buys nothing");
    }
    DisplayShopElements(false);
    return true;
}

// Each part's flip-book is a template named "{part}SpriteAnim"; its clone takes the part's name,
// and so the material of the part's renderer.
void QuibController::LoadSpriteAnimations() {
    // The lists are emptied first, so a second call does not leave references to earlier clones in
    // them.
    _animatedSprites.clear();
    _availableAnimations.clear();
    engine::Object& machine = GetObject();
    const std::vector<std::shared_ptr<engine::Template>> templates =
        engine::ContentStore::Instance().LoadAll<engine::Template>(SpriteAnimResourcesPath);
    if (templates.empty()) {
        engine::LogError("QuibController on " + machine.Name() + ": no sprite templates under " +
                         std::string(SpriteAnimResourcesPath) + "; every animation counts as finished");
        return;
    }
    engine::World& world = engine::World::Current();
    engine::Object* holder = world.Create("SpriteAnims", &machine).Get();
    const engine::Vector3 position = machine.GetTransform().Position();
    const engine::Quaternion rotation = machine.GetTransform().Rotation();
    for (const std::shared_ptr<engine::Template>& spriteTemplate : templates) {
        if (spriteTemplate == nullptr || spriteTemplate->Root() == nullptr) continue;
        engine::Object* clone = world.Clone(*spriteTemplate->Root(), holder, position, rotation).Get();
        if (clone == nullptr) continue;
        // A clone named "MouthSpriteAnim(Clone)" becomes "Mouth", which is the name the renderer
        // search below compares with. A name without the suffix is left whole.
        const std::size_t cut = clone->Name().find(SpriteAnimCloneSuffix);
        if (cut != std::string::npos) clone->SetName(clone->Name().substr(0, cut));
        AnimatedSprite* sprite = clone->GetComponent<AnimatedSprite>();
        if (sprite == nullptr) {
            engine::LogError("QuibController: sprite template " + spriteTemplate->Name() + " holds no AnimatedSprite");
            continue;
        }
        _animatedSprites.emplace_back(sprite);
        for (const SpriteAnimationData& anim : sprite->Anims) {
            // Several parts can hold an animation of the same name; it is listed once.
            if (std::find(_availableAnimations.begin(), _availableAnimations.end(), anim.Name) == _availableAnimations.end()) {
                _availableAnimations.push_back(anim.Name);
            }
        }
    }
    // Runs after the cloning, since it matches the shortened names. Material gives the renderer's
    // own copy, so a part and its sprite share one material and a later recolouring reaches both.
    for (engine::Renderer* renderer : machine.GetComponentsInChildren<engine::Renderer>(true)) {
        for (const engine::Ref<AnimatedSprite>& sprite : _animatedSprites) {
            if (sprite.Get() != nullptr && sprite->GetObject().Name() == renderer->GetObject().Name()) {
                sprite->SetMaterial(renderer->Material());
            }
        }
    }
}

// Components without clips are left out. The list feeds PlayAnim and ModelAnimationPlaying, so a
// model missing from it is neither played nor waited for.
void QuibController::GetModelReferences() {
    _animatedModels.clear();
    for (engine::Animation* animation : GetObject().GetComponentsInChildren<engine::Animation>(false)) {
        if (animation->ClipCount() > 0) _animatedModels.emplace_back(animation);
    }
}

// The subscriptions go first, so no event can reach the machine through them once it has stopped
// being the instance.
void QuibController::OnDestroy() {
    _subscriptions.clear();
    _instance.Clear(*this);
}

void QuibController::ResetForRun() {
    // Marked open first so that the close always plays.
    _mouthOpen = true;
    CloseMouth();
    // The results camera is drawn as an overlay of the run's camera. PoseCamera logs when it is
    // not set, and the overlay is then left out.
    if (const CameraDirector* director = CameraDirector::Instance()) {
        engine::Camera* runCamera = director->GetObject().GetComponent<engine::Camera>();
        engine::Camera* results = ResultsCameraIfPresent();
        if (runCamera != nullptr && results != nullptr) runCamera->InsertOverlayFront(*results);
    }
    ZoomOut();
}

// ---- State ----

void QuibController::SetState(State state) {
    const bool wasAvailable = ShopButtonAvailable();
    _currentState = state;
    StateChangeEvent.Raise(state);
    if (state == State::ZoomingIn) QuibBecameActiveEvent.Raise();
    // In a run ZoomOut goes straight to ZoomedOut, so that state announces the machine as
    // inactive. On the map ZoomingOut comes first and announces it at the start of the move;
    // ZoomedOut then stays silent, so it is not announced twice.
    if (InInGameMode()) {
        if (state == State::Inactive || state == State::ZoomedOut) QuibBecameInactiveEvent.Raise();
    } else if (state == State::ZoomingOut || state == State::Inactive) {
        QuibBecameInactiveEvent.Raise();
    }
    AnnounceShopButton(wasAvailable, ShopButtonAvailable());
}

// Listeners of the state event may change the state again before this runs: it acts on the
// state current now.
void QuibController::OnStateChange() {
    switch (_currentState) {
    case State::ZoomedOut:
        if (HatBrim* brim = Brim()) brim->DisplayHat(false);
        break;
    case State::ZoomingIn:
        if (LocalisableText* text = InfoBoard.Text.Get()) text->Activate(false);
        DisplayShopElements(true);
        ForcePlayAnim("HatOut");
        InGameAudio::PostAudioEvent("QuibHatOut", InGameAudio::AudioType::SFX);
        break;
    case State::MenuAnimating:
        if (engine::Animation* own = GetComponent<engine::Animation>()) own->Stop();
        RefreshItemData();
        break;
    case State::Interactive:
        if (LocalisableText* text = InfoBoard.Text.Get()) text->Activate(true);
        // The arrow is marked visible before the highlight is handled. If the item can't be
        // bought, RefreshItemData sees a change and plays the disappearing clip; if it can, no
        // appearing clip plays.
        _currentItemData.SetData();
        _makeArrowVisible = true;
        OnNewHatBrimHighlight(_currentItemData.Item());
        // Records how many affordable items the player has now been shown. Without a hill record
        // nothing is noted.
        if (HillData* record = CurrentRecord()) record->LastSeenNumberAffordableItems = NumAffordableItems();
        break;
    case State::ZoomingOut: DisplayShopElements(false); break;
    default: break;
    }
}

// Needs the machine zoomed out, no blocking panel and no transition. In a run the results camera
// must also be in Results_ReadyToShop; on the map the stories must be ready for the frontend and
// one level finished. SetState and SetResultsCameraState compare this before and after, as both
// change its inputs.
bool QuibController::ShopButtonAvailable() const {
    if (BuildDetails::DemoBuild() || PanelsBlockTheWorld() || _currentState != State::ZoomedOut || InTransitionMode()) {
        return false;
    }
    if (InInGameMode()) return _currentCameraState == ResultsCameraState::Results_ReadyToShop;
    return StoryController::ReadyToRunFrontend() && FinishedOneLevel();
}

void QuibController::DisplayShopElements(bool display) {
    SetObjectActive(MouthClay.MainObject, display);
    SetObjectActive(HighlightObject, display);
    SetObjectActive(BlackBoard, display);
    if (LocalisableText* text = InfoBoard.Text.Get()) text->GetObject().SetActive(display);
    NoseButton.ShouldPlayIdleAnim(display);
    NoseButton.Activate(display);
}

// The bubble is sent away before the state changes. The zoom ends elsewhere: through OnCameraReady
// on the map, or through ArriveAtResultsPose in a run.
void QuibController::ZoomIn() {
    if (HatBrim* brim = Brim()) brim->DisplayHat(true);
    HideNumberSpeechBubbles();
    SetState(State::ZoomingIn);
}

// Opens the shop without waiting for a camera. It still passes through ZoomingIn, because that
// state shows the shop's parts, plays the hat and raises QuibBecameActiveEvent.
void QuibController::SetActive() {
    ZoomIn();
    SetState(State::MenuAnimating);
}

// Safe to call when already out: the state is simply set to ZoomedOut again. From Interactive on
// the map it becomes ZoomingOut and OnCameraReady completes it; in a run it is ZoomedOut at once.
// A second call during ZoomingOut also completes it.
void QuibController::ZoomOut() {
    PlayMainAnim(false);
    ForcePlayAnim("HatIn");
    // The figure of what was bought belongs to the shop's close-up, not to the map or the results.
    TurnOffAllSpatOutItems();
    const bool atOnce = InInGameMode() || _currentState == State::Inactive || _currentState == State::ZoomedOut ||
                        _currentState == State::ZoomingOut;
    SetState(atOnce ? State::ZoomedOut : State::ZoomingOut);
    // The item is dropped after the state change and before the refresh, so the board and colours
    // are updated for no item at all.
    _currentItemData.SetItem(nullptr);
    RefreshItemData();
    NoseButton.ShouldPlayIdleAnim(false);
    NoseButton.Activate(false);
    // Decided now, so a zoom-out on the map (still ZoomingOut) sends the bubble away.
    if (ShopButtonAvailable()) {
        ShowNumberSpeechBubble();
    } else {
        HideNumberSpeechBubbles();
    }
}

void QuibController::Deactivate() { SetState(State::Inactive); }

void QuibController::ChangeStateToZoomedOut() { SetState(State::ZoomedOut); }

void QuibController::ShowForFrontend() { GetObject().SetActive(true); }

void QuibController::HideFromFrontend() { GetObject().SetActive(false); }

// Once a level is finished the machine floats, unless the completing story is playing. Before that
// it flies out of view, and _flownAway keeps later zoom-outs from repeating the flight; a story
// just played repeats it regardless.
void QuibController::PlayMainAnim(bool justPlayedStory) {
    if (FinishedOneLevel()) {
        if (StoryController::PlayingCompleteStory()) return;
        const BuildDetails* build = BuildDetails::Instance();
        PlayOwnClip(build != nullptr && build->UsingPCAssets ? "Quibfloat_PC" : "Quibfloat");
        return;
    }
    if (justPlayedStory || !_flownAway) {
        PlayOwnClip("QuibTransOut");
        _flownAway = true;
    }
}

void QuibController::PlayOwnClip(std::string_view name) {
    if (engine::Animation* own = GetComponent<engine::Animation>()) own->Play(name);
}

// Completes the move the machine is waiting for and ignores camera arrivals in other states. After
// a hill purchase the camera may stop elsewhere first, so only the arrival at the shop's own
// camera makes the machine interactive again.
void QuibController::OnCameraReady(const FrontendCameraVO& preset) {
    switch (_currentState) {
    case State::ZoomingIn: SetState(State::MenuAnimating); break;
    case State::BuyingHillItem:
        if (preset.CameraName == CameraNames::Frontend::Quib) SetState(State::Interactive);
        break;
    case State::ZoomingOut:
        SetState(State::ZoomedOut);
        // The zoom-out sent the bubble away while the camera moved; back on the map it counts again.
        if (ShopButtonAvailable()) ShowNumberSpeechBubble();
        break;
    default: break;
    }
}

// The map's panel closes the shop, the shop's own panel prepares it, and another panel makes the
// machine Inactive. A null panel changes nothing.
void QuibController::OnPanelActivated(engine::Object* panel) {
    if (panel == nullptr) return;
    if (panel->Name() == MapScreenPanelName) {
        if (_currentState != State::ZoomedOut && _currentState != State::ZoomingOut) ZoomOut();
        return;
    }
    if (panel->Name() == QuibPanelName) {
        // Leftover particles are cleared as well as stopped, so clay still in the air does not
        // hang in the shop's close-up.
        for (const engine::Ref<engine::ParticleEffect>& effect : CollectingClayParticles) {
            if (engine::ParticleEffect* particles = effect.Get()) {
                particles->Clear();
                particles->SetEmissionEnabled(false);
                particles->GetObject().SetActive(false);
            }
        }
        if (InInGameMode()) {
            // ZoomInFromResultsScreen may have started the move already. Going in again would set
            // MenuAnimating at once, before the camera reaches the shop pose, so that case is left
            // to ArriveAtResultsPose.
            const bool alreadyGoingIn = _currentState == State::ZoomingIn && _targetCamera.Get() != nullptr &&
                                        _currentCameraState == ResultsCameraState::Results_InShop;
            if (!alreadyGoingIn) {
                ZoomIn();
                SetState(State::MenuAnimating);
            }
        }
        return;
    }
    SetState(State::Inactive);
}

// Prices and lock states follow the current hill, so both the count in the bubble and the wheel
// must be renewed.
void QuibController::OnHillChange() {
    ShowNumberSpeechBubble();
    if (HatBrim* brim = Brim()) brim->ResetWheel();
}

// OnFrame does nothing while _storyPlaying is set, so the state, the buttons and the hill colours
// stand still until OnStoryFinished.
void QuibController::OnStoryStarted() {
    _storyPlaying = true;
    TurnOffAllSpatOutItems();
}

void QuibController::OnStoryFinished() {
    _storyPlaying = false;
    // A story may have animated the machine's materials: the next frame gives them the hill's again.
    _colouredFor.reset();
    PlayMainAnim(true);
    TurnOffAllSpatOutItems();
}

void QuibController::FreezeSpinner() {
    if (HatBrim* brim = Brim()) brim->FreezeSpinner();
}

void QuibController::UnFreezeSpinner() {
    if (HatBrim* brim = Brim()) brim->UnFreezeSpinner();
}

void QuibController::DisplayHat(bool display) {
    if (HatBrim* brim = Brim()) brim->DisplayHat(display);
}

void QuibController::ChooseColour() { RefreshItemData(); }

// ---- Results camera ----

engine::Camera* QuibController::ResultsCameraIfPresent() { return PoseCamera(Pose::Camera); }

// The two arrays are indexed by Pose and must keep its order, or a camera would be reported under
// another's field name. Returns null for an unset camera after reporting it.
engine::Camera* QuibController::PoseCamera(Pose pose) {
    static constexpr const char* fields[] = {"_ResultsCamera", "_ResultsCameraStartPosition",
                                             "_ResultsCameraAssessmentPosition", "_ResultsCameraReadyPosition",
                                             "_ResultsCameraShopPosition"};
    const engine::Ref<engine::Camera>* cameras[] = {&ResultsCamera, &ResultsCameraStartPosition,
                                                    &ResultsCameraAssessmentPosition, &ResultsCameraReadyPosition,
                                                    &ResultsCameraShopPosition};
    const auto index = static_cast<std::size_t>(pose);
    engine::Camera* camera = cameras[index]->Get();
    if (camera == nullptr) ReportMissingPose(pose, fields[index]);
    return camera;
}

// Logs once for each pose, as the callers may ask for the same missing camera again and again.
void QuibController::ReportMissingPose(Pose pose, const char* field) {
    bool& reported = _reportedMissingPose[static_cast<std::size_t>(pose)];
    if (reported) return;
    reported = true;
    engine::LogError("QuibController on " + GetObject().Name() + ": " + field +
                     " is not set; the results camera does not move there");
}

// Sets a goal and an arrival time and leaves the movement to UpdateResultsCamera. With Off or a
// missing pose the target is null and the camera stays where it is. Setting a new state during a
// move replaces the goal, and the camera carries on from its present position.
void QuibController::SetResultsCameraState(ResultsCameraState state) {
    const bool wasAvailable = ShopButtonAvailable();
    _currentCameraState = state;
    AnnounceShopButton(wasAvailable, ShopButtonAvailable());

    engine::Camera* target = nullptr;
    float duration = 0;
    switch (state) {
    case ResultsCameraState::Off: break;
    case ResultsCameraState::Results_Offscren:
        target = PoseCamera(Pose::Start);
        duration = 0.5f;
        break;
    case ResultsCameraState::Results_CountingClay:
        target = PoseCamera(Pose::Assessment);
        duration = 1.0f;
        break;
    case ResultsCameraState::Results_ReadyToShop:
        target = PoseCamera(Pose::Ready);
        duration = 0.5f;
        break;
    case ResultsCameraState::Results_InShop:
        target = PoseCamera(Pose::Shop);
        duration = 1.0f;
        break;
    }
    // A pose is no use without the camera that moves to it, so the target is dropped and the
    // missing camera reported.
    if (state != ResultsCameraState::Off && ResultsCamera.Get() == nullptr) {
        ReportMissingPose(Pose::Camera, "_ResultsCamera");
        target = nullptr;
    }
    _targetCamera = engine::Ref<engine::Camera>(target);
    _targetCameraTransitionTime = engine::Time::Now() + duration;
}

// Eases towards the pose so that it lands exactly when the arrival time passes: each frame
// covers its share of what remains. A sine of float pi/2 is not exactly 1, so t >= 1 is f = 1.
void QuibController::UpdateResultsCamera() {
    engine::Camera* target = _targetCamera.Get();
    engine::Camera* camera = ResultsCamera.Get();
    if (target == nullptr || camera == nullptr) return;
    const float remaining = _targetCameraTransitionTime - engine::Time::Now();
    const float t = remaining > 0 ? engine::Time::DeltaTime() / remaining : 1.0f;
    // With 0.5 seconds left and a frame of 0.1, t is 0.2 and f is sin(0.314), about 0.31, so the
    // camera covers 31% of the remaining way. When the frame is as long as the remaining time or
    // longer, t is at least 1 and the camera lands.
    const float f = t >= 1 ? 1.0f : engine::Clamp01(std::sin(engine::Clamp01(t) * std::numbers::pi_v<float> / 2));
    engine::Transform& transform = camera->GetObject().GetTransform();
    const engine::Vector3 goal = target->GetObject().GetTransform().Position();
    if (f >= 1) {
        transform.SetPosition(goal);
        camera->OrthographicSize = target->OrthographicSize;
        ArriveAtResultsPose();
        return;
    }
    const engine::Vector3 from = transform.Position();
    transform.SetPosition(from + (goal - from) * f);
    // The size closes its gap by the same fraction as the position, so zoom and movement arrive
    // together.
    camera->OrthographicSize += (target->OrthographicSize - camera->OrthographicSize) * f;
}

// The target is cleared before the state changes, so the move is over by the time listeners hear
// of it. Only a zoom into the shop goes on to MenuAnimating; arriving at the other poses changes
// no state.
void QuibController::ArriveAtResultsPose() {
    _targetCamera.Reset();
    if (_currentState == State::ZoomingIn && _currentCameraState == ResultsCameraState::Results_InShop) {
        SetState(State::MenuAnimating);
    }
}

void QuibController::OnResultsCameraReady() { ArriveAtResultsPose(); }

// The object is activated before anything is played on it. The camera state is set before ZoomOut
// here and in the methods below, because ZoomOut decides the speech bubble from it.
void QuibController::PositionJustOffResultsScreen() {
    GetObject().SetActive(true);
    SetResultsCameraState(ResultsCameraState::Results_Offscren);
    TurnOffAllSpatOutItems();
    ZoomOut();
}

void QuibController::PositionForClayCounting() {
    if (engine::Camera* camera = ResultsCameraIfPresent()) camera->SetEnabled(true);
    SetResultsCameraState(ResultsCameraState::Results_CountingClay);
    ZoomOut();
}

// With Results_ReadyToShop already set, ZoomOut finds the shop button available and can show the
// bubble. The other way round it would judge by the old camera state and hide it.
void QuibController::PositionReadyOnResultsScreen() {
    if (engine::Camera* camera = ResultsCameraIfPresent()) camera->SetEnabled(true);
    SetResultsCameraState(ResultsCameraState::Results_ReadyToShop);
    ZoomOut();
}

void QuibController::ZoomOutToResultsScreen() { PositionReadyOnResultsScreen(); }

// The camera state comes first, so that ZoomingIn and Results_InShop hold together:
// OnPanelActivated and ArriveAtResultsPose recognise this zoom by the pair.
void QuibController::ZoomInFromResultsScreen() {
    if (engine::Camera* camera = ResultsCameraIfPresent()) camera->SetEnabled(true);
    SetResultsCameraState(ResultsCameraState::Results_InShop);
    ZoomIn();
}

// Off also clears the camera's target, so no unfinished move resumes later. The camera is read
// directly here, without the report of a missing one.
void QuibController::HideFromResultsScreen() {
    SetResultsCameraState(ResultsCameraState::Off);
    if (engine::Camera* camera = ResultsCamera.Get()) camera->SetEnabled(false);
    GetObject().SetActive(false);
}

// The object is activated before Play is called on its effect. Switching off deactivates it too,
// which takes remaining particles out of sight.
void QuibController::EnableCollectingClayParticles(bool on) {
    for (const engine::Ref<engine::ParticleEffect>& effect : CollectingClayParticles) {
        engine::ParticleEffect* particles = effect.Get();
        if (particles == nullptr) continue;
        particles->GetObject().SetActive(on);
        particles->SetEmissionEnabled(on);
        if (on) {
            particles->Play();
        } else {
            particles->Stop();
        }
    }
}

// ---- Frames ----

// The reset decided the bubble while a sequence could still hold the map back; the map runs only
// once it has ended, so the bubble is decided again here.
void QuibController::OnRunStarted() {
    if (!ShopButtonAvailable()) return;
    if (!_numberBubbleShown) ShowNumberSpeechBubble();
    // The sign came up with the end of the sequence, not with a state change: say so now, so its
    // hint can show for a player who starts the game with something new to buy.
    if (!_shopButtonAnnounced) AnnounceShopButton(false, true);
}

// Raises an event only on a change: false to true shows, true to false hides, and equal values
// raise nothing. OnRunStarted passes false and true to force the showing event.
void QuibController::AnnounceShopButton(bool wasAvailable, bool available) {
    _shopButtonAnnounced = available;
    if (!wasAvailable && available) ShopButtonShownEvent.Raise();
    if (wasAvailable && !available) ShopButtonHiddenEvent.Raise();
}

// The camera goes first, so an arrival this frame can already change the state that the animation
// step and the button check then read.
void QuibController::OnFrame() {
    if (_storyPlaying) return;
    UpdateResultsCamera();
    UpdateStateAndAnims();
    CheckButtonPresses();
    SetColourToMatchHill();
    BringBackTheBubbleWithTheMap();
}

// A panel over the map (the options, say) blocks the shop while it closes, and the zoom-out that
// comes back with the map is decided then, sending the bubble away; no state change follows when
// the block ends, so the bubble is decided again the frame the shop is to hand once more.
void QuibController::BringBackTheBubbleWithTheMap() {
    const bool available = !InInGameMode() && ShopButtonAvailable();
    if (available && !_shopWasAvailable && !_numberBubbleShown) ShowNumberSpeechBubble();
    _shopWasAvailable = available;
}

// Sprites that lack the current animation are passed over, and the rest must all have finished.
// Models are not asked here; ModelAnimationPlaying covers them where the zoom has to wait for the
// hat.
bool QuibController::CurrentAnimFinished() const {
    for (const engine::Ref<AnimatedSprite>& sprite : _animatedSprites) {
        const AnimatedSprite* part = sprite.Get();
        if (part != nullptr && part->HasAnim(_currentAnim) && !part->Finished()) return false;
    }
    return true;
}

bool QuibController::ModelAnimationPlaying() {
    return std::any_of(_animatedModels.begin(), _animatedModels.end(), [](const engine::Ref<engine::Animation>& model) {
        engine::Animation* animation = model.Get();
        return animation != nullptr && animation->IsPlaying();
    });
}

// Moves on when the current animation ends: first to the next queued one, and with the queue empty
// to an idle. A purchase therefore runs NoseSuccess, then VeryHappy, and only after that does
// Chewing give way to Interactive.
void QuibController::UpdateStateAndAnims() {
    const bool finished = CurrentAnimFinished();
    bool queued = false;
    if (finished) {
        if (DequeueAnim(_dequeued)) {
            queued = true;
            PlayAnim(_dequeued);
        } else if (_currentState == State::Chewing) {
            SetState(State::Interactive);
        }
    }
    const bool done = finished && !queued;
    if (!done) return;
    switch (_currentState) {
    case State::ZoomingIn:
        if (!ModelAnimationPlaying()) PlayIdleAnimation();
        break;
    case State::MenuAnimating:
        // The sprites may finish before the models, so the menu waits for the hat's movement
        // before the player gets control.
        if (!ModelAnimationPlaying()) {
            SetState(State::Interactive);
            PlayIdleAnimation();
        }
        break;
    default: PlayIdleAnimation(); break;
    }
}

// Chooses by place and mouth: away from the shop the idles are the "Off" ones or follow the
// results camera, and in the shop they depend on whether the mouth is open. IntRange(1, 5) gives 1
// to 4, and taking off 1 gives an index from 0 to 3.
void QuibController::PlayIdleAnimation() {
    // The engine's range excludes its upper end: 1..4 and 1..2 inclusive.
    static constexpr const char* idles[] = {"Idle1", "Idle2", "Idle3", "Idle4"};
    static constexpr const char* offIdles[] = {"Idle1Off", "Idle2Off", "Idle3Off", "Idle4Off"};
    static constexpr const char* openIdles[] = {"OpenIdle1", "OpenIdle2"};
    if (_currentState == State::ZoomingOut || _currentState == State::ZoomedOut) {
        switch (_currentCameraState) {
        case ResultsCameraState::Results_ReadyToShop: ForcePlayAnim("Happy"); return;
        case ResultsCameraState::Results_CountingClay:
            if (ClayCounterGUIController::IsCounting()) {
                ForcePlayAnim("RecieveClay");
                InGameAudio::PostAudioEvent("QuibVeryHappy", InGameAudio::AudioType::SFX);
            } else {
                ForcePlayAnim("Happy");
            }
            return;
        default: ForcePlayAnim(offIdles[engine::Random::IntRange(1, 5) - 1]); return;
        }
    }
    if (_mouthOpen) {
        ForcePlayAnim(openIdles[engine::Random::IntRange(1, 3) - 1]);
    } else {
        ForcePlayAnim(idles[engine::Random::IntRange(1, 5) - 1]);
    }
}

// Clears what is waiting before it plays, so a sequence must force its first animation and queue
// the rest afterwards, as SucceedToBuyHighlightItem does.
void QuibController::ForcePlayAnim(std::string_view name) {
    ClearAnimQueue();
    PlayAnim(name);
}

// One name drives sprites and models together, and parts that lack it keep what they were playing.
// The queue is left alone, which lets UpdateStateAndAnims play its next entry through here.
void QuibController::PlayAnim(std::string_view name) {
    for (const engine::Ref<AnimatedSprite>& sprite : _animatedSprites) {
        AnimatedSprite* part = sprite.Get();
        if (part != nullptr && part->HasAnim(name)) part->ForcePlay(name);
    }
    for (const engine::Ref<engine::Animation>& model : _animatedModels) {
        engine::Animation* animation = model.Get();
        if (animation != nullptr && animation->State(name) != nullptr) {
            animation->Stop();
            animation->Play(name);
        }
    }
    // Outside these three states the animation is silent, so idles on the map or at the results
    // post no sound from here.
    if (_currentState == State::Interactive || _currentState == State::Chewing || _currentState == State::BuyingHillItem) {
        PostQuibSound(name);
    }
    // Noted even when no part has the animation; CurrentAnimFinished then finds nothing to wait
    // for and the sequence moves on.
    _currentAnim.assign(name);
}

// "NoseFail" posts "QuibNoseFail". The name is built in a member string, so its storage can be
// reused from one sound to the next.
void QuibController::PostQuibSound(std::string_view name) {
    _soundName.assign("Quib");
    _soundName.append(name);
    InGameAudio::PostAudioEvent(_soundName, InGameAudio::AudioType::SFX);
}

// The queue is a ring: the slot after the last entry wraps round to the start. With a capacity of
// 4, for example, head 3 and count 2 give slot (3 + 2) % 4 = 1. When it is full the new name is
// dropped and the waiting ones keep their order.
void QuibController::QueueAnim(std::string_view name) {
    if (_animQueueCount == AnimQueueCapacity) {
        engine::LogWarning("QuibController: the animation queue is full; " + std::string(name) + " is dropped");
        return;
    }
    const int slot = (_animQueueHead + _animQueueCount) % AnimQueueCapacity;
    _animQueue[static_cast<std::size_t>(slot)].assign(name);
    ++_animQueueCount;
}

// Returns false and leaves the name untouched when nothing waits. The text is copied out, so the
// slot can be filled again while the caller plays it.
bool QuibController::DequeueAnim(std::string& name) {
    if (_animQueueCount == 0) return false;
    name.assign(_animQueue[static_cast<std::size_t>(_animQueueHead)]);
    _animQueueHead = (_animQueueHead + 1) % AnimQueueCapacity;
    --_animQueueCount;
    return true;
}

// ZoomedOut listens for the shop button alone; Interactive and Chewing listen for the wheel and
// the nose. During the moves between them, presses are ignored.
void QuibController::CheckButtonPresses() {
    if (_currentState != State::ZoomedOut && _currentState != State::Interactive && _currentState != State::Chewing) {
        return;
    }
    if (PanelsBlockTheWorld()) return;
    const bool inRun = InInGameMode();
    const engine::Camera* camera = nullptr;
    if (inRun) {
        // In a run the machine is seen through the results camera, so with that camera missing or
        // switched off there is nothing to press.
        camera = ResultsCamera.Get();
        if (camera == nullptr || !camera->Enabled()) return;
    } else {
        camera = engine::Camera::Main();
    }
    // Stands for a ray that hit nothing. The buttons and wheel are still updated with it, so they
    // learn that the cursor is not on them.
    std::string_view picked = "none";
    engine::Vector3 point = engine::Vector3::Zero;
    if (camera != nullptr) {
        const engine::Vector3 cursor = SquelboInput::CursorScreenPosition();
        const std::optional<engine::RaycastHit> hit =
            engine::Physics::Raycast(camera->ScreenPointToRay(cursor.x, cursor.y), MaxButtonDistance, PhysicsLayerMasks::Quib);
        if (hit.has_value() && hit->Object != nullptr) {
            picked = hit->Object->Name();
            point = hit->Point;
        }
    }
    if (_currentState == State::ZoomedOut) {
        if (!ShopButtonAvailable() || !ShopButton.UpdateState(picked)) return;
        ShopButton.PopOut();
        if (inRun) {
            // In a run the run's controller takes the player to the shop; on the map the zoom
            // starts right here.
            if (InGameController* run = InGameController::Instance()) run->GoToShop();
        } else {
            ZoomIn();
        }
        return;
    }
    HatBrim* brim = Brim();
    if (brim == nullptr) return;
    const engine::Object* brimObject = HatBrimObject.Get();
    // The wheel is updated before it is asked whether it is ready, so the nose judges the spin as
    // it stands this frame.
    brim->UpdateSpinInput(brimObject != nullptr && picked == brimObject->Name(), point);
    if (brim->ReadyToChoose() && NoseButton.UpdateState(picked)) {
        NoseButton.PopOut();
        TryToBuyHighlightItem();
    }
}

// ---- Buying ----

void QuibController::TryToBuyHighlightItem() {
    const HatBrimItem* item = _currentItemData.Item();
    const bool known = item != nullptr && item->Type != HatBrimItem::ItemType::None;
    // Worked out before buying, as the purchase itself can change the lock state and the clay. It
    // is true for an unlocked item that costs too much, and false for a locked or already
    // purchased one.
    _triedToBuyWithoutEnoughClay = known && item->LockState() == LockState::Unlocked && !item->CanAfford();
    if (_currentItemData.CanPurchase() && BuyHighlightItem()) {
        SucceedToBuyHighlightItem(false);
        if (HatBrim* brim = Brim()) brim->StopSpinning();
        return;
    }
    FailToBuyHighlightItem();
}

// The rule for the item's type checks again and may still refuse.
bool QuibController::BuyHighlightItem() {
    // The item is used without a check for null, so call this only after CanPurchase has accepted
    // it.
    const HatBrimItem& item = *_currentItemData.Item();
    switch (item.Type) {
    case HatBrimItem::ItemType::PowerPlay: {
        HillData* record = CurrentRecord();
        return record != nullptr && record->PurchasePowerplays(item.PowerPlayPackIndex, false).Success;
    }
    case HatBrimItem::ItemType::Hill: {
        CurrentHill* hill = CurrentHill::Instance();
        return hill != nullptr && hill->Upgrade(false);
    }
    case HatBrimItem::ItemType::Cast: {
        SaveData* save = Save();
        return save != nullptr && save->Casts.PurchaseCast(item.CastIdentity);
    }
    case HatBrimItem::ItemType::None: return false;
    }
    return false;
}

void QuibController::SucceedToBuyHighlightItem(bool transitionToHill) {
    // The nose's success sound is heard twice: once with its animation, once on its own.
    ForcePlayAnim("NoseSuccess");
    QueueAnim("VeryHappy");
    InGameAudio::PostAudioEvent("QuibNoseSuccess", InGameAudio::AudioType::SFX);
    _mouthOpen = false;
    // Chewing must be set before RefreshItemData at the end, which leaves the mouth alone in this
    // state. Otherwise resetting the mouth could force an animation over the one just started and
    // clear the queue.
    SetState(State::Chewing);
    SetSpatOutItem();
    // Counted after the purchase and before the save, so the new number is written along with it.
    if (HillData* record = CurrentRecord()) record->LastSeenNumberAffordableItems = NumAffordableItems();
    // The clay and the item reach the disk together, at once.
    if (SaveData* save = Save()) {
        save->Progress.HavePressedGoodQuibItem.Set = true;
        save->MarkAsNeedToSave(true);
        save->Save();
    }
    if (transitionToHill) SetState(State::BuyingHillItem);
    SuccessfulPurchaseEvent.Raise();
    if (const HatBrimItem* item = _currentItemData.Item()) SuccessfulPurchaseItemEvent.Raise(*item);
    RefreshItemData();
}

// An open mouth closes first and the failure is queued behind it; a closed one fails at once.
// Chewing then lasts until the queue is empty, when UpdateStateAndAnims returns to Interactive.
void QuibController::FailToBuyHighlightItem() {
    if (_mouthOpen) {
        CloseMouth();
        QueueAnim("NoseFail");
    } else {
        ForcePlayAnim("NoseFail");
    }
    InGameAudio::PostAudioEvent("QuibNoseFail", InGameAudio::AudioType::SFX);
    SetState(State::Chewing);
}

// Shows the figure of what was bought. The figures are hidden first, so one from an earlier
// purchase can't stay beside the new one. They are switched by renderer, and their objects stay
// active.
void QuibController::SetSpatOutItem() {
    const HSVColour colour = _currentItemData.Colour();
    const HatBrimItem* item = _currentItemData.Item();
    if (engine::Renderer* renderer = RendererOf(NewCreatureObject)) {
        if (const std::shared_ptr<engine::Material> material = renderer->Material()) {
            HSVColour(colour).UseOnHSVFastMaterial(*material);
            if (item != nullptr) material->SetMainTexture(item->Texture);
        }
    }
    TurnOffAllSpatOutItems();
    switch (_currentItemData.Type()) {
    case HatBrimItem::ItemType::PowerPlay: {
        SetRendererOn(NewCreatureObject, true);
        const HillDefinition* definition = CurrentDefinition();
        Recolour(NewCreatureObject, definition != nullptr ? definition->PowerPlayColour : HSVColour::NoShift());
        break;
    }
    case HatBrimItem::ItemType::Hill: {
        // Level 0 or below is the unlock of the hill and shows NewUnlockObject; from level 1 it is
        // an expansion and shows NewUpgrade.
        const engine::Ref<engine::Object>& figure = item->UpgradeLevel <= 0 ? NewUnlockObject : NewUpgrade;
        Recolour(figure, colour);
        SetRendererOn(figure, true);
        break;
    }
    case HatBrimItem::ItemType::Cast: SetRendererOn(NewCreatureObject, true); break;
    case HatBrimItem::ItemType::None: break;
    }
}

void QuibController::TurnOffAllSpatOutItems() {
    for (const engine::Ref<engine::Object>* figure : {&NewCreatureObject, &NewUnlockObject, &NewUpgrade, &NewPowerPlay}) {
        SetRendererOn(*figure, false);
    }
}

// Called by the wheel and also on entering Interactive, so an item highlighted during the zoom
// gets its good or bad event once the player can act. A null item, or a highlight in another
// state, counts as bad.
void QuibController::OnNewHatBrimHighlight(const HatBrimItem* item) {
    _currentItemData.SetItem(item);
    RefreshItemData();
    if (_currentState == State::Interactive && _currentItemData.CanPurchase()) {
        GoodHighlightEvent.Raise();
        // Saved with the next save, not here.
        if (SaveData* save = Save()) save->Progress.HaveSeenGoodQuibItem.Set = true;
    } else {
        BadHighlightEvent.Raise();
    }
}

// Sounds for an item the wheel has settled on: one when it can be bought, another when it is
// unlocked but can't be. A locked or purchased item stays silent.
void QuibController::OnNewHatBrimItemChosen() {
    const HatBrimItem* item = _currentItemData.Item();
    if (item == nullptr || _currentState != State::Interactive) return;
    if (_currentItemData.CanPurchase()) {
        InGameAudio::PostAudioEvent("ButtonBecomesActive", InGameAudio::AudioType::SFX);
    } else if (item->LockState() == LockState::Unlocked) {
        InGameAudio::PostAudioEvent("QuibNotEnoughClay", InGameAudio::AudioType::SFX);
    }
}

// Brings the machine's looks in line with the current item and can be repeated: the arrow's clips
// play only when its visibility changes. Zoomed out there is no item, so one still held is dropped
// first.
void QuibController::RefreshItemData() {
    if (_currentState == State::ZoomedOut) _currentItemData.SetItem(nullptr);
    RefreshItemColour();
    // While chewing or buying a hill the mouth belongs to the running sequence, and resetting it
    // would interrupt that.
    if (_currentState != State::Chewing && _currentState != State::BuyingHillItem) ResetClaySize();
    InfoBoard.SetInfo(_currentItemData);
    if (_currentItemData.Item() == nullptr) return;
    if (_currentItemData.CanPurchase()) {
        if (!_makeArrowVisible) PlayClip(MakeArrowObject, ArrowAppearAnim);
        _makeArrowVisible = true;
        NoseButton.ShouldPlayIdleAnim(true);
    } else {
        if (_makeArrowVisible) PlayClip(MakeArrowObject, ArrowDisappearAnim);
        _makeArrowVisible = false;
        NoseButton.ShouldPlayIdleAnim(false);
    }
}

void QuibController::RefreshItemColour() {
    const HatBrimItem* item = _currentItemData.Item();
    // No item and an item that costs too much look the same here: clay and highlight keep their
    // unshifted colour.
    const HSVColour colour = item != nullptr && item->CanAfford() ? _currentItemData.Colour() : HSVColour::NoShift();
    MouthClay.UseColour(colour);
    Recolour(HighlightObject, colour);
}

// The lock state decides, not the price, so the mouth opens for an unlocked item the player can't
// yet afford. Locked, purchased and missing items close it.
void QuibController::ResetClaySize() {
    const HatBrimItem* item = _currentItemData.Item();
    if (item != nullptr && item->LockState() == LockState::Unlocked) {
        OpenMouth();
    } else {
        CloseMouth();
    }
}

void QuibController::OpenMouth() {
    if (!_mouthOpen) {
        ForcePlayAnim("MouthOpen");
        _mouthOpen = true;
    }
    // Passed on even when the mouth is already open, so turning the wheel from one unlocked item
    // to another still gives the clay the new price.
    if (const HatBrimItem* item = _currentItemData.Item()) MouthClay.Open(item->Cost());
}

// Does nothing when already closed, so repeated refreshes do not restart the animation or clear
// the queue.
void QuibController::CloseMouth() {
    if (!_mouthOpen) return;
    ForcePlayAnim("MouthClose");
    _mouthOpen = false;
}

// ---- Speech bubbles ----

void QuibController::ShowNumberSpeechBubble() {
    const int count = NumAffordableItems();
    if (count == 0) {
        HideNumberSpeechBubbles();
        return;
    }
    const bool inRun = InInGameMode();
    SetObjectActive(inRun ? NumberSpeechBubbleFrontend : NumberSpeechBubbleInGame, false);
    const engine::Ref<engine::Object>& bubble = inRun ? NumberSpeechBubbleInGame : NumberSpeechBubbleFrontend;
    SetObjectActive(bubble, true);
    if (engine::TextMesh* number = (inRun ? NumberSpeechBubbleInGameNumber : NumberSpeechBubbleFrontendNumber).Get()) {
        number->Text = std::to_string(count);
    }
    PlayClip(bubble, inRun ? "Bubble3TransIn" : "Bubble2TransIn");
    _numberBubbleShown = true;
}

void QuibController::HideNumberSpeechBubbles() {
    const bool inRun = InInGameMode();
    SetObjectActive(inRun ? NumberSpeechBubbleFrontend : NumberSpeechBubbleInGame, false);
    const engine::Ref<engine::Object>& bubble = inRun ? NumberSpeechBubbleInGame : NumberSpeechBubbleFrontend;
    // The bubble is made active even though it is leaving, because its closing clip plays on this
    // object.
    SetObjectActive(bubble, true);
    PlayClip(bubble, inRun ? "Bubble3TransOut" : "Bubble2TransOut");
    _numberBubbleShown = false;
}

// ---- Hill colours ----

// Only matching renderers get their own material copy; the rest keep sharing theirs.
void QuibController::GetMaterialsForHSVShifting() {
    _materialsForHSVShift.clear();
    _featureMaterialsForHSVShift.clear();
    // Main fragments take the first flags and feature fragments follow: with 3 main fragments,
    // feature fragment 1 has flag 3 + 1 = 4.
    std::vector<bool> used(MaterialNamesForHSVShift.size() + FeatureMaterialNamesForHSVShift.size(), false);
    for (engine::Renderer* renderer : GetObject().GetComponentsInChildren<engine::Renderer>(false)) {
        const std::shared_ptr<engine::Material> shared = renderer->SharedMaterial();
        if (shared == nullptr) continue;
        const std::string name = shared->Name();
        for (std::size_t j = 0; j < MaterialNamesForHSVShift.size(); ++j) {
            if (!MaterialNamesForHSVShift[j].empty() && name.find(MaterialNamesForHSVShift[j]) != std::string::npos) {
                _materialsForHSVShift.push_back(renderer->Material());
                used[j] = true;
            } else if (j < FeatureMaterialNamesForHSVShift.size() && !FeatureMaterialNamesForHSVShift[j].empty() &&
                       name.find(FeatureMaterialNamesForHSVShift[j]) != std::string::npos) {
                _featureMaterialsForHSVShift.push_back(renderer->Material());
                used[MaterialNamesForHSVShift.size() + j] = true;
            }
        }
    }
    std::string unmatched;
    for (std::size_t j = 0; j < MaterialNamesForHSVShift.size(); ++j) {
        // An empty fragment is skipped in the matching, so it is listed here as "".
        if (!used[j]) unmatched += " \"" + MaterialNamesForHSVShift[j] + "\"";
        if (j < FeatureMaterialNamesForHSVShift.size() && !used[MaterialNamesForHSVShift.size() + j]) {
            unmatched += " \"" + FeatureMaterialNamesForHSVShift[j] + "\"";
        }
    }
    // A feature fragment past the main list's length is never asked.
    for (std::size_t j = MaterialNamesForHSVShift.size(); j < FeatureMaterialNamesForHSVShift.size(); ++j) {
        unmatched += " \"" + FeatureMaterialNamesForHSVShift[j] + "\"";
    }
    if (!unmatched.empty()) {
        engine::LogWarning("QuibController on " + GetObject().Name() + ": no material below it is named by" + unmatched +
                           "; those parts keep their colours");
    }
}

// Runs every frame but recolours only when the definition or one of its two colours differs from
// the last time. With no hill the parts keep their present colours, and the next hill is still
// compared with the last one coloured for. Resetting _colouredFor forces a fresh colouring.
void QuibController::SetColourToMatchHill() {
    const HillDefinition* definition = CurrentDefinition();
    if (definition == nullptr) return;
    const HillColours now{definition, definition->QuibColour, definition->QuibFeatureColour};
    if (_colouredFor == now) return;
    _colouredFor = now;
    HSVColour body = definition->QuibColour;
    for (const std::shared_ptr<engine::Material>& material : _materialsForHSVShift) body.UseOnHSVFastMaterial(*material);
    HSVColour feature = definition->QuibFeatureColour;
    for (const std::shared_ptr<engine::Material>& material : _featureMaterialsForHSVShift) {
        feature.UseOnHSVFastMaterial(*material);
    }
}

} // namespace squelbo
