/*
 * Checks the flags, counters and options a player's progress is made of: their values in a new
 * game, their stored form as strings, and how Decode reads them back. Decode takes the version of
 * the file, and a key younger than that version gets a fixed old-version value in place of the
 * stored one. Its last argument chooses between replacing the progress and adding to it. The last
 * tests cover the setters, which also reach beyond their own flag, as the effects option does with
 * the engine's sound volume.
 */
#include "data/ProgressFlags.h"

#include "engine/test/LogCapture.h"
#include "engine/widgets/Widgets.h"

#include <gtest/gtest.h>

namespace squelbo {
namespace {

using engine::LogLevel;
using engine::Version;

// Text that does not parse makes value() throw, which fails the test at once.
Version V(std::string_view text) { return Version::Parse(text).value(); }

// Lists the flags by hand, so a new flag must be added here to be covered by the new game test.
// The pointers refer into the given object, which has to outlive the list.
std::vector<const SavedFlag*> AllFlags(const ProgressFlags& p) {
    std::vector<const SavedFlag*> flags = {&p.StoryPlayed, &p.QuibLocked, &p.FinishedOneLevel, &p.HasSpunQuib,
                                           &p.HaveSeenGoodQuibItem, &p.HavePressedGoodQuibItem, &p.HasFlicked,
                                           &p.HasBeenLoaded, &p.HasBeenInstallTracked,
                                           &p.HasPlayedStoryCompleteMovie, &p.QuestsStarted, &p.IGTutorialGougeShown,
                                           &p.IGTutorialSquashShown, &p.IGTutorialBossShown, &p.IGTutorialTrapShown,
                                           &p._optionMusicOn, &p._optionSFXOn, &p._optionTutorialsOn,
                                           &p._hasUsedPowerPlayPicker};
    for (const SavedFlag& picker : p._powerplayPicker) {
        flags.push_back(&picker);
    }
    return flags;
}

TEST(ProgressFlagsTest, NewGameHasOptionsOnQuibLockedAndEverythingElseClear) {
    const ProgressFlags p;
    for (const SavedFlag* flag : AllFlags(p)) {
        // Flags are told apart by address, and the pickers by the prefix of their key.
        // QuestsStarted is among those expected to be clear.
        const bool on = flag == &p.QuibLocked || flag == &p._optionMusicOn || flag == &p._optionSFXOn ||
                        flag == &p._optionTutorialsOn || flag->KeyName.starts_with("PPicker");
        EXPECT_EQ(flag->Set, on) << flag->KeyName;
    }
    EXPECT_EQ(p._lastTipShown.Value, 0);
    EXPECT_EQ(p._lastTipShownML.Value, 0);
    EXPECT_EQ(p.LastReviewPrompt.Value.Ticks(), 0);
    EXPECT_EQ(p.LastInterstitialAdGameRunShown.Value, -2);
    EXPECT_EQ(p._powerplayPicker[3].KeyName, "PPicker3");
}

TEST(ProgressFlagsTest, StoredFormsAreStringsOfTheirKeys) {
    ProgressFlags p;
    p.StoryPlayed.Set = true;
    p._lastTipShown.Value = 12;
    p.LastReviewPrompt.Value = engine::DateTimeUtc::FromTicks(638'700'000'000'000'000);
    const nlohmann::json hash = p.GetHash();
    EXPECT_EQ(hash["story"], "1");
    EXPECT_EQ(hash["quibLocked"], "1");
    EXPECT_EQ(hash["finishedOneLevel"], "0");
    EXPECT_EQ(hash["lastTipShown"], "12");
    EXPECT_EQ(hash["lastReviewPromptUtc"], "638700000000000000");
    EXPECT_EQ(hash["lastInterstitialAdGameRun"], "-2");
    EXPECT_EQ(hash["PPicker0"], "1");
    EXPECT_EQ(hash["CurrentHill"], "1");
    // The 19 flags named in AllFlags, four pickers, four values and CurrentHill make 28, so a key
    // added or lost shows up here.
    EXPECT_EQ(hash.size(), 28u);
}

TEST(ProgressFlagsTest, RoundTripAtTheCurrentVersion) {
    ProgressFlags written;
    // Each flag is turned away from its new game value, so one that was not written or not read
    // would leave the two hashes different.
    for (SavedFlag* flag : {&written.StoryPlayed, &written.QuibLocked, &written._optionMusicOn, &written.HasFlicked,
                            &written._powerplayPicker[1], &written._hasUsedPowerPlayPicker}) {
        flag->Set = !flag->Set;
    }
    written._lastTipShownML.Value = 5;
    written.LastInterstitialAdGameRunShown.Value = 14;
    written.LastReviewPrompt.Value = engine::DateTimeUtc::FromCivil(2026, 1, 2, 3, 4, 5);
    ProgressFlags read;
    // Decode takes a pointer, so the hash needs a variable that lives through the call.
    const nlohmann::json stored = written.GetHash();
    read.Decode(&stored, V("29.10.000"), false);
    EXPECT_EQ(read.GetHash(), written.GetHash());
}

// The stored hash holds every key in its present form, and only the version passed to Decode
// differs. The values are chosen to differ from the old-version ones, so each check shows whether
// a key was read or replaced.
TEST(ProgressFlagsTest, OlderFilesTakeTheOldVersionValuesOfLaterKeys) {
    ProgressFlags newer;
    newer.StoryPlayed.Set = true;
    newer.HasPlayedStoryCompleteMovie.Set = true;
    newer.QuestsStarted.Set = false;
    for (SavedFlag& picker : newer._powerplayPicker) {
        picker.Set = false;
    }
    newer._hasUsedPowerPlayPicker.Set = true;
    newer._lastTipShownML.Value = 6;
    newer.LastReviewPrompt.Value = engine::DateTimeUtc::FromCivil(2025, 5, 5);
    const nlohmann::json stored = newer.GetHash();

    ProgressFlags from292;
    // For a 29.2 file the movie and quest flags are read as stored, while the pickers, the
    // picker-used flag, the second tip counter and the review time are taken as too new.
    from292.Decode(&stored, V("29.2.000"), false);
    EXPECT_TRUE(from292.StoryPlayed.Set);
    EXPECT_TRUE(from292.HasPlayedStoryCompleteMovie.Set);
    EXPECT_FALSE(from292.QuestsStarted.Set);
    for (const SavedFlag& picker : from292._powerplayPicker) {
        EXPECT_TRUE(picker.Set);
    }
    EXPECT_FALSE(from292._hasUsedPowerPlayPicker.Set);
    EXPECT_EQ(from292._lastTipShownML.Value, 0);
    EXPECT_EQ(from292.LastReviewPrompt.Value.Ticks(), 0);

    ProgressFlags from290;
    from290.Decode(&stored, V("29.0.5"), false);
    // At 29.0.5 the quest flag is too new as well. Its old-version value is set, unlike in a new
    // game, so the stored clear value is passed over.
    EXPECT_TRUE(from290.QuestsStarted.Set);
    EXPECT_FALSE(from290.HasPlayedStoryCompleteMovie.Set);
}

// Numbers and flags fall back differently. A missing or unreadable number keeps the value it had,
// such as -2, whereas a missing flag is cleared even if it starts out set, as the music option
// does.
TEST(ProgressFlagsTest, MissingOrBadNumbersKeepTheirInitialValueWithAWarning) {
    engine::test::LogCapture log;
    ProgressFlags p;
    const nlohmann::json stored = {{"lastTipShown", "seven"}, {"lastReviewPromptUtc", "-"}, {"story", "yes"}};
    p.Decode(&stored, V("29.10.000"), false);
    EXPECT_EQ(p._lastTipShown.Value, 0);
    EXPECT_EQ(p.LastReviewPrompt.Value.Ticks(), 0);
    EXPECT_EQ(p.LastInterstitialAdGameRunShown.Value, -2);
    EXPECT_FALSE(p.StoryPlayed.Set) << "only \"1\" sets a flag";
    EXPECT_FALSE(p._optionMusicOn.Set) << "a missing flag reads as clear";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "lastTipShown"));
    log.ExpectNoErrors();
}

// When adding, a flag is read only while it still equals its old-version value. Story is set
// against an old value of clear, so the stored "0" is ignored; music equals its old value, so the
// "0" is taken. The tip counter moves from 0 to 3.
TEST(ProgressFlagsTest, AddingLeavesFlagsThatDifferFromTheirOldVersionValue) {
    ProgressFlags p;
    p.StoryPlayed.Set = true;    // differs from its old-version value: kept
    p._optionMusicOn.Set = true;  // equal to it: read
    const nlohmann::json stored = {{"story", "0"}, {"optionMusicOn", "0"}, {"lastTipShown", "3"}};
    p.Decode(&stored, V("29.10.000"), true);
    EXPECT_TRUE(p.StoryPlayed.Set);
    EXPECT_FALSE(p._optionMusicOn.Set);
    EXPECT_EQ(p._lastTipShown.Value, 3);
}

// The volume is static state of the engine, so it must be brought in line by decoding as well as
// by the setter.
TEST(ProgressFlagsTest, SoundVolumeFollowsTheEffectsOption) {
    ProgressFlags p;
    p.SetSFXOn(false);
    EXPECT_EQ(engine::Widgets::SoundVolume(), 0.0f);
    const nlohmann::json on = {{"optionSFXOn", "1"}};
    p.Decode(&on, V("29.10.000"), false);
    EXPECT_EQ(engine::Widgets::SoundVolume(), 1.0f);
}

TEST(ProgressFlagsTest, OptionsQuibAndPickerString) {
    engine::test::LogCapture log;
    ProgressFlags p;
    // Turning tutorials off marks the quests as started, and turning them on again does not undo
    // that.
    p.SetTutorialsOn(false);
    EXPECT_TRUE(p.QuestsStarted.Set);
    p.SetTutorialsOn(true);
    EXPECT_TRUE(p.QuestsStarted.Set);

    EXPECT_TRUE(p.UnlockQuib());
    // A second unlock reports false and logs an error, so the return value tells whether this call
    // did the unlocking.
    EXPECT_FALSE(p.UnlockQuib());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unlocking Quib when its already unlocked"));

    EXPECT_EQ(p.GetPowerPlayPickerString(), "NotUsed");
    p._hasUsedPowerPlayPicker.Set = true;
    // Each picker adds two letters and Y or N, in array order; clearing picker 1 turns the second
    // group into boN. Until the picker has been used the flags are not spelled out at all.
    p._powerplayPicker[1].Set = false;
    EXPECT_EQ(p.GetPowerPlayPickerString(), "flYboNshYspY");

    p.HasFlicked.Set = true;
    p._lastTipShown.Value = 4;
    p.ResetTutorialRelatedFlags();
    EXPECT_FALSE(p.HasFlicked.Set);
    EXPECT_EQ(p._lastTipShown.Value, 0);
}

} // namespace
} // namespace squelbo
