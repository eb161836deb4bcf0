#pragma once
// TeamData: the cached copy of one team record, keyed by team id (the owning
// user's game-account id). It stays valid until the end of the league season
// current when it was stored, plus the configured padding, on the server
// clock. Each record owns the groups of its loans, its players and its
// academy recruit lists, keyed by the same id and made with it. When its
// formation tactic changes between two stores it refreshes its player group.
//
// The signed-in user's record registers as a match-finish listener whenever
// its response is stored; a finished match of that team clears the record,
// its player list and the opponent's cached record with its players, and
// ends the registration until the next store.
//
// Lock order (the data layer's rule, see client_data/match/finish): the
// cache lock is taken before any listener list's lock.
// - OnCacheResponse runs under the cache lock and adds the record to
//   MatchFinishManager there, directly: cache lock, then the list's lock.
// - OnEvent runs inside a broadcast that already holds the cache lock (the
//   match record's store hook raises the list only under it); clearing team
//   records re-enters the cache lock on the same thread.
//
// The class name stays "TeamData": the configured data expirations and the
// cache registry look records up by it. Records are made through MakeEntry,
// in practice by TeamManager::Teams().

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "client_data/match/finish/match_finish_manager.h"
#include "client_data/player/containers/skill_data_container.h"
#include "client_data/player/data/owned_player_data.h"
#include "client_data/player/data/recruitable_academy_player_lists.h"
#include "client_data/transfer/loans/player_loan_data.h"
#include "common/reflection/type_info.h"
#include "common/swizzle/swizzle.h"
#include "network/cache/dynamic_data/keyed_data.h"
#include "network/cache/owner_group/cache_instances.h"
#include "network/config/league/league_document.h"
#include "network/config/player/player_document.h"
#include "network/config/simulator/simulator_document.h"
#include "network/config/team/team_document.h"
#include "network/core/enums/match.h"
#include "network/core/enums/player.h"
#include "network/core/status/request_status.h"
#include "network/core/requests/request_many.h"
#include "network/messages/player/player_response.h"
#include "network/messages/team/tactics_data.h"
#include "network/messages/team/team_requests.h"
#include "network/messages/team/team_response.h"
#include "platform/async/task.h"
#include "platform/time/date_time.h"
#include "platform/time/time_span.h"

namespace client_data::team::data {

using network::core::status::RequestStatus;
using platform::async::Task;
using platform::time::TimeSpan;
using TeamResponse = ::Message::Services::Team::TeamResponse;

class TeamData final : public network::cache::dynamic_data::DynamicDataId<TeamResponse>,
                       public match::finish::IMatchFinishListener {
    using Base = network::cache::dynamic_data::DynamicDataId<TeamResponse>;

public:
    using FormationSlot = ::Enum::Services::Player::FormationSlot;
    using LeagueConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::LeagueConfig>>;
    using Trophies = common::reflection::Array<std::shared_ptr<::Message::Services::Team::TrophyData>>;
    template <class T>
    using Read = Task<std::pair<RequestStatus, T>>;

    // A player tried in another formation slot; the slot may change, the record not.
    class PlayerResponseEditable {
    public:
        PlayerResponseEditable(FormationSlot slot, std::shared_ptr<::Message::Services::Player::PlayerResponse> player)
            : Slot(slot), player_(std::move(player)) {}

        FormationSlot Slot;
        const std::shared_ptr<::Message::Services::Player::PlayerResponse>& PlayerResponse() const noexcept {
            return player_;
        }

    private:
        std::shared_ptr<::Message::Services::Player::PlayerResponse> player_;
    };

    // Keyed by `identifier`, empty, with its three groups; with
    // `requestImmediately` it starts fetching once made.
    TeamData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> identifier,
             bool requestImmediately = false);

    // The groups keyed by this record's id, made with it and never replaced.
    const std::shared_ptr<transfer::loans::OwnedPlayerLoanData>& PlayerLoans() const noexcept { return playerLoans_; }
    const std::shared_ptr<player::data::OwnedPlayerData>& Players() const noexcept { return players_; }
    const std::shared_ptr<player::data::OwnedRecruitableAcademyPlayerListData>& RecruitablePlayer() const noexcept {
        return recruitablePlayer_;
    }

    // ---- field getters: the safe read's field, an empty record's on failure ----

    Read<std::optional<std::string>> GetName();
    Read<std::optional<std::string>> GetUniqueName();
    Read<::Enum::Services::Player::Nationality> GetNationality();
    Read<std::shared_ptr<::Message::Services::Team::JerseyData>> GetJersey();
    Read<std::shared_ptr<::Message::Services::Team::EmblemData>> GetEmblem();
    Read<std::shared_ptr<::Message::Services::Team::TeamRecords>> GetRecords();
    Read<platform::time::DateTime> GetFoundationDate();
    Read<std::shared_ptr<::Message::Services::Team::TacticsData>> GetTactics();
    Read<std::shared_ptr<::Message::Services::Team::TeamLeagueData>> GetLeagueData();
    // None without league data.
    Read<std::optional<std::string>> GetCurrentLeagueId();
    Read<bool> GetIsBot();
    // The stored trophies with a bot's promotion trophies; no sequence (null)
    // with the failing status, as this read is not the safe one.
    Read<Trophies> GetTrophies(LeagueConfigs config);

