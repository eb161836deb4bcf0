#pragma once
// The player face of the data layer towards the screens: static requests
// that answer once, on the main thread, with a status first. Each runs its
// body as a tracked task, after the configuration documents it needs (a
// failed fetch answers that failure and runs no body); an error inside a
// body (a record without the part a selector reads, a section missing from
// the configuration) answers FAIL with default results.
//
// Reads take the player's record with GetOrCreate, so an unknown player
// gets an empty record that fetches itself. Every field getter reports under
// the one tag "RequestGetPlayerField".
//
// Default results: null texts, 0, enumeration value 0, empty containers and
// lists.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/validator.h"
#include "client_data/facilities/training/recommended_players_training.h"
#include "client_data/inventory/records/card_data_containers.h"
#include "client_data/player/containers/development_data_container.h"
#include "client_data/player/containers/contract_data_container.h"
#include "client_data/player/containers/player_data_container.h"
#include "client_data/player/containers/skill_data_container.h"
#include "client_data/player/containers/stat_data_container.h"
#include "client_data/player/containers/trait_data_container.h"
#include "client_data/player/data/player_data.h"
#include "client_data/player/data/player_manager.h"
#include "client_data/runner/tracked_task.h"
#include "client_data/team/containers/team_jersey_data_container.h"
#include "network/config/player/player_document.h"
#include "network/core/enums/player.h"
#include "network/core/requests/request_factory.h"
#include "network/core/status/request_status.h"
#include "network/core/status/request_status_code.h"
#include "network/messages/player/player_response.h"
#include "platform/async/task.h"
#include "platform/errors/errors.h"

namespace client_data::player::requests {

class PlayerRequests {
public:
    using RequestStatus = network::core::status::RequestStatus;
    using Id = std::optional<std::string>;
    using PlayerResponse = data::PlayerResponse;
    using PlayerConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::PlayerConfig>>;
    using Nationality = ::Enum::Services::Player::Nationality;
    using PlayingPosition = ::Enum::Services::Player::PlayingPosition;
    using PlayerTraitType = ::Enum::Services::Player::PlayerTraitType;
    using PlayerStatType = data::PlayerStatType;
    using PlayerDataContainer = containers::PlayerDataContainer;
    using AverageSkillDataContainer = containers::AverageSkillDataContainer;
    using PlayerTraitDataContainer = containers::PlayerTraitDataContainer;
    using PlayerContractDataContainer = containers::PlayerContractDataContainer;
    using PlayerContractExtendDataContainer = containers::PlayerContractExtendDataContainer;
    using PlayerContractTransferListingDataContainer = containers::PlayerContractTransferListingDataContainer;
    using PlayerStatDataContainer = containers::PlayerStatDataContainer;
    using PlayerRatingHistoryDataContainer = containers::PlayerRatingHistoryDataContainer;

    template <class T>
    using Callback = std::function<void(RequestStatus, T)>;
    using StatusCallback = std::function<void(RequestStatus)>;
    template <class T>
    using Selector = std::function<T(const PlayerResponse&)>;
    template <class T>
    using ConfigSelector = std::function<T(const PlayerConfigs&, const PlayerResponse&)>;

    static constexpr std::string_view FIELD_TAG = "RequestGetPlayerField";

    PlayerRequests() = delete;

    // ---- one field of a cached player ----

    // The selected field of the player's record with the read's status; a
    // failed read gives its status and T{}. A null or empty id answers 400
    // without starting a task.
    template <class T>
    static void RequestGetPlayerField(Id playerId, Selector<T> fieldSelector, Callback<T> callback);
    // The same with the player document at hand.
    template <class T>
    static void RequestGetPlayerField(Id playerId, ConfigSelector<T> fieldSelector, Callback<T> callback);

