#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Object;

// Base of everything drawn: its materials, its world box and whether a camera saw it in the
// last culling pass. Live (enabled, active) renderers are kept in a list, so culling and
// queries never scan the world.
class Renderer : public Component {
public:
    ~Renderer() override;

    std::shared_ptr<engine::Material> SharedMaterial() const;
    // Drops the own copy made by Material().
    void SetSharedMaterial(std::shared_ptr<engine::Material> material);
    const std::vector<std::shared_ptr<engine::Material>>& SharedMaterials() const { return Materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<engine::Material>> materials);
    // The renderer's own copy of its first material, made on first access (a fresh default
    // material when it has none); later calls return the same copy.
    std::shared_ptr<engine::Material> Material();
    bool HasOwnMaterial() const { return _ownMaterial; }

    // The geometry's box in local space; nullopt when there is nothing to draw.
    virtual std::optional<engine::Bounds> LocalBounds() const = 0;
    // A number that changes whenever LocalBounds() may give another answer, so that culling can
    // keep the box; none when the renderer cannot tell, and culling then asks every pass.
    virtual std::optional<std::uint64_t> LocalBoundsStamp() const { return std::nullopt; }
    // World box of the local one; a renderer without geometry gives an empty box at its position.
    engine::Bounds Bounds() const;
    // The same under a world matrix the caller already has, which saves walking the parents again.
    engine::Bounds BoundsUnder(const Matrix4x4& localToWorld) const;

    // Set by the culling pass, so it is the previous frame's result; false while disabled.
    bool IsVisible() const { return _forcedVisible.value_or(_visible); }
    void ForceVisible(std::optional<bool> visible) { _forcedVisible = visible; }
    void SetCulledVisible(bool visible) { _visible = visible; }
    int Layer() const;

    void OnEnable() override;
    void OnDisable() override;

    // Every enabled renderer on an active object.
    static const std::vector<Renderer*>& All();
    // True when a renderer in the object or below (active ones only) is visible: what culled
    // animation asks.
    static bool AnyVisibleIn(const Object& root);

    std::vector<std::shared_ptr<engine::Material>> Materials;

    template <engine::FieldListOf<Renderer> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Materials);
    }

protected:
    Renderer();

private:
    friend class RendererBoxes; // moves a renderer to another slot

    void Unregister();

    std::optional<bool> _forcedVisible;
    std::size_t _slot = 0;
    bool _registered = false;
    bool _visible = false;
    bool _ownMaterial = false;
};

} // namespace engine
