#include "gouge/GougeRender.h"

#include "gouge/GougeRenderMesh.h"
#include "gouge/GougeSpline.h"

#include "engine/content/ContentStore.h"
#include "engine/content/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticReset.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/text/Format.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>

namespace squelbo {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr int NotOnEdge = -1;

// Where the templates meet their neighbours: per template vertex its place along the mid
// piece's lowest-z and highest-z edges and the end piece's edge (x ascending), or NotOnEdge.
struct Edges {
    int NumEdgeVerts = 0;
    std::vector<int> MidBottomSlot;
    std::vector<int> MidTopSlot;
    std::vector<int> EndEdgeSlot;
    // Where each vertex of the piece being added went in the staging mesh.
    std::vector<std::uint32_t> MidSectionIndexMap;
    std::vector<std::uint32_t> EndSectionIndexMap;
};

struct Shared {
    std::optional<GougeRenderMesh> GougeMeshMid;
    std::optional<GougeRenderMesh> GougeMeshEnd;
    // Found only when both templates can be stitched; without it no gouge draws.
    std::optional<Edges> Stitching;
    GougeRenderMesh Staging;
    // The gouge whose geometry the staging mesh holds.
    engine::Ref<GougeRender> StagingOwner;
    bool VertsWarned = false;
    bool TrisWarned = false;
};

// The templates and the staging mesh belong to one engine's content; the next engine loads its own.
Shared& State() {
    static Shared shared;
    static engine::StaticResetFunction reset([] { shared = Shared(); });
    return shared;
}

const engine::Bounds FixedBounds(Vector3::Zero, Vector3(50, 50, 50));

std::optional<GougeRenderMesh> LoadTemplateMesh(const char* path) {
    const auto found = engine::ContentStore::Instance().Load<engine::Template>(path);
    if (!found) {
        engine::LogError(std::string("Gouge mesh template '") + path + "' is missing");
        return std::nullopt;
    }
    const engine::Object* root = found->Root();
    const engine::MeshFilter* filter = root != nullptr ? root->GetComponent<engine::MeshFilter>() : nullptr;
    const std::shared_ptr<engine::Mesh> mesh = filter != nullptr ? filter->SharedMesh() : nullptr;
    if (!mesh) {
        engine::LogError(std::string("Gouge mesh template '") + path + "' has no mesh");
        return std::nullopt;
    }
    if (!GougeRenderMesh::IsComplete(*mesh)) {
        engine::LogError(std::string("Gouge mesh template '") + path + "' lacks a normal or a UV for some vertex");
        return std::nullopt;
    }
    return GougeRenderMesh(*mesh);
}

// Indices of the vertices at exactly this z, by x ascending, and their places in a per-vertex table.
std::vector<int> EdgeSlots(const GougeRenderMesh& mesh, float z, int& count) {
    std::vector<int> edge;
    for (int i = 0; i < mesh.VertexCount(); ++i) {
        if (mesh.Verts[i].z == z) {
            edge.push_back(i);
        }
    }
    std::stable_sort(edge.begin(), edge.end(), [&mesh](int a, int b) { return mesh.Verts[a].x < mesh.Verts[b].x; });
    std::vector<int> slots(mesh.Verts.size(), NotOnEdge);
    for (std::size_t k = 0; k < edge.size(); ++k) {
        slots[edge[k]] = static_cast<int>(k);
    }
    count = static_cast<int>(edge.size());
    return slots;
}

std::optional<Edges> FindEdges(const GougeRenderMesh& mid, const GougeRenderMesh& end) {
    Edges edges;
    bool fit = true;
    const auto [midLow, midHigh] = std::minmax_element(mid.Verts.begin(), mid.Verts.end(),
                                                       [](Vector3 a, Vector3 b) { return a.z < b.z; });
    int bottomCount = 0;
    int topCount = 0;
    if (midLow != mid.Verts.end()) {
        edges.MidBottomSlot = EdgeSlots(mid, midLow->z, bottomCount);
        edges.MidTopSlot = EdgeSlots(mid, midHigh->z, topCount);
    }
    // A piece without length would have one edge for both ends and nothing to stitch to.
    if (bottomCount != topCount || bottomCount == 0 || midLow->z == midHigh->z) {
        engine::LogError("Bad mid section gouge mesh. Must have matching vertex counts along edges to be stitched");
        fit = false;
    }
    edges.NumEdgeVerts = bottomCount;

    const auto endHigh = std::max_element(end.Verts.begin(), end.Verts.end(),
                                          [](Vector3 a, Vector3 b) { return a.z < b.z; });
    int endCount = 0;
    if (endHigh != end.Verts.end()) {
        edges.EndEdgeSlot = EdgeSlots(end, endHigh->z, endCount);
    }
    if (endCount != edges.NumEdgeVerts) {
        engine::LogError(engine::Format(
            "Bad end section gouge mesh. Must have matching edge vertex count with mid section (end:{0} != mid:{1})",
            endCount, edges.NumEdgeVerts));
        fit = false;
    }
    if (!fit) {
        return std::nullopt;
    }
    edges.MidSectionIndexMap.resize(mid.Verts.size());
    edges.EndSectionIndexMap.resize(end.Verts.size());
    return edges;
}

Vector3 Place(const GougeSplineSample& sample, Vector3 v, float zSign) {
    const Vector3 scaled(sample.Scale.x * v.x, sample.Scale.y * v.y, zSign * sample.Scale.z * v.z);
    return sample.Position + sample.Rotation * scaled;
}

Vector3 PlaceNormal(const GougeSplineSample& sample, Vector3 n) {
    return sample.Flatten ? Vector3::Up : sample.Rotation * n;
}

void Append(GougeRenderMesh& mesh, Vector3 position, Vector3 normal, Vector2 uv) {
    mesh.Verts.push_back(position);
    mesh.Normals.push_back(normal);
    mesh.UVs.push_back(uv);
}

// A piece's edge vertex joins the open edge it lies on: the two become their average.
void Merge(GougeRenderMesh& mesh, std::uint32_t e, Vector3 position, Vector3 normal) {
    mesh.Verts[e] = (mesh.Verts[e] + position) * 0.5f;
    mesh.Normals[e] = (mesh.Normals[e] + normal) * 0.5f;
}

} // namespace

