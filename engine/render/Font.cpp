#include "engine/render/Font.h"

#include "engine/content/ContentStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {

Font::Font(std::string path, std::string bytes, int size)
    : Asset(std::move(path)), _bytes(std::move(bytes)), _size(size),
      _material(std::make_shared<engine::Material>(Path() + " Material", "Unlit/Text")) {}

std::shared_ptr<Asset> Font::Load(const std::string& filePath, const std::string& itemPath) {
    std::ifstream in(filePath, std::ios::binary);
    if (!in) {
        LogError(itemPath + ".ttf: couldn't be read");
        return nullptr;
    }
    std::stringstream bytes;
    bytes << in.rdbuf();
    return std::make_shared<Font>(itemPath, bytes.str());
}

std::vector<std::string> Fonts::InstalledFontNames() {
    const Engine* engine = Engine::Current();
    return engine != nullptr ? engine->Config().InstalledFonts : std::vector<std::string>();
}

std::shared_ptr<Font> Fonts::CreateDynamicFont(const std::string& name, int size) {
    const std::vector<std::string> installed = InstalledFontNames();
    std::string bytes;
    if (std::find(installed.begin(), installed.end(), name) == installed.end()) {
        const std::shared_ptr<Font> fallback = DefaultFont();
        if (fallback != nullptr) {
            LogInfo("Font '" + name + "' is not installed; the bundled " + fallback->Path() + " stands in");
            bytes = fallback->Bytes();
        } else {
            LogWarning("Font '" + name + "' is not installed; the platform's default stands in");
        }
    }
    auto font = std::make_shared<Font>(name, std::move(bytes), size > 0 ? size : 16);
    font->_systemName = name;
    return font;
}

std::shared_ptr<Font> Fonts::DefaultFont() {
    const Engine* engine = Engine::Current();
    if (engine == nullptr || engine->Config().DefaultFont.empty()) {
        return nullptr;
    }
    return ContentStore::Instance().Load<Font>(engine->Config().DefaultFont);
}

} // namespace engine
