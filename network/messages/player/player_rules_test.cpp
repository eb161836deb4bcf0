// The rules of the contract, the statistics block and the player record that
// read no configuration, on a manual clock with a server offset.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/json/json_reader.h"
#include "common/json/serializer.h"
#include "network/core/time/server_time.h"
#include "network/messages/player/player_contract.h"
#include "network/messages/player/player_records.h"
#include "network/messages/player/player_response.h"
#include "network/messages/player/realistic_player_record.h"
#include "platform/time/clock.h"
#include "testing/logging/log_capture.h"
#include "testing/messages/message_checks.h"
#include "testing/records/record_makers.h"

namespace Message::Services::Player {
namespace {

using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::DateTimeKind;
using platform::time::TimeSpan;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using test_kit::records::SlotTime;
namespace E = Enum::Services::Player;
using Type = E::PlayerContractType;
using Record = E::PlayerRecordType;

// The machine's clock stands still; the server runs three hours ahead of it.
class PlayerRulesTest : public ::testing::Test {
protected:
    // The offset is static state of ServerTime and outlives the fixture, so TearDown must set it
    // back to zero or later tests would run three hours ahead.
    void SetUp() override { ServerTime::SetServerOffset(TimeSpan::FromHours(3)); }
    void TearDown() override { ServerTime::SetServerOffset(TimeSpan()); }

    // With the clock below at 12:00 UTC this gives 15:00 UTC on 1 March 2025, the same at each
    // call, so the tests can compare instants exactly.
    DateTime ServerNow() const { return ServerTime::UtcNow(); }
    // A contract of `days` on the server's clock of which `passed` days have gone.
    PlayerContract Contract(double days, double passed, std::int32_t cost = 0, Type type = Type::FREE) const {
        // The start is counted back from the server's now, and the end follows from the duration.
        // A negative `passed` puts the start in the future: -1 means the contract begins tomorrow.
        return PlayerContract("team", type, ServerNow() - TimeSpan::FromDays(passed), TimeSpan::FromDays(days), cost);
    }

