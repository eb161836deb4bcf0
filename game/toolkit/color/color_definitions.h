/*
 * Holds the palette as compile-time constants: ColorUtilities::HexToColor or the text constructor
 * of VKDGradient turns each hex text into floats while compiling, so no text is parsed when a
 * widget reads a colour. A mistyped text does not compile, because the parser would then reach a
 * throwing function that is not constexpr. ColorDefinitionsTest repeats the palette texts, so a
 * changed colour has to be changed there too.
 */
#pragma once
// The app's fixed palette: role, popup, injury, skill and training colours,
// and the looks of the validated text fields. Every colour is read from its
// hex text, opaque unless the text gives an alpha; the gradients are
// unrotated.

#include <string_view>

#include "game/toolkit/color/color_utilities.h"
#include "game/toolkit/color/vkd_gradient.h"

namespace game::toolkit::color {

struct ColorDefinitions {
    static constexpr Color RoleDefault = ColorUtilities::HexToColor("00A68D");
    static constexpr Color RoleAttacker = ColorUtilities::HexToColor("B14EA7");
    static constexpr Color RoleMidfielder = ColorUtilities::HexToColor("FFAE77");
    static constexpr Color RoleDefender = ColorUtilities::HexToColor("87EBE9");
    static constexpr Color RoleGoalkeeper = ColorUtilities::HexToColor("0083C4");

    static constexpr VKDGradient GenericPopupErrorGradient{"FE6E6E", "FE4A4A"};
    static constexpr VKDGradient GenericPopupConfirmGradient{"6EFAC9", "2CD196"};
    static constexpr VKDGradient InjuryGradient{"FE6E6E", "FE4A4A"};
    static constexpr Color InjuryBorder = ColorUtilities::HexToColor("FFC4C4");
    static constexpr Color GoalkeeperJersey = ColorUtilities::HexToColor("ADFB4F");

    static constexpr Color SkillAcademy = ColorUtilities::HexToColor("FF76AA");
    static constexpr Color SkillDefault = ColorUtilities::HexToColor("FFCB46");
    // Same value as SkillDefault but a separate constant, so changing one leaves the other as it
    // was.
    static constexpr Color SkillYellow = ColorUtilities::HexToColor("FFCB46");
    // Both ends are equal, so this is the flat SkillSpecial colour in the form of a gradient.
    static constexpr VKDGradient SkillSpecialGradient{"F2F2F2", "F2F2F2"};
    static constexpr Color SkillSpecial = ColorUtilities::HexToColor("F2F2F2");
    static constexpr Color SkillSpecialBorder = ColorUtilities::HexToColor("FFFFFF");

    static constexpr Color TrainingGeneric = ColorUtilities::HexToColor("3FA793");
    static constexpr Color TrainingTeam = ColorUtilities::HexToColor("0A84FF");
    static constexpr Color TrainingAcademy = ColorUtilities::HexToColor("E56E9F");
    static constexpr Color TrainingIndividual = ColorUtilities::HexToColor("118774");

    static constexpr Color ManagerLevelClaim = ColorUtilities::HexToColor("FFCC4F");
    static constexpr Color Talvik = ColorUtilities::HexToColor("4A2DBC");
    static constexpr Color Discord = ColorUtilities::HexToColor("5865F2");
    static constexpr Color Green = ColorUtilities::HexToColor("57F287");

    // The looks of a validated input field.
    struct TextField {
        // The texts come before the colours because each colour below is initialised from one of
        // them. The leading # is dropped by the parser.
        static constexpr std::string_view ValidatedColorHex = "#40d987";
        static constexpr std::string_view UnvalidatedColorHex = "#f04040";
        // Eight digits after the #, so the last two are read as alpha: cc is 204, and 204 / 255 =
        // 0.8.
        static constexpr std::string_view EmptyColorHex = "#ffffffcc";
        static constexpr Color ValidColor = ColorUtilities::HexToColor(ValidatedColorHex);
        static constexpr Color InvalidColor = ColorUtilities::HexToColor(UnvalidatedColorHex);
        static constexpr Color EmptyFieldColor = ColorUtilities::HexToColor(EmptyColorHex);
    };
};

}  // namespace game::toolkit::color
