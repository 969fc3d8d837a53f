/*
 * Passes a message to the engine log only when a logger is registered and the message's area is
 * on; otherwise the message is dropped.
 */
#include "foundation/SquelboLog.h"

#include "engine/core/Log.h"
#include "engine/text/Format.h"

#include <string>

namespace squelbo {

void SquelboLog::Log(LogArea area, std::string_view message) {
    const SquelboLog* logger = Instance();
    if (logger == nullptr || !logger->IsOn(area)) {
        return;
    }
    engine::LogInfo(engine::Format("[{0}]:{1}", AreaName(area), message));
}

// The enum value is the bit index, so Progress, 4, gives 16. A value of 32 or more gives 0, which
// never tests as on.
std::uint32_t SquelboLog::FlagFromArea(LogArea area) {
    const auto bit = static_cast<unsigned>(area);
    return bit < 32 ? 1u << bit : 0u;
}

std::string_view SquelboLog::AreaName(LogArea area) {
    switch (area) {
    case LogArea::Ads: return "Ads";
    case LogArea::Analytics: return "Analytics";
    case LogArea::AppFlow: return "AppFlow";
    case LogArea::Progress: return "Progress";
    case LogArea::NumAreas: return "NumAreas";
    }
    return "Unknown";
}

void SquelboLog::OnCreate() {
    _instance.Register(*this);
    Load();
}

void SquelboLog::OnDestroy() { _instance.Clear(*this); }

} // namespace squelbo
