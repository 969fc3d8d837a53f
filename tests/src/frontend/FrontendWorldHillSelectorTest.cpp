/*
 * Puts hill, cast and save data into a known state, calls the station's selector, and reads the
 * outcome from clips, materials, labels and posted sounds. Refresh(true) shows the station as last
 * seen and leaves growth pending, while Refresh(false) plays what is new and records it as seen,
 * so most tables pair a level with the level already animated. Clips, sounds and active flags
 * persist between calls, so the table loops reset what they are about to read. Tests on the first
 * fixture class share a ready-built station; the bad-input tests build theirs inside the test,
 * because they need their own options.
 */
#include "src/frontend/StationFixture.h"

#include "frontend/FrontendWorldPadlock.h"

#include "engine/storage/Files.h"

#include <gmock/gmock.h>

namespace squelbo {
namespace {

using engine::LogLevel;
using ::testing::ElementsAre;

class FrontendWorldHillSelectorTest : public test::StationFixture {
protected:
    void SetUp() override {
        // The records come first because the station is built on top of them. The sounds are
        // cleared last, so that counts in a test begin after the build.
        StartRecords();
        BuildStation();
        audio->Clear();
    }

    // The gap between level and animated is what a refresh has to show: level 2 with animated 1
    // means one growth not yet played. The tables give a locked hill -1 for both.
    static void SetLevels(HillData& hill, LockState state, int level, int animated) {
        hill.State = state;
        hill.UpgradeLevel = level;
        hill.UpgradeLevelAnimated = animated;
    }

