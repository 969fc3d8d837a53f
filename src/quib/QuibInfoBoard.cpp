/*
 * Puts the highlighted item's info on the board's text, or blanks it when nothing is highlighted.
 */
#include "quib/QuibInfoBoard.h"

#include "quib/QuibItemData.h"

namespace squelbo {

void QuibInfoBoard::SetInfo(const QuibItemData& item) {
    LocalisableText* text = Text.Get();
    if (text == nullptr) return;
    text->SetText(item.Item() != nullptr ? item.Item()->Info() : std::string());
}

} // namespace squelbo
