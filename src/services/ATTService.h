/*
 * Declares a single-instance component that holds a permission status and announces when it is
 * settled. Callers either request an answer or start a wait, then read the status or listen to the
 * event. The frame update drives only the waiting path.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"

#include <string_view>

namespace squelbo {

// The tracking-permission service. This platform needs no permission to track, so every
// request resolves as not required.
class ATTService final : public engine::Component {
public:
    enum class ATTServiceStatus { NOT_REQUESTED = 0, NOT_REQUIRED = 1, REQUESTED = 2, AUTHORISED = 3, NOT_AUTHORISED = 4 };

    // Seconds between status checks while waiting.
    static constexpr float StatusCheckInterval = 0.5f;

    static ATTService* Instance() { return _instance.Get(); }
    static std::string_view StatusName(ATTServiceStatus status);

    engine::Event<ATTServiceStatus> OnATTStatusResolved;

    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;

    ATTServiceStatus Status() const { return _status; }
    // Settled means an answer exists, a refusal included: NOT_AUTHORISED counts as resolved, while
    // REQUESTED does not.
    bool IsResolved() const { return _status != ATTServiceStatus::NOT_REQUESTED && _status != ATTServiceStatus::REQUESTED; }
    bool WaitingForStatus() const { return _checkingStatus; }

    void RequestPermission();
    void WaitForRequestedPermission();
    void UpdateStatus();
    void StartWaitingState();

private:
    void Resolve();

    ATTServiceStatus _status = ATTServiceStatus::NOT_REQUESTED;
    // Counts down only while waiting and is not reset when a wait starts, so a new wait takes up
    // whatever the last one left.
    float _timeToNextStatusCheck = 0;
    bool _checkingStatus = false;

    static inline engine::InstanceSlot<ATTService> _instance{
        {engine::SecondInstance::DestroyObject, engine::LogLevel::Error, "More than one ATTService instance"}};
};

} // namespace squelbo
