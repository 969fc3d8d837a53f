#include "ui/UIGameStatLabel.h"

#include "foundation/Localization.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/text/Strings.h"
#include "engine/widgets/WidgetLabel.h"

#include <string_view>

namespace squelbo {
namespace {

constexpr std::string_view Placeholder = "{0}";
// Room for the largest grouped count and its "+", so most texts never grow their storage.
constexpr std::size_t AmountCapacity = 32;

} // namespace

void UIGameStatLabel::OnCreate() {
    _amountText.reserve(AmountCapacity);
    // Digit groups follow the language.
    _localized = Localization::OnLocalize.SubscribeScoped([this] { _stale = true; });
}

void UIGameStatLabel::OnDestroy() { _localized.Disconnect(); }

void UIGameStatLabel::OnStart() {
    std::string format = Localization::Get(FormatStringID);
    if (format == FormatStringID) {
        engine::Logger::Instance().Write(engine::LogLevel::Warning,
                                         "UIGameStatLabel: no localised text for _FormatStringID '" + FormatStringID + "'",
                                         GetObject().Name());
    }
    SetFormatString(engine::ToUpper(format));
    _label.Find(*this, "UIGameStatLabel needs to be on an object with a WidgetLabel");
    _text.reserve(_formatString.size() + AmountCapacity);
}

void UIGameStatLabel::OnFrame() {
    engine::WidgetLabel* label = _label.Get();
    if (label == nullptr) {
        return;
    }
    UpdateStatValue();
    // NaN never equals itself and so is formatted every frame, which is harmless.
    if (_stale || StatValue != _shownValue || Limit != _shownLimit) {
        Compose();
    }
    if (label->Text != _text) {
        // Assigning in place keeps the label's storage; a fresh string would allocate.
        label->Text.assign(_text);
        label->MarkAsChanged();
    }
}

void UIGameStatLabel::Compose() {
    _amountText.clear();
    _amountText.append(Localization::PunctuatedNumber(StatValue, Limit));
    _text.clear();
    const std::string_view format = _formatString;
    std::size_t from = 0;
    for (std::size_t at = format.find(Placeholder); at != std::string_view::npos; at = format.find(Placeholder, from)) {
        _text.append(format.substr(from, at - from));
        _text.append(_amountText);
        from = at + Placeholder.size();
    }
    _text.append(format.substr(from));
    _shownValue = StatValue;
    _shownLimit = Limit;
    _stale = false;
}

} // namespace squelbo
