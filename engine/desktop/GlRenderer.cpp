/*
 * Draws a frame in two phases: the world through the passes the culling system planned, then the
 * widgets over it, with an optional capture and overlay before the swap. DrawCameras turns visible
 * renderers, texts and live particle effects into items, which DrawItems sorts and draws; widgets
 * are drawn one by one in depth order. Text, particles and widgets are built as quads on the CPU
 * and go through DrawStream. The bound program and material are remembered between draws, so code
 * that changes a material or its texture binding has to clear _boundMaterial.
 */
#define GL_GLEXT_PROTOTYPES
#include "engine/desktop/GlRenderer.h"

#include "engine/content/ContentStore.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/Screenshot.h"
#include "engine/render/Camera.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/render/CullingSystem.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/TextMesh.h"
#include "engine/text/FitText.h"
#include "engine/text/WrapLines.h"
#include "engine/widgets/HierarchyOrder.h"
#include "engine/widgets/WidgetCamera.h"
#include "engine/widgets/WidgetImage.h"
#include "engine/widgets/WidgetLabel.h"
#include "engine/widgets/WidgetSprite.h"

#include <GL/glcorearb.h>

#include <algorithm>
#include <array>

namespace engine::desktop {
namespace {

// A material without a shader counts as opaque, for blending and for its place in the draw order.
BlendMode BlendOf(const Material& material) {
    const Shader* shader = material.GetShader();
    return shader != nullptr ? shader->Blend : BlendMode::Opaque;
}

bool DoubleSided(const Material& material) {
    const Shader* shader = material.GetShader();
    return shader != nullptr && shader->DoubleSided;
}

// Walks depth first, a parent before its children; DrawWidgets relies on this order to settle
// equal depths. An inactive object ends the descent, so its whole subtree is left out.
void CollectWidgets(const Object& object, std::vector<const Widget*>& out) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    for (const auto& component : object.Components()) {
        const auto* widget = dynamic_cast<const Widget*>(component.get());
        if (widget != nullptr && widget->IsShown()) {
            out.push_back(widget);
        }
    }
    for (const Object* child : object.Children()) {
        CollectWidgets(*child, out);
    }
}

// The same walk for particle effects. One without live particles is passed over, as it would give
// an item with no vertices.
void CollectEffects(const Object& object, std::vector<const ParticleEffect*>& out) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    for (const auto& component : object.Components()) {
        const auto* effect = dynamic_cast<const ParticleEffect*>(component.get());
        if (effect != nullptr && effect->Enabled() && effect->AliveCount() > 0) {
            out.push_back(effect);
        }
    }
    for (const Object* child : object.Children()) {
        CollectEffects(*child, out);
    }
}

