#pragma once

#include "engine/render/Mesh.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The compact twin of a mesh file (*.mesh.bin, written by the art generator beside the JSON), read
// without parsing text. Little-endian 32-bit words: "SQMB", version 1, the JSON twin's size in
// bytes, vertex count, index count, parts (bit 0 normals, 1 uvs, 2 colours, 3 bounds), a checksum
// of what follows; then positions, normals, uvs, colours (r g b a), indices and bounds (centre,
// size), each only when its part is present. The generator writes bounds in every twin; a twin
// without them has them grown over its vertices here.
class MeshBinary {
public:
    // Null with `error` saying why when the bytes are damaged, of another version, or made from a
    // JSON twin of another size (edited since), so the caller can read the JSON instead.
    static std::shared_ptr<Mesh> Read(std::string_view bytes, std::uint64_t jsonBytes, const std::string& itemPath,
                                      std::string& error);
};

} // namespace engine
