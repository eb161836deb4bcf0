// ClubUtils: the arena tables and mappings, the training cycle and slots, the
// academy's refresh interval, the auction and loan checks as one table of
// player records with their warnings, the position rank and the scouted
// skill ceiling.

#include "network/rules/club/club_utils.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "network/config/values/curves.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"
#include "testing/logging/log_capture.h"
#include "testing/messages/message_checks.h"
#include "testing/random/scripted_draws.h"

namespace network::rules {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using platform::time::DateTime;
using platform::time::TimeSpan;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using test_kit::messages::Vec;
using Category = ClubUtils::ArenaUpgradeCategory;
using Type = ClubUtils::ArenaUpgradeType;
using Target = ClubUtils::TrainingCardTargetType;
using ContractType = ClubUtils::PlayerContractType;
using Code = ClubUtils::ResponseCode;
using Position = ClubUtils::SidedPlayingPosition;

// Turns upgrade types into their raw numbers so that the matchers below pin the numeric values as
// well as the order, and print plain integers on a failure. Order and duplicates are kept, and an
// empty span gives an empty list.
std::vector<std::int32_t> Numbers(std::span<const Type> types) {
    std::vector<std::int32_t> out;
    for (const auto t : types) out.push_back(static_cast<std::int32_t>(t));
    return out;
}

// Template argument deduction does not look through the conversion from std::array to std::span,
// so arrays need their own overload. It takes an array of whichever enumeration, which lets one
// call form serve the four per-category tables.
template <class E, std::size_t N>
std::vector<std::int32_t> Numbers(const std::array<E, N>& values) {
    std::vector<std::int32_t> out;
    for (const auto v : values) out.push_back(static_cast<std::int32_t>(v));
    return out;
}

// ---- arena ----

TEST(ClubArenaTest, CategoriesOfEveryUpgradeTypeAndTheirLists) {
    // Indexed by the numeric upgrade type: five revenue entries (0 to 4), four comfort (5 to 8),
    // four support (9 to 12) and four capacity (13 to 16). A new or renumbered type has to be
    // entered at its own position, because the loop below looks the category up by number.
    const std::vector<Category> expected = {
        Category::REVENUE, Category::REVENUE, Category::REVENUE, Category::REVENUE, Category::REVENUE,
        Category::COMFORT, Category::COMFORT, Category::COMFORT, Category::COMFORT,
        Category::SUPPORT, Category::SUPPORT, Category::SUPPORT, Category::SUPPORT,
        Category::CAPACITY, Category::CAPACITY, Category::CAPACITY, Category::CAPACITY};
    // The upper bound must match the 17 entries of the table, since the vector's operator[] does
    // no range check.
    for (std::int32_t value = 0; value <= 16; ++value) {
        const auto type = static_cast<Type>(value);
        const auto category = expected[static_cast<std::size_t>(value)];
        EXPECT_EQ(ClubUtils::GetCategory(type), category) << value;
        // Runs through the four category numbers so that IsCategory is also seen to refuse the
        // three wrong ones. For type 6 it must be true for COMFORT alone.
        for (std::int32_t other = 0; other < 4; ++other) {
            EXPECT_EQ(ClubUtils::IsCategory(type, static_cast<Category>(other)), static_cast<Category>(other) == category)
                << value << " in " << other;
        }
    }
    // The loop works with bare numbers, so it would still pass if two names traded places across
    // categories. These two lines tie names to categories.
    EXPECT_EQ(ClubUtils::GetCategory(Type::TIFO), Category::SUPPORT);
    EXPECT_EQ(ClubUtils::GetCategory(Type::VIPSEATS), Category::CAPACITY);
    // A number outside the enumeration gets CAPACITY, the fallback, and raises no error.
    EXPECT_EQ(ClubUtils::GetCategory(static_cast<Type>(-1)), Category::CAPACITY);

    EXPECT_THAT(Numbers(ClubUtils::GetUpgrades(Category::REVENUE)), ElementsAre(0, 1, 2, 3, 4));
    EXPECT_THAT(Numbers(ClubUtils::GetUpgrades(Category::COMFORT)), ElementsAre(5, 6, 7, 8));
    EXPECT_THAT(Numbers(ClubUtils::GetUpgrades(Category::SUPPORT)), ElementsAre(9, 10, 11, 12));
    // The list ends at 15, while the table above also gives CAPACITY to type 16. GetUpgrades is
    // therefore not an exact inverse of GetCategory, and code that walks these lists does not meet
    // type 16.
    EXPECT_THAT(Numbers(ClubUtils::GetUpgrades(Category::CAPACITY)), ElementsAre(13, 14, 15));
    // One past the last category gives an empty list, not an error and not the CAPACITY fallback
    // that GetCategory uses.
    EXPECT_THAT(Numbers(ClubUtils::GetUpgrades(static_cast<Category>(4))), IsEmpty());

    // These tables hold the numbers of each category's own enumeration, which start again at 0.
    // Comfort is 0 to 3 here but 5 to 8 in GetUpgrades, so the two kinds of list can't be
    // exchanged without ToUpgradeType. Revenue looks the same in both because its upgrade types
    // begin at 0.
    EXPECT_THAT(Numbers(ClubUtils::ARENA_UPGRADE_REVENUE_TYPES), ElementsAre(0, 1, 2, 3, 4));
    EXPECT_THAT(Numbers(ClubUtils::ARENA_UPGRADE_COMFORT_TYPES), ElementsAre(0, 1, 2, 3));
    EXPECT_THAT(Numbers(ClubUtils::ARENA_UPGRADE_SUPPORT_TYPES), ElementsAre(0, 1, 2, 3));
    EXPECT_THAT(Numbers(ClubUtils::ARENA_UPGRADE_CAPACITY_TYPES), ElementsAre(0, 1, 2));
}

TEST(ClubArenaTest, EachCategorysEnumerationMapsOntoTheUpgradeType) {
    using namespace Enum::Services::Club;
    // A generic lambda, so that the static type of each argument picks the ToUpgradeType overload.
    // With a plain integer parameter the category would be lost.
    const auto map = [](auto value) { return static_cast<std::int32_t>(ClubUtils::ToUpgradeType(value)); };
    std::vector<std::int32_t> revenue, comfort, support, capacity;
    // Each range runs from one below the first member to one past the last, so both ends of every
    // result show the fallback. Inside the range the number is shifted by the category's first
    // upgrade type: comfort 3 becomes 5 + 3 = 8, while comfort -1 and 4 both become 5.
    for (std::int32_t v = -1; v <= 5; ++v) revenue.push_back(map(static_cast<ArenaUpgradeRevenueType>(v)));
    for (std::int32_t v = -1; v <= 4; ++v) comfort.push_back(map(static_cast<ArenaUpgradeComfortType>(v)));
    for (std::int32_t v = -1; v <= 4; ++v) support.push_back(map(static_cast<ArenaUpgradeSupportType>(v)));
    for (std::int32_t v = -1; v <= 3; ++v) capacity.push_back(map(static_cast<ArenaUpgradeCapacityType>(v)));
    // The leading 0 is the fallback for -1 and the second 0 is the real first member. The same
    // doubling opens the other three lists.
    EXPECT_THAT(revenue, ElementsAre(0, 0, 1, 2, 3, 4, 0));
    EXPECT_THAT(comfort, ElementsAre(5, 5, 6, 7, 8, 5));
    EXPECT_THAT(support, ElementsAre(9, 9, 10, 11, 12, 9));
    EXPECT_THAT(capacity, ElementsAre(13, 13, 14, 15, 13));
    // Checks by name what the lists above check by number, so a member renamed or moved in just
    // one of the two enumerations shows up.
    EXPECT_EQ(ClubUtils::ToUpgradeType(ArenaUpgradeComfortType::PARKING_LOT), Type::PARKING_LOT);
    EXPECT_EQ(ClubUtils::ToUpgradeType(ArenaUpgradeSupportType::TIFO), Type::TIFO);
    EXPECT_EQ(ClubUtils::ToUpgradeType(ArenaUpgradeCapacityType::STANDS), Type::STANDS);
}

// ---- training and academy ----

TEST(ClubTrainingTest, CycleCountsFromTheUnixEpoch) {
    // 07:00 on the second day is 31 hours after the epoch. With cycles of 6 hours, 31 / 6 gives 5
    // whole cycles, so the current one began at hour 30, which is 06:00 that day.
    platform::time::ManualClock clock(DateTime::FromCivil(1970, 1, 2, 7, 0, 0, 0, platform::time::DateTimeKind::Utc));
    // Has to be in place before the cycle is asked for its current interval, which depends on the
    // time now. The clock is declared first and so outlives the override that refers to it.
    platform::time::ScopedClockOverride useClock(clock);
    auto values = std::make_shared<Config::TrainingFacilityValues>();
    values->CycleLengthHours = 6;
    const auto cycle = ClubUtils::Cycle(values);
    EXPECT_EQ(cycle.CurrentIntervalStart(), DateTime::FromCivil(1970, 1, 2, 6, 0, 0, 0, platform::time::DateTimeKind::Utc));
    // Interval 0 begins at the epoch itself and interval 1 one cycle length later, whatever the
    // clock says.
    EXPECT_EQ(cycle.GetStartTime(0), DateTime::UnixEpoch());
    EXPECT_EQ(cycle.GetStartTime(1), DateTime::UnixEpoch() + TimeSpan::FromHours(6));
}

TEST(ClubTrainingTest, CategoriesAndSlotsByTarget) {
    auto values = std::make_shared<Config::TrainingFacilityValues>();
    // Three separate objects, because the check below compares shared pointers: equal contents
    // would not be enough to pass.
    values->Individual = std::make_shared<Config::TrainingCategoryValues>();
    values->Team = std::make_shared<Config::TrainingCategoryValues>();
    values->Academy = std::make_shared<Config::TrainingCategoryValues>();
    auto level = std::make_shared<Config::TrainingFacilityLevels>();
    // Six different numbers, so that reading the free count for the maximum, or another target's
    // field, can't go unnoticed.
    level->IndividualFreeSlots = 1;
    level->IndividualMaxSlots = 2;
    level->TeamFreeSlots = 3;
    level->TeamMaxSlots = 4;
    level->AcademyFreeSlots = 5;
    level->AcademyMaxSlots = 6;
    // DEFAULT and the unknown target 4 have no category and no slots. Callers get a null pointer
    // and zeros for them, not an exception, so the category needs a null check before use.
    const struct {
        Target target;
        std::shared_ptr<Config::TrainingCategoryValues> category;
        std::uint32_t free, max;
    } cases[] = {
        {Target::DEFAULT, nullptr, 0, 0},
        {Target::PLAYER, values->Individual, 1, 2},
        {Target::TEAM_SENIORS, values->Team, 3, 4},
        {Target::TEAM_JUNIORS, values->Academy, 5, 6},
        {static_cast<Target>(4), nullptr, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.target));
        EXPECT_EQ(ClubUtils::CategoryByTarget(values, c.target), c.category);
        EXPECT_EQ(ClubUtils::FreeSlots(level, c.target), c.free);
        EXPECT_EQ(ClubUtils::MaxSlots(level, c.target), c.max);
    }
}

