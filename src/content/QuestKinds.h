/*
 * Defines the goals a run is tested against: each concrete quest hands its key to the base class
 * and overrides the checks that read GameStats for a given iteration. Kinds with a number of
 * things to reach derive from QuestCounted and share its Count, while the rest build on Quest and
 * write their own counter text. The iteration passed to each call picks the required value, so
 * these classes add no field for progress. Describe lists the fields content can set, and a
 * derived class lists only those it adds.
 */
#pragma once

#include "engine/content/FieldList.h"

#include "content/Quest.h"

namespace squelbo {

// Quests passed by reaching a count, which the quest counter shows.
class QuestCounted : public Quest {
public:
    // Worked out afresh on each call from the iteration. A Count left unset in content gives 0 for
    // every iteration.
    int TargetCount(int iteration) const override { return Count.ValueRequired(iteration); }
    bool HasProgressCounter() const override { return true; }

    QuestRequirementInt Count;

    // Lists Count once for the whole family, so the counted quests below leave it out of their own
    // Describe.
    template <engine::FieldListOf<QuestCounted> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Count);
    }

protected:
    using Quest::Quest;
};

class QuestObstacleSquash final : public QuestCounted {
public:
    QuestObstacleSquash() : QuestCounted("QUEST_01") {}
    bool CompletedByCurrentRun(const GameStats& stats, int iteration) const override;
    std::string Description(int iteration) const override;
    int Progress(const GameStats& stats, int iteration) const override;

    // Chosen by iteration, so later passes can ask for other obstacles, unlike the single
    // ObstacleName of the row quests.
    QuestRequirementString ObstacleNames;

    template <engine::FieldListOf<QuestObstacleSquash> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, ObstacleNames);
    }
};

// Shared by the plain and the final distance quests, which differ only in their keys.
class QuestDistanceBase : public Quest {
public:
    bool CompletedByCurrentRun(const GameStats& stats, int iteration) const override;
    std::string Description(int iteration) const override;
    std::string CounterText(const GameStats& stats, int iteration) const override;

    // Plays the part Count has in the counted quests, but this class does not derive from
    // QuestCounted, so it must supply its own CounterText.
    QuestRequirementInt Distance;

    template <engine::FieldListOf<QuestDistanceBase> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Distance);
    }

protected:
    using Quest::Quest;
};

// Adds nothing but its key: the checks, the texts and Distance all come from the base, so a change
// there reaches both distance quests.
class QuestDistance final : public QuestDistanceBase {
public:
    QuestDistance() : QuestDistanceBase("QUEST_02") {}
};

class QuestDistanceFinal final : public QuestDistanceBase {
public:
    QuestDistanceFinal() : QuestDistanceBase("QUEST_09") {}
};

class QuestObstacleSquashRow final : public QuestCounted {
public:
    QuestObstacleSquashRow() : QuestCounted("QUEST_03") {}
    // Passed by the longest row, so a broken row that reached the count still passes.
    bool CompletedByCurrentRun(const GameStats& stats, int iteration) const override;
    std::string Description(int iteration) const override;
    int Progress(const GameStats& stats, int iteration) const override;

    // One fixed name for every iteration, so only the inherited Count can make this quest harder
    // on later passes.
    std::string ObstacleName;

    template <engine::FieldListOf<QuestObstacleSquashRow> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, ObstacleName);
    }
};

// Has no field for content to set, so nothing here grows with the iteration. An avoid goal can be
// lost partway through a run, which CannotComplete reports.
class QuestAvoid final : public Quest {
public:
    QuestAvoid() : Quest("QUEST_04") {}
    bool CompletedByCurrentRun(const GameStats& stats, int iteration) const override;
    std::string Description(int iteration) const override;
    std::string CounterText(const GameStats& stats, int iteration) const override;
    bool CannotComplete(const GameStats& stats, int iteration) const override;
    // The splat finger must not break an avoid quest.
    bool SplatFingerAffectsStats(const ObstacleMould*) const override { return false; }
};

