/*
 * Answers what a club facility's upgrades cost, how long they take and what an arena earns from a
 * match. KindOf sorts a record into the arena, whose levels hold several sub-upgrades, or a plain
 * facility, whose levels hold one cost and one time, and the general rules branch on that result.
 * The arena's values come from its level and finished sub-upgrades and are summed by category.
 * GetMatchIncomeInternal turns them into attendance, then tickets, then cash, and the estimate and
 * the breakdown are thin calls to it. Nothing is cached, so each call reads the club document
 * afresh.
 */
#include "network/message_rules/club/facility_rules.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string_view>
#include <vector>

#include "common/extensions/saturating.h"
#include "common/logging/logger.h"
#include "common/random/random_generator.h"
#include "network/config/club/academy_values.h"
#include "network/config/club/boardroom_values.h"
#include "network/config/club/club_extensions.h"
#include "network/config/club/training_values.h"
#include "network/config/club/transfer_values.h"
#include "network/config/league/league_extensions.h"
#include "network/config/league/league_values.h"
#include "network/config/values/curves.h"
#include "network/rules/club/club_utils.h"
#include "network/message_rules/club/rule_inputs.h"
#include "platform/errors/errors.h"

namespace Message::Services::Club {

namespace {

using ::common::extensions::TruncateSaturate;
using ::network::rules::ClubUtils;
using ::platform::time::TimeSpan;
using ArenaLevel = std::shared_ptr<::Config::ArenaFacilityLevels>;

// Stands for "cannot be bought" where a level or sub-upgrade is missing. It is a valid number too,
// so callers have to compare with it before adding or charging a cost.
constexpr std::uint32_t kNoCost = std::numeric_limits<std::uint32_t>::max();

using rule_inputs::Club;
using rule_inputs::Need;

TimeSpan Minutes(std::uint32_t minutes) {
    // 64 bits: every uint32 count of minutes fits.
    return TimeSpan::FromTicks(static_cast<std::int64_t>(minutes) * TimeSpan::kTicksPerMinute);
}

// The entry of `level` in a level table, or null (also for an absent entry).
template <class Level>
std::shared_ptr<Level> EntryOf(const ::common::reflection::Array<std::shared_ptr<Level>>& table, std::uint32_t level) {
    // Starts as null, and the lookup's own result is dropped, because a null entry already tells
    // the caller that there is nothing at this level.
    std::shared_ptr<Level> entry;
    FacilityDataBase::TryGetFacilityLevelInfo(table, entry, level);
    return entry;
}

// A plain facility's level table: its length and the cost and time of a level.
struct PlainTable {
    std::size_t length = 0;
    // The returned pointer serves only as a found flag. When it is null, cost and minutes are left
    // as they were, so the values the caller puts in beforehand are its fallback.
    std::function<std::shared_ptr<const void>(std::uint32_t level, std::uint32_t& cost, std::uint32_t& minutes)> entry;
};

// Hides the level type behind one function, so the rules below need no branch per plain facility.
// This works for any level type that has UpgradeCashCost and UpgradeTimeMinutes.
template <class Level>
PlainTable Plain(const ::common::reflection::Array<std::shared_ptr<Level>>& table) {
    // The closure holds its own shared pointer to the table, so the table stays alive as long as
    // the PlainTable does.
    return {table ? table->size() : 0,
            [table](std::uint32_t level, std::uint32_t& cost, std::uint32_t& minutes) -> std::shared_ptr<const void> {
                auto entry = EntryOf(table, level);
                if (entry) {
                    cost = entry->UpgradeCashCost;
                    minutes = entry->UpgradeTimeMinutes;
                }
                return entry;
            }};
}

// The facility's kind: the arena (null table), or one of the four plain ones.
struct Kind {
    // Points into the caller's facility without owning it, so a Kind must not outlive that record.
    const ArenaFacilityData* arena = nullptr;
    // For the arena this has no function in it, and calling an empty std::function throws. Callers
    // therefore test arena before they use it.
    PlainTable plain;
};

// Finds the kind by the record's dynamic type. The arena returns before the club document is read,
// so an absent document shows up only when a rule asks for the arena's table; a plain facility
// needs the document and its own section at once. A null facility raises first, and an unknown
// type raises ArgumentError.
Kind KindOf(const FacilityDataBaseExtensions::Facility& facility, const ClubRecord& config) {
    const FacilityDataBase& record = Need(facility, "facility");
    if (const auto* arena = dynamic_cast<const ArenaFacilityData*>(&record)) return {arena, {}};
    const ::Config::ClubConfig& club = Club(config);
    if (dynamic_cast<const TrainingFacilityData*>(&record))
        return {nullptr, Plain(Need(club.TrainingFacility, "TrainingFacility").FacilityLevels)};
    if (dynamic_cast<const AcademyFacilityData*>(&record))
        return {nullptr, Plain(Need(club.AcademyFacility, "AcademyFacility").FacilityLevels)};
    if (dynamic_cast<const BoardroomFacilityData*>(&record))
        return {nullptr, Plain(Need(club.BoardroomFacility, "BoardroomFacility").FacilityLevels)};
    if (dynamic_cast<const TransferFacilityData*>(&record))
        return {nullptr, Plain(Need(club.TransferFacility, "TransferFacility").FacilityLevels)};
    throw ::platform::errors::MakeArgumentError("The record is none of the five facilities", "facility");
}

// Returned by reference into the club document, so config has to stay alive while the result is
// used. The table itself may be null.
const ::common::reflection::Array<ArenaLevel>& ArenaTable(const ClubRecord& config) {
    return Need(Club(config).ArenaFacility, "ArenaFacility").FacilityLevels;
}

// Maps a missing level and a level without sub-upgrades to the same shared empty array, which lets
// callers ask for the size without a null check.
SubUpgradeArray SubUpgradesOf(const ArenaLevel& entry) {
    return entry && entry->SubUpgrades ? entry->SubUpgrades : ArenaFacilityDataExtensions::EMPTY_UPGRADES;
}

// The base rule: coins for the hours left of the running upgrade.
std::uint32_t BaseFinishCost(const FacilityDataBase& facility, const ClubRecord& config) {
    const TimeSpan left = facility.GetActiveUpgradeDurationLeft();
    // Returned before the range is applied, so a finished upgrade costs 0 and not the range's
    // minimum.
    if (left.Ticks() <= 0) return 0;
    const auto& upgrades = Need(Club(config).Upgrades, "Upgrades");
    // Converted before the clamp; a far-future end saturates instead of wrapping.
    std::uint32_t cost = TruncateSaturate<std::uint32_t>(left.TotalHours() * upgrades.FinishUpgradeHourCost);
    const auto& range = Need(upgrades.FinishUpgradeCostRange, "Upgrades.FinishUpgradeCostRange");
    // With 10 coins an hour and a range of 5 to 50, 90 minutes left cost 15, 3 minutes give 0.5,
    // cut to 0 and raised to 5, and 10 hours give 100, lowered to 50. The minimum is applied last,
    // so it wins if the two bounds ever cross.
    cost = std::min(cost, range.Max);
    return std::max(cost, range.Min);
}

// Under the default rounding mode nearbyint takes halves to the even neighbour, so 2.5 becomes 2
// and 3.5 becomes 4. A value beyond the signed 32-bit range ends at its limit.
std::int32_t Whole(double value) { return TruncateSaturate<std::int32_t>(std::nearbyint(value)); }

// CashPrice of the entry at position k; a missing entry (a short or absent
// table) counts 0.
template <class Price>
double PriceAt(const ::common::reflection::Array<std::shared_ptr<Price>>& table, std::int32_t k) {
    // The sign is tested before the cast, since a negative k would turn into a huge index.
    if (!table || k < 0 || static_cast<std::size_t>(k) >= table->size() || !(*table)[k]) return 0;
    return (*table)[k]->CashPrice;
}

void EnsureZeros(::common::reflection::Array<std::uint32_t>& array, std::size_t length) {
    // A short array is replaced, not extended, so its old values are lost. One that is long enough
    // keeps its values, and callers that want fresh numbers have to write every slot.
    if (!array || array->size() < length) array = std::make_shared<std::vector<std::uint32_t>>(length, 0);
}

}  // namespace

// ---- every facility ----

namespace FacilityDataBaseExtensions {

// The coins to finish the running upgrade at once. For the arena it first looks at the level one
// above the current one: without such a level there is no price, and a free one costs nothing
// however much time is left. Everything else goes by the hours left.
std::uint32_t GetActiveUpgradeFinishCost(const Facility& facility, const ClubRecord& config) {
    const Kind kind = KindOf(facility, config);
    if (kind.arena) {
        ArenaLevel building;
        kind.arena->TryGetThisFacilityLevelInfo(ArenaTable(config), building, 1);
        if (!building) return kNoCost;
        if (building->FreeUpgrade) return 0;
    }
    return BaseFinishCost(*facility, config);
}

// The highest level is the length of the facility's level table, and an absent table gives 0.
std::uint32_t GetMaxFacilityLevel(const Facility& facility, const ClubRecord& config) {
    const Kind kind = KindOf(facility, config);
    const std::size_t length = kind.arena ? (ArenaTable(config) ? ArenaTable(config)->size() : 0) : kind.plain.length;
    return static_cast<std::uint32_t>(std::min<std::size_t>(length, std::numeric_limits<std::uint32_t>::max()));
}

::common::reflection::Array<std::int32_t> GetStartSubUpgrades(const Facility& facility, const ClubRecord& config,
                                                              std::uint32_t facilityLevel) {
    // Null says that the facility has no sub-upgrades at all, while an arena level without start
    // sub-upgrades gives an empty array. Callers can tell the two apart.
    if (!KindOf(facility, config).arena) return nullptr;
    auto start = std::make_shared<std::vector<std::int32_t>>();
    const ArenaLevel entry = EntryOf(ArenaTable(config), facilityLevel);
    if (!entry || !entry->StartSubUpgrades) return start;
    const std::size_t count = SubUpgradesOf(entry)->size();
    for (std::uint32_t index : *entry->StartSubUpgrades) {
        // Drops indices that the level does not have: with three sub-upgrades, the configured 0, 2
        // and 5 become 0 and 2.
        if (index < count) start->push_back(static_cast<std::int32_t>(index));
    }
    return start;
}

bool HasSubUpgradeIndex(const Facility& facility, const ClubRecord& config, std::uint32_t facilityLevel,
                        std::int32_t subUpgradeIndex) {
    // A plain facility's upgrade counts as one sub-upgrade with index 0. The level is not checked
    // here, so a level missing from the table gets the same answer.
    if (!KindOf(facility, config).arena) return subUpgradeIndex == 0;
    return subUpgradeIndex >= 0 &&
           static_cast<std::size_t>(subUpgradeIndex) <
               ArenaFacilityDataExtensions::GetSubupgradesAtLevel(config, facilityLevel)->size();
}

std::int32_t GetNumSubUpgradeIndices(const Facility& facility, const ClubRecord& config,
                                     std::uint32_t facilityLevel) {
    // Matches HasSubUpgradeIndex, so a loop from 0 to this count visits just the indices that
    // exist.
    if (!KindOf(facility, config).arena) return 1;
    return static_cast<std::int32_t>(std::min<std::size_t>(
        ArenaFacilityDataExtensions::GetSubupgradesAtLevel(config, facilityLevel)->size(),
        std::numeric_limits<std::int32_t>::max()));
}

// The cash price of one sub-upgrade of the given level, or of the level itself for a plain
// facility, where the index is ignored.
std::uint32_t GetUpgradeCost(const Facility& facility, const ClubRecord& config, std::uint32_t facilityLevel,
                             std::int32_t subUpgradeIndex) {
    const Kind kind = KindOf(facility, config);
    if (!kind.arena) {
        // This is the answer for a missing level, because entry writes the cost only when it finds
        // one.
        std::uint32_t cost = kNoCost;
        std::uint32_t minutes = 0;
        kind.plain.entry(facilityLevel, cost, minutes);
        return cost;
    }
    const ArenaLevel entry = EntryOf(ArenaTable(config), facilityLevel);
    if (!entry) return kNoCost;
    // Tested before the index, so on a free level even an index that does not exist costs 0.
    if (entry->FreeUpgrade) return 0;
    // An index outside the level costs what a missing level costs.
    const SubUpgradeArray upgrades = SubUpgradesOf(entry);
    if (subUpgradeIndex < 0 || static_cast<std::size_t>(subUpgradeIndex) >= upgrades->size()) return kNoCost;
    const auto& upgrade = (*upgrades)[static_cast<std::size_t>(subUpgradeIndex)];
    return upgrade ? upgrade->UpgradeCashCost : kNoCost;
}

// The counterpart of GetUpgradeCost, with the longest time span in place of kNoCost for a missing
// level or sub-upgrade. FreeUpgrade plays no part here: a free arena level still takes its
// configured minutes.
TimeSpan GetUpgradeDuration(const Facility& facility, const ClubRecord& config, std::uint32_t facilityLevel,
                            std::int32_t subUpgradeIndex) {
    const Kind kind = KindOf(facility, config);
    if (!kind.arena) {
        // Needed only because entry fills both values; the cost is not used.
        std::uint32_t cost = 0;
        std::uint32_t minutes = 0;
        return kind.plain.entry(facilityLevel, cost, minutes) ? Minutes(minutes) : TimeSpan::MaxValue();
    }
    const auto upgrade = Message::Services::Club::ArenaFacilityDataExtensions::GetSubupgradesAtLevel(config, facilityLevel);
    if (subUpgradeIndex < 0 || static_cast<std::size_t>(subUpgradeIndex) >= upgrade->size() ||
        !(*upgrade)[static_cast<std::size_t>(subUpgradeIndex)]) {
        return TimeSpan::MaxValue();
    }
    return Minutes((*upgrade)[static_cast<std::size_t>(subUpgradeIndex)]->UpgradeTimeMinutes);
}

std::uint32_t GetNextFacilityLevel(const Facility& facility, const ClubRecord& config) {
    // Added in 64 bits, since the largest 32-bit level plus one would wrap to 0. The cap then
    // holds a finished facility in place: with 10 levels, 4 gives 5 and 10 gives 10.
    const std::uint64_t next = std::uint64_t{Need(facility, "facility").FacilityLevel} + 1;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(next, GetMaxFacilityLevel(facility, config)));
}

bool IsFacilityMaxLevel(const Facility& facility, const ClubRecord& config) {
    // Greater-or-equal rather than equal, so a record above the end of its table also counts as
    // finished. With an empty table the highest level is 0 and every facility is at its maximum.
    return Need(facility, "facility").FacilityLevel >= GetMaxFacilityLevel(facility, config);
}

// Adds up the sub-upgrades of one level. A plain facility runs the loop once, so a missing level
// gives kNoCost; a missing arena level has no sub-upgrades, so its total is 0.
std::uint32_t GetTotalUpgradeCost(const Facility& facility, const ClubRecord& config, std::uint32_t facilityLevel) {
    std::uint32_t total = 0;
    const std::int32_t count = GetNumSubUpgradeIndices(facility, config, facilityLevel);
    for (std::int32_t i = 0; i < count; ++i) total += GetUpgradeCost(facility, config, facilityLevel, i);  // wraps
    return total;
}

}  // namespace FacilityDataBaseExtensions