TEST(ClubAcademyTest, RecruitRefreshIntervalOfAListAndPastTheEnd) {
    // Noon on an arbitrary day, away from the epoch, so that an interval counted from the epoch
    // would give a different start.
    const DateTime start = DateTime::FromCivil(2024, 3, 1, 12, 0, 0, 0, platform::time::DateTimeKind::Utc);
    auto values = std::make_shared<Config::AcademyFacilityValues>();
    auto first = std::make_shared<Config::AcademyFacilityRecruitList>();
    first->StartTime = start;
    first->RefreshIntervalHours = 24;
    auto second = std::make_shared<Config::AcademyFacilityRecruitList>();
    second->StartTime = start;
    // Kept in the list as a valid index with an unusable length, which separates the index error
    // from the interval error below.
    second->RefreshIntervalHours = 0;
    values->RecruitLists = Vec<std::shared_ptr<Config::AcademyFacilityRecruitList>>({first, second});

    const auto interval = ClubUtils::RecruitRefreshInterval(values, 0);
    // Interval 0 opens at the list's own StartTime, unlike the training cycle, which counts from
    // the epoch. It ends 24 hours later, at noon on the next day.
    EXPECT_EQ(interval.GetStartTime(0), start);
    EXPECT_EQ(interval.GetEndTime(0), start + TimeSpan::FromHours(24));

    // There are two lists, so 2 is the first index past the end, and -1 covers the lower side.
    // Both must raise the range error before a list is read.
    for (const std::int32_t index : {2, -1}) {
        // Written as try and catch, not EXPECT_THROW, because the message has to name the
        // offending parameter too. ADD_FAILURE records the failure when the call returns normally.
        try {
            ClubUtils::RecruitRefreshInterval(values, index);
            ADD_FAILURE() << "no error for " << index;
        } catch (const platform::errors::ArgumentOutOfRangeError& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr("listIndex"));
        }
    }
    try {
        // Index 1 exists, so the call gets past the range check and fails on the length of 0
        // hours.
        ClubUtils::RecruitRefreshInterval(values, 1);
        ADD_FAILURE() << "no error for an interval of 0 hours";
    } catch (const platform::errors::ArgumentError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("Interval must be > 0 seconds"));
    }
}

