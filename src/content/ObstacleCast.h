#pragma once

#include "content/CastId.h"
#include "content/ObstacleDefinition.h"

#include "engine/core/Ref.h"

#include <string>

namespace squelbo {

// One mould in one colour, as offered for spawning on a hill.
class ObstacleCast {
public:
    ObstacleCast() = default;
    explicit ObstacleCast(CastId id) : Id(std::move(id)) {}
    virtual ~ObstacleCast() = default;
    ObstacleCast(const ObstacleCast&) = default;
    ObstacleCast& operator=(const ObstacleCast&) = default;

    const std::string& Name() const { return Id.MouldName; }
    // A new mould name drops the cached definition, which belonged to the old one.
    void SetName(std::string name);
    int ColourIndex() const { return Id.ColourIndex; }
    void SetColourIndex(int index) { Id.ColourIndex = index; }

    // Looked up in the database on first use and kept; none (after an error) for an unknown mould.
    ObstacleDefinition* Defintion();

    virtual std::string ToString();
    // By definition size: -1 smaller, 1 larger, 0 equal.
    virtual int CompareTo(ObstacleCast& other);

    CastId Id;
    engine::Ref<ObstacleDefinition> _defintion;

private:
    float Size();
};

} // namespace squelbo
