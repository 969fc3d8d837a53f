/*
 * Reads hill definitions from JSON templates and gathers what the art needs into HillLook records.
 * HillTable::Read loads each hill file, following creature names through further templates, sorts
 * the hills by id and then lets ReadQuests append quests to them from the global scene. The small
 * field readers throw a runtime_error whose text starts with `where`, usually the file name, so a
 * message points at the content at fault. References they return point into the parsed document,
 * which has to outlive them.
 */
#include "HillTable.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>

namespace artgen {
namespace {

// Checks for an object first, because `contains` and `at` would otherwise not give a message
// naming the place. The result is a reference into `object`, so never pass a temporary document
// and keep the result.
const nlohmann::json& Field(const nlohmann::json& object, const char* key, const std::string& where) {
    if (!object.is_object() || !object.contains(key)) {
        throw std::runtime_error(where + ": no \"" + key + "\"");
    }
    return object.at(key);
}

double NumberField(const nlohmann::json& object, const char* key, const std::string& where) {
    const nlohmann::json& value = Field(object, key, where);
    if (!value.is_number()) {
        throw std::runtime_error(where + ": \"" + key + "\" is not a number");
    }
    return value.get<double>();
}

std::string TextField(const nlohmann::json& object, const char* key, const std::string& where) {
    const nlohmann::json& value = Field(object, key, where);
    if (!value.is_string()) {
        throw std::runtime_error(where + ": \"" + key + "\" is not a string");
    }
    return value.get<std::string>();
}

nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error(path.string() + ": cannot be read");
    }
    // With exceptions turned off, a syntax error yields a discarded value, which lets the message
    // below name the file.
    nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
    if (file.is_discarded()) {
        throw std::runtime_error(path.filename().string() + ": not JSON");
    }
    return file;
}

// The fields of the root's component of that type.
const nlohmann::json& ComponentFields(const nlohmann::json& file, const char* type, const std::string& where) {
    for (const nlohmann::json& component : Field(Field(file, "root", where), "components", where)) {
        // The first component of the type wins; later ones of the same type are not looked at.
        if (component.is_object() && component.value("type", "") == type) {
            return Field(component, "fields", where);
        }
    }
    throw std::runtime_error(where + ": no " + type + " component");
}

std::filesystem::path ObstacleFile(const std::filesystem::path& contentDir, const char* folder, const std::string& name) {
    return contentDir / "Obstacles" / folder / (name + ".template.json");
}

// The last part of the content path ({"asset": path}) that the field `key` of the component
// `type` of an obstacle template refers to.
std::string ReferencedName(const std::filesystem::path& file, const char* type, const char* key) {
    const std::string where = file.filename().string();
    const nlohmann::json json = ReadJson(file);
    const std::string path = TextField(Field(ComponentFields(json, type, where), key, where), "asset", where);
    // Without a slash, rfind gives npos, and npos + 1 wraps to 0, so the whole text is kept.
    // "Sheets/Goat" becomes "Goat".
    return path.substr(path.rfind('/') + 1);
}

HsvLook ReadHsv(const nlohmann::json& colour, const std::string& where) {
    return {NumberField(colour, "_Hue", where), NumberField(colour, "_Saturation", where), NumberField(colour, "_Value", where)};
}

