/*
 * Offers one shared controller that keeps at most one of its two tracks marked as playing.
 * OnCreate puts the instance in the slot and OnDestroy clears it, so callers outside that span
 * must expect null.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"

namespace squelbo {

// Owns the two music events and remembers which one it started.
class MusicController final : public engine::Component {
public:
    static constexpr const char* FrontendMusicEvent = "FrontendMusic";
    static constexpr const char* InGameMusicEvent = "InGameMusic";

    static MusicController* Instance() { return _instance.Get(); }

    void OnCreate() override;
    void OnDestroy() override;

    void StartFrontend();
    void StartInGame();
    void StopInGame();
    void StopFrontend();
    void StopAll();

    bool PlayingFrontend() const { return _playingFrontend; }
    bool PlayingInGame() const { return _playingInGame; }

private:
    // Holds the result of the play post, so it stays false when audio refused it.
    bool _playingFrontend = false;
    bool _playingInGame = false;

    static inline engine::InstanceSlot<MusicController> _instance{{engine::SecondInstance::Replace, engine::LogLevel::Error, "More than one instance of MusicController,"}};
};

} // namespace squelbo
