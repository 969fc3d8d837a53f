/*
 * Holds the save's flags, counters and options, and converts them to and from text values in JSON.
 * SetInitialState gives each value its key, its starting value and the version that introduced it.
 * GetHash and Decode both walk the values through ForEachInFileOrder, so what is written is also
 * what is read. The current hill lives in PlayedHill rather than here, yet it is saved and
 * restored in the same walk, and the sound option is passed on to the engine when it is switched
 * or loaded.
 */
#include "data/ProgressFlags.h"

#include "content/HillDatabase.h"
#include "content/PlayedHill.h"
#include "foundation/BuildDetails.h"
#include "foundation/StoredValues.h"

#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/widgets/Widgets.h"

#include <type_traits>

namespace squelbo {
namespace {

std::string FlagText(bool set) { return set ? "1" : "0"; }

void SetCurrentHillID(int id) {
    // Without a PlayedHill instance the id is dropped.
    if (PlayedHill* hill = PlayedHill::Instance()) {
        hill->SetID(id);
    }
}

// Only ids the hill database knows; every later reader of the current hill relies on it.
bool IsKnownHill(int id) {
    const HillDatabase* database = HillDatabase::Instance();
    // Without a database there is nothing to look the id up in, so any id from 1 up passes.
    return database == nullptr ? id >= 1 : database->HasHill(id);
}

void ApplySoundVolume(bool sfxOn) { engine::Widgets::SetSoundVolume(sfxOn ? 1.0f : 0.0f); }

} // namespace

// A new value needs an entry here and a visit in ForEachInFileOrder; without the visit it would be
// neither saved nor loaded.
void ProgressFlags::SetInitialState() {
    StoryPlayed = {"story", false, "10.0.000"};
    QuibLocked = {"quibLocked", true, "0.1.001"};
    // A fresh game starts with this locked, while a save older than 0.1.001 loads as unlocked.
    QuibLocked.ValueWhenLoadingFromOldVersion = false;
    FinishedOneLevel = {"finishedOneLevel", false, "13.0.000"};
    _lastTipShown = {"lastTipShown", 0, "13.0.000"};
    _lastTipShownML = {"lastTipShownML", 0, "29.7.000"};
    HasSpunQuib = {"spunQuib", false, "21.0.000"};
    HaveSeenGoodQuibItem = {"goodHLQuib", false, "22.0.000"};
    HavePressedGoodQuibItem = {"pressedHLQuib", false, "22.0.000"};
    HasFlicked = {"flicked", false, "22.0.000"};
    HasBeenLoaded = {"loaded", false, "26.0.000"};
    HasBeenInstallTracked = {"installed", false, "27.0.000"};
    HasPlayedStoryCompleteMovie = {"playedStoryComplete", false, "29.1.000"};
    QuestsStarted = {"questsStarted", false, "29.1.000"};
    // A save from before 29.1.000 counts as having started the quests, unlike a fresh game.
    QuestsStarted.ValueWhenLoadingFromOldVersion = true;
    LastReviewPrompt = {"lastReviewPromptUtc", engine::DateTimeUtc(), "29.9.000"};
    LastInterstitialAdGameRunShown = {"lastInterstitialAdGameRun", -2, "29.10.000"};
    IGTutorialGougeShown = {"igtGougeShown", false, "0.1.002"};
    IGTutorialSquashShown = {"igtSquashShown", false, "0.1.003"};
    IGTutorialBossShown = {"igtBossShown", false, "0.1.004"};
    IGTutorialTrapShown = {"igtTrapShown", false, "0.1.004"};
    _optionMusicOn = {"optionMusicOn", true, "13.0.000"};
    _optionSFXOn = {"optionSFXOn", true, "13.0.000"};
    _optionTutorialsOn = {"optionTutorialsOn", true, "25.0.000"};
    for (int index = 0; index < PickerCount; ++index) {
        // The keys run from PPicker0 to PPicker3, and the index is part of the saved key, so
        // reordering the choices would change the meaning of existing saves.
        _powerplayPicker[static_cast<std::size_t>(index)] = {"PPicker" + std::to_string(index), true, "29.3.000"};
    }
    _hasUsedPowerPlayPicker = {"UsedPPicker", false, "29.3.000"};

    // The constructor runs this too, so even a temporary ProgressFlags sets the shared current
    // hill back to the first one.
    SetCurrentHillID(PlayedHill::FirstID);
    if (BuildDetails::DemoBuild()) {
        // Written directly rather than through SetTutorialsOn, so the demo does not start the
        // quests as a side effect.
        _optionTutorialsOn.Set = false;
        StoryPlayed.Set = true;
    }
}

bool ProgressFlags::UnlockQuib() {
    // The flag is inverted: set means locked, so a clear flag here means the unlocking has already
    // happened.
    if (!QuibLocked.Set) {
        engine::LogError("Unlocking Quib when its already unlocked");
        return false;
    }
    QuibLocked.Set = false;
    return true;
}

void ProgressFlags::SetSFXOn(bool on) {
    _optionSFXOn.Set = on;
    // Storing the option alone would not be heard; the engine keeps its own volume.
    ApplySoundVolume(on);
}

void ProgressFlags::SetTutorialsOn(bool on) {
    _optionTutorialsOn.Set = on;
    // Switching tutorials back on leaves the quests started.
    if (!on) {
        QuestsStarted.Set = true;
    }
}

// Covers the tip counters and the first-use flags only; the IGTutorial flags, QuestsStarted and
// the tutorials option keep their values.
void ProgressFlags::ResetTutorialRelatedFlags() {
    _lastTipShown.Value = 0;
    _lastTipShownML.Value = 0;
    HasSpunQuib.Set = false;
    HaveSeenGoodQuibItem.Set = false;
    HavePressedGoodQuibItem.Set = false;
    HasFlicked.Set = false;
}

std::string ProgressFlags::GetPowerPlayPickerString() const {
    if (!_hasUsedPowerPlayPicker.Set) {
        return "NotUsed";
    }
    // The order must match the picker's indexes: with only index 1 clear, the text is
    // "flYboNshYspY". A new choice needs a format here, or its array entry would be a null
    // pointer.
    static constexpr std::array<const char*, PickerCount> formats{"fl{0}", "bo{0}", "sh{0}", "sp{0}"};
    std::string text;
    for (std::size_t index = 0; index < formats.size(); ++index) {
        text += engine::Format(formats[index], _powerplayPicker[index].Set ? "Y" : "N");
    }
    return text;
}

// Every saved value in the file's order, with the current hill in its place among them.
template <class Self, class Visit>
void ProgressFlags::ForEachInFileOrder(Self& self, Visit&& visit) {
    for (auto* flag : {&self.StoryPlayed, &self.QuibLocked, &self.FinishedOneLevel, &self.IGTutorialGougeShown,
                       &self.IGTutorialSquashShown, &self.IGTutorialBossShown, &self.IGTutorialTrapShown}) {
        visit(*flag);
    }
    // A named variable, because Decode's visitor takes its argument by non-const reference and
    // could not bind to a temporary.
    CurrentHillSlot currentHill;
    visit(currentHill);
    for (auto* flag : {&self._optionMusicOn, &self._optionSFXOn, &self._optionTutorialsOn}) {
        visit(*flag);
    }
    visit(self._lastTipShown);
    visit(self._lastTipShownML);
    for (auto* flag : {&self.HasSpunQuib, &self.HaveSeenGoodQuibItem, &self.HavePressedGoodQuibItem,
                       &self.HasFlicked, &self.HasBeenLoaded, &self.HasBeenInstallTracked,
                       &self.HasPlayedStoryCompleteMovie, &self.QuestsStarted}) {
        visit(*flag);
    }
    visit(self.LastReviewPrompt);
    visit(self.LastInterstitialAdGameRunShown);
    for (auto& flag : self._powerplayPicker) {
        visit(flag);
    }
    visit(self._hasUsedPowerPlayPicker);
}

nlohmann::json ProgressFlags::GetHash() const {
    nlohmann::json hash = nlohmann::json::object();
    ForEachInFileOrder(*this, [&hash](const auto& value) {
        using T = std::decay_t<decltype(value)>;
        // The type picks the text form: flags as "1" or "0", numbers in decimal, dates as ticks.
        // The last branch takes every other type as the current hill, so a new kind of value needs
        // its own branch before it, here and in Decode.
        if constexpr (std::is_same_v<T, SavedFlag>) {
            hash[value.KeyName] = FlagText(value.Set);
        } else if constexpr (std::is_same_v<T, SavedInt>) {
            hash[value.KeyName] = std::to_string(value.Value);
        } else if constexpr (std::is_same_v<T, SavedDateTimeUtc>) {
            hash[value.KeyName] = std::to_string(value.Value.Ticks());
        } else {
            hash["CurrentHill"] = std::to_string(PlayedHill::CurrentID());
        }
    });
    return hash;
}

void ProgressFlags::Decode(const nlohmann::json* section, const engine::Version& fileVersion, bool adding) {
    // Without the section, all values and the current hill stay as they are.
    if (section == nullptr) {
        return;
    }
    const StoredValues stored(*section, "the progress flags");
    ForEachInFileOrder(*this, [&](auto& value) {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, SavedFlag>) {
            DecodeFlag(value, stored, fileVersion, adding);
        } else if constexpr (std::is_same_v<T, SavedInt>) {
            DecodeInt(value, stored, fileVersion);
        } else if constexpr (std::is_same_v<T, SavedDateTimeUtc>) {
            DecodeDate(value, stored, fileVersion);
        } else {
            DecodeCurrentHill(stored);
        }
    });
    // DecodeFlag changes only the stored option, so the engine's volume is brought into line
    // afterwards.
    ApplySoundVolume(_optionSFXOn.Set);
}

