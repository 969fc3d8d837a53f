/*
 * Shows the collected hearts of a MonsterLove run and, in the results, counts them over into clay.
 * Events from GameModeStateMonsterLove start the one-off clips on the heart slots, and
 * InGameUpdate settles a slot into its idle or empty clip once nothing plays on it. A completed
 * match is held back for a short delay in _currentState, and a later heart or match, or
 * InGameExit, shows it early. For the results, ClayConvertStart sets targets and rates,
 * ClayConvertUpdate moves the shown values until ClayConvertFinished, and ClayConvertExit settles
 * them.
 */
#include "screens/MonsterLoveGUIController.h"

#include "audio/InGameAudio.h"
#include "content/HillDefinition.h"
#include "hill/CurrentHill.h"
#include "run/CurrentGameMode.h"
#include "run/GameModeStateMonsterLove.h"
#include "run/InGameController.h"

#include "engine/content/ContentStore.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/text/Format.h"
#include "engine/widgets/WidgetAtlas.h"
#include "engine/widgets/WidgetSprite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace squelbo {
namespace {

constexpr std::string_view HueShiftProperty = "_HueShift";
constexpr std::string_view ConvertSound = "ClayConvert";

// The serial is shared by all instances and goes up before use, so the paths run .../1, .../2 and
// so on. A number isn't used again after its material is removed, so two slots can't claim the
// same store entry.
std::string NextMaterialPath() {
    static std::uint64_t serial = 0;
    return "Generated/MonsterLoveHearts/" + std::to_string(++serial);
}

GameModeStateMonsterLove* Rules() { return GameModeStateMonsterLove::Instance(); }

// A missing animation counts as stopped, so nothing waits on it.
bool Playing(const engine::Ref<engine::Animation>& animation, std::string_view clip) {
    return animation && animation->IsPlaying(clip);
}

// The queued clip follows when the first one ends; an empty name queues nothing.
void Play(const engine::Ref<engine::Animation>& animation, std::string_view clip, std::string_view queued = {}) {
    if (!animation) {
        return;
    }
    animation->Play(clip);
    if (!queued.empty()) {
        animation->PlayQueued(queued);
    }
}

void SetLabel(const engine::Ref<engine::WidgetLabel>& label, std::string text) {
    if (label) {
        label->SetText(std::move(text));
    }
}

// Moves towards the target by the step, never past it.
float MoveTowards(float value, float step, float target) {
    // The sign of the step picks the clamp: 9.5 with step 1 and target 10 gives 10, not 10.5, and
    // 1.0 with step -0.3 and target 0.8 gives 0.8. A zero step returns the value as it is, even
    // when it differs from the target.
    if (step > 0) {
        return std::min(value + step, target);
    }
    if (step < 0) {
        return std::max(value + step, target);
    }
    return value;
}

} // namespace

void MonsterLoveGUIController::OnCreate() {
    _subscriptions.push_back(GameModeStateMonsterLove::HeartCollectedEvent.SubscribeScoped(
        [this](int colourIndex, int amount) { OnHeartCollected(colourIndex, amount); }));
    _subscriptions.push_back(
        GameModeStateMonsterLove::HeartBrokenEvent.SubscribeScoped([this](int colourIndex) { OnHeartBroken(colourIndex); }));
    _subscriptions.push_back(
        GameModeStateMonsterLove::HeartsMatchedEvent.SubscribeScoped([this](int value) { OnHeartsMatched(value); }));
    _subscriptions.push_back(GameModeStateMonsterLove::MultiplierDownEvent.SubscribeScoped([this] { OnMultiplierDown(); }));

    if (HeartsCollectedCounter) {
        _heartsCollectedCounterAnimation = HeartsCollectedCounter->GetComponent<engine::Animation>();
    }
    // The smaller of the two sizes bounds the loops over the slots, so neither _slots nor Hearts
    // is indexed past its end when the content lists too few or too many hearts.
    _slotCount = std::min<int>(NumSlots, static_cast<int>(Hearts.size()));
    if (static_cast<int>(Hearts.size()) < NumSlots) {
        engine::LogError(Where() + "_Hearts has " + std::to_string(Hearts.size()) + " slots of " +
                         std::to_string(NumSlots) + "; the missing colours show no heart");
    }
    for (int i = 0; i < _slotCount; ++i) {
        engine::Object* heart = Hearts[i].Get();
        if (heart == nullptr) {
            engine::LogError(Where() + "_Hearts[" + std::to_string(i) + "] is not set; that colour shows no heart");
            // The slot keeps its place with no animation, label or materials, so later colour
            // indices still line up with their hearts.
            continue;
        }
        _slots[i].Animation = heart->GetComponent<engine::Animation>();
        TakeOwnMaterials(_slots[i], *heart);
    }
    TakeCupidsOwnMaterial();
}