    // ---- figures over the team's players ----
    //
    // Each reads the player list with the records of its players in one bulk
    // read, then visits the players in list order, one read at a time.
    // "Field slot": any slot but NONE and BENCH.

    using PlayerConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::PlayerConfig>>;
    using EnergyConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::PlayerConfig>,
                                                   std::shared_ptr<const ::Config::SimulatorConfig>>;
    using SkillConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::PlayerConfig>,
                                                  std::shared_ptr<const ::Config::TeamConfig>>;
    using TeamConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::TeamConfig>>;
    // (player id, the whole part of his current role's average skill)
    using PlayerSkill = std::pair<std::string, std::int32_t>;
    using PlayerSkills = std::shared_ptr<std::vector<PlayerSkill>>;
    using MatchOutcomes = std::shared_ptr<std::vector<::Enum::Services::Match::MatchOutcome>>;
    using InjuriesAndDays = std::tuple<RequestStatus, std::int32_t, std::int32_t>;

    // Means over the field slots (morale: the bench too); 1 over no player,
    // 0 with the first failing status.
    Read<float> GetAverageEnergy(PlayerConfigs config);
    Read<float> GetAverageEffectiveEnergy(EnergyConfigs config);
    Read<float> GetAverageMorale();
    // Every player's skill, in list order; none with the first failing status.
    Read<PlayerSkills> GetPlayerSkills(SkillConfigs config);
    // Over the TeamConfig's best players by whole skill: their sum over their
    // count (a team without players gives (0, 0), read as (0, 1)); the float
    // form is their mean, 0 over none. Zero values with a failing status.
    Read<player::containers::AverageSkillDataContainer> GetAverageSkill(SkillConfigs config);
    Read<float> GetAverageFloatSkill(SkillConfigs config);
    // The longest time any player needs to full energy, starting from the
    // smallest duration (so a team without players answers it); the list's
    // status, whatever the players' reads gave; zero after a failed list.
    Read<TimeSpan> GetTimeToMaxEnergy(PlayerConfigs config);
    // Counts with the list's status; a list that could not be read (its bulk
    // read failed) counts 0 with that status. The injury is read first, the
    // slot only of injured players.
    Read<std::int32_t> GetInjuryCount();
    Read<std::int32_t> GetInjuryCountInLineupWithBench();
    Read<std::int32_t> GetInjuryCountInActiveLineup();
    Read<std::int32_t> GetAcademyPlayerCount();
    // Injured players in field slots and their remaining injury days, each
    // rounded up on the server clock; (0, 0) with the first failing status.
    Task<InjuriesAndDays> GetInjuryAndInjuryDaysCount();
    Read<std::int32_t> GetWinStreak();
    // A bot's MatchStreakLength outcomes drawn anew on every call; else the
    // stored outcomes in order; empty with the failing status.
    Read<MatchOutcomes> GetMatchStreak(TeamConfigs config);

    // ---- league and player searches ----

    using PlayerIds = std::shared_ptr<std::vector<std::string>>;

    // Whether the team's current league is the configured onboarding league;
    // false without league data, and with a failing read's status.
    Read<bool> IsInQualificationLeague(LeagueConfigs config);
    // The players, in list order, who can claim a special ability; a player
    // whose check fails is passed over. No list with a failed list read.
    Read<PlayerIds> GetPlayersWithClaimableSpecialAbility(PlayerConfigs config);
    // The first player, in list order, with a free analysis whose bonus is
    // not claimed yet; 704 when none, and at once when a running analysis is
    // met first. A player whose analysis cannot be read is passed over.
    Read<std::optional<std::string>> GetPlayerWithAvailableFreeAnalysis(PlayerConfigs config);

    // ---- edits ----
    //
    // Nothing here checks its input: what is given is sent and the service's
    // status is the answer. A failed call changes no cache.

    using TeamUpdateRequest = ::Message::Services::Team::TeamUpdateRequest;
    using TeamsRequest = network::core::requests::RequestMany<std::shared_ptr<TeamResponse>>;
    using GenericTactics = common::reflection::Array<std::shared_ptr<::Message::Services::Team::GenericTacticsData>>;
    using PlayerPtr = std::shared_ptr<player::data::PlayerData>;
    using SpecialFormationSlot = ::Enum::Services::Player::SpecialFormationSlot;