    // The result is in slot order, slots 0 to 2 for Blob's colours and 3 to 5 for Lump's. Every
    // entry is dereferenced, so this suits only a station built with all its figures.
    std::vector<bool> FiguresOn() const {
        std::vector<bool> on;
        for (const engine::MeshRenderer* figure : figures) {
            on.push_back(figure->Enabled());
        }
        return on;
    }
};

TEST_F(FrontendWorldHillSelectorTest, RefreshShowsOrAnimatesTheHillsGrowthAndPadlock) {
    // Untouched means the padlock stays as the loop left it, inactive and with no clip. Hidden
    // checks the active flag alone, so a refresh may have played something on the model.
    enum class Lock { Untouched, Closed, Opened, Hidden };
    struct Row {
        const char* Case;
        LockState State;
        int Level;
        int Animated;
        bool UseLastSeen;
        const char* HillClip;
        Lock Padlock;
        int Trumpets;
        int Grows;
        int AnimatedAfter;
    };
    // Section clips count from one and levels from zero: last seen level 1 gives Section2, and
    // growing to level 2 plays AddSection3. A last seen level of -1 still gives Section1. The
    // first unlock, from -1 to 0, plays no hill clip, as the padlock and the trumpet carry that
    // change.
    const Row rows[] = {
        {"unlocked since the last visit, shown as last seen", Unlocked, 0, -1, true, "Section1", Lock::Closed, 0, 0, -1},
        {"unlocked since the last visit, animated", Unlocked, 0, -1, false, "", Lock::Opened, 1, 0, 0},
        {"expansion from level 1 to 2", Unlocked, 2, 1, false, "AddSection3", Lock::Untouched, 0, 1, 2},
        {"after the expansion, shown as last seen", Unlocked, 2, 2, true, "Section3", Lock::Hidden, 0, 0, 2},
        {"level 1 with nothing new", Unlocked, 1, 1, false, "Section2", Lock::Hidden, 0, 0, 1},
        {"locked, animated refresh", Locked, -1, -1, false, "Section1", Lock::Closed, 0, 0, -1},
        {"locked, shown as last seen", Locked, -1, -1, true, "Section1", Lock::Closed, 0, 0, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Case);
        SetLevels(Hill(1), row.State, row.Level, row.Animated);
        // A clip left by the previous row would hide a refresh that plays nothing. After the stop,
        // an empty name means that no clip was started.
        hillModel->Stop();
        padlockModel->Stop();
        padlock->SetActive(false);
        // Clears the need to save, so that the flag read after the refresh comes from that refresh
        // and not from the row before.
        Save().MarkAsNeedToSave(false);
        Save().Save();
        audio->Clear();

        selector.Refresh(row.UseLastSeen);

        EXPECT_EQ(Playing(*hillModel), row.HillClip);
        EXPECT_EQ(PostsOf("Trumpet"), row.Trumpets);
        EXPECT_EQ(PostsOf("HillGrow"), row.Grows);
        EXPECT_EQ(Hill(1).UpgradeLevelAnimated, row.AnimatedAfter);
        // A save is due exactly when the animated level moved. Here that is the unlock, -1 to 0,
        // and the expansion, 1 to 2; the other five rows must leave the flag down.
        EXPECT_EQ(Save().NeedToSave(), row.Animated != row.AnimatedAfter);
        switch (row.Padlock) {
        case Lock::Untouched:
            EXPECT_FALSE(padlock->ActiveSelf());
            EXPECT_EQ(Playing(*padlockModel), "");
            break;
        case Lock::Closed:
            EXPECT_TRUE(padlock->ActiveSelf());
            EXPECT_EQ(Playing(*padlockModel), "Default");
            EXPECT_EQ(FlipBook(*padlockFace), "PadlockClosed");
            break;
        case Lock::Opened:
            EXPECT_TRUE(padlock->ActiveSelf());
            EXPECT_EQ(Playing(*padlockModel), "PadlockOpen");
            EXPECT_EQ(FlipBook(*padlockFace), "PadlockOpen");
            break;
        case Lock::Hidden: EXPECT_FALSE(padlock->ActiveSelf()); break;
        }
    }
    log.ExpectNoErrors();
}

// Stations other than the one in front are never refreshed, so they stand as set up: a locked one
// as its first section behind a closed padlock, an expanded one at its last seen level.
TEST_F(FrontendWorldHillSelectorTest, SetUpShowsEachStationAsLastSeen) {
    struct Row {
        LockState State;
        int Level;
        int Animated;
        const char* HillClip;
        bool Padlocked;
        const char* BossClip;
    };
    // The expanded row has level 2 but was last seen at 1, so Section2 is expected and the
    // animated level must stay 1. Its boss gets no clip at all, while the locked row hides the
    // boss.
    for (const Row& row : {Row{Locked, -1, -1, "Section1", true, "BossHidden"}, Row{Unlocked, 2, 1, "Section2", false, ""}}) {
        SCOPED_TRACE(row.HillClip);
        SetLevels(Hill(1), row.State, row.Level, row.Animated);
        // The fixture has already built this station, so the old clips and the padlock are reset
        // first. What is read below then comes from this Initialise.
        hillModel->Stop();
        bossAnimation->Stop();
        padlock->SetActive(false);
        selector.Initialise(*controller);
        EXPECT_EQ(Playing(*hillModel), row.HillClip);
        EXPECT_EQ(padlock->ActiveSelf(), row.Padlocked);
        EXPECT_EQ(Playing(*bossAnimation), row.BossClip);
        EXPECT_EQ(Hill(1).UpgradeLevelAnimated, row.Animated) << "the growth is left for the visit";
    }
    // The sounds are not cleared inside the loop, so this covers both rows.
    EXPECT_EQ(PostsOf("HillGrow"), 0);
}

TEST_F(FrontendWorldHillSelectorTest, RefreshWritesTheRecordsAndHidesWhatIsZero) {
    struct Row {
        float BestScore;
        int PowerPlays;
        float BestMonsterLove;
        bool BestShown;
        const char* BestText;
        bool PowerPlaysShown;
        const char* PowerPlaysText;
        const char* MonsterLoveText;
    };
    // The caps start at the limit itself: 99 power plays already read 99+, and 99999 reads 99999+.
    // Scores drop needless decimals, so 123 has no point while 123.5 and 0.25 keep theirs. At zero
    // the best score and the power plays are hidden with their text left empty, but the
    // MonsterLove score still reads 0.
    const Row rows[] = {
        {0, 0, 0, false, "", false, "", "0"},
        {123.5f, 150, 100000, true, "123.5", true, "99+", "99999+"},
        {123, 7, 850, true, "123", true, "7", "850"},
        {0.25f, 99, 99999, true, "0.25", true, "99+", "99999+"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.BestText);
        HillData& hill = Hill(1);
        hill.BestScore = row.BestScore;
        hill.PowerPlaysRemaining = row.PowerPlays;
        hill.BestScoreMonsterLove = row.BestMonsterLove;
        // The zero row expects empty labels, which would otherwise depend on what an earlier
        // refresh had written there.
        selector.BestBeanText->Text.clear();
        selector.PowerPlaysText->Text.clear();

        selector.Refresh(true);

        EXPECT_EQ(selector.BestBeanObject->ActiveSelf(), row.BestShown);
        EXPECT_EQ(selector.BestBeanText->GetObject().ActiveSelf(), row.BestShown);
        EXPECT_EQ(selector.BestBeanText->Text, row.BestText);
        EXPECT_EQ(selector.PowerPlaysObject->ActiveSelf(), row.PowerPlaysShown);
        EXPECT_EQ(selector.PowerPlaysText->Text, row.PowerPlaysText);
        EXPECT_EQ(selector.BestMonsterLoveText->Text, row.MonsterLoveText);
    }
}

TEST_F(FrontendWorldHillSelectorTest, TheMonsterLoveIconShowsTheLastSeenStateUntilAnAnimatedRefreshSavesTheNewOne) {
    Hill(1).BeastDefeatedCount = 1;
    selector.Refresh(true);
    EXPECT_FALSE(heartAnimator->GetBool("Unlocked"));
    EXPECT_TRUE(heartAnimator->GetBool("Locked"));
    // Showing the last seen state must not write the save, even though a defeat is waiting to be
    // shown.
    EXPECT_FALSE(engine::Files::Exists(SaveData::SavePath()));

    selector.Refresh(false);
    EXPECT_TRUE(heartAnimator->GetBool("Unlocked"));
    EXPECT_FALSE(heartAnimator->GetBool("Locked"));
    EXPECT_TRUE(Hill(1).MonsterloveSeenUnlocked);
    EXPECT_TRUE(engine::Files::Exists(SaveData::SavePath()));

    // With the count back at zero the icon must stay unlocked, since the seen flag was set by the
    // animated refresh and decides the last seen look.
    Hill(1).BeastDefeatedCount = 0;
    selector.Refresh(true);
    EXPECT_TRUE(heartAnimator->GetBool("Unlocked"));
}

TEST_F(FrontendWorldHillSelectorTest, FiguresWearTheirIconInTheirColourAndShowOnlyWhenBoughtOnThisHill) {
    // Four casts, two figures: Blob 0 lights slot 0 and Lump 2 lights slot 5. Blob 1 is merely
    // unlocked, and Lump 0 is bought on hill 2, so slots 1 and 3 stay dark on this hill.
    Cast("Blob", 0).SetStateOnHill(1, LockState::Purchased);
    Cast("Blob", 1).SetStateOnHill(1, LockState::Unlocked);
    Cast("Lump", 2).SetStateOnHill(1, LockState::Purchased);
    Cast("Lump", 0).SetStateOnHill(2, LockState::Purchased);

    selector.Refresh(true);
    EXPECT_THAT(FiguresOn(), ElementsAre(true, false, false, false, false, true));

    Cast("Blob", 1).SetStateOnHill(1, LockState::Purchased);
    selector.Refresh(false);
    EXPECT_THAT(FiguresOn(), ElementsAre(true, true, false, false, false, true));

    for (int slot = 0; slot < FigureCount; ++slot) {
        SCOPED_TRACE(slot);
        const engine::MeshRenderer& figure = *figures[static_cast<std::size_t>(slot)];
        // Figures of one mould differ in colour, so each needs a material of its own. Writing to a
        // shared one would recolour the others.
        ASSERT_TRUE(figure.HasOwnMaterial());
        const std::shared_ptr<engine::Material> material = figure.SharedMaterial();
        EXPECT_EQ(material->MainTexture()->Name(), slot < 3 ? "Blob" : "Lump");
        // This is a copy of the cast's colour, so deriving its values here leaves the cast alone.
        // Slot 4, for example, is Lump in colour 4 % 3 = 1.
        HSVColour colour = Cast(slot < 3 ? "Blob" : "Lump", slot % 3).Colour();
        colour.CalculateDerivedValues();
        EXPECT_FLOAT_EQ(material->GetFloat("_RR"), colour._rr);
    }
    // The common source material must come out without a texture, which shows that the icons went
    // onto the figures' own materials.
    EXPECT_EQ(figureMaterial->MainTexture(), nullptr);
    log.ExpectNoErrors();
}

TEST_F(FrontendWorldHillSelectorTest, TheBossFollowsTheCurrentHillsLevelAndDefeats) {
    struct Row {
        const char* Case;
        int Defeats;
        LockState State;
        int Level;
        bool ForceHide;
        const char* Clip;
        bool Defeated;
        const char* TrophyText;
    };
    // The clip follows the level and the look follows the defeats, independently. A locked hill
    // with one defeat hides the boss yet keeps the defeated look and a trophy reading 1. Level 4
    // has no clip, which must pass without a warning. A null trophy text means the trophy is
    // hidden.
    const Row rows[] = {
        {"undefeated at level 0", 0, Unlocked, 0, false, "BossAppear", false, nullptr},
        {"defeated twice at level 1", 2, Unlocked, 1, false, "AddSection2", true, "2"},
        {"defeated 150 times at level 2", 150, Unlocked, 2, false, "AddSection3", true, "99+"},
        {"a level without its boss clip", 0, Unlocked, 4, false, "", false, nullptr},
        {"locked", 1, Locked, -1, false, "BossHidden", true, "1"},
        {"forced hidden", 0, Unlocked, 1, true, "BossHidden", false, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Case);
        HillData& hill = Hill(1);
        hill.BeastDefeatedCount = row.Defeats;
        SetLevels(hill, row.State, row.Level, row.Level);
        bossAnimation->Stop();

        selector.DisplayBoss(row.ForceHide);

        EXPECT_EQ(Playing(*bossAnimation), row.Clip);
        const std::shared_ptr<engine::Material> material = bossRenderer->SharedMaterial();
        ASSERT_NE(material, nullptr);
        // The renderer must not wear the source material for its state, but another one with the
        // same _Grey value. The sprite has to share that very material.
        EXPECT_NE(material, row.Defeated ? defeated : normal);
        EXPECT_EQ(material->GetFloat("_Grey"), row.Defeated ? 1 : 0);
        EXPECT_EQ(bossSprite->Material(), material);
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
        EXPECT_EQ(selector.Trophy->ActiveSelf(), row.TrophyText != nullptr);
        if (row.TrophyText != nullptr) {
            EXPECT_EQ(selector.TrophyText->Text, row.TrophyText);
            EXPECT_TRUE(selector.TrophyText->GetObject().ActiveSelf());
        }
    }
    log.ExpectNoErrors();
}

TEST_F(FrontendWorldHillSelectorTest, AStorySequenceShowsEveryFigureAndTheBareStation) {
    Hill(1).BeastDefeatedCount = 3;
    Hill(1).PowerPlaysRemaining = 5;
    SetLevels(Hill(1), Locked, -1, -1);
    // Brings up the power plays, padlock and trophy first. The asserts stop the test if one is
    // absent, since the checks that they disappear would then prove nothing.
    selector.Refresh(false);
    ASSERT_TRUE(selector.PowerPlaysObject->ActiveSelf());
    ASSERT_TRUE(padlock->ActiveSelf());
    ASSERT_TRUE(selector.Trophy->ActiveSelf());

    selector.SetupForStory();

    EXPECT_FALSE(selector.PowerPlaysObject->ActiveSelf());
    EXPECT_THAT(FiguresOn(), ElementsAre(true, true, true, true, true, true));
    EXPECT_FALSE(padlock->ActiveSelf());
    EXPECT_FALSE(selector.Trophy->ActiveSelf());
    // The three defeats would give a _Grey of 1; the story shows the boss undefeated.
    EXPECT_EQ(bossRenderer->SharedMaterial()->GetFloat("_Grey"), 0);
}

TEST_F(FrontendWorldHillSelectorTest, OnlyAnUnlockedHillOffersItsPlayButton) {
    engine::Object& play = *selector.PlayButton.ButtonObject;
    Hill(1).State = Locked;
    selector.SetPlayButtonState();
    EXPECT_FALSE(play.ActiveSelf());

    Hill(1).State = Unlocked;
    selector.SetPlayButtonState();
    EXPECT_TRUE(play.ActiveSelf());

    // Purchased counts as open too, so the button is hidden for Locked and not shown for Unlocked
    // alone.
    Hill(1).State = LockState::Purchased;
    selector.SetPlayButtonState();
    EXPECT_TRUE(play.ActiveSelf());
}

TEST_F(FrontendWorldHillSelectorTest, AReleaseOverThePlayButtonPopsItOutAndPlays) {
    harness.Build("Input", [](engine::Object& root) { root.AddComponent<SquelboInput>(); });
    auto script = engine::test::ScriptedInput::Attach(harness.GetEngine());
    int plays = 0;
    // Declared after the counter it captures, so the subscription ends before the counter goes out
    // of scope.
    const engine::ScopedConnection played = FrontendWorldController::StartGamePressed.SubscribeScoped([&plays] { ++plays; });

    selector.UpdateButtons("Hill1PlayButton");
    EXPECT_EQ(selector.PlayButton.CurrentState, ObjectAsButtonButton::State::Highlight);
    // Press and release each get a frame of their own, so that the update after them sees a
    // release.
    script->Press();
    harness.RunFrames(1);
    script->Release();
    harness.RunFrames(1);
    // The release happens away from the button: the highlight is dropped and no game starts.
    selector.UpdateButtons("none");
    EXPECT_EQ(plays, 0);
    EXPECT_EQ(selector.PlayButton.CurrentState, ObjectAsButtonButton::State::Out);

    script->Press();
    harness.RunFrames(1);
    script->Release();
    harness.RunFrames(1);
    // Forgets the sounds of the first half, so the one ButtonIn and one ButtonOut below both
    // belong to the single update that starts the game.
    audio->Clear();
    selector.UpdateButtons("Hill1PlayButton");
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(selector.PlayButton.CurrentState, ObjectAsButtonButton::State::Out);
    EXPECT_EQ(PostsOf("ButtonIn"), 1);
    EXPECT_EQ(PostsOf("ButtonOut"), 1);
    EXPECT_EQ(selector.LeftArrow.CurrentState, ObjectAsButtonButton::State::Out);
}

TEST(FrontendWorldPadlockTest, UnlockingSoundsTheTrumpetEvenWithoutAPadlockModel) {
    engine::test::Harness harness;
    const auto audio = engine::test::AudioRecorder::Install();
    FrontendWorldPadlock padlock;
    padlock.Unlock();
    padlock.SetLocked();
    padlock.SetUnlocked();
    EXPECT_EQ(audio->Posts("Trumpet").size(), 1u);
    // The total is also one, so SetLocked and SetUnlocked are silent; they only have to cope with
    // the absent model.
    EXPECT_EQ(audio->Posts().size(), 1u);
}

class FrontendWorldHillSelectorBadInputTest : public test::StationFixture {};

TEST_F(FrontendWorldHillSelectorBadInputTest, MissingCastsFigureObjectsAndIconsAreReportedAndTheirFiguresSkipped) {
    // Slot 1 has no object and slot 2 no renderer, Lump has no icon, and Ghost has no cast data.
    // Each gap is reported under its own message.
    Options options;
    options.Moulds = {"Blob", "Lump", "Ghost"};
    options.Icons = {"Blob"};
    options.MissingFigures = {1};
    options.FiguresWithoutRenderer = {2};
    StartRecords(options);
    BuildStation(options);

    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Game object Hill1Slot1  not found"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Game object Hill1Slot2 with a renderer not found"));
    for (int slot = 3; slot < 6; ++slot) {
        EXPECT_TRUE(log.Contains(LogLevel::Error, "No icon called Lump found for hill slot " + std::to_string(slot))) << slot;
    }
    for (int colour = 0; colour < 3; ++colour) {
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Couldn't find cast data for Ghost, colour " + std::to_string(colour)))
            << colour;
    }
    // Three errors for Lump's slots and three for Ghost's colours. The two figure problems are
    // warnings and do not count here.
    EXPECT_EQ(log.Count(LogLevel::Error), 6);