    // Must be declared before useClock_, which is built from it. Members are destroyed in reverse
    // order, so the override ends while the clock still exists.
    platform::time::ManualClock clock_{DateTime::FromCivil(2025, 3, 1, 12, 0, 0, 0, DateTimeKind::Utc)};
    platform::time::ScopedClockOverride useClock_{clock_};
};

// ---- contracts ----

TEST_F(PlayerRulesTest, ContractDurationsAndDaysLeft) {
    struct Case {
        double days;
        double passed;
        std::int32_t durationDays;
        std::int32_t daysLeft;
    };
    // The whole duration rounds halves to the even number: 2.5 gives 2, 3.5 gives 4, 0.5 gives 0.
    // The days left start from that rounded figure and drop the fraction towards zero: 10 - 2.5 =
    // 7.5 gives 7, and 10 - 11.5 = -1.5 gives -1. That is why 3.5 days with none passed leaves 4
    // and not 3.
    const std::vector<Case> cases = {
        {10, 2.5, 10, 7},    {10, 11.5, 10, -1}, {10, 10.5, 10, 0}, {10, 0, 10, 10}, {10, 10, 10, 0},
        {2.5, 0, 2, 2},      {3.5, 0, 4, 4},     {2.6, 0, 3, 3},    {10, -1, 10, 11},
        {10, 9.999, 10, 0},  {0.5, 0, 0, 0},     {1.5, 0, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.days << " days, " << c.passed << " passed");
        const auto contract = Contract(c.days, c.passed);
        EXPECT_EQ(contract.Duration(), TimeSpan::FromDays(c.days));
        EXPECT_EQ(contract.DurationDays(), c.durationDays);
        EXPECT_EQ(contract.GetDurationDaysLeft(), c.daysLeft);
        // The time left is exact, unlike the day counts, and goes below zero after the end: 10
        // days with 11.5 passed leaves -1.5 days.
        EXPECT_EQ(contract.GetDurationLeft(), TimeSpan::FromDays(c.days) - TimeSpan::FromDays(c.passed));
    }
}

TEST_F(PlayerRulesTest, ContractExpiresAtItsEndInstant) {
    PlayerContract contract;
    contract.StartTime = ServerNow() - TimeSpan::FromDays(1);
    // The end instant itself already counts as expired. One tick, the smallest step of a TimeSpan,
    // is enough to make the contract run again, so the two checks pin the boundary from both
    // sides.
    contract.EndTime = ServerNow();
    EXPECT_TRUE(contract.HasExpired()) << "now equal to the end";
    contract.EndTime = ServerNow() + TimeSpan::FromTicks(1);
    EXPECT_FALSE(contract.HasExpired());
    // An hour ahead on the machine's clock, but two hours past on the server's, which counts.
    contract.EndTime = clock_.UtcNow() + TimeSpan::FromHours(1);
    EXPECT_TRUE(contract.HasExpired());
}

TEST_F(PlayerRulesTest, ContractCostLeft) {
    struct Case {
        const char* name;
        double days;
        double passed;
        std::int32_t cost;
        float left;
    };
    // The cost left is the cost times the share of time left: 1000 * 6 / 10 = 600. It is not
    // capped at the cost, so five days before the start gives 1000 * 15 / 10 = 1500. It is 0 once
    // the end is reached, and also for a zero or negative duration, where the share has no
    // meaning.
    const std::vector<Case> cases = {
        {"four of ten days passed", 10, 4, 1000, 600.0f},
        {"cost 0", 10, 4, 0, 0.0f},
        {"end equal to start", 0, 0, 1000, 0.0f},
        {"after the end", 10, 12, 1000, 0.0f},
        {"at the end", 10, 10, 1000, 0.0f},
        {"five days before the start", 10, -5, 1000, 1500.0f},
        {"just started", 10, 0, 1000, 1000.0f},
        {"negative duration", -2, 0, 1000, 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(Contract(c.days, c.passed, c.cost).GetCostLeft(), c.left) << c.name;
    }
}

TEST_F(PlayerRulesTest, ContractListingsAndRefundsByType) {
    struct Case {
        Type type;
        const char* auction;
        const char* loan;
        bool listing;
        bool auctionListing;
        bool loanListing;
    };
    // A loan id on a LOAN contract is not a listing, since it belongs to the loan the player is
    // already on; the same id on a PAID contract is one. An auction id counts on a LOAN contract
    // too.
    const std::vector<Case> cases = {
        {Type::LOAN, nullptr, "l1", false, false, false}, {Type::LOAN, "a1", nullptr, true, true, false},
        {Type::PAID, nullptr, "l1", true, false, true},   {Type::PAID, "", "", false, false, false},
        {Type::FREE, nullptr, nullptr, false, false, false}, {Type::JUNIOR, "a1", "l1", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        PlayerContract contract;
        contract.ContractType = c.type;
        // A null in the table leaves the field as the default constructor made it, so the unset
        // state is covered as well.
        if (c.auction) contract.TransferAuction = c.auction;
        if (c.loan) contract.TransferLoan = c.loan;
        EXPECT_EQ(contract.HasTransferListing(), c.listing);
        EXPECT_EQ(contract.HasTransferAuctionListing(), c.auctionListing);
        EXPECT_EQ(contract.HasTransferLoanListing(), c.loanListing);
    }
    // These contracts carry no auction or loan id, so the type alone decides: PAID gives both
    // refunds, JUNIOR alone has a release cost, and the other types give neither.
    for (const auto type : {Type::FREE, Type::PAID, Type::JUNIOR, Type::TRIAL, Type::LOAN, Type::PERPETUAL}) {
        PlayerContract contract;
        contract.ContractType = type;
        EXPECT_EQ(contract.HasTransferRefund(), type == Type::PAID);
        EXPECT_EQ(contract.HasReleaseRefund(), type == Type::PAID);
        EXPECT_EQ(contract.HasReleaseCost(), type == Type::JUNIOR);
    }
}

TEST_F(PlayerRulesTest, ContractRelease) {
    // The texts are compared whole, so a change to the wording of either warning has to be made
    // here too.
    const std::string transfer = "Cannot release contract for player 'p1', player is part of transfer";
    const std::string loaned = "Cannot release contract for player 'p1', player is loaned";
    struct Case {
        const char* name;
        Type type;
        const char* auction;
        const char* loan;
        bool logWarning;
        bool released;
        std::vector<std::string> warnings;
    };
    // A LOAN contract reports the loan and not the transfer, and only one warning appears. The
    // quiet case shows that the flag silences the log without changing the answer. PERPETUAL is
    // refused with no warning even when logging is on.
    const std::vector<Case> cases = {
        {"loan listed for its own loan", Type::LOAN, nullptr, "l1", true, false, {loaned}},
        {"loan, quietly", Type::LOAN, nullptr, "l1", false, false, {}},
        {"listed in an auction", Type::PAID, "a1", nullptr, true, false, {transfer}},
        {"listed for loan", Type::FREE, nullptr, "l1", true, false, {transfer}},
        {"perpetual", Type::PERPETUAL, nullptr, nullptr, true, false, {}},
        {"free", Type::FREE, nullptr, nullptr, true, true, {}},
        {"paid", Type::PAID, nullptr, nullptr, true, true, {}},
        {"junior", Type::JUNIOR, nullptr, nullptr, true, true, {}},
        {"trial", Type::TRIAL, nullptr, nullptr, true, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The capture is one shared instance, so warnings of the case before would otherwise be
        // counted in this one.
        LogCapture::Instance().Clear();
        PlayerContract contract;
        contract.ContractType = c.type;
        if (c.auction) contract.TransferAuction = c.auction;
        if (c.loan) contract.TransferLoan = c.loan;
        EXPECT_EQ(contract.CanRelease(c.logWarning, "p1"), c.released);
        // Comparing the full list also fails on an extra or repeated warning, not just on a
        // missing one.
        EXPECT_EQ(LogCapture::Instance().At(LogLevel::WARNING), c.warnings);
    }
}

TEST_F(PlayerRulesTest, ContractConstructors) {
    const DateTime start = DateTime::FromCivil(2025, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    PlayerContract given("team", Type::PAID, start, TimeSpan::FromDays(30), 900);
    EXPECT_EQ(given.Owner, "team");
    EXPECT_EQ(given.ContractType, Type::PAID);
    EXPECT_EQ(given.StartTime, start);
    // The end is derived and not passed in: 1 January plus 30 days is 31 January 2025.
    EXPECT_EQ(given.EndTime, start + TimeSpan::FromDays(30));
    EXPECT_EQ(given.Cost, 900);
    EXPECT_FALSE(given.IsRetiring);
    // This overload takes no start and reads the clock itself. With the server three hours ahead,
    // the check below can tell which of the two clocks it used.
    PlayerContract now("team", Type::JUNIOR, TimeSpan::FromDays(2), 5);
    EXPECT_EQ(now.StartTime, clock_.UtcNow()) << "the machine's clock, not the server's";
    EXPECT_EQ(now.EndTime, clock_.UtcNow() + TimeSpan::FromDays(2));
}

// ---- the statistics block ----

std::shared_ptr<PlayerRecords> RecordsBlock(std::uint32_t games, double rating, std::vector<std::pair<Record, std::uint32_t>> counts) {
    // Counts go in through AddRecord, so the block obeys the merge rules whatever the order of
    // `counts`: a type given twice becomes one entry with the sum, and the list ends sorted by
    // type.
    auto block = PlayerRecords::Create();
    block->GamesActiveIn = games;
    block->RatingSum = rating;
    for (auto [type, count] : counts) block->AddRecord(type, count);
    return block;
}

// Keeps the order of the list, so comparing the result checks sorting as well as counts. The block
// must have a record list without null elements.
std::vector<std::pair<Record, std::uint32_t>> Counts(const PlayerRecords& block) {
    std::vector<std::pair<Record, std::uint32_t>> counts;
    for (const auto& r : *block.Records) counts.emplace_back(r->Type, r->Count);
    return counts;
}

TEST(PlayerRecordsTest, CombinedViewOfLeagueAndChallenge) {
    auto league = RecordsBlock(2, 14.0, {{Record::SHOT_SUCCESS, 3}});
    auto challenge = RecordsBlock(1, 9.0, {{Record::SHOT_SUCCESS, 1}, {Record::ASSIST_MADE, 2}});
    auto both = PlayerRecords::Create();
    // The pointer overload merges in place and returns the block itself, which is what lets two
    // merges be chained. Comparing addresses proves that no copy is returned.
    EXPECT_EQ(&both->Add(league.get()).Add(challenge.get()), both.get());
    EXPECT_EQ(both->GamesActiveIn, 3u);
    EXPECT_DOUBLE_EQ(both->RatingSum, 23.0);
    // The average comes from the merged sums, (14 + 9) / 3, and is not the mean of the two blocks'
    // own averages, 7 and 9.
    EXPECT_DOUBLE_EQ(both->RatingAvg(), 23.0 / 3);
    using Counted = std::vector<std::pair<Record, std::uint32_t>>;
    // SHOT_SUCCESS was merged first, yet ASSIST_MADE leads because the list is sorted by type. The
    // goals of both blocks share one entry, 3 + 1 = 4.
    EXPECT_EQ(Counts(*both), (Counted{{Record::ASSIST_MADE, 2}, {Record::SHOT_SUCCESS, 4}}));
    EXPECT_EQ(Counts(*league), (Counted{{Record::SHOT_SUCCESS, 3}})) << "the added block is not changed";
    EXPECT_EQ(both->CountGamePoints(), 4u);
}

TEST(PlayerRecordsTest, MergesKeepOneEntryPerTypeInOrder) {
    auto block = PlayerRecords::Create();
    // This entry is put straight into the list, so the calls that follow must work with an entry
    // that AddRecord did not make.
    block->Records->push_back(std::make_shared<PlayerRecord>());
    block->Records->back()->Type = Record::PASS_SUCCESS;
    block->Records->back()->Count = 5;
    block->AddRecord(Record::SHOT_SUCCESS, 1);
    // Appended last, but its type sorts between the other two, so it must end up in the middle.
    block->AddRecord(Record::PASS_FAIL, 2);
    using Counted = std::vector<std::pair<Record, std::uint32_t>>;
    EXPECT_EQ(Counts(*block),
              (Counted{{Record::PASS_SUCCESS, 5}, {Record::PASS_FAIL, 2}, {Record::SHOT_SUCCESS, 1}}));
    // The entry already holds 2, and 2 + 4294967295 is one more than 2^32, which leaves 1 in 32
    // bits.
    block->AddRecord(Record::PASS_FAIL, std::numeric_limits<std::uint32_t>::max());
    EXPECT_EQ(block->CountRecord(Record::PASS_FAIL), 1u) << "counts wrap";

    auto keeper = SlotTime(E::FormationSlot::GOALKEEPER, 90);
    // The first goalkeeper time makes the entry and the second adds to it, 45 + 90 = 135. BENCH
    // comes last but sorts to the front.
    block->AddFormationSlotTime(*SlotTime(E::FormationSlot::GOALKEEPER, 45));
    block->AddFormationSlotTime(*keeper);
    block->AddFormationSlotTime(*SlotTime(E::FormationSlot::BENCH, 10));
    ASSERT_EQ(block->FormationSlotTimes->size(), 2u);
    EXPECT_EQ(block->FormationSlotTimes->front()->Slot, E::FormationSlot::BENCH);
    EXPECT_DOUBLE_EQ(block->SumGoalkeeperTime(), 135);
    // Active time includes the bench: 135 + 10 = 145.
    EXPECT_DOUBLE_EQ(block->SumActiveTime(), 145);
    EXPECT_NE(block->FormationSlotTimes->back(), keeper) << "an appended entry is a copy";
    // The 90 minutes were added to the block's own entry, so the object passed in keeps its value.
    EXPECT_DOUBLE_EQ(keeper->Time, 90);
}

TEST(PlayerRecordsTest, AddWithMissingListsAndOtherClasses) {
    auto created = RecordsBlock(1, 6, {{Record::RED_CARD, 1}});
    created->AddFormationSlotTime(*SlotTime(E::FormationSlot::BENCH, 5));
    PlayerRecords bare;  // as read from a block that left out "rec" and "fst"
    bare.GamesActiveIn = 2;
    bare.RatingSum = 10;
    struct Case {
        const char* name;
        std::function<PlayerRecords&(PlayerRecords&)> add;
        std::uint32_t games;
        std::uint32_t redCards;
        double time;
    };
    // A missing list adds nothing, but games are still summed: 1 + 2 = 3. Adding a block to itself
    // doubles games, cards and time; its types and slots are already present, so the entries grow
    // and the lists do not.
    const std::vector<Case> cases = {
        {"bare into created", [&](PlayerRecords& b) -> PlayerRecords& { return b.Add(&bare); }, 3, 1, 5},
        {"none", [&](PlayerRecords& b) -> PlayerRecords& { return b.Add(nullptr); }, 1, 1, 5},
        {"another class", [&](PlayerRecords& b) -> PlayerRecords& {
             Skill skill;
             // A Skill can be passed as an IAddable but is not a PlayerRecords, so the merge has
             // to notice the class and leave the block as it was.
             return b.Add(&skill);
         },
         1, 1, 5},
        {"itself", [&](PlayerRecords& b) -> PlayerRecords& { return b.Add(&b); }, 2, 2, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Copying a block copies the pointers to its lists, not the lists. Both are replaced with
        // new ones below; otherwise each case would add into the lists of `created` and the next
        // case would start from changed numbers.
        auto block = std::make_shared<PlayerRecords>(*created);
        block->Records = RecordsBlock(0, 0, {{Record::RED_CARD, 1}})->Records;
        block->FormationSlotTimes = std::make_shared<std::vector<std::shared_ptr<FormationSlotTime>>>(
            std::vector{SlotTime(E::FormationSlot::BENCH, 5)});
        EXPECT_EQ(&c.add(*block), block.get());
        EXPECT_EQ(block->GamesActiveIn, c.games);
        EXPECT_EQ(block->CountRecord(Record::RED_CARD), c.redCards);
        EXPECT_DOUBLE_EQ(block->SumActiveTime(), c.time);
    }
    PlayerRecords target;  // its lists are made when needed
    target.Add(created.get());
    ASSERT_TRUE(target.Records && target.FormationSlotTimes);
    EXPECT_EQ(target.CountRecord(Record::RED_CARD), 1u);
    EXPECT_DOUBLE_EQ(target.SumActiveTime(), 5);
    PlayerRecords none;
    // Neither side has a list here, and still the target ends with an empty one, so a merged block
    // can be walked without a null check on its records.
    none.Add(&bare);
    EXPECT_TRUE(none.Records && none.Records->empty());
    EXPECT_EQ(none.CountRecord(Record::RED_CARD), 0u);
    EXPECT_EQ(bare.Records, nullptr) << "the other block is not changed";
}

TEST(PlayerRecordsTest, IncrementSumLeavesTheBlockAlone) {
    auto block = RecordsBlock(1, 7, {{Record::SHOT_SUCCESS, 1}});
    auto other = RecordsBlock(2, 3, {{Record::SHOT_SUCCESS, 2}});
    // The reference overload returns a new block, typed as the interface, so it is cast back to
    // read the counts.
    auto sum = std::dynamic_pointer_cast<PlayerRecords>(block->Add(static_cast<const network::core::message::IAddable&>(*other)));
    ASSERT_TRUE(sum);
    EXPECT_EQ(sum->CountRecord(Record::SHOT_SUCCESS), 3u);
    EXPECT_EQ(sum->GamesActiveIn, 3u);
    // The old count still being 1 shows that the sum has entries of its own; with shared entries
    // this would read 3 as well.
    EXPECT_EQ(block->CountRecord(Record::SHOT_SUCCESS), 1u);
    EXPECT_EQ(block->GamesActiveIn, 1u);
    // Compares the pointers: the accessor hands out the block's own list, so a change made through
    // it changes the block.
    EXPECT_EQ(block->AllRecords(), block->Records);
}

TEST(PlayerRecordsTest, RatiosAndLeaderboardFields) {
    // The save rate is 3 / (3 + 1) = 0.75 and the rating average 21 / 3 = 7. PASS_FAIL and
    // DRIBBLE_FAIL are left out on purpose, to serve as counts of 0.
    auto block = RecordsBlock(3, 21.0, {{Record::GOALKEEPER_SHOT_BLOCKED, 3}, {Record::GOALKEEPER_SHOT_CONCEDED, 1},
                                 {Record::SHOT_SUCCESS, 2}, {Record::ASSIST_MADE, 5}, {Record::PASS_SUCCESS, 4}});
    auto empty = PlayerRecords::Create();
    struct Case {
        const char* name;
        double value;
        double expected;
    };
    // A plain ratio divides the two counts, 4 / 2 = 2, while a success ratio divides by their sum,
    // 4 / (4 + 2). Counting a sequence adds every entry whatever its type: 3 + 1 + 2 + 5 + 4 = 15.
    const std::vector<Case> cases = {
        {"rating average", block->RatingAvg(), 7.0},
        {"no games", empty->RatingAvg(), 0},
        {"save rate", block->GoalkeeperSaveRate(), 0.75},
        {"no saves", empty->GoalkeeperSaveRate(), 0},
        {"ratio", block->CalculateRatioRecord(Record::PASS_SUCCESS, Record::SHOT_SUCCESS), 2},
        {"ratio of a zero divisor count", block->CalculateRatioRecord(Record::PASS_SUCCESS, Record::PASS_FAIL), 0},
        {"success ratio", block->CalculateSuccessRatioRecord(Record::PASS_SUCCESS, Record::SHOT_SUCCESS), 4.0 / 6},
        {"success ratio of nothing", block->CalculateSuccessRatioRecord(Record::PASS_FAIL, Record::DRIBBLE_FAIL), 0},
        {"double ratio", PlayerRecords::CalculateRatioRecord(3.0, 2.0), 1.5},
        {"double ratio by 0", PlayerRecords::CalculateRatioRecord(3.0, 0.0), 0},
        {"double ratio by a negative", PlayerRecords::CalculateRatioRecord(3.0, -1.0), 0},
        {"count of several types", static_cast<double>(block->CountRecords(std::vector{Record::SHOT_SUCCESS, Record::ASSIST_MADE})), 7},
        {"count of a sequence", static_cast<double>(PlayerRecords::CountRecords(*block->Records)), 15},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(c.value, c.expected) << c.name;
    // The order matters: rating average, save rate, goals, assists. A block without games gives
    // four zeros, not a shorter list.
    EXPECT_EQ(block->RecordsLeaderboardQueryFields(), (std::vector<double>{7.0, 0.75, 2, 5}));
    EXPECT_EQ(empty->RecordsLeaderboardQueryFields(), (std::vector<double>{0, 0, 0, 0}));
    EXPECT_EQ(PlayerRecords::GAME_POINTS_TYPE, Record::SHOT_SUCCESS);
    EXPECT_EQ(PlayerRecords::GAME_SELF_POINTS_TYPE, Record::OWN_GOAL_SCORED);
}

// ---- the player record ----

TEST(PlayerResponseTest, NamesContractsAndStatusEffects) {
    PlayerResponse player;
    player.FirstName = "Ann";
    // The blank stays when one part is missing, and a record with neither part gives a single
    // blank, so the result is not trimmed.
    EXPECT_EQ(player.FullName(), "Ann ");
    player.LastName = "Lee";
    EXPECT_EQ(player.FullName(), "Ann Lee");
    EXPECT_EQ(PlayerResponse().FullName(), " ");

    EXPECT_FALSE(player.HasContract());
    EXPECT_FALSE(player.IsAcademyPlayer());
    // With neither a contract nor a history the result is null and not an empty list, so callers
    // must check it before walking it.
    EXPECT_EQ(player.GetAllContracts(), nullptr);
    for (const auto type : {Type::FREE, Type::PAID, Type::JUNIOR, Type::TRIAL, Type::LOAN, Type::PERPETUAL}) {
        player.Contract = std::make_shared<PlayerContract>();
        player.Contract->ContractType = type;
        EXPECT_TRUE(player.HasContract());
        EXPECT_EQ(player.IsAcademyPlayer(), type == Type::JUNIOR);
    }
    auto older = std::make_shared<PlayerContract>();
    auto oldest = std::make_shared<PlayerContract>();
    player.ContractHistory = std::make_shared<std::vector<std::shared_ptr<PlayerContract>>>(std::vector{older, oldest});
    // The elements are compared as pointers, so the list holds the same contract objects and not
    // copies. The size check after it shows that the current contract was not pushed into the
    // stored history.
    EXPECT_EQ(*player.GetAllContracts(), (std::vector{player.Contract, older, oldest}));
    EXPECT_EQ(player.ContractHistory->size(), 2u);
    auto current = player.Contract;
    player.ContractHistory = nullptr;
    EXPECT_EQ(*player.GetAllContracts(), (std::vector{current}));
    player.Contract = nullptr;
    player.ContractHistory = std::make_shared<std::vector<std::shared_ptr<PlayerContract>>>(std::vector{older});
    EXPECT_EQ(player.GetAllContracts(), player.ContractHistory) << "the history array itself";

    // Starts with an object on purpose, so that the null check below proves a failed search clears
    // it.
    std::shared_ptr<StatusEffectData> found = std::make_shared<StatusEffectData>();
    EXPECT_FALSE(player.HasStatusEffect(E::PlayerStatusEffect::INJURED));
    EXPECT_FALSE(player.TryGetFirstStatusEffect(E::PlayerStatusEffect::INJURED, found));
    EXPECT_EQ(found, nullptr);
    auto hot = std::make_shared<StatusEffectData>();
    hot->Type = E::PlayerStatusEffect::HOT;
    // Equal in content but a separate object, so comparing pointers at the end shows that the
    // first match is returned and not just some match.
    auto secondHot = std::make_shared<StatusEffectData>(*hot);
    // The null comes first, so the search has to step over it to reach the match.
    player.StatusEffects = std::make_shared<std::vector<std::shared_ptr<StatusEffectData>>>(
        std::vector<std::shared_ptr<StatusEffectData>>{nullptr, hot, secondHot});
    EXPECT_TRUE(player.HasStatusEffect(E::PlayerStatusEffect::HOT));
    EXPECT_FALSE(player.HasStatusEffect(E::PlayerStatusEffect::INJURED)) << "a null element matches no type";
    EXPECT_TRUE(player.TryGetFirstStatusEffect(E::PlayerStatusEffect::HOT, found));
    EXPECT_EQ(found, hot);
}

using test_records::kRealisticRecord;

TEST(PlayerResponseTest, RealisticRecordReadsAndWritesBackUnchanged) {
    auto player = common::json::Deserializer::Deserialize<PlayerResponse>(kRealisticRecord);
    ASSERT_TRUE(player);
    // The JSON writer adds the base's pairs after the record's own members.
    std::string expected = kRealisticRecord;
    // Inserted before the last character, the closing brace, so the sample text must end with that
    // brace and no trailing space or line break.
    expected.insert(expected.size() - 1, R"(,"id":"p-17","ts":"03012025120000000")");
    EXPECT_EQ(common::json::Serializer::Serialize(*player), expected);
    EXPECT_EQ(player->FullName(), "Jo Silva");
    EXPECT_TRUE(player->HasStatusEffect(E::PlayerStatusEffect::HOT));
    // The two are the current contract and one from the history.
    EXPECT_EQ(player->GetAllContracts()->size(), 2u);
    EXPECT_TRUE(player->Contract->HasTransferAuctionListing());
    // A rate of 1 needs at least one blocked shot and none conceded, since a record with neither
    // would give 0.
    EXPECT_DOUBLE_EQ(player->Records->GoalkeeperSaveRate(), 1.0);
    EXPECT_DOUBLE_EQ(player->Records->SumGoalkeeperTime(), 2700);
    // No texts means that the sample also passes the validation of its messages, not just the
    // reading and writing.
    EXPECT_TRUE(test_kit::messages::ValidationTexts(*player).empty());
}

}  // namespace
}  // namespace Message::Services::Player
