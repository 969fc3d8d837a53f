#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace artgen {

// A colour as the content gives it: a turn of a red-based picture's hue, saturation and value.
struct HsvLook {
    double Hue = 0;
    double Saturation = 1;
    double Value = 1;
};

// A creature a hill's level unlocks, as the content names it: the mould, the texture its icon is
// looked up by (the definition's "_IconTextureName", or the mould's name), and the sheet its
// visuals play.
struct CreatureLook {
    std::string Mould;
    std::string IconName;
    std::string Sheet;
    // The first of its "_Colours", the one it wears unbought colours aside.
    HsvLook FirstColour;
};

// One of the hill's quests as its definition gives it: the quest component's type, the icon
// frame it shows, and what it names (a monster colour of the hill, a creature).
struct QuestLook {
    std::string Type;
    int IconIndex = 0;
    int ColourIndex = -1; // -1 for a quest without a colour
    std::string Obstacle; // empty for a quest without a creature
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
    // The three monster colours of its rascals and MonsterLove's hearts.
    std::vector<HsvLook> RascalColours;
    // From the quest database in the global scene, in its order.
    std::vector<QuestLook> Quests;
};

class HillTable {
public:
    // Every Hills/AllHills/Hill*.template.json under the content folder, by id, with the mould,
    // definition and visuals of each creature and the hill's quests from the global scene's quest
    // database; throws naming the file and field when one cannot be read.
    static std::vector<HillLook> Read(const std::filesystem::path& contentDir);
};

} // namespace artgen