    static void RequestGetPlayerFirstName(Id playerId, Callback<std::optional<std::string>> callback);
    static void RequestGetPlayerLastName(Id playerId, Callback<std::optional<std::string>> callback);
    static void RequestGetPlayerNationality(Id playerId, Callback<Nationality> callback);
    // Whole percent, half to even.
    static void RequestGetPlayerMorale(Id playerId, Callback<std::int32_t> callback);
    static void RequestGetPlayerAge(Id playerId, Callback<std::int32_t> callback);
    static void RequestGetPlayerGamesPlayed(Id playerId, Callback<std::int32_t> callback);
    static void RequestGetPlayerJerseyNumber(Id playerId, Callback<std::int32_t> callback);
    static void RequestGetPlayerTeamGUID(Id playerId, Callback<std::optional<std::string>> callback);
    // The average rating to one decimal, half to even; 0 without games.
    static void RequestGetPlayerRating(Id playerId, Callback<float> callback);
    static void RequestGetPlayerGamePoints(Id playerId, Callback<std::int32_t> callback);
    static void RequestGetPlayerAverageSkill(Id playerId, Callback<AverageSkillDataContainer> callback);
    // In the order of the record's comforts.
    static void RequestGetPlayerPlayingPositions(Id playerId, Callback<std::vector<PlayingPosition>> callback);
    static void RequestGetPlayerSuboptimalPlayingPositions(Id playerId,
                                                           Callback<std::vector<PlayingPosition>> callback);

    // ---- the whole player, configuration, traits ----

    // Not validated: an empty id is refused by the map, which answers FAIL.
    static void RequestGetPlayer(Id playerGUID, Callback<PlayerDataContainer> callback);
    static void RequestGetConfigDefaultContractLengthSeasons(Callback<std::int32_t> callback);
    // At least 1. The id is not used.
    static void RequestGetConfigDefaultContractLengthDays(Id playerGUID, Callback<std::int32_t> callback);
    static void RequestGetConfigIndividualSkillRecommendThreshold(Callback<std::int32_t> callback);
    // Levels 0 and up, by level, then by type.
    static void RequestGetPlayerTraitDefinitions(Callback<std::vector<PlayerTraitDataContainer>> callback);
    // The first listed entry of the type, whatever its level; NotFound without one.
    static void RequestGetPlayerTraitDefinition(PlayerTraitType type, Callback<PlayerTraitDataContainer> callback);

    // ---- the squad of a team; the MyTeam forms answer 401 under "My" while signed out ----

    // In the order of the team's owned list; one container that cannot be
    // built empties the array. The list's status, then the conversions'.
    static void RequestGetAllPlayersInTeam(Id teamGUID, Callback<std::vector<PlayerDataContainer>> callback);
    static void RequestGetAllPlayersInMyTeam(Callback<std::vector<PlayerDataContainer>> callback);
    // The players of the team's signed loans, in loan order, repeats kept.
    static void RequestGetAllPlayersOnLoanFromTeam(Id teamGUID, Callback<std::vector<PlayerDataContainer>> callback);
    static void RequestGetAllPlayersOnLoanFromMyTeam(Callback<std::vector<PlayerDataContainer>> callback);
    static void RequestGetAllPlayersWithClaimableSpecialAbilityInTeam(Id teamGUID,
                                                                      Callback<std::vector<std::string>> callback);
    static void RequestGetAllPlayersWithClaimableSpecialAbilityInMyTeam(Callback<std::vector<std::string>> callback);
    static void RequestGetStatsAllPlayersInTeam(Id teamGUID, PlayerStatType type,
                                                Callback<std::vector<PlayerStatDataContainer>> callback);
    static void RequestGetStatsAllPlayersInMyTeam(PlayerStatType type,
                                                  Callback<std::vector<PlayerStatDataContainer>> callback);

    // ---- contract and match allowance ----

    // A configured renewal length the signed-in user can pay for (the cost
    // is not deducted here); the service's answer is stored unless it is
    // older than the cached record or a logout cleared the caches.
    static void RequestExtendContract(Id playerGUID, std::uint32_t extendSeasons, StatusCallback callback);
    static void RequestGetAddMatchesCost(Callback<std::int64_t> callback);
    // The top-up and the conversion store their answer only for a cached player.
    static void RequestAddMatches(Id playerGUID, StatusCallback callback);
    // On success the signed-in team's player list is also cleared.
    static void RequestConvertPlayer(Id playerGUID, StatusCallback callback);

    // ---- contract and statistics records, each builder's status in full ----

    static void RequestGetContract(Id playerGUID, Callback<PlayerContractDataContainer> callback);
    static void RequestGetContractExtend(Id playerGUID, Callback<PlayerContractExtendDataContainer> callback);
    static void RequestGetContractTransferListing(Id playerGUID,
                                                  Callback<PlayerContractTransferListingDataContainer> callback);
    static void RequestGetContractHistory(Id playerGUID, Callback<std::vector<PlayerContractDataContainer>> callback);
    static void RequestGetCurrentSeasonStats(Id playerGUID, Callback<PlayerStatDataContainer> callback);
    static void RequestGetLifetimeStats(Id playerGUID, Callback<PlayerStatDataContainer> callback);
    static void RequestGetStatsPlayer(Id playerGUID, PlayerStatType type, Callback<PlayerStatDataContainer> callback);
    static void RequestGetAllSeasonalStats(Id playerGUID, bool getOwnerNames,
                                           Callback<std::vector<PlayerStatDataContainer>> callback);
    static void RequestGetRatingHistory(Id playerGUID, Callback<PlayerRatingHistoryDataContainer> callback);

