#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/desktop/GlMeshCache.h"
#include "engine/desktop/GlyphAtlas.h"
#include "engine/desktop/GlShaders.h"
#include "engine/desktop/GlTextureCache.h"
#include "engine/math/Matrix4x4.h"

#include <map>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class CullingSystem;
class Font;
class Material;
class Mesh;
class ParticleEffect;
class Renderer;
class TextMesh;
class Widget;
class WidgetLabel;
class WidgetCamera;
} // namespace engine

namespace engine::desktop {

class DesktopWindow;

// Counts of the last frame, for checks on the drawing rules.
struct FrameStats {
    int DrawCalls = 0;
    int RendererDraws = 0;
    int MaterialChanges = 0;
    int TextureBinds = 0;
    int WidgetDraws = 0;
    int ParticleDraws = 0;
};

// Draws every camera pass the culling system planned (opaque first, sorted by material, then
// transparent back to front, particle effects among them as camera-facing quads), then the widget cameras from the lowest depth up, and shows the
// frame. Runs after culling in the render step.
class GlRenderer : public EngineSystem {
public:
    GlRenderer(std::shared_ptr<DesktopWindow> window, std::shared_ptr<CullingSystem> culling);
    ~GlRenderer() override;

    void OnRender() override;
    // Writes the next frame's picture to the file before showing it.
    void CaptureNextFrame(std::string path) { _capturePath = std::move(path); }
    // A run that only takes pictures has nobody watching the frames between them: it draws (and
    // shows) only the frames it captures, which leaves the game's own steps as they were.
    void SetDrawOnlyCaptures(bool on) { _drawOnlyCaptures = on; }
    // True once a picture asked for could not be written (the error is logged).
    bool CaptureFailed() const { return _captureFailed; }
    // Drawn over the finished frame (after any screenshot), before it is shown.
    void SetOverlay(std::function<void()> draw) { _overlay = std::move(draw); }
    const FrameStats& LastFrame() const { return _stats; }

private:
    // One GL copy of a font's glyphs and the glyph version it holds.
    struct GlyphTexture {
        unsigned Id = 0;
        std::uint64_t Version = 0;
    };

    struct FontAtlas {
        std::shared_ptr<Font> Source;
        std::unique_ptr<GlyphAtlas> Glyphs;
        // Widget text is drawn at its own pixel size, where bilinear keeps it crisp; text in the
        // world shrinks with distance and needs mipmaps not to break up.
        GlyphTexture Flat;
        GlyphTexture Mipmapped;
    };

    struct Item {
        const Renderer* Source;
        std::shared_ptr<Mesh> Geometry;
        std::shared_ptr<Material> Look;
        Matrix4x4 Model;
        float Depth;
        bool Transparent;
        // Text and particles are built in world space each frame, into the pass's stream; text
        // draws from its glyph atlas, whose texture is taken when drawing: a later text of the
        // pass may add glyphs, and the upload that follows replaces the texture.
        const FontAtlas* Atlas = nullptr;
        std::size_t StreamStart = 0;
        std::size_t StreamCount = 0;
        std::size_t Order = 0; // in the pass, for ties when sorting
    };

    struct OrderedWidget {
        const Widget* Source;
        std::size_t Order; // in the hierarchy
    };

    // A font at one size: its glyphs and their GL copy.
    void DrawCameras(int width, int height);
    void DrawItems(const Matrix4x4& viewProjection);
    void DrawWidgets(int width, int height);
    void DrawWidget(const Widget& widget, const Matrix4x4& viewProjection);
    void DrawLabel(const WidgetLabel& label, const Matrix4x4& viewProjection);
    // The scale a shrinking label's text keeps within its box at.
    float FittedScale(const WidgetLabel& label, GlyphAtlas& glyphs);
    bool AddText(const TextMesh& text, Item& item);
    // Null (logged once) when the font cannot be read.
    FontAtlas* AtlasFor(std::shared_ptr<Font> font, int pixelSize);
    // Uploads glyphs added since the copy's last upload.
    static void Refresh(const GlyphAtlas& glyphs, GlyphTexture& copy, bool mipmapped);
    // Binds the program and material unless they are the ones bound already.
    GlProgram& UseMaterial(const Material& material);
    void SetBlend(const Material& material);

    std::shared_ptr<DesktopWindow> _window;
    std::shared_ptr<CullingSystem> _culling;
    GlShaders _shaders;
    GlTextureCache _textures;
    std::function<void()> _overlay;
    GlMeshCache _meshes;
    std::shared_ptr<Material> _widgetMaterial;
    // Particle effects carry no material: they draw additively, tinted by their colours.
    std::shared_ptr<Material> _particleMaterial;
    std::map<std::pair<const Font*, int>, FontAtlas> _fonts;
    std::string _capturePath;
    bool _captureFailed = false;
    bool _drawOnlyCaptures = false;
    FrameStats _stats;
    // The frame's working lists, kept with their capacity so that drawing does not allocate.
    std::vector<Item> _items;
    std::vector<StreamVertex> _stream;
    std::vector<const ParticleEffect*> _effects;
    std::vector<const Widget*> _widgets;
    std::vector<OrderedWidget> _cameraWidgets;
    std::u32string _characters;
    std::u32string _fittedLines;
    std::vector<float> _lineWidths;
    const Material* _boundMaterial = nullptr;
    GlProgram* _boundProgram = nullptr;
};

} // namespace engine::desktop
