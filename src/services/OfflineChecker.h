#pragma once

#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Routine.h"
#include "engine/services/Http.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace squelbo {

// Probes the internet while interstitial adverts are on, tells the player through a native
// dialogue when both endpoints fail and pauses a rolling run. No build turns interstitials on,
// so the checker switches itself off on its first frame and the device counts as online. The
// only caller of engine::Http in the game.
class OfflineChecker final : public engine::Component {
public:
    static constexpr std::string_view TitleKey = "OFFLINE_ConnectionErrorTitle";
    static constexpr std::string_view MessageKey = "OFFLINE_InternetRequiredMessage";
    static constexpr std::string_view ButtonKey = "OFFLINE_TryAgainButton";
    static constexpr float OnlineCheckIntervalSeconds = 15;
    static constexpr float OfflineRetryIntervalSeconds = 1;
    static constexpr int ConnectivityTimeoutSeconds = 4;
    static constexpr std::int64_t ConnectivitySuccessResponseCode = 204;

    static OfflineChecker* Instance() { return _instance.Get(); }

    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The last probe failed.
    bool IsOffline() const { return _isOffline; }
    bool DialogueOpen() const { return _dialogueOpen; }
    bool IsProbing() const;
    // Unscaled game time of the next probe.
    float NextCheckTime() const { return _nextCheckTime; }

private:
    engine::Routine CheckInternet();
    // An endpoint that is not an http or https address fails without a request, warned once.
    bool Probeable(std::size_t index, const std::string& url);
    void ApplyResult(bool reachable);
    void ShowOfflineDialogue();
    void DialogueButtonPressed();
    static void PauseRollingRun();

    bool _dialogueOpen = false;
    float _nextCheckTime = 0;
    engine::RoutineHandle _checkInternetRoutine;
    // The probe's request while one is out, so switching off can abort it.
    std::optional<engine::HttpRequest> _request;
    bool _isOffline = false;
    std::array<bool, 2> _warnedEndpoint{};

    static inline engine::InstanceSlot<OfflineChecker> _instance{
        {engine::SecondInstance::DestroyObject, engine::LogLevel::Error, "Second instance of OfflineChecker "}};
};

} // namespace squelbo