    // ---- the analysis, and readings over more than one field ----

    using PlayerPtr = std::shared_ptr<data::PlayerData>;
    using PlayerAnalysisDataContainer = containers::PlayerAnalysisDataContainer;
    using SkillMap = data::PlayerData::SkillMap;
    using StatusEffectDataContainer = containers::StatusEffectDataContainer;

    // The first member of the signed-in user's team, in the team's order,
    // whose analysis has progress, with the status of that member's read;
    // members whose read fails are passed over. 704 and none when no member
    // qualifies, 800 (with an error line) without the user's team.
    static platform::async::Task<std::pair<RequestStatus, PlayerPtr>> GetCurrentlyAnalysingPlayer();

    // 401 signed out; otherwise the team's search, unchanged.
    static void RequestGetPlayerGUIDWithAvailableFreeAnalysis(Callback<Id> callback);
    // Of the player under analysis; 704 when there is none.
    static void RequestGetCurrentlyAnalysingPlayerDevelopment(Callback<PlayerAnalysisDataContainer> callback);
    static void RequestGetCurrentlyAnalysingPlayerFirstName(Callback<Id> callback);
    static void RequestGetCurrentlyAnalysingPlayerLastName(Callback<Id> callback);

    // The player service's actions: each stores the player record it returns
    // (unless a logout cleared the caches since the call was sent) and
    // answers the call's status. Finishing sends nothing and answers 704
    // without a player under analysis.
    static void RequestStartAnalysis(Id playerGUID, StatusCallback callback);
    static void RequestClaimAnalysisProgress(Id playerGUID, StatusCallback callback);
    static void RequestFinishAnalysis(StatusCallback callback);
    static void RequestClaimSpecialAbility(Id playerGUID, std::int32_t slotIndex, StatusCallback callback);
    static void RequestFinishPlayingPositionRespec(Id playerGUID, StatusCallback callback);

    // The energy in whole percent, rounded half to even.
    static void RequestGetPlayerEnergy(Id playerId, Callback<std::int32_t> callback);
    static void RequestGetPlayerSkills(Id playerGUID, Callback<SkillMap> callback);
    // In the record's order; empty without any, also after a failed read.
    static void RequestGetPlayerStatusEffects(Id playerGUID, Callback<std::vector<StatusEffectDataContainer>> callback);
    static void RequestGetPlayerDevelopment(Id playerGUID, Callback<PlayerAnalysisDataContainer> callback);
    // The jersey of the owner's team; a player without owner shows the
    // signed-in user's.
    static void RequestGetTeamJerseyOfPlayer(Id playerGUID, Callback<team::containers::TeamJerseyDataContainer> callback);
    static void RequestGetIsAcademyPlayer(Id playerGUID, Callback<bool> callback);

    // ---- recommended training ----

    using PlayerTrainingPrioritiesDataContainer = containers::PlayerTrainingPrioritiesDataContainer;
    using PlayerAndSkillsDataContainer = containers::PlayerAndSkillsDataContainer;
    using TrainingCardDataContainer = inventory::TrainingCardDataContainer;
    using RecommendationConfigs = facilities::RecommendedPlayersTraining::Configs;
    using CardConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::TranslationMapDataResult>,
                                                 std::shared_ptr<const ::Config::PlayerConfig>,
                                                 std::shared_ptr<const ::Config::LeagueConfig>,
                                                 std::shared_ptr<const ::Config::ClientConfig>>;
    using SelectionConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::ClientConfig>,
                                                      std::shared_ptr<const ::Config::PlayerConfig>>;
    // (index in the containers, skills to gain, potential left).
    using SkillsToGainEntry = std::tuple<std::int32_t, std::int32_t, std::int32_t>;
    using SkillsToGainRanking =
        std::tuple<RequestStatus, std::vector<PlayerAndSkillsDataContainer>, std::vector<SkillsToGainEntry>,
                   std::vector<std::string>>;

