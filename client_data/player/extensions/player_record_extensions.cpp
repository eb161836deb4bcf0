/*
 * Builds data containers about one player from cached records: season statistics, rating history,
 * transfer details and the two academy views. Each reader is a coroutine that rejects a null
 * player, waits for the player's record and returns a status paired with a container. A failed
 * read comes back as its status with an empty container, while missing configuration or
 * inconsistent records raise exceptions. Some readers go on to load teams or matches, and a
 * failure there replaces the whole result. Several steps depend on contracts being ordered newest
 * first.
 */
#include "client_data/player/extensions/player_record_extensions.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <tuple>
#include <utility>

#include "client_data/match/cache/match_manager.h"
#include "client_data/team/data/team_manager.h"
#include "common/extensions/saturating.h"
#include "network/config/player/resources.h"
#include "network/config/league/league_extensions.h"
#include "network/message_rules/player/player_extensions.h"
#include "network/message_rules/player/player_response_extensions.h"
#include "network/messages/player/player_contract.h"
#include "network/rules/skill/player_response_extensions.h"
#include "platform/errors/errors.h"

namespace client_data::player::extensions {

namespace {

using data::PlayerData;
using data::PlayerResponse;
using platform::async::Task;
using StatList = std::vector<containers::PlayerStatDataContainer>;
using TeamList = common::reflection::Array<std::shared_ptr<::Message::Services::Team::TeamResponse>>;
using Contracts = common::reflection::Array<std::shared_ptr<::Message::Services::Player::PlayerContract>>;

// Spells out the pair type, so the value's own type decides the result, and moves both parts into
// it.
template <class T>
std::pair<RequestStatus, T> PairWith(RequestStatus status, T value) {
    return std::pair<RequestStatus, T>(std::move(status), std::move(value));
}

// The distinct owners of the contracts, in order.
std::vector<std::string> OwnerIds(const Contracts& contracts) {
    std::vector<std::string> ids;
    if (!contracts) return ids;
    for (const auto& contract : *contracts) {
        // A team the player returned to is listed once: owners A, B, A give A, B. Contracts
        // without an owner are left out.
        if (contract && contract->Owner && std::ranges::find(ids, *contract->Owner) == ids.end()) {
            ids.push_back(*contract->Owner);
        }
    }
    return ids;
}

// A team that was fetched but has no name gives an empty string. An absent owner, or one not among
// the teams, is an error and throws.
std::string TeamNameOf(const TeamList& teams, const std::optional<std::string>& owner) {
    if (teams && owner) {
        for (const auto& team : *teams) {
            if (team && team->Identifier == owner) return team->TeamName.value_or(std::string());
        }
    }
    throw platform::errors::InvalidOperationError("The team of contract owner " + owner.value_or(std::string()) +
                                                  " was not fetched");
}

// The teams of the contracts from `cursor` on that fall into the season
// [start, end], newest first; the cursor stops at the first contract that
// began before the season, which the next older season considers again.
std::vector<std::string> TeamsInSeason(const Contracts& contracts, std::size_t& cursor, const TeamList& teams,
                                       platform::time::DateTime start, platform::time::DateTime end) {
    std::vector<std::string> names;
    while (contracts && cursor < contracts->size()) {
        const auto& contract = (*contracts)[cursor];
        // Seasons are visited from newest to oldest, so a contract that starts after this season's
        // end also starts after the end of the older ones and can be passed for good.
        if (!contract || contract->StartTime > end) {
            ++cursor;
            continue;
        }
        std::string name = TeamNameOf(teams, contract->Owner);
        // Merges only neighbours: two contracts in a row with A give one A, but A, B, A stays as
        // three names.
        if (names.empty() || names.back() != name) names.push_back(std::move(name));
        // Leaves before the cursor moves. With contracts starting on days 50 and 10 and seasons
        // 40-60, 20-39 and 0-19, the first season lists both and stops on the second contract. The
        // middle season lists that contract again and stops too, and the last one lists it and
        // moves past it.
        if (contract->StartTime < start) break;
        ++cursor;
    }
    return names;
}

// The selector returns the whole response, so callers get a shared pointer to the record itself.
// The player is only borrowed, and the calling coroutines keep it alive through their own
// shared_ptr parameter.
Task<PlayerData::Result> ReadPlayerRecord(PlayerData& player) {
    return player.GetResponseFieldAsync([](const PlayerData::ResponsePtr& response) { return response; });
}

}  // namespace

// Makes one container per season group, in the order of the record. Team names are filled in only
// when getOwner is set; otherwise the name lists stay empty and no team is loaded.
Read<StatList> GetAllSeasonalPlayerStatDataContainersAsync(std::shared_ptr<PlayerData> player, SeasonStatConfigs config,
                                                           bool getOwner) {
    if (!player) throw platform::errors::MakeArgumentNullError("player");
    Task<PlayerData::Result> reading = ReadPlayerRecord(*player);
    const auto [status, response] = co_await reading;
    // A read can succeed without a record. The list is then empty although the status is a
    // success, so callers can't take success to mean data.
    if (status.IsFail() || !response) co_return PairWith(status, StatList());
    // Unlike an absent record, a record without its season records is treated as an error and not
    // as an empty history.
    if (!response->SeasonRecords) throw platform::errors::InvalidOperationError("The player record has no season records");
    const std::shared_ptr<const ::Config::LeagueConfig>& league = config.Value3();
    if (!league) throw platform::errors::MakeArgumentNullError("LeagueConfig");
    const ::Config::LeagueExtensions::Season seasons = league->Seasons;
    if (!seasons) throw platform::errors::MakeArgumentNullError("LeagueConfig.Seasons");

    const Contracts contracts = response->GetAllContracts();
    TeamList teams;
    if (getOwner) {
        // All owners are collected first, so the teams are requested in one call before any season
        // is built.
        const std::vector<std::string> ids = OwnerIds(contracts);
        auto loading = team::data::TeamManager::Teams()->GetOrCreateManyImmediatelyAsync(ids);
        const auto fetched = co_await loading;
        // If the teams can't be loaded, no statistics are returned at all, rather than containers
        // with missing names.
        if (std::get<0>(fetched).IsFail()) co_return PairWith(std::get<0>(fetched), StatList());
        teams = std::get<2>(fetched);
    }

    const PlayerData::StatConfigs statConfigs(config);
    // Computed once from the current role and shared by all the containers; it does not vary by
    // season.
    const containers::AverageSkillDataContainer average(
        ::Message::Services::Player::PlayerResponseExtensions::CurrentRoleAverageSkill(
            *response, containers::detail::PlayerDocumentOf(statConfigs)));
    StatList made;
    made.reserve(response->SeasonRecords->size());
    // Shared by all the groups in the loop, which works only while the season groups, like the
    // contracts, run from newest to oldest.
    std::size_t cursor = 0;
    for (const auto& group : *response->SeasonRecords) {
        if (!group) throw platform::errors::InvalidOperationError("The player record has an absent season group");
        // Each group gets a fresh vector, because its container takes the pointer over.
        auto names = std::make_shared<std::vector<std::string>>();
        // Group 0 has no start and end looked up, gets no team names and leaves the cursor where
        // it is.
        if (getOwner && group->Season != 0) {
            const auto interval = ::Config::LeagueExtensions::SeasonStartEnd(seasons, group->Season);
            *names = TeamsInSeason(contracts, cursor, teams, interval.first, interval.second);
        }
        // Group 0 is reported under the number of the current season: groups 0, 7 and 6 during
        // season 8 come out as 8, 7 and 6.
        const std::int32_t season = group->Season != 0 ? group->Season : ::Config::LeagueExtensions::CurrentSeason(seasons);
        made.push_back(PlayerData::CreatePlayerStatDataContainer(
            statConfigs, response, ::Config::PlayerExtensions::CombinedRecords(group), average, std::move(names), season));
    }
    co_return PairWith(status, std::move(made));
}

// Lists the matches of the player's present team since the player first joined it, each with the
// opponent and, where there is one, the player's rating. The matches are read one after another.
Read<containers::PlayerRatingHistoryDataContainer> GetPlayerRatingHistoryDataContainerAsync(
    std::shared_ptr<PlayerData> player, RatingHistoryConfigs config) {
    using Record = containers::PlayerRatingHistoryDataContainer;
    using Entry = containers::PlayerRatingHistoryEntryDataContainer;
    using MatchData = match::cache::MatchData;
    if (!player) throw platform::errors::MakeArgumentNullError("player");
    const std::shared_ptr<const ::Config::PlayerConfig>& document = config.Value1();
    if (!document) throw platform::errors::MakeArgumentNullError("config");
    const ::Config::PlayerRatingHistoryValues& values = containers::detail::Section(document->RatingHistory, "RatingHistory");
    // A configured limit beyond the 32-bit range is capped instead of wrapping. The limit travels
    // with the container; the loop below does not shorten the list.
    const std::int32_t maxEntries = common::extensions::SaturateCast<std::int32_t>(values.MaxEntries);

    Task<PlayerData::Result> reading = ReadPlayerRecord(*player);
    const PlayerData::Result read = co_await reading;
    if (read.first.IsFail() || !read.second) co_return PairWith(read.first, Record());
    const std::shared_ptr<PlayerResponse> response = read.second;
    auto entries = std::make_shared<std::vector<Entry>>();
    // A player without a team has no matches to show. This is a success with an empty list and the
    // configured limit, unlike the default container returned on failure.
    if (!response->Owner) co_return PairWith(RequestStatus::SUCCESS, Record(std::move(entries), maxEntries));
    const std::string owner = *response->Owner;

    // The oldest contract with the owner anywhere in the list; without one no match counts.
    platform::time::DateTime joinTime = platform::time::DateTime::MaxValue();
    if (const Contracts contracts = response->GetAllContracts()) {
        for (const auto& contract : *contracts) {
            // Has no break on purpose of the order: later contracts are older, so the last
            // assignment wins. With A from day 50, B from day 30 and A from day 10, owner A gives
            // day 10, and matches of A during the time at B count as well.
            if (contract && contract->Owner == owner) joinTime = contract->StartTime;
        }
    }

    auto historyReading = match::cache::MatchManager::MatchHistories()->GetOrCreate(owner)->GetItemsAsync(false, true);
    const auto history = co_await historyReading;
    if (history.first.IsFail()) co_return PairWith(history.first, Record());
    if (history.second) {
        for (const std::shared_ptr<MatchData>& match : *history.second) {
            Task<std::pair<RequestStatus, platform::time::DateTime>> starting = match->GetStartTime();
            const std::pair<RequestStatus, platform::time::DateTime> start = co_await starting;
            // One failed match read drops the entries collected so far and returns only the
            // status.
            if (start.first.IsFail()) co_return PairWith(start.first, Record());
            // Checked before the opponent is read, so older matches cost no further request. A
            // match that starts exactly at the join time counts.
            if (start.second < joinTime) continue;
            Task<std::pair<RequestStatus, MatchData::StartTeamPtr>> opposing = match->GetTeamStartInfo(owner, true);
            const std::pair<RequestStatus, MatchData::StartTeamPtr> opponent = co_await opposing;
            if (opponent.first.IsFail()) co_return PairWith(opponent.first, Record());
            // Stays null when the rating history has no entry for this match; the match is listed
            // all the same.
            std::shared_ptr<const ::Message::Services::Player::PlayerRatingHistoryEntry> rating;
            if (response->RatingHistory) {
                const std::optional<std::string> matchId = match->GetIdentifier();
                for (const auto& entry : *response->RatingHistory) {
                    if (entry && entry->MatchId == matchId) {
                        rating = entry;
                        break;
                    }
                }
            }
            // The read succeeded but brought no team. This is checked before the pointer is used
            // in the next step.
            if (!opponent.second) throw platform::errors::MakeArgumentNullError("opponent");
            entries->emplace_back(config, opponent.second->Team, rating);
        }
    }
    co_return PairWith(RequestStatus::SUCCESS, Record(std::move(entries), maxEntries));
}

// Needs nothing beyond the player's record: the container is built directly from the configuration
// and the response.
Read<transfer::TransferPlayerDetailsDataContainer> GetTransferPlayerDetailsDataContainerAsync(
    std::shared_ptr<PlayerData> player, transfer::TransferDetailsConfigs config) {
    using Record = transfer::TransferPlayerDetailsDataContainer;
    if (!player) throw platform::errors::MakeArgumentNullError("player");
    Task<PlayerData::Result> reading = ReadPlayerRecord(*player);
    const PlayerData::Result read = co_await reading;
    if (read.first.IsFail() || !read.second) co_return PairWith(read.first, Record());
    co_return PairWith(read.first, Record(config, read.second));
}

Read<facilities::AcademyEntryDataContainer> GetAcademyEntryDataContainerAsync(std::shared_ptr<PlayerData> player,
                                                                              AcademyEntryConfigs config) {
    using Record = facilities::AcademyEntryDataContainer;
    namespace Rules = ::Message::Services::Player::PlayerResponseExtensions;
    if (!player) throw platform::errors::MakeArgumentNullError("player");
    const std::shared_ptr<const ::Config::PlayerConfig>& document = config.Value1();
    // Checked before the first wait, so a missing configuration is reported without reading the
    // player.
    if (!document) throw platform::errors::MakeArgumentNullError("config");
    Task<PlayerData::Result> reading = ReadPlayerRecord(*player);
    const PlayerData::Result read = co_await reading;
    if (read.first.IsFail() || !read.second) co_return PairWith(read.first, Record());
    const std::shared_ptr<const PlayerResponse> response = read.second;
    auto positions = std::make_shared<const std::vector<::Enum::Services::Player::SidedPlayingPosition>>(
        Rules::GetSidedPlayingPositions(response, config, ::Enum::Services::Player::ComfortLevel::GOOD));
    // The fraction is cut off, not rounded: an average of 67.9 is passed on as 67.
    const std::int32_t average =
        common::extensions::TruncateSaturate<std::int32_t>(Rules::CurrentRoleAverageSkill(*response, *document));
    co_return PairWith(read.first, Record(document, response, std::move(positions), average));
}

// Adds the player's oldest contract, and the name of the team that held it, to the recruit's
// record. That takes a second read, of the team, once the player's record is there.
Read<facilities::AcademyRecruitDataContainer> GetAcademyRecruitDataContainerAsync(
    std::shared_ptr<PlayerData> player, facilities::AcademyRecruitConfigs config) {
    using Record = facilities::AcademyRecruitDataContainer;
    using TeamResponsePtr = std::shared_ptr<::Message::Services::Team::TeamResponse>;
    if (!player) throw platform::errors::MakeArgumentNullError("player");
    Task<PlayerData::Result> reading = ReadPlayerRecord(*player);
    const PlayerData::Result read = co_await reading;
    if (read.first.IsFail() || !read.second) co_return PairWith(read.first, Record());
    const std::shared_ptr<const PlayerResponse> response = read.second;

    std::shared_ptr<const ::Message::Services::Player::PlayerContract> oldest;
    if (const Contracts contracts = response->GetAllContracts(); contracts && !contracts->empty()) {
        // The last contract is the oldest. The emptiness check above is required, since back() on
        // an empty array is undefined.
        oldest = contracts->back();
    }
    std::optional<std::string> ownerName;
    // Without a contract no team is read, and the container is built with no contract and no name;
    // the result is still a success.
    if (oldest) {
        const std::shared_ptr<team::data::TeamData> owner =
            team::data::TeamManager::Teams()->GetOrCreate(oldest->Owner.value_or(std::string()));
        // Reads just the name. A team without a record or without a name leaves it absent, which
        // is not a failure.
        Task<std::pair<RequestStatus, std::optional<std::string>>> naming = owner->GetResponseFieldAsync(
            [](const TeamResponsePtr& team) { return team ? team->TeamName : std::optional<std::string>(); });
        const std::pair<RequestStatus, std::optional<std::string>> name = co_await naming;
        if (name.first.IsFail()) co_return PairWith(name.first, Record());
        ownerName = name.second;
    }
    co_return PairWith(RequestStatus::SUCCESS, Record(config, response, oldest, ownerName));
}

}  // namespace client_data::player::extensions
