/*
 * Stores the button's mode on click, provided save data exists.
 */
#include "ui/UIModeSelect.h"

#include "data/SaveData.h"

namespace squelbo {

void UIModeSelect::OnClick() {
    if (SaveData* save = SaveData::Instance()) {
        save->GameMode.Current = Mode;
    }
}

} // namespace squelbo
