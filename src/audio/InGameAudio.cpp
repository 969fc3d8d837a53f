/*
 * Gates audio posts by the player's sound and music options, and loads and unloads the templates a
 * run needs. The static post functions consult the save and pass allowed events to the engine.
 * DoInitialise takes the current hill's definition and loads its sounds. The load records what it
 * chose in fields, and UnloadRunAudio works from those fields, so each release matches its load
 * even if the current hill has changed since.
 */
#include "audio/InGameAudio.h"

#include "content/HillDefinition.h"
#include "data/SaveData.h"
#include "hill/CurrentHill.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace squelbo {
namespace {

std::string Join(std::string_view head, std::string_view tail) {
    std::string joined(head);
    joined += tail;
    return joined;
}

bool Load(std::string_view folder, std::string_view name, std::string_view group) {
    return engine::Audio::LoadTemplate(Join(folder, name), group);
}

// Builds the name a loaded template is looked up and unloaded by: group "A" and name "B" give
// "A_B". Load takes the two parts separately, so both must be the same here as there.
std::string Item(std::string_view group, std::string_view name) { return Join(Join(group, "_"), name); }

bool Refused(engine::AudioAction action) {
    const int number = static_cast<int>(action);
    // Each action's number is its bit in the mask: number 2 tests bit 2, value 4. The range check
    // comes first because shifting by a negative or too large count is undefined; numbers outside
    // 0 to 6 are not refused.
    return number >= 0 && number < 7 && ((InGameAudio::RefusedActions >> number) & 1u) != 0;
}

} // namespace

bool InGameAudio::CanPlayAudio(AudioType type) {
    // Only effects and music have an option. Other types play regardless, as does everything while
    // no save exists.
    if (type != AudioType::SFX && type != AudioType::Music) {
        return true;
    }
    const SaveData* save = SaveData::Instance();
    if (save == nullptr) {
        return true;
    }
    return type == AudioType::SFX ? save->Progress._optionSFXOn.Set : save->Progress._optionMusicOn.Set;
}

bool InGameAudio::PostAudioEvent(std::string_view event, AudioType type) {
    return CanPlayAudio(type) && engine::Audio::Post(event);
}

bool InGameAudio::PostAudioEvent(std::string_view event, engine::AudioAction action, const engine::AudioParam& param,
                                 engine::Object* parent, AudioType type) {
    // Only actions in the mask depend on the option; the rest go through even when it is off. The
    // shorter overload above checks the option every time.
    if (Refused(action) && !CanPlayAudio(type)) {
        return false;
    }
    return engine::Audio::Post(event, action, param, engine::Ref<engine::Object>(parent));
}

void InGameAudio::SFXToggled(bool on) {
    // Changes the volume of all effects instead of stopping them, so those already playing are
    // muted or restored too.
    engine::Audio::Post(engine::Audio::AllSfx, engine::AudioAction::SetVolume, on ? 1.0f : 0.0f);
}

void InGameAudio::MusicToggled(bool on) {
    // Switching music on posts nothing from here; only switching it off acts.
    if (!on) {
        engine::Audio::Post(engine::Audio::AllMusic, engine::AudioAction::Pause);
    }
}

const HillDefinition* InGameAudio::Defintion() const { return _defintion.Get(); }

void InGameAudio::OnAwake() { _instance.Register(*this); }

bool InGameAudio::DoInitialise() {
    // A repeated initialisation lets go of the earlier loads first, so the counts stay balanced.
    if (_loaded) {
        // Must come before LoadRunAudio, which overwrites the hill id, slot list and boss name
        // that the unload reads.
        UnloadRunAudio();
    }
    const CurrentHill* current = CurrentHill::Instance();
    _defintion = current != nullptr ? current->Definition() : nullptr;
    LoadRunAudio();
    return true;
}

void InGameAudio::OnDestroy() {
    _instance.Clear(*this);
    // Only while the middleware is there: at shutdown it goes with everything it holds.
    if (_loaded && engine::Audio::Alive()) {
        UnloadRunAudio();
    }
    _loaded = false;
}

std::string InGameAudio::HillMusicItem() const {
    return Item(HPathMusic, Join(ResourceHillMusicPrefix, std::to_string(_hillId)));
}

void InGameAudio::LoadRunAudio() {
    const HillDefinition* definition = _defintion.Get();
    // Kept as a flag so the unload takes the same branch without needing the definition again.
    _hasHill = definition != nullptr;
    // Set before the early return below, because the common sounds need unloading even without a
    // hill.
    _loaded = true;
    _slotItems.clear();
    Load(PathCommon, ResourceCommonHillSounds, HPathCommon);
    if (!_hasHill) {
        engine::Logger::Instance().Write(engine::LogLevel::Error,
                                         "InGameAudio: no current hill definition, so only the common hill sounds "
                                         "and music are loaded",
                                         GetObject().Name());
        Load(PathCommon, ResourceCommonHillMusic, HPathMusic);
        return;
    }

    // The instance exists here: DoInitialise took the definition from it just before, and a null
    // definition has already returned.
    _hillId = CurrentHill::Instance()->ID();
    Load(PathCommon, Join(ResourceHillMusicPrefix, std::to_string(_hillId)), HPathMusic);
    // A hill without music of its own plays the common tune.
    if (!engine::Audio::IsLoaded(HillMusicItem())) {
        Load(PathCommon, ResourceCommonHillMusic, HPathMusic);
    }

    // One load per slot, so a mould in several slots stays loaded until its last slot lets go.
    const auto loadSlot = [this](std::string_view folder, std::string_view group, const std::string& name) {
        Load(folder, name, group);
        _slotItems.push_back(Item(group, name));
    };
    for (const CastId& rascal : definition->RascalSlots) {
        loadSlot(PathRascals, HPathRascals, rascal.MouldName);
    }
    for (const CastId& creature : definition->CreatureSlots) {
        loadSlot(PathCreatures, HPathCreatures, creature.MouldName);
    }
    for (const std::string& native : definition->NativeSlots) {
        loadSlot(PathNatives, HPathNatives, native);
    }

    _bossAudioName = definition->BossMonsterName;
    Load(BossMonsters, _bossAudioName, HPathBossMonster);
}

void InGameAudio::UnloadRunAudio() {
    engine::Audio::Unload(Item(HPathCommon, ResourceCommonHillSounds));
    // Repeats the choice made at load time: if the hill's own tune is not loaded, the common one
    // was used.
    if (_hasHill && engine::Audio::IsLoaded(HillMusicItem())) {
        engine::Audio::Unload(HillMusicItem());
    } else {
        engine::Audio::Unload(Item(HPathMusic, ResourceCommonHillMusic));
    }
    // Without a hill the load returned before any slot or boss sound, so there is nothing more to
    // release.
    if (!_hasHill) {
        return;
    }
    // A mould used in two slots is listed twice and so unloaded twice, matching its two loads.
    for (const std::string& item : _slotItems) {
        engine::Audio::Unload(item);
    }
    engine::Audio::Unload(Item(HPathBossMonster, _bossAudioName));
}

} // namespace squelbo
