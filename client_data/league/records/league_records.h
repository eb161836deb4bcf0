/*
 * Plain value records that are filled by their constructors and then only read. The promotion and
 * season records own their data and compare field by field, while the table record holds a shared
 * pointer to its rows and has no equality. Each can also be default built, and those defaults look
 * much like real data (state 0, counts 0), so callers need another sign that a record was filled.
 * Season counts pass through a wide struct first and are narrowed only when the summary is built.
 */
#pragma once
// The smaller league display records: the promotion state of the last season
// change, one season of one team, and a league table. Immutable once built;
// the table's rows are shared with whoever built them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/challenge/leaderboards/leaderboard_entry_data_container.h"
#include "client_data/league/records/league_data_container.h"
#include "client_data/values/display_records.h"

namespace client_data::league {

enum class LeaguePromotionState : std::int32_t {
    // Also the state of a default record, so Promoting alone does not prove that a season change
    // took place.
    Promoting = 0,
    Remaining = 1,
    Relegating = 2,
};

class LeaguePromotionDataContainer {
public:
    LeaguePromotionDataContainer() = default;
    // Stores both values as given: the cash is neither clamped nor checked against the state, so a
    // relegating record can carry an amount.
    LeaguePromotionDataContainer(LeaguePromotionState state, std::int32_t promotionCashBonusAmount)
        : state_(state), promotionCashBonusAmount_(promotionCashBonusAmount) {}

    LeaguePromotionState PromotionState() const noexcept { return state_; }
    std::int32_t PromotionCashBonusAmount() const noexcept { return promotionCashBonusAmount_; }

    friend bool operator==(const LeaguePromotionDataContainer&, const LeaguePromotionDataContainer&) = default;

private:
    LeaguePromotionState state_ = LeaguePromotionState::Promoting;
    std::int32_t promotionCashBonusAmount_ = 0;
};

// The counts of one season, as the services count them (unsigned or signed);
// each is held within the int range.
struct LeagueSeasonCounts {
    // 64 bits hold both an unsigned and a signed 32-bit count unchanged. In an int, 4,000,000,000
    // would already have become -294,967,296 before it could be held at the upper limit.
    std::int64_t Placement = 0;
    std::int64_t LeagueWins = 0;
    std::int64_t LeagueDraws = 0;
    std::int64_t LeagueLosses = 0;
    std::int64_t LeagueMatchAudienceAverage = 0;
    std::int64_t ChallengeWins = 0;
    std::int64_t ChallengeDraws = 0;
    std::int64_t ChallengeLosses = 0;
    std::int64_t LeagueSeasonNumber = 0;
    std::int64_t LeaguePointsEarned = 0;
    std::int64_t MissionsSolved = 0;
    std::int64_t CashBonusAmount = 0;
};

class LeagueSeasonSummaryDataContainer {
public:
    LeagueSeasonSummaryDataContainer() = default;
    // Name and colours from leagueValues; each empty when the league (or that
    // value) is missing.
    LeagueSeasonSummaryDataContainer(std::optional<std::string> leagueId, const LeagueValuesPtr& leagueValues,
                                     bool isQualification, const LeagueSeasonCounts& counts);

    // Null when the record is default built or was given no id; unlike the name and the colours,
    // it is not turned into an empty text.
    const std::optional<std::string>& LeagueId() const noexcept { return leagueId_; }
    const std::string& LeagueName() const noexcept { return leagueName_; }
    bool IsQualification() const noexcept { return isQualification_; }
    std::int32_t Placement() const noexcept { return placement_; }
    std::int32_t LeagueWins() const noexcept { return leagueWins_; }
    std::int32_t LeagueDraws() const noexcept { return leagueDraws_; }
    std::int32_t LeagueLosses() const noexcept { return leagueLosses_; }
    std::int32_t LeagueMatchAudienceAverage() const noexcept { return leagueMatchAudienceAverage_; }
    std::int32_t ChallengeWins() const noexcept { return challengeWins_; }
    std::int32_t ChallengeDraws() const noexcept { return challengeDraws_; }
    std::int32_t ChallengeLosses() const noexcept { return challengeLosses_; }
    std::int32_t LeagueSeasonNumber() const noexcept { return leagueSeasonNumber_; }
    std::int32_t LeaguePointsEarned() const noexcept { return leaguePointsEarned_; }
    std::int32_t MissionsSolved() const noexcept { return missionsSolved_; }
    std::int32_t CashBonusAmount() const noexcept { return cashBonusAmount_; }
    // An empty string stands for a missing colour here, where LeagueDataContainer gives a null
    // optional, so the two need different checks.
    const std::string& LeaguePrimaryColorHex() const noexcept { return primaryColor_; }
    const std::string& LeagueSecondaryColorHex() const noexcept { return secondaryColor_; }

    // Built on each call from the stored colours, so a missing colour reaches the gradient as an
    // empty text and not as null.
    values::RotatedGradient LeagueColorGradient() const { return {primaryColor_, secondaryColor_, 0}; }

    // Compares the id as an optional, so a null id and an empty one differ even when the rest
    // matches.
    friend bool operator==(const LeagueSeasonSummaryDataContainer&, const LeagueSeasonSummaryDataContainer&) = default;

private:
    std::optional<std::string> leagueId_;
    std::string leagueName_;
    bool isQualification_ = false;
    std::int32_t placement_ = 0;
    std::int32_t leagueWins_ = 0;
    std::int32_t leagueDraws_ = 0;
    std::int32_t leagueLosses_ = 0;
    std::int32_t leagueMatchAudienceAverage_ = 0;
    std::int32_t challengeWins_ = 0;
    std::int32_t challengeDraws_ = 0;
    std::int32_t challengeLosses_ = 0;
    std::int32_t leagueSeasonNumber_ = 0;
    std::int32_t leaguePointsEarned_ = 0;
    std::int32_t missionsSolved_ = 0;
    std::int32_t cashBonusAmount_ = 0;
    std::string primaryColor_;
    std::string secondaryColor_;
};

class LeagueLeaderboardDataContainer {
public:
    using EntryList = std::shared_ptr<const std::vector<challenge::leaderboards::LeaderboardEntryDataContainer>>;

    // Leaves the row list null, not empty.
    LeagueLeaderboardDataContainer() = default;
    // leagueGroup is 0 for a void league; entries in table order.
    LeagueLeaderboardDataContainer(std::optional<std::string> leagueId, std::int32_t leagueGroup, EntryList entries)
        : leagueId_(std::move(leagueId)), leagueGroup_(leagueGroup), entries_(std::move(entries)) {}

    const std::optional<std::string>& LeagueId() const noexcept { return leagueId_; }
    // 0 is also the default value, so it marks a void league only in a record that was really
    // filled.
    std::int32_t LeagueGroup() const noexcept { return leagueGroup_; }
    // Check for null before reading the rows: a null list passed to the constructor is stored as
    // it is.
    const EntryList& Entries() const noexcept { return entries_; }

private:
    std::optional<std::string> leagueId_;
    std::int32_t leagueGroup_ = 0;
    // Copying the record copies this pointer and not the rows. The const applies to access through
    // this pointer only, so a builder that keeps a mutable one must not change the rows
    // afterwards.
    EntryList entries_;
};

}  // namespace client_data::league
