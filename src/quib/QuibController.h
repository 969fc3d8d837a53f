/*
 * Declares the prize machine's controller, which tracks two things separately: what the machine is
 * doing (State) and where the results camera has got to (ResultsCameraState). Callers such as the
 * world map and the results screen drive it through public calls, while other code follows it
 * through static events and read-only accessors. The wheel reports the highlighted item and the
 * nose button asks to buy it, which ends in either a purchase or the failure reaction. Animation
 * names wait in a fixed ring. Scene references are public fields exposed through Describe, and the
 * running state is private.
 */
#pragma once

#include "content/HSVColour.h"
#include "foundation/ManagedComponent.h"
#include "frontend/ObjectAsButtonButton.h"
#include "shell/MetaGameController.h"
#include "quib/HatBrim.h"
#include "quib/QuibInfoBoard.h"
#include "quib/QuibItemData.h"
#include "quib/QuibMouthClayObjects.h"

#include "engine/animation/Animation.h"
#include "engine/content/FieldList.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticReset.h"
#include "engine/math/Colour.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/TextMesh.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace squelbo {

// Used here through Ref, pointer or reference, so the declaration is enough; code that reaches
// into these types needs their full definitions.
class AnimatedSprite;
class HillDefinition;
struct FrontendCameraVO;

// The prize machine: a clay character that eats clay. On the world map the world camera zooms
// into it; beside the results its own camera slides it into view. Zoomed in, the hat brim's wheel
// picks an item and the nose buys it.
class QuibController final : public ManagedComponent {
public:
    // The accessors group these states unevenly: Interactive is active and zoomed in, Chewing is
    // zoomed in but not active, and ZoomingIn, MenuAnimating, ZoomingOut and BuyingHillItem answer
    // false to IsActive, ZoomedIn and ZoomedOut alike. Check those three when adding a state.
    enum class State {
        Inactive = 0,
        ZoomedOut = 1,
        ZoomingIn = 2,
        MenuAnimating = 3,
        Interactive = 4,
        Chewing = 5,
        ZoomingOut = 6,
        BuyingHillItem = 7
    };
    // Independent of State, so both have to be consulted to know what is on screen. The numbers
    // also overlap with Pose without meaning the same (Off and Pose::Camera are both 0), so don't
    // cast between the two.
    enum class ResultsCameraState {
        Off = 0,
        Results_Offscren = 1,
        Results_CountingClay = 2,
        Results_ReadyToShop = 3,
        Results_InShop = 4
    };

    static constexpr std::string_view SpriteAnimResourcesPath = "DurIzevid/SpriteAnimations";
    static constexpr std::string_view ArrowAppearAnim = "ArrowOn";
    static constexpr std::string_view ArrowDisappearAnim = "ArrowOff";
    // The panel the results screen shows the shop under.
    static constexpr std::string_view QuibPanelName = "QuibPanel";

    // Sizes _animQueue, so the number of waiting names must stay between 0 and 16.
    static constexpr int AnimQueueCapacity = 16;
    static constexpr float MaxButtonDistance = 100;

    // A scene may have no machine, a case NumAffordableItems also allows for, so test the pointer
    // before using it.
    static QuibController* Instance() { return _instance.Get(); }
    // What the shop can sell now: 0 in a demo build or without a machine or a wheel.
    static int NumAffordableItems();

    // The events are static, so a listener can connect without having a machine at hand, and the
    // connection isn't tied to one particular machine.
    static inline engine::Event<State> StateChangeEvent;
    // Shown and hidden mark changes of availability: false to true raises shown, true to false
    // raises hidden, and no change raises neither. A listener that connects late has to read
    // ShopButtonAvailable() to learn the present value.
    static inline engine::Event<> ShopButtonShownEvent;
    static inline engine::Event<> ShopButtonHiddenEvent;
    static inline engine::Event<> QuibBecameActiveEvent;
    static inline engine::Event<> QuibBecameInactiveEvent;
    static inline engine::Event<> GoodHighlightEvent;
    static inline engine::Event<> BadHighlightEvent;
    static inline engine::Event<> SuccessfulPurchaseEvent;
    // The item is passed by reference; a listener that needs it after the call should take a copy.
    static inline engine::Event<const HatBrimItem&> SuccessfulPurchaseItemEvent;

    // The game's top-level state; a scene played without the flow (a tool, a test) says here
    // which side of the game it stands for. The flow's own state wins whenever it runs.
    static inline std::optional<MetaGameController::State> FlowStateWithoutFlow;
    static MetaGameController::State FlowState();
    static bool InInGameMode();
    static bool InTransitionMode();

    void OnFrame() override;
    void OnDestroy() override;
    void ResetForRun() override;

