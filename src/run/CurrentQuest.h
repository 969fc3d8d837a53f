#pragma once

#include "content/Quest.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"

#include <string>

namespace squelbo {

class GameStats;
class HillData;
class ObstacleMould;

// The run's view of the hill's current quest: chosen at each reset from the hill's saved
// record, judged against this run's statistics at the hill's pass through its list, failed at
// most once a run. The calls the run controller makes are virtual so that tests can stand a
// quest of their own in for it.
class CurrentQuest : public engine::Component {
public:
    enum class QuestFailReason { FinishedRun = 0, Avalanche = 1, Restart = 2, Quit = 3 };

    static CurrentQuest* Instance() { return _instance.Get(); }

    // Hill id, beast defeated count, quest index, attempt (the saved fails + 1).
    static inline engine::Event<int, int, int, int> QuestStartedEvent;
    static inline engine::Event<int, int, int, int> QuestCompleteEvent;
    // Hill id, beast defeated count, quest index, reason, fails (after counting this one).
    static inline engine::Event<int, int, int, QuestFailReason, int> QuestFailedEvent;

    void OnCreate() override;
    void OnDestroy() override;

    virtual bool HasQuest() const { return _quest.Get() != nullptr; }
    std::string Description() const;
    int IconIndex() const;
    virtual bool QuestComplete() const;
    bool CannotComplete() const;
    bool HasQuestWithProgressCounter() const;
    int Progress() const;
    int Target() const;
    std::string CounterText() const;
    virtual bool AllQuestsComplete() const;
    bool ShouldSplatFingerAffectStats(const ObstacleMould* obstacle) const;

    // A completed quest acknowledged, or a quest skipped: the hill moves on to its next quest.
    // True when that finished the hill's list.
    virtual bool MoveOn(bool skipped);
    virtual void MarkFailed(QuestFailReason reason);

    template <engine::FieldListOf<CurrentQuest> F>
    static void Describe(F&) {}

private:
    void ChooseQuest();
    void StartRun();
    // The quest itself, while the hill's list holds it.
    const Quest* Chosen() const { return _quest.Get(); }

    engine::Ref<Quest> _quest;
    bool _questFailedThisRun = false;
    int _currentAttempts = 0;
    engine::ScopedConnection _stateChanged;

    static inline engine::InstanceSlot<CurrentQuest> _instance{
        {engine::SecondInstance::Replace, engine::LogLevel::Error, "more than one instance of CurrentQuest"}};
};

} // namespace squelbo
