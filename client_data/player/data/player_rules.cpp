// The rules PlayerData takes from the player's own record, its service and
// the configuration: the analysis states and their cancel, the claimable
// ability slots and a league group's top five.

#include <memory>
#include <utility>
#include <vector>

#include "client_data/player/data/player_calls.h"
#include "client_data/player/data/player_data.h"
#include "client_data/team/aliases/team_alias_collection_data.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/league/league_extensions.h"
#include "network/config/league/league_values.h"
#include "network/core/status/request_status_code.h"
#include "network/core/time/server_time.h"
#include "network/messages/player/records.h"
#include "network/rules/skill/player_response_extensions.h"
#include "platform/errors/errors.h"

namespace client_data::player::data {

namespace {

using network::cache::registry::CacheManager;
using network::core::status::RequestStatusCode;
using network::core::time::ServerTime;

// The progress of a response; none when it, its analysis or its progress is missing.
std::shared_ptr<AnalysisProgressData> ProgressOf(const std::shared_ptr<PlayerResponse>& response) {
    // The checks run left to right, so a null response or analysis is never dereferenced.
    return response && response->Analysis ? response->Analysis->Progress : nullptr;
}

}  // namespace

// Coroutine bodies behind the public methods. They are static and take their arguments by value,
// so each coroutine frame owns what it needs while suspended; as a nested struct they may still
// use PlayerData's private members.
struct PlayerData::RuleBodies {
    using Result = PlayerData::Result;

    // Reads the record, asks the service to cancel only if that record holds progress, and then
    // offers the answer to the cache.
    static Task<RequestStatus> CancelAnalysis(std::shared_ptr<PlayerData> self) {
        // Taken before the first await, so a clear during either the read or the send makes the
        // later store a no-op.
        const std::uint64_t generation = CacheManager::ClearAllGeneration();
        Task<Result> reading = self->GetResponseAsync();
        const auto [readStatus, response] = co_await reading;
        if (readStatus.IsFail()) co_return readStatus;
        // Nothing to cancel counts as success: the read's status is returned and no request goes
        // out.
        if (!ProgressOf(response)) co_return readStatus;

        const auto request = team::aliases::TeamAliasCollectionData::PlayerDataPlayerResponseThen(
            detail::Routing()->CancelAnalysePlayer(self->Key()));
        Task<std::pair<RequestStatus, std::shared_ptr<PlayerResponse>>> sending = request->SendUnwrapAsync();
        // Kept as a local because `answer` refers into it and the store below still uses that
        // reference.
        const std::pair<RequestStatus, std::shared_ptr<PlayerResponse>> sent = co_await sending;
        const std::shared_ptr<PlayerResponse>& answer = sent.second;
        if (sent.first.IsSuccess() && answer) {
            // TrySetCache refuses an answer older than the stored record.
            CacheManager::StoreUnlessClearedSince(generation, [&self, &answer] { (void)self->TrySetCache(answer); });
        }
        // The caller gets the send's status even when the answer was refused or dropped, so
        // success does not prove that the cache changed.
        co_return sent.first;
    }

    // True when at least one unclaimed slot requires no more than the player's average. A failed
    // read returns before the config is checked, so a missing config throws only after a
    // successful read.
    static Read<bool> ClaimableAbility(std::shared_ptr<PlayerData> self, PlayerConfigs config) {
        Task<Result> reading = self->GetSafeResponseAsync();
        const auto [status, response] = co_await reading;
        if (status.IsFail()) co_return std::pair<RequestStatus, bool>(status, false);
        const auto document = ::Config::PlayerConfigExtensions::PlayerConfig(config);
        if (!document) throw platform::errors::MakeArgumentNullError("config");
        bool claimable = false;
        if (response->SpecialAbilities) {
            // Averaged only for a record with slots: the stand-in of a read
            // without record has no main position to average.
            const auto skill = static_cast<float>(
                ::Message::Services::Player::PlayerResponseExtensions::CurrentRoleAverageSkill(*response, *document));
            for (const auto& slot : *response->SpecialAbilities) {
                // The bound is inclusive: an average of 61.0 reaches a slot requiring 61, while
                // 61.5 does not reach one requiring 62.
                if (slot && !slot->ClaimData && skill >= static_cast<float>(slot->PlayerSkillRequiredToClaim)) {
                    claimable = true;
                    break;
                }
            }
        }
        co_return std::pair<RequestStatus, bool>(status, claimable);
    }