// Appends each particle as a quad turned to the camera, tinted by the effect and the particle.
void AddBillboards(const ParticleEffect& effect, const Quaternion& cameraRotation, std::vector<StreamVertex>& vertices) {
    // The quads lie along the camera's own axes, so they have to be built again for each camera.
    const Vector3 right = cameraRotation * Vector3::Right;
    const Vector3 up = cameraRotation * Vector3::Up;
    const bool local = effect.SimulationSpace == SimulationSpace::Local;
    const Matrix4x4 model = effect.GetTransform().LocalToWorld();
    for (const Particle& particle : effect.Particles()) {
        // Local particles follow the effect's transform; the others are in world space already.
        // Only the centre is transformed, so the object's scale moves particles apart without
        // enlarging them.
        const Vector3 centre = local ? model.MultiplyPoint3x4(particle.Position) : particle.Position;
        // Half the size each way: a particle of size 2 reaches 1 to either side of its centre.
        const Vector3 r = right * (particle.Size * 0.5f);
        const Vector3 u = up * (particle.Size * 0.5f);
        const Colour c{particle.Tint.r * effect.Colour.r, particle.Tint.g * effect.Colour.g,
                       particle.Tint.b * effect.Colour.b, particle.Tint.a * effect.Colour.a};
        // Bottom left, top left, top right, bottom right: clockwise as the camera sees it, and the
        // order QuadIndices expects.
        const Vector3 corners[4] = {centre - r - u, centre - r + u, centre + r + u, centre + r - u};
        const float uvs[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (int i = 0; i < 4; ++i) {
            vertices.push_back({{corners[i].x, corners[i].y, corners[i].z}, {uvs[i][0], uvs[i][1]}, {c.r, c.g, c.b, c.a}});
        }
    }
}

// glClear ignores the viewport but keeps to the scissor, so the caller sets the camera's rectangle
// first; otherwise one camera would wipe another's picture. Skybox is cleared to the background
// colour, as SolidColour is.
void ClearView(const Camera& camera) {
    GLbitfield mask = 0;
    switch (camera.ClearMode) {
    case CameraClear::Skybox:
    case CameraClear::SolidColour: {
        const Colour& c = camera.BackgroundColour;
        glClearColor(c.r, c.g, c.b, 1);
        mask = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
        break;
    }
    case CameraClear::DepthOnly: mask = GL_DEPTH_BUFFER_BIT; break;
    case CameraClear::Nothing: break;
    }
    if (mask != 0) {
        // The depth mask applies to clears as well: with it off, the old depths would stay.
        glDepthMask(GL_TRUE);
        glClear(mask);
    }
}

// The extent of a laid-out block after scaling: its widest line, and its line count times the line
// height.
struct TextSize {
    float Width = 0;
    float Height = 0;
};

// Appends the glyph quads of the text to `vertices`, laid out with the block's top-left corner
// at the origin (y up, so lines run downward); `align` places each line in the block: 0 left,
// 1 centre, 2 right. The caller's characters and widths are scratch, kept for their capacity.
// With a `wrapWidth` above 0, lines are broken at spaces to keep within it.
TextSize LayoutText(GlyphAtlas& atlas, std::string_view utf8, float scale, int align, const Colour& colour,
                    std::u32string& characters, std::vector<float>& widths, std::vector<StreamVertex>& vertices,
                    float wrapWidth = 0) {
    GlyphAtlas::DecodeUtf8(utf8, characters);
    if (wrapWidth > 0) {
        // Measures with the scale used for drawing, so lines break where the drawn text would pass
        // the width. Both loops below then read the broken text from `characters`.
        WrapLines(characters, wrapWidth, [&atlas, scale](char32_t character) {
            const Glyph* glyph = atlas.Find(character);
            return glyph != nullptr ? glyph->Advance * scale : 0.0f;
        });
    }
    // Starts with one line of width 0, so widths[0] exists even for an empty text. The widths are
    // measured in a pass of their own because alignment needs the widest line before the first
    // glyph is placed.
    widths.assign(1, 0.0f);
    for (const char32_t character : characters) {
        if (character == U'\n') {
            widths.push_back(0);
            continue;
        }
        const Glyph* glyph = atlas.Find(character);
        widths.back() += glyph != nullptr ? glyph->Advance * scale : 0;
    }
    TextSize size;
    for (const float width : widths) {
        size.Width = std::max(size.Width, width);
    }
    // Empty lines count too: three lines with a line height of 20 and a scale of 0.5 make 30.
    size.Height = static_cast<float>(widths.size()) * atlas.LineHeight() * scale;
    std::size_t line = 0;
    float pen = (size.Width - widths[0]) * 0.5f * static_cast<float>(align);
    for (const char32_t character : characters) {
        if (character == U'\n') {
            ++line;
            pen = (size.Width - widths[line]) * 0.5f * static_cast<float>(align);
            continue;
        }
        const Glyph* glyph = atlas.Find(character);
        // A character without a glyph draws nothing and does not move the pen, in step with the
        // width of 0 it was measured with.
        if (glyph == nullptr) {
            continue;
        }
        const float baseline = -(atlas.Ascender() + static_cast<float>(line) * atlas.LineHeight()) * scale;
        const float x0 = pen + glyph->Left * scale;
        const float x1 = x0 + glyph->Width * scale;
        // Top counts up from the baseline and Height down from there: Top 12 and Height 15 at
        // scale 1 span from 12 above the baseline to 3 below it.
        const float y1 = baseline + glyph->Top * scale;
        const float y0 = y1 - glyph->Height * scale;
        const Colour& c = colour;
        vertices.push_back({{x0, y0, 0}, {glyph->U0, glyph->V0}, {c.r, c.g, c.b, c.a}});
        vertices.push_back({{x0, y1, 0}, {glyph->U0, glyph->V1}, {c.r, c.g, c.b, c.a}});
        vertices.push_back({{x1, y1, 0}, {glyph->U1, glyph->V1}, {c.r, c.g, c.b, c.a}});
        vertices.push_back({{x1, y0, 0}, {glyph->U1, glyph->V0}, {c.r, c.g, c.b, c.a}});
        pen += glyph->Advance * scale;
    }
    return size;
}

// Moves a laid-out block by `offset` in its own plane, then into the world.
void Place(std::span<StreamVertex> vertices, const Matrix4x4& model, float offsetX, float offsetY) {
    for (StreamVertex& vertex : vertices) {
        // The offset is added before the matrix, so it turns and scales with the object.
        const Vector3 world = model.MultiplyPoint3x4({vertex.Position[0] + offsetX, vertex.Position[1] + offsetY, 0});
        vertex.Position[0] = world.x;
        vertex.Position[1] = world.y;
        vertex.Position[2] = world.z;
    }
}

// Two triangles per glyph quad; shared by every text draw, grown as needed.
std::span<const std::uint32_t> QuadIndices(std::size_t vertexCount) {
    // Only grows, and a call starts at the first quad not yet in it. Eight vertices give 0 1 2 0 2
    // 3 and 4 5 6 4 6 7. The returned span points into this vector, so it holds until a later call
    // makes it grow.
    static std::vector<std::uint32_t> indices;
    const std::size_t quads = vertexCount / 4;
    for (std::size_t q = indices.size() / 6; q < quads; ++q) {
        const auto base = static_cast<std::uint32_t>(q * 4);
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return std::span<const std::uint32_t>(indices.data(), quads * 6);
}

} // namespace

GlRenderer::GlRenderer(std::shared_ptr<DesktopWindow> window, std::shared_ptr<CullingSystem> culling)
    : _window(std::move(window)), _culling(std::move(culling)),
      _widgetMaterial(std::make_shared<Material>("Widget Material", "Widget/Sprite")),
      _particleMaterial(std::make_shared<Material>("Particle Material", "Particles/Additive")) {
    // Clockwise after projection is the front (screen y points up, as in the engine).
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    // Equal depth passes, so of two surfaces at the same depth the one drawn later shows.
    glDepthFunc(GL_LEQUAL);
    // Nothing here turns the scissor off again, so whatever clears or draws has to set its
    // rectangle first.
    glEnable(GL_SCISSOR_TEST);
}

// Runs while the GL context still exists. An Id of 0 marks a copy that was never uploaded: an
// atlas used only by labels has no mipmapped one.
GlRenderer::~GlRenderer() {
    for (auto& [key, atlas] : _fonts) {
        for (GlyphTexture* copy : {&atlas.Flat, &atlas.Mipmapped}) {
            if (copy->Id != 0) {
                glDeleteTextures(1, &copy->Id);
            }
        }
    }
}

void GlRenderer::OnRender() {
    // Such a frame is not presented either, and _stats keeps the counts of the last one drawn.
    if (_drawOnlyCaptures && _capturePath.empty()) {
        return;
    }
    const int width = _window->DrawableWidth();
    const int height = _window->DrawableHeight();
    _stats = {};
    _textures.ResetCounts();
    // Forgotten at the start of a drawn frame, so a material altered since the last one is applied
    // again, and a new material at a freed one's address is not taken for it.
    _boundMaterial = nullptr;
    _boundProgram = nullptr;
    // The whole window is cleared before the cameras draw, because their rectangles need not cover
    // it.
    glViewport(0, 0, width, height);
    glScissor(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawCameras(width, height);
    DrawWidgets(width, height);
    _stats.TextureBinds = _textures.BindCount();
    if (!_capturePath.empty()) {
        // Taken before the overlay, which therefore stays out of the picture, and before the swap,
        // after which the back buffer's contents are undefined. A failure sticks: a later capture
        // that succeeds does not clear the flag here.
        _captureFailed |= !Screenshot::Save(_capturePath, width, height);
        _capturePath.clear();
    }
    if (_overlay) {
        _overlay();
        // The overlay binds textures of its own.
        _textures.Invalidate();
    }
    _window->Present();
}

void GlRenderer::DrawCameras(int width, int height) {
    // Gathered once for all the passes. Effects do not come from the culled lists, so a camera
    // picks them by layer alone.
    _effects.clear();
    for (const Object* root : World::Current().Roots()) {
        CollectEffects(*root, _effects);
    }
    for (const CameraPass& pass : _culling->Passes()) {
        const Camera* camera = pass.View.Get();
        if (camera == nullptr) {
            continue;
        }
        const Rect pixels = camera->PixelRect();
        const GLint x = static_cast<GLint>(pixels.x);
        const GLint y = static_cast<GLint>(pixels.y);
        // Cuts the rectangle to the drawable: from x = 600 in a window 800 wide, a width of 400
        // becomes 200. When nothing is left, the pass is skipped.
        const GLsizei w = std::min(static_cast<GLsizei>(pixels.width), width - x);
        const GLsizei h = std::min(static_cast<GLsizei>(pixels.height), height - y);
        if (w <= 0 || h <= 0) {
            continue;
        }
        glViewport(x, y, w, h);
        glScissor(x, y, w, h);
        ClearView(*camera);
        const Matrix4x4 view = camera->ViewMatrix();
        _items.clear();
        _stream.clear();
        for (const Ref<Renderer>& ref : pass.Visible) {
            // Text comes first because it has no use for a MeshFilter. AddText fills in the
            // material and the vertex range; when it returns false there is nothing to draw and
            // the item is dropped.
            if (const auto* text = dynamic_cast<const TextMesh*>(ref.Get())) {
                Item item{text, nullptr, nullptr, Matrix4x4::Identity(), view.MultiplyPoint3x4(text->Bounds().Center).z, true};
                if (AddText(*text, item)) {
                    _items.push_back(std::move(item));
                }
                continue;
            }
            // A dynamic_cast of null gives null, so an empty reference and a renderer of another
            // kind both end at the skip below.
            const auto* renderer = dynamic_cast<const MeshRenderer*>(ref.Get());
            const MeshFilter* filter = renderer != nullptr ? renderer->GetObject().GetComponent<MeshFilter>() : nullptr;
            const std::shared_ptr<Material> material = renderer != nullptr ? renderer->SharedMaterial() : nullptr;
            if (filter == nullptr || filter->SharedMesh() == nullptr || material == nullptr) {
                continue;
            }
            const Matrix4x4 model = renderer->GetTransform().LocalToWorld();
            // One depth for the whole mesh, taken at the centre of its bounds, is what transparent
            // items are sorted by.
            const float depth = view.MultiplyPoint3x4(renderer->BoundsUnder(model).Center).z;
            _items.push_back({renderer, filter->SharedMesh(), material, model, depth, BlendOf(*material) != BlendMode::Opaque});
        }
        for (const ParticleEffect* effect : _effects) {
            if (camera->SeesLayer(effect->GetObject().Layer())) {
                const float depth = view.MultiplyPoint3x4(effect->GetTransform().Position()).z;
                const std::shared_ptr<Material>& look = effect->Material != nullptr ? effect->Material : _particleMaterial;
                Item item{nullptr, nullptr, look, Matrix4x4::Identity(), depth, true};
                // Kept as a start and a count rather than a pointer, because _stream may move in
                // memory while later items append to it.
                item.StreamStart = _stream.size();
                AddBillboards(*effect, camera->GetTransform().Rotation(), _stream);
                item.StreamCount = _stream.size() - item.StreamStart;
                _items.push_back(std::move(item));
            }
        }
        // Drawn before the next pass, which clears the items and the vertices they refer to.
        DrawItems(camera->ProjectionMatrix() * view);
    }
    // Lets go of the meshes and materials until the next frame, as if the list were a local.
    _items.clear();
}

void GlRenderer::DrawItems(const Matrix4x4& viewProjection) {
    for (std::size_t i = 0; i < _items.size(); ++i) {
        _items[i].Order = i;
    }
    // Opaque ones grouped by material, so each material is set once; transparent ones far to near;
    // ties keep the pass's order (std::sort, which takes no buffer, with the order as last key).
    std::sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
        if (a.Transparent != b.Transparent) {
            return !a.Transparent;
        }
        // Comparing material addresses only brings equal ones together; which group comes first
        // has no meaning. Of two transparent items with view z 12 and 5, the one at 12 is drawn
        // first.
        if (a.Transparent ? a.Depth != b.Depth : a.Look != b.Look) {
            return a.Transparent ? a.Depth > b.Depth : a.Look.get() < b.Look.get();
        }
        return a.Order < b.Order;
    });
    glEnable(GL_DEPTH_TEST);
    for (const Item& item : _items) {
        // Look is not null here: a mesh without a material was skipped, AddText returns false
        // without one, and an effect falls back to the particle material.
        SetBlend(*item.Look);
        // Transparent items are tested against the depth of the opaque ones, drawn before them,
        // but write none, so they do not cut holes in each other.
        glDepthMask(item.Transparent ? GL_FALSE : GL_TRUE);
        if (DoubleSided(*item.Look)) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
        }
        // Comes before the uniforms, because glUniform writes to the program in use.
        GlProgram& program = UseMaterial(*item.Look);
        glUniformMatrix4fv(program.Uniform("u_Mvp"), 1, GL_FALSE, (viewProjection * item.Model).m);
        glUniformMatrix4fv(program.Uniform("u_Model"), 1, GL_FALSE, item.Model.m);
        if (item.Atlas != nullptr) {
            // Text takes its glyphs from the atlas, which has to be bound after UseMaterial or the
            // material's texture would replace it.
            _textures.BindId(item.Atlas->Mipmapped.Id, 0);
            _boundMaterial = nullptr; // the material's own texture is no longer bound
        }
        const std::span<const StreamVertex> stream(_stream.data() + item.StreamStart, item.StreamCount);
        // Mesh items have an empty vertex range, which is how they are told from text and
        // particles.
        const bool drawn = !stream.empty() ? _meshes.DrawStream(stream, QuadIndices(stream.size())) : _meshes.Draw(item.Geometry);
        if (drawn) {
            ++_stats.DrawCalls;
            // Text has a Source and so counts as a renderer draw; effects have none.
            ++(item.Source != nullptr ? _stats.RendererDraws : _stats.ParticleDraws);
        }
    }
    glDepthMask(GL_TRUE);
}

