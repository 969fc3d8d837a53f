#pragma once

namespace engine {

class Engine;

// The engine's assembly, for the programs that make an engine (the game, the test harness, the
// benchmarks, the fuzz target): call both before Engine::Init.

// Registers every engine component, record, enum and content loader (idempotent). Runs before
// the content folder is indexed, so every file type is known.
void RegisterEngineTypes();

// Adds the engine's frame-loop systems (the content system last, so the first scene loads with
// the others in place) and connects the facilities that only meet through seams (widgets to
// input and colliders, animation to renderers and widgets).
void InstallEngineSystems(Engine& engine);

} // namespace engine
