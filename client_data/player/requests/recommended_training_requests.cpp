// The recommended-training requests of PlayerRequests: the team's training
// groups from the club's ranking, the owned card that fits one player best,
// and the ranking by skills to gain.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/request_utils.h"
#include "client_data/callbacks/validator.h"
#include "client_data/club/club_manager.h"
#include "client_data/facilities/training/training_operations.h"
#include "client_data/facilities/training_records/training_records.h"
#include "client_data/inventory/cache/inventory_manager.h"
#include "client_data/player/data/player_manager.h"
#include "client_data/player/requests/player_requests.h"
#include "client_data/runner/request_run.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/translation/translation_manager.h"
#include "common/extensions/saturating.h"
#include "network/config/platform/client.h"
#include "network/core/requests/request_factory.h"
#include "network/core/status/request_status_code.h"
#include "network/message_rules/inventory_item/inventory_item_extensions.h"
#include "network/message_rules/player/player_response_extensions.h"
#include "network/rules/positions/player_utils.h"
#include "network/rules/skill/player_utils.h"
#include "platform/errors/need.h"

namespace client_data::player::requests {

namespace {

using callbacks::CallbackQueue;
using callbacks::RequestUtils;
using callbacks::Validator;
using data::PlayerData;
using data::PlayerManager;
using facilities::AssignedTrainingDataContainer;
using facilities::RecommendedPlayersTraining;
using inventory::InventoryManager;
using network::core::requests::RequestFactory;
using network::core::status::RequestStatusCode;
using platform::async::Task;
using platform::errors::Need;
using R = PlayerRequests;
using RequestStatus = R::RequestStatus;
using Card = R::TrainingCardDataContainer;
using Priorities = R::PlayerTrainingPrioritiesDataContainer;
using SkillType = ::Enum::Services::Player::SkillType;
using Selection = std::pair<RequestStatus, Card>;
namespace PlayerUtils = network::rules::PlayerUtils;

// The runner and the queued answer both use this tag, and callers that wait by tag spell the same
// string, so a rename has to reach them too.
constexpr std::string_view RECOMMENDED_IN_TEAM = "RequestGetRecommendedTrainingAllPlayersInTeam";
constexpr std::string_view RECOMMENDED_CARD = "RequestGetRecommendedTrainingCardForPlayer";

auto TrainingTranslation() { return translation::TranslationManager::Translation().Get(); }
// The order here fixes what Value1 to Value5 mean later: translation, player, league, client and
// club configuration. The bodies read the client configuration as Value4 and the club
// configuration as Value5, so a reordering has to be carried through all of them.
auto RecommendationSettings() {
    return RequestFactory::Swizzle::Create(TrainingTranslation(), ::Config::PlayerConfig::Request(),
                                           ::Config::LeagueConfig::Request(), ::Config::ClientConfig::Request(),
                                           ::Config::ClubConfig::Request());
}
// The same order without the club configuration, which the card selection does not read; the
// client configuration therefore stays Value4 in both sets.
auto CardSettings() {
    return RequestFactory::Swizzle::Create(TrainingTranslation(), ::Config::PlayerConfig::Request(),
                                           ::Config::LeagueConfig::Request(), ::Config::ClientConfig::Request());
}

// Returns a reference into the client document, not a copy, so it holds only while that document
// is alive. Both callers read the one number they need within the same expression.
const ::Config::ClientTrainingValues& TrainingValues(const std::shared_ptr<const ::Config::ClientConfig>& client) {
    return Need(Need(client, "ClientConfig").Training, "Training");
}

// Skill cards only: DEFAULT and BASIC train no one skill.
bool TrainsASkill(inventory::TrainingCardType type) { return static_cast<std::int32_t>(type) >= 2; }

// Parameters are taken by value because the coroutine frame outlives the call: a reference could
// dangle once the first co_await suspends. The configuration is passed on without a move, since
// its client part is needed again for the answer.
Task<> RecommendedInTeam(R::Callback<Priorities> callback, R::RecommendationConfigs config, std::string teamGUID) {
    Task<std::pair<RequestStatus, std::shared_ptr<RecommendedPlayersTraining>>> ranking =
        RecommendedPlayersTraining::GetRecommendedTrainingsInTeam(config, std::move(teamGUID));
    const std::pair<RequestStatus, std::shared_ptr<RecommendedPlayersTraining>> ranked = co_await ranking;
    // On a failed status the coroutine ends here, before the result pointer is dereferenced.
    // Validate gets the callback and the tag because nothing below will answer in that case.
    if (!Validator::Validate(ranked.first, callback, RECOMMENDED_IN_TEAM)) co_return;
    // The groups are built only after the ranking has succeeded, and the client configuration is
    // the single setting this last step takes.
    CallbackQueue::Enqueue(callback, RECOMMENDED_IN_TEAM, ranked.first,
                           ranked.second->CreateTrainingPrioritiesDataContainer(
                               common::swizzle::Swizzle<std::shared_ptr<const ::Config::ClientConfig>>(config.Value4())));
}

// Needs no Validate step: the selection returns an empty card along with a failed status, so
// success and failure leave through the same Enqueue.
Task<> RecommendedCard(R::Callback<Card> callback, R::CardConfigs config, std::string playerGUID) {
    Task<Selection> selecting = R::SelectRecommendedTrainingCardForPlayer(std::move(config), std::move(playerGUID));
    Selection selected = co_await selecting;
    CallbackQueue::Enqueue(callback, RECOMMENDED_CARD, std::move(selected.first), std::move(selected.second));
}

}  // namespace

// ---- the requests ----

void R::RequestGetRecommendedTrainingAllPlayersInTeam(Id teamGUID, Callback<PlayerTrainingPrioritiesDataContainer> callback) {
    // The body keeps its own copies of the callback and the id because it runs after the settings
    // have loaded, when this call may be long over. An absent id is passed on as an empty string.
    auto body = [callback, teamGUID](const RecommendationConfigs& config) {
        return RecommendedInTeam(callback, config, teamGUID.value_or(std::string()));
    };
    // The callback may be moved here only because the body has already copied it; with the two
    // steps swapped, the body would hold a moved-from callback.
    runner::RunRequest(std::move(callback), RECOMMENDED_IN_TEAM, RecommendationSettings(), std::move(body));
}

void R::RequestGetRecommendedTrainingAllPlayersInMyTeam(Callback<PlayerTrainingPrioritiesDataContainer> callback) {
    // Resolves the own id first and then goes through the public team request, so the answer
    // carries that request's tag. If nobody is signed in, the chain ends before the lambda and the
    // answer comes under the tag "My" with 401.
    RequestUtils::My([](std::string id, Callback<PlayerTrainingPrioritiesDataContainer> answer) {
        RequestGetRecommendedTrainingAllPlayersInTeam(std::move(id), std::move(answer));
    }, std::move(callback));
}

void R::RequestGetRecommendedTrainingCardForPlayer(Id playerGUID, Callback<TrainingCardDataContainer> callback) {
    // Works like the team request: copies for the later run, and an empty string for an absent id.
    auto body = [callback, playerGUID](const CardConfigs& config) {
        return RecommendedCard(callback, config, playerGUID.value_or(std::string()));
    };
    runner::RunRequest(std::move(callback), RECOMMENDED_CARD, CardSettings(), std::move(body));
}

// ---- the card for one player ----

Task<std::pair<RequestStatus, Card>> R::SelectRecommendedTrainingCardForPlayer(CardConfigs config, std::string playerId) {
    // Three reads follow one after the other: skills, positions, cards. The first that fails ends
    // the selection with its own status and an empty card, so the later reads are not started.
    const PlayerPtr player = PlayerManager::Players()->GetOrCreate(playerId);
    Task<std::pair<RequestStatus, SkillMap>> skillReading =
        player->GetSkills(PlayerData::SkillConfigs(config.Value1(), config.Value2()));
    const std::pair<RequestStatus, SkillMap> skills = co_await skillReading;
    if (skills.first.IsFail()) co_return Selection(skills.first, Card());

    const PlayerConfigs playerConfig(config.Value2());
    // Asks only for positions played at comfort level GOOD or as that level is applied by the
    // extension. Their order matters afterwards, because the index in this list becomes the rank
    // of a skill.
    Task<std::pair<RequestStatus, std::vector<PlayingPosition>>> positionReading =
        player->GetResponseFieldAsync([playerConfig](const auto& response) {
            Need(response, "PlayerResponse");
            return ::Message::Services::Player::PlayerResponseExtensions::GetPlayingPositions(
                response, playerConfig, ::Enum::Services::Player::ComfortLevel::GOOD);
        });
    const std::pair<RequestStatus, std::vector<PlayingPosition>> positions = co_await positionReading;
    if (positions.first.IsFail()) co_return Selection(positions.first, Card());

    // The reading lambda captures this shared pointer by value, which keeps the inventory alive
    // while the cards are being fetched.
    const std::shared_ptr<InventoryManager> inventory = InventoryManager::MyInventory();
    Need(inventory, "MyInventory");
    Task<std::pair<RequestStatus, std::vector<Card>>> cardReading = InventoryManager::GetCardDataContainers<Card>(
        containers::PlayerConfigs(config.Value1(), config.Value2()), [inventory] { return inventory->GetTrainingCards(); });
    // Not const like the other results, because the planned cards are erased from this list below.
    std::pair<RequestStatus, std::vector<Card>> cards = co_await cardReading;
    if (cards.first.IsFail()) co_return Selection(cards.first, Card());

    // Never one already planned; the shared list itself stays as it is.
    AssignedTrainingDataContainer::LockedAction([&cards](const AssignedTrainingDataContainer::List& assigned) {
        // Cards are matched by GUID, not by type, so a second card of the same type stays
        // available. The lambda only compares and never suspends, which means the lock is not held
        // across a co_await.
        std::erase_if(cards.second, [&assigned](const Card& card) {
            return std::any_of(assigned.begin(), assigned.end(),
                               [&card](const auto& entry) { return entry.Card().GUID() == card.GUID(); });
        });
    });
    // SelectionConfigs takes the client configuration first and the player configuration second,
    // the reverse of their order in CardConfigs.
    co_return SelectRecommendedTrainingCardForPlayer(SelectionConfigs(config.Value4(), config.Value2()), cards.second,
                                                     skills.second, positions.second);
}

// Works on its arguments alone, without reads or locks. It ranks every skill first and looks at
// the cards afterwards, so the order of the cards matters only between cards for the same skill.
std::pair<RequestStatus, Card> R::SelectRecommendedTrainingCardForPlayer(
    const SelectionConfigs& config, const std::vector<TrainingCardDataContainer>& trainingCards, const SkillMap& skillMap,
    const std::vector<PlayingPosition>& orderedPlayingPositions) {
    const float threshold = static_cast<float>(TrainingValues(config.Value1()).IndividualSkillRecommendThreshold);
    const ::Config::PlayerConfig& player = Need(config.Value2(), "PlayerConfig");

    struct Ranked {
        // Points into the caller's skill map, which outlives this call; the entries must not be
        // kept any longer than that.
        const containers::SkillDataContainer* skill;
        // Index of the first listed position that needs the skill; smaller is better.
        std::int32_t positionRank;
        // Points still to gain, or the threshold where the maximum is not known.
        float gap;
    };
    std::vector<Ranked> ranked;
    // A null map leaves the ranking empty, and the result is then NotFound just as for a player
    // whose skills have no card.
    if (skillMap) {
        for (const auto& [type, skill] : *skillMap) {
            const std::vector<::Enum::Services::Player::Role> roles = PlayerUtils::GetRelevantRoles(type, player);
            // The largest value puts a skill that none of the positions needs behind the others
            // without dropping it. With no positions at all, every skill gets this rank and only
            // gap and value decide.
            std::int32_t rank = std::numeric_limits<std::int32_t>::max();
            for (std::size_t i = 0; i < orderedPlayingPositions.size(); ++i) {
                // The first match ends the search, so the earliest position counts. For a centre
                // back who also plays centre forward, DRIBBLING gets rank 0 and SPEED rank 1, and
                // DRIBBLING wins even with a gap of 1 against 50.
                if (std::find(roles.begin(), roles.end(), PlayerUtils::ToRole(orderedPlayingPositions[i])) != roles.end()) {
                    rank = static_cast<std::int32_t>(i);
                    break;
                }
            }
            // A skill without a known maximum is treated as if it had exactly the threshold to
            // gain. With a threshold of 5 it ranks above an analysed gap of 4 and below one of 6.
            // The threshold filters nothing here.
            const float gap =
                skill.Analysed() ? static_cast<float>(skill.AnalysedPotential()) - skill.FloatValue() : threshold;
            ranked.push_back({&skill, rank, gap});
        }
    }
    // Order: better position rank, then larger gap, then lower current value. Skills equal in all
    // three keep the order of the map, which is why the sort is stable.
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.positionRank != b.positionRank) return a.positionRank < b.positionRank;
        if (a.gap != b.gap) return a.gap > b.gap;
        return a.skill->FloatValue() < b.skill->FloatValue();
    });

    for (const Ranked& entry : ranked) {
        // A skill at its maximum is passed over even if a card for it is owned, and the search
        // goes on with the next skill.
        if (entry.skill->AtMaximum()) continue;
        // The type test has to come first: it keeps DEFAULT and BASIC cards away from ToSkillType,
        // so a general card can never pass as the card for one skill. Among several fitting cards
        // the earliest in the list is taken.
        const auto card = std::find_if(trainingCards.begin(), trainingCards.end(), [&entry](const Card& candidate) {
            return TrainsASkill(candidate.GetTrainingCardType()) &&
                   ::Config::InventoryItemExtensions::ToSkillType(candidate.GetTrainingCardType()) ==
                       entry.skill->GetSkillType();
        });
        if (card != trainingCards.end()) return Selection(RequestStatus::SUCCESS, *card);
    }
    // Reached when each skill is at its maximum or has no card; the caller gets an empty card with
    // the status.
    return Selection(RequestStatus::FromCode(RequestStatusCode::NotFound), Card());
}

