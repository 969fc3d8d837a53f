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

const nlohmann::json& DefinitionFields(const nlohmann::json& file, const std::string& where) {
    for (const nlohmann::json& component : Field(Field(file, "root", where), "components", where)) {
        if (component.is_object() && component.value("type", "") == "HillDefinition") {
            return Field(component, "fields", where);
        }
    }
    throw std::runtime_error(where + ": no HillDefinition component");
}

HillLook ReadHill(const std::filesystem::path& path) {
    const std::string where = path.filename().string();
    std::ifstream in(path, std::ios::binary);
    const nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
    if (file.is_discarded()) {
        throw std::runtime_error(where + ": not JSON");
    }
    const nlohmann::json& fields = DefinitionFields(file, where);
    HillLook hill;
    hill.Id = static_cast<int>(NumberField(fields, "_ID", where));
    const nlohmann::json& colour = Field(fields, "_Colour", where);
    hill.Hue = NumberField(colour, "_Hue", where);
    hill.Saturation = NumberField(colour, "_Saturation", where);
    hill.Value = NumberField(colour, "_Value", where);
    hill.HalfWidth = NumberField(fields, "_HillHalfWidth", where);
    for (const nlohmann::json& level : Field(fields, "_UpgradeLevels", where)) {
        hill.LongestLength = std::max(hill.LongestLength, NumberField(level, "_Length", where));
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
            hills.push_back(ReadHill(entry.path()));
        }
    }
    if (hills.empty()) {
        throw std::runtime_error(folder.string() + ": no hill definitions");
    }
    std::sort(hills.begin(), hills.end(), [](const HillLook& a, const HillLook& b) { return a.Id < b.Id; });
    return hills;
}

} // namespace artgen
