#pragma once

#include "ui/UIGameStatLabel.h"

#include "engine/core/Ref.h"

namespace squelbo {

class SaveData;

// The saved clay of one colour. Its start always picks colour 0, whatever the content sets.
class UIClayCollectionLabel final : public UIGameStatLabel {
public:
    void OnStart() override;

    int ColourIndex = 0;

    template <engine::FieldListOf<UIClayCollectionLabel> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, ColourIndex);
    }

protected:
    void UpdateStatValue() override;

private:
    // The save whose clay collection is shown; none reads as no clay.
    engine::Ref<SaveData> _clayCollection;
};

} // namespace squelbo