void GougeRender::LoadMeshes() {
    Shared& shared = State();
    if (shared.GougeMeshEnd) {
        engine::LogError("GougeRenderer meshes loaded twice");
        return;
    }
    shared.GougeMeshMid = LoadTemplateMesh(_gougeMidResourceName);
    shared.GougeMeshEnd = LoadTemplateMesh(_gougeEndResourceName);
    if (!engine::ContentStore::Instance().Load<engine::Material>(_gougeMaterialName)) {
        engine::LogError(std::string("Gouge material '") + _gougeMaterialName + "' is missing");
    }
    if (shared.GougeMeshMid && shared.GougeMeshEnd) {
        shared.Stitching = FindEdges(*shared.GougeMeshMid, *shared.GougeMeshEnd);
    }
}

bool GougeRender::MeshesLoaded() { return State().Stitching.has_value(); }

void GougeRender::OnCreate() {
    auto material = engine::ContentStore::Instance().Load<engine::Material>(_gougeMaterialName);
    GetObject().AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
    _engineMesh = GetObject().AddComponent<engine::MeshFilter>()->Mesh();
    _vertArray.resize(GougeRenderMesh::MaxVerts);
    _normalArray.resize(GougeRenderMesh::MaxVerts);
    _uvArray.resize(GougeRenderMesh::MaxVerts);
    _triArray.resize(GougeRenderMesh::MaxTrinagles);
}

void GougeRender::SetSpline(std::shared_ptr<GougeSpline> spline) {
    _spline = std::move(spline);
    _nextSampleToRender = 0;
    _hasEndPiece = false;
    _wasUsingFakeFirstPoint = _spline != nullptr && _spline->UsingFakeFirstPoint;
}

void GougeRender::OnFrame() {
    const std::optional<Edges>& stitching = State().Stitching;
    if (!_spline || !stitching || !_engineMesh) {
        return;
    }
    // Sized once, on the first frame with templates to stitch.
    const auto edge = static_cast<std::size_t>(stitching->NumEdgeVerts);
    if (_currentEdgeVerts.size() != edge) {
        _currentEdgeVerts.assign(edge, 0);
        _newEdgeVerts.assign(edge, 0);
    }
    const std::vector<GougeSplineSample>& samples = _spline->Samples();
    const int count = static_cast<int>(samples.size());
    if (count == 0 || _nextSampleToRender >= count) {
        return;
    }
    // The provisional first point was replaced, so every sample was made again.
    const bool rebuild = _wasUsingFakeFirstPoint && !_spline->UsingFakeFirstPoint;
    _wasUsingFakeFirstPoint = _spline->UsingFakeFirstPoint;
    ClaimStagingMesh(rebuild);
    if (_hasEndPiece) {
        RemoveEndPiece();
    }
    for (; _nextSampleToRender < count; ++_nextSampleToRender) {
        if (_nextSampleToRender == 0) {
            AddFirstEndPiece(samples[0]);
        } else {
            AddMidPiece(samples[static_cast<std::size_t>(_nextSampleToRender)]);
        }
    }
    AddLastEndPiece(_spline->EndSample());
    _hasEndPiece = true;
    ApplyMesh();
}

