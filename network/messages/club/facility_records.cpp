/*
 * Reads and edits the facility records and a match's income while treating absent arrays,
 * histories and elements as empty instead of as errors. Income is looked up by enum value or
 * summed, and the training queries walk the history and hand each present snapshot to the caller's
 * filter. The training facility also keeps one slot table: the first one handed in is owned by the
 * record, then published through an atomic pointer for readers without a lock.
 */
#include "network/messages/club/facility_records.h"

#include <vector>

#include "network/messages/hand_written_desc.h"
#include "network/messages/player/skills.h"

namespace Message::Services::Club {

using ::network::messages::HandWrittenDesc;

const ::common::reflection::ClassDesc& ArenaFacilityData::Desc() {
    return HandWrittenDesc<ArenaFacilityData, ArenaFacilityDataBase>("ArenaFacilityData");
}

const ::common::reflection::ClassDesc& MatchEarnings::Desc() {
    return HandWrittenDesc<MatchEarnings, MatchEarningsBase>("MatchEarnings");
}

std::shared_ptr<MatchEarnings> MatchEarnings::CreateInitialized() {
    using ::Enum::Services::Club::ArenaUpgradeCapacityTypeExtensions;
    using ::Enum::Services::Club::ArenaUpgradeRevenueTypeExtensions;
    auto earnings = std::make_shared<MatchEarnings>();
    // The arrays are sized by the number of enum values, but the getters index by the value
    // itself, so a type has an element of its own only if its value is below that number.
    const std::size_t capacityTypes = ArenaUpgradeCapacityTypeExtensions::Values.size();
    earnings->TicketsSold = std::make_shared<std::vector<std::uint32_t>>(capacityTypes, 0);
    earnings->CapacityEarnedCash = std::make_shared<std::vector<std::uint32_t>>(capacityTypes, 0);
    earnings->RevenueEarnedCash =
        std::make_shared<std::vector<std::uint32_t>>(ArenaUpgradeRevenueTypeExtensions::Values.size(), 0);
    return earnings;
}

std::uint32_t MatchEarnings::GetTicketsSold(::Enum::Services::Club::ArenaUpgradeCapacityType type) const {
    return GetSafeFromArr(TicketsSold, static_cast<std::int32_t>(type));
}

std::uint32_t MatchEarnings::GetCapacityEarnedCash(::Enum::Services::Club::ArenaUpgradeCapacityType type) const {
    return GetSafeFromArr(CapacityEarnedCash, static_cast<std::int32_t>(type));
}

std::uint32_t MatchEarnings::GetRevenueEarnedCash(::Enum::Services::Club::ArenaUpgradeRevenueType type) const {
    return GetSafeFromArr(RevenueEarnedCash, static_cast<std::int32_t>(type));
}

std::uint32_t MatchEarnings::GetCapacityEarnedCashTotal() const { return GetSafeUIntSumFromArray(CapacityEarnedCash); }

std::uint32_t MatchEarnings::GetRevenueEarnedCashTotal() const { return GetSafeUIntSumFromArray(RevenueEarnedCash); }

std::uint32_t MatchEarnings::GetSafeUIntSumFromArray(const ::common::reflection::Array<std::uint32_t>& array) {
    // For example, 4294967295 and 2 add up to 1.
    std::uint32_t sum = 0;
    if (array) {
        for (std::uint32_t value : *array) sum += value;  // wraps, as unsigned arithmetic does
    }
    return sum;
}

const ::common::reflection::ClassDesc& TrainingFacilityData::Desc() {
    return HandWrittenDesc<TrainingFacilityData, TrainingFacilityDataBase>("TrainingFacilityData");
}

TrainingFacilityData::Sessions TrainingFacilityData::GetSessionMatches(const SessionFilter& filter) const {
    auto matches = std::make_shared<std::vector<Session>>();
    if (!TrainingHistory) return matches;
    for (const auto& session : *TrainingHistory) {
        // The null test must come first because the filter takes a reference. The result holds the
        // same snapshot objects as the history, not copies of them.
        if (session && filter(*session)) matches->push_back(session);
    }
    return matches;
}

TrainingFacilityData::Session TrainingFacilityData::GetFirstSessionMatch(const SessionFilter& filter) const {
    if (!TrainingHistory) return nullptr;
    for (const auto& session : *TrainingHistory) {
        if (session && filter(*session)) return session;
    }
    return nullptr;
}

TrainingFacilityData::Session TrainingFacilityData::GetLastSessionMatch(const SessionFilter& filter) const {
    if (!TrainingHistory) return nullptr;
    // Walking from the back lets the search stop at the first hit, without visiting the newer
    // sessions.
    for (auto it = TrainingHistory->rbegin(); it != TrainingHistory->rend(); ++it) {
        if (*it && filter(**it)) return *it;
    }
    return nullptr;
}

::common::reflection::List<std::optional<std::string>> TrainingFacilityData::GetPlayerTrainings(
    const Sessions& sessions, const SessionFilter& filter) {
    auto players = std::make_shared<std::vector<std::optional<std::string>>>();
    if (!sessions) return players;
    for (const auto& session : *sessions) {
        // The filter runs before TrainedPlayers is tested, so it also sees sessions that have no
        // player list.
        if (!session || !filter(*session) || !session->TrainedPlayers) continue;
        for (const auto& player : *session->TrainedPlayers) {
            // Only the player pointer is tested: a present player adds an entry whatever its
            // Identifier holds.
            if (player) players->push_back(player->Identifier);
        }
    }
    return players;
}

const TrainingFacilityData::SlotTable* TrainingFacilityData::TakeLevelSlots(
    std::shared_ptr<const SlotTable> table) const {
    // A null table leaves the record open, so a later call can still supply one.
    if (!levelSlotsLocal_) {
        levelSlotsLocal_ = std::move(table);
        // The owner is set before this release store, which pairs with the acquire load in
        // LevelSlotsLocal: a reader that sees the pointer also sees the finished table.
        levelSlotsView_.store(levelSlotsLocal_.get(), std::memory_order_release);
    }
    return levelSlotsLocal_.get();
}

const ::common::reflection::ClassDesc& AcademyFacilityData::Desc() {
    return HandWrittenDesc<AcademyFacilityData, AcademyFacilityDataBase>("AcademyFacilityData");
}

bool AcademyFacilityData::RemoveMatchingPick(const std::optional<std::string>& playerId) {
    if (!PickHistory) return false;
    bool removed = false;
    // The test compares before it decrements, so three picks are visited as 2, 1, 0 and an empty
    // history not at all. Erasing at i shifts only picks already visited, so none is skipped.
    for (std::size_t i = PickHistory->size(); i-- > 0;) {
        const auto& pick = (*PickHistory)[i];
        // An absent playerId matches only a pick whose PlayerId is absent too.
        if (pick && pick->PlayerId == playerId) {
            // pick refers into the vector, so it must not be used after this erase.
            PickHistory->erase(PickHistory->begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
        }
    }
    return removed;
}

const ::common::reflection::ClassDesc& BoardroomFacilityData::Desc() {
    return HandWrittenDesc<BoardroomFacilityData, BoardroomFacilityDataBase>(
        "BoardroomFacilityData");
}

const ::common::reflection::ClassDesc& TransferFacilityData::Desc() {
    return HandWrittenDesc<TransferFacilityData, TransferFacilityDataBase>("TransferFacilityData");
}

}  // namespace Message::Services::Club
