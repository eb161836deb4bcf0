#pragma once
// How every challenge view shows a ChallengeRewardData: nothing below 1; a
// CUSTOM reward its linked picture and the value; cards and coins the card-fan
// or coin sprite before the value; DEFAULT the bare value. The picture shows
// only for a CUSTOM reward (and hides when its link has none).
//
// Main thread only.

#include <string>

#include "client_data/challenge/rewards/challenge_reward_data.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"

namespace game::views::challenge {

struct ChallengeRewardDisplay {
    // The text a reward shows beside its picture.
    static std::string Text(const client_data::challenge::rewards::ChallengeRewardData& reward);
    // The text on `text` and the picture on `image`; either may be missing.
    static void Apply(const client_data::challenge::rewards::ChallengeRewardData& reward, engine::TextLabel* text,
                      engine::Image* image);
};

}  // namespace game::views::challenge
