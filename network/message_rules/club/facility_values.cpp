/*
 * Turns a facility's level into its configured value in two steps: the level picks an entry from
 * the section's level table, and the entry gives a position in a separate value array. Academy
 * rules use ClampedEntry, so a level past the table takes the top entry; boardroom and transfer
 * rules use CurrentEntry, where such a level has no entry and gets the rule's fallback. Positions
 * are tested with Inside before a value is read or ClubExtensions is called. AddPick changes the
 * record it is given: it puts new picks at the front of PickHistory, the order
 * GetPicksInCurrentCycle relies on.
 */
#include "network/message_rules/club/facility_values.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "network/config/club/boardroom_values.h"
#include "network/config/club/club_extensions.h"
#include "network/config/club/transfer_values.h"
#include "network/config/league/league_extensions.h"
#include "network/config/league/league_values.h"
#include "network/message_rules/club/rule_inputs.h"
#include "platform/errors/errors.h"

namespace Message::Services::Club {

namespace {

using rule_inputs::Club;
using rule_inputs::Need;

template <class E>
bool Inside(const ::common::reflection::Array<E>& array, std::uint64_t position) {
    // The null test must come first, as size() needs an array. Positions count from 0: with three
    // values, 2 is inside and 3 is not.
    return array && position < array->size();
}

// The entry of a level, a level past the table taking the top one; null for
// level 0, an empty or absent table and an absent entry.
template <class Level>
std::shared_ptr<Level> ClampedEntry(const ::common::reflection::Array<std::shared_ptr<Level>>& table,
                                    std::uint32_t level) {
    // Levels count from 1 and entries from 0. Returning here for level 0 and for an empty table
    // keeps the minimum below at 1 or more, so the subtraction cannot wrap. With three entries,
    // level 7 gives min(7, 3) - 1 = 2, the last one.
    if (level == 0 || !table || table->empty()) return nullptr;
    return (*table)[std::min<std::size_t>(level, table->size()) - 1];
}

// The current level's entry (none for a locked facility or a level past the table).
template <class Level>
std::shared_ptr<Level> CurrentEntry(const FacilityDataBase& facility,
                                    const ::common::reflection::Array<std::shared_ptr<Level>>& table) {
    std::shared_ptr<Level> entry;
    // The call's own result is dropped: entry starts as null, and null is what the rules test for.
    facility.TryGetThisFacilityLevelInfo(table, entry, 0);
    return entry;
}

const ::Config::AcademyFacilityValues& AcademySection(const ClubRecord& config) {
    // The result is a reference into the configuration, not a copy, so the configuration has to
    // stay alive while it is used.
    return Need(Club(config).AcademyFacility, "AcademyFacility");
}

bool SetUp(const ::common::reflection::Array<std::int32_t>& values) {
    // The first element alone decides: {0, 4} is set up and {-1, 4} is not, whatever follows.
    return values && !values->empty() && values->front() >= 0;
}

// -1 when not set up or the level's position lies outside the values; 0 at
// level 0; else the value at the position the level's entry gives.
std::int32_t LevelValue(const AcademyFacilityData& academy, const ::common::reflection::Array<std::int32_t>& values,
                        const ::Config::AcademyFacilityValues& section,
                        std::uint32_t Config::AcademyFacilityLevels::*position) {
    // This test comes before the level 0 test, so a locked academy without set-up values answers
    // -1 rather than 0.
    if (!SetUp(values)) return -1;
    if (academy.FacilityLevel == 0) return 0;
    // The value follows the entry's position, not the level. With values [3, 5] and a level 3
    // entry holding position 0, level 3 gives 3, while a level 1 entry holding position 1 gives 5.
    const auto entry = ClampedEntry(section.FacilityLevels, academy.FacilityLevel);
    if (!entry || !Inside(values, (*entry).*position)) return -1;
    return (*values)[(*entry).*position];
}

}  // namespace

namespace FacilityFeatureUnlockDataExtensions {

std::shared_ptr<FacilityFeatureUnlockData> Create(
    const std::shared_ptr<const ::Config::Club::FacilityFeatureUnlockData>& config) {
    auto unlock = std::make_shared<FacilityFeatureUnlockData>();
    unlock->UnlockedFacilities = Need(config, "config").UnlockedFacilities;
    return unlock;
}

}  // namespace FacilityFeatureUnlockDataExtensions

namespace AcademyFacilityDataExtensions {

bool IsSetupWithSlots(const Academy& academy, const ClubRecord& config) {
    // Called just for its null check: the answer depends on the configuration alone, but an absent
    // academy still raises.
    Need(academy, "academy");
    return SetUp(AcademySection(config).MaxAcademyPlayers);
}

bool IsSetupWithPicks(const Academy& academy, const ClubRecord& config) {
    Need(academy, "academy");
    return SetUp(AcademySection(config).MaxAcademyPlayerPicks);
}

std::int32_t MaxSlots(const Academy& academy, const ClubRecord& config) {
    // The configuration is read before the academy, so when both are absent the error names the
    // configuration side.
    const auto& section = AcademySection(config);
    return LevelValue(Need(academy, "academy"), section.MaxAcademyPlayers, section,
                      &::Config::AcademyFacilityLevels::MaxAcademyPlayers);
}

std::int32_t MaxPicks(const Academy& academy, const ClubRecord& config) {
    const auto& section = AcademySection(config);
    // AddPick takes this number as its history limit, so the -1 and 0 answers also decide whether
    // picks are trimmed.
    return LevelValue(Need(academy, "academy"), section.MaxAcademyPlayerPicks, section,
                      &::Config::AcademyFacilityLevels::MaxAcademyPlayerPicks);
}

std::shared_ptr<::Config::AcademyFacilityUnlockedLists> UnlockedRecruitListsAtLevel(const ClubRecord& config,
                                                                                  std::uint32_t facilityLevel) {
    const auto& section = AcademySection(config);
    // Raising level 0 to 1 gives a locked academy the lists of level 1. ClampedEntry then returns
    // null just for an empty or absent table or an absent entry.
    const auto entry = ClampedEntry(section.FacilityLevels, std::max<std::uint32_t>(facilityLevel, 1));
    // The last condition catches an absent record at a valid position. With it the result is never
    // null, which TryGetUnlockLevel needs, as it reads the lists without a check.
    if (!entry || !Inside(section.UnlockedListUpgrades, entry->UnlockedRecruitLists) ||
        !(*section.UnlockedListUpgrades)[entry->UnlockedRecruitLists]) {
        return std::make_shared<::Config::AcademyFacilityUnlockedLists>();
    }
    // This is the configuration's own record, shared with other readers, unlike the new one above.
    // Changing it would change the configuration.
    return (*section.UnlockedListUpgrades)[entry->UnlockedRecruitLists];
}

std::shared_ptr<::Config::AcademyFacilityUnlockedLists> UnlockedRecruitLists(const Academy& academy,
                                                                           const ClubRecord& config) {
    return UnlockedRecruitListsAtLevel(config, Need(academy, "academy").FacilityLevel);
}

bool TryGetUnlockLevel(const Academy& academy, const ClubRecord& config, std::uint32_t listIndex,
                       std::uint32_t& unlockLevel) {
    // The academy's current level does not limit the search, so a list still locked today is found
    // as well.
    const std::uint32_t max = FacilityDataBaseExtensions::GetMaxFacilityLevel(academy, config);
    // The counter is 64 bits wide so that it can pass any 32-bit maximum; a 32-bit one would wrap
    // to 0 and loop forever at the largest value.
    for (std::uint64_t level = 1; level <= max; ++level) {
        const auto lists = UnlockedRecruitListsAtLevel(config, static_cast<std::uint32_t>(level));
        const auto& indices = lists->UnlockedListIndices;
        if (indices && std::find(indices->begin(), indices->end(), listIndex) != indices->end()) {
            unlockLevel = static_cast<std::uint32_t>(level);
            return true;
        }
    }
    unlockLevel = max + 1;
    return false;
}

Picks GetPicksInCurrentCycle(const Academy& academy, const LeagueRecord& config) {
    const AcademyFacilityData& record = Need(academy, "academy");
    const auto leagueDocument = ::Config::LeagueConfigExtensions::LeagueConfig(config);
    const auto& league = Need(leagueDocument, "config");
    const auto start = ::Config::LeagueExtensions::RepeatingSeasons(league.Seasons).CurrentIntervalStart();
    auto picks = std::make_shared<std::vector<std::shared_ptr<PickSnapshot>>>();
    if (!record.PickHistory) return picks;
    for (const auto& pick : *record.PickHistory) {
        // The history is newest first, so the first pick that is too old ends the walk, as does an
        // absent one. The comparison is strict: a pick made exactly at the start does not count.
        if (!pick || !(pick->Timestamp > start)) break;
        // The list is new, but its picks are shared with PickHistory.
        picks->push_back(pick);
    }
    return picks;
}

void AddPick(const std::shared_ptr<AcademyFacilityData>& academy, const ClubRecord& config,
             std::shared_ptr<PickSnapshot> pick) {
    // Checked before anything is written, so a null academy leaves no partial change.
    if (!academy) throw ::platform::errors::MakeArgumentNullError("academy");
    AcademyFacilityData& record = *academy;
    if (!record.PickHistory) record.PickHistory = std::make_shared<std::vector<std::shared_ptr<PickSnapshot>>>();
    auto& history = *record.PickHistory;
    // Inserting at the front keeps the newest pick first; appending would make
    // GetPicksInCurrentCycle stop at an old pick.
    history.insert(history.begin(), std::move(pick));
    // The limit is -1 or 0 when picks are not set up or the academy is at level 0. The test for 1
    // or more must precede the cast to std::size_t, which would turn -1 into a huge number.
    const std::int32_t limit = MaxPicks(academy, config);
    // The service keeps n - 1 picks once the history passes n.
    if (limit >= 1 && history.size() > static_cast<std::size_t>(limit)) {
        // With a limit of 3 and three earlier picks, the insert makes four; erasing from index 2
        // leaves the new pick and the latest earlier one.
        history.erase(history.begin() + (limit - 1), history.end());
    }
}

}  // namespace AcademyFacilityDataExtensions

namespace BoardroomFacilityDataExtensions {

std::uint32_t GetInventoryCardsMax(const Boardroom& boardroom, const ClubRecord& config) {
    const auto& section = Need(Club(config).BoardroomFacility, "BoardroomFacility");
    const auto entry = CurrentEntry(Need(boardroom, "boardroom"), section.FacilityLevels);
    // One default covers three cases: a locked facility, a level past the table and a position
    // outside the values.
    if (!entry || !Inside(section.InventoryCardsMax, entry->InventoryCardsMax)) return section.DefaultInventoryCardsMax;
    return ::Config::ClubExtensions::InventoryCardsMaxValue(entry, config);
}

double GetSpinnerJackpotCashBoostAmount(const Boardroom& boardroom, const ClubRecord& config) {
    const auto& section = Need(Club(config).BoardroomFacility, "BoardroomFacility");
    const auto entry = CurrentEntry(Need(boardroom, "boardroom"), section.FacilityLevels);
    if (!entry || !Inside(section.DailySpinnerCashBoost, entry->DailySpinnerCashBoost)) return 0;
    return ::Config::ClubExtensions::DailySpinnerCashBoostAmount(entry, config);
}

}  // namespace BoardroomFacilityDataExtensions

namespace TransferFacilityDataExtensions {

namespace {

const ::Config::TransferFacilityValues& Section(const ClubRecord& config) {
    return Need(Club(config).TransferFacility, "TransferFacility");
}

}  // namespace

std::uint32_t GetNumberOfAuctionsMax(const Transfer& transfer, const ClubRecord& config) {
    const auto& section = Section(config);
    const auto entry = CurrentEntry(Need(transfer, "transfer"), section.FacilityLevels);
    // Read before the entry is tested, so an absent Auction raises even for a locked facility.
    const auto& auction = Need(section.Auction, "TransferFacility.Auction");
    if (!entry || !Inside(auction.NumberOfAuctionsMax, entry->NumberOfAuctionsMax)) return 0;
    return ::Config::ClubExtensions::NumberOfAuctionsMaxValue(entry, config);
}

std::uint32_t GetBuyNowCoinCost(const Transfer& transfer, const ClubRecord& config) {
    const auto& section = Section(config);
    const auto entry = CurrentEntry(Need(transfer, "transfer"), section.FacilityLevels);
    const auto& auction = Need(section.Auction, "TransferFacility.Auction");
    // The fallback is the largest std::uint32_t, since 0 would read as a free purchase.
    if (!entry || !Inside(auction.BuyNowCoinCost, entry->BuyNowCoinCost)) return 4294967295u;
    return ::Config::ClubExtensions::BuyNowCoinCostValue(entry, config);
}

::common::reflection::List<::Enum::Services::Club::TransferUpgradeFeature> GetUpgradeFeatures(
    const Transfer& transfer, const ClubRecord& config) {
    const auto& section = Section(config);
    const auto entry = CurrentEntry(Need(transfer, "transfer"), section.FacilityLevels);
    const auto& auction = Need(section.Auction, "TransferFacility.Auction");
    // The fallback is a new empty list rather than null, so the result can be read without a
    // check.
    if (!entry || !Inside(auction.UpgradeFeatures, entry->UpgradeFeatures)) {
        return std::make_shared<std::vector<::Enum::Services::Club::TransferUpgradeFeature>>();
    }
    return ::Config::ClubExtensions::UpgradeFeaturesValue(entry, config);
}

}  // namespace TransferFacilityDataExtensions

}  // namespace Message::Services::Club
