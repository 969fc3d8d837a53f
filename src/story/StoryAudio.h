#pragma once

#include "foundation/ManagedComponent.h"
#include "story/StorySFX.h"

#include "engine/content/FieldList.h"
#include "engine/core/Event.h"

#include <string>
#include <string_view>
#include <vector>

namespace squelbo {

// The music and timed sounds of the world map's story sequences. It loads its sounds with the
// world map and runs its clock only while a sequence plays.
class StoryAudio final : public ManagedComponent {
public:
    static constexpr std::string_view MusicTemplate = "StoryMusic";
    static constexpr std::string_view StoryCompleteMusicTemplate = "StoryCompleteMusic";
    static constexpr std::string_view ResourcePathMusic = "Sounds/Story/";
    static constexpr std::string_view ResourcePathSFX = "Sounds/Story/StorySFX";
    static constexpr std::string_view HPathMusic = "Audio_-Music";
    static constexpr std::string_view HPathSFX = "Audio_-SFX_-Story";
    static constexpr std::string_view MusicEvent = "StoryMusic";
    static constexpr std::string_view StoryCompleteMusicEvent = "StoryCompleteMusic";

    std::vector<StorySFX> SFX;

    void OnFrame() override;
    void OnDestroy() override;

    bool InSequence() const { return _inSequence; }
    float PlayTime() const { return _playTime; }

    template <engine::FieldListOf<StoryAudio> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, SFX);
    }

protected:
    void OnAwake() override;

private:
    void Load();
    void Unload();
    void StartSequence(std::string_view musicEvent);
    void EndSequence(std::string_view musicEvent);
    void ResetEffects();

    float _playTime = 0;
    bool _inSequence = false;
    // The items this visit loaded, each unloaded once.
    std::vector<std::string> _loadedItems;
    std::vector<engine::ScopedConnection> _connections;
};

} // namespace squelbo