// ---- transfers ----

class ClubTransferTest : public ::testing::Test {
protected:
    // Builds the smallest document the auction check reads: the club's transfer facility, its
    // player section and a minimum of 3 contract days. The log capture is one shared instance, so
    // it is cleared here to drop what earlier tests wrote.
    ClubTransferTest() {
        LogCapture::Instance().Clear();
        auto player = std::make_shared<Config::TransferPlayerValues>();
        player->ContractDaysLeftMin = 3;
        auto facility = std::make_shared<Config::TransferFacilityValues>();
        facility->Player = player;
        config = std::make_shared<Config::ClubConfig>();
        config->TransferFacility = facility;
    }

    // Player "p1" with the given contract (none when type is absent), days
    // left from now, and optional listings, injury and analysis.
    struct Player {
        // Every field has a default that passes the checks, so a table row names just what makes
        // its player special. With no contract set, Make leaves the player's Contract untouched
        // and the contract fields below have no effect.
        std::optional<ContractType> contract{};
        // Thirty days is well above the minimum of 3 and above the 24 hours used by most auction
        // rows. Negative values describe a contract that has already ended.
        double daysLeft = 30;
        bool injured = false;
        std::optional<std::string> auction{};
        std::optional<std::string> loan{};
        bool retiring = false;
        bool analysing = false;
        // Must not be combined with analysing: Make would then write Progress through a null
        // Analysis pointer.
        bool noAnalysis = false;
    };
    std::shared_ptr<Message::Services::Player::PlayerResponse> Make(const Player& p) const {
        auto player = std::make_shared<Message::Services::Player::PlayerResponse>();
        player->Identifier = "p1";
        if (p.contract) {
            auto contract = std::make_shared<Message::Services::Player::PlayerContract>();
            contract->ContractType = *p.contract;
            contract->StartTime = clock.UtcNow();
            // Measured from the overridden clock, the same time the checks see. Rows that sit
            // exactly on a limit, such as 10 days against 240 hours, need that clock to stand
            // still between here and the check.
            contract->EndTime = clock.UtcNow() + TimeSpan::FromHours(p.daysLeft * 24);
            contract->TransferAuction = p.auction;
            contract->TransferLoan = p.loan;
            contract->IsRetiring = p.retiring;
            player->Contract = contract;
        }
        // The injury belongs to the player and not to the contract, so a row may be injured
        // without having a contract.
        if (p.injured) {
            auto injury = std::make_shared<Message::Services::Player::StatusEffectData>();
            injury->Type = Enum::Services::Player::PlayerStatusEffect::INJURED;
            player->StatusEffects = Vec<std::shared_ptr<Message::Services::Player::StatusEffectData>>({injury});
        }
        player->Analysis = p.noAnalysis ? nullptr : std::make_shared<Message::Services::Player::AnalysisData>();
        // An analysis section alone does not mean a running analysis; the Progress record inside
        // it does. An ordinary row therefore has the section without Progress and still passes.
        if (p.analysing) player->Analysis->Progress = std::make_shared<Message::Services::Player::AnalysisProgressData>();
        return player;
    }

