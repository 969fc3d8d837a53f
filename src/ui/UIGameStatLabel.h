#pragma once

#include "ui/UISiblingComponent.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/widgets/WidgetLabel.h"

#include <string>
#include <utility>

namespace squelbo {

// A counter on a widget label: each frame a subclass gives the value, which shows with digit
// groups (or the cap and "+") in the place of "{0}" in the localised, upper-cased format.
// The label is written only when its text would change, so a still value costs no rebuild.
class UIGameStatLabel : public engine::Component {
public:
    static constexpr int DefaultLimit = 9999999;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() final;
    void OnDestroy() override;

    const std::string& FormatString() const { return _formatString; }
    engine::WidgetLabel* Label() const { return _label.Get(); }

    // The localisation key of the format; "{0}" is not a key, so content names one that is.
    std::string FormatStringID = "{0}";
    float StatValue = 0;
    int Limit = DefaultLimit;

    template <engine::FieldListOf<UIGameStatLabel> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, FormatStringID);
    }

protected:
    virtual void UpdateStatValue() = 0;

    void SetFormatString(std::string format) {
        _formatString = std::move(format);
        _stale = true;
    }

private:
    void Compose();

    std::string _formatString;
    UISiblingComponent<engine::WidgetLabel> _label;
    // The number and the whole text, kept between frames so writing them reuses their storage.
    std::string _amountText;
    std::string _text;
    float _shownValue = 0;
    int _shownLimit = 0;
    // The text must be built again: nothing shown yet, a new format, or a new language.
    bool _stale = true;
    engine::ScopedConnection _localized;
};

} // namespace squelbo
