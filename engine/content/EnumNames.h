#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// Names of an enum's values, for content, logs and saved text. Registering again replaces the
// list; names are matched exactly (case-sensitive).
template <class E>
class EnumNames {
    static_assert(std::is_enum_v<E>, "EnumNames is for enums");

public:
    static void Register(std::vector<std::pair<std::string, E>> names) { Storage() = std::move(names); }

    static std::optional<E> Parse(std::string_view name) {
        for (const auto& [text, value] : Storage()) {
            if (text == name) {
                return value;
            }
        }
        return std::nullopt;
    }

    // The first name registered for the value; "" for a value without one, so callers can tell.
    static std::string_view Name(E value) {
        for (const auto& [text, named] : Storage()) {
            if (named == value) {
                return text;
            }
        }
        return {};
    }

    // In registration order.
    static const std::vector<std::pair<std::string, E>>& All() { return Storage(); }

private:
    static std::vector<std::pair<std::string, E>>& Storage() {
        static std::vector<std::pair<std::string, E>> names;
        return names;
    }
};

} // namespace engine
