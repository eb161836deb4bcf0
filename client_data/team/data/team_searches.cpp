// The league test and the player searches of TeamData. The searches read the
// player list with its players' records in one bulk read and then visit the
// players one after another.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/team/data/team_data.h"
#include "network/config/league/league.h"
#include "network/core/status/request_status_code.h"
#include "platform/errors/errors.h"

namespace client_data::team::data {

namespace {
using PlayerList = player::data::OwnedPlayerData::OwnedList;
using network::core::status::RequestStatusCode;
}  // namespace

// The searches are coroutines that outlive the call that starts them. They take `self` and the
// configuration by value, so both live in the coroutine's frame and the team stays alive while a
// read is pending. As a nested type the struct may use the team's private members, such as
// `players_`.
struct TeamData::Searches {
    static Read<bool> InQualificationLeague(std::shared_ptr<TeamData> self, LeagueConfigs config) {
        const std::shared_ptr<const ::Config::LeagueConfig> league = config.Value1();
        // Checked before the league data is asked for, so a null configuration starts no read.
        if (!league) throw platform::errors::MakeArgumentNullError("leagueConfig");
        Task<std::pair<RequestStatus, std::shared_ptr<::Message::Services::Team::TeamLeagueData>>> reading =
            self->GetLeagueData();
        const auto read = co_await reading;
        if (read.first.IsFail()) co_return std::pair<RequestStatus, bool>(read.first, false);
        // A team without league data is a success with false, not a failure. The ids are compared
        // exactly, so `Onboarding` does not match `onboarding`.
        const bool onboarding = read.second && read.second->CurrentId == league->OnboardingLeague;
        co_return std::pair<RequestStatus, bool>(RequestStatus::SUCCESS, onboarding);
    }

    static Read<PlayerIds> ClaimableAbilities(std::shared_ptr<TeamData> self, PlayerConfigs config) {
        Task<std::pair<RequestStatus, PlayerList>> reading = self->players_->GetItemsAsync(true, true);
        const std::pair<RequestStatus, PlayerList> listed = co_await reading;
        if (listed.first.IsFail()) co_return std::pair<RequestStatus, PlayerIds>(listed.first, nullptr);
        // Made before the list is looked at, so a success carries a list even when nobody
        // qualifies; null comes with a failed read only.
        auto ids = std::make_shared<std::vector<std::string>>();
        if (listed.second) {
            for (const PlayerPtr& player : *listed.second) {
                Task<std::pair<RequestStatus, bool>> checking = player->HasClaimableSpecialAbility(config);
                const std::pair<RequestStatus, bool> claimable = co_await checking;
                // A player whose own check fails is left out and the search goes on, so the result
                // can be a success without him.
                if (claimable.first.IsSuccess() && claimable.second) ids->push_back(player->Key());
            }
        }
        co_return std::pair<RequestStatus, PlayerIds>(listed.first, std::move(ids));
    }

    static Read<std::optional<std::string>> FreeAnalysis(std::shared_ptr<TeamData> self, PlayerConfigs config) {
        using Found = std::pair<RequestStatus, std::optional<std::string>>;
        Task<std::pair<RequestStatus, PlayerList>> reading = self->players_->GetItemsAsync(true, true);
        const std::pair<RequestStatus, PlayerList> listed = co_await reading;
        if (listed.first.IsFail()) co_return Found(listed.first, std::nullopt);
        if (listed.second) {
            // The order of the list decides, since the search ends at the first player who settles
            // it: a running analysis followed by a free one gives NotFound, a free one followed by
            // a running one gives the first player's key.
            for (const PlayerPtr& player : *listed.second) {
                Task<std::pair<RequestStatus, player::containers::PlayerAnalysisDataContainer>> analysisReading =
                    player->GetPlayerAnalysisDataContainerAsync(config);
                const auto analysis = co_await analysisReading;
                // One unreadable analysis does not end the search; the next player may still have
                // a free one.
                if (analysis.first.IsFail()) continue;
                // No free analysis is offered while one runs.
                if (analysis.second.CurrentlyAnalysing()) co_return Found(RequestStatusCode::NotFound, std::nullopt);
                // A free analysis whose completion bonus is already claimed is passed over, and
                // the search moves on.
                if (analysis.second.AnalysisFree() && !analysis.second.AnalysisCompleteBonusClaimed()) {
                    co_return Found(listed.first, player->Key());
                }
            }
        }
        // Reached with an empty list as well as when nobody has a free analysis, so NotFound here
        // does not mean that a read failed.
        co_return Found(RequestStatusCode::NotFound, std::nullopt);
    }
};

auto TeamData::IsInQualificationLeague(LeagueConfigs config) -> Read<bool> {
    return Searches::InQualificationLeague(Self(), std::move(config));
}
auto TeamData::GetPlayersWithClaimableSpecialAbility(PlayerConfigs config) -> Read<PlayerIds> {
    return Searches::ClaimableAbilities(Self(), std::move(config));
}
auto TeamData::GetPlayerWithAvailableFreeAnalysis(PlayerConfigs config) -> Read<std::optional<std::string>> {
    return Searches::FreeAnalysis(Self(), std::move(config));
}

}  // namespace client_data::team::data