void MonsterLoveGUIController::OnDestroy() {
    // The handlers capture this, so they are disconnected before anything else is taken down.
    _subscriptions.clear();
    engine::ContentStore& store = engine::ContentStore::Instance();
    for (Slot& slot : _slots) {
        // The copies were added to the content store by path and would stay there after the screen
        // is gone, so the recorded paths are removed one by one.
        for (const std::string& path : slot.MaterialPaths) {
            store.RemoveItem(path);
        }
        slot.MaterialPaths.clear();
    }
}

// Widget sprites draw with their atlas's material, so three slots on one atlas would share one
// tint: every sprite of a slot gets an atlas copy with a material of its own, once.
void MonsterLoveGUIController::TakeOwnMaterials(Slot& slot, engine::Object& heart) {
    engine::ContentStore& store = engine::ContentStore::Instance();
    for (engine::WidgetSprite* sprite : heart.GetComponentsInChildren<engine::WidgetSprite>(true)) {
        const engine::WidgetAtlas* shared = sprite->Atlas.Get();
        // A sprite with no atlas, or whose material doesn't load, is passed over and keeps drawing
        // as it did. If that leaves the slot without a tintable material, TintHearts reports it.
        if (shared == nullptr) {
            continue;
        }
        const std::shared_ptr<engine::Material> material = store.Load<engine::Material>(shared->Material);
        if (material == nullptr) {
            continue;
        }
        auto own = std::make_shared<engine::Material>(*material);
        std::string path = NextMaterialPath();
        // The atlas names its material by path, so the copy has to be in the store before
        // SetMaterial is given that path.
        store.AddItem(path, own);
        engine::Ref<engine::WidgetAtlas> atlas = sprite->GetObject().AddComponent<engine::WidgetAtlas>();
        atlas->ShareFrom(*shared);
        atlas->SetMaterial(path);
        sprite->SetAtlas(atlas.Get());
        // The pointer lets TintHearts change the colour directly; the path is kept for OnDestroy
        // to remove the store entry.
        slot.Materials.push_back(std::move(own));
        slot.MaterialPaths.push_back(std::move(path));
    }
}

// The Cupid's flip-book animates its renderer's own copy of the material, which the renderer
// would make when the Cupid first shows. Made now, as the run screens first come on and before
// the release that ends the run's loading, the shared material goes with that release instead of
// staying loaded until the first MonsterLove results of each visit to the hill.
void MonsterLoveGUIController::TakeCupidsOwnMaterial() {
    engine::Renderer* renderer = CupidAnimatedSprite ? CupidAnimatedSprite->GetComponent<engine::Renderer>() : nullptr;
    if (renderer != nullptr) {
        // Called for its effect alone; the result isn't needed here.
        renderer->Material();
    }
}

// Sets up the overlay for a run: the parent that TurnOff switched off comes back on, the hearts
// start empty in the hill's colours, and the Cupid from an earlier conversion is hidden. Labels
// are looked up here, before RefreshMultiplierLabel and the heart events write any text.
void MonsterLoveGUIController::InGameEnter() {
    if (HeartsCollectedCounter) {
        if (engine::Object* parent = HeartsCollectedCounter->Parent()) {
            parent->SetActive(true);
        }
    }
    PlayOnOverlay(HeartsUIAnimStart);
    TintHearts();
    FindLabels();
    for (int i = 0; i < _slotCount; ++i) {
        Play(_slots[i].Animation, HeartUIAnimEmpty);
    }
    TurnOffCupid();
    RefreshMultiplierLabel();
}

