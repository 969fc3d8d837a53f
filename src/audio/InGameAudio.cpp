#include "audio/InGameAudio.h"

#include "engine/audio/Audio.h"
#include "engine/core/Object.h"

#include <string>

namespace squelbo {
namespace {

std::string CommonItemName() {
    return std::string(InGameAudio::HPathCommon) + "_" + std::string(InGameAudio::ResourceCommonHillSounds);
}

} // namespace

bool InGameAudio::PostAudioEvent(std::string_view event, AudioType) { return engine::Audio::Post(event); }

bool InGameAudio::PostAudioEvent(std::string_view event, engine::AudioAction action, const engine::AudioParam& param,
                                 engine::Object* parent, AudioType) {
    return engine::Audio::Post(event, action, param, engine::Ref<engine::Object>(parent));
}

void InGameAudio::OnAwake() { _instance.Register(*this); }

bool InGameAudio::DoInitialise() {
    engine::Audio::LoadTemplate(std::string(PathCommon) + std::string(ResourceCommonHillSounds), HPathCommon);
    return true;
}

void InGameAudio::OnDestroy() {
    if (_instance.Get() == this) {
        engine::Audio::Unload(CommonItemName());
    }
    _instance.Clear(*this);
}

} // namespace squelbo
