#pragma once

#include "content/GameModeType.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"

#include <array>
#include <string>

namespace squelbo {

// The MonsterLove tables, indexed by a monster's hill order 1..6.
struct MonsterLoveDatabase {
    std::array<int, 6> HeartsPerHillOrder{1, 2, 3, 4, 5, 10};
    // Kept for content; nothing reads it in play.
    std::array<float, 6> InvulnerableTimePerHillOrder{1.0f, 1.2f, 1.4f, 1.6f, 1.8f, 2.0f};

    template <engine::FieldListOf<MonsterLoveDatabase> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, HeartsPerHillOrder);
        ENGINE_FIELD(fields, InvulnerableTimePerHillOrder);
    }

    // 1 outside the table, so a mis-set hill order still scores something.
    int HeartsForHillOrder(int hillOrder) const;
    float InvulnerableTimeForHillOrder(int hillOrder) const;
};

class GameModeDatabase final : public engine::Component {
public:
    static GameModeDatabase* Instance() { return _instance.Get(); }

    void OnCreate() override;
    void OnDestroy() override;

    MonsterLoveDatabase MonsterLove;

    template <engine::FieldListOf<GameModeDatabase> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, MonsterLove);
    }

private:
    static inline engine::InstanceSlot<GameModeDatabase> _instance{{engine::SecondInstance::Replace, engine::LogLevel::Info, "More than one instance of GameModeDatabase"}};
};

// The mode names the hill scenes group their spawn areas under.
class GameModeTypeNames {
public:
    GameModeTypeNames() = delete;

    static const std::string& GetName(GameModeType mode);
    static const std::string& GetName(int mode);
};

} // namespace squelbo
