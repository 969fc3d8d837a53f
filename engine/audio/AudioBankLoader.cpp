#include "engine/audio/AudioBankLoader.h"

#include "engine/audio/Audio.h"

namespace engine {

void AudioBankLoader::OnCreate() {
    for (const AudioBank& bank : Banks) {
        if (Audio::LoadTemplate(bank.Path, bank.Group)) {
            _loaded.push_back(Audio::ItemName(bank.Path, bank.Group));
        }
    }
}

// At teardown audio is no longer alive and its items go with it.
void AudioBankLoader::OnDestroy() {
    if (Audio::Alive()) {
        for (const std::string& item : _loaded) {
            Audio::Unload(item);
        }
    }
    _loaded.clear();
}

} // namespace engine
