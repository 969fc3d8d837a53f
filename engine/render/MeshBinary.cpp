/*
 * Turns the bytes of a mesh binary into a Mesh, or into a reason why not. Read copies out the
 * header, has CheckHeader compare the size it implies with the real one, and then checks the
 * payload's checksum. Only after that does Take cut the arrays off the front of the payload, one
 * after another in file order, without length checks of its own.
 */
#include "engine/render/MeshBinary.h"

#include <bit>
#include <cstring>
#include <span>
#include <type_traits>
#include <vector>

namespace engine {
namespace {

static_assert(std::endian::native == std::endian::little, "the mesh form is read in place as little-endian words");
static_assert(sizeof(Vector3) == 12 && sizeof(Vector2) == 8 && sizeof(Colour) == 16, "mesh values are packed floats");
static_assert(std::is_trivially_copyable_v<Vector3> && std::is_trivially_copyable_v<Vector2> &&
              std::is_trivially_copyable_v<Colour>);

// Raise this whenever the layout changes: CheckHeader refuses any other number, and the caller can
// then fall back on the JSON.
constexpr std::uint32_t Version = 1;
constexpr std::size_t HeaderWords = 7;
constexpr std::uint32_t HasNormals = 1;
constexpr std::uint32_t HasUvs = 2;
constexpr std::uint32_t HasColours = 4;
constexpr std::uint32_t HasBounds = 8;
// A bit outside this mask is refused, because its data would have a length PayloadWords can't
// count.
constexpr std::uint32_t KnownParts = HasNormals | HasUvs | HasColours | HasBounds;

struct Header {
    char Magic[4];
    std::uint32_t Version;
    std::uint32_t JsonBytes;
    std::uint32_t VertexCount;
    std::uint32_t IndexCount;
    std::uint32_t Parts;
    std::uint32_t Checksum;
};
// The header is filled by a plain memcpy, so padding or an extra field would shift everything
// after it.
static_assert(sizeof(Header) == HeaderWords * 4);

// Works on whole words and depends on their order, wrapping at 32 bits. Up to three bytes at the
// end would go unread, but Read gets here only once the size is known to be a multiple of 4.
std::uint32_t Checksum(std::string_view words) {
    std::uint32_t hash = 2166136261u;
    for (std::size_t at = 0; at + 4 <= words.size(); at += 4) {
        std::uint32_t word = 0;
        std::memcpy(&word, words.data() + at, 4);
        hash = (hash ^ word) * 16777619u;
    }
    return hash;
}

// Counted in 64 bits so that huge counts in a damaged header can't wrap round to a believable
// size. Four vertices with normals, uvs and bounds and six indices take 12 + 6 + 12 + 8 + 6 = 44
// words; with the header that is 51 words, or 204 bytes.
std::uint64_t PayloadWords(const Header& header) {
    const std::uint64_t n = header.VertexCount;
    std::uint64_t words = 3 * n + header.IndexCount;
    words += (header.Parts & HasNormals) != 0 ? 3 * n : 0;
    words += (header.Parts & HasUvs) != 0 ? 2 * n : 0;
    words += (header.Parts & HasColours) != 0 ? 4 * n : 0;
    words += (header.Parts & HasBounds) != 0 ? 6 : 0;
    return words;
}

// Copies the next `count` values out of the payload; a part left out gives none.
template <class T>
std::vector<T> Take(std::string_view& payload, std::size_t count) {
    std::vector<T> values(count);
    // An empty vector's data() may be null, which memcpy must not be given even for no bytes.
    if (count == 0) {
        return values;
    }
    std::memcpy(values.data(), payload.data(), count * sizeof(T));
    payload.remove_prefix(count * sizeof(T));
    return values;
}

// Returns an empty string when the header is good. The magic and version come first, as the other
// fields have their meaning only in this version.
std::string CheckHeader(const Header& header, std::size_t size, std::uint64_t jsonBytes) {
    if (std::memcmp(header.Magic, "SQMB", 4) != 0) {
        return "not a mesh binary";
    }
    if (header.Version != Version) {
        return "version " + std::to_string(header.Version) + ", this game reads " + std::to_string(Version);
    }
    if (header.JsonBytes != jsonBytes) {
        return "made from a JSON of " + std::to_string(header.JsonBytes) + " bytes, which now has " +
               std::to_string(jsonBytes);
    }
    if ((header.Parts & ~KnownParts) != 0 || header.IndexCount % 3 != 0) {
        return "damaged header";
    }
    const std::uint64_t wanted = (HeaderWords + PayloadWords(header)) * 4;
    if (wanted != size) {
        return std::to_string(size) + " bytes where its header needs " + std::to_string(wanted);
    }
    return {};
}

} // namespace

std::shared_ptr<Mesh> MeshBinary::Read(std::string_view bytes, std::uint64_t jsonBytes, const std::string& itemPath,
                                       std::string& error) {
    Header header{};
    if (bytes.size() < sizeof(Header)) {
        error = "too short for a mesh binary";
        return nullptr;
    }
    std::memcpy(&header, bytes.data(), sizeof(Header));
    error = CheckHeader(header, bytes.size(), jsonBytes);
    if (!error.empty()) {
        return nullptr;
    }
    std::string_view payload = bytes.substr(sizeof(Header));
    if (Checksum(payload) != header.Checksum) {
        error = "damaged (its checksum does not match)";
        return nullptr;
    }
    const std::size_t n = header.VertexCount;
    // These calls must stay in the order of the file, since each one moves the payload on to the
    // next part.
    const auto vertices = Take<Vector3>(payload, n);
    const auto normals = Take<Vector3>(payload, (header.Parts & HasNormals) != 0 ? n : 0);
    const auto uvs = Take<Vector2>(payload, (header.Parts & HasUvs) != 0 ? n : 0);
    const auto colours = Take<Colour>(payload, (header.Parts & HasColours) != 0 ? n : 0);
    const auto triangles = Take<std::uint32_t>(payload, header.IndexCount);
    // Checked here as well as in SetTriangles, which would only log and return false, leaving the
    // caller with a mesh without triangles instead of an error.
    for (const std::uint32_t index : triangles) {
        if (index >= n) {
            error = "triangle index " + std::to_string(index) + " is out of range (" + std::to_string(n) + " vertices)";
            return nullptr;
        }
    }
    auto mesh = std::make_shared<Mesh>(itemPath);
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals);
    mesh->SetUvs(uvs);
    mesh->SetColours(colours);
    mesh->SetTriangles(triangles);
    // The generator writes every twin's bounds, so only an older twin has its vertices walked.
    if ((header.Parts & HasBounds) != 0) {
        const auto bounds = Take<Vector3>(payload, 2);
        mesh->SetBounds(Bounds(bounds[0], bounds[1]));
    } else {
        mesh->RecalculateBounds();
    }
    return mesh;
}

} // namespace engine
