// Every sound the game plays and the banks (audio event table templates) that name them, from
// one table: the banks list their events by clip path, the clips list their makers, and the
// writer refuses a clip no event names or an event whose clip nothing makes, so event names and
// files cannot drift apart. Later sounds are added here.
#include "ClaySounds.h"
#include "Recipes.h"

#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace artgen {
namespace {

struct SwitchClip {
    std::string Switch;
    std::string Clip;
};

struct Event {
    std::string Name;
    std::string Clip; // content path of its sound
    std::vector<SwitchClip> Switches;
    double Volume = 1;
    bool Music = false;
    bool Loop = false;
    bool Spatial = false;
};

struct Bank {
    std::string Path; // content path of the template
    std::vector<Event> Events;
};

using Maker = std::function<std::vector<double>()>;

// The clips, by content path.
class Clips {
public:
    void Add(const std::string& path, Maker make) {
        if (!_makers.emplace(path, std::move(make)).second) {
            throw std::logic_error("clip " + path + " is made twice");
        }
    }
    const std::map<std::string, Maker>& All() const { return _makers; }

private:
    std::map<std::string, Maker> _makers;
};

Event Effect(std::string name, std::string clip, double volume) {
    Event event;
    event.Name = std::move(name);
    event.Clip = std::move(clip);
    event.Volume = volume;
    return event;
}

Event Looping(std::string name, std::string clip, double volume) {
    Event event = Effect(std::move(name), std::move(clip), volume);
    event.Loop = true;
    return event;
}

Event Music(std::string clip) {
    Event event = Looping("InGameMusic", std::move(clip), 0.6);
    event.Music = true;
    return event;
}

const char* const SizeNames[] = {"Small", "Medium", "Large"};

// An event with a switch per size ("<Name>Small" ...), clips "<folder><Name><Size>"; the medium
// one plays while no switch is set.
Event BySize(const std::string& name, const std::string& folder, double volume, bool loop, Clips& clips,
             const std::function<std::vector<double>(SoundSize)>& make) {
    Event event = Effect(name, folder + name + "Medium", volume);
    event.Loop = loop;
    for (int size = 0; size < 3; ++size) {
        const std::string clip = folder + name + SizeNames[size];
        clips.Add(clip, [make, size] { return make(static_cast<SoundSize>(size)); });
        event.Switches.push_back({name + SizeNames[size], clip});
    }
    return event;
}

// An event whose switches pick among clips "<folder><switch>"; the first plays while no switch
// is set.
template <class Make>
Event BySwitch(const std::string& name, const std::string& folder, double volume, Clips& clips,
               const std::vector<std::string>& switches, Make make) {
    Event event = Effect(name, folder + switches.front(), volume);
    for (std::size_t i = 0; i < switches.size(); ++i) {
        const std::string clip = folder + switches[i];
        clips.Add(clip, [make, i] { return make(static_cast<int>(i)); });
        event.Switches.push_back({switches[i], clip});
    }
    return event;
}

// The run's own events: the cliff, the flight, zooms, flicks, power-ups, the best score, game
// over, the hearts, and the avalanche's rumble placed at its front.
void RunEvents(const std::string& hill, Bank& bank, Clips& clips) {
    const auto add = [&](const std::string& name, Maker make, double volume) {
        clips.Add(hill + name, std::move(make));
        bank.Events.push_back(Effect(name, hill + name, volume));
    };
    add("WhooshOffCliff", WhooshOffCliffSound, 0.8);
    // The wind blows until the landing stops it.
    clips.Add(hill + "FlyStart", FlyStartSound);
    bank.Events.push_back(Looping("FlyStart", hill + "FlyStart", 0.6));
    bank.Events.push_back(BySwitch("CameraZoom", hill, 0.5, clips, {"CameraZoomIn", "CameraZoomOut"},
                                   [](int zoom) { return CameraZoomSound(zoom == 0); }));
    add("PowerPlayLaunch", PowerPlayLaunchSound, 0.8);
    add("JacketOn", JacketOnSound, 0.85);
    add("SquashOn", SquashOnSound, 0.8);
    add("BestScore", BestScoreSound, 0.9);
    bank.Events.push_back(BySwitch("FlickBoost", hill, 0.8, clips,
                                   {"FlickWeak", "FlickMedium", "FlickStrong", "FlickFinal"}, FlickBoostSound));
    add("GameOver", GameOverSound, 0.85);
    add("CollectedHeart", CollectedHeartSound, 0.7);
    add("HeartBreak", HeartBreakSound, 0.7);
    add("HeartsMatched", HeartsMatchedSound, 0.8);
    clips.Add(hill + "Avalanche", AvalancheSound);
    Event rumble = Looping("Avalanche", hill + "Avalanche", 0.8);
    rumble.Spatial = true;
    bank.Events.push_back(rumble);
}

// The run screens': the quest card, the clay counter (looping until it is stopped), the prize
// bar, the hearts' conversion and the results' zooms. Run-only, so in the common hill bank.
void RunScreenEvents(const std::string& hill, Bank& bank, Clips& clips) {
    const auto add = [&](const std::string& name, Maker make, double volume) {
        clips.Add(hill + name, std::move(make));
        bank.Events.push_back(Effect(name, hill + name, volume));
    };
    add("QuestTrumpet", QuestTrumpetSound, 0.85);
    add("QuestFailed", QuestFailedSound, 0.75);
    clips.Add(hill + "CountClay", CountClaySound);
    bank.Events.push_back(Looping("CountClay", hill + "CountClay", 0.6));
    // Blipped up to four times a second while the bar fills, so quieter than the one-shots.
    add("PrizeBar", PrizeBarSound, 0.45);
    add("ClayConvert", ClayConvertSound, 0.8);
    add("ZoomIn", [] { return ZoomSound(true); }, 0.6);
    add("ZoomOut", [] { return ZoomSound(false); }, 0.6);
}

// The world map's: its air and birds loop from entering the map to leaving it (the map turns
// them down behind the prize machine), the rest are one-shots.
void WorldMapEvents(const std::string& folder, Bank& bank, Clips& clips) {
    clips.Add(folder + "MapScreenActivate", MapAmbienceSound);
    bank.Events.push_back(Looping("MapScreenActivate", folder + "MapScreenActivate", 0.6));
    const auto add = [&](const std::string& name, Maker make, double volume) {
        clips.Add(folder + name, std::move(make));
        bank.Events.push_back(Effect(name, folder + name, volume));
    };
    add("HillSelect", HillSelectSound, 0.7);
    add("HillGrow", HillGrowSound, 0.8);
    add("Trumpet", TrumpetSound, 0.85);
    add("ButtonIn", [] { return ButtonPopSound(true); }, 0.7);
    add("ButtonOut", [] { return ButtonPopSound(false); }, 0.7);
}

// The prize machine's: one-shots, heard on the world map and beside the results alike. The brim's
// tick comes once per tile reaching the front, so it is quiet.
void QuibEvents(const std::string& folder, Bank& bank, Clips& clips) {
    const auto add = [&](const std::string& name, Maker make, double volume) {
        clips.Add(folder + name, std::move(make));
        bank.Events.push_back(Effect(name, folder + name, volume));
    };
    add("QuibHatOut", QuibHatOutSound, 0.8);
    add("QuibNoseSuccess", QuibNoseSuccessSound, 0.85);
    add("QuibNoseFail", QuibNoseFailSound, 0.8);
    add("QuibNotEnoughClay", QuibNotEnoughClaySound, 0.8);
    add("QuibVeryHappy", QuibVeryHappySound, 0.8);
    add("ButtonBecomesActive", ButtonBecomesActiveSound, 0.7);
    add("QuibSpin", QuibSpinSound, 0.5);
    add("QuibMouthOpen", QuibMouthOpenSound, 0.7);
    add("QuibMouthClose", QuibMouthCloseSound, 0.75);
    // Every flip-book the machine plays is heard as "Quib" and its name.
    add("QuibHatIn", QuibHatInSound, 0.75);
    add("QuibHappy", QuibHappySound, 0.7);
    add("QuibRecieveClay", QuibRecieveClaySound, 0.7);
    add("QuibOpenIdle1", QuibBreathSound, 0.35);
    add("QuibOpenIdle2", QuibLickSound, 0.35);
    // The idles with the hat in share the idle's clip, quieter still.
    const std::pair<const char*, Maker> idles[] = {
        {"Idle1", QuibBlinkSound}, {"Idle2", QuibGlanceSound}, {"Idle3", QuibTwinkleSound}, {"Idle4", QuibHumSound}};
    for (const auto& [name, make] : idles) {
        const std::string clip = folder + "Quib" + name;
        clips.Add(clip, make);
        bank.Events.push_back(Effect(std::string("Quib") + name, clip, 0.35));
        bank.Events.push_back(Effect(std::string("Quib") + name + "Off", clip, 0.25));
    }
}

// A boss's walk loops where it stands; its strike and landing are heard wherever it is.
Bank BossBank(int boss, Clips& clips) {
    const std::string name = "Boss" + std::to_string(boss);
    const std::string folder = "Sounds/BossMonster/";
    clips.Add(folder + name + "Walk", [boss] { return BossWalkSound(boss); });
    clips.Add(folder + name + "Hit", [boss] { return HitBossSound(boss); });
    clips.Add(folder + name + "Landed", [boss] { return BossLandedSound(boss); });
    Event walk = Looping("BossWalk", folder + name + "Walk", 0.8);
    walk.Spatial = true;
    return {folder + name, {walk, Effect("HitBoss", folder + name + "Hit", 0.9), Effect("BossLanded", folder + name + "Landed", 0.9)}};
}

// The story's: its tune and the completion's fanfare each a bank of one music event, loaded for
// the world map's visit; its timed effects in a bank of their own, the rumble looping until the
// story audio stops it.
void StoryBanks(std::vector<Bank>& banks, Clips& clips) {
    const std::string folder = "Sounds/Story/";
    clips.Add(folder + "StoryMusic", StoryMusicLoop);
    clips.Add(folder + "StoryCompleteMusic", StoryCompleteMusic);
    Event tune = Looping("StoryMusic", folder + "StoryMusic", 0.6);
    tune.Music = true;
    Event fanfare = Effect("StoryCompleteMusic", folder + "StoryCompleteMusic", 0.65);
    fanfare.Music = true;
    banks.push_back({folder + "StoryMusic", {tune}});
    banks.push_back({folder + "StoryCompleteMusic", {fanfare}});
    Bank effects{folder + "StorySFX", {}};
    const auto add = [&](const std::string& name, Maker make, double volume) {
        clips.Add(folder + name, std::move(make));
        effects.Events.push_back(Effect(name, folder + name, volume));
    };
    add("StoryWhoosh", StoryWhooshSound, 0.75);
    add("StoryPop", StoryPopSound, 0.7);
    clips.Add(folder + "StoryRumble", StoryRumbleSound);
    effects.Events.push_back(Looping("StoryRumble", folder + "StoryRumble", 0.7));
    add("StorySquelch", StorySquelchSound, 0.85);
    add("StoryCheer", StoryCheerSound, 0.8);
    banks.push_back(std::move(effects));
}

std::vector<Bank> Table(const std::vector<HillLook>& hills, Clips& clips) {
    std::vector<Bank> banks;

    // Everything posted outside a run: the world map's music and sounds, the panels' swoosh, the
    // jingle, and the prize machine's, which the results screen shows too.
    clips.Add("Sounds/Global/FrontendMusic", FrontendMusicLoop);
    clips.Add("Sounds/Global/TransitionOn", [] { return TransitionSwooshSound(true); });
    clips.Add("Sounds/Global/TransitionOff", [] { return TransitionSwooshSound(false); });
    clips.Add("Sounds/Global/HillComplete", HillCompleteSound);
    Event frontendMusic = Looping("FrontendMusic", "Sounds/Global/FrontendMusic", 0.6);
    frontendMusic.Music = true;
    Event transition = Effect("TransitionOn", "Sounds/Global/TransitionOn", 0.8);
    transition.Switches = {{"TransitionOn", "Sounds/Global/TransitionOn"}, {"TransitionOff", "Sounds/Global/TransitionOff"}};
    Bank global{"Sounds/Global/GlobalSounds",
                {frontendMusic, transition, Effect("HillComplete", "Sounds/Global/HillComplete", 0.9)}};
    WorldMapEvents("Sounds/Global/", global, clips);
    QuibEvents("Sounds/Global/", global, clips);
    banks.push_back(std::move(global));

    // What every run shares.
    const std::string hill = "Sounds/Hill/";
    clips.Add(hill + "Gouge", GougeScrapeSound);
    clips.Add(hill + "GougeEnd", GougeLiftSound);
    clips.Add(hill + "SquashTumbix", SquashTumbixSound);
    clips.Add(hill + "TrapCrunch", TrapCrunchSound);
    clips.Add(hill + "TrapSnap", TrapSnapSound);
    clips.Add(hill + "MouthMunch", MouthMunchSound);
    clips.Add(hill + "SplatHit", SplatHitSound);
    clips.Add(hill + "SplatFinger", SplatFingerSound);
    clips.Add(hill + "FlameOn", FlameOnSound);
    clips.Add(hill + "FlameLoop", FlameLoopSound);
    clips.Add(hill + "FlameFade", FlameFadeSound);
    Bank common{hill + "CommonHillSounds",
                     {BySize("TumbixRoll", hill, 0.5, true, clips, TumbixRollSound),
                      BySize("BounceObstacle", hill, 0.9, false, clips, BounceObstacleSound),
                      Looping("Gouge", hill + "Gouge", 0.6), Effect("GougeEnd", hill + "GougeEnd", 0.8),
                      BySize("SquashObstacle", hill, 0.9, false, clips, SquashObstacleSound),
                      Effect("MouthMunch", hill + "MouthMunch", 0.85),
                      Effect("SquashTumbix", hill + "SquashTumbix", 0.7), Effect("TrapCrunch", hill + "TrapCrunch", 0.85),
                      Effect("TrapSnap", hill + "TrapSnap", 0.85), Effect("SplatHit", hill + "SplatHit", 0.9),
                      Effect("SplatFinger", hill + "SplatFinger", 0.7),
                      Effect("FlameOn", hill + "FlameOn", 0.8), Looping("FlameLoop", hill + "FlameLoop", 0.5),
                      Effect("FlameFade", hill + "FlameFade", 0.7)}};
    RunEvents(hill, common, clips);
    RunScreenEvents(hill, common, clips);
    banks.push_back(std::move(common));

    // A tune per hill; the common music is hill 1's, for a hill without its own.
    for (const HillLook& look : hills) {
        const std::string id = std::to_string(look.Id);
        clips.Add("Sounds/Music/Hill" + id, [id = look.Id] { return HillMusicLoop(id); });
        banks.push_back({hill + "HillMusic" + id, {Music("Sounds/Music/Hill" + id)}});
    }
    banks.push_back({hill + "CommonHillMusic", {Music("Sounds/Music/Hill1")}});

    // Creatures use the common squash and bounce; each boss has its own weight.
    for (int world = 1; world <= 5; ++world) {
        for (const char letter : {'A', 'B', 'C', 'D', 'E'}) {
            banks.push_back({"Sounds/Obstacles/Creatures/Creature" + std::to_string(world) + letter, {}});
        }
        banks.push_back(BossBank(world, clips));
    }

    // Rascals giggle as they come out; the little chap's giggle is LoveBug's too.
    const std::string rascals = "Sounds/Obstacles/Rascals/";
    for (int rascal = 0; rascal <= 5; ++rascal) {
        const std::string name = rascal == 0 ? "LittleChap" : "Rascal" + std::to_string(rascal);
        clips.Add(rascals + name + "Giggle", [rascal] { return GiggleSound(rascal); });
        banks.push_back({rascals + name, {Effect(name + "Giggle", rascals + name + "Giggle", 0.8)}});
    }

    // Natives hum where they stand, for as long as the ball is near.
    const std::string natives = "Sounds/Obstacles/Natives/";
    for (int native = 1; native <= 5; ++native) {
        const std::string name = "Native" + std::to_string(native);
        clips.Add(natives + name + "Hum", [native] { return HumSound(native); });
        Event hum = Looping(name + "Hum", natives + name + "Hum", 0.7);
        hum.Spatial = true;
        banks.push_back({natives + name, {hum}});
    }
    StoryBanks(banks, clips);
    return banks;
}

Json EventJson(const Event& event) {
    Json json = Json::Object();
    json.Set("_Name", Json::String(event.Name)).Set("_Bus", Json::String(event.Music ? "Music" : "SFX"));
    if (event.Loop) {
        json.Set("_Loop", Json::Bool(true));
    }
    if (event.Spatial) {
        json.Set("_Spatial", Json::Bool(true));
    }
    json.Set("_Volume", Json::Number(event.Volume));
    Json clips = Json::Array();
    clips.Push(Json::String(event.Clip));
    json.Set("_Clips", std::move(clips));
    if (!event.Switches.empty()) {
        Json switches = Json::Array();
        for (const SwitchClip& entry : event.Switches) {
            Json clip = Json::Array();
            clip.Push(Json::String(entry.Clip));
            Json item = Json::Object();
            item.Set("_Switch", Json::String(entry.Switch)).Set("_Clips", std::move(clip));
            switches.Push(std::move(item));
        }
        json.Set("_Switches", std::move(switches));
    }
    return json;
}

std::string LastPart(const std::string& path) { return path.substr(path.rfind('/') + 1); }

} // namespace

