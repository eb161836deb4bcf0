// The boardroom rows: the expiring contract and the money log entry in the
// shared date and time formats.

#include "game/views/facilities/boardroom_views.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/shell/formats/date_formats.h"
#include "game/shell/text/string_utilities.h"
#include "game/views/cards/card_views_fixture.h"
#include "network/core/time/server_time.h"
#include "network/messages/player/player_contract.h"
#include "testing/engine/engine_fixture.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/record_makers.h"
#include "testing/engine/view_parts.h"

namespace game::views::facilities {
namespace {

using engine::SceneObject;
using platform::time::DateTime;
using platform::time::DateTimeKind;
using platform::time::TimeSpan;
using Currency = TransactionLogEntryData::GameCurrencyType;
using Label = TransactionLogEntryData::TransactionLabel;
using Type = TransactionLogEntryData::TransactionType;

using test_kit::engine::Add;

// Adds the views to the shared engine fixture, with the single term that the salary line looks up.
class BoardroomViewsTest : public test_kit::engine::EngineTest {
public:
    cards::test::CardViews views{engine, {{engine::SystemLanguage::ENGLISH, R"({"short/seasons": "season"})"}}};
};

// Builds an entry without a label text, to reach the fallback to the label's name.
TEST_F(BoardroomViewsTest, ALogEntryShowsItsAmountLabelAndTime) {
    SceneObject& object = views.canvas.CreateChild("Entry");
    auto& row = *object.AddComponent<TransactionLogEntry>();
    row.amountText = Add<engine::TextLabel>(object, "Amount");
    row.transactionNameText = Add<engine::TextLabel>(object, "Name");
    row.timeStampText = Add<engine::TextLabel>(object, "Time");
    row.dateText = Add<engine::TextLabel>(object, "Date");
    // Marked as UTC, so the row has a real conversion to local time to do wherever the device's
    // zone is not UTC.
    const DateTime at = DateTime::FromCivil(2024, 3, 7, 9, 5, 0, 0, DateTimeKind::Utc);
    const TransactionLogEntryData entry(nullptr, "t1", 250, Currency::CASH, at, at, Type::INCOME, Label::SIGN_PLAYER);
    row.SetTransactionLogEntry(entry);
    EXPECT_EQ(row.amountText->Text(), shell::text::StringUtilities::GetCurrencyString(Currency::CASH, 250));
    EXPECT_EQ(row.transactionNameText->Text(), "SIGN_PLAYER") << "no label text: the label's name";
    // The expected texts go through the same conversion and formatters as the row, so the test
    // holds in any time zone; it checks which value and format are used, not the exact characters.
    EXPECT_EQ(row.timeStampText->Text(), shell::formats::DateFormats::ShortTime(at.ToLocalTime()));
    EXPECT_EQ(row.dateText->Text(), shell::formats::DateFormats::ShortDate(at.ToLocalTime()));
}

// Follows a contract from the player record through the container to the row. The nationality,
// age, positions and button handles stay empty, so those parts of Setup are skipped.
TEST_F(BoardroomViewsTest, AnExpiringContractShowsThePlayerSalaryAndCountdown) {
    SceneObject& object = views.canvas.CreateChild("Contract");
    auto& row = *object.AddComponent<ExpiringContractObject>();
    row.nameText = Add<engine::TextLabel>(object, "Name");
    row.averageSkillText = Add<engine::TextLabel>(object, "Skill");
    row.salaryText = Add<engine::TextLabel>(object, "Salary");
    row.contractDurationTimer = Add<toolkit::timer_display::TimerDisplay>(object, "Timer");
    // The timer writes into a label of its own, which has to be attached before Setup starts the
    // countdown.
    row.contractDurationTimer->TextElement = row.contractDurationTimer->Object().AddComponent<engine::TextLabel>();

    auto document = test_kit::player_data::ContainerPlayerConfig();
    // The contract values are added while the document can still be changed; the line below hands
    // it on as a pointer to const.
    document->Contract = std::make_shared<::Config::PlayerContractValues>();
    const client_data::facilities::ContractConfigs config(std::shared_ptr<const ::Config::PlayerConfig>(document),
                                                          test_kit::player_data::FortnightLeague(),
                                                          std::make_shared<const ::Config::ClubConfig>());
    auto player = test_kit::player_data::Player("p1", std::string("team"), "Ann", "Lee");
    test_kit::player_data::GiveSkills(*player, 61.6);
    player->Contract = std::make_shared<::Message::Services::Player::PlayerContract>();
    // Set on the server's clock. The container gives the end on the device's clock and Setup turns
    // it back, so the two conversions must cancel out.
    player->Contract->EndTime = network::core::time::ServerTime::UtcNow() + TimeSpan::FromHours(2);
    const ExpiringContract contract(config, player);
    row.Setup(contract);
    EXPECT_EQ(row.nameText->Text(), "A. Lee");
    EXPECT_EQ(row.averageSkillText->Text(),
              "<sprite name=\"Star overall\"> " + std::to_string(contract.AverageSkill().AchievedSkill()));
    // Only the tail is checked, which leaves the salary's amount and its format free.
    EXPECT_NE(row.salaryText->Text().find(" / season"), std::string::npos);
    EXPECT_TRUE(row.contractDurationTimer->IsCounting());
    // Exactly the two hours set above; an end passed on without the conversion would be off by the
    // difference between the two clocks.
    EXPECT_EQ(row.contractDurationTimer->TextElement->Text(), "02:00:00");
}

}  // namespace
}  // namespace game::views::facilities
