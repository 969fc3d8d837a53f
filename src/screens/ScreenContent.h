#pragma once

#include "engine/core/Object.h"

#include <string>

namespace squelbo {

// Where a run screen's content lives, for errors about it: the scene of the given object, or the
// object's own name when it belongs to none.
class ScreenContent {
public:
    ScreenContent() = delete;

    static std::string PlaceOf(const engine::Object* object) {
        if (object == nullptr) {
            return "the results screen";
        }
        return object->SceneName().empty() ? "object " + object->Name() : object->SceneName();
    }
};

} // namespace squelbo
