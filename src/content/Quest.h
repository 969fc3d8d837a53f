#pragma once

#include "content/QuestRequirement.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"

#include <string>

namespace squelbo {

class GameStats;
class ObstacleMould;

// One quest of a hill's list. A quest only judges the run it is given: it keeps no state, so
// any quest may be asked at any time.
class Quest : public engine::Component {
public:
    virtual bool CompletedByCurrentRun(const GameStats& currentRunStats, int questIteration) const = 0;
    virtual std::string Description(int questIteration) const = 0;
    virtual int Progress(const GameStats& currentRunStats, int questIteration) const;
    virtual int TargetCount(int questIteration) const;
    virtual bool HasProgressCounter() const { return false; }
    virtual std::string CounterText(const GameStats& currentRunStats, int questIteration) const;
    virtual bool CannotComplete(const GameStats& gameStats, int questIteration) const;
    virtual bool SplatFingerAffectsStats(const ObstacleMould* obstacle) const;

    QuestRequirementInt IconIndex;
    std::string DescriptionKey;

    template <engine::FieldListOf<Quest> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, IconIndex);
        ENGINE_FIELD(fields, DescriptionKey);
    }

protected:
    explicit Quest(std::string descriptionKey) : DescriptionKey(std::move(descriptionKey)) {}

    // The localised text of a key; the key itself when the table lacks it.
    static std::string Localised(const std::string& key);
    // "BOSS_Name_{id}" of the hill being played.
    static std::string BossName();
    static std::string MonsterName(const std::string& monster);
    // The in-run counter of the distance quests.
    static std::string DistanceText(int distance);
    std::string Sentence(const std::string& a0) const;
    std::string Sentence(const std::string& a0, const std::string& a1) const;
    std::string Sentence(const std::string& a0, const std::string& a1, const std::string& a2) const;
};

} // namespace squelbo
