#include "engine/audio/AudioParam.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Short texts live in the param, longer ones on the heap; both must read back, copy and
// compare the same, right up to and past the boundary.
TEST(AudioParamTest, TextsOfEveryLengthReadBackCopyAndCompare) {
    for (const std::size_t length : {std::size_t{0}, std::size_t{1}, AudioParam::InlineText, AudioParam::InlineText + 1,
                                     std::size_t{200}}) {
        const std::string text(length, 'x');
        const AudioParam param(text);
        const AudioParam copy = param;
        ASSERT_TRUE(copy.Text()) << length;
        EXPECT_EQ(*copy.Text(), text) << length;
        EXPECT_EQ(copy, AudioParam(text.c_str())) << length;
        EXPECT_NE(copy, AudioParam(text + "y")) << length;
        EXPECT_EQ(copy.ToString(), "\"" + text + "\"") << length;
        EXPECT_FALSE(copy.Number());
    }
}

TEST(AudioParamTest, KindsDifferEvenWhenTheirTextsLookAlike) {
    EXPECT_TRUE(AudioParam().IsNone());
    EXPECT_EQ(AudioParam().ToString(), "none");
    EXPECT_EQ(AudioParam(2), AudioParam(2.0f));
    EXPECT_EQ(AudioParam(0.5).ToString(), "0.5");
    EXPECT_NE(AudioParam(0.0f), AudioParam());
    EXPECT_NE(AudioParam(""), AudioParam());
    EXPECT_NE(AudioParam("2"), AudioParam(2));
    EXPECT_FALSE(AudioParam(1.5f).Text());
}

} // namespace
} // namespace engine