void ProgressFlags::DecodeFlag(SavedFlag& flag, const StoredValues& stored, const engine::Version& fileVersion,
                               bool adding) const {
    // When merging, a flag that already differs from its old-version value is left alone, whatever
    // the file says.
    if (adding && flag.Set != flag.ValueWhenLoadingFromOldVersion) {
        return;
    }
    // An older file cannot hold the key, so its absence must not be read as clear. For example, a
    // 20.0.000 file gives HasSpunQuib, introduced in 21.0.000, its old-version value.
    if (fileVersion < flag.IntroducedInVersion) {
        flag.Set = flag.ValueWhenLoadingFromOldVersion;
        return;
    }
    // Only "1" sets a flag; a missing one reads as clear.
    flag.Set = stored.Flag(flag.KeyName, StoredValues::Need::Optional).value_or(false);
}

// A missing or unreadable number in a file recent enough to hold it keeps the initial value.
void ProgressFlags::DecodeInt(SavedInt& value, const StoredValues& stored, const engine::Version& fileVersion) const {
    // Numbers and dates have no merge rule as flags do: a readable value in the file replaces the
    // current one in both modes.
    if (fileVersion < value.IntroducedInVersion) {
        value.Value = value.ValueWhenLoadingFromOldVersion;
        return;
    }
    if (const std::optional<int> number = stored.Int(value.KeyName)) {
        value.Value = *number;
    }
}

void ProgressFlags::DecodeDate(SavedDateTimeUtc& value, const StoredValues& stored,
                               const engine::Version& fileVersion) const {
    if (fileVersion < value.IntroducedInVersion) {
        value.Value = value.ValueWhenLoadingFromOldVersion;
        return;
    }
    // Ticks are the same unit that GetHash writes, so the date comes back unchanged.
    if (const std::optional<std::int64_t> ticks = stored.Ticks(value.KeyName)) {
        value.Value = engine::DateTimeUtc::FromTicks(*ticks);
    }
}

// Ends with a usable hill in each case: a known id is taken, an unknown one gives the first hill
// with a warning, and a missing one gives the first hill without a warning from here.
void ProgressFlags::DecodeCurrentHill(const StoredValues& stored) const {
    const std::optional<int> id = stored.Int("CurrentHill");
    if (id && IsKnownHill(*id)) {
        SetCurrentHillID(*id);
        return;
    }
    if (id) {
        engine::LogWarning(
            engine::Format("Saved current hill {0} is not a hill; using hill {1}", *id, PlayedHill::FirstID));
    }
    SetCurrentHillID(PlayedHill::FirstID);
}

} // namespace squelbo
