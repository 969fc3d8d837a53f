#pragma once

#include "engine/content/Asset.h"

#include <memory>
#include <string>

namespace engine {

// A sound file in the content. Loading only notes where the file is: a playing backend decodes
// it when it first needs it, and headless runs never do.
class AudioClip final : public Asset {
public:
    AudioClip(std::string path, std::string filePath) : Asset(std::move(path)), _filePath(std::move(filePath)) {}

    const std::string& FilePath() const { return _filePath; }

    // The content loader for sound files.
    static std::shared_ptr<Asset> Load(const std::string& filePath, const std::string& itemPath);

private:
    std::string _filePath;
};

} // namespace engine
