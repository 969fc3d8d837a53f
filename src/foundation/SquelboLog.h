#pragma once

#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"

#include <cstdint>
#include <string_view>

namespace squelbo {

// Area logging that can be switched on per area while debugging; every area starts off.
class SquelboLog final : public engine::Component {
public:
    enum class LogArea { Ads = 0, Analytics = 1, AppFlow = 2, Progress = 4, NumAreas = 5 };

    static SquelboLog* Instance() { return _instance.Get(); }

    // Logs "[Area]:message" when a logger exists and the area is on.
    static void Log(LogArea area, std::string_view message);
    static std::uint32_t FlagFromArea(LogArea area);
    static std::string_view AreaName(LogArea area);

    void OnCreate() override;
    void OnDestroy() override;

    std::uint32_t ActiveLogAreas() const { return _activeLogAreas; }
    bool IsOn(LogArea area) const { return (_activeLogAreas & FlagFromArea(area)) != 0; }
    void Toggle(LogArea area) { _activeLogAreas ^= FlagFromArea(area); }
    void SetAll() { _activeLogAreas = ~0u; }
    void ClearAll() { _activeLogAreas = 0; }
    // No stored choice yet: everything off.
    void Load() { ClearAll(); }
    void Save() {}

private:
    static inline engine::InstanceSlot<SquelboLog> _instance{{engine::SecondInstance::Replace, engine::LogLevel::Error, "More than 1 logger found"}};
    std::uint32_t _activeLogAreas = 0;
};

} // namespace squelbo
