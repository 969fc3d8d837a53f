/*
 * Turns the JSON text of a sprite list into a fully checked list object. Load reads the whole file
 * and hands its text to Parse, which settles the picture size first because every rectangle is
 * then tested against it. The first fault ends the work: Damaged returns a list with no sprites,
 * zero size and a message, so callers get neither null nor a half-filled list.
 */
#include "engine/widgets/WidgetAtlasSpriteList.h"

#include "engine/storage/Json.h"

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <unordered_set>

namespace engine {
namespace {

// Largest picture side accepted; beyond it a size is surely a typo.
constexpr double MaxSide = 16384;

// Whole, non-negative pixel counts; nullopt for anything else.
std::optional<std::vector<int>> Pixels(const nlohmann::json& value, std::size_t count) {
    // The exact count lets callers index the result without further checks: two numbers for a
    // size, four for a rectangle.
    if (!value.is_array() || value.size() != count) {
        return std::nullopt;
    }
    std::vector<int> pixels;
    for (const nlohmann::json& item : value) {
        if (!item.is_number()) {
            return std::nullopt;
        }
        const double number = item.get<double>();
        // Range is tested before the cast, so the int conversion can't overflow and a later x + w
        // is at most 32768. The negated form would also turn away NaN. 12.0 passes as 12; 12.5 and
        // -1 fail.
        if (!(number >= 0 && number <= MaxSide) || std::floor(number) != number) {
            return std::nullopt;
        }
        pixels.push_back(static_cast<int>(number));
    }
    return pixels;
}

} // namespace

WidgetAtlasSpriteList::WidgetAtlasSpriteList(std::string path, std::vector<WidgetAtlasSprite> sprites, int width,
                                             int height)
    : Asset(std::move(path)), _sprites(std::move(sprites)), _width(width), _height(height) {}

std::shared_ptr<WidgetAtlasSpriteList> WidgetAtlasSpriteList::Damaged(const std::string& itemPath, std::string problem) {
    auto list = std::make_shared<WidgetAtlasSpriteList>(itemPath, std::vector<WidgetAtlasSprite>{}, 0, 0);
    // The constructor leaves the problem text empty, so this is the one place that marks a list as
    // damaged.
    list->_problem = std::move(problem);
    return list;
}

std::shared_ptr<Asset> WidgetAtlasSpriteList::Load(const std::string& filePath, const std::string& itemPath) {
    std::ifstream in(filePath, std::ios::binary);
    if (!in) {
        return Damaged(itemPath, "the file couldn't be read");
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), itemPath);
}

std::shared_ptr<WidgetAtlasSpriteList> WidgetAtlasSpriteList::Parse(std::string_view text, const std::string& itemPath) {
    const std::optional<nlohmann::json> file = Json::Parse(text);
    if (!file || !file->is_object()) {
        return Damaged(itemPath, "not a JSON object");
    }
    const nlohmann::json* sizeField = Json::Find(*file, "size");
    const std::optional<std::vector<int>> size = sizeField == nullptr ? std::nullopt : Pixels(*sizeField, 2);
    // Pixels lets 0 through because a rectangle may start there, so a zero width or height has to
    // be refused here.
    if (!size || (*size)[0] == 0 || (*size)[1] == 0) {
        return Damaged(itemPath, "\"size\" needs the picture's width and height in pixels");
    }
    const int width = (*size)[0];
    const int height = (*size)[1];
    const nlohmann::json* entries = Json::Find(*file, "sprites");
    if (entries == nullptr || !entries->is_array()) {
        return Damaged(itemPath, "\"sprites\" is not a list");
    }
    std::vector<WidgetAtlasSprite> sprites;
    sprites.reserve(entries->size());
    std::unordered_set<std::string> names;
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const nlohmann::json& entry = (*entries)[i];
        const std::string where = "sprites[" + std::to_string(i) + "]";
        const std::optional<std::string> name = Json::GetString(entry, "name");
        if (!name || name->empty()) {
            return Damaged(itemPath, where + ".name is missing");
        }
        // insert reports false for a name already present; names are compared exactly, so case
        // matters.
        if (!names.insert(*name).second) {
            return Damaged(itemPath, where + ".name '" + *name + "' is listed twice");
        }
        const nlohmann::json* rectField = Json::Find(entry, "rect");
        const std::optional<std::vector<int>> rect = rectField == nullptr ? std::nullopt : Pixels(*rectField, 4);
        if (!rect) {
            return Damaged(itemPath, where + ".rect of '" + *name + "' needs four whole pixel numbers");
        }
        const auto& r = *rect;
        // Touching the border is allowed: in a 64 x 32 picture [48, 0, 16, 32] passes since 48 +
        // 16 = 64, while [49, 0, 16, 32] reaches 65 and fails. Empty rectangles are refused too.
        if (r[2] == 0 || r[3] == 0 || r[0] + r[2] > width || r[1] + r[3] > height) {
            return Damaged(itemPath, where + ".rect of '" + *name + "' is not inside the " + std::to_string(width) +
                                         " x " + std::to_string(height) + " picture");
        }
        sprites.push_back({*name, Rect(static_cast<float>(r[0]), static_cast<float>(r[1]), static_cast<float>(r[2]),
                                       static_cast<float>(r[3]))});
    }
    return std::make_shared<WidgetAtlasSpriteList>(itemPath, std::move(sprites), width, height);
}

} // namespace engine
