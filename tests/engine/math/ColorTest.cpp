/*
 * Covers color arithmetic, conversion to and from hex text, and gradients built from color and
 * alpha keys. Color operators work on all four channels without clamping, and range limits apply
 * in Lerp and in the hex conversion. A Gradient sorts its two key lists by time and evaluates them
 * separately, then joins the results into one color. An empty list counts as white or as full
 * alpha.
 */
#include "engine/math/Color.hpp"

#include <gtest/gtest.h>

#include "engine/math/Gradient.hpp"
#include "tests/engine/math/MathTestSupport.hpp"

namespace engine {
namespace {

using math_test::Near;

TEST(ColorTest, DefaultsAndOperators) {
    EXPECT_EQ(Color{}, Color::black());
    EXPECT_EQ((Color{0.2f, 0.4f, 0.6f}).a, 1.0f);
    EXPECT_EQ(Color::clear().a, 0.0f);
    // Alpha is added like any other channel and nothing is clamped, so two opaque colors sum to an
    // alpha of 2.
    EXPECT_EQ(Color::red() + Color::green(), (Color{1, 1, 0, 2}));
    EXPECT_EQ((Color::white() * Color{0.5f, 0.25f, 1.0f, 0.5f}), (Color{0.5f, 0.25f, 1.0f, 0.5f}));
    EXPECT_EQ(Color::white() * 0.5f, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), (Color{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 4.0f), Color::white());
    // A factor of 2 goes as far again past the end color: from 0 through 0.5 to 1 for red, and
    // from 0 through 1 to 2 for alpha.
    EXPECT_EQ(Color::LerpUnclamped(Color::clear(), Color::gray(), 2.0f), (Color{1, 1, 1, 2}));
}

TEST(ColorTest, ToHexRGBARoundsAndClamps) {
    EXPECT_EQ(Color::green().ToHexRGBA(), "00FF00FF");
    EXPECT_EQ(Color::clear().ToHexRGBA(), "00000000");
    EXPECT_EQ(Color::white().ToHexRGBA(), "FFFFFFFF");
    // 0.5 -> 127.5 -> 128, 0.25 -> 63.75 -> 64; out-of-range channels clamp.
    EXPECT_EQ((Color{0.5f, 0.25f, 1.2f, -1.0f}).ToHexRGBA(), "8040FF00");
    // 0.998 * 255 = 254.49 rounds down to 254, which is FE; an alpha slightly below 1 need not
    // print as FF.
    EXPECT_EQ((Color{10.0f / 255.0f, 171.0f / 255.0f, 205.0f / 255.0f, 0.998f}).ToHexRGBA(),
              "0AABCDFE");
}

TEST(ColorTest, TryParseHex) {
    Color c;
    // Six digits carry no alpha, so it becomes 1. Eight digits take it from the last pair: 44 is
    // 68, giving 68 / 255. The leading # is optional and lower case is accepted.
    ASSERT_TRUE(Color::TryParseHex("#FF8000", c));
    EXPECT_EQ(c, (Color{1.0f, 128.0f / 255.0f, 0.0f, 1.0f}));
    ASSERT_TRUE(Color::TryParseHex("#11223344", c));
    EXPECT_EQ(c, (Color{17.0f / 255.0f, 34.0f / 255.0f, 51.0f / 255.0f, 68.0f / 255.0f}));
    ASSERT_TRUE(Color::TryParseHex("abcdef", c));
    EXPECT_EQ(c, (Color{171.0f / 255.0f, 205.0f / 255.0f, 239.0f / 255.0f, 1.0f}));
    const Color original{0.1f, 0.6f, 0.9f, 0.3f};
    ASSERT_TRUE(Color::TryParseHex(original.ToHexRGBA(), c));
    // Formatting the parsed color again gives the same text, since each channel is now an exact
    // step of 1/255 and rounds back to itself.
    EXPECT_EQ(c.ToHexRGBA(), original.ToHexRGBA());
    // Each channel is off by at most half a step of 1/255.
    EXPECT_TRUE(Near(c, original, 0.5f / 255.0f + 1e-6f));
}

TEST(ColorTest, TryParseHexRejectsMalformedTextAndKeepsTheColor) {
    const Color sentinel{0.1f, 0.2f, 0.3f, 0.4f};
    // Several of these have an accepted length and must fail on a character instead: "#12 456" has
    // six after the #, and "0x123456" has eight. In "##123456" just one # may be skipped.
    for (const char* text : {"", "#", "#12345", "#1234567", "#123456789", "#GG0000", "#12 456",
                             "##123456", "0x123456"}) {
        Color c = sentinel;
        EXPECT_FALSE(Color::TryParseHex(text, c)) << '"' << text << '"';
        // Parsing reports failure without touching the output, so callers can preset a default and
        // ignore the return value.
        EXPECT_EQ(c, sentinel) << '"' << text << '"';
    }
}

TEST(GradientTest, EmptyGradientIsWhite) {
    Gradient gradient;
    EXPECT_EQ(gradient.Evaluate(0.3f), Color::white());
    gradient.mode = GradientMode::Fixed;
    EXPECT_EQ(gradient.Evaluate(0.0f), Color::white());
}

TEST(GradientTest, BlendInterpolatesColorAndAlphaSeparately) {
    // Given out of order on purpose: keys are sorted by time.
    Gradient gradient({{Color::blue(), 1.0f}, {Color::red(), 0.0f}}, {{0.0f, 1.0f}, {1.0f, 0.5f}});
    EXPECT_FLOAT_EQ(gradient.ColorKeys().front().time, 0.0f);
    EXPECT_TRUE(Near(gradient.Evaluate(0.25f), {0.75f, 0.0f, 0.25f, 1.0f}));
    EXPECT_TRUE(Near(gradient.Evaluate(0.75f), {0.25f, 0.0f, 0.75f, 0.5f}));
    EXPECT_TRUE(Near(gradient.Evaluate(0.5f), {0.5f, 0.0f, 0.5f, 1.0f}));
    EXPECT_EQ(gradient.Evaluate(-1.0f), (Color{1, 0, 0, 1}));
    EXPECT_EQ(gradient.Evaluate(2.0f), (Color{0, 0, 1, 0}));
}

TEST(GradientTest, BlendHoldsEndKeysOutsideTheirRange) {
    Gradient gradient({{Color::red(), 0.2f}, {Color::green(), 0.6f}, {Color::blue(), 0.8f}}, {});
    EXPECT_EQ(gradient.Evaluate(0.0f), Color::red());
    EXPECT_EQ(gradient.Evaluate(0.2f), Color::red());
    // 0.4 lies midway between the keys at 0.2 and 0.6, so red and green mix evenly; the position
    // counts within the segment, not within 0..1.
    EXPECT_TRUE(Near(gradient.Evaluate(0.4f), {0.5f, 0.5f, 0.0f, 1.0f}));
    EXPECT_EQ(gradient.Evaluate(0.6f), Color::green());
    EXPECT_TRUE(Near(gradient.Evaluate(0.7f), {0.0f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(gradient.Evaluate(1.0f), Color::blue());
}

TEST(GradientTest, FixedTakesTheFirstKeyAtOrAfterT) {
    Gradient gradient({{Color::red(), 0.2f}, {Color::green(), 0.6f}, {Color::blue(), 0.8f}},
                      {{0.25f, 0.5f}, {0.75f, 1.0f}}, GradientMode::Fixed);
    struct Case {
        float t;
        Color expected;
    };
    // Color and alpha look up their keys independently. At 0.6 the color is still green, whose key
    // is at 0.6, but alpha has passed its key at 0.5 and takes 0.75. Beyond the last color key at
    // 0.8 blue stays.
    const Case cases[] = {
        {0.0f, {1, 0, 0, 0.25f}}, {0.2f, {1, 0, 0, 0.25f}},  {0.21f, {0, 1, 0, 0.25f}},
        {0.5f, {0, 1, 0, 0.25f}}, {0.6f, {0, 1, 0, 0.75f}},  {0.61f, {0, 0, 1, 0.75f}},
        {0.8f, {0, 0, 1, 0.75f}}, {0.95f, {0, 0, 1, 0.75f}}, {1.0f, {0, 0, 1, 0.75f}},
    };
    for (const Case& c : cases) EXPECT_EQ(gradient.Evaluate(c.t), c.expected) << "t " << c.t;
}

TEST(GradientTest, SetEndsReplacesEveryKeyWithTheTwoEnds) {
    Gradient gradient({{Color::red(), 0.2f}, {Color::green(), 0.6f}, {Color::blue(), 0.8f}},
                      {{0.25f, 0.5f}});
    // The alpha of each end color becomes an alpha key, replacing the 0.25 set above. Halfway
    // between the ends it is therefore 0.5.
    gradient.SetEnds({1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 0.0f});
    ASSERT_EQ(gradient.ColorKeys().size(), 2u);
    ASSERT_EQ(gradient.AlphaKeys().size(), 2u);
    EXPECT_TRUE(Near(gradient.Evaluate(0.5f), {0.5f, 0.0f, 0.5f, 0.5f}));
    EXPECT_TRUE(Near(gradient.Evaluate(1.0f), {0.0f, 0.0f, 1.0f, 0.0f}));
}

TEST(GradientTest, AlphaKeysAloneTintWhite) {
    Gradient gradient({}, {{0.0f, 0.0f}, {1.0f, 1.0f}});
    EXPECT_TRUE(Near(gradient.Evaluate(0.3f), {1.0f, 1.0f, 1.0f, 0.3f}));
}

}  // namespace
}  // namespace engine
