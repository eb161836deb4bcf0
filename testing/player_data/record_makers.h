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

inline std::shared_ptr<::Message::Services::Player::PlayerResponse> Player(
    std::optional<std::string> id, std::optional<std::string> owner, std::optional<std::string> firstName,
    std::optional<std::string> lastName, Nationality nationality = Nationality::ENGLAND) {
    auto player = std::make_shared<::Message::Services::Player::PlayerResponse>();
    player->Identifier = std::move(id);
    player->Owner = std::move(owner);
    player->FirstName = std::move(firstName);
    player->LastName = std::move(lastName);
    player->Nationality = nationality;
    return player;
}

inline std::shared_ptr<::Message::Services::Team::TeamResponse> Team(std::optional<std::string> id,
                                                                     std::optional<std::string> name,
                                                                     Nationality nationality = Nationality::ENGLAND) {
    auto team = std::make_shared<::Message::Services::Team::TeamResponse>();
    team->Identifier = std::move(id);
    team->TeamName = std::move(name);
    team->Nationality = nationality;
    return team;
}

// One tactics entry: its type, current value and unlocked values.
struct TacticsEntry {
    ::Enum::Services::Team::TacticsType type{};
    std::uint32_t current = 0;
    std::vector<std::uint32_t> unlocked = {};
};

// A tactics record holding `entries` in order.
inline std::shared_ptr<::Message::Services::Team::TacticsData> Tactics(const std::vector<TacticsEntry>& entries) {
    namespace T = ::Message::Services::Team;
    auto tactics = std::make_shared<T::TacticsData>();
    tactics->GenericTactics = std::make_shared<std::vector<std::shared_ptr<T::GenericTacticsData>>>();
    for (const TacticsEntry& entry : entries) {
        auto generic = std::make_shared<T::GenericTacticsData>();
        generic->Type = entry.type;
        generic->Current = entry.current;
        generic->Unlocked = std::make_shared<std::vector<std::uint32_t>>(entry.unlocked);
        tactics->GenericTactics->push_back(std::move(generic));
    }
    return tactics;
}

// The four tactics the strength reads: mentality as given, the other three
// at their middle value (NORMAL, MIXED, SOMETIMES).
inline std::shared_ptr<::Message::Services::Team::TacticsData> StrengthTactics(
    ::Enum::Services::Team::StrategyMentality mentality = ::Enum::Services::Team::StrategyMentality::BALANCED,
    std::uint32_t tackle = 1, std::uint32_t passingTempo = 1, std::uint32_t pressure = 1) {
    using Type = ::Enum::Services::Team::TacticsType;
    return Tactics({{Type::MENTALITY, static_cast<std::uint32_t>(mentality)},
                    {Type::TACKLE, tackle},
                    {Type::PASSING_TEMPO, passingTempo},
                    {Type::PRESSURE, pressure}});
}

// Recruit list `listIndex` of `owner` holding `players` (none: no Players array).
inline std::shared_ptr<::Message::Services::Player::RecruitableAcademyPlayerListResponse> RecruitList(
    std::optional<std::string> owner, std::uint32_t listIndex,
    std::optional<std::vector<std::shared_ptr<::Message::Services::Player::PlayerResponse>>> players) {
    auto list = std::make_shared<::Message::Services::Player::RecruitableAcademyPlayerListResponse>();
    list->Identifier = std::move(owner);
    list->ListIndex = listIndex;
    if (players) {
        list->Players =
            std::make_shared<std::vector<std::shared_ptr<::Message::Services::Player::PlayerResponse>>>(std::move(*players));
    }
    return list;
}

// A finished match (RECEIVED_RESULT) of `home` against `away`.
inline std::shared_ptr<::Message::Services::Match::MatchResponse> Match(std::optional<std::string> id,
                                                                       std::optional<std::string> home,
                                                                       std::optional<std::string> away) {
    auto match = std::make_shared<::Message::Services::Match::MatchResponse>();
    match->Identifier = std::move(id);
    match->State = ::Enum::Services::Match::MatchState::RECEIVED_RESULT;
    match->TeamHome = std::make_shared<::Message::Services::Match::TeamInfo>();
    match->TeamHome->Identifier = std::move(home);
    match->TeamAway = std::make_shared<::Message::Services::Match::TeamInfo>();
    match->TeamAway->Identifier = std::move(away);
    return match;
}