    // The team's players in the four training groups of the club's ranking;
    // a failed step gives its code and empty groups.
    static void RequestGetRecommendedTrainingAllPlayersInTeam(Id teamGUID,
                                                              Callback<PlayerTrainingPrioritiesDataContainer> callback);
    static void RequestGetRecommendedTrainingAllPlayersInMyTeam(Callback<PlayerTrainingPrioritiesDataContainer> callback);
    // The selection's status and card as they are.
    static void RequestGetRecommendedTrainingCardForPlayer(Id playerGUID, Callback<TrainingCardDataContainer> callback);

    // The user's owned training cards less those assigned to a pending
    // training, selected for the player's skills and GOOD positions; the
    // first failing read's status and the empty card.
    static platform::async::Task<std::pair<RequestStatus, TrainingCardDataContainer>>
    SelectRecommendedTrainingCardForPlayer(CardConfigs config, std::string playerId);
    // The skills by the first of `orderedPlayingPositions` whose role the
    // skill matters to, then the larger gap to the known maximum (the
    // recommend threshold for an unknown one), then the lower value, ties in
    // map order; the first card (in list order) of the first skill below its
    // maximum that has one. DEFAULT and BASIC cards are not offered. 704 and
    // the empty card when none fits.
    static std::pair<RequestStatus, TrainingCardDataContainer> SelectRecommendedTrainingCardForPlayer(
        const SelectionConfigs& config, const std::vector<TrainingCardDataContainer>& trainingCards,
        const SkillMap& skillMap, const std::vector<PlayingPosition>& orderedPlayingPositions);

    // The team's players, for each (in that order) the gaps to known maxima
    // of its position's relevant skills that owned skill cards train, each
    // counted when at least the recommend threshold, and its potential left;
    // who trained individually this cycle. The first failure's status and
    // empty values.
    static platform::async::Task<SkillsToGainRanking> GetRecommendedTrainingAllPlayersInTeam(RecommendationConfigs config,
                                                                                             std::string teamGUID);
    // More skills to gain first, then more potential left; not stable.
    static void SortRecommendedTrainingsBySkillsToGain(std::vector<SkillsToGainEntry>& sortedPlayers);

private:
    template <class T>
    struct Field;
};

// ---- the generic field request ----

template <class T>
struct PlayerRequests::Field {
    using Response = std::shared_ptr<PlayerResponse>;

    // The body: a coroutine whose state lives in its parameters.
    static platform::async::Task<> Read(Callback<T> callback, std::string playerId, Selector<T> selector) {
        const std::shared_ptr<data::PlayerData> record = data::PlayerManager::Players()->GetOrCreate(playerId);
        platform::async::Task<std::pair<RequestStatus, T>> reading =
            record->GetResponseFieldAsync([selector](const Response& response) -> T {
                if (!response) throw platform::errors::MakeArgumentNullError("response");
                return selector(*response);
            });
        std::pair<RequestStatus, T> result = co_await reading;
        callbacks::CallbackQueue::Enqueue(callback, FIELD_TAG, std::move(result));
    }
};

template <class T>
void PlayerRequests::RequestGetPlayerField(Id playerId, Selector<T> fieldSelector, Callback<T> callback) {
    if (!callbacks::Validator::ValidIdentifier(playerId, callback, network::core::status::RequestStatusCode::HttpBadRequest,
                                               FIELD_TAG)) {
        return;
    }
    auto body = [callback, id = std::move(*playerId), selector = std::move(fieldSelector)] {
        return Field<T>::Read(callback, id, selector);
    };
    (void)runner::TrackedTask::Run(std::move(callback), std::move(body), false, {}, std::string(FIELD_TAG));
}

template <class T>
void PlayerRequests::RequestGetPlayerField(Id playerId, ConfigSelector<T> fieldSelector, Callback<T> callback) {
    if (!callbacks::Validator::ValidIdentifier(playerId, callback, network::core::status::RequestStatusCode::HttpBadRequest,
                                               FIELD_TAG)) {
        return;
    }
    auto body = [callback, id = std::move(*playerId), selector = std::move(fieldSelector)](const PlayerConfigs& config) {
        return Field<T>::Read(callback, id,
                              Selector<T>([selector, config](const PlayerResponse& response) { return selector(config, response); }));
    };
    (void)runner::TrackedTask::Run(std::move(callback),
                                   network::core::requests::RequestFactory::Swizzle::Create(::Config::PlayerConfig::Request()),
                                   std::move(body), false, {}, std::string(FIELD_TAG));
}

}  // namespace client_data::player::requests
