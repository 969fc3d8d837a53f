#pragma once

#include "foundation/ManagedComponent.h"

#include "engine/audio/AudioParam.h"
#include "engine/content/FieldList.h"
#include "engine/core/InstanceSlot.h"

#include <string_view>

namespace engine {
class Object;
}

namespace squelbo {

// The game's one gateway to the audio middleware, and the loader of the run's sounds. So far it
// posts what it is given and loads the sounds every hill shares.
class InGameAudio final : public ManagedComponent {
public:
    enum class AudioType { SFX = 0, Music = 1 };

    static constexpr std::string_view ResourceCommonHillSounds = "CommonHillSounds";
    static constexpr std::string_view PathCommon = "Sounds/Hill/";
    static constexpr std::string_view HPathCommon = "Audio_-SFX_-Common";

    static InGameAudio* Instance() { return _instance.Get(); }

    static bool PostAudioEvent(std::string_view event, AudioType type);
    static bool PostAudioEvent(std::string_view event, engine::AudioAction action, const engine::AudioParam& param,
                               engine::Object* parent, AudioType type);

    void OnDestroy() override;

    template <engine::FieldListOf<InGameAudio> F>
    static void Describe(F&) {}

protected:
    void OnAwake() override;
    bool DoInitialise() override;

private:
    static inline engine::InstanceSlot<InGameAudio> _instance{{engine::SecondInstance::Replace}};
};

} // namespace squelbo
