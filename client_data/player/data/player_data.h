#pragma once
// PlayerData: the cached copy of one player record, keyed by player id.
// Every player read of the data layer goes through it. On the keyed entry it
// adds the shared fetch (one bulk read groups many players into one call, the
// name aliases applied before anything is stored), the expiry rule (a running
// analysis, an unowned academy recruit), the energy that regenerates between
// fetches, the scout reservation, the plain getters, the builders of the
// records the screens see (player_builders.cpp) and the rules that need only
// the player's own record (player_rules.cpp).
//
// The class name stays "PlayerData": the configured data expirations and the
// cache registry look records up by it. Records are made through MakeEntry,
// in practice by PlayerManager::Players().
//
// Clocks: expiry compares server-recorded times with the server clock;
// energy regenerates on the device clock from the moment a response was
// stored (an elapsed time below zero, the device clock set back, counts as
// zero, so energy never falls below the stored value).
//
// Threads: any worker may call anything at once. Stores write the response
// under the cache lock; the store stamp is atomic, so getters read it without
// that lock and see the old or the new stamp. The scout reservation sits
// behind a lock of its own under which nothing else is taken.
//
// Stores after logout: a body that stores a service answer itself notes the
// clear-all generation when it starts and stores through the store guard.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/player/containers/analysis_state.h"
#include "client_data/player/containers/contract_data_container.h"
#include "client_data/player/containers/development_data_container.h"
#include "client_data/player/containers/player_data_container.h"
#include "client_data/player/containers/stat_data_container.h"
#include "client_data/transfer/loans/player_loan_data.h"
#include "common/reflection/type_info.h"
#include "common/swizzle/swizzle.h"
#include "network/cache/dynamic_data/keyed_data.h"
#include "network/cache/owner_group/cache_instances.h"
#include "network/config/league/league_document.h"
#include "network/config/player/player_document.h"
#include "network/config/simulator/simulator_document.h"
#include "network/core/enums/player.h"
#include "network/core/status/request_status.h"
#include "network/messages/player/player_records.h"
#include "network/messages/player/player_response.h"
#include "platform/async/task.h"
#include "platform/time/date_time.h"
#include "platform/time/time_span.h"

namespace client_data::player::data {

using network::core::status::RequestStatus;
using platform::async::Task;
using platform::time::DateTime;
using platform::time::TimeSpan;
using PlayerResponse = ::Message::Services::Player::PlayerResponse;
using PlayerRecords = ::Message::Services::Player::PlayerRecords;
using StatusEffectData = ::Message::Services::Player::StatusEffectData;
using FormationSlot = ::Enum::Services::Player::FormationSlot;
using SpecialFormationSlot = ::Enum::Services::Player::SpecialFormationSlot;
using AnalysisProgressData = ::Message::Services::Player::AnalysisProgressData;
using SeasonRecordsLeaderboardType = ::Enum::Services::Player::SeasonRecordsLeaderboardType;
using containers::AnalysisState;
using containers::AnalysisStates;
using containers::PlayerAnalysisDataContainer;
using containers::PlayerAndSkillsDataContainer;
using containers::PlayerDataContainer;
using containers::PlayerDevelopmentDataContainer;
using PlayerDevelopResponse = ::Message::Services::Player::PlayerDevelopResponse;
using ProcessedMatchReportPlayer = ::Message::Services::Match::ProcessedMatchReportPlayer;
using TrainingSessionSnapshot = ::Message::Services::Club::TrainingSessionSnapshot;

// Which records a read selects.
enum class PlayerStatType : std::int32_t {
    LIFETIME = 0,
    SEASONAL_ALL = 1,
    SEASONAL_LEAGUE = 2,
    SEASONAL_CHALLENGE = 3,
};

// The scout result that reserves a scouted player. It lives above this
// library and sets itself on the player while its own record carries the
// reservation.
class IScoutReservation {
public:
    virtual ~IScoutReservation() = default;
    // The status of the scout result's own read.
    virtual Task<RequestStatus> HasResponseAsync() = 0;
};

class PlayerData final : public network::cache::dynamic_data::DynamicDataId<PlayerResponse> {
    using Base = network::cache::dynamic_data::DynamicDataId<PlayerResponse>;

public:
    using PlayerConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::PlayerConfig>>;
    using LeagueConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::LeagueConfig>>;
    using Players = common::reflection::Array<std::shared_ptr<PlayerResponse>>;
    using EnergyConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::PlayerConfig>,
                                                   std::shared_ptr<const ::Config::SimulatorConfig>>;
    using StatusEffects = common::reflection::Array<std::shared_ptr<StatusEffectData>>;
    using SpecialFormationSlots = common::reflection::Array<SpecialFormationSlot>;
    template <class T>
    using Read = Task<std::pair<RequestStatus, T>>;

    // Keyed by `identifier`, empty; with `requestImmediately` it starts
    // fetching once made.
    PlayerData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> identifier,
               bool requestImmediately = false);
    // Keyed by the response's Identifier, holding the response.
    PlayerData(const network::cache::entry::EntryConstruction& c, std::shared_ptr<PlayerResponse> response);