// Loan `id` of player `playerId`, lent by `owner`, in `state`.
inline std::shared_ptr<::Message::Services::Club::PlayerTransferLoanResponse> Loan(
    std::optional<std::string> id, std::optional<std::string> owner, std::optional<std::string> playerId,
    ::Enum::Services::Club::TransferLoanState state = ::Enum::Services::Club::TransferLoanState::OPEN) {
    auto loan = std::make_shared<::Message::Services::Club::PlayerTransferLoanResponse>();
    loan->Identifier = std::move(id);
    loan->Owner = std::move(owner);
    loan->PlayerId = std::move(playerId);
    loan->State = state;
    return loan;
}

// The market snapshot of player `id` owned by `owner`: skills of the given
// values (in SkillType order from STAMINA), the average and a potential range.
inline std::shared_ptr<::Message::Services::Player::PlayerAuctionValues> Snapshot(
    std::optional<std::string> id, std::optional<std::string> owner, const std::vector<double>& skills = {},
    double averageSkill = 0, double potentialMin = 0, double potentialMax = 0) {
    auto snapshot = std::make_shared<::Message::Services::Player::PlayerAuctionValues>();
    snapshot->Identifier = std::move(id);
    snapshot->Owner = std::move(owner);
    snapshot->Skills = std::make_shared<std::vector<std::shared_ptr<::Message::Services::Player::Skill>>>();
    for (std::size_t i = 0; i < skills.size(); ++i) {
        auto skill = std::make_shared<::Message::Services::Player::Skill>();
        skill->SkillType = static_cast<::Enum::Services::Player::SkillType>(i);
        skill->Value = skills[i];
        snapshot->Skills->push_back(std::move(skill));
    }
    snapshot->AverageSkill = averageSkill;
    snapshot->PotentialSkill = std::make_shared<::Message::Shared::RangeFloat>();
    snapshot->PotentialSkill->Min = potentialMin;
    snapshot->PotentialSkill->Max = potentialMax;
    return snapshot;
}

// Bid `id` on auction `auction` by team `userId`.
inline std::shared_ptr<::Message::Services::Club::PlayerTransferBidResponse> Bid(
    std::optional<std::string> id, std::optional<std::string> auction, std::optional<std::string> userId,
    std::uint32_t bidIndex, std::uint32_t amount, platform::time::DateTime time = {}) {
    auto bid = std::make_shared<::Message::Services::Club::PlayerTransferBidResponse>();
    bid->Identifier = std::move(id);
    bid->Owner = std::move(auction);
    bid->UserId = std::move(userId);
    bid->BidIndex = bidIndex;
    bid->BidAmount = amount;
    bid->Time = time;
    return bid;
}

// Auction `id` of `player` from `startingPrice`, with `bids` latest first.
inline std::shared_ptr<::Message::Services::Club::PlayerTransferAuctionResponse> Auction(
    std::optional<std::string> id, std::shared_ptr<::Message::Services::Player::PlayerAuctionValues> player,
    std::uint32_t startingPrice,
    std::vector<std::shared_ptr<::Message::Services::Club::PlayerTransferBidResponse>> bids = {}) {
    auto auction = std::make_shared<::Message::Services::Club::PlayerTransferAuctionResponse>();
    auction->Identifier = std::move(id);
    auction->Player = std::move(player);
    auction->StartingPrice = startingPrice;
    auction->BidHistory =
        std::make_shared<std::vector<std::shared_ptr<::Message::Services::Club::PlayerTransferBidResponse>>>(std::move(bids));
    return auction;
}

