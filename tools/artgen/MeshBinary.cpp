/*
 * Turns a mesh's JSON text into a compact binary twin. FromJson collects all data as 32-bit words,
 * checking counts and indices on the way, and puts a header in front once the totals, the part
 * flags and the checksum are known. The order in which words are added is the file's layout:
 * vertices, normals, uvs, colours, triangle indices, bounds.
 */
#include "MeshBinary.h"

#include <nlohmann/json.hpp>

#include <bit>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace artgen {
namespace {

constexpr std::uint32_t Version = 1;
// Each flag is its own bit so that they can be combined: normals with bounds give 9.
constexpr std::uint32_t HasNormals = 1;
constexpr std::uint32_t HasUvs = 2;
constexpr std::uint32_t HasColours = 4;
constexpr std::uint32_t HasBounds = 8;

// Writes the lowest byte first by shifting, whatever the machine's own byte order: 0x01020304
// becomes 04 03 02 01.
void PutWord(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xff);
    }
}

// Each element a list of `width` numbers; a colour's missing alpha is opaque, as the engine reads it.
void PutTuples(std::vector<std::uint32_t>& words, const nlohmann::json& list, std::size_t width, std::size_t count,
               const char* key) {
    if (!list.is_array() || list.size() != count) {
        throw std::logic_error(std::string("mesh ") + key + " do not match the vertices");
    }
    for (const nlohmann::json& element : list) {
        for (std::size_t i = 0; i < width; ++i) {
            // Numbers beyond `width` are ignored. A colour of three numbers gets 1 as its fourth.
            const float value = i < element.size() ? element[i].get<float>() : 1.0f;
            // Keeps the float's exact bits, so that floats and indices can share one list of
            // words.
            words.push_back(std::bit_cast<std::uint32_t>(value));
        }
    }
}

// The box the engine would grow over the vertices, step by step in floats as its loader does, so
// a twin's bounds are those of its JSON to the bit; written as centre and size.
void PutGrownBounds(std::vector<std::uint32_t>& words, std::size_t count) {
    struct Box {
        float Centre[3];
        float Extents[3];
    } box{};
    // Takes the vertices from the first count * 3 words, so they must have been put there before
    // anything else. For x values 0, 4 and 10 the centre and extent go from 0, 0 to 2, 2 and then
    // 5, 5. Replacing this by a plain minimum and maximum could round differently.
    for (std::size_t v = 0; v < count; ++v) {
        for (std::size_t axis = 0; axis < 3; ++axis) {
            const float value = std::bit_cast<float>(words[v * 3 + axis]);
            // The engine starts at the first vertex and then takes in every vertex, the first again.
            if (v == 0) {
                box.Centre[axis] = value;
            }
            const float low = box.Centre[axis] - box.Extents[axis];
            const float high = box.Centre[axis] + box.Extents[axis];
            const float min = low < value ? low : value;
            const float max = high > value ? high : value;
            box.Extents[axis] = (max - min) * 0.5f;
            box.Centre[axis] = min + box.Extents[axis];
        }
    }
    for (const float value : box.Centre) {
        words.push_back(std::bit_cast<std::uint32_t>(value));
    }
    for (const float value : box.Extents) {
        // Extents are half sizes, so they are doubled for the file.
        words.push_back(std::bit_cast<std::uint32_t>(value * 2.0f));
    }
}

std::uint32_t Checksum(const std::vector<std::uint32_t>& words) {
    std::uint32_t hash = 2166136261u;
    for (const std::uint32_t word : words) {
        // In the manner of FNV-1a, but over whole words, not bytes. Overflow wraps as unsigned
        // arithmetic does, and the order of the words matters.
        hash = (hash ^ word) * 16777619u;
    }
    return hash;
}

} // namespace

std::string MeshBinary::FromJson(const std::string& jsonText) {
    const nlohmann::json file = nlohmann::json::parse(jsonText);
    const nlohmann::json& vertices = file.at("vertices");
    const std::size_t count = vertices.size();
    std::vector<std::uint32_t> words;
    std::uint32_t parts = 0;
    PutTuples(words, vertices, 3, count, "vertices");
    // The order of this table fixes the order of the optional blocks; changing it changes the
    // format.
    const std::pair<const char*, std::pair<std::uint32_t, std::size_t>> optional[] = {
        {"normals", {HasNormals, 3}}, {"uvs", {HasUvs, 2}}, {"colours", {HasColours, 4}}};
    for (const auto& [key, part] : optional) {
        if (file.contains(key)) {
            PutTuples(words, file.at(key), part.second, count, key);
            parts |= part.first;
        }
    }
    std::size_t indexCount = 0;
    if (file.contains("triangles")) {
        for (const nlohmann::json& index : file.at("triangles")) {
            const auto value = index.get<std::uint64_t>();
            // A negative index turns into a huge unsigned value and fails here too.
            if (value >= count) {
                throw std::logic_error("mesh triangle index out of range");
            }
            words.push_back(static_cast<std::uint32_t>(value));
            ++indexCount;
        }
        if (indexCount % 3 != 0) {
            throw std::logic_error("mesh triangles are not whole");
        }
    }
    if (file.contains("bounds")) {
        // Packs centre and size as two elements of three numbers, the same six words that
        // PutGrownBounds writes.
        PutTuples(words, nlohmann::json::array({file.at("bounds").at("center"), file.at("bounds").at("size")}), 3, 2,
                  "bounds");
        parts |= HasBounds;
    } else if (count > 0) {
        // A mesh with neither vertices nor bounds gets no box, and its flag stays clear.
        PutGrownBounds(words, count);
        parts |= HasBounds;
    }
    // The header is this tag and six words, 28 bytes. One triangle with positions alone adds 9
    // words for vertices, 3 for indices and 6 for bounds, 100 bytes in all.
    std::string out = "SQMB";
    PutWord(out, Version);
    PutWord(out, static_cast<std::uint32_t>(jsonText.size()));
    PutWord(out, static_cast<std::uint32_t>(count));
    PutWord(out, static_cast<std::uint32_t>(indexCount));
    PutWord(out, parts);
    // Covers the data words but not the header, so it has to be taken after the last word is
    // added.
    PutWord(out, Checksum(words));
    for (const std::uint32_t word : words) {
        PutWord(out, word);
    }
    return out;
}

} // namespace artgen