// Starts again from sample 0 when asked to or on the first frame. Otherwise, when another gouge
// has stitched in the staging mesh since, this gouge's mesh goes back in from its own arrays, as
// it was: a follow-on gouge's first frame may come before or after the last frame of the gouge
// it follows, and both must come out the same. Arrays that were cut to the budget cannot give it
// back whole, so that gouge starts again from sample 0.
void GougeRender::ClaimStagingMesh(bool rebuild) {
    Shared& shared = State();
    GougeRenderMesh& staging = shared.Staging;
    const bool owner = shared.StagingOwner == engine::Ref<GougeRender>(this);
    shared.StagingOwner = this;
    const bool wasCut = _stagedVerts > GougeRenderMesh::MaxVerts || _stagedTriangles > GougeRenderMesh::MaxTrinagles;
    if (_nextSampleToRender == 0 || rebuild || (!owner && wasCut)) {
        _hasEndPiece = false;
        _nextSampleToRender = 0;
        staging.Clear();
        return;
    }
    if (owner) {
        return;
    }
    const auto verts = static_cast<std::ptrdiff_t>(_stagedVerts);
    staging.Verts.assign(_vertArray.begin(), _vertArray.begin() + verts);
    staging.Normals.assign(_normalArray.begin(), _normalArray.begin() + verts);
    staging.UVs.assign(_uvArray.begin(), _uvArray.begin() + verts);
    staging.Triangles.assign(_triArray.begin(), _triArray.begin() + static_cast<std::ptrdiff_t>(_stagedTriangles));
}

void GougeRender::RemoveEndPiece() {
    Shared& shared = State();
    const GougeRenderMesh& end = *shared.GougeMeshEnd;
    GougeRenderMesh& staging = shared.Staging;
    const std::size_t verts = end.Verts.size() - static_cast<std::size_t>(shared.Stitching->NumEdgeVerts);
    const std::size_t indices = end.Triangles.size() - end.Triangles.size() % 3;
    staging.Verts.resize(staging.Verts.size() - verts);
    staging.Normals.resize(staging.Normals.size() - verts);
    staging.UVs.resize(staging.UVs.size() - verts);
    staging.Triangles.resize(staging.Triangles.size() - indices);
}

void GougeRender::AddFirstEndPiece(const GougeSplineSample& sample) {
    Shared& shared = State();
    const GougeRenderMesh& end = *shared.GougeMeshEnd;
    const Edges& edges = *shared.Stitching;
    GougeRenderMesh& staging = shared.Staging;
    const auto base = static_cast<std::uint32_t>(staging.Verts.size());
    for (std::size_t j = 0; j < end.Verts.size(); ++j) {
        Append(staging, Place(sample, end.Verts[j], 1), PlaceNormal(sample, end.Normals[j]), end.UVs[j]);
        if (const int slot = edges.EndEdgeSlot[j]; slot != NotOnEdge) {
            _currentEdgeVerts[static_cast<std::size_t>(slot)] = base + static_cast<std::uint32_t>(j);
        }
    }
    for (const std::uint32_t index : end.Triangles) {
        staging.Triangles.push_back(base + index);
    }
}

void GougeRender::AddMidPiece(const GougeSplineSample& sample) {
    Shared& shared = State();
    const GougeRenderMesh& mid = *shared.GougeMeshMid;
    Edges& edges = *shared.Stitching;
    GougeRenderMesh& staging = shared.Staging;
    for (std::size_t j = 0; j < mid.Verts.size(); ++j) {
        const Vector3 position = Place(sample, mid.Verts[j], 1);
        const Vector3 normal = PlaceNormal(sample, mid.Normals[j]);
        if (const int slot = edges.MidBottomSlot[j]; slot != NotOnEdge) {
            const std::uint32_t e = _currentEdgeVerts[static_cast<std::size_t>(slot)];
            Merge(staging, e, position, normal);
            edges.MidSectionIndexMap[j] = e;
            continue;
        }
        const auto m = static_cast<std::uint32_t>(staging.Verts.size());
        Append(staging, position, normal, mid.UVs[j]);
        edges.MidSectionIndexMap[j] = m;
        if (const int slot = edges.MidTopSlot[j]; slot != NotOnEdge) {
            _newEdgeVerts[static_cast<std::size_t>(slot)] = m;
        }
    }
    for (const std::uint32_t index : mid.Triangles) {
        staging.Triangles.push_back(edges.MidSectionIndexMap[index]);
    }
    std::copy(_newEdgeVerts.begin(), _newEdgeVerts.end(), _currentEdgeVerts.begin());
}

