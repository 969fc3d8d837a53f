/*
 * Numbers plays from 1 upwards, without looking at the request.
 */
#include "engine/audio/NullAudioBackend.h"

namespace engine {

AudioInstanceId NullAudioBackend::Play(const AudioPlayRequest& /*request*/) { return _nextId++; }

} // namespace engine
