#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

// Builds inert object trees from scene files ({"format": 1, "roots": [object...]}) and template
// files ({"format": 1, "root": object}, or the object alone). Fields are bound and references
// resolved before these return; the caller makes the roots live or keeps them as templates.
//
// An object with "template": path is a copy of that template's tree, its references within the
// tree pointing into the copy. Its other keys apply over the copy's root: "name", "active",
// "layer" and "transform" replace the root's, "components" and "children" are added, and
// "overrides" ([{"object": "Child/Path", "active", "component": type, "index", "enabled",
// "fields"}]) change objects and components inside the copy, each field replacing the
// template's value. The copy's ids stay its own: references of the file cannot point into it.
//
// Problems inside objects (unknown components or fields, wrong types, dangling references) are
// logged and skipped. Problems with the file as a whole fail the load with one error.
class SceneFile {
public:
    static constexpr int Format = 1;

    // Parses content text; on failure `error` says why, naming the file and the position.
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string_view fileName, std::string& error);

    // Logging variants.
    static std::optional<std::vector<Object*>> Instantiate(const nlohmann::json& file, std::string_view fileName);
    static Object* InstantiateTemplate(const nlohmann::json& file, std::string_view fileName);

    // Variants that hand a whole-file failure back in `error` instead of logging it.
    static std::optional<std::vector<Object*>> BuildScene(const nlohmann::json& file, std::string_view fileName,
                                                          std::string& error);
    static Object* BuildTemplate(const nlohmann::json& file, std::string_view fileName, std::string& error);
};

} // namespace engine
