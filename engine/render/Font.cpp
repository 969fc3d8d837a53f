/*
 * Makes fonts in two ways. Font::Load only notes the file's path, and Bytes() reads it on first
 * use, changing mutable members behind a const call. CreateDynamicFont names a font after an
 * installed one and borrows the default font's bytes when that name isn't in the configured list.
 */
#include "engine/render/Font.h"

#include "engine/content/ContentStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Files.h"

#include <algorithm>

namespace engine {

Font::Font(std::string path, std::string bytes, int size)
    : Asset(std::move(path)), _bytes(std::move(bytes)), _size(size),
      _material(std::make_shared<engine::Material>(Path() + " Material", "Unlit/Text")) {}

const std::string& Font::Bytes() const {
    if (_unreadFile.empty()) {
        return _bytes;
    }
    // The path is taken and cleared before the read, so a file is tried once: after a failure,
    // later calls return the empty bytes without logging again.
    const std::string filePath = std::move(_unreadFile);
    _unreadFile.clear();
    ReadResult read = Files::ReadAll(filePath);
    if (!read) {
        LogError(Path() + ".ttf: couldn't be read");
        return _bytes;
    }
    _bytes = std::move(read.Bytes);
    return _bytes;
}

std::shared_ptr<Asset> Font::Load(const std::string& filePath, const std::string& itemPath) {
    auto font = std::make_shared<Font>(itemPath, std::string());
    font->_unreadFile = filePath;
    return font;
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
            // This may be the fallback's first use, in which case its file is read here.
            bytes = fallback->Bytes();
        } else {
            LogWarning("Font '" + name + "' is not installed; the platform's default stands in");
        }
    }
    auto font = std::make_shared<Font>(name, std::move(bytes), size > 0 ? size : 16);
    // Set even when another font's bytes stand in, so IsDynamic() holds and SystemName() gives the
    // name asked for.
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
