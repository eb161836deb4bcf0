// The team container from a team record and the user's cards: identity, the
// foundation date on the device clock, look and records, and the chosen
// match cards padded to the desired count.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "client_data/team/records/team_data_container.h"
#include "network/core/time/server_time.h"
#include "network/messages/team/tactics_data.h"
#include "network/messages/team/team_records.h"
#include "platform/time/time_span.h"
#include "testing/inventory/card_records.h"
#include "testing/player_data/record_makers.h"
#include "testing/time/civil_time.h"

namespace client_data::team::records::test {
namespace {

using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::TimeSpan;
using Rarity = ::Enum::Services::InventoryItem::CardRarity;
using CardKind = ::Enum::Services::InventoryItem::MatchCardType;
namespace T = ::Message::Services::Team;

// The server offset is static state; a test that shifts it would change the dates seen by later
// tests if it were not set back to zero.
class TeamDataContainerTest : public ::testing::Test {
protected:
    void TearDown() override { ServerTime::SetServerOffset(TimeSpan()); }
};

// Builds one wanted card. Both kind and rarity count, because the container asks for perfect
// matches.
std::shared_ptr<T::MatchCardDescription> Desired(CardKind kind, Rarity rarity) {
    auto desired = std::make_shared<T::MatchCardDescription>();
    desired->CardType = kind;
    desired->CardRarity = rarity;
    return desired;
}

TEST_F(TeamDataContainerTest, IdentityLookAndRecordsFromTheTeamRecord) {
    // The server runs two hours ahead of the device, which makes a missing or reversed date
    // conversion visible.
    ServerTime::SetServerOffset(TimeSpan::FromHours(2));
    auto team = test_kit::player_data::Team("t1", "Rovers", ::Enum::Services::Player::Nationality::GERMANY);
    team->UniqueName = "rovers";
    team->WinStreak = 4;
    // Bot data without any content is enough for the record to count as a bot.
    team->Bot = std::make_shared<T::BotTeamData>();
    team->FoundationDate = test_kit::time::Utc(2024, 5, 1, 12);
    team->Jersey = std::make_shared<T::JerseyData>();
    team->Jersey->PrimaryColor = "#111111";
    team->Records = std::make_shared<T::TeamRecords>();
    team->Records->GoalsScored = 12;

    // Null can stand for the cards because this test sets no desired list, and without one the
    // constructor returns before selecting.
    const TeamDataContainer container(*team, nullptr);
    EXPECT_EQ(container.TeamGUID(), "t1");
    EXPECT_TRUE(container.IsBot());
    EXPECT_EQ(container.TeamName(), "Rovers");
    EXPECT_EQ(container.UniqueName(), "rovers");
    EXPECT_EQ(container.Nationality(), ::Enum::Services::Player::Nationality::GERMANY);
    EXPECT_EQ(container.WinStreak(), 4);
    // 12:00 on the server less the offset of 2 hours is 10:00 on the device.
    EXPECT_EQ(container.FoundationDate(), test_kit::time::Utc(2024, 5, 1, 10));
    EXPECT_EQ(container.Jersey().PrimaryColor, "#111111");
    EXPECT_EQ(container.Emblem(), containers::TeamEmblemDataContainer()) << "no emblem data";
    EXPECT_EQ(container.Records().GoalsMade(), 12);
    EXPECT_TRUE(container.SelectedMatchCards().empty()) << "no desired cards";

    // A record without team records must give the default records container, not fail on the null
    // pointer.
    team->Records = nullptr;
    EXPECT_EQ(TeamDataContainer(*team, nullptr).Records(), containers::TeamRecordsDataContainer());
}

TEST_F(TeamDataContainerTest, SelectedCardsArePerfectMatchesPaddedToTheDesiredCount) {
    auto team = test_kit::player_data::Team("owner", "Rovers");
    // Three cards are wanted but only the first has an exact counterpart among the owned cards, so
    // one match and two padded slots are expected.
    team->DesiredMatchCards = std::make_shared<std::vector<std::shared_ptr<T::MatchCardDescription>>>(
        std::vector{Desired(CardKind::BRICK_WALL, Rarity::EPIC), Desired(CardKind::ENERGY_BOOST, Rarity::RARE),
                    Desired(CardKind::OH_CAPTAIN_MY_CAPTAIN, Rarity::COMMON)});
    // The common card comes close twice: it has the kind of the second wish but not its RARE
    // rarity, and the rarity of the third wish but not its kind. It is listed first so that taking
    // owned cards in their order would put the wrong one in slot 0.
    const auto cards = std::make_shared<std::vector<std::shared_ptr<::Message::Services::InventoryItem::CardResponse>>>(
        std::vector{test_kit::inventory::MatchCard("c-common", Rarity::COMMON, CardKind::ENERGY_BOOST),
                    test_kit::inventory::MatchCard("c-epic", Rarity::EPIC, CardKind::BRICK_WALL)});

    const TeamDataContainer container(*team, cards);
    const auto& selected = container.SelectedMatchCards();
    ASSERT_EQ(selected.size(), 3u);
    EXPECT_EQ(selected[0].GUID(), "c-epic");
    EXPECT_EQ(selected[0].Rarity(), Rarity::EPIC);
    EXPECT_EQ(selected[0].GetMatchCardType(), CardKind::BRICK_WALL);
    // Slots 1 and 2 must carry the defaults in all three fields; a near match that slipped in
    // would show its id, rarity or kind here.
    for (std::size_t i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(selected[i].GUID(), "") << "perfect matches only";
        EXPECT_EQ(selected[i].Rarity(), Rarity::DEFAULT);
        EXPECT_EQ(selected[i].GetMatchCardType(), CardKind::DEFAULT);
    }
}

}  // namespace
}  // namespace client_data::team::records::test
