/*
 * Checks that UI labels show what the save data, current hill, quest list and build details hold,
 * and that a label without its holder component reports this once. Each test builds a label
 * through the fixture, reads its text back, changes the shared singletons and enables the label
 * again, because several labels take their value on enabling. The parameterised suite puts eight
 * label types through one common sequence on an object that lacks the component they write to. The
 * log collected by the fixture is the evidence there.
 */
#include "src/ui/LabelFixture.h"

#include "content/QuestDatabase.h"
#include "data/HillData.h"
#include "data/HillPrizeData.h"
#include "hill/CurrentHill.h"
#include "ui/UICurrentQuestProgressLabel.h"
#include "ui/UIFlickLabel.h"
#include "ui/UIHillNameLabel.h"
#include "ui/UIHillNameLabelInsert.h"
#include "ui/UIIsLoadingLabel.h"
#include "ui/UINextPrizeDistanceLabel.h"
#include "ui/UIPowerUpActivationLabel.h"
#include "ui/UIVersionNumberLabel.h"

#include "engine/widgets/WidgetPanel.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace squelbo::test {
namespace {

using engine::LogLevel;

class UILabelsTest : public LabelFixture {
protected:
    // Returns a reference into the live save data, so a write through it is what a label reads
    // next. The lookup result is dereferenced unchecked, so the id must belong to an existing
    // hill.
    static HillData& Record(int id) { return *SaveData::Instance()->Hills.GetHillByID(id); }

