#pragma once

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEventTable.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/content/ContentStore.h"
#include "engine/test/AudioRecorder.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine::test {

inline AudioEventDefinition Event(std::string name, std::vector<std::string> clips, AudioBus bus = AudioBus::SFX) {
    AudioEventDefinition definition;
    definition.Name = std::move(name);
    definition.Clips = std::move(clips);
    definition.Bus = bus;
    return definition;
}

// A headless engine with the audio system, a recorder as backend, a few clips in the content
// and a template holding one event table built from `_events`.
class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAudioTypes();
        _harness.GetEngine().AddSystem(std::make_shared<AudioSystem>());
        _audio = AudioRecorder::Install();
        for (const char* clip : {"Sounds/Splat1", "Sounds/Splat2", "Sounds/Splat3", "Sounds/Wet", "Music/Title",
                                 "Music/Race", "Sounds/Engine"}) {
            ContentStore::Instance().AddItem(clip, std::make_shared<AudioClip>(clip, ""));
        }
    }

    // Registers the template "Audio/<name>" with one table of the given events.
    void AddBank(const std::string& name, std::vector<AudioEventDefinition> events) {
        ContentStore::Instance().AddTemplate("Audio/" + name, [events = std::move(events)](Object& root) {
            root.AddComponent<AudioEventTable>()->Events = events;
        });
    }

    Ref<Object> Spawn(const std::string& name, Vector3 position = Vector3::Zero) {
        Ref<Object> object = _harness.GetWorld().Create(name);
        object->GetTransform().SetPosition(position);
        return object;
    }

    const AudioRecorder::Sound& LastSound() const { return _audio->Sounds().back(); }

    LogCapture _log;
    Harness _harness;
    std::shared_ptr<AudioRecorder> _audio;
};

} // namespace engine::test
