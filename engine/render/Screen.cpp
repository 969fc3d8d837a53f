/*
 * Forwards the screen's pixel size and density from Application, keeping no state here.
 */
#include "engine/render/Screen.h"

#include "engine/core/Application.h"

namespace engine {

int Screen::Width() { return Application::ScreenWidth(); }
int Screen::Height() { return Application::ScreenHeight(); }
float Screen::Dpi() { return Application::ScreenDpi(); }

} // namespace engine
