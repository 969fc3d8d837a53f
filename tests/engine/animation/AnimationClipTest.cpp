/*
 * Checks how animation clips are read from JSON and how their curves evaluate. The loading tests
 * ask the ContentStore for clips in the content folder that AnimationFixture sets up, and look at
 * both the clip returned and the errors in the captured log; one test skips the store and hands
 * parsed JSON to FromJson. The table at the end needs no engine: it fills an AnimationCurve by
 * hand and compares what Evaluate writes.
 */
#include "AnimationFixture.h"

#include "engine/content/ContentStore.h"

#include <nlohmann/json.hpp>

namespace engine::test {
namespace {

class AnimationClipTest : public AnimationFixture {};

TEST_F(AnimationClipTest, ClipFilesLoadWithTheirCurves) {
    auto slide = ContentStore::Instance().Load<AnimationClip>("Clips/Slide");
    ASSERT_NE(slide, nullptr);
    EXPECT_EQ(slide->ClipName(), "Slide");
    EXPECT_FLOAT_EQ(slide->Length(), 2);
    EXPECT_EQ(slide->Wrap(), WrapMode::Once);
    ASSERT_EQ(slide->Curves().size(), 3u);
    EXPECT_EQ(slide->Curves()[1].Property, "localScale");
    EXPECT_EQ(slide->Curves()[1].Dimension, 3);
    EXPECT_EQ(slide->Curves()[2].Mode, Interpolation::Step);

    // Name and length default to the item's name and the last key.
    auto spin = ContentStore::Instance().Load<AnimationClip>("Clips/Spin");
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->ClipName(), "Spin");
    EXPECT_FLOAT_EQ(spin->Length(), 4);
    EXPECT_EQ(spin->Wrap(), WrapMode::Loop);
    _log.ExpectNoErrors();
}

TEST_F(AnimationClipTest, BadCurvesAreLoggedWithTheFileAndSkipped) {
    auto broken = ContentStore::Instance().Load<AnimationClip>("Clips/Broken");
    ASSERT_NE(broken, nullptr);
    ASSERT_EQ(broken->Curves().size(), 1u);
    EXPECT_EQ(broken->Curves()[0].Property, "localPosition.y");
    EXPECT_EQ(broken->Wrap(), WrapMode::Once);

    // One error is for the unknown wrap, which leaves the clip on Once, and one is for each of the
    // four curves left out. A bad curve costs the clip that curve alone, so the good one still
    // loads.
    EXPECT_EQ(_log.Count(LogLevel::Error), 5);
    for (const char* text : {"Broken.anim.json: unknown wrap 'Sideways'", "curve 1 ('' localPosition.x) skipped: the curve has no keys",
                             "curve 2 ('' localPosition.z) skipped: keys mix values of 1 and 2 channels",
                             "curve 3 ('' localPosition.z) skipped: unknown interpolation 'smooth'",
                             "curve 4 ('' ) skipped: the curve has no property"}) {
        EXPECT_TRUE(_log.Contains(LogLevel::Error, text)) << text;
    }
}

TEST_F(AnimationClipTest, AFileThatIsNotJsonGivesNoClip) {
    EXPECT_EQ(ContentStore::Instance().Load<AnimationClip>("Clips/NotJson"), nullptr);
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "NotJson.anim.json: not valid JSON"));
}

TEST_F(AnimationClipTest, KeysAreSortedAndTangentsRead) {
    // The key at time 1 is written before the key at time 0, so the reader has to sort them. A key
    // holds its time, its value and then, if given, its in and out tangents; these differ here
    // (zeros and ones) so that swapping them would show.
    const auto json = nlohmann::json::parse(R"({"curves": [
        {"property": "localPosition", "interpolation": "cubic",
         "keys": [[1, [1, 2, 3], [0, 0, 0], [1, 1, 1]], [0, [0, 0, 0]]]}]})");
    auto clip = AnimationClip::FromJson(json, "Folder/Made", "Made.anim.json");
    ASSERT_NE(clip, nullptr);
    const AnimationCurve& curve = clip->Curves()[0];
    EXPECT_FLOAT_EQ(curve.Keys[0].Time, 0);
    EXPECT_FLOAT_EQ(curve.Keys[1].Value[2], 3);
    EXPECT_FLOAT_EQ(curve.Keys[1].OutTangent[0], 1);
    // The last part of the path passed in becomes the name, without its folder.
    EXPECT_EQ(clip->ClipName(), "Made");
    EXPECT_FLOAT_EQ(clip->Length(), 1);
}

struct CurveCase {
    const char* Name;
    Interpolation Mode;
    float Time;
    float Expected;
};

class CurveTable : public ::testing::TestWithParam<CurveCase> {};

// Keys: (0, 0), (1, 10) and (3, 10) with slope 0 everywhere except 10 leaving (0, 0).
TEST_P(CurveTable, EvaluatesBetweenAndBeyondKeys) {
    AnimationCurve curve;
    curve.Mode = GetParam().Mode;
    curve.Keys = {Keyframe{0, {0}, {0}, {10}}, Keyframe{1, {10}, {0}, {0}}, Keyframe{3, {10}, {0}, {0}}};
    // No case expects -1, so an Evaluate that wrote nothing would fail.
    float value = -1;
    curve.Evaluate(GetParam().Time, &value);
    EXPECT_NEAR(value, GetParam().Expected, 1e-5);
}

// At s = 0.5 the weights h10 and h01 are 0.125 and 0.5, so the cubic case gives 1.25 + 5 = 6.25,
// where a straight line would give 5. The flat segment runs between two keys of 10 with zero
// slopes and must stay at 10.
INSTANTIATE_TEST_SUITE_P(Modes, CurveTable,
                         ::testing::Values(CurveCase{"BeforeTheFirstKey", Interpolation::Linear, -1, 0},
                                           CurveCase{"AfterTheLastKey", Interpolation::Cubic, 9, 10},
                                           CurveCase{"OnAKey", Interpolation::Step, 1, 10},
                                           CurveCase{"StepHoldsTheLeftKey", Interpolation::Step, 0.99f, 0},
                                           CurveCase{"Linear", Interpolation::Linear, 0.25f, 2.5f},
                                           // h00*0 + h10*1*10 + h01*10 + h11*0 at s = 0.5
                                           CurveCase{"CubicUsesTheTangents", Interpolation::Cubic, 0.5f, 6.25f},
                                           CurveCase{"FlatSegment", Interpolation::Cubic, 2, 10}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace engine::test
