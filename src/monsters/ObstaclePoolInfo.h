#pragma once

#include "engine/content/FieldList.h"
#include "engine/content/Template.h"

#include <memory>

namespace squelbo {

// How many instances of a monster template a hill clones up front.
struct ObstaclePoolInfo {
    std::shared_ptr<engine::Template> Template;
    int PoolSize = 0;

    template <engine::FieldListOf<ObstaclePoolInfo> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Template);
        ENGINE_FIELD(fields, PoolSize);
    }
};

} // namespace squelbo