void MonsterLoveGUIController::TintHearts() {
    const CurrentHill* hill = CurrentHill::Instance();
    const HillDefinition* definition = hill != nullptr ? hill->Definition() : nullptr;
    if (definition == nullptr) {
        return;
    }
    const std::vector<HSVColour>& colours = definition->RascalColours;
    if (static_cast<int>(colours.size()) < NumSlots) {
        ErrorOnce("colours:" + definition->GetObject().Name(),
                  Where() + "hill '" + definition->GetObject().Name() + "' has " + std::to_string(colours.size()) +
                      " _RascalColours of " + std::to_string(NumSlots) + "; those hearts keep their colour");
    }
    // Slot i takes colour i, and the loop ends at the shorter list: with three slots and two
    // colours, the third heart keeps its own colour.
    for (int i = 0; i < _slotCount && i < static_cast<int>(colours.size()); ++i) {
        bool tinted = false;
        for (const std::shared_ptr<engine::Material>& material : _slots[i].Materials) {
            if (material->HasProperty(HueShiftProperty)) {
                colours[i].UseOnHSVMaterial(*material);
                tinted = true;
            }
        }
        // One tintable material is enough for the slot to pass; the error is for a heart where
        // none has the property.
        if (!tinted && Hearts[i]) {
            ErrorOnce("material:" + std::to_string(i), Where() + "heart slot '" + Hearts[i]->Name() +
                                                           "' has no material with \"_HueShift\"; it keeps its colour");
        }
    }
}

void MonsterLoveGUIController::FindLabels() {
    if (_labelsFound) {
        return;
    }
    // Set before the search, so a slot without a label is reported once and not on each
    // InGameEnter.
    _labelsFound = true;
    for (int i = 0; i < _slotCount; ++i) {
        if (!Hearts[i]) {
            continue;
        }
        engine::WidgetLabel* label = Hearts[i]->GetComponentInChildren<engine::WidgetLabel>(true);
        if (label == nullptr) {
            engine::LogError(Where() + "heart slot '" + Hearts[i]->Name() + "' has no label; its count is not shown");
        }
        _slots[i].Label = label;
    }
}

void MonsterLoveGUIController::InGameUpdate() {
    const GameModeStateMonsterLove* rules = Rules();
    for (int i = 0; i < _slotCount; ++i) {
        const engine::Ref<engine::Animation>& animation = _slots[i].Animation;
        // A clip still under way is left to finish, so collect, break and shrink aren't cut off by
        // the resting clip.
        if (!animation || animation->IsPlaying()) {
            continue;
        }
        // The rules decide the resting clip, so after a match's shrink the heart comes to rest on
        // whatever is held by then. Without rules it shows empty.
        const bool held = rules != nullptr && rules->ColoursCollected[i];
        animation->Play(held ? HeartUIAnimIdle : HeartUIAnimEmpty);
    }
    if (rules != nullptr && rules->HeartMultiplier() > 1 && MatchHeartsAnimation_Score &&
        !MatchHeartsAnimation_Score->IsPlaying()) {
        MatchHeartsAnimation_Score->Play(HeartUIAnimScoreIdle);
    }
    // A match at 12.0 seconds with a delay of 0.5 shows on the first update after 12.5.
    if (_currentState == State::WaitingToShowHeartsMatch && engine::Time::Now() > _showHeartsMatchedTimer) {
        ShowHeartsMatch();
    }
}

// Shrinks the hearts and brings in the combined score. The multiplier is read now and not when the
// match happened, so the label changes together with the badge. Going back to Idle keeps the match
// from being shown twice.
void MonsterLoveGUIController::ShowHeartsMatch() {
    for (int i = 0; i < _slotCount; ++i) {
        Play(_slots[i].Animation, HeartUIAnimShrink);
    }
    RefreshMultiplierLabel();
    if (MatchHeartsAnimation_Particles) {
        MatchHeartsAnimation_Particles->Play();
    }
    Play(MatchHeartsAnimation_Score, HeartUIAnimScoreCombined, HeartUIAnimScoreIdle);
    _currentState = State::Idle;
}

void MonsterLoveGUIController::ShowPendingMatch() {
    if (_currentState == State::WaitingToShowHeartsMatch) {
        ShowHeartsMatch();
    }
}

// The delay is only watched in InGameUpdate, so a match still waiting when the in-run updates end
// is shown here or it would be lost.
void MonsterLoveGUIController::InGameExit() { ShowPendingMatch(); }

void MonsterLoveGUIController::TurnOff() {
    if (HeartsCollectedCounter) {
        if (engine::Object* parent = HeartsCollectedCounter->Parent()) {
            parent->SetActive(false);
        }
    }
}

