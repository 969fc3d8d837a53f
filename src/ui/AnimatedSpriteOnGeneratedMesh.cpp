/*
 * Builds a quad with its own renderer and material, then keeps copying the tile of the
 * AnimatedSprite on the same object into that material. OnCreate sets up the material and the
 * sprite reference that ShowFrame depends on. The sprite alone decides which frame is current;
 * here it is only read.
 */
#include "ui/AnimatedSpriteOnGeneratedMesh.h"

#include "content/MeshCreation.h"
#include "ui/AnimatedSprite.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace squelbo {

void AnimatedSpriteOnGeneratedMesh::OnCreate() {
    engine::Object& object = GetObject();
    const engine::Vector3& scale = GetTransform().LocalScale();
    _mesh = std::make_shared<engine::Mesh>();
    MeshCreation::CreateSingleQuad(*_mesh, scale.x, scale.y);
    object.AddComponent<engine::MeshFilter>()->SetSharedMesh(_mesh);

    if (!Material) {
        engine::Logger::Instance().Write(engine::LogLevel::Error,
                                         "AnimatedSpriteOnGeneratedMesh has no _Material; the quad draws with a default one",
                                         object.Name());
    }
    engine::MeshRenderer* renderer = object.AddComponent<engine::MeshRenderer>().Get();
    if (Material) {
        renderer->SetSharedMaterial(Material);
    }
    // Taken after the shared material is set, so the copy comes from Material and the writes in
    // ShowFrame leave the shared one untouched.
    _drawnMaterial = renderer->Material();
    _animatedSprite = engine::Ref<AnimatedSprite>(GetComponent<AnimatedSprite>());
    if (!_animatedSprite) {
        engine::Logger::Instance().Write(engine::LogLevel::Error,
                                         "AnimatedSpriteOnGeneratedMesh needs an AnimatedSprite on its object", object.Name());
    }
}

void AnimatedSpriteOnGeneratedMesh::ShowFrame() {
    const AnimatedSprite* sprite = _animatedSprite.Get();
    const FrameData* frame = sprite != nullptr ? sprite->CurrentFrameData() : nullptr;
    // With no sprite, or an idle one, the quad keeps what it last showed.
    if (frame == nullptr || !_drawnMaterial) {
        return;
    }
    _drawnMaterial->SetMainTexture(frame->Texture);
    // For a tile 0.25 high at offset y 1, this writes 0.75.
    _drawnMaterial->SetMainTextureOffset({frame->Offset.x, frame->Offset.y - frame->Scale.y});
    _drawnMaterial->SetMainTextureScale(frame->Scale);
}

} // namespace squelbo
