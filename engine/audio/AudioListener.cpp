/*
 * Enabling adds this component to the gateway's listeners, disabling removes it.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/Audio.h"

namespace engine {

void AudioListener::OnEnable() { Audio::AddListener(*this); }

void AudioListener::OnDisable() { Audio::RemoveListener(*this); }

} // namespace engine
