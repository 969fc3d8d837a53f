/*
 * Pins how Colour converts to and from text and HSV, and how its arithmetic treats alpha and
 * out-of-range values. Parsing gives an optional, so malformed text is an empty result, while
 * formatting writes eight digits with alpha included. The HSV table runs each row in both
 * directions, which checks the two conversions against fixed numbers. The tests share no state and
 * can run in any order.
 */
#include "engine/math/Colour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>

namespace engine {
namespace {

TEST(ColourTest, ParseAcceptsSixOrEightHexDigitsInEitherCase) {
    EXPECT_EQ(Colour::Parse("#FF8000"), Colour::FromBytes(255, 128, 0));
    EXPECT_EQ(Colour::Parse("#ff8000cc"), Colour::FromBytes(255, 128, 0, 204));
    EXPECT_EQ(Colour::Parse("#aBcDeF01"), Colour::FromBytes(0xAB, 0xCD, 0xEF, 0x01));
    EXPECT_EQ(Colour::Parse("#000000"), Colour::Black);
    EXPECT_EQ(Colour::Parse("#FFFFFF00"), Colour(1, 1, 1, 0));
}

TEST(ColourTest, ParseRejectsEverythingElse) {
    // Near misses on length, prefix and alphabet. "#-F8000" has the right length but holds a sign,
    // which a general number parser might accept, and "!FF8000" differs from valid text in its
    // first character alone.
    for (const char* text : {"", "#", "FF8000", "#FF800", "#FF8000C", "#FF8000CC0", "#GG0000", "#FF80 0", " #FF8000",
                             "#FF8000 ", "#-F8000", "#FF8000\n", "FF8000FF", "!FF8000", "#FF8000CC00"}) {
        EXPECT_EQ(Colour::Parse(text), std::nullopt) << '"' << text << '"';
    }
}

TEST(ColourTest, ToHexIsUpperCaseAndClamped) {
    EXPECT_EQ(Colour::FromBytes(0x12, 0xAB, 0x00, 0xFE).ToHex(), "#12AB00FE");
    EXPECT_EQ(Colour::Red.ToHex(), "#FF0000FF");
    // Out-of-range channels saturate and NaN becomes 00. The alpha of 0.5 gives 127.5 of 255,
    // which rounds up to 128, or 80 in hex.
    EXPECT_EQ(Colour(2, -1, std::numeric_limits<float>::quiet_NaN(), 0.5f).ToHex(), "#FF000080");
    for (const char* text : {"#00FF7F80", "#010203FF", "#FEFDFC00"}) {
        EXPECT_EQ(Colour::Parse(text)->ToHex(), text);
    }
}

TEST(ColourTest, HsvConversions) {
    struct Case {
        Colour rgb;
        float h, s, v;
    };
    // Hue is a fraction of a full turn. For {1, 0, 0.5} it is (0 - 0.5) / 6 = -1/12, which wraps
    // to 11/12. Greys have no hue, and black has no saturation either, so both are reported as 0.
    const Case cases[] = {
        {Colour::Red, 0, 1, 1},
        {Colour::Green, 1.0f / 3, 1, 1},
        {Colour::Blue, 2.0f / 3, 1, 1},
        {Colour::Magenta, 5.0f / 6, 1, 1},
        {{1, 0.5f, 0}, 1.0f / 12, 1, 1},
        {{1, 0, 0.5f}, 11.0f / 12, 1, 1},
        {{0.2f, 0.4f, 0.4f}, 0.5f, 0.5f, 0.4f},
        {Colour::Grey, 0, 0, 0.5f},
        {Colour::Black, 0, 0, 0},
    };
    for (const Case& c : cases) {
        float h = -1, s = -1, v = -1;
        Colour::RgbToHsv(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-6f) << c.rgb;
        EXPECT_NEAR(s, c.s, 1e-6f) << c.rgb;
        EXPECT_NEAR(v, c.v, 1e-6f) << c.rgb;
        const Colour back = Colour::HsvToRgb(c.h, c.s, c.v);
        EXPECT_NEAR(back.r, c.rgb.r, 1e-6f) << c.rgb;
        EXPECT_NEAR(back.g, c.rgb.g, 1e-6f) << c.rgb;
        EXPECT_NEAR(back.b, c.rgb.b, 1e-6f) << c.rgb;
        EXPECT_EQ(back.a, 1.0f);
    }
    // Hue wraps round: 1 is red again.
    EXPECT_EQ(Colour::HsvToRgb(1, 1, 1), Colour::Red);
}

TEST(ColourTest, ArithmeticAndLerp) {
    EXPECT_EQ(Colour(1, 0.5f, 0.25f, 1) * Colour(0.5f, 0.5f, 1, 0.5f), Colour(0.5f, 0.25f, 0.25f, 0.5f));
    EXPECT_EQ(Colour::White * 0.5f, Colour(0.5f, 0.5f, 0.5f, 0.5f));
    // Sums are not clamped on the way: red plus blue has alpha 2, and taking 1 away leaves the
    // opaque magenta.
    EXPECT_EQ(Colour::Red + Colour::Blue - Colour(0, 0, 0, 1), Colour::Magenta);
    EXPECT_EQ(Colour::Lerp(Colour::Black, Colour::White, 0.5f), Colour::Grey);
    EXPECT_EQ(Colour::Lerp(Colour::Black, Colour::White, 3), Colour::White);
    EXPECT_EQ(Colour::LerpUnclamped(Colour::Clear, Colour::Grey, 2), Colour(1, 1, 1, 2));
    EXPECT_EQ(Colour{}, Colour::Black);
}

} // namespace
} // namespace engine