void MonsterLoveGUIController::OnHeartCollected(int colourIndex, int amount) {
    // A waiting match goes first; shown later, its shrink clip would replace the collect clip of
    // this new heart.
    ShowPendingMatch();
    if (!HasSlot(colourIndex)) {
        return;
    }
    Slot& slot = _slots[colourIndex];
    if (slot.Animation) {
        slot.Animation->Play(HeartUIAnimCollect);
        // Idle is set to loop before it is queued, so the heart goes on idling after the collect
        // clip instead of stopping after one pass.
        if (engine::AnimationState* idle = slot.Animation->State(HeartUIAnimIdle)) {
            idle->SetWrapMode(engine::WrapMode::Loop);
        }
        slot.Animation->PlayQueued(HeartUIAnimIdle);
    }
    SetLabel(slot.Label, std::to_string(amount));
}

void MonsterLoveGUIController::OnHeartBroken(int colourIndex) {
    if (HasSlot(colourIndex)) {
        Play(_slots[colourIndex].Animation, HeartUIAnimBreak, HeartUIAnimEmpty);
    }
}

void MonsterLoveGUIController::OnHeartsMatched(int /*value*/) {
    // There is one timer and one waiting state, so an earlier match is shown before both are taken
    // over by this one.
    ShowPendingMatch();
    _currentState = State::WaitingToShowHeartsMatch;
    _showHeartsMatchedTimer = engine::Time::Now() + ShowMatchDelay;
}

void MonsterLoveGUIController::OnMultiplierDown() { FadeScoreBadge(); }

void MonsterLoveGUIController::FadeScoreBadge() {
    // Only a badge resting in its idle clip fades out. Playing is false for a missing animation,
    // so the call below is reached only with one set.
    if (Playing(MatchHeartsAnimation_Score, HeartUIAnimScoreIdle)) {
        MatchHeartsAnimation_Score->Play(HeartUIAnimScoreOut);
    }
}

void MonsterLoveGUIController::ClayConvertStart() {
    FadeScoreBadge();
    if (Cupid) {
        Cupid->SetActive(true);
    }
    Play(_heartsCollectedCounterAnimation, HeartsUIAnimConvert, HeartsUIAnimIdle);
    // The conversion clip switches on the panel the Cupid stands in; posed now, so the Cupid is
    // live (its flip-book set up) before it is played, not only at the next frame's pose.
    if (_heartsCollectedCounterAnimation) {
        _heartsCollectedCounterAnimation->Sample();
    }
    PlayCupid(HeartsUIAnimConvert);

    const GameModeStateMonsterLove* rules = Rules();
    const InGameController* run = InGameController::Instance();
    const CurrentHill* hill = CurrentHill::Instance();
    const float hearts = rules != nullptr ? static_cast<float>(rules->Hearts) : 0.0f;
    // Without a run the target is the heart count itself, which makes the rate zero and leaves the
    // clay figure still.
    _clay = run != nullptr ? run->ClayCollectedThisRun.Amount(0) : hearts;
    _convertValue = hill != nullptr ? hill->ClayPerHeart() : 1.0f;

    _displayClay = hearts;
    // Both rates spread their whole distance over the same time, so the two figures arrive
    // together. With 40 hearts, 60 clay, a factor of 1.5 and 2 seconds, clay rises by 10 a second
    // from 40 and the factor by 0.25 a second from 1.
    _clayConvertPerSecond = (_clay - hearts) / _timeToConvert;
    _displayConvertValue = 1;
    _convertValuePerSecond = (_convertValue - 1) / _timeToConvert;

    _pauseTime = engine::Time::Now() + ConvertPause;
    WriteConvertLabels();
    InGameAudio::PostAudioEvent(ConvertSound, InGameAudio::AudioType::SFX);
}

void MonsterLoveGUIController::ClayConvertUpdate() {
    const float now = engine::Time::Now();
    if (Playing(_heartsCollectedCounterAnimation, HeartsUIAnimConvert)) {
        // Pushed forward on each frame the clip plays, so the count starts a full ConvertPause
        // after the clip was last seen playing, however long it is.
        _pauseTime = now + ConvertPause;
        return;
    }
    PlayCupid(HeartsUIAnimIdle);
    if (now > _pauseTime) {
        const float delta = engine::Time::DeltaTime();
        _displayClay = MoveTowards(_displayClay, _clayConvertPerSecond * delta, _clay);
        _displayConvertValue = MoveTowards(_displayConvertValue, _convertValuePerSecond * delta, _convertValue);
    }
    WriteConvertLabels();
}

