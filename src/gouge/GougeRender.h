#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/StaticReset.h"

#include <memory>

namespace engine {
class Template;
}

namespace squelbo {

class GougeSpline;

// Draws one gouge as a mesh stitched from two template meshes shared by every gouge: an end
// piece at the start, a mid piece per later sample and a mirrored end piece at the current end.
class GougeRender final : public engine::Component {
public:
    static constexpr const char* _gougeMidResourceName = "GougeModels/GougeMid2";
    static constexpr const char* _gougeEndResourceName = "GougeModels/GougeEnd";
    static constexpr const char* _gougeMaterialName = "GougeMaterials/Gouge";

    // Once, at start-up.
    static void LoadMeshes();
    static bool MeshesLoaded() { return _gougeMeshMid != nullptr && _gougeMeshEnd != nullptr; }

    void SetSpline(std::shared_ptr<GougeSpline> spline) { _spline = std::move(spline); }
    // Bends the normals towards straight up as the gouge dies.
    void Fade(float normalisedDieTime);

    template <engine::FieldListOf<GougeRender> F>
    static void Describe(F&) {}

private:
    std::shared_ptr<GougeSpline> _spline;

    static inline std::shared_ptr<engine::Template> _gougeMeshMid;
    static inline std::shared_ptr<engine::Template> _gougeMeshEnd;
    // The templates belong to one engine's content; the next engine loads its own.
    static inline engine::StaticResetFunction _resetMeshes{[] {
        _gougeMeshMid.reset();
        _gougeMeshEnd.reset();
    }};
};

} // namespace squelbo
