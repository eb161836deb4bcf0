/*
 * Checks a placement zone against the reward list, then shows or hides the view and writes its two
 * texts.
 */
#include "game/views/league/league_placement_reward.h"

#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/text_widget_extensions.h"

namespace game::views::league {

using client_data::values::VKDRange;

void LeaguePlacementReward::Apply(const VKDRange& placementRange, const std::vector<std::uint32_t>& rewards) {
    // These checks keep each index read below inside the list: {7, 10} needs ten rewards and hides
    // with nine.
    const bool shown = !placementRange.IsZeroRange() && placementRange.Min >= 0 &&
                       static_cast<std::int64_t>(rewards.size()) >= placementRange.Max;
    Object().SetActive(shown);
    if (!shown) return;

    // The exclusive 0-based Max equals the inclusive 1-based last place, so just Min shifts: {0,
    // 3} reads "1-3".
    toolkit::basics::TextWidgetExtensions::SetText(placementText.Get(),
                                                   VKDRange{placementRange.Min + 1, placementRange.Max}.ToString());
    std::vector<std::int64_t> cash;
    for (std::int64_t index = placementRange.Min; index < placementRange.Max; ++index) cash.push_back(rewards[index]);
    toolkit::basics::TextWidgetExtensions::SetText(currencyText.Get(),
                                                   shell::text::StringUtilities::GetKMBString(VKDRange(cash)));
}

void LeaguePlacementReward::Apply(const VKDRange& placementRange,
                                  const std::shared_ptr<const std::vector<std::uint32_t>>& rewards) {
    // A null list counts as empty, which hides a zone such as {0, 3}.
    static const std::vector<std::uint32_t> none;
    Apply(placementRange, rewards ? *rewards : none);
}

}  // namespace game::views::league
