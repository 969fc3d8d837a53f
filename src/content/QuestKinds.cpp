/*
 * Judges each kind of quest against the run's GameStats and words its description. Counting kinds
 * compare a number from the stats with TargetCount, and distance kinds compare MetersFlown with
 * Distance. Requirements are read through ValueRequired with the iteration, so one quest can ask
 * for something different on a later pass. Nothing is stored here, and each answer comes from the
 * stats passed in.
 */
#include "content/QuestKinds.h"

#include "content/GameStats.h"

namespace squelbo {
namespace {

std::string Number(int value) { return std::to_string(value); }

// Colour indices run from 0 to 2. A further colour needs this raised, or OnlyOwnColourSquashed
// would overlook it.
constexpr int MonsterColourCount = 3;

} // namespace

bool QuestObstacleSquash::CompletedByCurrentRun(const GameStats& stats, int iteration) const {
    return Progress(stats, iteration) >= TargetCount(iteration);
}

std::string QuestObstacleSquash::Description(int iteration) const {
    return Sentence(Number(Count.ValueRequired(iteration)), MonsterName(ObstacleNames.ValueRequired(iteration)));
}

// The monster's name depends on the iteration, so progress, target and description must all be
// asked with the same one.
int QuestObstacleSquash::Progress(const GameStats& stats, int iteration) const {
    return stats.TotalSquashedByName(ObstacleNames.ValueRequired(iteration));
}

bool QuestDistanceBase::CompletedByCurrentRun(const GameStats& stats, int iteration) const {
    return stats.MetersFlown >= Distance.ValueRequired(iteration);
}

// The localised text must take the boss name as its first argument and the distance as its second.
std::string QuestDistanceBase::Description(int iteration) const {
    return Sentence(BossName(), Number(Distance.ValueRequired(iteration)));
}

// Shows the distance required, not the distance flown, so the text stays the same during a run.
std::string QuestDistanceBase::CounterText(const GameStats&, int iteration) const {
    return DistanceText(Distance.ValueRequired(iteration));
}

// Completion looks at the longest row while Progress reports the current one. If a row of 5 breaks
// and a new one stands at 2, a target of 5 remains met although the counter shows 2.
bool QuestObstacleSquashRow::CompletedByCurrentRun(const GameStats& stats, int iteration) const {
    return stats.LongestRowSquashed(ObstacleName) >= TargetCount(iteration);
}

std::string QuestObstacleSquashRow::Description(int iteration) const {
    return Sentence(Number(Count.ValueRequired(iteration)), MonsterName(ObstacleName));
}

int QuestObstacleSquashRow::Progress(const GameStats& stats, int) const { return stats.CurrentSquashRow(ObstacleName); }

// Holds from the start of a run, while both totals are zero, and is lost with the first squash or
// bounce counted.
bool QuestAvoid::CompletedByCurrentRun(const GameStats& stats, int) const {
    return stats.TotalSquashed() <= 0 && stats.TotalBounced() <= 0;
}

std::string QuestAvoid::Description(int) const { return Localised(DescriptionKey); }

std::string QuestAvoid::CounterText(const GameStats&, int) const { return Localised("QUESTS_Avoid"); }

// There is no state in between: the quest is either still met or already out of reach for this
// run.
bool QuestAvoid::CannotComplete(const GameStats& stats, int iteration) const {
    return !CompletedByCurrentRun(stats, iteration);
}

bool QuestColourMonster::CompletedByCurrentRun(const GameStats& stats, int iteration) const {
    // A row quest takes the longest row, so a later break does not undo it; otherwise the colour's
    // total counts, whatever came in between.
    const int reached = InARow ? stats.LongestColourRow(ColourIndex) : stats.TotalColour(ColourIndex);
    return reached >= TargetCount(iteration);
}

std::string QuestColourMonster::Description(int iteration) const {
    return Sentence(Number(Count.ValueRequired(iteration)), Localised(ColourNameKey));
}

int QuestColourMonster::Progress(const GameStats& stats, int) const {
    // For a row quest this can drop when the row breaks, while completion keeps the longest one.
    return InARow ? stats.CurrentRow(ColourIndex) : stats.TotalColour(ColourIndex);
}

// The flame and shrink kinds supply only their own Progress; the comparison and the wording are
// shared here.
bool QuestSquashWithPowerup::CompletedByCurrentRun(const GameStats& stats, int iteration) const {
    return Progress(stats, iteration) >= TargetCount(iteration);
}

std::string QuestSquashWithPowerup::Description(int iteration) const {
    return Sentence(Number(Count.ValueRequired(iteration)), Localised(_powerupKey));
}

int QuestSquashWithFlame::Progress(const GameStats& stats, int) const { return stats.SquashedWithFlame; }

int QuestSquashWithShrink::Progress(const GameStats& stats, int) const { return stats.SquashedWithShrink; }

// With ColourIndex 1 only colours 0 and 2 are checked, and a count of one in either is enough to
// fail. A run with no colour counted passes.
bool QuestColourBullyBeast::OnlyOwnColourSquashed(const GameStats& stats) const {
    for (int colour = 0; colour < MonsterColourCount; ++colour) {
        if (colour != ColourIndex && stats.TotalColour(colour) >= 1) {
            return false;
        }
    }
    return true;
}

// Both conditions must hold when asked, so another colour counted after the distance was reached
// makes this false again.
bool QuestColourBullyBeast::CompletedByCurrentRun(const GameStats& stats, int iteration) const {
    return OnlyOwnColourSquashed(stats) && stats.MetersFlown >= Distance.ValueRequired(iteration);
}

// The arguments go in as colour, boss name and distance, and the localised text must number them
// in that order.
std::string QuestColourBullyBeast::Description(int iteration) const {
    return Sentence(Localised(ColourNameKey), BossName(), Number(Distance.ValueRequired(iteration)));
}

std::string QuestColourBullyBeast::CounterText(const GameStats&, int iteration) const {
    return DistanceText(Distance.ValueRequired(iteration));
}

// A short distance can still be made up by flying on, so only a wrong colour rules the quest out.
bool QuestColourBullyBeast::CannotComplete(const GameStats& stats, int) const { return !OnlyOwnColourSquashed(stats); }

// As with squash rows, the best row of the run decides, so a broken row does not take back a
// target already reached.
bool QuestObstacleBounceRow::CompletedByCurrentRun(const GameStats& stats, int iteration) const {
    return stats.LongestRowBounced(ObstacleName) >= TargetCount(iteration);
}

std::string QuestObstacleBounceRow::Description(int iteration) const {
    return Sentence(Number(Count.ValueRequired(iteration)), MonsterName(ObstacleName));
}

int QuestObstacleBounceRow::Progress(const GameStats& stats, int) const { return stats.CurrentBounceRow(ObstacleName); }

// Progress and completion read the same count here, so the counter reaches its target exactly when
// the quest completes.
bool QuestFullClayJacket::CompletedByCurrentRun(const GameStats& stats, int iteration) const {
    return Progress(stats, iteration) >= TargetCount(iteration);
}

std::string QuestFullClayJacket::Description(int iteration) const {
    return Sentence(Number(Count.ValueRequired(iteration)));
}

int QuestFullClayJacket::Progress(const GameStats& stats, int) const { return stats.PowerUpsCollected; }

} // namespace squelbo
