// The spinner record: segments at a streak, the jackpot streak, the spinner's
// currency, salary-based amounts and colours, and a missing segment
// definition.

#include "client_data/rewards/records/reward_spinner_data_container.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/errors/errors.h"
#include "testing/reward_data/reward_documents.h"
#include "testing/rules/currency_documents.h"

namespace client_data::rewards::records {
namespace {

using ::Enum::Services::GameAccount::GameCurrencyType;
using ::Enum::Services::GameAccount::PaymentCurrencyType;
using test_kit::reward_data::SegmentColors;
using test_kit::reward_data::SegmentDefinition;
using test_kit::reward_data::Spinner;
using test_kit::reward_data::SpinnerSegment;
using Definition = std::shared_ptr<::Config::RewardSpinnerDefinition>;

// Absolute payments need no salary or league, so tests using these two see the configured amounts
// unchanged.
constexpr PaymentCurrencyType kCoins = PaymentCurrencyType::COIN_ABSOLUTE;
constexpr PaymentCurrencyType kCash = PaymentCurrencyType::CASH_ABSOLUE;

// Prizes X (10 coins), Y (20 coins) and the jackpot Z (500 coins), and a
// plain prize P (5 cash).
std::vector<std::shared_ptr<::Config::RewardSpinnerSegmentDefinition>> Prizes() {
    // The fourth argument marks Z as the only jackpot. Tests refer to these ids in their
    // conversions, so changing an amount or the flag changes the expected values below.
    return {SegmentDefinition("X", kCoins, 10), SegmentDefinition("Y", kCoins, 20),
            SegmentDefinition("Z", kCoins, 500, true), SegmentDefinition("P", kCash, 5)};
}

// Builds a record for the league "gold" with a full set of documents. They are local to this call,
// which works because the record stores plain values and keeps no document.
RewardSpinnerDataContainer Record(const Definition& spinner, std::int32_t streak) {
    const test_kit::rules::SalaryDocuments documents;
    return RewardSpinnerDataContainer({documents.league, documents.player, documents.account}, spinner,
                                      std::string("gold"), streak);
}

// Checks two separate rules on one wheel: which definition a segment shows depends on the current
// streak and on list order, while the maximum jackpot chance depends on neither.
TEST(RewardSpinnerRecordTest, SegmentsAndJackpotAtStreaks) {
    // X turns into Y from streak 3 and into the jackpot Z from 5, listed in
    // and out of streak order; P never changes.
    const Definition inOrder = Spinner("daily", {SpinnerSegment("X", {{"Y", 3}, {"Z", 5}}), SpinnerSegment("P")},
                                       Prizes());
    // The same conversions in reverse order. At streak 4 only Y qualifies, so the order makes no
    // difference; at streak 7 both qualify and the later entry, Y, replaces Z.
    const Definition outOfOrder = Spinner("daily", {SpinnerSegment("X", {{"Z", 5}, {"Y", 3}}), SpinnerSegment("P")},
                                          Prizes());
    struct Case {
        const char* name;
        Definition spinner;
        std::int32_t streak;
        std::int64_t firstAmount;
    };
    // The amount identifies the prize shown: 10 is X, 20 is Y and 500 is Z. Streak 5 is the exact
    // threshold of Z and shows that the comparison includes it.
    const std::vector<Case> cases = {
        {"streak 0 shows X", inOrder, 0, 10},
        {"streak 4 shows Y", inOrder, 4, 20},
        {"streak 5 shows the jackpot", inOrder, 5, 500},
        {"streak 7 shows the jackpot", inOrder, 7, 500},
        {"a negative streak shows X", inOrder, -1, 10},
        {"out of order, streak 4: Y", outOfOrder, 4, 20},
        {"out of order, streak 7: the last qualifying in list order, Y", outOfOrder, 7, 20},
    };
    for (const Case& c : cases) {
        const RewardSpinnerDataContainer record = Record(c.spinner, c.streak);
        // The streak is stored as given, even when it is -1.
        EXPECT_EQ(record.JackpotChance(), c.streak) << c.name;
        // The jackpot Z needs streak 5, and one more is 6. In the reversed list Z sets the best to
        // 5 first and Y at 3 is then skipped, so the result is the same.
        EXPECT_EQ(record.JackpotMaxChance(), 6) << c.name;
        EXPECT_EQ(record.DefinitionId(), "daily") << c.name;
        // An assertion rather than an expectation, because the indexing below would be out of
        // bounds on a shorter list.
        ASSERT_EQ(record.Segments().size(), 2u) << c.name;
        EXPECT_EQ(record.Segments()[0].RewardAmount(), c.firstAmount) << c.name;
        // P has no conversions, so the second segment checks that one segment's conversions do not
        // affect another and that wheel order is kept.
        EXPECT_EQ(record.Segments()[1].RewardType(), GameCurrencyType::CASH) << c.name;
        EXPECT_EQ(record.Segments()[1].RewardAmount(), 5) << c.name;
    }
}

// Covers how the best streak is gathered within a segment and across segments.
TEST(RewardSpinnerRecordTest, JackpotMaxChance) {
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<::Config::RewardSpinnerSegment>> segments;
        std::int32_t maxChance;
    };
    // Without a jackpot conversion the best stays 0 and the result is 1, and a segment that starts
    // as Z adds nothing because only conversions are examined. In the third case Y at 12 is higher
    // than Z at 9 but is no jackpot, so 9 + 1 = 10. In the last, 4294967295 + 1 is computed in 64
    // bits and then capped at 2147483647.
    const std::vector<Case> cases = {
        {"no jackpot anywhere", {SpinnerSegment("X", {{"Y", 3}}), SpinnerSegment("P")}, 1},
        {"a jackpot from the start is no streak", {SpinnerSegment("Z"), SpinnerSegment("X")}, 1},
        {"the highest jackpot streak over all segments",
         {SpinnerSegment("X", {{"Z", 4}}), SpinnerSegment("P", {{"Z", 9}, {"Y", 12}})}, 10},
        {"a lower jackpot after a higher one does not count",
         {SpinnerSegment("X", {{"Z", 8}, {"Z", 2}}), SpinnerSegment("P")}, 9},
        {"streaks beyond the 32-bit range stay at the top",
         {SpinnerSegment("X", {{"Z", 4294967295u}}), SpinnerSegment("P")}, 2147483647},
    };
    for (const Case& c : cases) {
        // The streak is 0 throughout, so these maxima come from conversions that the current
        // streak has not reached.
        EXPECT_EQ(Record(Spinner("s", c.segments, Prizes()), 0).JackpotMaxChance(), c.maxChance) << c.name;
    }
}

// The type follows the prizes shown at the streak: one coin segment is enough to make the whole
// spinner COIN.
TEST(RewardSpinnerRecordTest, SpinnerTypeByItsSegments) {
    const auto cashOnly = Spinner("s", {SpinnerSegment("P"), SpinnerSegment("P")}, Prizes());
    EXPECT_EQ(Record(cashOnly, 0).SpinnerType(), GameCurrencyType::CASH);
    // The coin segment sits between two cash ones, so looking only at the first or last segment
    // would fail here.
    const auto oneCoin = Spinner("s", {SpinnerSegment("P"), SpinnerSegment("X"), SpinnerSegment("P")}, Prizes());
    EXPECT_EQ(Record(oneCoin, 0).SpinnerType(), GameCurrencyType::COIN);
    // Cash until the streak turns P into coins.
    const auto turning = Spinner("s", {SpinnerSegment("P", {{"X", 2}})}, Prizes());
    EXPECT_EQ(Record(turning, 1).SpinnerType(), GameCurrencyType::CASH);
    EXPECT_EQ(Record(turning, 2).SpinnerType(), GameCurrencyType::COIN);
    // With no segments nothing gives coins, so the type falls to CASH.
    const auto empty = Spinner("s", {}, Prizes());
    EXPECT_EQ(Record(empty, 0).SpinnerType(), GameCurrencyType::CASH);
    EXPECT_TRUE(Record(empty, 0).Segments().empty());
    // An absent segment array must behave like the empty one just tested, not raise.
    empty->Segments = nullptr;
    EXPECT_EQ(Record(empty, 0).SpinnerType(), GameCurrencyType::CASH);
}

// Compares whole segments, so currency, amount and all three colours are checked together.
TEST(RewardSpinnerRecordTest, AmountsAndColours) {
    // 3 daily salaries of the league "gold" (1024 each) is 3072, rounded to 2
    // figures by the account: 3100.
    const auto spinner = Spinner(
        "s", {SpinnerSegment("salary"), SpinnerSegment("coins")},
        {SegmentDefinition("salary", PaymentCurrencyType::CASH_DAILY_SALARIES, 3, false, {"#111", "#222", "#333"}),
         SegmentDefinition("coins", kCoins, 70)});
    const RewardSpinnerDataContainer record = Record(spinner, 0);
    ASSERT_EQ(record.Segments().size(), 2u);
    EXPECT_EQ(record.Segments()[0], RewardSpinnerDataContainer::Segment(GameCurrencyType::CASH, 3100, "#111", "#222",
                                                                        "#333"));
    // This definition was made without colours, so they must be absent rather than empty texts.
    EXPECT_EQ(record.Segments()[1], RewardSpinnerDataContainer::Segment(GameCurrencyType::COIN, 70, std::nullopt,
                                                                        std::nullopt, std::nullopt));

    // An unknown league pays no salary; coin amounts need no documents.
    const test_kit::rules::SalaryDocuments documents;
    const RewardSpinnerDataContainer unknown({documents.league, documents.player, documents.account}, spinner,
                                             std::string("tin"), 0);
    EXPECT_EQ(unknown.Segments()[0].RewardAmount(), 0);
    const auto coinsOnly = Spinner("s", {SpinnerSegment("coins")}, {SegmentDefinition("coins", kCoins, 70)});
    // Empty documents and no league are enough here, because an absolute coin amount is not looked
    // up in them.
    EXPECT_EQ(RewardSpinnerDataContainer({}, coinsOnly, std::nullopt, 0).Segments()[0].RewardAmount(), 70);

    // The segment form over a definition copies its colours, or none.
    const auto colored = SegmentDefinition("c", kCoins, 1, false, SegmentColors{"#a", "#b", "#c"});
    EXPECT_EQ(RewardSpinnerDataContainer::Segment(GameCurrencyType::COIN, 1, colored),
              RewardSpinnerDataContainer::Segment(GameCurrencyType::COIN, 1, "#a", "#b", "#c"));
    // A null definition must give the same segment as three absent colours.
    EXPECT_EQ(RewardSpinnerDataContainer::Segment(GameCurrencyType::CASH, 2, nullptr),
              RewardSpinnerDataContainer::Segment(GameCurrencyType::CASH, 2, std::nullopt, std::nullopt, std::nullopt));
}

// Separates definitions that are missing at the current streak, which raise KeyNotFoundError, from
// absent inputs, which raise ArgumentNullError.
TEST(RewardSpinnerRecordTest, UnrepresentableSpinnersRaise) {
    // X turns into the unknown W from streak 2.
    const auto unknown = Spinner("s", {SpinnerSegment("X", {{"W", 2}})}, Prizes());
    // At streak 1 the segment still shows X. The jackpot scan does look up W, but it ignores a
    // target it cannot find, so nothing is raised until streak 2 selects W.
    EXPECT_NO_THROW(Record(unknown, 1));
    EXPECT_THROW(Record(unknown, 2), platform::errors::KeyNotFoundError);
    EXPECT_THROW(Record(Spinner("s", {SpinnerSegment("missing")}, Prizes()), 0), platform::errors::KeyNotFoundError);
    EXPECT_THROW(Record(nullptr, 0), platform::errors::ArgumentNullError);
    // A salary-based reward needs the documents.
    const auto salary = Spinner("s", {SpinnerSegment("salary")},
                                {SegmentDefinition("salary", PaymentCurrencyType::CASH_DAILY_SALARIES, 3)});
    // The same empty documents that sufficed for coins raise here, because a daily salary has to
    // be read from them.
    EXPECT_THROW(RewardSpinnerDataContainer({}, salary, std::string("gold"), 0), platform::errors::ArgumentNullError);
}

}  // namespace
}  // namespace client_data::rewards::records
