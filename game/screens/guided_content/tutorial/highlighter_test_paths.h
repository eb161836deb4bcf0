#pragma once
// Paths of the highlighter's tooltip buttons, as its tests find them.

namespace game::screens::guided_content::tutorial::test_paths {

inline constexpr const char* BUTTON = "Highlighter/Overlay/Tooltip/Buttons/Button";
inline constexpr const char* SKIP_BUTTON = "Highlighter/Overlay/Tooltip/Buttons/SkipButton";

}  // namespace game::screens::guided_content::tutorial::test_paths