// Mirrored in z, so its cap closes the far end; its normals are turned but not mirrored.
void GougeRender::AddLastEndPiece(const GougeSplineSample& sample) {
    Shared& shared = State();
    const GougeRenderMesh& end = *shared.GougeMeshEnd;
    Edges& edges = *shared.Stitching;
    GougeRenderMesh& staging = shared.Staging;
    std::vector<std::uint32_t>& map = edges.EndSectionIndexMap;
    for (std::size_t j = 0; j < end.Verts.size(); ++j) {
        const Vector3 normal = PlaceNormal(sample, end.Normals[j]);
        if (const int slot = edges.EndEdgeSlot[j]; slot != NotOnEdge) {
            const std::uint32_t e = _currentEdgeVerts[static_cast<std::size_t>(slot)];
            Merge(staging, e, Place(sample, end.Verts[j], 1), normal);
            map[j] = e;
            continue;
        }
        map[j] = static_cast<std::uint32_t>(staging.Verts.size());
        Append(staging, Place(sample, end.Verts[j], -1), normal, end.UVs[j]);
    }
    // The mirror turns the triangles over, so their winding is reversed to keep them facing up.
    for (std::size_t i = 0; i + 2 < end.Triangles.size(); i += 3) {
        staging.Triangles.push_back(map[end.Triangles[i + 2]]);
        staging.Triangles.push_back(map[end.Triangles[i + 1]]);
        staging.Triangles.push_back(map[end.Triangles[i]]);
    }
}

// A gouge that outgrows the budget keeps its first vertices and the triangles among them: a
// triangle reaching a vertex that was cut off would make the engine refuse the whole set.
void GougeRender::ApplyMesh() {
    Shared& shared = State();
    const GougeRenderMesh& staging = shared.Staging;
    _stagedVerts = staging.VertexCount();
    _stagedTriangles = staging.TriangleCount();
    if (_stagedVerts > GougeRenderMesh::MaxVerts && !shared.VertsWarned) {
        engine::LogWarning("Incomplete Gouge due to not enough verts");
        shared.VertsWarned = true;
    }
    if (_stagedTriangles > GougeRenderMesh::MaxTrinagles && !shared.TrisWarned) {
        engine::LogWarning("Incomplete Gouge due to not enough tris");
        shared.TrisWarned = true;
    }
    const auto verts = static_cast<std::ptrdiff_t>(std::min(_stagedVerts, GougeRenderMesh::MaxVerts));
    std::copy(staging.Verts.begin(), staging.Verts.begin() + verts, _vertArray.begin());
    std::copy(staging.Normals.begin(), staging.Normals.begin() + verts, _normalArray.begin());
    std::copy(staging.UVs.begin(), staging.UVs.begin() + verts, _uvArray.begin());

    const auto limit = static_cast<std::uint32_t>(verts);
    const std::size_t indices = std::min(staging.Triangles.size(), static_cast<std::size_t>(GougeRenderMesh::MaxTrinagles));
    std::size_t written = 0;
    for (std::size_t i = 0; i + 2 < indices; i += 3) {
        const std::uint32_t a = staging.Triangles[i];
        const std::uint32_t b = staging.Triangles[i + 1];
        const std::uint32_t c = staging.Triangles[i + 2];
        if (a >= limit || b >= limit || c >= limit) {
            continue;
        }
        _triArray[written++] = a;
        _triArray[written++] = b;
        _triArray[written++] = c;
    }
    // Triangles left from a longer set before would draw stale geometry: they become empty ones.
    const auto applied = static_cast<std::size_t>(_appliedTriangles);
    if (written < applied) {
        std::fill(_triArray.begin() + static_cast<std::ptrdiff_t>(written),
                  _triArray.begin() + static_cast<std::ptrdiff_t>(applied), 0u);
    }
    _appliedTriangles = static_cast<int>(written);

    _engineMesh->SetVertices(_vertArray);
    _engineMesh->SetNormals(_normalArray);
    _engineMesh->SetUvs(_uvArray);
    _engineMesh->SetTriangles(_triArray);
    _engineMesh->SetBounds(FixedBounds);
}

void GougeRender::Fade(float normalisedDieTime) {
    if (!_engineMesh) {
        return;
    }
    const float s = normalisedDieTime * normalisedDieTime;
    for (Vector3& normal : _normalArray) {
        normal = Vector3::Up * s + normal * (1 - s);
    }
    _engineMesh->SetNormals(_normalArray);
}

} // namespace squelbo
