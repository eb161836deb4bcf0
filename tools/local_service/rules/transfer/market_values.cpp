/*
 * Builds the market's view of a player from his full record and the player config. Most values are
 * carried over as they stand, while the positions and the skill figures are worked out by the
 * shared position and skill helpers. It keeps no state, and each call fills a new object.
 */
#include "tools/local_service/rules/transfer/market_values.h"

#include <cstdint>
#include <vector>

#include "network/core/messages/shared.h"
#include "network/message_rules/player/player_response_extensions.h"
#include "network/rules/positions/player_utils.h"
#include "network/rules/skill/player_response_extensions.h"

namespace tools::local_service::rules {

namespace player = ::Message::Services::Player;

// Both the player and the config are dereferenced without a test, so neither may be null. The
// owner is the one set at the time of the call, so a caller that changes the owner must do so
// first.
std::shared_ptr<player::PlayerAuctionValues> MarketValuesOf(const std::shared_ptr<player::PlayerResponse>& listed,
                                                            const std::shared_ptr<const ::Config::PlayerConfig>& document) {
    auto values = std::make_shared<player::PlayerAuctionValues>();
    values->Identifier = listed->Identifier;
    values->Owner = listed->Owner;
    values->FirstName = listed->FirstName;
    values->LastName = listed->LastName;
    values->Age = listed->Age;
    values->Nationality = listed->Nationality;
    values->JerseyNumber = listed->JerseyNumber;
    values->GoodPlayingPositions = std::make_shared<std::vector<::Enum::Services::Player::SidedPlayingPosition>>(
        network::rules::PlayerUtils::ToSidedPlayingPositions(listed->MainPlayingPosition, listed->PreferredSide));
    // The position's enum number is the sorting key, so the order of the enum's values decides how
    // players line up by position.
    values->PlayingPositionSorting = static_cast<std::int32_t>(listed->MainPlayingPosition);
    values->DailySalary = listed->DailySalary;
    values->Skills = listed->Skills;
    values->SpecialAbilities = listed->SpecialAbilities;
    values->AverageSkill = player::PlayerResponseExtensions::CurrentRoleAverageSkill(*listed, *document);
    // The helper gives the lower bound first; swapping the two names would turn the range round.
    const auto [low, high] = player::PlayerResponseExtensions::PotentialRoleAverageSkillRange(
        listed, player::PlayerResponseExtensions::PlayerConfigRecord(document));
    values->PotentialSkill = std::make_shared<::Message::Shared::RangeFloat>();
    values->PotentialSkill->Min = low;
    values->PotentialSkill->Max = high;
    return values;
}

}  // namespace tools::local_service::rules
