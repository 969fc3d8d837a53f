#pragma once

namespace engine {

// Registers the rendering components, enums and content loaders (*.mat.json, *.mesh.json,
// *.png, *.ttf) and the generated primitives ("Primitives/Quad" and so on). Safe to call again.
void RegisterRenderTypes();

} // namespace engine
