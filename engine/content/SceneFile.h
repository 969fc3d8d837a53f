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
