/*
 * Checks the text that the UIGameStatLabel types write to their WidgetLabel. A value test makes a
 * label with Make, puts a number where that label reads it with SetSource, runs a frame so the
 * label updates, and compares the text shown. The numbers live in singletons such as SaveData,
 * Tumbix and InGameController, so the fixture's constructor calls MakeRun and MakeBall before a
 * test touches them. The table covers sources, formats and caps; the other tests cover the
 * warning, when the widget is rewritten, and an object with no widget.
 */
#include "src/ui/LabelFixture.h"

#include "data/HillData.h"
#include "ui/UIBestDistanceLabel.h"
#include "ui/UIBestDistanceMLLabel.h"
#include "ui/UIClayCollectionLabel.h"
#include "ui/UICurrentClayCollectionLabel.h"
#include "ui/UICurrentRunDistanceLabel.h"
#include "ui/UIHeartsCollectedLabel.h"

#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace squelbo::test {
namespace {

using engine::LogLevel;

// Selects both the label type in Make and the place its number comes from in SetSource, so a new
// kind needs a case in each.
enum class Kind { CurrentClay, SavedClay, BestDistance, BestDistanceML, RunDistance, Hearts };

struct StatCase {
    const char* Name;
    Kind Label;
    const char* FormatStringID; // as the content sets it; null keeps the default
    GameModeType Mode;
    // A float because a run distance can have a fraction; SetSource casts it to int for the
    // whole-number counters.
    float Value;
    const char* Shown;
};

void PrintTo(const StatCase& c, std::ostream* out) { *out << c.Name; }

class UIGameStatLabelTest : public LabelFixture {
protected:
    UIGameStatLabelTest() {
        MakeRun();
        MakeBall();
    }

    // Both best scores sit in the record of the hill with ID 1, which is how each of the two
    // distance labels can get the other's field as a decoy.
    static HillData& Record() { return *SaveData::Instance()->Hills.GetHillByID(1); }

    // Puts the value where the label's kind reads it, and decoys where the others do.
    static void SetSource(Kind kind, GameModeType mode, float value) {
        SaveData& save = *SaveData::Instance();
        save.GameMode.Current = mode;
        switch (kind) {
        case Kind::CurrentClay: Tumbix::Instance()->ClayCollectedDisplayAmount = static_cast<int>(value); break;
        case Kind::SavedClay:
            // Cleared first, so the amount added is the whole total for colour 0. The 777 goes to
            // colour 1, the index Make sets on the label: the row expects "2,500", so reading
            // colour 1 would fail.
            save.ClayCollected.ClearColour(0);
            save.ClayCollected.AddSingleColour(0, value);
            save.ClayCollected.AddSingleColour(1, 777);
            break;
        case Kind::BestDistance:
            Record().BestScore = value;
            Record().BestScoreMonsterLove = 1;
            break;
        case Kind::BestDistanceML:
            Record().BestScoreMonsterLove = value;
            Record().BestScore = 1;
            break;
        case Kind::RunDistance:
            // In Monster Love the distance comes from the ball's z position, and MetersFlown gets
            // 9 as the decoy. With z at 250.5 the label must show "250M", dropping the fraction.
            // In other modes MetersFlown itself is the source.
            if (mode == GameModeType::MonsterLove) {
                Tumbix::Instance()->GetTransform().SetPosition({0, 0, value});
                InGameController::Instance()->MetersFlown = 9;
            } else {
                InGameController::Instance()->MetersFlown = static_cast<int>(value);
            }
            break;
        case Kind::Hearts: GameModeStateMonsterLove::Instance()->Hearts = static_cast<int>(value); break;
        }
    }

    // Returns the base type so that the tests can treat the kinds alike. A null format leaves the
    // field as the label type set it, which differs from passing an empty string.
    UIGameStatLabel& Make(Kind kind, const char* formatStringID) {
        const auto setup = [formatStringID](UIGameStatLabel& label) {
            if (formatStringID != nullptr) {
                label.FormatStringID = formatStringID;
            }
        };
        switch (kind) {
        case Kind::CurrentClay: return MakeOnLabel<UICurrentClayCollectionLabel>(setup);
        case Kind::SavedClay:
            // The content's colour is overridden: the label always shows colour 0.
            return MakeOnLabel<UIClayCollectionLabel>([&](UIClayCollectionLabel& label) {
                setup(label);
                label.ColourIndex = 1;
            });
        case Kind::BestDistance: return MakeOnLabel<UIBestDistanceLabel>(setup);
        case Kind::BestDistanceML: return MakeOnLabel<UIBestDistanceMLLabel>(setup);
        case Kind::RunDistance: return MakeOnLabel<UICurrentRunDistanceLabel>(setup);
        case Kind::Hearts: return MakeOnLabel<UIHeartsCollectedLabel>(setup);
        }
        // The switch handles each Kind; this return keeps control from running off the end of a
        // function that must return a reference.
        return MakeOnLabel<UIHeartsCollectedLabel>(setup);
    }
};

class UIGameStatLabelValueTest : public UIGameStatLabelTest, public ::testing::WithParamInterface<StatCase> {};

TEST_P(UIGameStatLabelValueTest, ShowsItsValueInItsFormat) {
    const StatCase& c = GetParam();
    UIGameStatLabel& label = Make(c.Label, c.FormatStringID);
    SetSource(c.Label, c.Mode, c.Value);
    // The label picks up its value during the frame, so the source has to be set before this and
    // the text read after it.
    harness.RunFrames(1);
    EXPECT_EQ(Shown(label), c.Shown);
    // Holds for rows with a null format as well: the distance labels supply a format of their own,
    // so the default key must not raise the warning.
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "_FormatStringID"));
}

