#pragma once

#include "engine/content/Asset.h"
#include "engine/render/Material.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A font: a bundled TTF file (its bytes, read by the desktop backend) or a dynamic font made
// from an installed font's name. Its material draws the glyph atlas.
class Font : public Asset {
public:
    Font(std::string path, std::string bytes, int size = 16);

    // A bundled font's file is read on the first use of its bytes: only drawing needs them, so a
    // headless run never reads it. An unreadable file is logged then and gives no bytes.
    const std::string& Bytes() const;
    // The installed font this one stands for; "" for bundled fonts.
    const std::string& SystemName() const { return _systemName; }
    bool IsDynamic() const { return !_systemName.empty(); }
    // The point size used when a text mesh asks for size 0.
    int Size() const { return _size; }
    const std::shared_ptr<engine::Material>& GetMaterial() const { return _material; }

    // Content loader for *.ttf.
    static std::shared_ptr<Asset> Load(const std::string& filePath, const std::string& itemPath);

private:
    friend class Fonts;
    mutable std::string _bytes;
    // The file still to read into _bytes; empty once read, or for a font made in memory.
    mutable std::string _unreadFile;
    std::string _systemName;
    int _size;
    std::shared_ptr<engine::Material> _material;
};

class Fonts {
public:
    // Headless: the configured list (EngineConfig::InstalledFonts); the desktop enumerates its
    // fonts folder.
    static std::vector<std::string> InstalledFontNames();
    // A font for an installed font's name. An unknown name still gives a font: with the bytes of
    // the configured default font when there is one, else empty for the platform to substitute
    // (with a warning).
    static std::shared_ptr<Font> CreateDynamicFont(const std::string& name, int size);
    // The bundled font of EngineConfig::DefaultFont; none when unset or not in the content.
    static std::shared_ptr<Font> DefaultFont();
};

} // namespace engine
