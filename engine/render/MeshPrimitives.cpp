/*
 * Builds simple meshes in code and finds them by name, in any letter case. Each Make function adds
 * grids or rings to a Builder, whose Finish turns the gathered arrays into a Mesh with bounds.
 * Create makes a new mesh on every call, while Get keeps the first one made under a name and
 * shares it, so a change to a mesh from Get is seen by everyone holding it.
 */
#include "engine/render/MeshPrimitives.h"

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/math/Mathf.h"

#include <cctype>
#include <cstdint>
#include <map>
#include <string>

namespace engine {
namespace {

// Gathers vertices and triangles for one mesh. The three vertex arrays grow together in Add, so
// they stay equally long, and a shape may be made of several AddGrid or AddRings calls, each
// numbering its triangles from the vertices already there.
struct Builder {
    std::vector<Vector3> Vertices;
    std::vector<Vector3> Normals;
    std::vector<Vector2> Uvs;
    std::vector<std::uint32_t> Triangles;

    std::uint32_t Add(Vector3 position, Vector3 normal, Vector2 uv) {
        Vertices.push_back(position);
        Normals.push_back(normal);
        Uvs.push_back(uv);
        return static_cast<std::uint32_t>(Vertices.size() - 1);
    }

    // A flat grid facing `normal`, with `up` as seen by a viewer in front of it. The viewer's
    // right is Cross(up, forward) in a left-handed frame, and forward is -normal.
    void AddGrid(Vector3 center, Vector3 normal, Vector3 up, float width, float height, int cellsX, int cellsY) {
        // Has length 1 only when normal and up are unit vectors at right angles; otherwise the
        // grid would come out narrower than width.
        const Vector3 right = Vector3::Cross(up, -normal);
        const std::uint32_t first = static_cast<std::uint32_t>(Vertices.size());
        // Inclusive, as a row of cells has one more vertex than cells: the plane's 10 by 10 cells
        // take 11 * 11 = 121 vertices and give 200 triangles. Both cell counts must be at least 1,
        // because they are divided by.
        for (int y = 0; y <= cellsY; ++y) {
            for (int x = 0; x <= cellsX; ++x) {
                const float u = static_cast<float>(x) / static_cast<float>(cellsX);
                const float v = static_cast<float>(y) / static_cast<float>(cellsY);
                Add(center + right * ((u - 0.5f) * width) + up * ((v - 0.5f) * height), normal, {u, v});
            }
        }
        // Rows are cellsX + 1 vertices long, so with 10 cells across, at(2, 1) is first + 11 + 2.
        const auto at = [first, cellsX](int x, int y) {
            return first + static_cast<std::uint32_t>(y * (cellsX + 1) + x);
        };
        for (int y = 0; y < cellsY; ++y) {
            for (int x = 0; x < cellsX; ++x) {
                // Bottom-left, top-left, top-right, then top-right, bottom-right, bottom-left:
                // clockwise on the viewer's screen.
                Triangles.insert(Triangles.end(), {at(x, y), at(x, y + 1), at(x + 1, y + 1)});
                Triangles.insert(Triangles.end(), {at(x + 1, y + 1), at(x + 1, y), at(x, y)});
            }
        }
    }

    struct Ring {
        float Theta; // from the top pole
        float OffsetY;
    };

    // Rings of latitude from the top down, joined into quads; the pole triangles that would have
    // no area are left out.
    void AddRings(const std::vector<Ring>& rings, float radius, int segments, float totalHeight) {
        const std::uint32_t first = static_cast<std::uint32_t>(Vertices.size());
        for (const Ring& ring : rings) {
            // The last vertex of a ring lies where the first does but has u = 1 instead of 0.
            // Sharing one vertex would squeeze the whole texture backwards into the last segment.
            for (int j = 0; j <= segments; ++j) {
                const float phi = 2 * PI * static_cast<float>(j) / static_cast<float>(segments);
                const Vector3 normal(std::sin(ring.Theta) * std::cos(phi), std::cos(ring.Theta),
                                     std::sin(ring.Theta) * std::sin(phi));
                // The offset is added after scaling, so it moves the ring without bending its
                // normals. The v coordinate is 0 at the bottom and 1 at the top when totalHeight
                // is the shape's full height centred on zero: for the capsule, y = 1 gives 0.5 + 1
                // / 2 = 1.
                const Vector3 position = normal * radius + Vector3(0, ring.OffsetY, 0);
                Add(position, normal, {static_cast<float>(j) / static_cast<float>(segments), 0.5f + position.y / totalHeight});
            }
        }
        const auto at = [first, segments](std::size_t i, int j) {
            return first + static_cast<std::uint32_t>(i * static_cast<std::size_t>(segments + 1) + static_cast<std::size_t>(j));
        };
        for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
            // All of a pole ring's vertices share one point. At the top that flattens the first
            // triangle of each quad, at the bottom the second, so one of the two is skipped. The
            // sphere has 16 bands of 24 quads, 768 triangles, less 24 at each pole, which leaves
            // 720.
            const bool topPole = rings[i].Theta <= 0;
            const bool bottomPole = rings[i + 1].Theta >= PI;
            for (int j = 0; j < segments; ++j) {
                // Seen from outside, +j runs to the right and +i downwards.
                if (!topPole) {
                    Triangles.insert(Triangles.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1)});
                }
                if (!bottomPole) {
                    Triangles.insert(Triangles.end(), {at(i + 1, j + 1), at(i + 1, j), at(i, j)});
                }
            }
        }
    }

    // Copies the arrays, so the builder is unchanged. Vertices must be set before triangles, or
    // SetTriangles would find every index out of range.
    std::shared_ptr<Mesh> Finish(std::string path) const {
        auto mesh = std::make_shared<Mesh>(std::move(path));
        mesh->SetVertices(Vertices);
        mesh->SetNormals(Normals);
        mesh->SetUvs(Uvs);
        mesh->SetTriangles(Triangles);
        mesh->RecalculateBounds();
        return mesh;
    }
};

