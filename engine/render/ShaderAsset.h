#pragma once

#include "engine/content/Asset.h"
#include "engine/render/Shader.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// One shader a program adds through its content: a file "Shaders/<Name>.shader.json" holding
// one entry of the shader table's format. Its name is its path below the folder
// ("Shaders/Glow/Soft" names "Glow/Soft").
class ShaderAsset final : public Asset {
public:
    static constexpr std::string_view Folder = "Shaders";

    ShaderAsset(std::string path, Shader shader) : Asset(std::move(path)), _shader(std::move(shader)) {}

    // The content loader for *.shader.json; null, after logging why, when the file is unusable.
    static std::shared_ptr<Asset> Load(const std::string& filePath, const std::string& itemPath);

    const Shader& Get() const { return _shader; }

private:
    Shader _shader;
};

} // namespace engine
