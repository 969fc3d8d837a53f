#pragma once

namespace engine {

class Engine;

// Registers every engine component, record, enum and content loader (idempotent). Runs before
// the content folder is indexed, so every file type is known.
void RegisterEngineTypes();

// Adds the engine's frame-loop systems to a starting engine and connects the facilities that
// only meet through seams (widgets to input and colliders, animation to renderers and widgets).
void InstallEngineSystems(Engine& engine);

} // namespace engine