// The direction of the count picks the comparison, as a factor below 1 counts down. A factor of
// exactly 1 has rate zero and is finished from the start. Only the factor is tested, since the
// clay runs over the same time.
bool MonsterLoveGUIController::ClayConvertFinished() const {
    return _convertValuePerSecond > 0 ? _displayConvertValue >= _convertValue : _displayConvertValue <= _convertValue;
}

// Jumps to the end values, so a conversion cut short shows the same figures as one that ran
// through.
void MonsterLoveGUIController::ForceFinish() {
    _displayClay = _clay;
    _displayConvertValue = _convertValue;
    PlayCupid(HeartsUIAnimIdle);
    WriteConvertLabels();
}

void MonsterLoveGUIController::TransOutCupid() {
    // When the conversion is left early, its clip is put at its end and posed at once; otherwise
    // the exit clip would start from a half-finished pose.
    if (Playing(_heartsCollectedCounterAnimation, HeartsUIAnimConvert)) {
        if (engine::AnimationState* convert = _heartsCollectedCounterAnimation->State(HeartsUIAnimConvert)) {
            convert->SetNormalizedTime(1);
        }
        _heartsCollectedCounterAnimation->Sample();
    }
    PlayOnOverlay(HeartsUIAnimTransOut);
}

void MonsterLoveGUIController::ClayConvertExit() {
    ForceFinish();
    TransOutCupid();
}

// The counterpart of the switch-on in ClayConvertStart.
void MonsterLoveGUIController::TurnOffCupid() {
    if (Cupid) {
        Cupid->SetActive(false);
    }
}

void MonsterLoveGUIController::RefreshMultiplierLabel() {
    const GameModeStateMonsterLove* rules = Rules();
    const int multiplier = rules != nullptr ? rules->HeartMultiplier() : 1;
    // The text is built again only when the number changes; a multiplier of 3 shows as X3.
    if (multiplier == _shownMultiplier) {
        return;
    }
    _shownMultiplier = multiplier;
    SetLabel(MatchedHeartsScoreLabel, engine::Format("X{0}", multiplier));
}

// The clay shows rounded up, the factor as a whole percentage rounded half away from zero.
void MonsterLoveGUIController::WriteConvertLabels() {
    // 41.2 clay shows as 42 and a factor of 1.237 as 124%. The last shown figures are kept because
    // this runs on each conversion update, and most small steps leave the rounded text unchanged.
    const int clay = static_cast<int>(std::ceil(_displayClay));
    if (clay != _shownClay) {
        _shownClay = clay;
        SetLabel(ClayLabel, std::to_string(clay));
    }
    const long percent = std::lround(_displayConvertValue * 100.0f);
    if (percent != _shownPercent) {
        _shownPercent = percent;
        SetLabel(ConvertValueLabel, std::to_string(percent) + "%");
    }
}

void MonsterLoveGUIController::PlayOnOverlay(std::string_view clip) { Play(_heartsCollectedCounterAnimation, clip); }

void MonsterLoveGUIController::PlayCupid(std::string_view name) {
    if (CupidAnimatedSprite) {
        CupidAnimatedSprite->Play(name);
    }
}

// The range is tested before Hearts is read, and _slotCount is never above its size, so a colour
// index from an event can't read out of bounds. An index that fails is reported once and its event
// is ignored.
bool MonsterLoveGUIController::HasSlot(int colourIndex) {
    if (colourIndex >= 0 && colourIndex < _slotCount && Hearts[colourIndex]) {
        return true;
    }
    ErrorOnce("slot:" + std::to_string(colourIndex),
              Where() + "no heart slot for colour " + std::to_string(colourIndex) + "; its hearts are not shown");
    return false;
}

// The key, not the message, decides what counts as a repeat. Its prefix (slot, material, colours)
// keeps different faults with the same index apart, so slot:1 doesn't silence material:1.
void MonsterLoveGUIController::ErrorOnce(const std::string& key, const std::string& message) {
    if (std::find(_reported.begin(), _reported.end(), key) != _reported.end()) {
        return;
    }
    _reported.push_back(key);
    engine::LogError(message);
}

std::string MonsterLoveGUIController::Where() const {
    return "MonsterLoveGUIController on '" + GetObject().Name() + "' in scene '" + GetObject().SceneName() + "': ";
}

} // namespace squelbo
