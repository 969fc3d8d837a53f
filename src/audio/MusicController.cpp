/*
 * Starts and stops the front-end and in-game tracks by posting events through InGameAudio, which
 * may refuse a play while the music option is off. Each start first stops the other track and then
 * posts only while its own flag is clear, so repeated calls do not layer a track over itself.
 */
#include "audio/MusicController.h"

#include "audio/InGameAudio.h"

namespace squelbo {

namespace {

bool PostMusic(const char* event, engine::AudioAction action) {
    return InGameAudio::PostAudioEvent(event, action, {}, nullptr, InGameAudio::AudioType::Music);
}

} // namespace

void MusicController::OnCreate() { _instance.Register(*this); }

void MusicController::OnDestroy() { _instance.Clear(*this); }

// A start that audio refused leaves the flag clear, so the next start posts again.
void MusicController::StartFrontend() {
    StopInGame();
    if (!_playingFrontend) {
        _playingFrontend = PostMusic(FrontendMusicEvent, engine::AudioAction::Play);
    }
}

void MusicController::StartInGame() {
    StopFrontend();
    if (!_playingInGame) {
        _playingInGame = PostMusic(InGameMusicEvent, engine::AudioAction::Play);
    }
}

void MusicController::StopInGame() {
    // Posted whatever the flag says; the music option does not refuse a stop.
    PostMusic(InGameMusicEvent, engine::AudioAction::Stop);
    _playingInGame = false;
}

void MusicController::StopFrontend() {
    PostMusic(FrontendMusicEvent, engine::AudioAction::Stop);
    _playingFrontend = false;
}

void MusicController::StopAll() {
    StopInGame();
    StopFrontend();
}

} // namespace squelbo
