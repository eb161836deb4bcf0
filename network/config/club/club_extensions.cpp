/*
 * Turns level records and match results into game numbers by looking positions up in the club
 * document. The small helpers at the top walk from the document to a section and raise an error
 * that names the first absent step; At and RecordAt then check the position before an element is
 * read. The arena sums go from TotalUpgradeValue through TotalValue to FromType, and attendance
 * builds on fan happiness. The loan rules use the league document and one reading of the server
 * clock instead. No state is kept between calls.
 */
#include "network/config/club/club_extensions.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "network/config/club/checked_reads.h"
#include "network/config/league/league_extensions.h"
#include "network/config/league/league_values.h"
#include "network/config/values/curves.h"
#include "network/core/time/repeating_time_interval.h"
#include "network/core/time/server_time.h"
#include "platform/errors/errors.h"
#include "platform/time/time_span.h"

namespace Config::ClubExtensions {

namespace {

using network::core::time::RepeatingTimeInterval;
using network::core::time::ServerTime;
using platform::time::TimeSpan;
using CheckedReads::At;
using CheckedReads::Need;
using CheckedReads::RecordAt;

// The club document is reached through this function alone, so an absent one is reported as
// "config" whichever rule was asked.
const ClubConfig& Club(const ClubRecord& config) { return Need(ClubConfigExtensions::ClubConfig(config), "config"); }

const BoardroomFacilityValues& Boardroom(const ClubRecord& config) {
    return Need(Club(config).BoardroomFacility, "BoardroomFacility");
}
const ArenaFacilityValues& Arena(const ClubRecord& config) { return Need(Club(config).ArenaFacility, "ArenaFacility"); }
const TransferAuctionValues& Auction(const ClubRecord& config) {
    // The facility is checked before its auction section, and each has its own name in the error,
    // so the message tells which of the two is absent.
    return Need(Need(Club(config).TransferFacility, "TransferFacility").Auction, "TransferFacility.Auction");
}

TimeSpan Hours(std::uint32_t hours) {
    // 64 bits: every uint32 count of hours fits.
    return TimeSpan::FromTicks(static_cast<std::int64_t>(hours) * TimeSpan::kTicksPerHour);
}

}  // namespace

double JackpotMultiplier(const std::shared_ptr<const BoardroomFacilityLevels>& levelRecord, const ClubRecord& config) {
    // A boost of 0.25 gives 1.25, while one of -1.5 gives -0.5 and is held at 0. A failed lookup
    // passes through as an error and is not turned into a multiplier of 1.
    const double boost = DailySpinnerCashBoostAmount(levelRecord, config);
    // A boost that is not a number stays so, as a maximum of two doubles does.
    return boost + 1 < 0 ? 0 : boost + 1;
}

std::uint32_t InventoryCardsMaxValue(const std::shared_ptr<const BoardroomFacilityLevels>& levelRecord,
                                     const ClubRecord& config) {
    // The record is checked before the document is touched, so if both are absent the error names
    // the record. With limits of 40 and 60, an index of 1 gives 60 and an index of 2 raises.
    const std::uint32_t index = Need(levelRecord, "levelRecord").InventoryCardsMax;
    return At(Boardroom(config).InventoryCardsMax, index, "BoardroomFacility.InventoryCardsMax");
}

double DailySpinnerCashBoostAmount(const std::shared_ptr<const BoardroomFacilityLevels>& levelRecord,
                                   const ClubRecord& config) {
    const std::uint32_t index = Need(levelRecord, "levelRecord").DailySpinnerCashBoost;
    // The unsigned index is widened to 64 bits in the call, so it can't turn negative and only the
    // upper bound can fail.
    return At(Boardroom(config).DailySpinnerCashBoost, index, "BoardroomFacility.DailySpinnerCashBoost");
}

double TotalUpgradeValue(const Array<std::shared_ptr<ArenaFacilityLevels>>& levels, const ClubRecord& config,
                         ArenaUpgradeType type, std::uint32_t arenaLevel,
                         const Array<std::int32_t>& finishedSubUpgradeIndices) {
    const auto& elements = Need(levels, "levels");
    double sum = 0;
    // With an arenaLevel of 2, levels 0 and 1 count in full and level 2 only by its finished
    // positions. If arenaLevel is at or past the array's length, every level counts in full.
    // Levels above arenaLevel are not looked at, so an absent one there raises nothing.
    for (std::size_t i = 0; i < elements.size() && i <= arenaLevel; ++i) {
        const std::string level = "levels[" + std::to_string(i) + "].SubUpgrades";
        const auto& subUpgrades = Need(RecordAt(levels, static_cast<std::int64_t>(i), "levels")->SubUpgrades, level);
        for (std::size_t j = 0; j < subUpgrades.size(); ++j) {
            // An absent sub-upgrade raises even if it might have been of another type, since its
            // type can't be known without it.
            const auto& upgrade = Need(subUpgrades[j], level + "[" + std::to_string(j) + "]");
            if (upgrade.Type != type) continue;
            if (i == arenaLevel) {
                // Each position is tested once, so a repeated index adds nothing more.
                if (!finishedSubUpgradeIndices) continue;
                bool finished = false;
                // A plain == would convert the signed index to unsigned, and a negative one could
                // become a huge position. std::cmp_equal compares the true values, so a negative
                // index, like one past the end, matches nothing and is ignored.
                for (std::int32_t index : *finishedSubUpgradeIndices) finished = finished || std::cmp_equal(index, j);
                if (!finished) continue;
            }
            // The base value is added for each sub-upgrade, not once per type: with a base of 100,
            // additions of 2.5 and 1 give 203.5.
            sum += TotalValue(subUpgrades[j], config);
        }
    }
    return sum;
}

double TotalValue(const std::shared_ptr<const ArenaFacilityUpgrade>& upgrade, const ClubRecord& config) {
    const ArenaFacilityUpgrade& u = Need(upgrade, "upgrade");
    // The array passed here only picks the FromType overload, which fetches the table from the
    // document again. The result is never null, because an absent entry raises, so it can be
    // dereferenced at once.
    return u.AddValue + FromType(Arena(config).UpgradeBaseValues, config, u.Type)->Value;
}

std::shared_ptr<ArenaFacilityLevelBaseValues> FromType(const Array<std::shared_ptr<ArenaFacilityLevelBaseValues>>&,
                                                       const ClubRecord& config, ArenaUpgradeType type) {
    // The type's number is used directly as the position, so the table must be in key order
    // without gaps. A table read in another order gives the value of a different type without any
    // error.
    return RecordAt(Arena(config).UpgradeBaseValues, static_cast<std::int64_t>(type), "ArenaFacility.UpgradeBaseValues");
}

std::shared_ptr<ArenaFacilityTicketPrice> FromType(const Array<std::shared_ptr<ArenaFacilityTicketPrice>>&,
                                                   const ClubRecord& config, ArenaUpgradeCapacityType type) {
    return RecordAt(Arena(config).TicketCashPrices, static_cast<std::int64_t>(type), "ArenaFacility.TicketCashPrices");
}

std::shared_ptr<ArenaFacilityIncomePrice> FromType(const Array<std::shared_ptr<ArenaFacilityIncomePrice>>&,
                                                   const ClubRecord& config, ArenaUpgradeRevenueType type) {
    return RecordAt(Arena(config).IncomeCashPrices, static_cast<std::int64_t>(type), "ArenaFacility.IncomeCashPrices");
}

double FanHappiness(const std::shared_ptr<const ArenaFacilityHappinessValues>&, const ClubRecord& config,
                    std::int32_t recentWins) {
    const auto& happiness = Need(Arena(config).Happiness, "ArenaFacility.Happiness");
    // Both sides are made double first, so a match count of 0 doesn't cause an integer division by
    // zero: 3 / 0 becomes infinity and ends as 1, and -1 / 0 ends as 0. In the normal case 7 wins
    // of 10 give 0.7.
    double q = static_cast<double>(recentWins) / static_cast<double>(happiness.MatchCount);
    // Comparisons rather than std::min and std::max, which would turn a
    // quotient that is not a number into a bound.
    if (q < 0) q = 0;
    if (q > 1) q = 1;
    return q;
}

double Attendance(const std::shared_ptr<const ArenaFacilityHappinessValues>& values, double fanHappiness) {
    const auto& bounds = Need(Need(values, "values").AttendanceBounds, "values.AttendanceBounds");
    // Bounds of 0.4 and 0.95 with a happiness of 0.5 give 0.675. A happiness that is not a number
    // makes the result not a number too.
    return bounds.Min + (bounds.Max - bounds.Min) * fanHappiness;
}

double Attendance(const std::shared_ptr<const ArenaFacilityHappinessValues>& values, const ClubRecord& config,
                  std::int32_t recentWins) {
    // The happiness is worked out before the bounds are looked at, so if the document's happiness
    // section and `values` are both absent, the error names the document's section.
    return Attendance(values, FanHappiness(values, config, recentWins));
}

std::uint32_t NumberOfAuctionsMaxValue(const std::shared_ptr<const TransferFacilityLevels>& levelRecord,
                                       const ClubRecord& config) {
    const std::uint32_t index = Need(levelRecord, "levelRecord").NumberOfAuctionsMax;
    return At(Auction(config).NumberOfAuctionsMax, index, "TransferFacility.Auction.NumberOfAuctionsMax");
}

std::uint32_t BuyNowCoinCostValue(const std::shared_ptr<const TransferFacilityLevels>& levelRecord,
                                  const ClubRecord& config) {
    const std::uint32_t index = Need(levelRecord, "levelRecord").BuyNowCoinCost;
    return At(Auction(config).BuyNowCoinCost, index, "TransferFacility.Auction.BuyNowCoinCost");
}

List<TransferUpgradeFeature> UpgradeFeaturesValue(const std::shared_ptr<const TransferFacilityLevels>& levelRecord,
                                                  const ClubRecord& config) {
    // The index is inclusive: even 0 reads the first entry, so an empty feature array always
    // raises.
    const std::uint32_t last = Need(levelRecord, "levelRecord").UpgradeFeatures;
    const auto& features = Auction(config).UpgradeFeatures;
    // No room is reserved for last + 1 entries: the index comes from the
    // document and may be far past the array's end.
    auto unlocked = std::make_shared<std::vector<TransferUpgradeFeature>>();
    // The counter is 64-bit because a 32-bit one could never exceed an index of 4294967295 and the
    // loop would have no end. The loop stops with an error at the first position past the array.
    for (std::int64_t i = 0; i <= std::int64_t{last}; ++i) {
        const TransferUpgradeFeature feature = At(features, i, "TransferFacility.Auction.UpgradeFeatures");
        // NONE takes up a position but unlocks nothing, so the list can be shorter than the index
        // plus one. Repeated features are kept.
        if (feature != TransferUpgradeFeature::NONE) unlocked->push_back(feature);
    }
    return unlocked;
}

bool IsTransferGenerateEntryValid(const std::shared_ptr<const TransferGenerationEntry>& entry) {
    const TransferGenerationEntry& e = Need(entry, "entry");
    const auto& age = Need(e.AgeRange, "entry.AgeRange");
    // Equal ends are accepted, so a range from 18 to 18 is valid.
    if (age.Min < 1 || age.Max < age.Min) return false;
    if (e.AuctionCreateIntervalMinutes == 0 || e.AuctionDurationHours == 0 || e.ContractDurationDays == 0) return false;
    // An absent range raises only when the tests before it have passed: an entry with a bad age
    // range returns false even if this one is missing.
    const auto& jersey = Need(e.JerseyNumberRange, "entry.JerseyNumberRange");
    if (jersey.Min < 1 || jersey.Max < jersey.Min) return false;
    const auto& skill = Need(e.SkillStartRange, "entry.SkillStartRange");
    return skill.Min != 0 && skill.Max >= skill.Min;
}

bool GetLoanImportantTimes(const std::shared_ptr<const TransferLoanValues>& values, const LeagueRecord& config,
                           DateTime& expireTime, DateTime& endTime) {
    const TransferLoanValues& loan = Need(values, "values");
    // The result is kept in a local variable because `league` refers into the object it holds and
    // is used in the statements after this one.
    const auto leagueDocument = LeagueConfigExtensions::LeagueConfig(config);
    const auto& league = Need(leagueDocument, "config");
    const std::shared_ptr<const SeasonValues> season = league.Seasons;
    // Called only for its error: the season is dereferenced below, and this names it when it is
    // absent.
    Need(season, "Seasons");
    // Loan times are server times: the clock is read once, and the season
    // interval is built at that instant.
    const DateTime now = ServerTime::UtcNow();
    const RepeatingTimeInterval seasons(LeagueExtensions::SeasonIntervalTimeSpan(season), season->StartTime, now);
    const DateTime seasonEnd = seasons.CurrentIntervalEnd();
    // For a season that ends in 10 hours with a padding of 4, the cutoff lies 6 hours ahead. An
    // ExpireHours of 3 then expires in 3 hours, and one of 8 is held at the cutoff.
    const DateTime cutoff = seasonEnd - Hours(loan.LeagueSeasonEndPaddingHours);
    if (now >= cutoff) {
        // Both outputs are overwritten on this path too, so a caller that ignores the result
        // doesn't go on with old times.
        expireTime = DateTime();
        endTime = DateTime();
        return false;
    }
    // The cutoff is later than `now` at this point, so it can stand as the expiry when ExpireHours
    // is 0 or reaches too far.
    DateTime expire = cutoff;
    if (loan.ExpireHours != 0 && now + Hours(loan.ExpireHours) < cutoff) expire = now + Hours(loan.ExpireHours);
    expireTime = expire;
    endTime = seasonEnd;
    return true;
}

double GetLoanCost(const std::shared_ptr<const TransferLoanValues>& values, std::int32_t dailySalary,
                   DateTime createTime, DateTime endTime) {
    const TransferLoanValues& loan = Need(values, "values");
    // Part days count in proportion and nothing is rounded: 36 hours at a daily salary of 200 and
    // a multiplier of 2 cost 600.
    return (endTime - createTime).TotalDays() * dailySalary * loan.SignDailyCashMultiplier;
}

}  // namespace Config::ClubExtensions
