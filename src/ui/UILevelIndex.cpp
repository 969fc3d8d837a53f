/*
 * Turns the current hill's id, which counts from 1, into an index that counts from 0. Callers must
 * test the result before they index with it.
 */
#include "ui/UILevelIndex.h"

#include "hill/CurrentHill.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/text/Format.h"

namespace squelbo {

std::optional<std::size_t> UILevelIndex::ForCurrentHill(std::size_t count, const engine::Object& object,
                                                        std::string_view component, std::string_view field) {
    const CurrentHill* hill = CurrentHill::Instance();
    if (hill == nullptr) {
        engine::LogError(engine::Format("{0} on '{1}': there is no current hill to pick from {2}; showing nothing",
                                        component, object.Name(), field));
        return std::nullopt;
    }
    const int id = hill->ID();
    // Id 0 would pass the count test alone and wrap to a huge index at the return. With 3 entries,
    // ids 1 to 3 give 0 to 2, and id 4 gives none.
    if (id < 1 || static_cast<std::size_t>(id) > count) {
        engine::LogError(engine::Format("{0} on '{1}': {2} has {3} entries, none for hill {4}; showing nothing",
                                        component, object.Name(), field, static_cast<int>(count), id));
        return std::nullopt;
    }
    return static_cast<std::size_t>(id - 1);
}

} // namespace squelbo
