/*
 * Turns a reward record into the label text and the picture state that challenge views show. Apply
 * takes its string from Text and then switches the image on or off on each call, so a reused view
 * keeps nothing of its last reward.
 */
#include "game/views/challenge/challenge_reward_display.h"

#include "client_data/asset_links/sprite_strings.h"
#include "game/toolkit/basics/text_widget_extensions.h"
#include "game/toolkit/extensions/vkd_extensions.h"
#include "platform/text/format.h"

namespace game::views::challenge {

using client_data::asset_links::SpriteStrings;
using client_data::challenge::rewards::ChallengeRewardData;
using client_data::challenge::rewards::ChallengeRewardType;

std::string ChallengeRewardDisplay::Text(const ChallengeRewardData& reward) {
    // An empty string blanks the label instead of showing a zero; Apply tests the same bound for
    // the picture.
    if (reward.Value < 1) return {};
    switch (reward.Type) {
        case ChallengeRewardType::CARDS:
            return platform::text::Format("{0} {1}", SpriteStrings::CARDS, reward.Value);
        case ChallengeRewardType::COINS:
            return platform::text::Format("{0} {1}", SpriteStrings::COIN, reward.Value);
        default:
            // CUSTOM lands here too, as its picture stands in for the sprite: a value of 5 reads
            // "5".
            return platform::text::ToText(reward.Value);
    }
}

void ChallengeRewardDisplay::Apply(const ChallengeRewardData& reward, engine::TextLabel* text, engine::Image* image) {
    toolkit::basics::TextWidgetExtensions::SetText(text, Text(reward));
    if (image == nullptr) return;
    // A pooled view hides the picture of the reward it showed before.
    if (reward.Value >= 1 && reward.Type == ChallengeRewardType::CUSTOM) {
        // Activated before the update: the update hides the image again when the link has no
        // picture, and activating afterwards would undo that.
        image->Object().SetActive(true);
        toolkit::extensions::VKDExtensions::UpdateImage(reward.Link, image, 0, true);
    } else {
        image->Object().SetActive(false);
    }
}

}  // namespace game::views::challenge
