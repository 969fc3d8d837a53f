#pragma once

#include "engine/core/StaticReset.h"

namespace squelbo {

// The hill being played or shown, as the definitions and the save records see it. The hill keeps
// the id and everything derived from it; the records read and set the id through this, so they
// need not know how the hill works.
class PlayedHill {
public:
    static constexpr int FirstID = 1;

    virtual ~PlayedHill() = default;

    // Null before there is a hill in play.
    static PlayedHill* Instance() { return _find != nullptr ? _find() : nullptr; }
    // The first hill before there is a hill in play.
    static int CurrentID() {
        const PlayedHill* hill = Instance();
        return hill != nullptr ? hill->ID() : FirstID;
    }

    virtual int ID() const = 0;
    // Refreshes every derived value, also when the id is the one already held.
    virtual void SetID(int id) = 0;

protected:
    // The hill installs how it is found when it is created.
    static void FindWith(PlayedHill* (*find)()) { _find = find; }

private:
    static inline PlayedHill* (*_find)() = nullptr;
    static inline engine::StaticResetFunction _reset{[] { _find = nullptr; }};
};

} // namespace squelbo
