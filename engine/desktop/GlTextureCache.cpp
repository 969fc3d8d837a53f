/*
 * Turns engine textures into GL texture objects on demand and remembers which id each of eight
 * units holds. Binding resolves the texture to an id, reusing the cached entry while its source
 * lives and its pixel version is unchanged; otherwise a new one is made from the texture's own
 * pixels or from its PNG file. The GL call is skipped if the unit already has that id. The
 * constructor and destructor call GL too, so the context must be current at both ends of the
 * cache's life.
 */
#define GL_GLEXT_PROTOTYPES
#include "engine/desktop/GlTextureCache.h"

#include "engine/core/Log.h"
#include "engine/desktop/PngImage.h"
#include "engine/render/Texture.h"

#include <GL/glcorearb.h>

#include <algorithm>
#include <cmath>

namespace engine::desktop {
namespace {

std::uint8_t Byte(float channel) { return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)); }

// Pixels made in code, row 0 at the bottom, turned into a top-down picture.
PngImage FromPixels(const Texture& texture) {
    PngImage image(texture.Width(), texture.Height());
    for (int y = 0; y < texture.Height(); ++y) {
        for (int x = 0; x < texture.Width(); ++x) {
            const Colour c = texture.GetPixel(x, y);
            // In a texture 4 pixels high, y 0 lands in picture row 3; Upload turns the rows back
            // for GL.
            std::uint8_t* out = image.At(x, texture.Height() - 1 - y);
            out[0] = Byte(c.r);
            out[1] = Byte(c.g);
            out[2] = Byte(c.b);
            out[3] = Byte(c.a);
        }
    }
    return image;
}

} // namespace

GlTextureCache::GlTextureCache() {
    _white = Solid(255, 255, 255);
    _magenta = Solid(255, 0, 255);
}

GlTextureCache::~GlTextureCache() {
    for (const auto& [texture, entry] : _entries) {
        // Textures that couldn't be read share the one magenta id, which is deleted once, below.
        if (entry.Id != _magenta) {
            glDeleteTextures(1, &entry.Id);
        }
    }
    glDeleteTextures(1, &_white);
    glDeleteTextures(1, &_magenta);
}

unsigned GlTextureCache::Upload(const PngImage& image, bool repeat, int filter) {
    PngImage flipped = image;
    flipped.FlipRows(); // GL's row 0 is the bottom one
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, flipped.Width(), flipped.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 flipped.Pixels().data());
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    const auto mode = static_cast<TextureFilter>(filter);
    const GLint magnify = mode == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
    // The minifying filter has to be set even without mipmaps: GL's default expects them, and a
    // texture with only level 0 would then be incomplete.
    GLint minify = magnify;
    if (mode == TextureFilter::Trilinear) {
        minify = GL_LINEAR_MIPMAP_LINEAR;
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    return id;
}

unsigned GlTextureCache::Solid(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    PngImage pixel(1, 1);
    pixel.At(0, 0)[0] = r;
    pixel.At(0, 0)[1] = g;
    pixel.At(0, 0)[2] = b;
    pixel.At(0, 0)[3] = 255;
    return Upload(pixel, true, static_cast<int>(TextureFilter::Point));
}

unsigned GlTextureCache::Make(const Texture& texture) {
    const bool repeat = texture.WrapMode() == TextureWrap::Repeat;
    const int filter = static_cast<int>(texture.Filter());
    // A readable texture supplies its own pixels, and its file path is not consulted.
    if (texture.IsReadable()) {
        return Upload(FromPixels(texture), repeat, filter);
    }
    std::string error = "it has no file";
    if (!texture.FilePath().empty()) {
        if (const std::optional<PngImage> image = PngImage::ReadFile(texture.FilePath(), error)) {
            return Upload(*image, repeat, filter);
        }
    }
    LogError("Texture '" + texture.Path() + "' couldn't be read (" + error + "); drawing it magenta");
    // Resolve caches this id like any other, so the error isn't logged on each bind, only when the
    // entry is made again.
    return _magenta;
}

unsigned GlTextureCache::Resolve(const std::shared_ptr<Texture>& source) {
    const Texture& texture = *source;
    auto found = _entries.find(&texture);
    if (found != _entries.end()) {
        Entry& entry = found->second;
        // The map is keyed by address, and a new texture may be allocated where a dead one was.
        // The expired weak pointer exposes such an entry even if the pixel versions happen to
        // match.
        const bool stale = entry.Source.expired() || entry.PixelVersion != texture.PixelVersion();
        if (!stale) {
            return entry.Id;
        }
        if (entry.Id != _magenta) {
            glDeleteTextures(1, &entry.Id);
        }
        _entries.erase(found);
    }
    Entry entry{source, Make(texture), texture.PixelVersion()};
    const unsigned id = entry.Id;
    _entries.emplace(&texture, std::move(entry));
    // GL may also hand out a deleted id again, so a remembered binding could match an id that now
    // names another texture.
    Invalidate(); // uploading rebinds unit 0's target
    return id;
}

void GlTextureCache::Bind(const std::shared_ptr<Texture>& texture, int unit) {
    BindId(texture != nullptr ? Resolve(texture) : _white, unit);
}

void GlTextureCache::BindId(unsigned id, int unit) {
    if (unit < 0 || unit >= 8 || _bound[unit] == id) {
        return;
    }
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, id);
    _bound[unit] = id;
    ++_binds;
}

// Generated texture ids are never 0, so a zeroed slot matches none of them and the next bind
// reaches GL.
void GlTextureCache::Invalidate() { std::fill(std::begin(_bound), std::end(_bound), 0u); }

} // namespace engine::desktop