// An alias with every field given.
inline std::shared_ptr<::Message::Services::Team::TeamAlias> Alias(std::optional<std::string> teamId,
                                                                   bool teamNameAlias,
                                                                   std::optional<std::string> teamName,
                                                                   bool nationalityAlias, Nationality nationality) {
    auto alias = std::make_shared<::Message::Services::Team::TeamAlias>();
    alias->TeamId = std::move(teamId);
    alias->TeamNameAlias = teamNameAlias;
    alias->TeamName = std::move(teamName);
    alias->NationalityAlias = nationalityAlias;
    alias->Nationality = nationality;
    return alias;
}
// An alias that overrides the name when one is given and the nationality when one is given.
inline std::shared_ptr<::Message::Services::Team::TeamAlias> Alias(std::optional<std::string> teamId,
                                                                   std::optional<std::string> teamName,
                                                                   std::optional<Nationality> nationality) {
    const bool name = teamName.has_value();
    return Alias(std::move(teamId), name, std::move(teamName), nationality.has_value(),
                 nationality.value_or(Nationality::ENGLAND));
}

// The levels of a club's five facilities.
struct FacilityLevels {
    std::uint32_t arena = 1;
    std::uint32_t training = 1;
    std::uint32_t academy = 1;
    std::uint32_t boardroom = 1;
    std::uint32_t transfer = 1;
};

// Club `id` holding all five facilities at `levels`, none upgrading, stamped `timestamp`.
inline std::shared_ptr<::Message::Services::Club::ClubResponse> Club(std::optional<std::string> id,
                                                                     FacilityLevels levels = {},
                                                                     platform::time::DateTime timestamp = {}) {
    namespace C = ::Message::Services::Club;
    auto club = std::make_shared<C::ClubResponse>();
    club->Identifier = std::move(id);
    club->Timestamp = timestamp;
    club->ArenaFacility = std::make_shared<C::ArenaFacilityData>();
    club->ArenaFacility->FacilityLevel = levels.arena;
    club->TrainingFacility = std::make_shared<C::TrainingFacilityData>();
    club->TrainingFacility->FacilityLevel = levels.training;
    club->AcademyFacility = std::make_shared<C::AcademyFacilityData>();
    club->AcademyFacility->FacilityLevel = levels.academy;
    club->BoardroomFacility = std::make_shared<C::BoardroomFacilityData>();
    club->BoardroomFacility->FacilityLevel = levels.boardroom;
    club->TransferFacility = std::make_shared<C::TransferFacilityData>();
    club->TransferFacility->FacilityLevel = levels.transfer;
    return club;
}

// Trained players as a training answer names them: the ids alone, in order.
inline std::vector<std::shared_ptr<::Message::Services::Player::PlayerDevelopResponse>> TrainedPlayers(
    const std::vector<std::string>& ids) {
    std::vector<std::shared_ptr<::Message::Services::Player::PlayerDevelopResponse>> trained;
    for (const std::string& id : ids) {
        auto player = std::make_shared<::Message::Services::Player::PlayerDevelopResponse>();
        player->Identifier = id;
        trained.push_back(std::move(player));
    }
    return trained;
}

// A performed training of `target` with these trained players, stamped `timestamp`.
inline std::shared_ptr<::Message::Services::Club::TrainingSessionSnapshot> TrainingSession(
    ::Enum::Services::InventoryItem::TrainingCardTargetType target,
    std::vector<std::shared_ptr<::Message::Services::Player::PlayerDevelopResponse>> trained = {},
    platform::time::DateTime timestamp = {}) {
    auto session = std::make_shared<::Message::Services::Club::TrainingSessionSnapshot>();
    session->Timestamp = timestamp;
    session->TargetType = target;
    session->TrainedPlayers =
        std::make_shared<std::vector<std::shared_ptr<::Message::Services::Player::PlayerDevelopResponse>>>(std::move(trained));
    return session;
}

// Marks `facility` as building sub-upgrade `subUpgradeIndex` from `start` until `end`.
inline void StartUpgrade(::Message::Services::Club::FacilityDataBase& facility, platform::time::DateTime start,
                         platform::time::DateTime end, std::int32_t subUpgradeIndex = 0) {
    facility.ActiveUpgrade = true;
    facility.ActiveSubUpgradeIndex = subUpgradeIndex;
    facility.ActiveUpgradeStart = start;
    facility.ActiveUpgradeEnd = end;
}

// Sets the sub-upgrades `facility` has finished.
inline void FinishSubUpgrades(::Message::Services::Club::FacilityDataBase& facility, std::vector<std::int32_t> indices) {
    facility.FinishedSubUpgradeIndices = std::make_shared<std::vector<std::int32_t>>(std::move(indices));
}

}  // namespace test_kit::player_data