    static Read<Players> TopFive(LeagueConfigs config, std::string leagueGUID, std::int32_t group,
                                 SeasonRecordsLeaderboardType type) {
        const std::shared_ptr<const ::Config::LeagueConfig> league = config.Value1();
        if (!league) throw platform::errors::MakeArgumentNullError("config");
        // The onboarding league gets a successful, empty list without a request. This comparison
        // has to stay ahead of the move of `leagueGUID` below.
        if (league->OnboardingLeague == leagueGUID) {
            co_return std::pair<RequestStatus, Players>(RequestStatus::SUCCESS,
                                                        std::make_shared<std::vector<std::shared_ptr<PlayerResponse>>>());
        }
        auto leaderboard = std::make_shared<::Message::Services::Player::SeasonRecordsLeaderboardRequest>();
        leaderboard->LeagueId = std::move(leagueGUID);
        leaderboard->EntryCount = 5;
        leaderboard->LeaderboardType = type;
        // The season comes from the league's configuration, not from the caller.
        leaderboard->Season = ::Config::LeagueExtensions::CurrentSeason(league->Seasons);
        leaderboard->Group = group;
        leaderboard->AlwaysIncludeTies = false;
        const auto request = detail::WithAliases(detail::Routing()->GetSeasonRecordsLeaderboard(leaderboard));
        Task<detail::PlayersRequest::Result> sending = request->SendUnwrapAsync();
        auto [status, players] = co_await sending;
        // Every failure becomes NotFound with a null list, so the service's own code is lost here.
        // Null marks failure; the onboarding case gives an empty list instead.
        if (status.IsFail()) co_return std::pair<RequestStatus, Players>(RequestStatus(RequestStatusCode::NotFound), nullptr);
        co_return std::pair<RequestStatus, Players>(std::move(status), std::move(players));
    }
};

// Looks only at whether progress is present, not at its end, so a finished analysis still counts
// until a record without progress replaces it.
auto PlayerData::IsAnalysing() -> Read<bool> {
    return GetResponseFieldAsync([](const ResponsePtr& response) { return ProgressOf(response) != nullptr; });
}

std::pair<AnalysisState, AnalysisStates> PlayerData::GetAnalysisStates(
    const PlayerConfigs& config, std::int32_t currentStepIndex,
    const std::shared_ptr<const AnalysisProgressData>& analysisProgress) {
    return containers::GetAnalysisStates(config, currentStepIndex, analysisProgress);
}

auto PlayerData::CanClaimAnalysis() -> Read<bool> {
    return GetResponseFieldAsync([](const ResponsePtr& response) {
        const std::shared_ptr<AnalysisProgressData> progress = ProgressOf(response);
        // Without progress the end is the latest possible time, which makes the comparison below
        // false without a separate branch.
        const DateTime end = progress ? progress->End : DateTime::MaxValue();
        // Inclusive, so the analysis can be claimed at the very moment it ends.
        return end <= ServerTime::UtcNow();
    });
}

// Self() hands the coroutine a shared owner, which keeps this object alive until the cancel
// completes.
Task<RequestStatus> PlayerData::TryCancelAnalysisAsync() { return RuleBodies::CancelAnalysis(Self()); }

auto PlayerData::HasClaimableSpecialAbility(PlayerConfigs config) -> Read<bool> {
    return RuleBodies::ClaimableAbility(Self(), std::move(config));
}

auto PlayerData::GetTop5PlayersFromLeague(LeagueConfigs config, std::string leagueGUID, std::int32_t group,
                                          SeasonRecordsLeaderboardType type) -> Read<Players> {
    return RuleBodies::TopFive(std::move(config), std::move(leagueGUID), group, type);
}

}  // namespace client_data::player::data
