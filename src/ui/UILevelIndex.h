#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {
class Object;
}

namespace squelbo {

// Per-hill widget content is a list in hill-id order, so hill n reads entry n - 1.
class UILevelIndex {
public:
    UILevelIndex() = delete;

    // The entry of the current hill in a list of `count`; none, after one error naming the
    // component, its object and the field, when there is no current hill or the list is short.
    static std::optional<std::size_t> ForCurrentHill(std::size_t count, const engine::Object& object,
                                                     std::string_view component, std::string_view field);
};

} // namespace squelbo
