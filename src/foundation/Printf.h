#pragma once

#include "engine/core/Component.h"

#include <array>
#include <string>
#include <string_view>

namespace squelbo {

// Debug text overlay: what was printed since the last GUI pass, plus up to five timed messages
// in the top-right corner. Development builds only; it says so in the log when it starts.
class Printf final : public engine::Component {
public:
    static constexpr int SlotCount = 5;
    static constexpr float MessageSeconds = 5.0f;

    struct Slot {
        std::string Text;
        float TimeLeft = 0.0f;
    };

    static void Print(std::string_view text);
    // Dropped when every slot is busy.
    static void PostMessage(std::string_view text);

    static const std::string& Text();
    static const std::array<Slot, SlotCount>& Slots();

    void OnStart() override;
    void OnFrame() override;
    void OnDebugGui() override;
};

} // namespace squelbo