constexpr int SphereRings = 16;
constexpr int SphereSegments = 24;

std::shared_ptr<Mesh> MakeQuad() {
    Builder builder;
    builder.AddGrid(Vector3::Zero, Vector3::Forward, Vector3::Up, 1, 1, 1, 1);
    return builder.Finish("Primitives/Quad");
}

std::shared_ptr<Mesh> MakePlane() {
    Builder builder;
    builder.AddGrid(Vector3::Zero, Vector3::Up, Vector3::Forward, 10, 10, 10, 10);
    return builder.Finish("Primitives/Plane");
}

// A cube of side 1 around the origin. Every face has four vertices of its own, 24 in all, since a
// corner shared by three faces could hold only one normal and the edges would look rounded.
std::shared_ptr<Mesh> MakeBox() {
    Builder builder;
    const struct {
        Vector3 Normal;
        Vector3 Up;
    } faces[] = {{Vector3::Forward, Vector3::Up}, {Vector3::Back, Vector3::Up},      {Vector3::Right, Vector3::Up},
                 {Vector3::Left, Vector3::Up},    {Vector3::Up, Vector3::Forward},   {Vector3::Down, Vector3::Forward}};
    for (const auto& face : faces) {
        builder.AddGrid(face.Normal * 0.5f, face.Normal, face.Up, 1, 1, 1, 1);
    }
    return builder.Finish("Primitives/Box");
}

std::shared_ptr<Mesh> MakeSphere() {
    std::vector<Builder::Ring> rings;
    // Inclusive, to have a ring at both poles: 17 rings make 16 bands.
    for (int i = 0; i <= SphereRings; ++i) {
        rings.push_back({PI * static_cast<float>(i) / SphereRings, 0});
    }
    rings.back().Theta = PI; // exactly, so the pole is recognised
    Builder builder;
    builder.AddRings(rings, 0.5f, SphereSegments, 1);
    return builder.Finish("Primitives/Sphere");
}

// Two half spheres of radius 0.5 moved up and down by 0.5, for a total height of 2.
std::shared_ptr<Mesh> MakeCapsule() {
    constexpr int capRings = SphereRings / 2;
    std::vector<Builder::Ring> rings;
    for (int i = 0; i <= capRings; ++i) {
        rings.push_back({0.5f * PI * static_cast<float>(i) / capRings, 0.5f});
    }
    // Starts at the equator again, where the upper half ended. The two equator rings differ only
    // in height, 0.5 and -0.5, and the band AddRings lays between them is the straight side.
    for (int i = 0; i <= capRings; ++i) {
        rings.push_back({0.5f * PI + 0.5f * PI * static_cast<float>(i) / capRings, -0.5f});
    }
    // A sum that rounded to just under PI would fail the pole test in AddRings and add triangles
    // without area.
    rings.back().Theta = PI;
    Builder builder;
    builder.AddRings(rings, 0.5f, SphereSegments, 2);
    return builder.Finish("Primitives/Capsule");
}

std::string Lower(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) {
        // The cast matters because tolower is undefined for a negative char, which a non-ASCII
        // byte can be.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

std::map<std::string, std::shared_ptr<Mesh>>& Cache() {
    static std::map<std::string, std::shared_ptr<Mesh>> cache;
    // Set up on the first call, with a function that empties the map. Clearing drops only the
    // cache's references, so a mesh still held elsewhere lives on.
    static StaticResetFunction reset([] { Cache().clear(); });
    return cache;
}

} // namespace

// These must match the branches in Create: a new shape needs both a name here, in lower case, and
// a branch there.
const std::vector<std::string_view>& MeshPrimitives::Names() {
    static const std::vector<std::string_view> names{"quad", "plane", "box", "sphere", "capsule"};
    return names;
}

std::shared_ptr<Mesh> MeshPrimitives::Create(std::string_view name) {
    const std::string lower = Lower(name);
    if (lower == "quad") {
        return MakeQuad();
    }
    if (lower == "plane") {
        return MakePlane();
    }
    if (lower == "box") {
        return MakeBox();
    }
    if (lower == "sphere") {
        return MakeSphere();
    }
    if (lower == "capsule") {
        return MakeCapsule();
    }
    LogError("No mesh primitive named '" + std::string(name) + "'");
    return nullptr;
}

std::shared_ptr<Mesh> MeshPrimitives::Get(std::string_view name) {
    // The key is the lowered name, so "Box" and "box" share one mesh.
    const std::string lower = Lower(name);
    auto& cache = Cache();
    if (const auto found = cache.find(lower); found != cache.end()) {
        return found->second;
    }
    std::shared_ptr<Mesh> made = Create(name);
    // A failure isn't stored, so an unknown name is looked up and logged again each time.
    if (made != nullptr) {
        cache.emplace(lower, made);
    }
    return made;
}

} // namespace engine
