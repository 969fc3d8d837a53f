#pragma once

#include "engine/core/Component.h"
#include "engine/core/StaticReset.h"

#include <memory>

namespace engine {
class Template;
}

namespace squelbo {

// Draws one gouge from two template meshes shared by every gouge. So far only the start-up
// load of the templates exists.
class GougeRender final : public engine::Component {
public:
    static constexpr const char* _gougeMidResourceName = "GougeModels/GougeMid2";
    static constexpr const char* _gougeEndResourceName = "GougeModels/GougeEnd";

    // Once, at start-up. A missing template is warned about and stays missing.
    static void LoadMeshes();
    static bool MeshesLoaded() { return _gougeMeshMid != nullptr && _gougeMeshEnd != nullptr; }

private:
    static inline std::shared_ptr<engine::Template> _gougeMeshMid;
    static inline std::shared_ptr<engine::Template> _gougeMeshEnd;
    // The templates belong to one engine's content; the next engine loads its own.
    static inline engine::StaticResetFunction _resetMeshes{[] {
        _gougeMeshMid.reset();
        _gougeMeshEnd.reset();
    }};
};

} // namespace squelbo
