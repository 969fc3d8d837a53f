#include "engine/render/MaterialProperty.h"

#include <deque>
#include <unordered_map>

namespace engine {
namespace {

// A deque keeps each name where it is as the table grows, so the map's keys can view them.
struct InternTable {
    std::deque<std::string> Names;
    std::unordered_map<std::string_view, std::uint32_t> Ids;
};

InternTable& Table() {
    static InternTable table;
    return table;
}

} // namespace

MaterialProperty::MaterialProperty(std::string_view name) {
    InternTable& table = Table();
    if (const auto found = table.Ids.find(name); found != table.Ids.end()) {
        _id = found->second;
        return;
    }
    _id = static_cast<std::uint32_t>(table.Names.size());
    table.Ids.emplace(table.Names.emplace_back(name), _id);
}

const std::string& MaterialProperty::Name() const { return Table().Names[_id]; }

} // namespace engine
