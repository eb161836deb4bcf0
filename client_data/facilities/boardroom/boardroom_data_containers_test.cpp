// The boardroom's records: signed amounts and shown currencies of a
// transaction, its two clocks and label text, the graph's spans, and the
// positions of a player whose contract expires.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client_data/facilities/boardroom/boardroom_data_containers.h"
#include "client_data/translation/translation_manager.h"
#include "network/config/club/club_document.h"
#include "network/config/league/league_document.h"
#include "network/config/player/contract.h"
#include "network/config/player/player_document.h"
#include "network/core/time/server_time.h"
#include "platform/time/date_time.h"
#include "platform/time/time_span.h"
#include "testing/config/translation_samples.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/record_makers.h"

namespace client_data::facilities::test {
namespace {

using ::Enum::Services::GameAccount::CurrencyType;
using ::Enum::Services::GameAccount::GameCurrencyType;
using ::Enum::Services::GameAccount::TransactionLabel;
using ::Enum::Services::GameAccount::TransactionType;
using ::Message::Services::GameAccount::CurrencyTransactionResponse;
using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::DateTimeKind;
using platform::time::TimeSpan;
using Language = ::Enum::Shared::TranslationLanguage;
using Point = BankBalanceGraphDataContainer::DataPoint;

// Noon UTC, so that shifts of a few hours or minutes stay within the same day and are easy to read
// off.
const DateTime kDate = DateTime::FromCivil(2024, 5, 1, 12, 0, 0, 0, DateTimeKind::Utc);

class BoardroomRecordsTest : public ::testing::Test {
protected:
    // The clock offset and the language are process-wide, so they are put back after each test.
    // The destructor also runs when an ASSERT leaves the test early; without it the three-hour
    // offset set below would shift the times of later tests.
    ~BoardroomRecordsTest() override {
        ServerTime::SetServerOffset(TimeSpan::Zero());
        translation::TranslationSettings::SetCurrentLanguage(Language::ENGLISH);
    }
};

TEST_F(BoardroomRecordsTest, ATransactionsAmountIsSignedByItsTypeAndItsCurrencyShownAsCashOrCoins) {
    struct Row {
        TransactionType type;
        CurrencyType currency;
        std::int64_t amount;
        GameCurrencyType shown;
    };
    // The service sends the amount unsigned, 500 in each row, and the sign comes from the type
    // alone: RESERVE is negative like PAYMENT because only INCOME counts as positive. Of the four
    // currencies just CASH is shown as cash; REAL_MONEY and WATCH_AD both come out as COIN.
    const std::vector<Row> rows = {
        {TransactionType::INCOME, CurrencyType::CASH, 500, GameCurrencyType::CASH},
        {TransactionType::PAYMENT, CurrencyType::COIN, -500, GameCurrencyType::COIN},
        {TransactionType::RESERVE, CurrencyType::REAL_MONEY, -500, GameCurrencyType::COIN},
        {TransactionType::INCOME, CurrencyType::WATCH_AD, 500, GameCurrencyType::COIN},
    };
    for (const Row& row : rows) {
        CurrencyTransactionResponse transaction;
        transaction.TransactionType = row.type;
        transaction.CurrencyType = row.currency;
        transaction.CurrencyAmount = 500;
        // The label text plays no part here, so a null translation map will do.
        const TransactionLogEntryDataContainer entry(nullptr, transaction);
        EXPECT_EQ(entry.CurrencyAmount(), row.amount) << static_cast<int>(row.type);
        EXPECT_EQ(entry.CurrencyType(), row.shown) << static_cast<int>(row.currency);
        EXPECT_EQ(entry.GetTransactionType(), row.type);
    }
    // The largest unsigned amount keeps its size either way.
    CurrencyTransactionResponse large;
    // 2^32 - 1 doesn't fit a signed 32-bit integer, so the expected -4294967295 shows that the
    // amount is widened before its sign is changed.
    large.CurrencyAmount = 4294967295u;
    large.TransactionType = TransactionType::PAYMENT;
    EXPECT_EQ(TransactionLogEntryDataContainer(nullptr, large).CurrencyAmount(), -4294967295);
}

TEST_F(BoardroomRecordsTest, ATransactionTakesEffectOnTheDeviceClockAndKeepsItsCreationOnTheServers) {
    // The offset must be set before the entry is built, since the conversion happens in the
    // constructor.
    ServerTime::SetServerOffset(TimeSpan::FromHours(3));
    CurrencyTransactionResponse transaction;
    transaction.Identifier = "t1";
    transaction.Date = kDate;
    // Five minutes apart from the effective date, so that a mix-up of the two fields would show in
    // the checks below.
    transaction.CreationDate = kDate + TimeSpan::FromMinutes(5);
    transaction.Label = TransactionLabel::OPEN_SPONSOR_PACK;
    const TransactionLogEntryDataContainer entry(nullptr, transaction);
    EXPECT_EQ(entry.TransactionID(), "t1");
    // The server runs three hours ahead of the device, so 12:00 on the server is 09:00 here.
    EXPECT_EQ(entry.TransactionTime(), kDate - TimeSpan::FromHours(3));
    // The creation time passes through unshifted, still 12:05.
    EXPECT_EQ(entry.CreationTimeServer(), kDate + TimeSpan::FromMinutes(5));
    EXPECT_EQ(entry.GetTransactionLabel(), TransactionLabel::OPEN_SPONSOR_PACK);
    EXPECT_EQ(entry.TransactionLabelText(), "") << "no translation map";
}

TEST_F(BoardroomRecordsTest, TheLabelTextIsInTheCurrentLanguage) {
    // The label maps to a text key, and the key has one text for each language, so a lookup takes
    // both steps.
    const auto translations = test_kit::config::TranslationMap(
        {{"label/sponsor", Language::ENGLISH, "Sponsor pack"}, {"label/sponsor", Language::GERMAN, "Sponsorpaket"}}, {},
        {{TransactionLabel::OPEN_SPONSOR_PACK, "label/sponsor"}});
    CurrencyTransactionResponse transaction;
    transaction.Label = TransactionLabel::OPEN_SPONSOR_PACK;
    // The language is switched before each entry is built because the text is fixed at
    // construction. The same map and transaction then give two different texts.
    translation::TranslationSettings::SetCurrentLanguage(Language::GERMAN);
    EXPECT_EQ(TransactionLogEntryDataContainer(translations, transaction).TransactionLabelText(), "Sponsorpaket");
    translation::TranslationSettings::SetCurrentLanguage(Language::ENGLISH);
    EXPECT_EQ(TransactionLogEntryDataContainer(translations, transaction).TransactionLabelText(), "Sponsor pack");
}

TEST_F(BoardroomRecordsTest, ASpanHoldsThePointsStrictlyWithinItsDays) {
    // The first two points lie on and just inside the 7-day bound, and two share the balance 3, so
    // a filter that merged equal balances would fail. The lengths are out of order on purpose: the
    // options must keep the order given.
    const std::vector<Point> points = {{-7.0f, 1}, {-6.9f, 2}, {-2.0f, 3}, {0.0f, 3}};
    const BankBalanceGraphDataContainer graph(points, {7, 1, 30});
    ASSERT_NE(graph.BankBalanceGraphIntervalOptions(), nullptr);
    const auto& options = *graph.BankBalanceGraphIntervalOptions();
    ASSERT_EQ(options.size(), 3u);
    EXPECT_EQ(options[0].Interval(), 7);
    // The point at -7.0 drops out because 7 < 7 is false, while 6.9 < 7 keeps the next one.
    EXPECT_EQ(options[0].GetDataPoints(), (std::vector<Point>{{-6.9f, 2}, {-2.0f, 3}, {0.0f, 3}}));
    EXPECT_EQ(options[1].Interval(), 1);
    EXPECT_EQ(options[1].GetDataPoints(), (std::vector<Point>{{0.0f, 3}})) << "the point now lies in every span";
    // The longest span holds all four points, although the shorter one before it kept a single
    // point: each filters the full list.
    EXPECT_EQ(options[2].GetDataPoints(), points);
}

TEST_F(BoardroomRecordsTest, NoOfferedSpanGivesAnEmptyOptionListAndTheFailedRecordNone) {
    // Points alone make no option; the list follows the offered lengths, of which there are none
    // here.
    const BankBalanceGraphDataContainer graph({{-3.0f, 5}, {0.0f, 5}}, {});
    ASSERT_NE(graph.BankBalanceGraphIntervalOptions(), nullptr);
    EXPECT_TRUE(graph.BankBalanceGraphIntervalOptions()->empty());
    EXPECT_EQ(BankBalanceGraphDataContainer().BankBalanceGraphIntervalOptions(), nullptr);
}

TEST_F(BoardroomRecordsTest, APlayerWithoutAGoodPositionHasNoPositionsAndOneWithThemHasTheirSides) {
    // Kept as a non-const pointer so that the thresholds can be edited further down. The config
    // made from it shares the same object and sees that edit without being rebuilt.
    auto document = test_kit::player_data::ContainerPlayerConfig();
    document->Contract = std::make_shared<::Config::PlayerContractValues>();
    const ContractConfigs config(std::shared_ptr<const ::Config::PlayerConfig>(document),
                                 std::make_shared<const ::Config::LeagueConfig>(),
                                 std::make_shared<const ::Config::ClubConfig>());
    // Makes a fresh player on each call with the same values, so the two records below differ only
    // through the change in the document.
    const auto make = [] {
        auto player = test_kit::player_data::Player("p1", std::string("team"), "Ann", "Lee");
        std::array<double, 10> averages;
        averages.fill(50);
        // One average stands ten above the other nine, which lie level at 50.
        averages[0] = 60;
        test_kit::player_data::GiveSkills(*player, averages, ::Enum::Services::Player::PlayingPosition::FULL_BACK,
                                          ::Enum::Services::Player::SidePreference::BOTH);
        // The record's constructor needs a contract, though nothing here looks at its contents.
        player->Contract = std::make_shared<::Message::Services::Player::PlayerContract>();
        return player;
    };
    const ExpiringContractDataContainer good(config, make());
    EXPECT_EQ(good.GUID(), "p1");
    EXPECT_EQ(good.FirstName(), "Ann");
    EXPECT_EQ(good.LastName(), "Lee");
    // ASSERT, because the next lines index the list. More positions may follow; a full back who
    // plays on both sides has to come first, as left and then right.
    ASSERT_GE(good.PlayingPositions().size(), 2u);
    EXPECT_EQ(good.PlayingPositions()[0], ::Enum::Services::Player::SidedPlayingPosition::LEFT_FULL_BACK);
    EXPECT_EQ(good.PlayingPositions()[1], ::Enum::Services::Player::SidedPlayingPosition::RIGHT_FULL_BACK);

    // No band reaches GOOD: nothing is played well.
    document->Position->ComfortLevelSkillDifferenceThresholds->erase(
        document->Position->ComfortLevelSkillDifferenceThresholds->begin());
    // Same config object and an equal player: only the erased threshold can have emptied the list.
    const ExpiringContractDataContainer none(config, make());
    EXPECT_TRUE(none.PlayingPositions().empty());
}

}  // namespace
}  // namespace client_data::facilities::test
