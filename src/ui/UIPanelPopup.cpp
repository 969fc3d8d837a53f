#include "ui/UIPanelPopup.h"

#include "foundation/Localization.h"

#include "engine/core/Object.h"

namespace squelbo {

void UIPanelPopup::OnCreate() { _anchor = engine::Ref<engine::WidgetAnchor>(GetComponent<engine::WidgetAnchor>()); }

// A panel comes on through a recursive activation, which reaches the children after this
// object's enable and would show the close button again; so the data is applied once more
// before the frame is drawn.
void UIPanelPopup::OnEnable() {
    ApplyData();
    _reapply = true;
}

void UIPanelPopup::OnLateFrame() {
    if (_reapply) {
        _reapply = false;
        ApplyData();
    }
}

void UIPanelPopup::ApplyData() {
    if (!_data) {
        return;
    }
    if (engine::Object* close = CloseButton.Get()) {
        close->SetActive(_data->ShowCloseButton);
    }
    if (engine::WidgetAnchor* anchor = _anchor.Get()) {
        anchor->SetSide(_data->Anchor);
        anchor->RelativeOffset = _data->AnchorRelativeXY;
    }
}

void UIPanelPopup::SetData(WidgetPopUpData data) {
    _data = std::move(data);
    if (engine::WidgetLabel* text = Text.Get()) {
        text->SetText(Localization::Get(_data->TextID, true));
    }
}

} // namespace squelbo
