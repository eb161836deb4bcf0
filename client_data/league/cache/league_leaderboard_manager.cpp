/*
 * Joins the bulk team read, the signed-in user's ladder and each team's nationality into one list
 * of screen rows. Each step waits for the one before it, and the first failure ends the work with
 * its status. The two cash arrays are worked out once from the ladder and then looked up by
 * placement for each row. Rows keep their input order, and a row without cash still gets its
 * entry.
 */
#include "client_data/league/cache/league_leaderboard_manager.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/league/cache/league_tracker_data.h"
#include "client_data/team/data/team_manager.h"
#include "common/extensions/saturating.h"
#include "common/logging/logger.h"
#include "network/core/status/request_status_code.h"
#include "platform/errors/errors.h"

namespace client_data::league {

namespace {

using challenge::leaderboards::LeaderboardEntryDataContainer;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCodeExtensions;
using Utils = network::rules::LeagueMatchMakerUtils;
using Result = std::pair<RequestStatus, LeagueLeaderboardManager::EntryList>;

// Element placement - 1, 0 without the array or that element.
std::uint32_t CashAt(const Utils::PlacementCash& cash, std::int32_t placement) {
    // Placement 1 reads element 0; with ten elements, placement 10 reads element 9 and 11 gives 0.
    // The test for values below 1 comes before the cast, which would turn a negative placement
    // into a huge index.
    if (!cash || placement < 1 || static_cast<std::size_t>(placement) > cash->size()) return 0;
    return (*cash)[static_cast<std::size_t>(placement) - 1];
}

}  // namespace

auto LeagueLeaderboardManager::GetManyLeagueLeaderboardEntryDataContainerAsync(Documents config, Rows responses,
                                                                              std::optional<std::string> leagueId)
    -> Answer {
    auto entries = std::make_shared<std::vector<LeaderboardEntryDataContainer>>();
    std::vector<std::optional<std::string>> ids;
    if (responses) {
        entries->reserve(responses->size());
        // A null row still adds an empty id, so ids[i] and (*responses)[i] stay the same row.
        // Without responses the list stays empty and the loop below never touches the null
        // pointer.
        for (const auto& row : *responses) ids.push_back(row ? row->Identifier : std::nullopt);
    }
    auto fetchingTeams = team::data::TeamManager::Teams()->GetOrCreateManyImmediatelyAsync(ids);
    const auto teams = co_await fetchingTeams;
    if (std::get<0>(teams).IsFail()) co_return Result(std::get<0>(teams), nullptr);

    LeagueTrackerData::Read<LeagueTrackerData::Trackers> reading = ReadCurrentLadder(LeagueConfigRecord(config), false);
    const std::pair<RequestStatus, LeagueTrackerData::Trackers> leagues = co_await reading;
    if (leagues.first.IsFail()) {
        common::logging::Logger::LogWarning("Couldn't get leagues values: {0}",
                                            RequestStatusCodeExtensions::Name(leagues.first.Code()));
        co_return Result(leagues.first, nullptr);
    }

    const Utils::PlacementCash placementBonusCash = Utils::PlacementBonusCash(leagues.second, config, leagueId);
    const Utils::PlacementCash nextSeasonStartCash = Utils::LeagueStartCash(leagues.second, config, leagueId, responses);
    const std::optional<std::string> me = callbacks::MyIdentifier::Value();
    const auto& teamEntries = std::get<1>(teams);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const auto& row = (*responses)[i];
        const auto team = std::find_if(teamEntries.begin(), teamEntries.end(), [&ids, i](const auto& entry) {
            return entry && entry->GetIdentifier() == ids[i];
        });
        // The bulk read gets or makes an entry for every id.
        if (team == teamEntries.end()) throw platform::errors::InvalidOperationError("No team entry for a table row");
        Task<std::pair<RequestStatus, ::Enum::Services::Player::Nationality>> asking = (*team)->GetNationality();
        const auto nationality = co_await asking;
        if (nationality.first.IsFail()) {
            co_return Result(nationality.first, std::make_shared<std::vector<LeaderboardEntryDataContainer>>());
        }
        const std::int32_t placement = row ? row->Placement() : 0;
        // Added in 64 bits so that two large amounts cannot wrap, then clamped for the container:
        // 3,000,000,000 + 2,000,000,000 becomes 2,147,483,647.
        const std::int64_t cash =
            std::int64_t{CashAt(placementBonusCash, placement)} + CashAt(nextSeasonStartCash, placement);
        // With nobody signed in, an empty own id would equal the empty id of a row without one;
        // has_value() keeps such a row from counting as the user's.
        const bool isMyTeam = me.has_value() && row && row->Identifier == me;
        entries->emplace_back(row, nationality.second, common::extensions::SaturateCast<std::int32_t>(cash), false,
                              isMyTeam);
    }
    co_return Result(RequestStatus::SUCCESS, std::move(entries));
}

}  // namespace client_data::league
