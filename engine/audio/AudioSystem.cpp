/*
 * Updates audio with unscaled frame time, and clears the alive flag that
 * AudioBankLoader::OnDestroy checks.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"

namespace engine {

void AudioSystem::OnRender() { Audio::Update(Time::UnscaledDeltaTime()); }

void AudioSystem::OnTeardown() { Audio::SetAlive(false); }

} // namespace engine
