/*
 * Turns named events into sounds. A post goes to the backend's OnPost, then, while audio is alive,
 * to a whole bus if it names a master event, or else to one event's instances and settings.
 * Playing looks the event up in the tables of loaded items, picks a clip, applies the stored
 * volume and pitch, and records an instance once the backend returns an id. Update, run once a
 * frame, follows those instances and drops the ended ones. One State holds everything; its views
 * point into its own name set and event map, so these must outlive the instances and settings.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioEventTable.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/content/ContentStore.h"
#include "engine/content/StringMap.h"
#include "engine/content/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <ranges>
#include <unordered_set>

namespace engine {
namespace {

// Used when the backend can't tell a clip's length, so that a one-shot still ends by elapsed time.
constexpr float NominalClipLength = 1;
// Summed frame deltas land a hair either side of a whole length.
constexpr double LengthTolerance = 1e-6;
// Seeded at the start and again at each reset, so random picks repeat the same series after a
// reset.
constexpr std::uint64_t PickSeed = 1;
// Room for a busy hill's sounds at once, so starting one does not grow the list.
constexpr std::size_t InstanceRoom = 64;
// Parents holding their own values for one event at once, before its list grows.
constexpr std::size_t ParentRoom = 4;

// One loaded template. The tables are gathered from its clone once, at load; they may die with the
// clone, so lookups go through Get and skip the dead ones.
struct LoadedItem {
    std::string_view Name; // interned
    Ref<Object> Clone;
    std::vector<Ref<AudioEventTable>> Tables;
    int Count = 1; // loads not yet matched by an unload
};

// Values set by posts; unset ones fall back to the global value, then to the neutral one.
struct Settings {
    std::optional<float> Volume;
    std::optional<float> Pitch;
    std::optional<std::string_view> Switch; // interned
};

// Kept in a short vector and found by linear search; an entry may have only some of its values
// set.
struct ParentSettings {
    Ref<Object> Parent;
    Settings Values;
};

struct EventState {
    Settings Global;
    // Few parents hold values for one event at once. Gone parents are dropped each update and
    // the next parent reuses their room, so monsters coming and going allocate nothing.
    std::vector<ParentSettings> PerParent;
    // Shared by every parent and switch of the event, and never wrapped here: Play takes it modulo
    // the size of the clip list in use.
    std::size_t NextInSequence = 0;
};

using NameSet = std::unordered_set<std::string, StringHash, std::equal_to<>>;

// Borrowed pointers into the loaded items and a table, good only until either changes, so they are
// used at once and not stored.
struct Found {
    const AudioEventDefinition* Definition = nullptr;
    const LoadedItem* Item = nullptr;
};

struct State final : StaticReset {
    bool Alive = true;
    std::shared_ptr<AudioBackend> Backend = std::make_shared<NullAudioBackend>();
    std::vector<LoadedItem> Items;
    std::vector<AudioInstance> Instances;
    // Node-based: the keys, which instances point at, stay put as entries are added.
    StringMap<EventState> Events;
    // Parents' own values over all events, so an update with none walks no event.
    std::size_t ParentEntries = 0;
    // The clip, switch and item names instances and settings point at, kept until a reset.
    NameSet Names;
    // Kept here as well as in the backend, so that SetBackend can hand them to a new one. An entry
    // without its own initializer would start at 0, not at the 1 a reset gives.
    std::array<float, AudioBusCount> BusVolumes{1, 1};
    // Ids that a master Pause stopped, by bus, so that the matching Unpause leaves alone the
    // sounds paused through their own event.
    std::array<std::vector<AudioInstanceId>, AudioBusCount> MasterPaused;
    // In order of adding; the last active one is the one heard from.
    std::vector<Ref<AudioListener>> Listeners;
    Ref<Object> Root;
    RandomGenerator Picks{PickSeed};

    State() { Instances.reserve(InstanceRoom); }

    // Items, instances and event settings hold views into the names or the event keys, so they
    // must be emptied together with them. Clearing a vector keeps its capacity, so the room
    // reserved for instances survives the reset.
    void ResetStatic() override {
        Alive = true;
        Backend = std::make_shared<NullAudioBackend>();
        Items.clear();
        Instances.clear();
        Events.clear();
        ParentEntries = 0;
        Names.clear();
        BusVolumes.fill(1);
        for (auto& paused : MasterPaused) {
            paused.clear();
        }
        Listeners.clear();
        Root.Reset();
        Picks.Seed(PickSeed);
    }
};

State& S() {
    static State state;
    return state;
}

// Tells "posted without a parent" from "the parent is gone": both convert to false, but only the
// first has generation 0. The first plays without a position, the second plays nothing.
bool HasParent(const Ref<Object>& parent) { return parent.Handle().Generation != 0; }

// The gateway's lasting copy of a name: made at its first use, found again after that.
std::string_view Intern(std::string_view name) {
    // Node-based like the event map, so a returned view stays good when the set grows and
    // rehashes.
    NameSet& names = S().Names;
    auto found = names.find(name);
    if (found == names.end()) {
        found = names.emplace(name).first;
    }
    return *found;
}

// The event's entry, made at its first use; its key is the event's lasting name.
std::pair<std::string_view, EventState&> StateOf(std::string_view event) {
    // Settings can be stored for a name no table defines yet, and unloading an item does not
    // remove them: a volume posted before a load, or before an unload and reload, still applies.
    StringMap<EventState>& events = S().Events;
    auto found = events.find(event);
    if (found == events.end()) {
        found = events.emplace(std::string(event), EventState{}).first;
    }
    return {found->first, found->second};
}

// The result points into the PerParent vector, so it must not be kept past an insertion or the
// pruning in Update.
Settings* FindParent(EventState& state, const Ref<Object>& parent) {
    const auto found = std::find_if(state.PerParent.begin(), state.PerParent.end(),
                                    [&](const ParentSettings& entry) { return entry.Parent == parent; });
    return found == state.PerParent.end() ? nullptr : &found->Values;
}

// "sounds/hill" gives "hill"; a path without a slash is returned whole.
std::string_view LastPart(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::optional<AudioBus> MasterBus(std::string_view event) {
    if (event == Audio::AllSfx) {
        return AudioBus::SFX;
    }
    if (event == Audio::AllMusic) {
        return AudioBus::Music;
    }
    return std::nullopt;
}

// Searches items in load order and stops at the first match, so when two items define the same
// event the earlier load wins. The item comes along so that its unload can find the sounds it
// started.
Found FindDefinition(std::string_view event) {
    for (const LoadedItem& item : S().Items) {
        for (const Ref<AudioEventTable>& table : item.Tables) {
            if (const AudioEventTable* live = table.Get()) {
                if (const AudioEventDefinition* definition = live->Find(event)) {
                    return {definition, &item};
                }
            }
        }
    }
    return {};
}

// The parent's own value when it has one, else the global one.
template <class T>
std::optional<T> Setting(EventState& state, const Ref<Object>& parent, std::optional<T> Settings::*field) {
    // The fallback is per field: a parent that has only its own volume still gets the global pitch
    // and switch.
    if (HasParent(parent)) {
        if (const Settings* own = FindParent(state, parent); own != nullptr && own->*field) {
            return own->*field;
        }
    }
    return state.Global.*field;
}

// Records the value for the parent, or for everyone (dropping single parents' values).
template <class T>
void Remember(std::string_view event, const Ref<Object>& parent, std::optional<T> Settings::*field, T value) {
    // Example: 0.5 posted for one parent, then 0.8 without a parent. The global volume becomes 0.8
    // and the parent's 0.5 is cleared, so the parent is now at 0.8 too, until it is given its own
    // value again.
    EventState& state = StateOf(event).second;
    if (HasParent(parent)) {
        Settings* own = FindParent(state, parent);
        if (own == nullptr) {
            own = &state.PerParent.emplace_back(ParentSettings{parent, {}}).Values;
            // Must stay equal to the sum of all PerParent sizes; Update subtracts what it drops
            // and skips its walk at 0.
            ++S().ParentEntries;
        }
        own->*field = value;
        return;
    }
    state.Global.*field = value;
    for (ParentSettings& entry : state.PerParent) {
        // Only this field is cleared. The entry stays, since it may hold other values, and so
        // ParentEntries does not change.
        entry.Values.*field = std::nullopt;
    }
}

// Without a parent this matches every instance of the event, including those that were started
// with one.
bool Matches(const AudioInstance& instance, std::string_view event, const Ref<Object>& parent) {
    return instance.Event == event && (!HasParent(parent) || instance.Parent == parent);
}

std::optional<Vector3> PositionOf(const Ref<Object>& parent) {
    if (const Object* object = parent.Get()) {
        return object->GetTransform().Position();
    }
    return std::nullopt;
}

void Play(std::string_view event, const Ref<Object>& parent) {
    const Found found = FindDefinition(event);
    if (found.Definition == nullptr || (HasParent(parent) && !parent)) {
        return; // nothing defines it, or its object is gone: silent
    }
    const AudioEventDefinition& definition = *found.Definition;
    auto [name, state] = StateOf(event);
    const std::vector<std::string>& clips = definition.ClipsFor(Setting(state, parent, &Settings::Switch).value_or(""));
    if (clips.empty()) {
        return;
    }
    const int count = static_cast<int>(clips.size());
    // With three clips a sequence plays 0, 1, 2, 0 and so on. The counter moves on here, before
    // the backend is asked, so a clip that fails to start still uses up its turn.
    const std::size_t pick = definition.Pick == AudioPick::Sequence ? state.NextInSequence++ % clips.size()
                                                                     : static_cast<std::size_t>(S().Picks.IntRange(0, count));

    AudioInstance instance;
    // The map's key, not the caller's text, which may be gone while the sound still plays.
    instance.Event = name;
    instance.Clip = Intern(clips[pick]);
    instance.Item = found.Item->Name;
    instance.Bus = definition.Bus;
    instance.Parent = parent;
    instance.BaseVolume = definition.Volume;
    instance.BasePitch = definition.Pitch;
    instance.Loop = definition.Loop;
    // Update dereferences the parent's position for spatial instances, so none may be marked
    // spatial without a parent.
    instance.Spatial = definition.Spatial && HasParent(parent);
    instance.StartFrame = Time::FrameCount();

    AudioPlayRequest request;
    request.Clip = instance.Clip;
    request.Bus = instance.Bus;
    // A definition at 0.8 with a posted volume of 0.5 starts at 0.4. The base is stored apart in
    // the instance, so later posts scale from 0.8 again.
    request.Volume = instance.BaseVolume * Setting(state, parent, &Settings::Volume).value_or(1);
    request.Pitch = instance.BasePitch * Setting(state, parent, &Settings::Pitch).value_or(1);
    request.Loop = instance.Loop;
    if (instance.Spatial) {
        request.Position = PositionOf(parent);
    }
    instance.Id = S().Backend->Play(request);
    // Nothing was started, so no instance is recorded and there is nothing to stop or update
    // later.
    if (instance.Id == 0) {
        return;
    }
    instance.Pitch = request.Pitch;
    instance.Length = S().Backend->ClipLength(instance.Clip).value_or(NominalClipLength);
    S().Instances.push_back(std::move(instance));
}

// Stops each matching sound in the backend before its record, which holds the only id for it here,
// is erased.
template <class Matching>
void StopWhere(const Matching& matches) {
    std::erase_if(S().Instances, [&](const AudioInstance& instance) {
        if (!matches(instance)) {
            return false;
        }
        S().Backend->Stop(instance.Id);
        return true;
    });
}

// Changes the flag and the backend together. Callers check the flag first, so the backend hears
// only of real changes.
void SetPaused(AudioInstance& instance, bool paused) {
    instance.Paused = paused;
    if (paused) {
        S().Backend->Pause(instance.Id);
    } else {
        S().Backend->Unpause(instance.Id);
    }
}

// Stores the value for later plays, then applies it to the matching sounds already playing. A
// param that is not a number changes nothing but the log.
void SetNumber(std::string_view event, AudioAction action, const AudioParam& param, const Ref<Object>& parent) {
    const std::optional<float> value = param.Number();
    if (!value) {
        LogWarning("Audio event '" + std::string(event) + "': " + std::string(AudioActionName(action)) +
                   " needs a number, not " + param.ToString());
        return;
    }
    const bool volume = action == AudioAction::SetVolume;
    Remember(event, parent, volume ? &Settings::Volume : &Settings::Pitch, *value);
    for (AudioInstance& instance : S().Instances) {
        if (!Matches(instance, event, parent)) {
            continue;
        }
        if (volume) {
            // Always from the base volume, so posts replace one another: with a base of 0.8,
            // posting 0.5 twice gives 0.4 both times, not 0.2.
            S().Backend->SetVolume(instance.Id, instance.BaseVolume * *value);
        } else {
            // The pitch is kept in the instance because Update needs it to advance Elapsed; the
            // volume has no such use.
            instance.Pitch = instance.BasePitch * *value;
            S().Backend->SetPitch(instance.Id, instance.Pitch);
        }
    }
}

void SetSwitch(std::string_view event, const AudioParam& param, const Ref<Object>& parent) {
    const std::optional<std::string_view> name = param.Text();
    if (!name) {
        LogWarning("Audio event '" + std::string(event) + "': SetSwitch needs a switch name, not " + param.ToString());
        return;
    }
    // Only later plays read the switch; sounds already playing keep their clip. The name is
    // interned because the param's text belongs to the poster.
    Remember(event, parent, &Settings::Switch, Intern(*name));
}

// Acts on a whole bus whatever the parent. Actions without a case here, such as Play or SetPitch,
// do nothing.
void PostMaster(AudioBus bus, AudioAction action, const AudioParam& param) {
    State& s = S();
    std::vector<AudioInstanceId>& paused = s.MasterPaused[static_cast<int>(bus)];
    switch (action) {
    case AudioAction::SetVolume:
        if (const std::optional<float> volume = param.Number()) {
            s.BusVolumes[static_cast<int>(bus)] = *volume;
            s.Backend->SetBusVolume(bus, *volume);
        } else {
            LogWarning("Audio master event: SetVolume needs a number, not " + param.ToString());
        }
        return;
    case AudioAction::Pause:
        // Only what plays now: sounds started later are not held by this pause.
        for (AudioInstance& instance : s.Instances) {
            // A sound already paused through its own event is not listed, so the master Unpause
            // will leave it paused. A second master Pause lists only what has started or resumed
            // since.
            if (instance.Bus == bus && !instance.Paused) {
                SetPaused(instance, true);
                paused.push_back(instance.Id);
            }
        }
        return;
    case AudioAction::Unpause:
        for (AudioInstance& instance : s.Instances) {
            // No bus test is needed, as the list holds only ids from this bus. A sound resumed by
            // its own event in the meantime is no longer paused and is skipped.
            if (instance.Paused && std::find(paused.begin(), paused.end(), instance.Id) != paused.end()) {
                SetPaused(instance, false);
            }
        }
        paused.clear();
        return;
    case AudioAction::Stop:
        StopWhere([bus](const AudioInstance& instance) { return instance.Bus == bus; });
        paused.clear();
        return;
    default:
        return;
    }
}

void Apply(std::string_view event, AudioAction action, const AudioParam& param, const Ref<Object>& parent) {
    // Master names are caught before any table is searched, so a table event with the same name is
    // never reached.
    if (const std::optional<AudioBus> bus = MasterBus(event)) {
        PostMaster(*bus, action, param);
        return;
    }
    switch (action) {
    case AudioAction::Play:
        Play(event, parent);
        return;
    case AudioAction::Stop:
        StopWhere([&](const AudioInstance& instance) { return Matches(instance, event, parent); });
        return;
    case AudioAction::Pause:
    case AudioAction::Unpause: {
        const bool pause = action == AudioAction::Pause;
        for (AudioInstance& instance : S().Instances) {
            // One flag serves both kinds of pause, so an event's Unpause also resumes a sound that
            // a master Pause held.
            if (Matches(instance, event, parent) && instance.Paused != pause) {
                SetPaused(instance, pause);
            }
        }
        return;
    }
    case AudioAction::SetVolume:
    case AudioAction::SetPitch:
        SetNumber(event, action, param, parent);
        return;
    case AudioAction::SetSwitch:
        SetSwitch(event, param, parent);
        return;
    }
    // Reserved actions are accepted and do nothing.
}

// Made on demand, and made anew when the old root is gone or about to be destroyed, so a clone is
// never put under a dying parent.
Object& EnsureRoot() {
    State& s = S();
    if (Object* root = s.Root.Get(); root != nullptr && !root->IsPendingDestroy()) {
        return *root;
    }
    Ref<Object> root = World::Current().Create("AudioRoot");
    root->SetPersistent(true);
    s.Root = root;
    return *root;
}

// The pointer is into the Items vector and is good only until an item is added or erased.
LoadedItem* FindItem(std::string_view name) {
    for (LoadedItem& item : S().Items) {
        if (item.Name == name) {
            return &item;
        }
    }
    return nullptr;
}

// Runs at load and again for each new backend. A clip named in several places is passed on each
// time, so a backend must accept repeats.
void PreloadClips(const LoadedItem& item) {
    AudioBackend& backend = *S().Backend;
    for (const Ref<AudioEventTable>& table : item.Tables) {
        const AudioEventTable* live = table.Get();
        if (live == nullptr) {
            continue;
        }
        for (const AudioEventDefinition& definition : live->Events) {
            for (const std::string& clip : definition.Clips) {
                backend.Preload(clip);
            }
            for (const AudioSwitchClips& entry : definition.Switches) {
                for (const std::string& clip : entry.Clips) {
                    backend.Preload(clip);
                }
            }
        }
    }
}

// Makes the names and settings a post of the item's events needs, so that neither the first nor
// any later post of a defined event allocates inside a frame.
void PrepareEvents(const LoadedItem& item) {
    for (const Ref<AudioEventTable>& table : item.Tables) {
        const AudioEventTable* live = table.Get();
        if (live == nullptr) {
            continue;
        }
        for (const AudioEventDefinition& definition : live->Events) {
            EventState& state = StateOf(definition.Name).second;
            // Reserving never shrinks or clears, so values already stored for this event survive a
            // load.
            state.PerParent.reserve(ParentRoom);
            for (const std::string& clip : definition.Clips) {
                Intern(clip);
            }
            for (const AudioSwitchClips& entry : definition.Switches) {
                Intern(entry.Switch);
                for (const std::string& clip : entry.Clips) {
                    Intern(clip);
                }
            }
        }
    }
}

// Loaded items whose clone was destroyed from outside leave nothing behind.
void ForgetDeadItems() {
    std::erase_if(S().Items, [](const LoadedItem& item) { return !item.Clone; });
}

// Walks from the newest listener back and takes the first active one. With none active the backend
// is told nothing.
void UpdateListener() {
    State& s = S();
    std::erase_if(s.Listeners, [](const Ref<AudioListener>& listener) { return !listener; });
    for (auto it = s.Listeners.rbegin(); it != s.Listeners.rend(); ++it) {
        if ((*it)->IsActiveAndEnabled()) {
            const Transform& transform = (*it)->GetTransform();
            s.Backend->SetListener(transform.Position(), transform.Rotation());
            return;
        }
    }
}

} // namespace

bool Audio::Post(std::string_view event, AudioAction action, const AudioParam& param, Ref<Object> parent) {
    State& s = S();
    // Before the check, so a recording backend also sees refused posts. Accepted says only that
    // audio was alive, not that a sound started.
    s.Backend->OnPost({event, action, param, parent, s.Alive});
    if (!s.Alive) {
        return false;
    }
    Apply(event, action, param, parent);
    return true;
}

bool Audio::LoadTemplate(std::string_view path, std::string_view group) {
    State& s = S();
    const std::string itemName = ItemName(path, group);
    // Every way out after this goes through report, so the backend is told of each load, counted,
    // new or failed.
    const auto report = [&](bool loaded) {
        s.Backend->OnTemplateLoad(std::string(path), std::string(group), itemName, loaded);
        return loaded;
    };
    if (!s.Alive) {
        return report(false);
    }
    // Must come before the lookup: an item whose clone is gone would otherwise only be counted up,
    // and its events would stay silent.
    ForgetDeadItems();
    if (LoadedItem* loaded = FindItem(itemName)) {
        ++loaded->Count;
        return report(true);
    }
    const std::shared_ptr<Template> source = ContentStore::Instance().Load<Template>(path);
    if (source == nullptr || source->Root() == nullptr) {
        LogError("Audio template '" + std::string(path) + "' couldn't be loaded");
        return report(false);
    }
    Ref<Object> clone = World::Current().Clone(*source->Root(), &EnsureRoot());
    clone->SetName(itemName);
    LoadedItem item{Intern(itemName), clone, {}};
    for (AudioEventTable* table : clone->GetComponentsInChildren<AudioEventTable>(true)) {
        // Done before the clips are interned and preloaded, so both steps see the table as this
        // call leaves it.
        table->DropUnknownClips(itemName);
        item.Tables.emplace_back(table);
    }
    if (item.Tables.empty()) {
        LogWarning("Audio template '" + std::string(path) + "' has no event table");
    }
    PrepareEvents(item);
    PreloadClips(item);
    // An item without a table is still added, so it can be counted and unloaded like the others.
    s.Items.push_back(std::move(item));
    return report(true);
}

// The name is an item's whole identity: group "ui" and path "menus/click" give "ui_click", and any
// other path that ends in "click" in that group gives the same item.
std::string Audio::ItemName(std::string_view path, std::string_view group) {
    std::string name(group);
    name += '_';
    name += LastPart(path);
    return name;
}

bool Audio::Unload(std::string_view itemName) {
    State& s = S();
    const auto found = std::find_if(s.Items.begin(), s.Items.end(), [&](const LoadedItem& item) { return item.Name == itemName; });
    if (found == s.Items.end()) {
        LogWarning("Audio: nothing is loaded as '" + std::string(itemName) + "'");
        s.Backend->OnUnload(std::string(itemName), false);
        return false;
    }
    // After two loads the first unload takes the count from 2 to 1 and leaves sounds and clone
    // alone; the second goes on to remove them.
    if (--found->Count > 0) {
        s.Backend->OnUnload(std::string(itemName), true);
        return true;
    }
    // Needs the sounds' stored item name, as their definitions go away with the clone.
    StopWhere([&](const AudioInstance& instance) { return instance.Item == itemName; });
    World::Current().Destroy(found->Clone);
    s.Items.erase(found);
    s.Backend->OnUnload(std::string(itemName), true);
    return true;
}

bool Audio::Alive() { return S().Alive; }

// Off only refuses posts and loads. Sounds already playing go on, and Update still serves them.
void Audio::SetAlive(bool alive) { S().Alive = alive; }

void Audio::SetBackend(std::shared_ptr<AudioBackend> backend) {
    State& s = S();
    // Null becomes a null backend, so the rest of the code can use the pointer without checking
    // it.
    s.Backend = backend != nullptr ? std::move(backend) : std::make_shared<NullAudioBackend>();
    for (int bus = 0; bus < AudioBusCount; ++bus) {
        s.Backend->SetBusVolume(static_cast<AudioBus>(bus), s.BusVolumes[bus]);
    }
    for (const LoadedItem& item : s.Items) {
        PreloadClips(item);
    }
}

AudioBackend& Audio::Backend() { return *S().Backend; }

void Audio::Update(float unscaledDelta) {
    State& s = S();
    UpdateListener();
    const int frame = Time::FrameCount();
    // Instances are updated and erased in one pass, so the order of the remaining ones is kept.
    std::erase_if(s.Instances, [&](AudioInstance& instance) {
        // A sound ends with its object, and a one-shot after its length of playing time.
        const bool orphaned = HasParent(instance.Parent) && !instance.Parent;
        // The frame a sound starts in is not counted, since that delta covers time before it.
        // Elapsed is in clip seconds: at pitch 2 a delta of 0.1 adds 0.2, so a one-second clip
        // ends after half a second. A negative pitch counts as 0 and never winds Elapsed back.
        if (!instance.Paused && !instance.Loop && frame > instance.StartFrame) {
            instance.Elapsed += unscaledDelta * std::max(instance.Pitch, 0.0f);
        }
        const bool ended = !instance.Loop && instance.Elapsed + LengthTolerance >= instance.Length;
        // A loop ends here only when its parent is gone or the backend reports it finished. Stop
        // is sent in that last case too, so a backend must accept it for a sound that has already
        // ended.
        if (orphaned || ended || s.Backend->IsFinished(instance.Id)) {
            s.Backend->Stop(instance.Id);
            return true;
        }
        if (instance.Spatial) {
            // The position exists: a spatial instance has a parent, and one whose parent is gone
            // has returned above.
            s.Backend->SetPosition(instance.Id, *PositionOf(instance.Parent));
        }
        return false;
    });
    // The count is tested at each step, so the walk ends as soon as the last entry is dropped.
    for (auto it = s.Events.begin(); s.ParentEntries > 0 && it != s.Events.end(); ++it) {
        s.ParentEntries -= std::erase_if(it->second.PerParent, [](const ParentSettings& entry) { return !entry.Parent; });
    }
    s.Backend->Update();
}

float Audio::BusVolume(AudioBus bus) { return S().BusVolumes[static_cast<int>(bus)]; }

bool Audio::IsLoaded(std::string_view itemName) {
    ForgetDeadItems();
    return FindItem(itemName) != nullptr;
}

int Audio::LoadCount(std::string_view itemName) {
    ForgetDeadItems();
    const LoadedItem* item = FindItem(itemName);
    return item != nullptr ? item->Count : 0;
}

std::vector<std::string> Audio::LoadedItems() {
    ForgetDeadItems();
    std::vector<std::string> names;
    names.reserve(S().Items.size());
    for (const LoadedItem& item : S().Items) {
        names.emplace_back(item.Name);
    }
    return names;
}

// This is the live list: posts, unloads and updates change it, so a caller should not hold on to
// its elements.
const std::vector<AudioInstance>& Audio::Instances() { return S().Instances; }

Ref<Object> Audio::Root() { return S().Root; }

void Audio::AddListener(AudioListener& listener) {
    // Removing first prevents duplicates and moves a listener added again to the end, where it
    // takes precedence.
    RemoveListener(listener);
    S().Listeners.emplace_back(&listener);
}

void Audio::RemoveListener(AudioListener& listener) {
    const Ref<AudioListener> ref(&listener);
    std::erase(S().Listeners, ref);
}

} // namespace engine
