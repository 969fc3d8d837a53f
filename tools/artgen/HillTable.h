#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace artgen {

// A creature a hill's level unlocks, as the content names it: the mould, the texture its icon is
// looked up by (the definition's "_IconTextureName", or the mould's name), and the sheet its
// visuals play.
struct CreatureLook {
    std::string Mould;
    std::string IconName;
    std::string Sheet;
};

// What the art takes from a hill's definition, so that colours, lengths and creatures follow the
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
    // Level by level, for the levels that unlock one.
    std::vector<CreatureLook> Creatures;
};

class HillTable {
public:
    // Every Hills/AllHills/Hill*.template.json under the content folder, by id, with the mould,
    // definition and visuals of each creature; throws naming the file and field when one cannot
    // be read.
    static std::vector<HillLook> Read(const std::filesystem::path& contentDir);
};

} // namespace artgen
