/*
 * Makes a clip item from two paths without opening the sound file.
 */
#include "engine/audio/AudioClip.h"

namespace engine {

std::shared_ptr<Asset> AudioClip::Load(const std::string& filePath, const std::string& itemPath) {
    // The constructor takes the item path first, the reverse of Load.
    return std::make_shared<AudioClip>(itemPath, filePath);
}

} // namespace engine
