#include "monsters/ObstacleMovement.h"

#include "content/HillDefinition.h"
#include "hill/CurrentHill.h"
#include "monsters/ObstacleMould.h"

#include "engine/core/Object.h"

#include <array>

namespace squelbo {

std::string_view ObstacleMovement::AnimationName(Heading heading) {
    static constexpr std::array<std::string_view, 8> names{"North", "NorthEast", "East", "SouthEast",
                                                           "South", "SouthWest", "West", "NorthWest"};
    const int index = static_cast<int>(heading);
    if (index < 0 || index >= static_cast<int>(names.size())) {
        return "Default";
    }
    return names[static_cast<std::size_t>(index)];
}

void ObstacleMovement::OnCreate() { _obstacle = GetComponent<ObstacleMould>(); }

float ObstacleMovement::HillHalfWidth() const {
    const CurrentHill* hill = CurrentHill::Instance();
    const HillDefinition* definition = hill != nullptr ? hill->Definition() : nullptr;
    return definition != nullptr ? definition->HillHalfWidth : 0.0f;
}

} // namespace squelbo