// Puts the material's program in use and applies the material if it is not the current one.
// Uniform values belong to a program, so after a switch the material is applied again even when it
// has not changed.
GlProgram& GlRenderer::UseMaterial(const Material& material) {
    GlProgram& program = _shaders.For(material.ShaderName());
    if (&program != _boundProgram) {
        glUseProgram(program.Id());
        _boundProgram = &program;
        _boundMaterial = nullptr;
    }
    // Compared by address: a change inside the same material goes unseen unless the caller has set
    // _boundMaterial to null.
    if (&material != _boundMaterial) {
        _shaders.ApplyMaterial(program, material, _textures);
        _boundMaterial = &material;
        ++_stats.MaterialChanges;
    }
    return program;
}

void GlRenderer::SetBlend(const Material& material) {
    // At a source alpha of 0.25, Alpha keeps 0.75 of what is behind, while Additive keeps all of
    // it and adds a quarter of the source.
    switch (BlendOf(material)) {
    case BlendMode::Opaque: glDisable(GL_BLEND); break;
    case BlendMode::Alpha:
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Additive:
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        break;
    }
}

void GlRenderer::DrawWidgets(int width, int height) {
    const std::vector<WidgetCamera*>& cameras = WidgetCamera::Active();
    if (cameras.empty()) {
        return;
    }
    _widgets.clear();
    for (const Object* root : World::Current().Roots()) {
        CollectWidgets(*root, _widgets);
    }
    glViewport(0, 0, width, height);
    glScissor(0, 0, width, height);
    // Drawing order alone decides which widget covers another, and one mirrored by a negative
    // scale still shows.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Highest depth comes first in the list and takes the pointer first, so it draws last.
    for (auto at = cameras.rbegin(); at != cameras.rend(); ++at) {
        const WidgetCamera* camera = *at;
        _cameraWidgets.clear();
        for (const Widget* widget : _widgets) {
            // A widget belongs to the camera that ForObject names, so the other cameras in the
            // list pass it by.
            if (WidgetCamera::ForObject(widget->GetObject()) == camera) {
                _cameraWidgets.push_back({widget, _cameraWidgets.size()});
            }
        }
        // Widgets come in hierarchy order already, which stays among equal depths.
        std::sort(_cameraWidgets.begin(), _cameraWidgets.end(), [](const OrderedWidget& a, const OrderedWidget& b) {
            return a.Source->Depth != b.Source->Depth ? a.Source->Depth < b.Source->Depth : a.Order < b.Order;
        });
        const Vector3 centre = camera->GetTransform().Position();
        // Half the view in units: 1920 by 1080 pixels at 1 pixel per unit give 540 up and 540 *
        // 1920 / 1080 = 960 across. The max in the next line keeps a height of 0 from dividing by
        // zero.
        const float halfHeight = static_cast<float>(height) * 0.5f / camera->PixelsPerUnit();
        const float halfWidth = halfHeight * static_cast<float>(width) / static_cast<float>(std::max(height, 1));
        const Matrix4x4 projection = Matrix4x4::Ortho(centre.x - halfWidth, centre.x + halfWidth, centre.y - halfHeight,
                                                      centre.y + halfHeight, -100000, 100000);
        for (const OrderedWidget& widget : _cameraWidgets) {
            DrawWidget(*widget.Source, projection);
        }
    }
}