    // ---- energy ----

    // The stored energy regenerated until now; 0 with the failing status.
    Read<float> GetEnergy(PlayerConfigs config);
    // GetEnergy through the simulator's energy curve; GetEnergy's failure as it is.
    Read<float> GetEffectiveEnergy(EnergyConfigs config);
    // The time until the regenerated energy reaches 1 (zero at full energy,
    // or with the failing status). A regeneration of 0 or less has no answer:
    // OverflowError, which the request frame reports as FAIL.
    Read<TimeSpan> GetTimeToMaxEnergy(PlayerConfigs config);
    // min(1, float(days since `lastEnergyUpdate` × EnergyRegenPerDay) + baseEnergy),
    // a negative elapsed time counting as none. The instance form starts at
    // this record's last store.
    float CalculateEnergyBasedOnRegen(const PlayerConfigs& config, float baseEnergy) const;
    static float CalculateEnergyBasedOnRegen(const PlayerConfigs& config, float baseEnergy, DateTime lastEnergyUpdate);
    // The device-clock moment the current response was stored; the default
    // DateTime before any store.
    DateTime LastEnergyUpdate() const noexcept;

    // ---- records ----

    // Without season records (none, empty, or a first group that is absent)
    // none for every type, LIFETIME included; else the response's Records,
    // the first group's league and challenge records added together, or one
    // of the two. An unknown type gives none.
    static std::shared_ptr<PlayerRecords> GetRecordsUnsafe(const PlayerResponse& response, PlayerStatType type);
    // The same, or new empty records in place of none.
    static std::shared_ptr<PlayerRecords> GetRecords(const PlayerResponse& response, PlayerStatType type);

    // ---- status effects, slots, academy ----

    // The response's status effects, an empty list when it has none (also on
    // a failed read); the read's status unchanged.
    Read<StatusEffects> GetStatusEffects();
    // Whether any status effect is INJURED, whatever its times.
    Read<bool> IsInjured();
    Read<FormationSlot> GetTeamFormationSlot();
    // None when the response has none.
    Read<SpecialFormationSlots> GetSpecialFormationSlots();
    // The current contract is a JUNIOR contract.
    Read<bool> IsAcademyPlayer();

    // Gives this player the special role `slot` in his owner's line-up and
    // stores every player the service returns; the read's failure or the
    // change's status. Nothing is stored after a logout's clear.
    Task<RequestStatus> SetSpecialFormationSlot(SpecialFormationSlot slot);

    // ---- the records the screens see ----
    // Each reads the record first; a failed read gives its status with the
    // empty record. They change no cache and keep nothing between calls.

    using ContainerConfigs = containers::PlayerContainerConfigs;
    using SkillConfigs = containers::PlayerConfigs;
    using SkillMap = PlayerAndSkillsDataContainer::SkillMap;

    // The player record with the energy regenerated until now, the scout
    // reservation's check (false when it fails) and the loan of the
    // contract's loan id (empty when its read fails; its status is not
    // passed on). A read without response gives the empty record too.
    Read<PlayerDataContainer> GetPlayerDataContainerAsync(ContainerConfigs config);
    // The same with the skills map.
    Read<PlayerAndSkillsDataContainer> GetPlayerAndSkillsDataContainerAsync(ContainerConfigs config);
    // The player record with the energy regenerated from `lastEnergyEdit` until now.
    static PlayerDataContainer CreatePlayerDataContainer(const ContainerConfigs& config,
                                                         std::shared_ptr<const PlayerResponse> response,
                                                         DateTime lastEnergyEdit, bool hasScoutReservation,
                                                         transfer::loans::PlayerLoanDataContainer playerLoanDataContainer);
    // The skills by type, each with the bonus ability that adds to it; the
    // later of two skills of one type stays. The read's status unchanged, no
    // map without a response.
    Read<SkillMap> GetSkills(SkillConfigs config);
    static SkillMap GetSkills(const SkillConfigs& config, const PlayerResponse& response);
    // The analysis record; the next step's duration, or TimeSpan's minimum
    // once the analysis is claimable or claimed. A read without response
    // gives the empty record too.
    Read<PlayerAnalysisDataContainer> GetPlayerAnalysisDataContainerAsync(PlayerConfigs config);
    // After a match: the cached record's identity, positions and skills with
    // the report's changes. A read without response gives the empty record too.
    Read<PlayerDevelopmentDataContainer> GetPlayerDevelopmentDataContainerAsync(
        PlayerConfigs config, std::shared_ptr<const ProcessedMatchReportPlayer> developmentSnapshot);
    // After a training session: the training answer with the cached record's
    // academy flag. A read without response gives the empty record too.
    Read<PlayerDevelopmentDataContainer> GetPlayerDevelopmentDataContainerAsync(
        PlayerConfigs config, std::shared_ptr<const PlayerDevelopResponse> develop,
        std::shared_ptr<const TrainingSessionSnapshot> trainingSession);

    // ---- contract and statistics records ----
    // Each reads the record first; a failed read, or one without response,
    // gives its status with the empty record. The contract builders take
    // their three documents in any order.

