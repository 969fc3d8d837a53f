/*
 * Loads a mesh from its binary twin if it can and otherwise from the JSON text. Parse sets the
 * vertices first, because the other per-vertex lists are measured against their count and triangle
 * indices are checked against it. Text that isn't a JSON object, or a malformed vertex list, gives
 * null; a fault in normals, uvs, colours, triangles or a bounds vector is logged and costs only
 * that part.
 */
#include "engine/render/MeshFile.h"

#include "engine/core/Log.h"
#include "engine/render/MeshBinary.h"
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

namespace engine {
namespace {

// Each element an array of N numbers (a colour's alpha may be left out).
template <std::size_t N>
std::optional<std::vector<std::array<float, N>>> ReadTuples(const nlohmann::json& file, const char* key,
                                                            std::size_t minSize, const std::string& fileName) {
    const nlohmann::json* list = Json::Find(file, key);
    // An absent list is an empty one, not a failure; nullopt is kept for a list that is there but
    // malformed. A file without vertices therefore still gives a mesh, an empty one.
    if (list == nullptr) {
        return std::vector<std::array<float, N>>();
    }
    if (!list->is_array()) {
        LogError(fileName + ": \"" + key + "\" is not a list");
        return std::nullopt;
    }
    std::vector<std::array<float, N>> tuples;
    tuples.reserve(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& element = (*list)[i];
        // One bad element rejects the whole list, since skipping it would shift every later entry
        // onto the wrong vertex.
        if (!element.is_array() || element.size() < minSize || element.size() > N) {
            LogError(fileName + ": " + key + "[" + std::to_string(i) + "] needs " + std::to_string(N) + " numbers");
            return std::nullopt;
        }
        std::array<float, N> tuple{};
        // Fills in what a short element leaves out, so the colour [1, 0, 0] becomes (1, 0, 0, 1),
        // which is opaque. Where minSize equals N every slot is overwritten.
        tuple.fill(1.0f);
        for (std::size_t j = 0; j < element.size(); ++j) {
            if (!element[j].is_number()) {
                LogError(fileName + ": " + key + "[" + std::to_string(i) + "] needs " + std::to_string(N) + " numbers");
                return std::nullopt;
            }
            tuple[j] = element[j].get<float>();
        }
        tuples.push_back(tuple);
    }
    return tuples;
}

// Takes exactly three numbers and, unlike ReadTuples, logs nothing: the caller has one message for
// a missing and a malformed vector.
std::optional<Vector3> ReadVector(const nlohmann::json& value) {
    if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() || !value[2].is_number()) {
        return std::nullopt;
    }
    return Vector3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
}

std::vector<Vector3> ToVectors(const std::vector<std::array<float, 3>>& tuples) {
    std::vector<Vector3> vectors;
    vectors.reserve(tuples.size());
    for (const auto& t : tuples) {
        vectors.emplace_back(t[0], t[1], t[2]);
    }
    return vectors;
}

// A per-vertex array of the wrong length is dropped rather than trusted by the backend.
template <class T>
bool MatchesVertices(const std::vector<T>& values, std::size_t vertexCount, const char* key, const std::string& fileName) {
    // Empty passes because these lists are optional; setting an empty one leaves the mesh without
    // that part.
    if (values.empty() || values.size() == vertexCount) {
        return true;
    }
    LogError(fileName + ": " + key + " has " + std::to_string(values.size()) + " entries for " +
             std::to_string(vertexCount) + " vertices; ignored");
    return false;
}

// Needs the mesh's vertices already set, as it checks against VertexCount. Every early return
// leaves the mesh without triangles but otherwise usable.
void ReadTriangles(Mesh& mesh, const nlohmann::json& file, const std::string& fileName) {
    const nlohmann::json* list = Json::Find(file, "triangles");
    if (list == nullptr) {
        return;
    }
    if (!list->is_array()) {
        LogError(fileName + ": \"triangles\" is not a list");
        return;
    }
    if (list->size() % 3 != 0) {
        LogError(fileName + ": triangles: " + std::to_string(list->size()) + " indices is not a whole number of triangles");
        return;
    }
    std::vector<std::uint32_t> indices;
    indices.reserve(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& index = (*list)[i];
        // The test is made on the 64-bit value, before narrowing: 4294967296 cast straight to 32
        // bits would become 0 and pass as a real vertex. A number written as 1.0 is refused too,
        // as it isn't an integer in the JSON.
        if (!index.is_number_integer() || index.get<std::int64_t>() < 0 ||
            index.get<std::int64_t>() >= static_cast<std::int64_t>(mesh.VertexCount())) {
            LogError(fileName + ": triangles[" + std::to_string(i) + "] = " + index.dump() + " is out of range (" +
                     std::to_string(mesh.VertexCount()) + " vertices); triangles skipped");
            return;
        }
        indices.push_back(static_cast<std::uint32_t>(index.get<std::int64_t>()));
    }
    mesh.SetTriangles(indices);
}

// The twin beside "X.mesh.json" is "X.mesh.bin"; without a usable one the JSON is read, so a
// content folder of hand-written meshes still works.
std::shared_ptr<Mesh> LoadBinary(const std::string& filePath, const std::string& itemPath) {
    // Cuts the last five characters without looking at them, so the path must end in ".json":
    // "cube.mesh.json" becomes "cube.mesh" and then "cube.mesh.bin".
    const std::string binaryPath = filePath.substr(0, filePath.size() - std::string_view(".json").size()) + ".bin";
    const std::string name = itemPath + ".mesh.bin";
    const ReadResult bytes = Files::ReadAll(binaryPath);
    if (!bytes) {
        LogWarning(name + ": missing, so the mesh is read from its JSON");
        return nullptr;
    }
    // With an error code, file_size reports a failure here instead of throwing.
    std::error_code failed;
    const std::uintmax_t jsonBytes = std::filesystem::file_size(filePath, failed);
    std::string error;
    // When the size can't be had, 0 is passed, which doesn't match a twin made from a JSON with
    // anything in it, so the twin is turned down and the JSON is tried.
    std::shared_ptr<Mesh> mesh = MeshBinary::Read(bytes.Bytes, failed ? 0 : jsonBytes, itemPath, error);
    if (!mesh) {
        LogError(name + ": " + error + "; the mesh is read from its JSON");
    }
    return mesh;
}

} // namespace