    // The world map's calls.
    void ZoomIn();
    void SetActive();
    void ShowForFrontend();
    void HideFromFrontend();
    void PlayMainAnim(bool justPlayedStory);
    // The results screen's calls, each through the results camera.
    void PositionJustOffResultsScreen();
    void PositionForClayCounting();
    void PositionReadyOnResultsScreen();
    void ZoomOutToResultsScreen();
    void ZoomInFromResultsScreen();
    void HideFromResultsScreen();
    void EnableCollectingClayParticles(bool on);
    void ForcePlayAnim(std::string_view name);
    // Tutorials hold the wheel still.
    void FreezeSpinner();
    void UnFreezeSpinner();
    void Deactivate();
    void ChangeStateToZoomedOut();
    void DisplayHat(bool display);
    void ChooseColour();
    void OnResultsCameraReady();

    // A purchase of the highlighted item, or the failure reaction; the nose button calls it.
    void TryToBuyHighlightItem();
    // The wheel's reports.
    void OnNewHatBrimHighlight(const HatBrimItem* item);
    void OnNewHatBrimItemChosen();
    void OnCameraReady(const FrontendCameraVO& preset);
    void OnPanelActivated(engine::Object* panel);
    void OnHillChange();
    void OnStoryStarted();
    void OnStoryFinished();
    void SetResultsCameraState(ResultsCameraState state);
    void ZoomOut();
    void OpenMouth();
    void CloseMouth();
    void ShowNumberSpeechBubble();
    void HideNumberSpeechBubbles();
    void TurnOffAllSpatOutItems();
    void SetColourToMatchHill();

    State CurrentState() const { return _currentState; }
    ResultsCameraState CurrentCameraState() const { return _currentCameraState; }
    bool IsActive() const { return _currentState == State::Interactive; }
    // Not the opposite of ZoomedOut(): during ZoomingIn, for example, both are false. Test the one
    // you actually mean.
    bool ZoomedIn() const { return _currentState == State::Interactive || _currentState == State::Chewing; }
    bool ZoomedOut() const { return _currentState == State::ZoomedOut; }
    bool MouthOpen() const { return _mouthOpen; }
    bool StoryPlaying() const { return _storyPlaying; }
    bool ShopButtonAvailable() const;
    // Refers to the controller's own member, so its contents can change as the highlight moves and
    // it must not outlive the controller.
    const QuibItemData& CurrentItemData() const { return _currentItemData; }
    HatBrim* Brim() const { return _hatBrim.Get(); }
    // The name last started, and whether it has finished on every part that holds it.
    const std::string& CurrentAnim() const { return _currentAnim; }
    bool CurrentAnimFinished() const;
    int QueuedAnimCount() const { return _animQueueCount; }
    // The last speech-bubble decision: the count shown, or the bubble sent away.
    bool NumberBubbleShown() const { return _numberBubbleShown; }
    bool TriedToBuyWithoutEnoughClay() const { return _triedToBuyWithoutEnoughClay; }
    // True from the start, before anything has shown or hidden the arrow.
    bool ArrowVisible() const { return _makeArrowVisible; }
    bool FlownAway() const { return _flownAway; }
    // The list is returned by reference and belongs to the controller, but its materials are
    // shared: copying an entry keeps that material alive on its own.
    const std::vector<std::shared_ptr<engine::Material>>& MaterialsForHSVShift() const { return _materialsForHSVShift; }
    const std::vector<std::shared_ptr<engine::Material>>& FeatureMaterialsForHSVShift() const {
        return _featureMaterialsForHSVShift;
    }
    const std::vector<engine::Ref<AnimatedSprite>>& SpriteAnimations() const { return _animatedSprites; }
    const std::vector<std::string>& AvailableAnimations() const { return _availableAnimations; }