void SoundBanks(Output& out, const std::vector<HillLook>& hills) {
    Clips clips;
    const std::vector<Bank> banks = Table(hills, clips);

    std::set<std::string> named;
    for (const Bank& bank : banks) {
        std::set<std::string> events;
        Json list = Json::Array();
        for (const Event& event : bank.Events) {
            if (!events.insert(event.Name).second) {
                throw std::logic_error(bank.Path + " defines " + event.Name + " twice");
            }
            named.insert(event.Clip);
            for (const SwitchClip& entry : event.Switches) {
                named.insert(entry.Clip);
            }
            list.Push(EventJson(event));
        }
        Json fields = Json::Object();
        fields.Set("_Events", std::move(list));
        Json table = Json::Object();
        table.Set("type", Json::String("AudioEventTable")).Set("fields", std::move(fields));
        Json components = Json::Array();
        components.Push(std::move(table));
        Json root = Json::Object();
        root.Set("name", Json::String(LastPart(bank.Path))).Set("components", std::move(components));
        Json file = Json::Object();
        file.Set("format", Json::Number(1)).Set("root", std::move(root));
        out.Template(bank.Path, file);
    }
    for (const std::string& clip : named) {
        if (clips.All().count(clip) == 0) {
            throw std::logic_error("no recipe makes the clip " + clip);
        }
    }
    for (const auto& [path, make] : clips.All()) {
        if (named.count(path) == 0) {
            throw std::logic_error("no event plays the clip " + path);
        }
        out.Sound(path, make());
    }
}

} // namespace artgen
