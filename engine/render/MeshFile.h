#pragma once

#include "engine/render/Mesh.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Meshes as content: *.mesh.json {"vertices": [[x, y, z]...], "normals": [...], "uvs": [[u, v]...],
// "colours": [[r, g, b, a]...], "triangles": [i...], "bounds": {"center": [...], "size": [...]}}.
// Without "bounds" they are computed from the vertices. A compact twin beside the file
// (*.mesh.bin, see MeshBinary) is read instead when it is sound; a missing one is warned of and a
// bad one is an error, and either way the JSON is read.
class MeshFile {
public:
    static std::shared_ptr<Asset> Load(const std::string& filePath, const std::string& itemPath);
    // Null when the file as a whole is rejected; a bad array is logged and left empty.
    static std::shared_ptr<Mesh> Parse(std::string_view text, const std::string& itemPath, const std::string& fileName);
};

} // namespace engine
