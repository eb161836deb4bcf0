#pragma once
// RecommendedPlayersTraining: one team's players ranked for individual
// training, and the signed-in user's skill training cards grouped by skill.
// Built once by GetRecommendedTrainingsInTeam for the one request that asked
// for it; it holds no lock and is not shared between threads.
//
// - recommendedPlayerTrainings: by expected development, ascending; equal
//   sums are all kept, a later player before the earlier ones, so walking
//   from the end gives the higher sum first and, among equal sums, the
//   earlier player first. Players with every skill at its maximum are left
//   out.
// - trainingCardIdsBySkillType: the owned cards of each skill in inventory
//   order; DEFAULT and BASIC cards are never in it. Every player's record
//   shares it, so a card taken through one is gone for all.
// - A main position without skill weights, or a developable skill without a
//   weight there, raises KeyNotFoundError: there is no fallback weight.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/inventory/cache/card_data.h"
#include "client_data/player/containers/development_data_container.h"
#include "client_data/player/containers/player_data_container.h"
#include "client_data/player/data/player_data.h"
#include "common/swizzle/swizzle.h"
#include "network/config/club/club_document.h"
#include "network/config/league/league_document.h"
#include "network/config/platform/client_document.h"
#include "network/config/player/player_document.h"
#include "network/core/enums/player.h"
#include "network/core/status/request_status.h"
#include "platform/async/task.h"

namespace Config {
class TranslationMapDataResult;
}

namespace client_data::facilities {

class RecommendedPlayersTraining {
public:
    using RequestStatus = network::core::status::RequestStatus;
    using SkillType = ::Enum::Services::Player::SkillType;
    using PlayerDocument = std::shared_ptr<const ::Config::PlayerConfig>;
    using ClientDocument = std::shared_ptr<const ::Config::ClientConfig>;
    using Configs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::TranslationMapDataResult>, PlayerDocument,
                                             std::shared_ptr<const ::Config::LeagueConfig>, ClientDocument,
                                             std::shared_ptr<const ::Config::ClubConfig>>;
    using Card = std::shared_ptr<inventory::CardData>;
    using CardMap = std::map<SkillType, std::vector<Card>>;
    using SharedCardMap = std::shared_ptr<CardMap>;
    using PlayerPtr = std::shared_ptr<player::data::PlayerData>;
    // Whether to rank the player; a failure ends the whole computation.
    using PlayerSelector = std::function<platform::async::Task<std::pair<RequestStatus, bool>>(const PlayerPtr&)>;

    class RecommendedPlayerTraining {
    public:
        static constexpr double UNKNOWN_POTENTIAL_CALCULATED_REMAINING_DEVELOPMENT = 1.0;

        // Per skill not at its maximum, in the skill map's order: the known
        // maximum (or 1 when not analysed) times the skill's weight at the
        // player's main position.
        RecommendedPlayerTraining(const common::swizzle::Swizzle<PlayerDocument>& config, bool hasTrainedToday,
                                  player::containers::PlayerAndSkillsDataContainer playerAndSkills,
                                  SharedCardMap trainingCardsBySkillTypeRef);

        // The first card of the first developable skill that has one; with
        // `pop` it leaves the shared map. None when no skill has a card left.
        Card GetTrainingCard(bool pop);
        // Whether the map holds a list, even an emptied one, for a developable skill.
        bool HasTrainingCard() const;
        bool CanTrain() const { return !hasTrainedToday && HasTrainingCard(); }

        bool hasTrainedToday = false;
        double expectedDevelopmentSum = 0;
        std::vector<std::pair<SkillType, double>> expectedDevelopmentPerSkillType;
        player::containers::PlayerAndSkillsDataContainer playerAndSkills;
        SharedCardMap trainingCardsBySkillTypeRef;
    };

    using Ranking = std::multimap<double, RecommendedPlayerTraining>;

    RecommendedPlayersTraining(Ranking ranking, SharedCardMap cards)
        : recommendedPlayerTrainings(std::move(ranking)), trainingCardIdsBySkillType(std::move(cards)) {}

    // The team `teamId`'s ranking: its club's training facility (for who
    // trained today), the signed-in user's cards, the team's players (those
    // the selector keeps, asked one after another), their records built at
    // once. The first failing step's status and none.
    static platform::async::Task<std::pair<RequestStatus, std::shared_ptr<RecommendedPlayersTraining>>>
    GetRecommendedTrainingsInTeam(Configs config, std::string teamId, PlayerSelector selector = {});

    // Unavailable first (trained today or without a card, by achieved skill),
    // then the best by achieved skill and the developing by expected
    // development among those with a card, up to the configured amounts, and
    // the rest; every ranked player in exactly one list. The ranking stays.
    player::containers::PlayerTrainingPrioritiesDataContainer CreateTrainingPrioritiesDataContainer(
        const common::swizzle::Swizzle<ClientDocument>& config) const;

    Ranking recommendedPlayerTrainings;
    SharedCardMap trainingCardIdsBySkillType;

private:
    static platform::async::Task<std::pair<RequestStatus, SharedCardMap>> GetTrainingCardsBySkillTypeAsync();
};

}  // namespace client_data::facilities