    using ContractConfigs = containers::ContractConfigs;
    using StatConfigs = containers::PlayerConfigs;
    using PlayerContractDataContainer = containers::PlayerContractDataContainer;
    using PlayerContractExtendDataContainer = containers::PlayerContractExtendDataContainer;
    using PlayerContractTransferListingDataContainer = containers::PlayerContractTransferListingDataContainer;
    using PlayerStatDataContainer = containers::PlayerStatDataContainer;
    using ContractList = std::vector<PlayerContractDataContainer>;
    using StatList = std::vector<PlayerStatDataContainer>;

    // The current contract; NotFound (704) and the empty record without one.
    Read<PlayerContractDataContainer> GetPlayerContractDataContainerAsync(ContractConfigs config);
    // Its renewal offer; NotFound without a contract.
    Read<PlayerContractExtendDataContainer> GetPlayerContractExtendDataContainerAsync(ContractConfigs config);
    // Its listing price range; NotFound without a contract.
    Read<PlayerContractTransferListingDataContainer> GetPlayerContractTransferListingDataContainerAsync(
        ContractConfigs config);
    // The past contracts, latest start first (equal starts in record order);
    // NotFound and an empty list when there are none.
    Read<ContractList> GetPlayerContractHistoryDataContainersAsync(ContractConfigs config);
    // The statistics of the records of `type` (GetRecords), with the
    // main-position average truncated to whole points.
    Read<PlayerStatDataContainer> GetPlayerStatDataContainerAsync(StatConfigs config, PlayerStatType type);
    // Those of each player in order, read one after the other; the first
    // failing read gives its status and an empty list.
    static Read<StatList> GetManyPlayerStatDataContainersAsync(StatConfigs config,
                                                              std::vector<std::shared_ptr<PlayerData>> players,
                                                              PlayerStatType type);
    // The statistics record of `response` over `records`, with the given
    // average, team names and season, the skills from GetSkills.
    static PlayerStatDataContainer CreatePlayerStatDataContainer(
        const StatConfigs& config, const std::shared_ptr<const PlayerResponse>& response,
        const std::shared_ptr<const PlayerRecords>& records, containers::AverageSkillDataContainer averageSkill,
        PlayerStatDataContainer::TeamNames teamsPlayedFor, std::int32_t season);

    // ---- analysis and abilities ----
    // A response without Analysis reads as an analysis without progress.

    // Whether the record holds analysis progress, whether or not its end has
    // passed; the read's status unchanged.
    Read<bool> IsAnalysing();
    // The step states of the analysis (containers::GetAnalysisStates).
    static std::pair<AnalysisState, AnalysisStates> GetAnalysisStates(
        const PlayerConfigs& config, std::int32_t currentStepIndex,
        const std::shared_ptr<const AnalysisProgressData>& analysisProgress);
    // Whether the progress's end (a server time) is at or before the server
    // clock's now; false without progress. The read's status unchanged.
    Read<bool> CanClaimAnalysis();
    // Cancels the running analysis and stores the service's answer (unless
    // it is older than the stored record, or a logout cleared the caches
    // meanwhile). Without progress nothing is sent and the read's status
    // comes back; otherwise the request's.
    Task<RequestStatus> TryCancelAnalysisAsync();
    // Whether an unclaimed slot requires no more than the main-position
    // average; false with a failing status.
    Read<bool> HasClaimableSpecialAbility(PlayerConfigs config);

    // ---- league ----

    // The five best players of a league group this season by `type`, aliased
    // and not stored. The onboarding league sends nothing and gives an empty
    // list; any failure of the request gives NotFound (704) and no list.
    static Read<Players> GetTop5PlayersFromLeague(LeagueConfigs config, std::string leagueGUID, std::int32_t group,
                                                 SeasonRecordsLeaderboardType type);

    // ---- scout reservation ----

    std::shared_ptr<IScoutReservation> ScoutReservation() const;
    void SetScoutReservation(std::shared_ptr<IScoutReservation> reservation);

protected:
    GetResponseByRequestData DefaultComm() const override;
    std::shared_ptr<PlayerResponse> OnCacheResponse(const std::shared_ptr<PlayerResponse>& oldResponse,
                                                    const std::shared_ptr<PlayerResponse>& newResponse) override;
    Task<ConditionData> CreateUpdatedConditionData(std::shared_ptr<PlayerResponse> response) override;

private:
    // The coroutine bodies of the members, which hold the record alive.
    struct Bodies;
    friend struct Bodies;
    struct RuleBodies;
    friend struct RuleBodies;
    struct BuilderBodies;
    friend struct BuilderBodies;
    struct RecordBodies;
    friend struct RecordBodies;

    std::shared_ptr<PlayerData> Self();

    std::atomic<std::int64_t> lastEnergyUpdateTicks_{0};
    mutable std::mutex scoutLock_;
    std::shared_ptr<IScoutReservation> scoutReservation_;  // guarded by scoutLock_
};

}  // namespace client_data::player::data

KLD_CACHE_ID_DATA(extern, ::client_data::player::data::PlayerResponse);