std::shared_ptr<Asset> MeshFile::Load(const std::string& filePath, const std::string& itemPath) {
    // LoadBinary has already logged why it gave null, so nothing more is said before going on to
    // the JSON.
    if (std::shared_ptr<Mesh> mesh = LoadBinary(filePath, itemPath)) {
        return mesh;
    }
    // Binary mode hands the parser the file's bytes without line ending translation.
    std::ifstream in(filePath, std::ios::binary);
    if (!in) {
        LogError(itemPath + ".mesh.json: couldn't be read");
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), itemPath, itemPath + ".mesh.json");
}

std::shared_ptr<Mesh> MeshFile::Parse(std::string_view text, const std::string& itemPath, const std::string& fileName) {
    const std::optional<nlohmann::json> file = Json::Parse(text);
    if (!file || !file->is_object()) {
        LogError(fileName + ": not a JSON object");
        return nullptr;
    }
    // The only list whose failure rejects the file, since the rest of the mesh is checked against
    // it.
    const auto vertices = ReadTuples<3>(*file, "vertices", 3, fileName);
    if (!vertices) {
        return nullptr;
    }
    auto mesh = std::make_shared<Mesh>(itemPath);
    mesh->SetVertices(ToVectors(*vertices));
    const std::size_t count = vertices->size();
    // A malformed list and one of the wrong length end the same way: logged, with the mesh left
    // without normals. They are not worked out from the triangles here.
    if (const auto normals = ReadTuples<3>(*file, "normals", 3, fileName);
        normals && MatchesVertices(*normals, count, "normals", fileName)) {
        mesh->SetNormals(ToVectors(*normals));
    }
    if (const auto uvs = ReadTuples<2>(*file, "uvs", 2, fileName); uvs && MatchesVertices(*uvs, count, "uvs", fileName)) {
        std::vector<Vector2> values;
        for (const auto& uv : *uvs) {
            values.emplace_back(uv[0], uv[1]);
        }
        mesh->SetUvs(values);
    }
    // The smallest size is 3, so colours may be [r, g, b] or [r, g, b, a], even mixed in one list.
    if (const auto colours = ReadTuples<4>(*file, "colours", 3, fileName);
        colours && MatchesVertices(*colours, count, "colours", fileName)) {
        std::vector<Colour> values;
        for (const auto& c : *colours) {
            values.emplace_back(c[0], c[1], c[2], c[3]);
        }
        mesh->SetColours(values);
    }
    ReadTriangles(*mesh, *file, fileName);
    // Done before looking for "bounds", so there is a computed value to keep when the file has
    // none or its vectors are malformed.
    mesh->RecalculateBounds();
    if (const nlohmann::json* bounds = Json::Find(*file, "bounds")) {
        const nlohmann::json* center = Json::Find(*bounds, "center");
        const nlohmann::json* size = Json::Find(*bounds, "size");
        const std::optional<Vector3> c = center ? ReadVector(*center) : std::nullopt;
        const std::optional<Vector3> s = size ? ReadVector(*size) : std::nullopt;
        // Both are needed; a good center with a bad size is not combined with the computed bounds.
        if (c && s) {
            mesh->SetBounds(Bounds(*c, *s));
        } else {
            LogError(fileName + ": bounds needs \"center\" and \"size\" as [x, y, z]; computed instead");
        }
    }
    return mesh;
}

} // namespace engine