    // The clock must come before the override that refers to it. Members are built in this order
    // and destroyed in reverse, so the override is gone before the clock is.
    platform::time::ManualClock clock;
    platform::time::ScopedClockOverride useClock{clock};
    std::shared_ptr<Config::ClubConfig> config;
};

// The rows fix the order of the checks as well as their results. A player who is injured, on trial
// and listed reports the injury; a loan contract with a loan listing reports its type; a retiring
// player with 2 days left reports the retirement; and a contract that ended 5 days ago reports the
// minimum, not the auction length. Reordering the checks changes which code and warning the caller
// gets.
TEST_F(ClubTransferTest, AuctionChecksInOrderWithTheirWarnings) {
    const std::string prefix = "Cannot put player 'p1' up for auction, ";
    const std::string auctionText = prefix + "auction lasts longer than player contract duration";
    const struct {
        std::string name;
        Player player;
        // Compared with the contract time left, where equal is enough: 10 days are 240 hours, so
        // an auction of 240 hours passes and one of 300 fails. Without a contract even 1000 hours
        // pass.
        double auctionHours;
        Code expected;
        std::string warning;  // empty: none
    } cases[] = {
        {"injured on trial and listed", {.contract = ContractType::TRIAL, .injured = true, .auction = "a1"}, 24,
         Code::FAIL_PLAYER_INJURED, prefix + "player is injured"},
        {"trial", {.contract = ContractType::TRIAL}, 24, Code::FAIL_PLAYER_CONTRACT_DISABLE,
         prefix + "player has bad contract type TRIAL"},
        {"junior", {.contract = ContractType::JUNIOR}, 24, Code::FAIL_PLAYER_CONTRACT_DISABLE,
         prefix + "player has bad contract type JUNIOR"},
        {"loan", {.contract = ContractType::LOAN, .loan = "l1"}, 24, Code::FAIL_PLAYER_CONTRACT_DISABLE,
         prefix + "player has bad contract type LOAN"},
        {"listed by auction", {.contract = ContractType::PAID, .auction = "a1"}, 24,
         Code::FAIL_PLAYER_ALREADY_IN_AUCTION, prefix + "player is already listed for transfer"},
        {"listed by loan", {.contract = ContractType::PAID, .loan = "l1"}, 24, Code::FAIL_PLAYER_ALREADY_IN_AUCTION,
         prefix + "player is already listed for transfer"},
        {"analysed", {.contract = ContractType::PAID, .analysing = true}, 24, Code::FAIL_PLAYER_ANALYSIS,
         prefix + "player is currently being analyzed"},
        {"no analysis section", {.contract = ContractType::PAID, .noAnalysis = true}, 24, Code::SUCCESS, ""},
        {"retiring with 2 days", {.contract = ContractType::PAID, .daysLeft = 2, .retiring = true}, 24,
         Code::FAIL_PLAYER_RETIRING, prefix + "player is retiring after current contract"},
        {"2 days against 3", {.contract = ContractType::PAID, .daysLeft = 2}, 24,
         Code::FAIL_PLAYER_CONTRACT_LEFT_LESS_THAN_MIN,
         prefix + "player has less than 3 days left on their contract"},
        {"ended 5 days ago", {.contract = ContractType::FREE, .daysLeft = -5}, 24,
         Code::FAIL_PLAYER_CONTRACT_LEFT_LESS_THAN_MIN,
         prefix + "player has less than 3 days left on their contract"},
        {"10 days against 300 hours", {.contract = ContractType::PAID, .daysLeft = 10}, 300,
         Code::FAIL_PLAYER_CONTRACT_LEFT_LESS_THAN_AUCTION, auctionText},
        {"10 days against 240 hours", {.contract = ContractType::PERPETUAL, .daysLeft = 10}, 240, Code::SUCCESS, ""},
        {"no contract", Player{}, 1000, Code::SUCCESS, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag may change nothing but the log: the response code has to be the same with and
        // without it.
        for (const bool log : {true, false}) {
            LogCapture::Instance().Clear();
            EXPECT_EQ(ClubUtils::AssertPlayerCanTransfer(config, *Make(c.player), c.auctionHours, log), c.expected);
            const auto warnings = LogCapture::Instance().At(LogLevel::WARNING);
            if (log && !c.warning.empty()) {
                // Exactly one warning, so the check stops at its first failure and does not go on
                // to collect the others.
                EXPECT_THAT(warnings, ElementsAre(c.warning));
            } else {
                EXPECT_THAT(warnings, IsEmpty());
            }
        }
    }
}

TEST_F(ClubTransferTest, TheAuctionCheckReadsTheDocumentOutOfASwizzle) {
    const common::swizzle::Swizzle<std::shared_ptr<const Config::ClubConfig>> values(config);
    // Two days are below the minimum of 3 but well above an auction of 1 hour. The expected code
    // can come only from the minimum stored in the wrapped document.
    EXPECT_EQ(ClubUtils::AssertPlayerCanTransfer(values, *Make({.contract = ContractType::PAID, .daysLeft = 2}), 1, false),
              Code::FAIL_PLAYER_CONTRACT_LEFT_LESS_THAN_MIN);
}

TEST_F(ClubTransferTest, LoanChecks) {
    const std::string auctionText = "Cannot put player 'p1' up for auction, auction lasts longer than player contract duration";
    // Five days after the fixture's time, so the daysLeft of a row compares directly with 5.
    const DateTime loanEnd = clock.UtcNow() + TimeSpan::FromHours(24 * 5);
    // A contract has to reach the end of the loan, and ending at the same moment counts: 4 days
    // fail and 5 pass. The injury is reported even for a player without a contract. Retirement
    // does not block a loan that the contract outlasts, where the auction check refuses its
    // retiring row. The warnings speak of an auction here too, as both checks use the same texts.
    const struct {
        std::string name;
        Player player;
        Code expected;
        std::string warning;
    } cases[] = {
        {"no contract", Player{}, Code::SUCCESS, ""},
        {"injured", {.injured = true}, Code::FAIL_PLAYER_INJURED, "Cannot put player 'p1' up for auction, player is injured"},
        {"ends before the loan", {.contract = ContractType::PAID, .daysLeft = 4}, Code::FAIL_PLAYER_CONTRACT_LEFT_LESS_THAN_AUCTION,
         auctionText},
        {"ends with the loan", {.contract = ContractType::PAID, .daysLeft = 5}, Code::SUCCESS, ""},
        {"retiring, 1 day beyond", {.contract = ContractType::PAID, .daysLeft = 6, .retiring = true}, Code::SUCCESS, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture::Instance().Clear();
        EXPECT_EQ(ClubUtils::AssertPlayerCanBeLoaned(config, *Make(c.player), loanEnd, true), c.expected);
        if (c.warning.empty()) {
            EXPECT_THAT(LogCapture::Instance().At(LogLevel::WARNING), IsEmpty());
        } else {
            EXPECT_THAT(LogCapture::Instance().At(LogLevel::WARNING), ElementsAre(c.warning));
        }
    }
    // Without a document at all: the loan check reads none.
    EXPECT_EQ(ClubUtils::AssertPlayerCanBeLoaned(std::shared_ptr<const Config::ClubConfig>(), *Make({}), loanEnd, true),
              Code::SUCCESS);
}

TEST(ClubContractTypeTest, OnlyJuniorTrialAndLoanCannotTransfer) {
    std::vector<bool> can;
    // Goes by number from 0 to 5, so the expected list also pins which values are refused: 2, 3
    // and 4. Renumbering the enumeration breaks this test even if the rule stays the same.
    for (std::int32_t type = 0; type <= 5; ++type) can.push_back(ClubUtils::CanTransferContractType(static_cast<ContractType>(type)));
    EXPECT_THAT(can, ElementsAre(true, true, false, false, false, true));
}

TEST(ClubSortOrderTest, RanksByTheAuctionsPositionOrder) {
    auto values = std::make_shared<Config::TransferAuctionValues>();
    // The rank is the index in this list: forward 0, goalkeeper 1, left wing back 2.
    // RIGHT_WING_BACK is left out on purpose to reach the fallback, which is the list's length, 3,
    // and so sorts behind every listed position.
    values->PlayingPositionSortOrder = Vec<Position>({Position::CENTER_FORWARD, Position::GOALKEEPER, Position::LEFT_WING_BACK});
    EXPECT_EQ(ClubUtils::GetTransferSortOrder(values, Position::CENTER_FORWARD), 0);
    EXPECT_EQ(ClubUtils::GetTransferSortOrder(values, Position::LEFT_WING_BACK), 2);
    EXPECT_EQ(ClubUtils::GetTransferSortOrder(values, Position::RIGHT_WING_BACK), 3);
    // With several positions the lowest rank wins: left wing back has 2 and goalkeeper 1, so the
    // result is 1, whatever their order in the argument. No listed position, or no position at
    // all, gives the length again.
    EXPECT_EQ(ClubUtils::GetTransferSortOrder(values, std::vector<Position>{Position::LEFT_WING_BACK, Position::GOALKEEPER}), 1);
    EXPECT_EQ(ClubUtils::GetTransferSortOrder(values, std::vector<Position>{Position::RIGHT_WING_BACK}), 3);
    EXPECT_EQ(ClubUtils::GetTransferSortOrder(values, std::vector<Position>{}), 3);

    // A missing list counts as one of length 0, so the fallback becomes 0 and all positions rank
    // the same. Nothing is dereferenced and nothing is thrown.
    values->PlayingPositionSortOrder = nullptr;
    EXPECT_EQ(ClubUtils::GetTransferSortOrder(values, Position::GOALKEEPER), 0);
    EXPECT_EQ(ClubUtils::GetTransferSortOrder(values, std::vector<Position>{}), 0);
}

TEST(ClubScoutingTest, MaxSkillBlendsOnlyAPlayerBelowTheClubAndAddsOneDraw) {
    auto quality = std::make_shared<Config::TransferScoutingPlayerQuality>();
    // Half the weight goes to the team average and half to the player's own skill, but only when
    // the player is below the average.
    quality->TeamAverageWeight = 0.5;
    // A bonus of 10 x the draw.
    auto segment = std::make_shared<Config::ConfigLinearSegment>();
    segment->DeltaX = 1;
    segment->DeltaY = 10;
    quality->BonusSkillDistribution = std::make_shared<Config::ConfigSegmentedLinear>();
    quality->BonusSkillDistribution->Segments = Vec<std::shared_ptr<Config::ConfigLinearSegment>>({segment});

    // One scripted draw for each of the three calls, taken in order. The calls below can't be
    // reordered without changing their expected values.
    test_kit::random::ScriptedDraws draws({0.5, 0.25, 0.0});
    // 80 is above 60 and stays unblended; the draw of 0.5 adds 10 x 0.5 = 5, giving 85. Blending
    // would have given 70 + 5.
    EXPECT_DOUBLE_EQ(ClubUtils::MaxSkill(quality, 80, 60), 85);
    // 40 is below 60, so the base becomes 0.5 x 60 + 0.5 x 40 = 50, and the draw of 0.25 adds 2.5.
    EXPECT_DOUBLE_EQ(ClubUtils::MaxSkill(quality, 40, 60), 52.5);
    EXPECT_DOUBLE_EQ(ClubUtils::MaxSkill(quality, 60, 60), 60);
    // Shows that each call took its single draw, including those that did not blend. A skipped
    // draw would leave one over here.
    EXPECT_TRUE(draws.Exhausted());
}

}  // namespace
}  // namespace network::rules