    // The public fields from here to CollectingClayParticles are the ones listed in Describe. A
    // field added here must be listed there too, or it keeps its default value.
    QuibMouthClayObjects MouthClay;
    engine::Ref<engine::Object> CameraObject;
    engine::Ref<engine::Object> HatBrimObject;
    engine::Ref<engine::Object> HighlightObject;
    ObjectAsButtonButton NoseButton;
    ObjectAsButtonButton ShopButton;
    QuibInfoBoard InfoBoard;
    engine::Ref<engine::Object> BlackBoard;
    engine::Ref<engine::Object> ShopText;
    // Three cases (can afford, can't afford, purchased), with one material for the text and one
    // for the number in each. The colours below have one entry per case.
    std::shared_ptr<engine::Material> CanAffordTextMaterial;
    std::shared_ptr<engine::Material> CantAffordTextMaterial;
    std::shared_ptr<engine::Material> CanAffordNumberMaterial;
    std::shared_ptr<engine::Material> CantAffordNumberMaterial;
    std::shared_ptr<engine::Material> PurchasedTextMaterial;
    std::shared_ptr<engine::Material> PurchasedNumberMaterial;
    // Defaults are opaque white, red and green.
    engine::Colour CanAffordTextColor{1, 1, 1, 1};
    engine::Colour CantAffordTextColor{1, 0, 0, 1};
    engine::Colour PurchasedTextColor{0, 1, 0, 1};
    engine::Ref<engine::Object> MakeArrowObject;
    engine::Ref<engine::Object> NewCreatureObject;
    engine::Ref<engine::Object> NewUnlockObject;
    engine::Ref<engine::Object> NewUpgrade;
    engine::Ref<engine::Object> NewPowerPlay;
    // Names only; the materials themselves are held in _materialsForHSVShift and
    // _featureMaterialsForHSVShift. The two groups stay apart because HillColours carries one
    // colour for the body and another for the features.
    std::vector<std::string> MaterialNamesForHSVShift;
    std::vector<std::string> FeatureMaterialNamesForHSVShift;
    engine::Ref<engine::Object> NumberSpeechBubbleFrontend;
    engine::Ref<engine::TextMesh> NumberSpeechBubbleFrontendNumber;
    engine::Ref<engine::Object> NumberSpeechBubbleInGame;
    engine::Ref<engine::TextMesh> NumberSpeechBubbleInGameNumber;
    // The camera that moves, followed by the four cameras that mark its poses. Pose has one value
    // for each of these five fields, in the same order.
    engine::Ref<engine::Camera> ResultsCamera;
    engine::Ref<engine::Camera> ResultsCameraStartPosition;
    engine::Ref<engine::Camera> ResultsCameraAssessmentPosition;
    engine::Ref<engine::Camera> ResultsCameraReadyPosition;
    engine::Ref<engine::Camera> ResultsCameraShopPosition;
    std::vector<engine::Ref<engine::ParticleEffect>> CollectingClayParticles;

    template <engine::FieldListOf<QuibController> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, MouthClay);
        ENGINE_FIELD(fields, CameraObject);
        ENGINE_FIELD(fields, HatBrimObject);
        ENGINE_FIELD(fields, HighlightObject);
        ENGINE_FIELD(fields, NoseButton);
        ENGINE_FIELD(fields, ShopButton);
        ENGINE_FIELD(fields, InfoBoard);
        // The key is written out because it differs from the member's name. Renaming the member
        // leaves stored data readable; changing the string does not.
        ENGINE_FIELD_KEY(fields, BlackBoard, "_blackBoard");
        ENGINE_FIELD(fields, ShopText);
        ENGINE_FIELD(fields, CanAffordTextMaterial);
        ENGINE_FIELD(fields, CantAffordTextMaterial);
        ENGINE_FIELD(fields, CanAffordNumberMaterial);
        ENGINE_FIELD(fields, CantAffordNumberMaterial);
        ENGINE_FIELD(fields, PurchasedTextMaterial);
        ENGINE_FIELD(fields, PurchasedNumberMaterial);
        ENGINE_FIELD(fields, CanAffordTextColor);
        ENGINE_FIELD(fields, CantAffordTextColor);
        ENGINE_FIELD(fields, PurchasedTextColor);
        ENGINE_FIELD_KEY(fields, MakeArrowObject, "_makeArrowObject");
        ENGINE_FIELD(fields, NewCreatureObject);
        ENGINE_FIELD(fields, NewUnlockObject);
        ENGINE_FIELD(fields, NewUpgrade);
        ENGINE_FIELD(fields, NewPowerPlay);
        ENGINE_FIELD_KEY(fields, MaterialNamesForHSVShift, "_materialNamesForHSVShift");
        ENGINE_FIELD_KEY(fields, FeatureMaterialNamesForHSVShift, "_featureMaterialNamesForHSVShift");
        ENGINE_FIELD_AS_IS(fields, NumberSpeechBubbleFrontend);
        ENGINE_FIELD_AS_IS(fields, NumberSpeechBubbleFrontendNumber);
        ENGINE_FIELD_AS_IS(fields, NumberSpeechBubbleInGame);
        ENGINE_FIELD_AS_IS(fields, NumberSpeechBubbleInGameNumber);
        ENGINE_FIELD(fields, ResultsCamera);
        ENGINE_FIELD(fields, ResultsCameraStartPosition);
        ENGINE_FIELD(fields, ResultsCameraAssessmentPosition);
        ENGINE_FIELD(fields, ResultsCameraReadyPosition);
        ENGINE_FIELD(fields, ResultsCameraShopPosition);
        ENGINE_FIELD(fields, CollectingClayParticles);
    }

protected:
    void OnAwake() override;
    bool DoInitialise() override;
    void OnRunStarted() override;