void GlRenderer::DrawWidget(const Widget& widget, const Matrix4x4& viewProjection) {
    if (const auto* label = dynamic_cast<const WidgetLabel*>(&widget)) {
        DrawLabel(*label, viewProjection);
        return;
    }
    std::shared_ptr<Material> material;
    Rect uv{0, 0, 1, 1};
    if (const auto* sprite = dynamic_cast<const WidgetSprite*>(&widget)) {
        const WidgetAtlas* atlas = sprite->Atlas.Get();
        const std::optional<Rect> rect = sprite->SpriteRect();
        material = atlas != nullptr ? ContentStore::Instance().Load<Material>(atlas->Material) : nullptr;
        const std::shared_ptr<Texture> texture = material != nullptr ? material->MainTexture() : nullptr;
        // A sprite whose rectangle, material or texture is lacking is not drawn. The size test
        // also guards the divisions below.
        if (!rect || texture == nullptr || texture->Width() <= 0 || texture->Height() <= 0) {
            return;
        }
        const float w = static_cast<float>(texture->Width());
        const float h = static_cast<float>(texture->Height());
        // From texture pixels to the 0 to 1 range: a rectangle at x = 128 and 64 wide, in a
        // texture 256 wide, gives 0.5 and 0.25.
        uv = {rect->x / w, rect->y / h, rect->width / w, rect->height / h};
    } else if (const auto* image = dynamic_cast<const WidgetImage*>(&widget); image != nullptr && !image->Texture.empty()) {
        std::shared_ptr<Texture> texture = ContentStore::Instance().Load<Texture>(image->Texture);
        // Images share one material, so neighbours with the same texture do not have it applied
        // again.
        if (texture != _widgetMaterial->MainTexture()) {
            _widgetMaterial->SetMainTexture(std::move(texture));
            _boundMaterial = nullptr; // the shared widget material changed texture
        }
        material = _widgetMaterial;
    } else {
        return;
    }
    const Vector2 pivot = widget.Pivot;
    // The pivot is the fraction of the widget that sits at its transform: 0.5 with a width of 100
    // puts the edges at -50 and 50.
    const float left = -pivot.x * widget.Width;
    const float bottom = -pivot.y * widget.Height;
    const float right = left + widget.Width;
    const float top = bottom + widget.Height;
    const Matrix4x4 model = widget.GetTransform().LocalToWorld();
    Colour colour = widget.GetColour();
    // Takes the place of the colour's own alpha; the two are not multiplied here.
    colour.a = widget.EffectiveAlpha();
    const std::array<Vector3, 4> corners{model.MultiplyPoint3x4({left, bottom, 0}), model.MultiplyPoint3x4({left, top, 0}),
                                         model.MultiplyPoint3x4({right, top, 0}), model.MultiplyPoint3x4({right, bottom, 0})};
    const std::array<Vector2, 4> uvs{Vector2{uv.x, uv.y}, Vector2{uv.x, uv.y + uv.height},
                                     Vector2{uv.x + uv.width, uv.y + uv.height}, Vector2{uv.x + uv.width, uv.y}};
    std::array<StreamVertex, 4> vertices{};
    for (std::size_t i = 0; i < 4; ++i) {
        vertices[i] = {{corners[i].x, corners[i].y, corners[i].z}, {uvs[i].x, uvs[i].y}, {colour.r, colour.g, colour.b, colour.a}};
    }
    constexpr std::array<std::uint32_t, 6> quad{0, 1, 2, 0, 2, 3};
    SetBlend(*material);
    GlProgram& program = UseMaterial(*material);
    // The corners are in world space already, so u_Mvp is the camera's projection alone and
    // u_Model the identity.
    glUniformMatrix4fv(program.Uniform("u_Mvp"), 1, GL_FALSE, viewProjection.m);
    glUniformMatrix4fv(program.Uniform("u_Model"), 1, GL_FALSE, Matrix4x4::Identity().m);
    if (_meshes.DrawStream(vertices, quad)) {
        ++_stats.DrawCalls;
        ++_stats.WidgetDraws;
    }
}

} // namespace engine::desktop

