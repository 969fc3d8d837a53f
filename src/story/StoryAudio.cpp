#include "story/StoryAudio.h"

#include "audio/InGameAudio.h"
#include "audio/MusicController.h"
#include "story/StoryController.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace squelbo {

namespace {

bool PostMusic(std::string_view event, engine::AudioAction action) {
    return InGameAudio::PostAudioEvent(event, action, {}, nullptr, InGameAudio::AudioType::Music);
}

} // namespace

void StoryAudio::OnAwake() {
    _connections.push_back(StoryController::StoryStartedEvent.SubscribeScoped([this] { StartSequence(MusicEvent); }));
    _connections.push_back(StoryController::StoryFinishedEvent.SubscribeScoped([this] { EndSequence(MusicEvent); }));
    _connections.push_back(StoryController::StoryCompleteStartedEvent.SubscribeScoped(
        [this] { StartSequence(StoryCompleteMusicEvent); }));
    _connections.push_back(StoryController::StoryCompleteFinishedEvent.SubscribeScoped(
        [this] { EndSequence(StoryCompleteMusicEvent); }));
    Load();
    // An effect without an event could only post nothing; it is said once and left out.
    const auto empty = std::remove_if(SFX.begin(), SFX.end(), [this](const StorySFX& effect) {
        if (!effect.Event.empty()) {
            return false;
        }
        engine::LogWarning("StoryAudio on " + GetObject().Name() + ": an _SFX entry has no _Event and is skipped");
        return true;
    });
    SFX.erase(empty, SFX.end());
}

void StoryAudio::OnDestroy() {
    _connections.clear();
    Unload();
}

void StoryAudio::OnFrame() {
    if (!_inSequence) {
        return;
    }
    _playTime += engine::Time::DeltaTime();
    for (StorySFX& effect : SFX) {
        effect.Update(_playTime);
    }
}

// A missing item is reported by the loader; only what loaded is let go of again.
void StoryAudio::Load() {
    const std::string musicPath = std::string(ResourcePathMusic) + std::string(MusicTemplate);
    const std::string completePath = std::string(ResourcePathMusic) + std::string(StoryCompleteMusicTemplate);
    const std::pair<std::string, std::string_view> items[] = {
        {musicPath, HPathMusic}, {completePath, HPathMusic}, {std::string(ResourcePathSFX), HPathSFX}};
    for (const auto& [path, group] : items) {
        if (engine::Audio::LoadTemplate(path, group)) {
            _loadedItems.push_back(engine::Audio::ItemName(path, group));
        }
    }
}

// Items are named "<group>_<last path part>", so the bank goes by its full item name; at
// teardown audio has already let go of everything.
void StoryAudio::Unload() {
    if (engine::Audio::Alive()) {
        for (const std::string& item : _loadedItems) {
            engine::Audio::Unload(item);
        }
    }
    _loadedItems.clear();
}

// Effects start afresh with each sequence, so a story replayed from the menu sounds again.
void StoryAudio::StartSequence(std::string_view musicEvent) {
    SetEnabled(true);
    if (MusicController* music = MusicController::Instance()) {
        music->StopAll();
    }
    PostMusic(musicEvent, engine::AudioAction::Play);
    ResetEffects();
    _playTime = 0;
    _inSequence = true;
}

// A skip or a stop time past the sequence's end would leave an effect sounding over the map.
void StoryAudio::EndSequence(std::string_view musicEvent) {
    PostMusic(musicEvent, engine::AudioAction::Stop);
    ResetEffects();
    _inSequence = false;
    if (MusicController* music = MusicController::Instance()) {
        music->StartFrontend();
    }
    SetEnabled(false);
}

void StoryAudio::ResetEffects() {
    for (StorySFX& effect : SFX) {
        effect.Reset();
    }
}

} // namespace squelbo