class QuestColourMonster final : public QuestCounted {
public:
    QuestColourMonster() : QuestCounted("QUEST_05") {}
    bool CompletedByCurrentRun(const GameStats& stats, int iteration) const override;
    std::string Description(int iteration) const override;
    int Progress(const GameStats& stats, int iteration) const override;

    // Nothing here ties the index to ColourNameKey, so content has to keep the two in step or the
    // text names another colour than the one counted.
    int ColourIndex = 0;
    std::string ColourNameKey;
    bool InARow = false;

    template <engine::FieldListOf<QuestColourMonster> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, ColourIndex);
        ENGINE_FIELD(fields, ColourNameKey);
        ENGINE_FIELD(fields, InARow);
    }
};

// Flame and shrink share one sentence; only the power-up's name tells them apart.
class QuestSquashWithPowerup : public QuestCounted {
public:
    // The pass check and the sentence are shared, while Progress is left to the flame and shrink
    // subclasses, which each read their own count.
    bool CompletedByCurrentRun(const GameStats& stats, int iteration) const override;
    std::string Description(int iteration) const override;

protected:
    // Protected, so a power-up quest is made only through a subclass that supplies the key.
    QuestSquashWithPowerup(std::string powerupKey) : QuestCounted("QUEST_06"), _powerupKey(std::move(powerupKey)) {}

private:
    // Left out of any field list: the subclass constructor fixes it and content cannot set it.
    std::string _powerupKey;
};

class QuestSquashWithFlame final : public QuestSquashWithPowerup {
public:
    QuestSquashWithFlame() : QuestSquashWithPowerup("POWERUP_FieryBonus") {}
    int Progress(const GameStats& stats, int iteration) const override;
};

class QuestSquashWithShrink final : public QuestSquashWithPowerup {
public:
    QuestSquashWithShrink() : QuestSquashWithPowerup("POWERUP_Shrink") {}
    int Progress(const GameStats& stats, int iteration) const override;
};

// Joins a distance that can grow by iteration with a colour rule, so it can become impossible
// before the distance is reached.
class QuestColourBullyBeast final : public Quest {
public:
    QuestColourBullyBeast() : Quest("QUEST_07") {}
    bool CompletedByCurrentRun(const GameStats& stats, int iteration) const override;
    std::string Description(int iteration) const override;
    std::string CounterText(const GameStats& stats, int iteration) const override;
    bool CannotComplete(const GameStats& stats, int iteration) const override;

    int ColourIndex = 0;
    std::string ColourNameKey;
    QuestRequirementInt Distance;

    template <engine::FieldListOf<QuestColourBullyBeast> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, ColourIndex);
        ENGINE_FIELD(fields, ColourNameKey);
        ENGINE_FIELD(fields, Distance);
    }

private:
    // Takes no iteration because the colour rule is the same on every pass; only Distance changes.
    bool OnlyOwnColourSquashed(const GameStats& stats) const;
};

class QuestObstacleBounceRow final : public QuestCounted {
public:
    QuestObstacleBounceRow() : QuestCounted("QUEST_08") {}
    bool CompletedByCurrentRun(const GameStats& stats, int iteration) const override;
    std::string Description(int iteration) const override;
    int Progress(const GameStats& stats, int iteration) const override;

    std::string ObstacleName;

    template <engine::FieldListOf<QuestObstacleBounceRow> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, ObstacleName);
    }
};

// Adds no field of its own, so the inherited Count is all that content sets here.
class QuestFullClayJacket final : public QuestCounted {
public:
    QuestFullClayJacket() : QuestCounted("QUEST_FullClayJacket") {}
    bool CompletedByCurrentRun(const GameStats& stats, int iteration) const override;
    std::string Description(int iteration) const override;
    int Progress(const GameStats& stats, int iteration) const override;

};

} // namespace squelbo
