/*
 * Checks the hex parser and writer, the colour distance, the text colour choice, the brightness
 * limits and shift, the palette and the gradient constructors against fixed values. Several tests
 * walk a table of cases and stream the input text into the assertion, so a failure names its row.
 * Colours are compared with exact equality, not within a tolerance.
 */
#include "game/toolkit/color/color_utilities.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "client_data/values/display_records.h"
#include "game/toolkit/color/color_definitions.h"
#include "game/toolkit/color/vkd_gradient.h"
#include "platform/errors/errors.h"

namespace game::toolkit::color {
namespace {

using client_data::values::RotatedGradient;

// Takes ints so cases can use plain literals; the casts narrow them to bytes, so arguments must be
// 0 to 255. Alpha is opaque unless given.
Color Bytes(int r, int g, int b, int a = 255) {
    return Color::FromBytes(std::uint8_t(r), std::uint8_t(g), std::uint8_t(b), std::uint8_t(a));
}

// The cases pin the parser's limits. An empty text returns white before modifiedAlpha is looked
// at, so 0.5 has no effect there, while for other valid texts it replaces even an alpha written in
// the text. Seven or nine kept characters leave alpha at 255; in 123456zz9 the zz is therefore
// never read as a digit.
TEST(ColorUtilitiesTest, HexToColorReadsPrefixesCaseAndAlpha) {
    struct Case {
        const char* hex;
        std::optional<float> alpha;
        Color color;
    };
    const Case cases[] = {
        {"#FF000080", {}, Bytes(255, 0, 0, 128)},
        {"0xFF0000", {}, Bytes(255, 0, 0)},
        {"", {}, Color{1, 1, 1, 1}},
        {"", 0.5F, Color{1, 1, 1, 1}},
        {"FF0000", 0.5F, Color{1, 0, 0, 0.5F}},
        {"FF000080", 0.25F, Color{1, 0, 0, 0.25F}},
        {"ff00ff", {}, Bytes(255, 0, 255)},
        {"12aB3c", {}, Bytes(0x12, 0xAB, 0x3C)},
        // Every "0x" and "#" goes, wherever it stands.
        {"#12#34#56", {}, Bytes(0x12, 0x34, 0x56)},
        {"0x0x123456", {}, Bytes(0x12, 0x34, 0x56)},
        // Alpha only from exactly eight digits; the rest is not read.
        {"1234567", {}, Bytes(0x12, 0x34, 0x56)},
        {"123456789", {}, Bytes(0x12, 0x34, 0x56)},
        {"123456zz9", {}, Bytes(0x12, 0x34, 0x56)},
    };
    for (const Case& c : cases) EXPECT_EQ(ColorUtilities::HexToColor(c.hex, c.alpha), c.color) << c.hex;
}

// What counts is the length after the prefixes are removed: #FFFFF keeps five characters, so red
// and green are read and blue, which needs six, raises the range error.
TEST(ColorUtilitiesTest, HexToColorRaisesForShortTextsAndOtherCharacters) {
    for (const char* hex : {"F", "#FFFFF", "0xABCD", "12"}) {
        EXPECT_THROW(ColorUtilities::HexToColor(hex), platform::errors::ArgumentOutOfRangeError) << hex;
    }
    // The channels are read in order: a bad digit before the text runs out is a format error.
    for (const char* hex : {"GG0000", "FF 000", "FF00-0", "0X1234", "F0F0F0G0", "ZZ", "FFFZ0"}) {
        // 0X1234 fails on its X, because only a lower-case 0x is removed. F0F0F0G0 has exactly
        // eight characters, so its alpha is read and G raises. FFFZ0 is also too short for blue,
        // but the Z in green comes first.
        EXPECT_THROW(ColorUtilities::HexToColor(hex), platform::errors::FormatError) << hex;
    }
}

// 0.999 * 255 = 254.7 is cut to 254, FE, where rounding would give FF. Values outside 0 to 1 stop
// at the nearer end, and the last row shows bytes surviving the trip through floats.
TEST(ColorUtilitiesTest, ColorToHexCutsChannelsTowardZero) {
    struct Case {
        Color color;
        const char* hex;
    };
    const Case cases[] = {
        {{1, 0.5F, 0, 1}, "FF7F00"},
        {{0, 0, 0, 0}, "000000"},
        {{2, -1, 0.999F, 0.3F}, "FF00FE"},
        {{std::numeric_limits<float>::quiet_NaN(), 1, 1, 1}, "00FFFF"},
        {Bytes(0x12, 0xAB, 0x3C), "12AB3C"},
    };
    for (const Case& c : cases) EXPECT_EQ(ColorUtilities::ColorToHex(c.color), c.hex) << c.hex;
}

// The distances are whole numbers because the root is cut. Black against 061B26 (6, 27, 38): mean
// 3, then 72 + 2916 + 4309 = 7297, whose root 85.4 gives 85. The last row differs only in prefix
// and case, so it must be 0.
TEST(ColorUtilitiesTest, CompareColorsIsTheRedmeanDistance) {
    struct Case {
        const char* a;
        const char* b;
        int distance;
    };
    const Case cases[] = {
        {"000000", "000000", 0},
        {"FFFFFF", "000000", 764},
        {"000000", "FFFFFF", 764},
        {"FFFFFF", "061B26", 693},
        {"000000", "061B26", 85},
        {"#FF0000", "0xff0000", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ColorUtilities::CompareColors(c.a, c.b), c.distance) << c.a << " " << c.b;
}

// With the threshold at 336, white (693 away) takes the dark text, while the text colour itself
// (0) and black (85) get white text.
TEST(ColorUtilitiesTest, TextColorReadsOnTheBackground) {
    const Color white{1, 1, 1, 1};
    const Color text = ColorUtilities::GetDefaultTextColor();
    EXPECT_EQ(ColorUtilities::ColorToHex(text), "061B26");
    EXPECT_EQ(ColorUtilities::GetTextColorBasedOnBackground(white), text);
    EXPECT_EQ(ColorUtilities::GetTextColorBasedOnBackground(text), white);
    EXPECT_EQ(ColorUtilities::GetTextColorBasedOnBackground(Color{0, 0, 0, 1}), white);

    // Black and white ends meet at mid grey (7F7F7F), 307 from the text
    // colour: white, whichever end is which, though white alone takes the
    // text colour.
    EXPECT_EQ(ColorUtilities::CompareColors("7F7F7F", "061B26"), 307);
    EXPECT_EQ(ColorUtilities::GetTextColorBasedOnBackground(RotatedGradient("000000", "FFFFFF", 0)), white);
    EXPECT_EQ(ColorUtilities::GetTextColorBasedOnBackground(RotatedGradient("FFFFFF", "000000", 0)), white);
    // Absent ends read as white.
    EXPECT_EQ(ColorUtilities::GetTextColorBasedOnBackground(RotatedGradient()), text);
}

// The limits weigh only red, green and blue, so modifiedAlpha changes neither decision. It
// survives when the colour passes, as 808080 at about 0.50 does, and is lost when the colour is
// replaced.
TEST(ColorUtilitiesTest, DarknessAndBrightnessLimits) {
    const Color white{1, 1, 1, 1};
    EXPECT_EQ(ColorUtilities::HexToColorWitBrightnessLimit("FFFFFF"), ColorUtilities::HexToColor("CCCCCC"));
    EXPECT_EQ(ColorUtilities::HexToColorWitBrightnessLimit("FFFFFF", 0.5F), ColorUtilities::HexToColor("CCCCCC"));
    EXPECT_EQ(ColorUtilities::HexToColorWitBrightnessLimit("808080", 0.5F), ColorUtilities::HexToColor("808080", 0.5F));
    EXPECT_EQ(ColorUtilities::HexToColorWithDarknessLimit("000000"), white);
    EXPECT_EQ(ColorUtilities::HexToColorWithDarknessLimit("000000", 0.5F), white);
    EXPECT_EQ(ColorUtilities::HexToColorWithDarknessLimit("00FF00", 0.5F), (Color{0, 1, 0, 0.5F}));
    // Pure red is just too dark (0.299); pure green (0.587) passes both limits.
    EXPECT_EQ(ColorUtilities::HexToColorWithDarknessLimit("FF0000", 0.5F), white);
    EXPECT_EQ(ColorUtilities::HexToColorWithDarknessLimit("00FF00"), Bytes(0, 255, 0));
    EXPECT_EQ(ColorUtilities::HexToColorWitBrightnessLimit("00FF00"), Bytes(0, 255, 0));
}

// In 102030 at -0.5 the channels 16, 32 and 48 lose half each and give 8, 16 and 24, or 081018. An
// amount of 0 still parses and rewrites the text, hence the upper case.
TEST(ColorUtilitiesTest, BrightenOrDarkenRoundsHalvesToEven) {
    struct Case {
        const char* hex;
        float amount;
        const char* result;
    };
    const Case cases[] = {
        // 0.5 * 117 = 58.5 rounds to the even 58: 138 + 58 = 196.
        {"8A8A8A", 0.5F, "C4C4C4"},
        // 0.5 * 119 = 59.5 rounds to 60: 136 + 60 = 196.
        {"888888", 0.5F, "C4C4C4"},
        {"8A8A8A", -1, "000000"},
        {"8A8A8A", 1, "FFFFFF"},
        {"8a8a8a", 0, "8A8A8A"},
        {"102030", -0.5F, "081018"},
        {"", 0.5F, ""},
        // Past one the channel stays at its target.
        {"8A8A8A", 3, "FFFFFF"},
        {"8A8A8A", -2, "000000"},
        {"8A8A8A", std::numeric_limits<float>::quiet_NaN(), "8A8A8A"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColorUtilities::GetBrightenedOrDarkenedColorHex(c.hex, c.amount), c.result) << c.hex << " " << c.amount;
    }
    // No prefix is stripped here, so # itself is read as a digit and fails; 8A8A has no characters
    // left for blue.
    EXPECT_THROW(ColorUtilities::GetBrightenedOrDarkenedColorHex("#8A8A8A", 0.5F), platform::errors::FormatError);
    EXPECT_THROW(ColorUtilities::GetBrightenedOrDarkenedColorHex("8A8A", 0.5F), platform::errors::ArgumentOutOfRangeError);
}

TEST(ColorDefinitionsTest, EveryEntryIsItsOpaqueHexColour) {
    struct Case {
        Color color;
        const char* hex;
    };
    using D = ColorDefinitions;
    // EmptyFieldColor is left out because the loop demands an alpha of 1; it is checked further
    // down.
    const Case cases[] = {
        {D::RoleDefault, "00A68D"},
        {D::RoleAttacker, "B14EA7"},
        {D::RoleMidfielder, "FFAE77"},
        {D::RoleDefender, "87EBE9"},
        {D::RoleGoalkeeper, "0083C4"},
        {D::GenericPopupErrorGradient.Color1, "FE6E6E"},
        {D::GenericPopupErrorGradient.Color2, "FE4A4A"},
        {D::GenericPopupConfirmGradient.Color1, "6EFAC9"},
        {D::GenericPopupConfirmGradient.Color2, "2CD196"},
        {D::InjuryGradient.Color1, "FE6E6E"},
        {D::InjuryGradient.Color2, "FE4A4A"},
        {D::InjuryBorder, "FFC4C4"},
        {D::GoalkeeperJersey, "ADFB4F"},
        {D::SkillAcademy, "FF76AA"},
        {D::SkillDefault, "FFCB46"},
        {D::SkillYellow, "FFCB46"},
        {D::SkillSpecialGradient.Color1, "F2F2F2"},
        {D::SkillSpecialGradient.Color2, "F2F2F2"},
        {D::SkillSpecial, "F2F2F2"},
        {D::SkillSpecialBorder, "FFFFFF"},
        {D::TrainingGeneric, "3FA793"},
        {D::TrainingTeam, "0A84FF"},
        {D::TrainingAcademy, "E56E9F"},
        {D::TrainingIndividual, "118774"},
        {D::ManagerLevelClaim, "FFCC4F"},
        {D::Talvik, "4A2DBC"},
        {D::Discord, "5865F2"},
        {D::Green, "57F287"},
        {D::TextField::ValidColor, "40D987"},
        {D::TextField::InvalidColor, "F04040"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.color, ColorUtilities::HexToColor(c.hex)) << c.hex;
        EXPECT_EQ(c.color.a, 1.0F) << c.hex;
    }
    for (const VKDGradient& gradient : {D::GenericPopupErrorGradient, D::GenericPopupConfirmGradient, D::InjuryGradient,
                                        D::SkillSpecialGradient}) {
        EXPECT_EQ(gradient.Rotation, 0.0F);
    }
    EXPECT_EQ(D::TextField::EmptyFieldColor, Bytes(255, 255, 255, 0xCC));
    EXPECT_EQ(D::TextField::ValidColor, ColorUtilities::HexToColor(D::TextField::ValidatedColorHex));
    EXPECT_EQ(D::TextField::InvalidColor, ColorUtilities::HexToColor(D::TextField::UnvalidatedColorHex));
    EXPECT_EQ(D::TextField::EmptyFieldColor, ColorUtilities::HexToColor(D::TextField::EmptyColorHex));
}

// The three ways to build a gradient must agree field by field, since the defaulted operator==
// compares both colours and the rotation.
TEST(VKDGradientTest, MadeFromColoursTextsOrTheDataLayersGradient) {
    const VKDGradient fromColors(Bytes(255, 0, 0), Bytes(0, 0, 255), 45);
    EXPECT_EQ(VKDGradient("FF0000", "#0000FF", 45), fromColors);
    EXPECT_EQ(VKDGradient(RotatedGradient("ff0000", "0x0000ff", 45)), fromColors);
    // The braces matter: with RotatedGradient() this line would declare a function instead of a
    // variable.
    const VKDGradient defaults(RotatedGradient{});
    EXPECT_EQ(defaults, VKDGradient());
    EXPECT_EQ(defaults.Color1, (Color{1, 1, 1, 1}));
    EXPECT_EQ(defaults.Rotation, 0.0F);
    EXPECT_THROW(VKDGradient(RotatedGradient("FF00", "FFFFFF", 0)), platform::errors::ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace game::toolkit::color
