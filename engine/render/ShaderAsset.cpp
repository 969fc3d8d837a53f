/*
 * Turns one shader JSON file into an asset: its bytes are read and parsed, the item path gives the
 * name, and the shader table's own parser builds the shader. A failure at any step ends in null.
 */
#include "engine/render/ShaderAsset.h"

#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"
#include "engine/text/Strings.h"

namespace engine {

std::shared_ptr<Asset> ShaderAsset::Load(const std::string& filePath, const std::string& itemPath) {
    const ReadResult read = Files::ReadAll(filePath);
    if (!read) {
        LogError("Shader file '" + filePath + "' couldn't be read: " + read.Error);
        return nullptr;
    }
    const std::optional<nlohmann::json> entry = Json::Parse(read.Bytes);
    if (!entry) {
        LogError("Shader file '" + filePath + "' is not valid JSON");
        return nullptr;
    }
    // With the slash included, an item such as "ShadersOld/Glow" keeps its whole path as its name.
    const std::string prefix = std::string(Folder) + "/";
    const std::string name = StartsWith(itemPath, prefix) ? itemPath.substr(prefix.size()) : itemPath;
    std::optional<Shader> shader = Shaders::Parse(name, *entry, filePath);
    if (!shader) {
        return nullptr;
    }
    return std::make_shared<ShaderAsset>(itemPath, std::move(*shader));
}

} // namespace engine