using enum Kind;
constexpr GameModeType Quest = GameModeType::Quest;
constexpr GameModeType MonsterLove = GameModeType::MonsterLove;

// The value 123456 is repeated to tell the caps apart: hearts, ball clay and the Monster Love best
// distance stop at 99999+, while the Quest run and best distances show 123,456M.
INSTANTIATE_TEST_SUITE_P(
    Labels, UIGameStatLabelValueTest,
    ::testing::Values(
        // At or above the cap the cap shows with "+"; below it the digits are grouped.
        StatCase{"HeartsAboveTheCap", Hearts, "FORMAT_Number", MonsterLove, 123456, "99999+"},
        StatCase{"HeartsAtTheCap", Hearts, "FORMAT_Number", MonsterLove, 99999, "99999+"},
        StatCase{"HeartsBelowTheCap", Hearts, "FORMAT_Number", MonsterLove, 99998, "99,998"},
        StatCase{"FlownUnderTheHighCap", RunDistance, nullptr, Quest, 123456, "123,456M"},
        // The format's text is upper-cased and shown whole when it has no place for the number.
        StatCase{"FormatWithoutNumber", Hearts, "BEST_Only", MonsterLove, 5, "BEST CAFÉ"},
        // The ball's counter is a bare number whatever format the content names.
        StatCase{"BallClayIgnoresItsFormat", CurrentClay, "PRIZE_Distance", Quest, 123456, "99999+"},
        StatCase{"BallClay", CurrentClay, "FORMAT_Number", Quest, 4321, "4,321"},
        StatCase{"SavedClayIsColourZero", SavedClay, "FORMAT_Number", Quest, 2500, "2,500"},
        // The distance labels name their own format.
        StatCase{"BestDistance", BestDistance, "FORMAT_Number", Quest, 123456, "123,456M"},
        StatCase{"BestMonsterLoveDistanceCapped", BestDistanceML, nullptr, MonsterLove, 123456, "99999+M"},
        StatCase{"MonsterLoveRunIsTheBallsFurthest", RunDistance, nullptr, MonsterLove, 250.5f, "250M"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The default "{0}" is not a key: the label warns, naming the field, and shows the bare number.
TEST_F(UIGameStatLabelTest, AFormatKeyNotInTheTableWarnsAndShowsAsItself) {
    UIGameStatLabel& label = Make(Hearts, nullptr);
    SetSource(Hearts, MonsterLove, 1234);
    harness.RunFrames(1);
    EXPECT_EQ(Shown(label), "1,234");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "UIGameStatLabel: no localised text for _FormatStringID '{0}'"));
}

TEST_F(UIGameStatLabelTest, WritesTheLabelOnlyWhenItsTextChanges) {
    UIGameStatLabel& label = Make(Hearts, "FORMAT_Number");
    SetSource(Hearts, MonsterLove, 1234);
    harness.RunFrames(1);
    const engine::WidgetLabel& widget = *label.Label();
    // Taken after the first frame, so the baseline already includes the first write. Three frames
    // with the same value must add nothing, and two frames after a change must add exactly one.
    const auto written = widget.ChangeCount();

    harness.RunFrames(3);
    EXPECT_EQ(widget.ChangeCount(), written);

    SetSource(Hearts, MonsterLove, 1235);
    harness.RunFrames(2);
    EXPECT_EQ(Shown(label), "1,235");
    EXPECT_EQ(widget.ChangeCount(), written + 1);

    // Something else wrote the label: the count comes back.
    label.Label()->SetText("spoilt");
    // The count is still 1235 here, so comparing only the number with the last one would leave
    // "spoilt" on screen.
    harness.RunFrames(1);
    EXPECT_EQ(Shown(label), "1,235");

    // The same value in another language has other digit groups.
    Localization::SetLanguage("French");
    // Again only the surroundings change, not the value: the text has to be formatted afresh for
    // the new language.
    harness.RunFrames(1);
    EXPECT_EQ(Shown(label), "1 235");
}

TEST_F(UIGameStatLabelTest, WithoutAWidgetLabelItSaysSoOnceAndWritesNothing) {
    // Built directly rather than through Make, so that the object has no WidgetLabel.
    harness.Build("Bare", [](engine::Object& root) { root.AddComponent<UIHeartsCollectedLabel>()->FormatStringID = "FORMAT_Number"; });
    SetSource(Hearts, MonsterLove, 12);
    harness.RunFrames(3);
    int said = 0;
    for (const engine::LogEntry& entry : log.Entries()) {
        // The comparison adds 1 for each matching entry. Context must name this object, and three
        // frames have run, so a message repeated per frame would give 3 instead of 1.
        said += entry.Message == "UIGameStatLabel needs to be on an object with a WidgetLabel" && entry.Context == "Bare";
    }
    EXPECT_EQ(said, 1);
    log.ExpectNoErrors();
}

} // namespace
} // namespace squelbo::test
