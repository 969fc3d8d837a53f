#pragma once

#include "ui/UISiblingComponent.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <string_view>
#include <vector>

namespace squelbo {

class LocalisableText;

// Flashes the name of the power-up that has just started, with the object's default clip. While
// the splat finger has more than a second left the clip holds at its middle, so the name stays up
// and plays out in the last second.
class UIPowerUpActivationLabel final : public engine::Component {
public:
    // The splat finger's time left above which the clip holds, and where it holds.
    static constexpr float HoldWhileSplatAbove = 1.0f;
    static constexpr float HoldAtNormalisedTime = 0.5f;

    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Show(std::string_view key);
    void SetText(const std::string& text);
    LocalisableText* Label();

    UISiblingComponent<LocalisableText> _label;
    std::vector<engine::ScopedConnection> _subscriptions;
};

} // namespace squelbo