    // The figures that were found still follow their casts; the others keep their look.
    Cast("Blob", 0).SetStateOnHill(1, LockState::Purchased);
    Cast("Lump", 0).SetStateOnHill(1, LockState::Purchased);
    // Entries are null where no figure was found. The rest are switched off, so that an enabled
    // figure afterwards is the refresh's doing.
    for (engine::MeshRenderer* figure : figures) {
        if (figure != nullptr) {
            figure->SetEnabled(false);
        }
    }
    selector.Refresh(true);
    EXPECT_TRUE(figures[0]->Enabled());
    // Slot 3 has its object and its cast is bought, but without an icon it was skipped, so it
    // neither follows the cast nor gets a material.
    EXPECT_FALSE(figures[3]->Enabled());
    EXPECT_FALSE(figures[3]->HasOwnMaterial());
}

TEST_F(FrontendWorldHillSelectorBadInputTest, AStationWhoseHillTheSaveLacksShowsLocked) {
    Options options;
    options.HillID = 7;
    StartRecords(options);
    BuildStation(options);
    // Drops what was logged while building, so the final check covers the refresh and the play
    // button alone.
    log.Clear();

    selector.Refresh(false);
    selector.SetPlayButtonState();

    EXPECT_EQ(Playing(*hillModel), "Section1");
    EXPECT_EQ(Playing(*padlockModel), "Default");
    EXPECT_EQ(Playing(*bossAnimation), "BossHidden");
    EXPECT_FALSE(selector.PlayButton.ButtonObject->ActiveSelf());
    EXPECT_FALSE(selector.BestBeanObject->ActiveSelf());
    // The sounds were not cleared after the build, so neither the build nor the animated refresh
    // may have posted one.
    EXPECT_EQ(audio->Posts().size(), 0u);
    log.ExpectNoErrors();
}

} // namespace
} // namespace squelbo
