#pragma once
// Makers of the player, team, team-alias, recruit-list, match, loan, club,
// training-session, auction, bid and market-snapshot records that player,
// team, club and transfer tests build, with the few fields each test sets.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "network/core/enums/club.h"
#include "network/core/enums/inventory_item.h"
#include "network/core/enums/match.h"
#include "network/core/enums/player.h"
#include "network/core/enums/team.h"
#include "network/core/messages/shared.h"
#include "network/messages/club/club_response.h"
#include "network/messages/club/facilities.h"
#include "network/messages/club/loan.h"
#include "network/messages/club/transfer.h"
#include "network/messages/match/match_record_parts.h"
#include "network/messages/match/match_response.h"
#include "network/messages/player/academy_lists.h"
#include "network/messages/player/marketplace.h"
#include "network/messages/player/player_response.h"
#include "network/messages/player/skills.h"
#include "network/messages/team/tactics_data.h"
#include "network/messages/team/team_requests.h"
#include "network/messages/team/team_response.h"
#include "platform/time/date_time.h"

namespace test_kit::player_data {

using Nationality = ::Enum::Services::Player::Nationality;

std::shared_ptr<::Message::Services::Player::PlayerResponse> Player(
    std::optional<std::string> id, std::optional<std::string> owner, std::optional<std::string> firstName,
    std::optional<std::string> lastName, Nationality nationality = Nationality::ENGLAND);

std::shared_ptr<::Message::Services::Team::TeamResponse> Team(std::optional<std::string> id,
                                                                     std::optional<std::string> name,
                                                                     Nationality nationality = Nationality::ENGLAND);

// One tactics entry: its type, current value and unlocked values.
struct TacticsEntry {
    ::Enum::Services::Team::TacticsType type{};
    std::uint32_t current = 0;
    std::vector<std::uint32_t> unlocked = {};
};

// A tactics record holding `entries` in order.
std::shared_ptr<::Message::Services::Team::TacticsData> Tactics(const std::vector<TacticsEntry>& entries);

// The four tactics the strength reads: mentality as given, the other three
// at their middle value (NORMAL, MIXED, SOMETIMES).
std::shared_ptr<::Message::Services::Team::TacticsData> StrengthTactics(
    ::Enum::Services::Team::StrategyMentality mentality = ::Enum::Services::Team::StrategyMentality::BALANCED,
    std::uint32_t tackle = 1, std::uint32_t passingTempo = 1, std::uint32_t pressure = 1);

// Recruit list `listIndex` of `owner` holding `players` (none: no Players array).
std::shared_ptr<::Message::Services::Player::RecruitableAcademyPlayerListResponse> RecruitList(
    std::optional<std::string> owner, std::uint32_t listIndex,
    std::optional<std::vector<std::shared_ptr<::Message::Services::Player::PlayerResponse>>> players);

// A finished match (RECEIVED_RESULT) of `home` against `away`.
std::shared_ptr<::Message::Services::Match::MatchResponse> Match(std::optional<std::string> id,
                                                                       std::optional<std::string> home,
                                                                       std::optional<std::string> away);

// Loan `id` of player `playerId`, lent by `owner`, in `state`.
std::shared_ptr<::Message::Services::Club::PlayerTransferLoanResponse> Loan(
    std::optional<std::string> id, std::optional<std::string> owner, std::optional<std::string> playerId,
    ::Enum::Services::Club::TransferLoanState state = ::Enum::Services::Club::TransferLoanState::OPEN);

// The market snapshot of player `id` owned by `owner`: skills of the given
// values (in SkillType order from STAMINA), the average and a potential range.
std::shared_ptr<::Message::Services::Player::PlayerAuctionValues> Snapshot(
    std::optional<std::string> id, std::optional<std::string> owner, const std::vector<double>& skills = {},
    double averageSkill = 0, double potentialMin = 0, double potentialMax = 0);

// Bid `id` on auction `auction` by team `userId`.
std::shared_ptr<::Message::Services::Club::PlayerTransferBidResponse> Bid(
    std::optional<std::string> id, std::optional<std::string> auction, std::optional<std::string> userId,
    std::uint32_t bidIndex, std::uint32_t amount, platform::time::DateTime time = {});

// Auction `id` of `player` from `startingPrice`, with `bids` latest first.
std::shared_ptr<::Message::Services::Club::PlayerTransferAuctionResponse> Auction(
    std::optional<std::string> id, std::shared_ptr<::Message::Services::Player::PlayerAuctionValues> player,
    std::uint32_t startingPrice,
    std::vector<std::shared_ptr<::Message::Services::Club::PlayerTransferBidResponse>> bids = {});

// An alias with every field given.
std::shared_ptr<::Message::Services::Team::TeamAlias> Alias(std::optional<std::string> teamId,
                                                                   bool teamNameAlias,
                                                                   std::optional<std::string> teamName,
                                                                   bool nationalityAlias, Nationality nationality);
// An alias that overrides the name when one is given and the nationality when one is given.
std::shared_ptr<::Message::Services::Team::TeamAlias> Alias(std::optional<std::string> teamId,
                                                                   std::optional<std::string> teamName,
                                                                   std::optional<Nationality> nationality);

// The levels of a club's five facilities.
struct FacilityLevels {
    std::uint32_t arena = 1;
    std::uint32_t training = 1;
    std::uint32_t academy = 1;
    std::uint32_t boardroom = 1;
    std::uint32_t transfer = 1;
};

// Club `id` holding all five facilities at `levels`, none upgrading, stamped `timestamp`.
std::shared_ptr<::Message::Services::Club::ClubResponse> Club(std::optional<std::string> id,
                                                                     FacilityLevels levels = {},
                                                                     platform::time::DateTime timestamp = {});

// Trained players as a training answer names them: the ids alone, in order.
std::vector<std::shared_ptr<::Message::Services::Player::PlayerDevelopResponse>> TrainedPlayers(
    const std::vector<std::string>& ids);

// A performed training of `target` with these trained players, stamped `timestamp`.
std::shared_ptr<::Message::Services::Club::TrainingSessionSnapshot> TrainingSession(
    ::Enum::Services::InventoryItem::TrainingCardTargetType target,
    std::vector<std::shared_ptr<::Message::Services::Player::PlayerDevelopResponse>> trained = {},
    platform::time::DateTime timestamp = {});

// Marks `facility` as building sub-upgrade `subUpgradeIndex` from `start` until `end`.
void StartUpgrade(::Message::Services::Club::FacilityDataBase& facility, platform::time::DateTime start,
                         platform::time::DateTime end, std::int32_t subUpgradeIndex = 0);

// Sets the sub-upgrades `facility` has finished.
void FinishSubUpgrades(::Message::Services::Club::FacilityDataBase& facility, std::vector<std::int32_t> indices);

}  // namespace test_kit::player_data
