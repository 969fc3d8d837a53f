#pragma once

#include <filesystem>
#include <vector>

namespace artgen {

// What the ground art takes from a hill's definition, so that colours and lengths follow the
// content instead of a copy of it.
struct HillLook {
    int Id = 0;
    // The hill's "_Colour": a shift of the ground picture's hue, saturation and value.
    double Hue = 0;
    double Saturation = 1;
    double Value = 1;
    double HalfWidth = 0;
    // The longest of its upgrade levels, metres.
    double LongestLength = 0;
};

class HillTable {
public:
    // Every Hills/AllHills/Hill*.template.json under the content folder, by id; throws naming
    // the file and field when one cannot be read.
    static std::vector<HillLook> Read(const std::filesystem::path& contentDir);
};

} // namespace artgen
