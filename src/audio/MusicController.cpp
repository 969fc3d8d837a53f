#include "audio/MusicController.h"

#include "engine/audio/Audio.h"

namespace squelbo {

void MusicController::OnCreate() {
    _instance.Register(*this);
}

void MusicController::OnDestroy() { _instance.Clear(*this); }

// A start that audio refused leaves the flag clear, so the next start posts again.
void MusicController::StartFrontend() {
    StopInGame();
    if (!_playingFrontend) {
        _playingFrontend = engine::Audio::Post(FrontendMusicEvent, engine::AudioAction::Play);
    }
}

void MusicController::StartInGame() {
    StopFrontend();
    if (!_playingInGame) {
        _playingInGame = engine::Audio::Post(InGameMusicEvent, engine::AudioAction::Play);
    }
}

void MusicController::StopInGame() {
    engine::Audio::Post(InGameMusicEvent, engine::AudioAction::Stop);
    _playingInGame = false;
}

void MusicController::StopFrontend() {
    engine::Audio::Post(FrontendMusicEvent, engine::AudioAction::Stop);
    _playingFrontend = false;
}

void MusicController::StopAll() {
    StopInGame();
    StopFrontend();
}

} // namespace squelbo
