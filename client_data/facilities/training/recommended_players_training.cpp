/*
 * Turns a team's players and the signed-in user's skill cards into a ranking by expected
 * development, and then splits that ranking into four lists for the training screen. The
 * asynchronous part reads the facility, the cards and the players in turn and stops at the first
 * failing status, so a ranking exists only when every read succeeded. The records in the ranking
 * point at one shared card map, which means that popping a card through one record changes what
 * the others find. The split works on pointers into the finished ranking and moves them from list
 * to list, leaving the ranking itself unchanged.
 */
#include "client_data/facilities/training/recommended_players_training.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "client_data/club/club_manager.h"
#include "client_data/facilities/training/training_operations.h"
#include "client_data/inventory/cache/inventory_manager.h"
#include "client_data/team/data/team_manager.h"
#include "network/config/platform/client.h"
#include "network/config/player/skills.h"
#include "network/message_rules/inventory_item/inventory_item_extensions.h"
#include "platform/errors/errors.h"
#include "platform/errors/need.h"

namespace client_data::facilities {

namespace {

using platform::async::Task;
using platform::errors::Need;
using RPT = RecommendedPlayersTraining;
using Entry = RPT::RecommendedPlayerTraining;
using RequestStatus = RPT::RequestStatus;
using player::containers::PlayerAndSkillsDataContainer;
using player::containers::PlayerDataContainer;
using Result = std::pair<RequestStatus, std::shared_ptr<RPT>>;

std::string Number(std::int32_t value) { return std::to_string(value); }

// The weight of `skill` at `position`: the first entry of each, no fallback.
std::int32_t WeightOf(const RPT::PlayerDocument& document, ::Enum::Services::Player::PlayingPosition position,
                      RPT::SkillType skill) {
    const auto& skills = Need(Need(document, "PlayerConfig").Skills, "Skills");
    const auto& table = Need(skills.SkillWeights, "SkillWeights");
    // Null entries in the configured list are passed over by the `entry &&` test, here and in the
    // weight search below.
    const auto weights = std::find_if(table.begin(), table.end(),
                                      [position](const auto& entry) { return entry && entry->Position == position; });
    if (weights == table.end()) {
        throw platform::errors::KeyNotFoundError("No skill weights for position " + Number(static_cast<std::int32_t>(position)));
    }
    const auto& list = Need((*weights)->Weights, "Weights");
    const auto weight =
        std::find_if(list.begin(), list.end(), [skill](const auto& entry) { return entry && entry->Skill == skill; });
    if (weight == list.end()) {
        throw platform::errors::KeyNotFoundError("No weight for skill " + Number(static_cast<std::int32_t>(skill)) +
                                                 " at position " + Number(static_cast<std::int32_t>(position)));
    }
    return (*weight)->Weight;
}

using Working = std::vector<const Entry*>;
using Key = double (*)(const Entry*);
using Filter = bool (*)(const Entry*);

double AchievedSkill(const Entry* entry) {
    return entry->playerAndSkills.Player().AverageSkill().AchievedSkill();
}
double ExpectedDevelopment(const Entry* entry) { return entry->expectedDevelopmentSum; }
// The exact opposite of CanTrain(). Once these entries are taken out of the working list, each one
// left has a card list and has not trained today.
bool Unavailable(const Entry* entry) { return entry->hasTrainedToday || !entry->HasTrainingCard(); }
bool WithCard(const Entry* entry) { return entry->HasTrainingCard(); }

// The comparison must stay strict: with `>=` two equal keys would each come before the other,
// which std::sort does not allow. std::sort is not stable, so entries with equal keys may change
// places.
void SortHighestFirst(Working& list, Key key) {
    std::sort(list.begin(), list.end(), [key](const Entry* a, const Entry* b) { return key(a) > key(b); });
}

// Takes up to `count` entries passing `filter` from the working list, after
// sorting it by `before` when given; the taken ones sorted by `after`.
Working ExtractSortedSubset(std::size_t count, Key before, Key after, Filter filter, Working& working) {
    Working result;
    // Returns before the sort, so an amount of 0 leaves the working list in the order it had. That
    // order shows in the remaining players.
    if (count == 0) return result;
    // The smaller of the two numbers keeps a configured amount far above the squad size from
    // reserving memory for it.
    result.reserve(std::min(count, working.size()));
    if (before) SortHighestFirst(working, before);
    for (auto it = working.begin(); it != working.end() && result.size() < count;) {
        if (filter && !filter(*it)) {
            ++it;
            continue;
        }
        result.push_back(*it);
        // erase() closes the gap and returns the following entry, so the iterator is not advanced
        // here. The entries left behind keep their order among themselves.
        it = working.erase(it);
    }
    if (after) SortHighestFirst(result, after);
    return result;
}

// Builds a list for the container even when there are no entries, so an empty group is an empty
// vector and not a null pointer.
player::containers::PlayerTrainingPrioritiesDataContainer::Players PlayersOf(const Working& entries) {
    auto players = std::make_shared<std::vector<PlayerDataContainer>>();
    players->reserve(entries.size());
    for (const Entry* entry : entries) players->push_back(entry->playerAndSkills.Player());
    return players;
}

}  // namespace

// ---- one player ----

RPT::RecommendedPlayerTraining::RecommendedPlayerTraining(const common::swizzle::Swizzle<PlayerDocument>& config,
                                                          bool trainedToday, PlayerAndSkillsDataContainer player,
                                                          SharedCardMap cards)
    : hasTrainedToday(trainedToday),
      playerAndSkills(std::move(player)),
      trainingCardsBySkillTypeRef(std::move(cards)) {
    // Read from the member, because the constructor parameter has already been moved from.
    const auto position = playerAndSkills.Player().MainPlayingPosition();
    // Without skills the record keeps a sum of 0 and an empty skill list, and
    // GetRecommendedTrainingsInTeam then leaves the player out.
    if (!playerAndSkills.Skills()) return;
    for (const auto& [type, skill] : *playerAndSkills.Skills()) {
        // The skip comes before the weight lookup, so a missing weight raises an error only for a
        // skill that can still develop.
        if (skill.AtMaximum()) continue;
        // A skill analysed with potential 60 and weight 1 gives 60, while one not analysed with
        // weight 3 gives 1 x 3 = 3. Analysed skills therefore tend to dominate the sum.
        const double factor = skill.Analysed() ? static_cast<double>(skill.AnalysedPotential())
                                               : UNKNOWN_POTENTIAL_CALCULATED_REMAINING_DEVELOPMENT;
        const double value = factor * static_cast<double>(WeightOf(config.Value1(), position, type));
        expectedDevelopmentPerSkillType.emplace_back(type, value);
        expectedDevelopmentSum += value;
    }
}

RPT::Card RPT::RecommendedPlayerTraining::GetTrainingCard(bool pop) {
    if (!trainingCardsBySkillTypeRef) return nullptr;
    // Goes through the skills in the order the constructor stored them, not by their expected
    // development.
    for (const auto& [type, value] : expectedDevelopmentPerSkillType) {
        const auto found = trainingCardsBySkillTypeRef->find(type);
        // find() is used because operator[] would insert an empty list for the skill, and
        // HasTrainingCard() would then count that as a card.
        if (found == trainingCardsBySkillTypeRef->end() || found->second.empty()) continue;
        // The pointer is copied before the erase, which destroys the element it came from. The
        // list stays in the map even when its last card goes.
        Card card = found->second.front();
        if (pop) found->second.erase(found->second.begin());
        return card;
    }
    return nullptr;
}

bool RPT::RecommendedPlayerTraining::HasTrainingCard() const {
    if (!trainingCardsBySkillTypeRef) return false;
    return std::any_of(expectedDevelopmentPerSkillType.begin(), expectedDevelopmentPerSkillType.end(),
                       [this](const auto& skill) { return trainingCardsBySkillTypeRef->contains(skill.first); });
}

// ---- the team ----

Task<std::pair<RequestStatus, RPT::SharedCardMap>> RPT::GetTrainingCardsBySkillTypeAsync() {
    using Grouped = std::pair<RequestStatus, SharedCardMap>;
    // The cards come from the signed-in user's inventory, whichever team is being ranked.
    const std::shared_ptr<inventory::InventoryManager> inventory = inventory::InventoryManager::MyInventory();
    Need(inventory, "MyInventory");
    Task<std::pair<RequestStatus, inventory::InventoryManager::CardList>> reading = inventory->GetTrainingCards();
    const std::pair<RequestStatus, inventory::InventoryManager::CardList> cards = co_await reading;
    if (cards.first.IsFail()) co_return Grouped(cards.first, nullptr);
    auto grouped = std::make_shared<CardMap>();
    for (const Card& card : cards.second) {
        Task<std::pair<RequestStatus, inventory::TrainingCardType>> typing = card->GetTrainingCardTypeAsync();
        const std::pair<RequestStatus, inventory::TrainingCardType> type = co_await typing;
        // One card whose type cannot be read fails the whole grouping; the cards grouped so far
        // are dropped.
        if (type.first.IsFail()) co_return Grouped(type.first, nullptr);
        // These types are filtered out before ToSkillType is asked for a skill.
        if (static_cast<std::int32_t>(type.second) < 2) continue;
        (*grouped)[::Config::InventoryItemExtensions::ToSkillType(type.second)].push_back(card);
    }
    co_return Grouped(RequestStatus::SUCCESS, std::move(grouped));
}

// The parameters are taken by value because the coroutine suspends: the copies live in its frame,
// where references could outlast the caller's objects.
Task<Result> RPT::GetRecommendedTrainingsInTeam(Configs config, std::string teamId, PlayerSelector selector) {
    const auto team = team::data::TeamManager::Teams()->GetOrCreate(teamId);
    const auto club = club::ClubManager::Clubs()->GetOrCreate(teamId);

    Task<std::pair<RequestStatus, club::ClubData::TrainingFacility>> facilityReading = club->GetTrainingFacility();
    const std::pair<RequestStatus, club::ClubData::TrainingFacility> facility = co_await facilityReading;
    if (facility.first.IsFail()) co_return Result(facility.first, nullptr);
    const std::vector<std::string> trainedToday =
        TrainingRequests::GetIndividualPlayersGUIDsTrainedToday(TrainingClubConfigs(config.Value5()), facility.second);

    Task<std::pair<RequestStatus, SharedCardMap>> grouping = GetTrainingCardsBySkillTypeAsync();
    std::pair<RequestStatus, SharedCardMap> cards = co_await grouping;
    if (cards.first.IsFail()) co_return Result(cards.first, nullptr);

    Task<player::data::OwnedPlayerData::ItemsResult> listing = team->Players()->GetItemsAsync(true, true);
    const player::data::OwnedPlayerData::ItemsResult listed = co_await listing;
    if (listed.first.IsFail()) co_return Result(listed.first, nullptr);
    std::vector<PlayerPtr> players;
    // A successful answer without a list counts as a team without players.
    if (listed.second) players.assign(listed.second->begin(), listed.second->end());

    // An empty selector keeps the whole team. Otherwise the players are asked in team order, and a
    // failing answer ends the work before the next one is asked.
    if (selector) {
        std::vector<PlayerPtr> kept;
        for (const PlayerPtr& player : players) {
            Task<std::pair<RequestStatus, bool>> asking = selector(player);
            const std::pair<RequestStatus, bool> keep = co_await asking;
            if (keep.first.IsFail()) co_return Result(keep.first, nullptr);
            if (keep.second) kept.push_back(player);
        }
        players = std::move(kept);
    }

    // The lambda below captures this object by reference and the span refers to `players`, so both
    // have to stay alive and unchanged until the conversion has been awaited.
    const player::containers::PlayerContainerConfigs containerConfig(config.Value1(), config.Value2(), config.Value3());
    Task<std::pair<RequestStatus, std::vector<PlayerAndSkillsDataContainer>>> converting =
        player::data::PlayerData::GetValuesParallelAsync(std::span<const PlayerPtr>(players), [&containerConfig](const PlayerPtr& player) {
            return player->GetPlayerAndSkillsDataContainerAsync(containerConfig);
        });
    std::pair<RequestStatus, std::vector<PlayerAndSkillsDataContainer>> converted = co_await converting;
    if (converted.first.IsFail()) co_return Result(converted.first, nullptr);

    const common::swizzle::Swizzle<PlayerDocument> playerConfig(config.Value2());
    Ranking ranking;
    for (PlayerAndSkillsDataContainer& container : converted.second) {
        // The identifier is compared before the container is moved into the entry on the next
        // statement.
        const bool trained = std::find(trainedToday.begin(), trainedToday.end(), container.Player().GUID()) !=
                             trainedToday.end();
        // Copies the shared pointer, not the map, so the entries and the finished object refer to
        // the same card lists.
        Entry entry(playerConfig, trained, std::move(container), cards.second);
        if (entry.expectedDevelopmentPerSkillType.empty()) continue;
        // Copied out first, since the entry is moved away in the call that also needs its sum as
        // the key.
        const double sum = entry.expectedDevelopmentSum;
        // Before the equal sums already there.
        ranking.emplace_hint(ranking.lower_bound(sum), sum, std::move(entry));
    }
    co_return Result(RequestStatus::SUCCESS, std::make_shared<RPT>(std::move(ranking), std::move(cards.second)));
}

player::containers::PlayerTrainingPrioritiesDataContainer RPT::CreateTrainingPrioritiesDataContainer(
    const common::swizzle::Swizzle<ClientDocument>& config) const {
    const auto& training = Need(Need(config.Value1(), "ClientConfig").Training, "Training");
    // Holds pointers to the map's own nodes. They stay valid because this method is const and does
    // not alter the ranking.
    Working working;
    working.reserve(recommendedPlayerTrainings.size());
    // The map is ascending, so the reverse walk starts the working list at the highest expected
    // development.
    for (auto it = recommendedPlayerTrainings.rbegin(); it != recommendedPlayerTrainings.rend(); ++it) {
        working.push_back(&it->second);
    }
    // Counting first makes the extraction below take every unavailable entry. It passes no sort
    // for the working list, which thus stays in development order.
    const auto unavailableCount = static_cast<std::size_t>(std::count_if(working.begin(), working.end(), Unavailable));
    const Working unavailable = ExtractSortedSubset(unavailableCount, nullptr, AchievedSkill, Unavailable, working);
    // The order of the extractions decides the result: a player who qualifies for both groups goes
    // to the best players and is gone before the developing ones are chosen. A nonzero amount also
    // leaves the working list sorted by achieved skill, and that is the order of the remaining
    // players if the developing amount is 0.
    const Working best =
        ExtractSortedSubset(training.IndividualRecommendBestPlayerAmount, AchievedSkill, nullptr, WithCard, working);
    const Working developing = ExtractSortedSubset(training.IndividualRecommendDevelopingPlayerAmount,
                                                   ExpectedDevelopment, nullptr, WithCard, working);
    return player::containers::PlayerTrainingPrioritiesDataContainer(PlayersOf(best), PlayersOf(developing),
                                                                     PlayersOf(working), PlayersOf(unavailable));
}

}  // namespace client_data::facilities
