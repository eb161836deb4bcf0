/*
 * Turns either kind of player record into plain stored values, all worked out in the constructor
 * so that reading them later costs nothing. Both constructors first check the PlayerConfig
 * sections they need, then take the shared fields through CopyIdentity and the renewal options
 * from the daily salary. They differ in the skill figures: a snapshot brings its own average and
 * potential, while a full record has them computed with PlayerConfig. A field that a constructor
 * leaves alone keeps the default from its declaration.
 */
#include "client_data/transfer/containers/transfer_player_details_data_container.h"

#include <utility>

#include "client_data/values/value_converter.h"
#include "network/config/player/resources.h"
#include "network/config/player/skills.h"
#include "network/core/messages/shared.h"
#include "network/message_rules/player/player_response_extensions.h"
#include "network/messages/player/player_records.h"
#include "network/messages/player/skill.h"
#include "network/rules/skill/player_response_extensions.h"
#include "platform/errors/errors.h"

namespace client_data::transfer {

namespace {

using player::containers::detail::Required;
using player::containers::detail::TextOf;
using ::Enum::Services::Player::ComfortLevel;
using player::containers::PlayerConfigs;
using player::containers::SidedPlayingPosition;
namespace ResponseExtensions = ::Message::Services::Player::PlayerResponseExtensions;

// An absent list gives an empty one, never null. An absent entry raises instead of being skipped,
// so each value keeps the index its skill has in the record.
SkillValueList ValuesOf(const common::reflection::Array<std::shared_ptr<::Message::Services::Player::Skill>>& skills) {
    auto values = std::make_shared<std::vector<float>>();
    if (!skills) return values;
    values->reserve(skills->size());
    for (const auto& skill : *skills) values->push_back(static_cast<float>(Required(skill, "response.Skills").Value));
    return values;
}

}  // namespace

// A snapshot and a full record name these fields alike.
template <class Record>
void TransferPlayerDetailsDataContainer::CopyIdentity(const Record& response) {
    guid_ = TextOf(response.Identifier);
    teamGuid_ = TextOf(response.Owner);
    firstName_ = TextOf(response.FirstName);
    lastName_ = TextOf(response.LastName);
    nationality_ = response.Nationality;
    jerseyNumber_ = response.JerseyNumber;
    age_ = response.Age;
    dailySalary_ = response.DailySalary;
}

TransferPlayerDetailsDataContainer::TransferPlayerDetailsDataContainer(const TransferDetailsConfigs& config,
                                                                       const PlayerAuctionValues& response) {
    // The checks run from the document down, so a missing PlayerConfig is reported before any of
    // its sections is read.
    const ::Config::PlayerConfig& document = Required(config.Value3(), "PlayerConfig");
    const auto& ratingHistory = Required(document.RatingHistory, "PlayerConfig.RatingHistory");
    const auto& skills = Required(document.Skills, "PlayerConfig.Skills");
    const auto& potential = Required(response.PotentialSkill, "response.PotentialSkill");

    CopyIdentity(response);
    // The positions are copied into a new list; a snapshot without any gives an empty list, not
    // null.
    playingPositions_ = response.GoodPlayingPositions
                            ? std::make_shared<const std::vector<SidedPlayingPosition>>(*response.GoodPlayingPositions)
                            : std::make_shared<const std::vector<SidedPlayingPosition>>();
    contractExtendOptions_ = CreateContractExtendOptions(config, response.DailySalary);
    // Passing no records picks the unrated colour, which matches rating_ staying at -1.
    ratingColor_ = player::containers::detail::RatingColor(ratingHistory, nullptr);
    skillValues_ = ValuesOf(response.Skills);
    averageSkill_ = AverageSkillDataContainer(response.AverageSkill);
    // The average is handed over untruncated here but truncated for the abilities below: 71.8 goes
    // in as 71.8 for the tier and as 71 for the abilities.
    skillTier_ = SkillTierDataContainer(skills.SkillTiers, response.AverageSkill);
    potentialSkillRange_ = PlayerPotentialRangeDataContainer(potential.Min, potential.Max);
    specialAbilities_ = player::containers::CreateSpecialAbilities(
        PlayerConfigs(config), response.SpecialAbilities, player::containers::detail::TruncateToInt(response.AverageSkill));
}

TransferPlayerDetailsDataContainer::TransferPlayerDetailsDataContainer(
    const TransferDetailsConfigs& config, const std::shared_ptr<const PlayerResponse>& responsePtr) {
    const PlayerResponse& response = Required(responsePtr, "response");
    // Kept beside the checked reference because the position and potential helpers take the
    // document pointer itself.
    const PlayerDocument& documentPtr = config.Value3();
    const ::Config::PlayerConfig& document = Required(documentPtr, "PlayerConfig");
    const auto& ratingHistory = Required(document.RatingHistory, "PlayerConfig.RatingHistory");
    const auto& skills = Required(document.Skills, "PlayerConfig.Skills");

    CopyIdentity(response);
    playingPositions_ = std::make_shared<const std::vector<SidedPlayingPosition>>(
        ResponseExtensions::GetSidedPlayingPositions(responsePtr, documentPtr, ComfortLevel::GOOD));
    contractExtendOptions_ = CreateContractExtendOptions(config, response.DailySalary);
    isAcademyPlayer_ = response.IsAcademyPlayer();
    energy_ = values::ValueConverter::ToIntRange100Round(response.Energy);
    morale_ = values::ValueConverter::ToIntRange100Round(response.Morale);
    // The colour reads the average as it is; only the shown rating is rounded.
    rating_ = static_cast<float>(
        values::ValueConverter::RoundHalfEven(response.Records ? response.Records->RatingAvg() : 0.0, 1));
    // Without records the rating above is 0, not the snapshot's -1, yet the colour is still the
    // unrated one, since a null Records arrives here just like the snapshot's nullptr.
    ratingColor_ = player::containers::detail::RatingColor(ratingHistory, response.Records);

    // Truncated once and then shared by the average, the tier and the abilities so that the three
    // agree: 71.9 counts as 71 in each.
    const std::int32_t currentSkill =
        player::containers::detail::TruncateToInt(ResponseExtensions::CurrentRoleAverageSkill(response, document));
    averageSkill_ = AverageSkillDataContainer(static_cast<double>(currentSkill));
    skillTier_ = SkillTierDataContainer(skills.SkillTiers, currentSkill);
    skillValues_ = ValuesOf(response.Skills);
    potentialSkillRange_ =
        PlayerPotentialRangeDataContainer(ResponseExtensions::PotentialRoleAverageSkillRange(responsePtr, documentPtr));
    specialAbilities_ = player::containers::CreateSpecialAbilities(PlayerConfigs(config), response.SpecialAbilities, currentSkill);
}

ContractExtendOptionList TransferPlayerDetailsDataContainer::CreateContractExtendOptions(
    const player::containers::ContractOptionConfigs& config, std::int32_t dailySalary) {
    // The namespace must be spelled out: an unqualified call would find this static member first
    // and recurse without end.
    return player::containers::CreateContractExtendOptions(config, dailySalary);
}

}  // namespace client_data::transfer