// ---- the arena ----

namespace ArenaFacilityDataExtensions {

// Shared by all lookups that find no sub-upgrades, so it has to stay empty: an element added
// through one result would appear in the others.
const SubUpgradeArray EMPTY_UPGRADES = std::make_shared<std::vector<std::shared_ptr<::Config::ArenaFacilityUpgrade>>>();

SubUpgradeArray GetSubupgradesAtLevel(const ClubRecord& config, std::uint32_t level) {
    return SubUpgradesOf(EntryOf(ArenaTable(config), level));
}

// Takes the level one above the arena's current one. At the top level there is none, and the
// result is the shared empty array, not null.
SubUpgradeArray GetSubupgradesToNextLevel(const Arena& arena, const ClubRecord& config) {
    ArenaLevel building;
    Need(arena, "arena").TryGetThisFacilityLevelInfo(ArenaTable(config), building, 1);
    return SubUpgradesOf(building);
}

std::shared_ptr<::Config::ArenaFacilityUpgrade> GetSubUpgradeToNextLevel(const Arena& arena, const ClubRecord& config,
                                                                        std::int32_t index) {
    const SubUpgradeArray upgrades = GetSubupgradesToNextLevel(arena, config);
    // Null is the answer for an index outside the next level, so callers need to test the result
    // before reading it.
    if (index < 0 || static_cast<std::size_t>(index) >= upgrades->size()) return nullptr;
    return (*upgrades)[static_cast<std::size_t>(index)];
}

// Counts the arena's level together with the sub-upgrades already finished on the way to the next
// one, so a finished sub-upgrade has its effect before the level is complete.
double GetTotalUpgradeValue(const Arena& arena, const ClubRecord& config, ArenaUpgradeType type) {
    const ArenaFacilityData& record = Need(arena, "arena");
    return ::Config::ClubExtensions::TotalUpgradeValue(ArenaTable(config), config, type, record.FacilityLevel,
                                                       record.FinishedSubUpgradeIndices);
}

double GetTotalUpgradeValue(const Arena& arena, const ClubRecord& config, ArenaUpgradeCategory category) {
    double sum = 0;
    // Summed unrounded, so that the whole-number variant rounds only once: three values of 0.4
    // make 1.2 and round to 1, whereas rounding each first would give 0.
    for (ArenaUpgradeType type : ClubUtils::GetUpgrades(category)) sum += GetTotalUpgradeValue(arena, config, type);
    return sum;
}

std::int32_t GetTotalUpgradeValueWhole(const Arena& arena, const ClubRecord& config, ArenaUpgradeType type) {
    return Whole(GetTotalUpgradeValue(arena, config, type));
}

std::int32_t GetTotalUpgradeValueWhole(const Arena& arena, const ClubRecord& config, ArenaUpgradeCategory category) {
    return Whole(GetTotalUpgradeValue(arena, config, category));
}

std::int32_t GetTotalCapacity(const Arena& arena, const ClubRecord& config) {
    return GetTotalUpgradeValueWhole(arena, config, ArenaUpgradeCategory::CAPACITY);
}

std::int32_t GetTotalRevenue(const Arena& arena, const ClubRecord& config) {
    return GetTotalUpgradeValueWhole(arena, config, ArenaUpgradeCategory::REVENUE);
}

// Left unrounded, as is the support value, because the attendance formula multiplies the two as
// fractions.
double GetArenaComfort(const Arena& arena, const ClubRecord& config) {
    return GetTotalUpgradeValue(arena, config, ArenaUpgradeCategory::COMFORT);
}

double GetSupporterEndorsements(const Arena& arena, const ClubRecord& config) {
    return GetTotalUpgradeValue(arena, config, ArenaUpgradeCategory::SUPPORT);
}

// Comes from the club document alone, so it is the same for every arena: 3 wins over 5 matches
// give 0.6.
double GetMatchIncomeEstimatedWinRate(const Arena&, const ClubRecord& config) {
    const ::Config::ClubConfig& club = Club(config);
    const double wins = Need(club.BoardroomFacility, "BoardroomFacility").ClientFanHappinesWins;
    const std::uint32_t matches =
        Need(Need(club.ArenaFacility, "ArenaFacility").Happiness, "ArenaFacility.Happiness").MatchCount;
    // A match count of 0 counts as 1, as the match start set-up takes it.
    return wins / static_cast<double>(matches == 0 ? 1 : matches);
}

std::uint32_t GetMatchIncomeEstimate(const Arena& arena, const ClubAndLeagueRecord& configs,
                                     const std::optional<std::string>& leagueId, bool includeRandomVariance) {
    // Null earnings ask for the total only, and a multiplier of 1.0 leaves the cash unscaled.
    return GetMatchIncomeInternal(arena, nullptr, configs, leagueId, GetMatchIncomeEstimatedWinRate(arena, configs),
                                  includeRandomVariance, 1.0);
}

std::shared_ptr<MatchEarnings> GetMatchIncomeBreakdown(const Arena& arena, const ClubAndLeagueRecord& configs,
                                                       const std::optional<std::string>& leagueId, double winRate,
                                                       bool includeRandomVariance, double incomeMultiplier) {
    auto earnings = MatchEarnings::CreateInitialized();
    // The returned total is dropped because it is also stored in the earnings. With an unknown
    // league nothing is written, and the caller gets the breakdown as it was created.
    GetMatchIncomeInternal(arena, earnings, configs, leagueId, winRate, includeRandomVariance, incomeMultiplier);
    return earnings;
}

// Works in a fixed order: attendance share, tickets per capacity type, then revenue, which needs
// the full ticket count. Earnings are optional and filled along the way; the total cash is
// returned in either case.
std::uint32_t GetMatchIncomeInternal(const Arena& arena, const std::shared_ptr<MatchEarnings>& earnings,
                                     const ClubAndLeagueRecord& configs, const std::optional<std::string>& leagueId,
                                     double winRate, bool includeRandomVariance, double incomeMultiplier) {
    Need(arena, "arena");
    const auto leagueDocument = ::Config::LeagueConfigExtensions::LeagueConfig(configs);
    const ::Config::LeagueConfig& leagues = Need(leagueDocument, "configs");
    const auto league = ::Config::LeagueExtensions::FindWithId(leagues.Leagues, leagueId);
    // An unknown league earns nothing. This returns before the earnings are touched and before
    // anything is logged.
    if (!league) return 0;

    const ClubRecord config = configs;
    const ::Config::ArenaFacilityValues& values = Need(Club(config).ArenaFacility, "ArenaFacility");
    const auto& happiness = Need(values.Happiness, "ArenaFacility.Happiness");
    const std::int32_t capacity = GetTotalUpgradeValueWhole(arena, config, ArenaUpgradeCategory::CAPACITY);
    // The league may admit fewer people than the arena holds. The cast saturates, so a very large
    // league limit does not turn negative and win the minimum.
    const std::int32_t seats =
        std::min(capacity, ::common::extensions::SaturateCast<std::int32_t>(league->MaxAttendance));
    const double base = ::Config::ClubExtensions::Attendance(values.Happiness, winRate);
    double attendance = base;
    // Comfort times support closes part of the gap to a full house: a base of 0.6 with 0.5 for
    // each gives 0.6 + 0.4 * 0.25 = 0.7. As it is a product, either value at 0 removes the gain. A
    // base of 1 or more leaves no gap to fill.
    if (1 - base > 0) {
        attendance = base + (1 - base) * (GetTotalUpgradeValue(arena, config, ArenaUpgradeCategory::COMFORT) *
                                          GetTotalUpgradeValue(arena, config, ArenaUpgradeCategory::SUPPORT));
    }
    // The random number is drawn only on request, so without variance the same input gives the
    // same income.
    if (includeRandomVariance) {
        const double r = ::common::random::RandomGenerator::NextDouble();
        // Spreads r evenly around zero: with AttendanceRandom at 0.1, an r of 0.5 changes nothing
        // and 0.75 adds 0.05. The result can leave the range 0 to 1, so the limits come after this
        // step.
        attendance = attendance + ((r * happiness.AttendanceRandom) * 2 - happiness.AttendanceRandom);
    }
    // Comparisons rather than std::min and std::max, so a share that is not a
    // number stays so in the log line (it sells no tickets either way).
    double share = attendance < 0 ? 0 : attendance;
    share = share > 1 ? 1 : share;
    // The part of the arena the league lets it fill: 800 seats of 1000 give 0.8. Without capacity
    // this is 0 / 0 in floating point, which gives a NaN and does not trap.
    const double fill = static_cast<double>(seats) / static_cast<double>(capacity);

    if (earnings) {
        // The loops below use a type's numeric value as its index, so the arrays need a slot for
        // each type before the first write.
        EnsureZeros(earnings->CapacityEarnedCash, ClubUtils::ARENA_UPGRADE_CAPACITY_TYPES.size());
        EnsureZeros(earnings->TicketsSold, ClubUtils::ARENA_UPGRADE_CAPACITY_TYPES.size());
        EnsureZeros(earnings->RevenueEarnedCash, ClubUtils::ARENA_UPGRADE_REVENUE_TYPES.size());
    }
    std::uint32_t totalTickets = 0;
    std::uint32_t totalCash = 0;  // both wrap, as unsigned arithmetic does
    for (const auto type : ClubUtils::ARENA_UPGRADE_CAPACITY_TYPES) {
        const auto k = static_cast<std::int32_t>(type);
        const double v = GetTotalUpgradeValue(arena, config, ClubUtils::ToUpgradeType(type));
        // A fill of 0.5, a share of 0.75 and a value of 400 sell 150 tickets. The 0.0 has to stay
        // the first argument: std::max returns its first argument when the comparison with a NaN
        // is false, so an arena without capacity sells 0.
        const std::uint32_t sold = TruncateSaturate<std::uint32_t>(std::max(0.0, fill * (share * v)));
        const std::uint32_t cash =
            TruncateSaturate<std::uint32_t>((PriceAt(values.TicketCashPrices, k) * sold) * incomeMultiplier);
        if (earnings) {
            (*earnings->CapacityEarnedCash)[static_cast<std::size_t>(k)] = cash;
            (*earnings->TicketsSold)[static_cast<std::size_t>(k)] = sold;
        }
        totalTickets += sold;
        totalCash += cash;
    }
    // Has to follow the ticket loop, because revenue is earned per ticket sold over all capacity
    // types: a price of 0.5, 150 tickets, a value of 2 and a multiplier of 1 give 150.
    for (const auto type : ClubUtils::ARENA_UPGRADE_REVENUE_TYPES) {
        const auto k = static_cast<std::int32_t>(type);
        // A negative upgrade value counts as 0, so it cannot take cash away. A float holds whole
        // numbers exactly up to 16,777,216, and larger values are rounded.
        const float w = static_cast<float>(
            std::max(0, GetTotalUpgradeValueWhole(arena, config, ClubUtils::ToUpgradeType(type))));
        const std::uint32_t cash = TruncateSaturate<std::uint32_t>(
            ((PriceAt(values.IncomeCashPrices, k) * totalTickets) * w) * incomeMultiplier);
        if (earnings) (*earnings->RevenueEarnedCash)[static_cast<std::size_t>(k)] = cash;
        totalCash += cash;
    }
    if (earnings) {
        earnings->TotalEarnedCash = totalCash;
        earnings->TotalTicketsSold = totalTickets;
        // Reports the arena's own capacity, not the seats after the league's limit, so the tickets
        // sold can stay below it even with full attendance. A negative capacity becomes 0.
        earnings->TotalTicketsMax = ::common::extensions::SaturateCast<std::uint32_t>(capacity);
    }
    ::common::logging::Logger::LogInfo("Calculated earnings. Capacity: {0}, Sold Tickets: {1}, Cash: {2}", capacity,
                                       totalTickets, totalCash);
    ::common::logging::Logger::LogInfo("Winrate: {0}, Base Attendance: {1}, Modified Attendance: {2}", winRate, base,
                                       share);
    return totalCash;
}

}  // namespace ArenaFacilityDataExtensions

}  // namespace Message::Services::Club
