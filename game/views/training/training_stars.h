#pragma once
// The star sprites written before a skill value in the training views.

namespace game::views::training {

inline constexpr const char* OVERALL_STAR = "<sprite name=\"Star overall\">";
inline constexpr const char* INDIVIDUAL_STAR = "<sprite name=\"Star individual\">";

}  // namespace game::views::training
