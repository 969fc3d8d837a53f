/*
 * Makes the rendering types known to the rest of the engine: named enum values and component types
 * go to Registry, while asset loaders and ready-made meshes go to ContentStore.
 * RegisterRenderTypes is the entry point and fills both singletons in turn, leaving the Registry
 * half to the two helpers above it. The loaders are handed over as functions keyed by file suffix,
 * whereas the primitive meshes are fetched at once and stored as items.
 */
#include "engine/render/RenderTypes.h"

#include "engine/content/ContentStore.h"
#include "engine/core/Object.h"
#include "engine/content/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFile.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderAsset.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"

#include <cctype>
#include <string>

namespace engine {
namespace {

void RegisterEnums(Registry& registry) {
    // SolidColour and SolidColor give the same value, so text in either spelling is understood.
    registry.Enumeration<CameraClear>({{"Skybox", CameraClear::Skybox},
                                       {"SolidColour", CameraClear::SolidColour},
                                       {"SolidColor", CameraClear::SolidColour},
                                       {"DepthOnly", CameraClear::DepthOnly},
                                       {"Nothing", CameraClear::Nothing}});
    registry.Enumeration<LightType>({{"Directional", LightType::Directional}});
    registry.Enumeration<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                                      {"UpperCenter", TextAnchor::UpperCenter},
                                      {"UpperRight", TextAnchor::UpperRight},
                                      {"MiddleLeft", TextAnchor::MiddleLeft},
                                      {"MiddleCenter", TextAnchor::MiddleCenter},
                                      {"MiddleRight", TextAnchor::MiddleRight},
                                      {"LowerLeft", TextAnchor::LowerLeft},
                                      {"LowerCenter", TextAnchor::LowerCenter},
                                      {"LowerRight", TextAnchor::LowerRight}});
    registry.Enumeration<TextAlignment>(
        {{"Left", TextAlignment::Left}, {"Center", TextAlignment::Center}, {"Right", TextAlignment::Right}});
    registry.Enumeration<FontStyle>({{"Normal", FontStyle::Normal},
                                     {"Bold", FontStyle::Bold},
                                     {"Italic", FontStyle::Italic},
                                     {"BoldAndItalic", FontStyle::BoldAndItalic}});
}

void RegisterComponents(Registry& registry) {
    registry.Component<Camera>("Camera");
    registry.Component<Light>("Light");
    registry.Component<MeshFilter>("MeshFilter");
    // The abstract base carries the shared fields and names every renderer for clip curves.
    registry.Component<Renderer>("Renderer");
    // Base<Renderer>() links the type to the entry above, which is where the shared Materials
    // field is described; MeshRenderer itself describes no fields.
    registry.Component<MeshRenderer>("MeshRenderer").Base<Renderer>();
    registry.Component<TextMesh>("TextMesh")
        .Base<Renderer>();
}

// Upper-cases the first letter only and leaves the rest, so "quad" becomes "Quad" and an empty
// name stays empty.
std::string Capitalised(std::string_view name) {
    std::string text(name);
    if (!text.empty()) {
        // toupper is undefined for a negative value other than EOF, and char may be signed, so the
        // letter goes through unsigned char first.
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    }
    return text;
}

} // namespace

void RegisterRenderTypes() {
    Registry& registry = Registry::Instance();
    RegisterEnums(registry);
    RegisterComponents(registry);
    ContentStore& store = ContentStore::Instance();
    store.RegisterLoader(".mat.json", &Material::Load);
    store.RegisterLoader(".mesh.json", &MeshFile::Load);
    store.RegisterLoader(".png", &Texture::Load);
    store.RegisterLoader(".ttf", &Font::Load);
    store.RegisterLoader(".shader.json", &ShaderAsset::Load);
    for (const std::string_view name : MeshPrimitives::Names()) {
        // The path uses the capitalised name, but the mesh is asked for under the name as listed.
        store.AddItem("Primitives/" + Capitalised(name), MeshPrimitives::Get(name));
    }
}

} // namespace engine
