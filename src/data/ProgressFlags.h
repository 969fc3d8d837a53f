#pragma once

#include "data/SavedDateTimeUtc.h"
#include "data/SavedFlag.h"
#include "data/SavedInt.h"

#include "engine/text/Version.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string>

namespace squelbo {

class StoredValues;

// The "meta" section of the save: options, first-time flags, counters, the last review prompt,
// the power-up picker's choices and the current hill. Callers read and write the values
// directly, as Progress._optionMusicOn.Set.
class ProgressFlags {
public:
    static constexpr int PickerCount = 4;

    ProgressFlags() { SetInitialState(); }

    // Every value at its initial state and the current hill back to 1.
    void SetInitialState();

    bool StoryHasBeenPlayed() const { return StoryPlayed.Set; }
    void MarkStoryPlayed() { StoryPlayed.Set = true; }
    // True when the prize machine was locked; unlocking it twice is an error.
    bool UnlockQuib();
    void SetMusicOn(bool on) { _optionMusicOn.Set = on; }
    void SetSFXOn(bool on);
    // Switching tutorials off also starts the quests.
    void SetTutorialsOn(bool on);
    void SetIGTutorialGougeShown() { IGTutorialGougeShown.Set = true; }
    void SetIGTutorialSquashShown() { IGTutorialSquashShown.Set = true; }
    void SetIGTutorialTrapShown() { IGTutorialTrapShown.Set = true; }
    void SetIGTutorialBossShown() { IGTutorialBossShown.Set = true; }
    void ResetTutorialRelatedFlags();
    // "flYboNshYspY" style, or "NotUsed" before the picker has been used.
    std::string GetPowerPlayPickerString() const;

    nlohmann::json GetHash() const;
    void Decode(const nlohmann::json* section, const engine::Version& fileVersion, bool adding);

    SavedFlag StoryPlayed;
    SavedFlag QuibLocked;
    SavedFlag FinishedOneLevel;
    SavedInt _lastTipShown;
    SavedInt _lastTipShownML;
    SavedFlag HasSpunQuib;
    SavedFlag HaveSeenGoodQuibItem;
    SavedFlag HavePressedGoodQuibItem;
    SavedFlag HasFlicked;
    SavedFlag HasBeenLoaded;
    SavedFlag HasBeenInstallTracked;
    SavedFlag HasPlayedStoryCompleteMovie;
    SavedFlag QuestsStarted;
    SavedDateTimeUtc LastReviewPrompt;
    SavedInt LastInterstitialAdGameRunShown;
    SavedFlag IGTutorialGougeShown;
    SavedFlag IGTutorialSquashShown;
    SavedFlag IGTutorialBossShown;
    SavedFlag IGTutorialTrapShown;
    SavedFlag _optionMusicOn;
    SavedFlag _optionSFXOn;
    SavedFlag _optionTutorialsOn;
    std::array<SavedFlag, PickerCount> _powerplayPicker;
    SavedFlag _hasUsedPowerPlayPicker;

private:
    // Marks where the current hill's id sits among the values.
    struct CurrentHillSlot {};
    template <class Self, class Visit>
    static void ForEachInFileOrder(Self& self, Visit&& visit);

    void DecodeFlag(SavedFlag& flag, const StoredValues& stored, const engine::Version& fileVersion,
                    bool adding) const;
    void DecodeInt(SavedInt& value, const StoredValues& stored, const engine::Version& fileVersion) const;
    void DecodeDate(SavedDateTimeUtc& value, const StoredValues& stored, const engine::Version& fileVersion) const;
    void DecodeCurrentHill(const StoredValues& stored) const;
};

} // namespace squelbo