// Goes through three templates that share the content folder: the definition and the mould are
// both found by the mould's name, and the mould in turn names the visuals, whose file names the
// sheet. A missing file or required field in any of them throws and so ends the whole read.
CreatureLook ReadCreature(const std::filesystem::path& contentDir, const std::string& mould) {
    // The icon name starts as the mould's name and stays so unless the definition gives a
    // non-empty text.
    CreatureLook creature{mould, mould, "", {}};
    const std::filesystem::path definitionFile = ObstacleFile(contentDir, "Database", mould);
    const nlohmann::json json = ReadJson(definitionFile);
    // `definition` points into `json`, so the document has to stay a named local for as long as
    // the lookups below run.
    const nlohmann::json& definition = ComponentFields(json, "ObstacleDefinition", definitionFile.filename().string());
    const auto icon = definition.find("_IconTextureName");
    if (icon != definition.end() && icon->is_string() && !icon->get<std::string>().empty()) {
        creature.IconName = icon->get<std::string>();
    }
    const auto colours = definition.find("_Colours");
    // A missing or empty list leaves the default colour: hue 0, saturation 1, value 1. An entry
    // that is present must have all three numbers, or ReadHsv throws.
    if (colours != definition.end() && colours->is_array() && !colours->empty()) {
        creature.FirstColour = ReadHsv(colours->front(), definitionFile.filename().string());
    }
    const std::string visuals = ReferencedName(ObstacleFile(contentDir, "Moulds", mould), "ObstacleMould", "VisualsTemplate");
    creature.Sheet =
        ReferencedName(ObstacleFile(contentDir, "Visuals", visuals), "ObstacleVisuals", "_AnimatedSpriteTemplate");
    return creature;
}

HillLook ReadHill(const std::filesystem::path& contentDir, const std::filesystem::path& path) {
    const std::string where = path.filename().string();
    const nlohmann::json file = ReadJson(path);
    const nlohmann::json& fields = ComponentFields(file, "HillDefinition", where);
    HillLook hill;
    // The cast drops a fraction, so an id of 3.7 would become 3.
    hill.Id = static_cast<int>(NumberField(fields, "_ID", where));
    const HsvLook colour = ReadHsv(Field(fields, "_Colour", where), where);
    hill.Hue = colour.Hue;
    hill.Saturation = colour.Saturation;
    hill.Value = colour.Value;
    for (const nlohmann::json& rascal : Field(fields, "_RascalColours", where)) {
        hill.RascalColours.push_back(ReadHsv(rascal, where));
    }
    hill.HalfWidth = NumberField(fields, "_HillHalfWidth", where);
    for (const nlohmann::json& level : Field(fields, "_UpgradeLevels", where)) {
        // The maximum starts from 0, so a hill without levels, or with none of positive length,
        // keeps 0 and is refused by the check below.
        hill.LongestLength = std::max(hill.LongestLength, NumberField(level, "_Length", where));
        const auto unlock = level.find("_CreatureUnlock");
        // Levels without an unlock add nothing, so an index into Creatures is not a level number.
        // Levels 1, 3 and 4 unlocking a creature give entries 0, 1 and 2.
        if (unlock != level.end() && unlock->is_string() && !unlock->get<std::string>().empty()) {
            hill.Creatures.push_back(ReadCreature(contentDir, unlock->get<std::string>()));
        }
    }
    if (hill.HalfWidth <= 0 || hill.LongestLength <= 0) {
        throw std::runtime_error(where + ": a hill needs a positive half width and length");
    }
    return hill;
}

// The object named `name` anywhere below `object`; null when there is none.
const nlohmann::json* FindObject(const nlohmann::json& object, const std::string& name) {
    // Depth first, the object itself before its children, so with equal names the first in
    // document order is found. The pointer leads into the caller's document.
    if (object.value("name", "") == name) {
        return &object;
    }
    const auto children = object.find("children");
    if (children == object.end() || !children->is_array()) {
        return nullptr;
    }
    for (const nlohmann::json& child : *children) {
        if (const nlohmann::json* found = FindObject(child, name)) {
            return found;
        }
    }
    return nullptr;
}

// A ranged content value's first value ({"_FirstValues": [n, ...]}).
int FirstValue(const nlohmann::json& ranged, const char* key, const std::string& where) {
    const nlohmann::json& values = Field(Field(ranged, key, where), "_FirstValues", where);
    if (!values.is_array() || values.empty() || !values.front().is_number()) {
        throw std::runtime_error(where + ": \"" + key + "\" has no first value");
    }
    // A fractional first value is cut to a whole number, 2.9 to 2.
    return values.front().get<int>();
}