    // Enabling again shows what has changed since.
    static void Reenable(engine::Component& component) {
        // Going off first makes the second call a real change from disabled to enabled, which is
        // when the labels look up their values.
        component.SetEnabled(false);
        component.SetEnabled(true);
    }
};

TEST_F(UILabelsTest, HillNamesFollowTheirIdOrTheCurrentHillOnEachEnable) {
    UIHillNameLabel& current = MakeOnText<UIHillNameLabel>();
    // HillID is set on this label alone, so it stays on hill 4 while the other two follow the
    // current hill.
    UIHillNameLabel& fourth = MakeOnText<UIHillNameLabel>([](UIHillNameLabel& label) { label.HillID = 4; });
    UIHillNameLabelInsert& insert =
        MakeOnText<UIHillNameLabelInsert>([](UIHillNameLabelInsert& label) { label.LocalisationKey = "WELCOME_Hill"; });
    harness.RunFrames(1);
    EXPECT_EQ(Shown(current), "Mellow Meadow");
    EXPECT_EQ(Shown(fourth), "Fourth Fell");
    EXPECT_EQ(Shown(insert), "Welcome to Mellow Meadow!");

    // A change of hill followed by a frame must leave the old name in place; the text moves on
    // only with the enable below.
    CurrentHill::Instance()->SetID(2);
    harness.RunFrames(1);
    EXPECT_EQ(Shown(current), "Mellow Meadow");
    // The casts give the three label types one pointer type, which the braced list needs to deduce
    // its element type.
    for (engine::Component* label : {static_cast<engine::Component*>(&current), static_cast<engine::Component*>(&fourth),
                                     static_cast<engine::Component*>(&insert)}) {
        Reenable(*label);
    }
    EXPECT_EQ(Shown(current), "Bumpy Brae");
    EXPECT_EQ(Shown(fourth), "Fourth Fell");
    EXPECT_EQ(Shown(insert), "Welcome to Bumpy Brae!");
}

// Hill 2 starts locked, so its first prize waits for an upgrade and there is no next prize.
TEST_F(UILabelsTest, NextPrizeDistanceIsWhatIsLeftOrMinusOneWithoutAPrize) {
    HillPrizeData& prizes = *SaveData::Instance()->Prizes.DataForHill(1);
    // An assertion that ends the test, since the prize is dereferenced below to work out the
    // expected distance.
    ASSERT_NE(prizes.NextPrize(), nullptr);
    // The distance counts down from the prize's Beans: a prize at 50 with 5 flown would show
    // "45m".
    prizes.MetersFlownSinceLastPrize = 5;
    UINextPrizeDistanceLabel& label = MakeOnLabel<UINextPrizeDistanceLabel>();
    EXPECT_EQ(Shown(label), std::to_string(prizes.NextPrize()->Beans() - 5) + "m");

    ASSERT_EQ(SaveData::Instance()->Prizes.NextPrize(2), nullptr);
    CurrentHill::Instance()->SetID(2);
    Reenable(label);
    // The unit is added to the -1 as to any other distance.
    EXPECT_EQ(Shown(label), "-1m");
}

TEST_F(UILabelsTest, QuestProgressIsTheSavedIndexOfTheHillsQuestCount) {
    Record(1).CurrentQuestIndex = 3;
    UICurrentQuestProgressLabel& label = MakeOnLabel<UICurrentQuestProgressLabel>();
    const int count = QuestDatabase::Instance()->QuestCount(1);
    // More than three quests means at least four, so both indices used here, 3 and 4, lie within
    // the count.
    ASSERT_GT(count, 3);
    EXPECT_EQ(Shown(label), "3/" + std::to_string(count));

    Record(1).CurrentQuestIndex = 4;
    Reenable(label);
    EXPECT_EQ(Shown(label), "4/" + std::to_string(count));
}

TEST_F(UILabelsTest, FlickAndVersionLabelsFillInWhenTheyStart) {
    // The build details exist before the labels do, so the version is there to read when its label
    // starts.
    harness.Build("Build", [](engine::Object& root) { root.AddComponent<BuildDetails>()->VersionNumber = "2.3.4"; });
    UIFlickLabel& flick = MakeOnText<UIFlickLabel>();
    UIVersionNumberLabel& version = MakeOnText<UIVersionNumberLabel>();
    harness.RunFrames(1);
    EXPECT_EQ(Shown(flick), "Flick up!");
    EXPECT_EQ(Shown(version), "V. 2.3.4");
}

TEST_F(UILabelsTest, TheLoadingSwitchShowsItsPanelOnlyInItsLoadingState) {
    MakeRun();
    harness.RunFrames(1);
    // Builds a panel and its switch on one object and returns the panel, whose enabled flag is
    // what the switch controls. The flag ActivateOnLoading is set inside the build callback, so it
    // is in place for the check made before any frame.
    const auto make = [this](bool onLoading) {
        UIIsLoadingLabel* made = nullptr;
        harness.Build("Switch", [&](engine::Object& root) {
            root.AddComponent<engine::WidgetPanel>();
            made = root.AddComponent<UIIsLoadingLabel>().Get();
            made->ActivateOnLoading = onLoading;
        });
        return made->GetComponent<engine::WidgetPanel>();
    };
    // Two switches with opposite flags, so each state is checked for showing one panel and for
    // hiding the other.
    engine::WidgetPanel* duringLoading = make(true);
    engine::WidgetPanel* otherwise = make(false);
    // Right on enabling, before any frame.
    EXPECT_FALSE(duringLoading->Enabled());
    EXPECT_TRUE(otherwise->Enabled());

    InGameController::Instance()->SetState(InGameController::State::Loading);
    harness.RunFrames(1);
    EXPECT_TRUE(duringLoading->Enabled());
    EXPECT_FALSE(otherwise->Enabled());

    InGameController::Instance()->SetState(InGameController::State::WaitingToRoll);
    harness.RunFrames(1);
    EXPECT_FALSE(duringLoading->Enabled());
    EXPECT_TRUE(otherwise->Enabled());
}

// One label type with the exact message it must log when its holder is absent.
struct MissingCase {
    const char* Name;
    // Returns the new component as its base type, so a single test body can re-enable any label.
    std::function<engine::Component&(engine::Object&)> Add;
    const char* Message;
};

// Found by GoogleTest through argument-dependent lookup; without it a failure would print the raw
// bytes of the struct.
void PrintTo(const MissingCase& c, std::ostream* out) { *out << c.Name; }

// A suite of its own, because GoogleTest wants one fixture class per suite; it inherits Reenable
// from the plain fixture.
class UILabelsMissingHolderTest : public UILabelsTest, public ::testing::WithParamInterface<MissingCase> {};

// A label on an object without its text holder says so once, writes nothing and never fails.
TEST_P(UILabelsMissingHolderTest, SaysWhatItNeedsOnceAndCarriesOn) {
    const MissingCase& c = GetParam();
    MakeRun();
    engine::Component* component = nullptr;
    harness.Build("Lonely", [&](engine::Object& root) { component = &c.Add(root); });
    // The second frame, and the re-enable after it, would each show up as a further log entry if
    // the message were repeated.
    harness.RunFrames(2);
    Reenable(*component);
    harness.RunFrames(1);
    // UIPowerUpActivationLabel changes its text on these two events, so its handlers run here with
    // no text to write to.
    PowerUpManager::SplatFingerHandler.Raise();
    InGameController::RunStarted.Raise();

    int said = 0;
    for (const engine::LogEntry& entry : log.Entries()) {
        // The comparison adds 1 for a match and 0 otherwise, so other log entries do not disturb
        // the count.
        said += entry.Message == c.Message;
        // Level and context are checked only for matching entries; any other entry passes as true.
        EXPECT_TRUE(entry.Message == c.Message ? entry.Level == LogLevel::Info && entry.Context == "Lonely" : true);
    }
    EXPECT_EQ(said, 1);
    log.ExpectNoErrors();
}

// The holder is looked for again on each enable, so one added later is used, and one that goes
// is let go without a crash; the missing message stays a single one.
TEST_F(UILabelsTest, LabelsFindATextHolderAddedLaterAndLetGoOfOneThatGoes) {
    engine::Object* object = nullptr;
    UIHillNameLabel* label = nullptr;
    harness.Build("Late", [&](engine::Object& root) {
        object = &root;
        label = root.AddComponent<UIHillNameLabel>().Get();
    });
    harness.RunFrames(1);
    // Added while the label is already enabled, so nothing is shown until the re-enable below
    // repeats the search.
    object->AddComponent<engine::WidgetLabel>();
    engine::Ref<LocalisableText> text = object->AddComponent<LocalisableText>();
    harness.RunFrames(1);
    Reenable(*label);
    EXPECT_EQ(Shown(*label), "Mellow Meadow");

    // The holder goes while the label lives on. The enable that follows finds none again, as at
    // the start, yet must not log a second message.
    harness.GetWorld().Destroy(text.Get());
    harness.RunFrames(1);
    Reenable(*label);
    harness.RunFrames(1);

    int said = 0;
    for (const engine::LogEntry& entry : log.Entries()) {
        said += entry.Message == "UIHillNameLabel needs to be on an object with a LocalisableText";
    }
    EXPECT_EQ(said, 1);
    log.ExpectNoErrors();
}

// Its instances convert to the MissingCase::Add signature, so each table row needs only the label
// type.
template <class T>
engine::Component& Add(engine::Object& root) {
    return *root.AddComponent<T>().Get();
}

// The holder differs by label: a WidgetPanel for the loading switch, a WidgetLabel for prize
// distance and quest progress, a LocalisableText for the rest. The names become part of the test
// names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Labels, UILabelsMissingHolderTest,
    ::testing::Values(
        MissingCase{"Flick", Add<UIFlickLabel>, "UIFlickLabel needs to be on an object with a LocalisableText"},
        MissingCase{"HillName", Add<UIHillNameLabel>, "UIHillNameLabel needs to be on an object with a LocalisableText"},
        MissingCase{"HillNameInsert", Add<UIHillNameLabelInsert>,
                    "UIHillNameLabelInsert needs to be on an object with a LocalisableText"},
        MissingCase{"Loading", Add<UIIsLoadingLabel>, "UIIsLoadingLabel needs to be on an object with a WidgetPanel"},
        MissingCase{"NextPrize", Add<UINextPrizeDistanceLabel>,
                    "UINextPrizeDistanceLabel needs to be on an object with a WidgetLabel"},
        MissingCase{"Version", Add<UIVersionNumberLabel>, "UIVersionNumberLabel needs to be on an object with a LocalisableText"},
        MissingCase{"QuestProgress", Add<UICurrentQuestProgressLabel>,
                    "UICurrentQuestProgressLabel needs to be on an object with a WidgetLabel"},
        MissingCase{"PowerUpActivation", Add<UIPowerUpActivationLabel>,
                    "UIPowerUpActivationLabel needs to be on an object with a LocalisableText"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace squelbo::test
