#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioBus.h"
#include "engine/audio/AudioParam.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioListener;
class Object;

// A sound the gateway has started and not yet seen end. The names are the gateway's own copies,
// made once per name and kept until it is reset, so starting a sound copies no text.
struct AudioInstance {
    AudioInstanceId Id = 0;
    std::string_view Event;
    std::string_view Clip;
    std::string_view Item; // the loaded template whose table defined the event
    AudioBus Bus = AudioBus::SFX;
    Ref<Object> Parent; // a none handle when posted without a parent
    float BaseVolume = 1;
    float BasePitch = 1;
    float Pitch = 1;  // as playing now: a pitched sound runs through its clip faster or slower
    float Length = 1; // seconds of clip
    double Elapsed = 0; // seconds of clip played so far
    int StartFrame = 0;
    bool Loop = false;
    bool Spatial = false;
    bool Paused = false;
};

// The game's only way to sound: events posted by name, defined by the event tables of loaded
// audio templates. The gateway owns the event logic (tables, switches, per-parent volume and
// pitch, the master events) and hands the backend nothing but sounds to play.
//
// Volume, pitch and switch are kept per event: posted with a parent they hold for that parent,
// posted without one they hold for every parent (overriding what single parents had).
class Audio {
public:
    Audio() = delete;

    // True whenever audio is alive, whatever the event; names no table defines play nothing.
    static bool Post(std::string_view event, AudioAction action = AudioAction::Play, const AudioParam& param = {},
                     Ref<Object> parent = {});
    // Clones the template at `path` under the audio root as "<group>_<last path part>",
    // registers its event tables and has the backend preload every clip they name. Loads are
    // counted: loading a loaded item again only adds one to its count, and succeeds.
    static bool LoadTemplate(std::string_view path, std::string_view group);
    // The name a load of `path` into `group` gives its item: "<group>_<last path part>".
    static std::string ItemName(std::string_view path, std::string_view group);
    // Takes one from the item's count; at zero stops its sounds, destroys its clone and forgets
    // its tables. Warns when nothing is loaded under that name.
    static bool Unload(std::string_view itemName);

    // Off from teardown on, so posts from closing objects are refused.
    static bool Alive();
    static void SetAlive(bool alive);

    // The gateway starts with a null backend; the bus volumes carry over to a new one, which also
    // preloads the clips of the items already loaded.
    static void SetBackend(std::shared_ptr<AudioBackend> backend);
    static AudioBackend& Backend();

    // Once a frame: listener and instance positions, and instances that have ended.
    static void Update(float unscaledDelta);

    static float BusVolume(AudioBus bus);
    static bool IsLoaded(std::string_view itemName);
    // How many loads the item holds; 0 when it is not loaded.
    static int LoadCount(std::string_view itemName);
    // Names of the loaded items, in load order.
    static std::vector<std::string> LoadedItems();
    static const std::vector<AudioInstance>& Instances();
    // None until the first template load makes it.
    static Ref<Object> Root();

    // Used by AudioListener.
    static void AddListener(AudioListener& listener);
    static void RemoveListener(AudioListener& listener);

    // The names of the master events, which act on a whole bus.
    static constexpr std::string_view AllSfx = "AllSFX";
    static constexpr std::string_view AllMusic = "AllMusic";
};

} // namespace engine