QuestLook ReadQuest(const nlohmann::json& component, const std::string& where) {
    QuestLook quest;
    quest.Type = TextField(component, "type", where);
    const nlohmann::json& fields = Field(component, "fields", where);
    quest.IconIndex = FirstValue(fields, "_IconIndex", where);
    // The colour is optional: without the field the index stays -1, while a field that is not a
    // number throws.
    if (fields.contains("_ColourIndex")) {
        quest.ColourIndex = static_cast<int>(NumberField(fields, "_ColourIndex", where));
    }
    // A single name takes precedence over the list. From a list the first entry alone is used, and
    // an empty list or a first entry that is not text leaves the obstacle empty instead of
    // throwing.
    if (fields.contains("_ObstacleName")) {
        quest.Obstacle = TextField(fields, "_ObstacleName", where);
    } else if (fields.contains("_ObstacleNames")) {
        const nlohmann::json& names = Field(Field(fields, "_ObstacleNames", where), "_Values", where);
        if (names.is_array() && !names.empty() && names.front().is_string()) {
            quest.Obstacle = names.front().get<std::string>();
        }
    }
    return quest;
}

// Each hill's quests, from the quest database of the global scene's template: its "HillQuests"
// objects by their "_HillID", the quests their children in order.
void ReadQuests(const std::filesystem::path& contentDir, std::vector<HillLook>& hills) {
    const std::filesystem::path path = contentDir / "Scenes" / "Shared" / "Global.template.json";
    const std::string where = path.filename().string();
    const nlohmann::json file = ReadJson(path);
    // `database` points into `file`, which therefore has to live until the loops are done.
    const nlohmann::json* database = FindObject(file, "QuestDatabase");
    if (database == nullptr) {
        throw std::runtime_error(where + ": no QuestDatabase");
    }
    for (const nlohmann::json& hillQuests : Field(*database, "children", where)) {
        // Stays -1 when the object has no HillQuests component; with several, the last one's id
        // counts.
        int id = -1;
        for (const nlohmann::json& component : Field(hillQuests, "components", where)) {
            if (component.value("type", "") == "HillQuests") {
                id = static_cast<int>(NumberField(Field(component, "fields", where), "_HillID", where));
            }
        }
        // Should two hills share an id, the first in the list gets all the quests.
        const auto hill = std::find_if(hills.begin(), hills.end(), [id](const HillLook& look) { return look.Id == id; });
        // Quests of a hill that was not loaded are passed over without an error, as are hill
        // entries that have no children.
        if (hill == hills.end() || !hillQuests.contains("children")) {
            continue;
        }
        for (const nlohmann::json& quest : hillQuests.at("children")) {
            const std::string questWhere = where + ": " + quest.value("name", "quest");
            for (const nlohmann::json& component : Field(quest, "components", questWhere)) {
                // Adds one entry per component, not per quest object: a quest with two components
                // gives two entries in a row.
                hill->Quests.push_back(ReadQuest(component, questWhere));
            }
        }
    }
}

} // namespace

std::vector<HillLook> HillTable::Read(const std::filesystem::path& contentDir) {
    const std::filesystem::path folder = contentDir / "Hills" / "AllHills";
    std::vector<HillLook> hills;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can match at the start alone, so this is a "starts
        // with" test. "Hill2.template.json" passes, "OldHill2.template.json" does not.
        if (name.rfind("Hill", 0) == 0 && name.ends_with(".template.json")) {
            hills.push_back(ReadHill(contentDir, entry.path()));
        }
    }
    if (hills.empty()) {
        throw std::runtime_error(folder.string() + ": no hill definitions");
    }
    // The directory's order is unspecified, so sorting by id is what gives the recipes the same
    // order on every machine.
    std::sort(hills.begin(), hills.end(), [](const HillLook& a, const HillLook& b) { return a.Id < b.Id; });
    // Needs the full list, since quests are matched to hills by id and appended in place.
    ReadQuests(contentDir, hills);
    return hills;
}

} // namespace artgen
