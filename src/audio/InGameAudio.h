#pragma once

#include "foundation/ManagedComponent.h"

#include "engine/audio/AudioParam.h"
#include "engine/content/FieldList.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Object;
}

namespace squelbo {

class HillDefinition;

// The game's one gateway to the audio middleware: every post goes through here, so the saved
// sound and music options can refuse what would be heard. As a managed component of the run's
// scene it also holds the run's sound banks, from the run's loading until its scene goes.
class InGameAudio final : public ManagedComponent {
public:
    // Which saved option gates a post; any other value is never gated.
    enum class AudioType { SFX = 0, Music = 1 };

    // Content paths of the banks.
    static constexpr std::string_view ResourceCommonHillSounds = "CommonHillSounds";
    static constexpr std::string_view ResourceCommonHillMusic = "CommonHillMusic";
    static constexpr std::string_view ResourceHillMusicPrefix = "HillMusic";
    static constexpr std::string_view PathCommon = "Sounds/Hill/";
    static constexpr std::string_view PathRascals = "Sounds/Obstacles/Rascals/";
    static constexpr std::string_view PathCreatures = "Sounds/Obstacles/Creatures/";
    static constexpr std::string_view PathNatives = "Sounds/Obstacles/Natives/";
    static constexpr std::string_view BossMonsters = "Sounds/BossMonster/";
    // Middleware groups the banks load into.
    static constexpr std::string_view HPathCommon = "Audio_-SFX_-Common";
    static constexpr std::string_view HPathRascals = "Audio_-SFX_-Rascals";
    static constexpr std::string_view HPathCreatures = "Audio_-SFX_-Creatures";
    static constexpr std::string_view HPathNatives = "Audio_-SFX_-Natives";
    static constexpr std::string_view HPathBossMonster = "Audio_-SFX_-BossMonster";
    static constexpr std::string_view HPathMusic = "Audio_-Music";

    // The actions an option that is off refuses, one bit per action number: play, unpause and
    // set switch. Stopping, pausing and setting volume or pitch always go out.
    static constexpr unsigned RefusedActions = 0x49;

    static InGameAudio* Instance() { return _instance.Get(); }

    // Read from the save at every call, so a changed option holds from the next post. Without
    // a save the options are at their initial values, which are on.
    static bool CanPlayAudio(AudioType type);
    // A plain play: refused whenever the type's option is off.
    static bool PostAudioEvent(std::string_view event, AudioType type);
    // Refused only for the actions above while the type's option is off. The parent places a
    // positioned sound; none leaves it unplaced.
    static bool PostAudioEvent(std::string_view event, engine::AudioAction action, const engine::AudioParam& param,
                               engine::Object* parent, AudioType type);
    // Apply an option button at once; the option itself still holds its old value.
    static void SFXToggled(bool on);
    // Switching music on posts nothing: the caller restarts music through MusicController.
    static void MusicToggled(bool on);

    // The hill whose sounds were loaded; none before initialisation or without a current hill.
    const HillDefinition* Defintion() const;
    const std::string& BossAudioName() const { return _bossAudioName; }

    void OnDestroy() override;

    template <engine::FieldListOf<InGameAudio> F>
    static void Describe(F&) {}

protected:
    void OnAwake() override;
    bool DoInitialise() override;

private:
    void LoadRunAudio();
    void UnloadRunAudio();
    std::string HillMusicItem() const;

    engine::Ref<const HillDefinition> _defintion;
    std::string _bossAudioName;
    int _hillId = 0;
    bool _hasHill = false;
    bool _loaded = false;
    // One item name per monster slot, in load order: what the unload lets go of.
    std::vector<std::string> _slotItems;

    static inline engine::InstanceSlot<InGameAudio> _instance{
        {engine::SecondInstance::Replace, engine::LogLevel::Error, "Second insatnce of HillObstacle"}};
};

} // namespace squelbo
