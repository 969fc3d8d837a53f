#pragma once

namespace squelbo {

// The names of the world map's camera presets.
class CameraNames {
public:
    enum class Frontend { HillSide = 0, HillSideBuyItem = 1, Quib = 2, Story = 3 };
};

} // namespace squelbo
