#pragma once
// The club the registration wizard builds while the user chooses: a name,
// three colours of a fixed palette, a jersey pattern, an emblem shape and
// symbol, and a nationality. OnboardingManager holds the one creation data
// of the process; nothing here calls a service.
//
// A colour text is six upper-case hexadecimal digits without a prefix.
// Every creation data of one run starts with the same default combination:
// the one a generator seeded with the seconds of the UTC time at the first
// use draws.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "network/core/enums/player.h"
#include "network/core/enums/team.h"

namespace client_data::onboarding {

// The colour slot a request means.
enum class ColorSelectionMode : std::int32_t {
    PRIMARY = 0,
    SECONDARY = 1,
    TERTIARY = 2,
};

class TeamCreationData {
public:
    struct ColorCombination {
        std::string_view Primary;
        std::string_view Secondary;
        std::string_view Tertiary;
    };

    static constexpr std::array<ColorCombination, 7> DefaultCombinations{{
        {"FFFFFF", "141414", "FFFFFF"},
        {"AD1415", "FFFFFF", "AD1415"},
        {"141414", "AD1415", "141414"},
        {"9FD6FF", "FFFFFF", "9FD6FF"},
        {"14A868", "FFFFFF", "14A868"},
        {"005389", "AD1415", "AD1415"},
        {"002842", "FFFFFF", "FFFFFF"},
    }};

    // The palette, in the order the colour pickers show it.
    static constexpr std::array<std::string_view, 28> SelectableColors{
        "044D2D", "14A868", "66D798", "C1FFDD", "003640", "007687", "1BAFB9",
        "96ECEA", "002842", "005389", "0586C9", "9FD6FF", "3D1E5D", "6C4BB2",
        "823184", "F0B0F3", "AD1415", "E66161", "790935", "BA2460", "EC6939",
        "FFAE72", "FFC432", "FFE39D", "141414", "7C7C7C", "DCDCDC", "FFFFFF",
    };

    // The position in DefaultCombinations of this run's combination, drawn
    // once, at the first call.
    static std::int32_t randomIndex();

    // No name, the run's combination, DEFAULT pattern, shape and symbol, ENGLAND.
    TeamCreationData();

    // The empty text for a value outside the three slots.
    std::string GetColor(ColorSelectionMode colorSelectionMode) const;
    // Unchecked; a value outside the three slots changes nothing.
    void SetColor(ColorSelectionMode colorSelectionMode, std::string hexColor);

    std::optional<std::string> TeamName;
    std::string PrimaryColor;
    std::string SecondaryColor;
    std::string TertiaryColor;
    ::Enum::Services::Team::JerseyPattern JerseyPattern = ::Enum::Services::Team::JerseyPattern::DEFAULT;
    ::Enum::Services::Team::EmblemShape Shape = ::Enum::Services::Team::EmblemShape::DEFAULT;
    ::Enum::Services::Team::EmblemSymbol Symbol = ::Enum::Services::Team::EmblemSymbol::DEFAULT;
    ::Enum::Services::Player::Nationality Nation = ::Enum::Services::Player::Nationality::ENGLAND;
};

// The one creation data of the process, made at the first use and kept
// until the program ends (a sign-out leaves it). The local requests write it
// on the main thread and the save bodies read it on workers, so every access
// goes through its lock; no user code runs under it but the given function.
class OnboardingManager {
public:
    using CreationData = onboarding::TeamCreationData;

    OnboardingManager() = delete;

    // A copy taken under the lock.
    static CreationData TeamCreationData();
    // Runs `change` on the creation data under the lock.
    static void Change(const std::function<void(CreationData&)>& change);
    // Replaces the creation data with a fresh one.
    static void Reset();
};

}  // namespace client_data::onboarding