namespace engine::desktop {

// Finds the glyph atlas for a font at a pixel size, or makes it on first use. Null means there is
// no font or it could not be read. A failed atlas is stored as well, so its error is logged once
// and not on each frame.
GlRenderer::FontAtlas* GlRenderer::AtlasFor(std::shared_ptr<Font> font, int pixelSize) {
    if (font == nullptr || font->Bytes().empty()) {
        // A dynamic font the platform was to substitute: the bundled default stands in.
        font = Fonts::DefaultFont();
        if (font == nullptr) {
            return nullptr;
        }
    }
    // Taken after the fallback, so text without a usable font shares the default font's atlases.
    const auto key = std::make_pair(font.get(), pixelSize);
    auto found = _fonts.find(key);
    if (found == _fonts.end()) {
        FontAtlas made;
        std::string error;
        made.Glyphs = GlyphAtlas::Create(font->Bytes(), pixelSize, error);
        if (made.Glyphs == nullptr) {
            LogError("Font '" + font->Path() + "' couldn't be read (" + error + "); its text is not drawn");
        }
        made.Source = font;
        found = _fonts.emplace(key, std::move(made)).first;
    }
    return found->second.Glyphs != nullptr ? &found->second : nullptr;
}

// Replaces a texture copy when the atlas has moved to another version. The two copies keep
// versions of their own, so the one that is not drawn is not uploaded.
void GlRenderer::Refresh(const GlyphAtlas& glyphs, GlyphTexture& copy, bool mipmapped) {
    if (copy.Version == glyphs.Version()) {
        return;
    }
    if (copy.Id != 0) {
        glDeleteTextures(1, &copy.Id);
    }
    const TextureFilter filter = mipmapped ? TextureFilter::Trilinear : TextureFilter::Bilinear;
    copy.Id = GlTextureCache::Upload(glyphs.Image(), false, static_cast<int>(filter));
    // Level 2 is a quarter of full size: an atlas 1024 wide is read at 1024, 512 or 256. The call
    // acts on the bound texture, so it directly follows the upload.
    if (mipmapped) {
        // Smaller levels would mix neighbouring glyphs across their gap.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 2);
    }
    copy.Version = glyphs.Version();
}

// Appends the text's quads to _stream in world space, which is why the item's model stays the
// identity.
bool GlRenderer::AddText(const TextMesh& text, Item& item) {
    std::shared_ptr<Font> font = text.Font != nullptr ? text.Font : Fonts::DefaultFont();
    // The text's own material wins over the font's. A size of 0 or less takes the font's size, or
    // 16 without a font.
    item.Look = text.SharedMaterial() != nullptr ? text.SharedMaterial() : (font != nullptr ? font->GetMaterial() : nullptr);
    const int pixels = text.FontSize > 0 ? text.FontSize : (font != nullptr ? font->Size() : 16);
    FontAtlas* atlas = item.Look != nullptr ? AtlasFor(font, pixels) : nullptr;
    if (atlas == nullptr || text.Text.empty()) {
        return false;
    }
    // Glyph measures are in atlas pixels: an em of 2 units at a pixel size of 32 gives a scale of
    // 0.0625.
    const float scale = text.EmSize() / static_cast<float>(atlas->Glyphs->PixelSize());
    const int align = static_cast<int>(text.Alignment);
    const std::size_t start = _stream.size();
    const TextSize size = LayoutText(*atlas->Glyphs, text.Text, scale, align, text.Colour, _characters, _lineWidths, _stream);
    // The anchor names the point of the block that sits at the object's origin.
    const int anchor = static_cast<int>(text.Anchor);
    // Anchors count along rows of three from the top left. 0 leaves the top-left corner at the
    // origin, 4 moves the block by half its width and height to centre it, and 8 puts its
    // bottom-right corner there.
    const float offsetX = -size.Width * 0.5f * static_cast<float>(anchor % 3);
    const float offsetY = size.Height * 0.5f * static_cast<float>(anchor / 3);
    // Taken after the layout, which may have moved _stream while it grew.
    const std::span<StreamVertex> laidOut(_stream.data() + start, _stream.size() - start);
    Place(laidOut, text.GetTransform().LocalToWorld(), offsetX, offsetY);
    Refresh(*atlas->Glyphs, atlas->Mipmapped, true);
    item.Atlas = atlas;
    item.StreamStart = start;
    item.StreamCount = laidOut.size();
    return !laidOut.empty();
}

// Finds the scale at which the text fits the label's box. The result is kept in the label with its
// change count and size, and used again while all three match.
float GlRenderer::FittedScale(const WidgetLabel& label, GlyphAtlas& glyphs) {
    WidgetLabel::Fit& fit = label.Fitted;
    if (fit.Changes == label.ChangeCount() && fit.Width == label.Width && fit.Height == label.Height) {
        return fit.Scale;
    }
    GlyphAtlas::DecodeUtf8(label.Text, _characters);
    const TextBox box{label.Width, label.Height, label.Wrap, true};
    // Advances are left unscaled, since the scale is what FitText works out.
    const auto advance = [&glyphs](char32_t character) {
        const Glyph* glyph = glyphs.Find(character);
        return glyph != nullptr ? glyph->Advance : 0.0f;
    };
    fit = {label.ChangeCount(), label.Width, label.Height,
           FitText(_characters, box, glyphs.LineHeight(), advance, _fittedLines).Scale};
    return fit.Scale;
}

// Lays the label out in its own plane, places it in the world and draws it in one call. A label
// without a material, or whose material does not load, takes its font's.
void GlRenderer::DrawLabel(const WidgetLabel& label, const Matrix4x4& viewProjection) {
    std::shared_ptr<Font> font = label.Font.empty() ? Fonts::DefaultFont() : ContentStore::Instance().Load<Font>(label.Font);
    std::shared_ptr<Material> material =
        label.Material.empty() ? nullptr : ContentStore::Instance().Load<Material>(label.Material);
    if (material == nullptr && font != nullptr) {
        material = font->GetMaterial();
    }
    FontAtlas* atlas = material != nullptr ? AtlasFor(font, std::max(label.FontSize, 1)) : nullptr;
    if (atlas == nullptr || label.Text.empty()) {
        return;
    }
    Colour colour = label.GetColour();
    colour.a = label.EffectiveAlpha();
    const int align = static_cast<int>(label.Alignment);
    // Widget units are the font's pixels, so the text keeps its size against the layout. The
    // cameras' stream is drawn by now, so the label takes it over.
    _stream.clear();
    // FittedScale may overwrite _characters; LayoutText decodes the text into it afresh, so the
    // scale is found first.
    const float scale = label.ShrinkToFit ? FittedScale(label, *atlas->Glyphs) : 1.0f;
    const TextSize size = LayoutText(*atlas->Glyphs, label.Text, scale, align, colour, _characters, _lineWidths, _stream,
                                     label.Wrap ? label.Width : 0.0f);
    const float left = -label.Pivot.x * label.Width;
    const float bottom = -label.Pivot.y * label.Height;
    // The layout aligned the lines within the text block; this aligns the block within the label.
    // For a label 200 wide with pivot 0.5 and centred text 120 wide, it is -100 + 40 = -60.
    const float offsetX = left + (label.Width - size.Width) * 0.5f * static_cast<float>(align);
    // Centres the block vertically; the offset is that of its top edge. A height of 50, a pivot of
    // 0.5 and text 20 high give -25 + 35 = 10, so the text runs from 10 down to -10.
    const float offsetY = bottom + (label.Height + size.Height) * 0.5f;
    Place(_stream, label.GetTransform().LocalToWorld(), offsetX, offsetY);
    Refresh(*atlas->Glyphs, atlas->Flat, false);
    SetBlend(*material);
    GlProgram& program = UseMaterial(*material);
    // After UseMaterial, so that the atlas and not the material's own texture is in unit 0.
    // Clearing _boundMaterial makes the next user of this material bind its texture again.
    _textures.BindId(atlas->Flat.Id, 0);
    _boundMaterial = nullptr;
    glUniformMatrix4fv(program.Uniform("u_Mvp"), 1, GL_FALSE, viewProjection.m);
    glUniformMatrix4fv(program.Uniform("u_Model"), 1, GL_FALSE, Matrix4x4::Identity().m);
    // Text without a single drawable glyph leaves the stream empty; DrawStream then returns false
    // and nothing is counted.
    if (_meshes.DrawStream(_stream, QuadIndices(_stream.size()))) {
        ++_stats.DrawCalls;
        ++_stats.WidgetDraws;
    }
}

} // namespace engine::desktop
