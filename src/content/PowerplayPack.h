#pragma once

#include "engine/content/FieldList.h"

namespace squelbo {

// Power plays a hill sells in one purchase.
struct PowerplayPack {
    float Cost = 0;
    int NumPowerplays = 0;

    template <engine::FieldListOf<PowerplayPack> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Cost);
        ENGINE_FIELD(fields, NumPowerplays);
    }
};

} // namespace squelbo
