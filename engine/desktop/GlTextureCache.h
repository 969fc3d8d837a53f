#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {
class Texture;
}

namespace engine::desktop {

class PngImage;

// GL textures for the engine's textures, made on first use and made again when the pixels
// change. No texture draws white; one whose file is missing or unreadable logs one error and
// draws magenta.
class GlTextureCache {
public:
    GlTextureCache();
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // Binds to the unit, skipping the call when that unit already holds it.
    void Bind(const std::shared_ptr<Texture>& texture, int unit);
    // Binds a texture this cache does not own (a glyph atlas).
    void BindId(unsigned id, int unit);
    // Counted, so a test can check that binds follow material changes only.
    int BindCount() const { return _binds; }
    void ResetCounts() { _binds = 0; }
    // Forget what is bound (after other code touched the units).
    void Invalidate();
    // Uploads a picture (row 0 at the top) as a new texture with the given sampling.
    static unsigned Upload(const PngImage& image, bool repeat, int filter);

private:
    struct Entry {
        std::weak_ptr<const Texture> Source;
        unsigned Id = 0;
        std::uint64_t PixelVersion = 0;
    };

    unsigned Resolve(const std::shared_ptr<Texture>& source);
    unsigned Make(const Texture& texture);
    static unsigned Solid(std::uint8_t r, std::uint8_t g, std::uint8_t b);

    std::unordered_map<const Texture*, Entry> _entries;
    unsigned _white = 0;
    unsigned _magenta = 0;
    unsigned _bound[8] = {};
    int _binds = 0;
};

} // namespace engine::desktop
