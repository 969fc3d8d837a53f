/*
 * Keeps one sound volume for the whole process, starting at 1 and clamped to 0 to 1 when set.
 */
#include "engine/widgets/Widgets.h"

#include "engine/core/StaticReset.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

float& Volume() {
    static float volume = 1;
    // Registered on the first call, together with the volume it restores.
    static StaticResetFunction reset([] { volume = 1; });
    return volume;
}

} // namespace

float Widgets::SoundVolume() { return Volume(); }

void Widgets::SetSoundVolume(float volume) { Volume() = Clamp01(volume); }

} // namespace engine
