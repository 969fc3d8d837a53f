/*
 * Shows one colour's amount from the save picked up at start.
 */
#include "ui/UIClayCollectionLabel.h"

#include "data/SaveData.h"

namespace squelbo {

void UIClayCollectionLabel::OnStart() {
    UIGameStatLabel::OnStart();
    ColourIndex = 0;
    // Looked up once; each update reads through this reference.
    _clayCollection = engine::Ref<SaveData>(SaveData::Instance());
}

void UIClayCollectionLabel::UpdateStatValue() {
    const SaveData* save = _clayCollection.Get();
    StatValue = save == nullptr ? 0.0f : save->ClayCollected.Amount(ColourIndex);
}

} // namespace squelbo
