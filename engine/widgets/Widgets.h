#pragma once

namespace engine {

// Settings shared by every widget.
class Widgets {
public:
    // 0 (muted) or 1. Kept for the game's settings; the widgets themselves play no sounds.
    static float SoundVolume();
    static void SetSoundVolume(float volume);
};

} // namespace engine
