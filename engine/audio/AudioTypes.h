#pragma once

namespace engine {

// Content names of the audio components, records and enums, and the loader for sound files.
// Idempotent. A playing backend that decodes sound files registers its own loader afterwards.
void RegisterAudioTypes();

} // namespace engine
