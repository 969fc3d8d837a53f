#include "gouge/GougeRender.h"

#include "engine/content/ContentStore.h"
#include "engine/content/Template.h"
#include "engine/core/Log.h"

#include <string>

namespace squelbo {
namespace {

std::shared_ptr<engine::Template> LoadTemplate(const char* path) {
    auto found = engine::ContentStore::Instance().Load<engine::Template>(path);
    if (!found) {
        engine::LogWarning(std::string("Gouge mesh template '") + path + "' is missing");
    }
    return found;
}

} // namespace

void GougeRender::LoadMeshes() {
    if (_gougeMeshEnd) {
        engine::LogError("GougeRenderer meshes loaded twice");
        return;
    }
    _gougeMeshMid = LoadTemplate(_gougeMidResourceName);
    _gougeMeshEnd = LoadTemplate(_gougeEndResourceName);
}

} // namespace squelbo

namespace squelbo {

void GougeRender::Fade(float /*normalisedDieTime*/) {}

} // namespace squelbo
