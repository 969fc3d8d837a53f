/*
 * Keeps a renderer's materials and its place in the RendererBoxes table. Construction and
 * destruction count it there so that room is kept, OnEnable takes a slot and OnDisable gives it
 * back, and the table rewrites _slot when it moves the renderer. World bounds are derived on
 * demand from the subclass's LocalBounds.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Object.h"
#include "engine/render/RendererBoxes.h"

namespace engine {

Renderer::Renderer() { RendererBoxes::Instance().RendererMade(); }

Renderer::~Renderer() {
    // Leaving comes first, so the table holds no pointer to a renderer that is gone, even when
    // OnDisable was not called.
    Unregister();
    RendererBoxes::Instance().RendererGone();
}

std::shared_ptr<engine::Material> Renderer::SharedMaterial() const {
    return Materials.empty() ? nullptr : Materials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<engine::Material> material) {
    if (Materials.empty()) {
        Materials.push_back(std::move(material));
    } else {
        Materials.front() = std::move(material);
    }
    _ownMaterial = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<engine::Material>> materials) {
    Materials = std::move(materials);
    _ownMaterial = false;
}

std::shared_ptr<engine::Material> Renderer::Material() {
    // The first entry can be removed or nulled through the public Materials, so the flag alone
    // does not prove a copy is there.
    if (_ownMaterial && !Materials.empty() && Materials.front() != nullptr) {
        return Materials.front();
    }
    const std::shared_ptr<engine::Material> shared = SharedMaterial();
    auto own = shared ? std::make_shared<engine::Material>(*shared) : std::make_shared<engine::Material>("Default");
    SetSharedMaterial(own);
    // Set after SetSharedMaterial, which clears the flag.
    _ownMaterial = true;
    return own;
}

engine::Bounds Renderer::Bounds() const { return BoundsUnder(GetTransform().LocalToWorld()); }

engine::Bounds Renderer::BoundsUnder(const Matrix4x4& localToWorld) const {
    const std::optional<engine::Bounds> local = LocalBounds();
    if (!local) {
        return engine::Bounds(localToWorld.MultiplyPoint3x4(Vector3::Zero), Vector3::Zero);
    }
    return engine::Bounds::Transformed(*local, localToWorld);
}

int Renderer::Layer() const { return GetObject().Layer(); }

void Renderer::OnEnable() {
    if (_registered) {
        return;
    }
    _slot = RendererBoxes::Instance().Add(*this);
    _registered = true;
}

void Renderer::OnDisable() {
    Unregister();
    // Add starts a slot's told value at 0, so the renderer must not count as visible when it joins
    // again.
    _visible = false;
}

void Renderer::Unregister() {
    if (!_registered) {
        return;
    }
    RendererBoxes::Instance().Remove(*this, _slot);
    _registered = false;
}

const std::vector<Renderer*>& Renderer::All() { return RendererBoxes::Instance().Renderers(); }

bool Renderer::AnyVisibleIn(const Object& root) {
    for (const Renderer* renderer : root.GetComponentsInChildren<Renderer>()) {
        if (renderer->Enabled() && renderer->IsVisible()) {
            return true;
        }
    }
    return false;
}

} // namespace engine
