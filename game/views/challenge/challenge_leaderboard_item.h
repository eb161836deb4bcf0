#pragma once
// ChallengeLeaderboardItem: one row of a challenge leaderboard, for a team or
// a social group: placement (the trophy for the first), name in its weight,
// points, the prize, and the final-position circle the row shows in turn
// with the prize. The user's own row is highlighted in the challenge's
// content colour; a rewarded row's circle and placement stand out.
//
// Parts left out of the scene (the optional played, goal-difference,
// online, position-change and players parts among them) are skipped.
// Main thread only.

#include "client_data/challenge/leaderboards/leaderboard_entry_data_container.h"
#include "client_data/challenge/social_league/social_challenge_records.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"

namespace game::views::challenge {

class ChallengeLeaderboardItem final : public engine::CopyableComponent<ChallengeLeaderboardItem> {
public:
    using Entry = client_data::challenge::leaderboards::LeaderboardEntryDataContainer;
    using GroupEntry = client_data::challenge::social_league::SocialChallengeLeaderboardEntryDataContainer;

    static constexpr float FADED_ALPHA = 0.2F;
    static constexpr const char* FIRST_POSITION_STYLE = "Bold (700)";
    static constexpr const char* OTHER_POSITION_STYLE = "Demi-Bold (600)";

    // Scene data.
    engine::Handle<engine::Image> backgroundImage;
    engine::Handle<engine::TextLabel> prizeText;
    engine::Handle<engine::Image> prizeImage;
    engine::Handle<engine::TextLabel> placementText;
    engine::Handle<engine::TextLabel> nameText;
    engine::Handle<engine::TextLabel> pointsText;
    engine::Handle<engine::Image> finalPositionCircle;
    engine::Handle<engine::Image> trophyIcon;
    engine::Handle<engine::TextLabel> playedText;
    engine::Handle<engine::TextLabel> goalDifferenceText;
    engine::Handle<engine::Image> onlineIcon;
    engine::Handle<engine::Image> offlineIcon;
    engine::Handle<engine::Image> positionChangeIcon;
    engine::Handle<engine::TextLabel> playersText;

    // The header colour is not used.
    void Setup(const Entry& entry, const engine::Color& headerColor, const engine::Color& contentColor);
    void Setup(const GroupEntry& groupEntry, const engine::Color& headerColor, const engine::Color& contentColor);
    // Shows the circle in place of the prize, or back.
    void TogglePlacementRewards();
};

}  // namespace game::views::challenge
