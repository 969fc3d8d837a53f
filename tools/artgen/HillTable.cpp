#include "HillTable.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>

namespace artgen {
namespace {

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
    nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
    if (file.is_discarded()) {
        throw std::runtime_error(path.filename().string() + ": not JSON");
    }
    return file;
}

// The fields of the root's component of that type.
const nlohmann::json& ComponentFields(const nlohmann::json& file, const char* type, const std::string& where) {
    for (const nlohmann::json& component : Field(Field(file, "root", where), "components", where)) {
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
    return path.substr(path.rfind('/') + 1);
}

CreatureLook ReadCreature(const std::filesystem::path& contentDir, const std::string& mould) {
    CreatureLook creature{mould, mould, ""};
    const std::filesystem::path definitionFile = ObstacleFile(contentDir, "Database", mould);
    const nlohmann::json json = ReadJson(definitionFile);
    const nlohmann::json& definition = ComponentFields(json, "ObstacleDefinition", definitionFile.filename().string());
    const auto icon = definition.find("_IconTextureName");
    if (icon != definition.end() && icon->is_string() && !icon->get<std::string>().empty()) {
        creature.IconName = icon->get<std::string>();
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
    hill.Id = static_cast<int>(NumberField(fields, "_ID", where));
    const nlohmann::json& colour = Field(fields, "_Colour", where);
    hill.Hue = NumberField(colour, "_Hue", where);
    hill.Saturation = NumberField(colour, "_Saturation", where);
    hill.Value = NumberField(colour, "_Value", where);
    hill.HalfWidth = NumberField(fields, "_HillHalfWidth", where);
    for (const nlohmann::json& level : Field(fields, "_UpgradeLevels", where)) {
        hill.LongestLength = std::max(hill.LongestLength, NumberField(level, "_Length", where));
        const auto unlock = level.find("_CreatureUnlock");
        if (unlock != level.end() && unlock->is_string() && !unlock->get<std::string>().empty()) {
            hill.Creatures.push_back(ReadCreature(contentDir, unlock->get<std::string>()));
        }
    }
    if (hill.HalfWidth <= 0 || hill.LongestLength <= 0) {
        throw std::runtime_error(where + ": a hill needs a positive half width and length");
    }
    return hill;
}

} // namespace

std::vector<HillLook> HillTable::Read(const std::filesystem::path& contentDir) {
    const std::filesystem::path folder = contentDir / "Hills" / "AllHills";
    std::vector<HillLook> hills;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("Hill", 0) == 0 && name.ends_with(".template.json")) {
            hills.push_back(ReadHill(contentDir, entry.path()));
        }
    }
    if (hills.empty()) {
        throw std::runtime_error(folder.string() + ": no hill definitions");
    }
    std::sort(hills.begin(), hills.end(), [](const HillLook& a, const HillLook& b) { return a.Id < b.Id; });
    return hills;
}

} // namespace artgen