private:
    // Values run from 0 to 4 to match the five flags in _reportedMissingPose. A sixth pose needs a
    // sixth flag, or its index would fall past the end of the array.
    enum class Pose { Camera = 0, Start = 1, Assessment = 2, Ready = 3, Shop = 4 };

    void SetState(State state);
    // Raises the sign's shown or hidden event when its availability changed.
    void AnnounceShopButton(bool wasAvailable, bool available);
    void BringBackTheBubbleWithTheMap();
    void Subscribe();
    void OnStateChange();
    void UpdateResultsCamera();
    void ArriveAtResultsPose();
    void UpdateStateAndAnims();
    void CheckButtonPresses();
    void PlayIdleAnimation();
    void PlayAnim(std::string_view name);
    void PostQuibSound(std::string_view name);
    void QueueAnim(std::string_view name);
    // The name comes back through the parameter, so a caller can pass a string it keeps, such as
    // _dequeued, and the return value is free to signal an empty queue.
    bool DequeueAnim(std::string& name);
    // Resetting the count is enough, since it alone says which slots are in use. The head stays
    // where it is and the old strings keep their buffers; _currentAnim is untouched, so the name
    // last started remains known.
    void ClearAnimQueue() { _animQueueCount = 0; }
    bool ModelAnimationPlaying();
    void SucceedToBuyHighlightItem(bool transitionToHill);
    void FailToBuyHighlightItem();
    bool BuyHighlightItem();
    void SetSpatOutItem();
    void RefreshItemData();
    void RefreshItemColour();
    void ResetClaySize();
    void DisplayShopElements(bool display);
    void GetMaterialsForHSVShifting();
    void LoadSpriteAnimations();
    void GetModelReferences();
    void PlayOwnClip(std::string_view name);
    engine::Camera* ResultsCameraIfPresent();
    engine::Camera* PoseCamera(Pose pose);
    // Takes the field's name as well as the pose, so the report can say which reference is not
    // set.
    void ReportMissingPose(Pose pose, const char* field);

    std::vector<engine::Ref<AnimatedSprite>> _animatedSprites;
    std::vector<engine::Ref<engine::Animation>> _animatedModels;
    std::vector<std::string> _availableAnimations;
    QuibItemData _currentItemData;
    engine::Ref<HatBrim> _hatBrim;
    std::vector<std::shared_ptr<engine::Material>> _materialsForHSVShift;
    std::vector<std::shared_ptr<engine::Material>> _featureMaterialsForHSVShift;
    // What the colours were last set from; they are set again only when it changes.
    struct HillColours {
        // Not owned, and compared by address, not by content.
        const HillDefinition* Definition = nullptr;
        HSVColour Body;
        HSVColour Feature;
        // Compares the pointer and both colours, so the same definition with an edited body colour
        // still counts as a change.
        bool operator==(const HillColours&) const = default;
    };
    // Empty until the colours are first set. An empty optional never equals a value, so the first
    // comparison always finds a difference.
    std::optional<HillColours> _colouredFor;
    State _currentState = State::Inactive;
    ResultsCameraState _currentCameraState = ResultsCameraState::Off;
    bool _mouthOpen = false;
    bool _storyPlaying = false;
    // A fixed ring, so queueing never allocates; only a reaction or two is ever waiting.
    std::array<std::string, AnimQueueCapacity> _animQueue;
    // Index of the oldest waiting name; the rest follow and wrap round. With head 14 and count 3,
    // the names are in slots 14, 15 and 0, and the next one belongs in slot 1.
    int _animQueueHead = 0;
    int _animQueueCount = 0;
    std::string _currentAnim;
    std::string _dequeued;
    std::string _soundName;
    engine::Ref<engine::Camera> _targetCamera;
    float _targetCameraTransitionTime = 0;
    bool _triedToBuyWithoutEnoughClay = false;
    bool _makeArrowVisible = true;
    bool _flownAway = false;
    bool _numberBubbleShown = false;
    // What the shop sign's events last said: whether it is up.
    bool _shopButtonAnnounced = false;
    bool _shopWasAvailable = false;
    // One flag per Pose value, all false at first, so a missing pose can be reported once instead
    // of again on later lookups.
    std::array<bool, 5> _reportedMissingPose{};
    // A scoped connection disconnects when destroyed. This is the last non-static member and
    // members are destroyed in reverse order, so the handlers are cut off before the fields they
    // may use disappear.
    std::vector<engine::ScopedConnection> _subscriptions;

    // FlowStateWithoutFlow is static and would outlive the scene or test that set it; clearing it
    // with the other statics keeps it from leaking into the next one.
    static inline engine::StaticResetFunction _resetFlowState{[] { FlowStateWithoutFlow.reset(); }};
    // If a second controller appears, it takes over the slot and an error is logged, so Instance()
    // then returns the newer one.
    static inline engine::InstanceSlot<QuibController> _instance{
        {engine::SecondInstance::Replace, engine::LogLevel::Error, "Second instance of QuibController"}};
};

} // namespace squelbo
