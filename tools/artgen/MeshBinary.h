#pragma once

#include <string>

namespace artgen {

// The compact form of a mesh file that the engine loads before its JSON twin ("*.mesh.bin"), so
// a start reads floats instead of parsing text. Little-endian, in 32-bit words:
//   "SQMB", version 1, the JSON twin's size in bytes, vertex count, index count, parts (bit 0
//   normals, 1 uvs, 2 colours, 3 bounds), the checksum of the words that follow;
//   then positions (x y z), normals (x y z), uvs (u v), colours (r g b a), indices, bounds
//   (centre, size), each present only when its part is.
// The values are read back from the JSON text exactly as the engine's JSON reader reads them, so
// both forms give the same mesh to the bit. Bounds are always written: the JSON's own, or the box
// the engine would grow over the vertices, so the loader need not walk them.
class MeshBinary {
public:
    // Throws when the text is not a mesh file the engine would take whole.
    static std::string FromJson(const std::string& jsonText);
};

} // namespace artgen