// ---- the ranking by skills to gain ----

Task<R::SkillsToGainRanking> R::GetRecommendedTrainingAllPlayersInTeam(RecommendationConfigs config, std::string teamGUID) {
    // Every early end returns the status with three empty lists, so callers never see a half-built
    // ranking.
    const auto failed = [](RequestStatus status) { return SkillsToGainRanking(std::move(status), {}, {}, {}); };
    // Team and club are looked up under the same GUID.
    const auto team = team::data::TeamManager::Teams()->GetOrCreate(teamGUID);
    const auto club = club::ClubManager::Clubs()->GetOrCreate(teamGUID);
    const std::shared_ptr<InventoryManager> inventory = InventoryManager::MyInventory();

    Task<data::OwnedPlayerData::ItemsResult> listing = team->Players()->GetItemsAsync(true, true);
    // The status is not checked yet. It is added to those of the next two reads, so a failed
    // listing still lets them run, with an empty player list if there was none.
    const data::OwnedPlayerData::ItemsResult listed = co_await listing;
    std::vector<PlayerPtr> players;
    if (listed.second) players.assign(listed.second->begin(), listed.second->end());
    Task<std::pair<RequestStatus, club::ClubData::TrainingFacility>> facilityReading = club->GetTrainingFacility();
    const std::pair<RequestStatus, club::ClubData::TrainingFacility> facility = co_await facilityReading;
    const containers::PlayerContainerConfigs containerConfig(config.Value1(), config.Value2(), config.Value3());
    // The span and the captured reference both point at locals of this coroutine. They stay valid
    // because the frame lives on until the conversion has been awaited.
    Task<std::pair<RequestStatus, std::vector<PlayerAndSkillsDataContainer>>> converting =
        PlayerData::GetValuesParallelAsync(std::span<const PlayerPtr>(players), [&containerConfig](const PlayerPtr& player) {
            return player->GetPlayerAndSkillsDataContainerAsync(containerConfig);
        });
    std::pair<RequestStatus, std::vector<PlayerAndSkillsDataContainer>> converted = co_await converting;
    // One check covers the listing, the facility and the conversion together.
    RequestStatus status = listed.first + facility.first + converted.first;
    if (status.IsFail()) co_return failed(std::move(status));

    // The inventory was fetched before the first co_await but is checked only now, so a failure of
    // the earlier reads is answered first.
    Need(inventory, "MyInventory");
    Task<std::pair<RequestStatus, InventoryManager::CardList>> cardReading = inventory->GetTrainingCards();
    const std::pair<RequestStatus, InventoryManager::CardList> cards = co_await cardReading;
    if (cards.first.IsFail()) co_return failed(cards.first);
    status = status + cards.first;
    // Holds only skills with at least one owned card, since an entry appears with its first
    // increment. Unlike the card selection, this count does not leave out cards that are already
    // planned.
    std::map<SkillType, std::int32_t> trainingCardAmounts;
    for (const auto& card : cards.second) {
        Task<std::pair<RequestStatus, inventory::TrainingCardType>> typing = card->GetTrainingCardTypeAsync();
        const std::pair<RequestStatus, inventory::TrainingCardType> type = co_await typing;
        // One card whose type cannot be read ends the whole ranking.
        if (type.first.IsFail()) co_return failed(type.first);
        if (TrainsASkill(type.second)) ++trainingCardAmounts[::Config::InventoryItemExtensions::ToSkillType(type.second)];
    }

    const ::Config::PlayerConfig& playerConfig = Need(config.Value2(), "PlayerConfig");
    // Kept in 64 bits so that a threshold above the signed 32-bit range stays a large positive
    // number and simply cannot be reached.
    const auto threshold = static_cast<std::int64_t>(TrainingValues(config.Value4()).IndividualSkillRecommendThreshold);
    // Remembers the relevant skills per main position, so a squad with five players in one
    // position works them out once.
    std::map<PlayingPosition, std::vector<SkillType>> playerRoleImportantSkills;
    std::vector<SkillsToGainEntry> sortedPlayers;
    sortedPlayers.reserve(converted.second.size());
    for (std::size_t i = 0; i < converted.second.size(); ++i) {
        const PlayerAndSkillsDataContainer& container = converted.second[i];
        const PlayingPosition position = container.Player().MainPlayingPosition();
        auto important = playerRoleImportantSkills.find(position);
        if (important == playerRoleImportantSkills.end()) {
            important = playerRoleImportantSkills.emplace(position, PlayerUtils::GetRelevantSkills(position, playerConfig)).first;
        }
        // Summed in 64 bits and narrowed only at the end, so the sum cannot overflow on the way.
        std::int64_t skillsToGain = 0;
        for (const SkillType type : important->second) {
            // A player without a skill map gains 0 but still gets an entry in the ranking.
            if (!container.Skills()) break;
            const auto skill = container.Skills()->find(type);
            if (skill == container.Skills()->end()) continue;
            // Unanalysed skills count nothing here, whereas the card selection gives them the
            // threshold as their gap.
            if (!skill->second.Analysed() || skill->second.AtMaximum()) continue;
            const auto amount = trainingCardAmounts.find(type);
            if (amount == trainingCardAmounts.end() || amount->second == 0) continue;
            const std::int64_t gap =
                static_cast<std::int64_t>(skill->second.AnalysedPotential()) - static_cast<std::int64_t>(skill->second.Value());
            // A gap that reaches the threshold counts in full, not just the part above it. With a
            // threshold of 5 and cards for both skills, gaps of 10 and 2 add up to 10, and a gap
            // of exactly 5 adds 5.
            if (gap >= threshold) skillsToGain += gap;
        }
        // Taken from the lower end of the potential range; it breaks ties between players with the
        // same skills to gain.
        const std::int32_t potentialDiff = container.Player().PotentialSkill().Min().Potential() -
                                           container.Player().AverageSkill().AchievedSkill();
        // The index ties the entry to its container, so the entries can be reordered later while
        // the containers stay in place.
        sortedPlayers.emplace_back(static_cast<std::int32_t>(i), common::extensions::SaturateCast<std::int32_t>(skillsToGain),
                                   potentialDiff);
    }
    std::vector<std::string> trainedPlayersToday = facilities::TrainingRequests::GetIndividualPlayersGUIDsTrainedToday(
        facilities::TrainingClubConfigs(config.Value5()), facility.second);
    // Despite its name, sortedPlayers is still in the order of the containers here;
    // SortRecommendedTrainingsBySkillsToGain has to be called separately to rank it.
    co_return SkillsToGainRanking(std::move(status), std::move(converted.second), std::move(sortedPlayers),
                                  std::move(trainedPlayersToday));
}

// Sorts in place, larger skills to gain first and then larger potential difference. The index is
// not compared and std::sort is not stable, so the order of entries equal in both numbers is
// unspecified.
void R::SortRecommendedTrainingsBySkillsToGain(std::vector<SkillsToGainEntry>& sortedPlayers) {
    std::sort(sortedPlayers.begin(), sortedPlayers.end(), [](const SkillsToGainEntry& a, const SkillsToGainEntry& b) {
        if (std::get<1>(a) != std::get<1>(b)) return std::get<1>(a) > std::get<1>(b);
        return std::get<2>(a) > std::get<2>(b);
    });
}

}  // namespace client_data::player::requests
