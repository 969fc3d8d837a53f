#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Mesh;
}

namespace squelbo {

class GougeSpline;
struct GougeSplineSample;

// Draws one gouge as a mesh stitched from two template meshes shared by every gouge: an end
// piece at the start, a mid piece per later sample and a mirrored end piece at the current end.
// Each frame only the pieces of new samples are added. All gouges stitch in one staging mesh,
// since only the gouge under the finger grows; each hands the result to its own engine mesh
// through arrays of a fixed size, so drawing allocates nothing.
class GougeRender final : public engine::Component {
public:
    static constexpr const char* _gougeMidResourceName = "GougeModels/GougeMid2";
    static constexpr const char* _gougeEndResourceName = "GougeModels/GougeEnd";
    static constexpr const char* _gougeMaterialName = "GougeMaterials/Gouge";

    // Once, at start-up: copies both templates and finds their stitching edges. Templates that
    // are missing, lack a normal or a UV for a vertex, or whose edges do not match leave every
    // gouge without a mesh (they still steer).
    static void LoadMeshes();
    // Both templates are loaded and fit to be stitched.
    static bool MeshesLoaded();

    void SetSpline(std::shared_ptr<GougeSpline> spline);
    // Bends the normals towards straight up as the gouge dies, building on the last frame's.
    void Fade(float normalisedDieTime);

    void OnCreate() override;
    void OnFrame() override;

    template <engine::FieldListOf<GougeRender> F>
    static void Describe(F&) {}

private:
    void ClaimStagingMesh(bool rebuild);
    void RemoveEndPiece();
    void AddFirstEndPiece(const GougeSplineSample& sample);
    void AddMidPiece(const GougeSplineSample& sample);
    void AddLastEndPiece(const GougeSplineSample& sample);
    void ApplyMesh();

    // Staging indices of the open edge at the end of the drawn part, and of the next one.
    std::vector<std::uint32_t> _currentEdgeVerts;
    std::vector<std::uint32_t> _newEdgeVerts;
    std::shared_ptr<GougeSpline> _spline;
    std::vector<engine::Vector3> _vertArray;
    std::vector<engine::Vector3> _normalArray;
    std::vector<engine::Vector2> _uvArray;
    std::vector<std::uint32_t> _triArray;
    std::shared_ptr<engine::Mesh> _engineMesh;
    int _nextSampleToRender = 0;
    bool _hasEndPiece = false;
    bool _wasUsingFakeFirstPoint = false;
    // The staging mesh's lengths after this gouge last stitched, so that it can take its mesh
    // back from its arrays when another gouge has stitched since.
    int _stagedVerts = 0;
    int _stagedTriangles = 0;
    // Indices handed over last time; any beyond this time's are cleared.
    int _appliedTriangles = 0;
};

} // namespace squelbo
