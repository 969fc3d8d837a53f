#pragma once

#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"

namespace squelbo {

// The run's view of the hill's current quest. Quests are not chosen for a run yet, so a run has
// none; the two calls the run controller makes are virtual so that a quest can stand in for the
// chosen one until they are.
class CurrentQuest : public engine::Component {
public:
    enum class QuestFailReason { FinishedRun = 0, Avalanche = 1, Restart = 2, Quit = 3 };

    static CurrentQuest* Instance() { return _instance.Get(); }

    void OnCreate() override { _instance.Register(*this); }
    void OnDestroy() override { _instance.Clear(*this); }

    virtual bool HasQuest() const { return false; }
    virtual bool QuestComplete() const { return false; }
    virtual bool AllQuestsComplete() const { return false; }
    virtual bool MoveOn(bool /*skipped*/) { return false; }
    virtual void MarkFailed(QuestFailReason /*reason*/) {}

private:
    static inline engine::InstanceSlot<CurrentQuest> _instance{
        {engine::SecondInstance::Replace, engine::LogLevel::Error, "more than one instance of CurrentQuest"}};
};

} // namespace squelbo