    // The unsent update of `requests`, its answers with the user's aliases.
    static std::shared_ptr<TeamsRequest> UpdateTeamRequest(
        std::shared_ptr<std::vector<std::shared_ptr<TeamUpdateRequest>>> requests);
    // Patches the named members; a single answer is stored unless older or
    // the record was cleared meanwhile.
    // No name: the member is set absent.
    Task<RequestStatus> SetTeamNameAsync(std::optional<std::string> name);
    Task<RequestStatus> SetUniqueNameAsync(std::string name);
    // The emblem takes its main and border colours from the jersey's first two.
    Task<RequestStatus> SetJerseyColorsAndEmblemAsync(std::string primaryColor, std::string secondaryColor,
                                                      std::string tertiaryColor,
                                                      ::Enum::Services::Team::JerseyPattern jerseyPattern,
                                                      ::Enum::Services::Team::EmblemShape emblemShape,
                                                      ::Enum::Services::Team::EmblemSymbol emblemSymbol);
    Task<RequestStatus> SetNationalityAsync(::Enum::Services::Player::Nationality nation);

    // SUCCESS after a successful call, whether or not its answer was newer
    // than the held one and stored.
    Task<RequestStatus> SetTactic(GenericTactics changedTactics);
    // The service picks the line-up; the answered players are refreshed, the
    // team record is not.
    Task<RequestStatus> AutoPickLineup();
    // On success the player group is refetched (not after a logout since the
    // call started); this returns before that ends.
    Task<RequestStatus> ReleasePlayer(std::string playerGUID);
    // Claims a rise of the team's average skill over the last claimed one;
    // true only for a rise after an earlier claim (the first claim records
    // the average without a reward). Stores only an answer of exactly 200.
    Task<bool> TryClaimTeamSkillUp(SkillConfigs config);

    // The first player in list order whose value `valueFilter` accepts; the
    // first failing read ends the search; 704 when nobody matched.
    template <class T>
    Read<PlayerPtr> GetMatchingPlayer(std::function<Read<T>(PlayerPtr)> getPlayerValue,
                                      std::function<bool(const T&)> valueFilter) {
        return MatchingPlayer<T>(Self(), std::move(getPlayerValue), std::move(valueFilter));
    }
    Read<PlayerPtr> GetPlayerAtFormationSlot(FormationSlot formationSlot);
    // A player without any role list holds no role.
    Read<PlayerPtr> GetPlayerAtSpecialFormationSlot(SpecialFormationSlot specialFormationSlot);

    // The match-finish listener: true (remove me) for a match of this team.
    bool OnEvent(const match::finish::MatchFinishEvent& match) override;

protected:
    GetResponseByRequestData DefaultComm() const override;
    std::shared_ptr<TeamResponse> OnCacheResponse(const std::shared_ptr<TeamResponse>& oldResponse,
                                                  const std::shared_ptr<TeamResponse>& newResponse) override;
    Task<ConditionData> CreateUpdatedConditionData(std::shared_ptr<TeamResponse> response) override;

private:
    struct Bodies;
    friend struct Bodies;
    struct Figures;
    friend struct Figures;
    struct Edits;
    friend struct Edits;
    struct Searches;
    friend struct Searches;

    std::shared_ptr<TeamData> Self();
    Task<RequestStatus> Update(std::shared_ptr<TeamUpdateRequest> request, std::optional<std::vector<std::string>> setFields);

    template <class T>
    static Read<PlayerPtr> MatchingPlayer(std::shared_ptr<TeamData> self, std::function<Read<T>(PlayerPtr)> getPlayerValue,
                                          std::function<bool(const T&)> valueFilter) {
        Task<std::pair<RequestStatus, player::data::OwnedPlayerData::OwnedList>> reading =
            self->players_->GetItemsAsync(true, true);
        const auto listed = co_await reading;
        if (listed.first.IsFail()) co_return std::pair<RequestStatus, PlayerPtr>(listed.first, nullptr);
        const player::data::OwnedPlayerData::OwnedList players = listed.second;
        if (players) {
            for (const PlayerPtr& player : *players) {
                Task<std::pair<RequestStatus, T>> valueReading = getPlayerValue(player);
                const std::pair<RequestStatus, T> value = co_await valueReading;
                if (value.first.IsFail()) co_return std::pair<RequestStatus, PlayerPtr>(value.first, nullptr);
                if (valueFilter(value.second)) co_return std::pair<RequestStatus, PlayerPtr>(RequestStatus::SUCCESS, player);
            }
        }
        co_return std::pair<RequestStatus, PlayerPtr>(network::core::status::RequestStatusCode::NotFound, nullptr);
    }

    std::shared_ptr<transfer::loans::OwnedPlayerLoanData> playerLoans_;
    std::shared_ptr<player::data::OwnedPlayerData> players_;
    std::shared_ptr<player::data::OwnedRecruitableAcademyPlayerListData> recruitablePlayer_;
};

}  // namespace client_data::team::data

KLD_CACHE_ID_DATA(extern, ::client_data::team::data::TeamResponse);
