#pragma once

#include "foundation/LocalisableText.h"

#include "engine/content/FieldList.h"
#include "engine/core/Ref.h"

namespace squelbo {

class QuibItemData;

// The board beside the machine that describes the highlighted item.
class QuibInfoBoard {
public:
    void SetInfo(const QuibItemData& item);

    engine::Ref<LocalisableText> Text;

    template <engine::FieldListOf<QuibInfoBoard> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Text);
    }
};

} // namespace squelbo
