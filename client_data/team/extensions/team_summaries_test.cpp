// The team container, the leaderboard entry and the short team card over the
// bot-team fixture: the signed-in user "me" in void league V1 with its
// tracker, team records held in the team cache.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client_data/inventory/cache/inventory_manager.h"
#include "client_data/team/bots/bot_data_fixture.h"
#include "client_data/team/extensions/team_summaries.h"
#include "client_data/user/data/user_manager.h"
#include "network/core/status/request_status_code.h"
#include "network/message_rules/leaderboard/leaderboard_entry_response_extensions.h"
#include "network/messages/game_account/game_account.h"
#include "testing/client_data/game_account.h"
#include "testing/inventory/card_records.h"
#include "testing/inventory/inventory_fixture.h"
#include "testing/player_data/squad.h"
#include "network/config/team/team.h"

namespace client_data::team::extensions::test {
namespace {

using bots::test::BotDataTest;
using network::core::time::ServerTime;
using CardRarity = ::Enum::Services::InventoryItem::CardRarity;
using MatchCardType = ::Enum::Services::InventoryItem::MatchCardType;
using network::core::status::RequestStatusCode;
namespace Rows = ::Message::Services::Leaderboard::LeaderboardEntryResponseExtensions;

// Team records and leagues come from the bot-team fixture; this layer adds access to the shared
// team manager, the config pair for entry reads and the inventory clean-up.
class TeamSummariesTest : public BotDataTest {
protected:
    // The signed-in inventory sits in a static slot, so one set by a test would still be there in
    // the next test unless it is cleared here.
    void TearDown() override {
        inventory::InventoryManager::MyInventory(nullptr);
        BotDataTest::TearDown();
    }
    // Goes through the shared manager, so the tests read the same cached team that StoreTeam
    // filled under this id.
    std::shared_ptr<data::TeamData> TeamOf(const std::string& id) { return data::TeamManager::Teams()->GetOrCreate(id); }
    LeaderboardConfigs EntryConfig() { return LeaderboardConfigs(LeagueDocument().Value1(), documents.account); }
};

// Compares the fields that identify and rank a row. PlacementChange is left out, so a test that
// cares about it has to check it separately. The null checks come first because every later line
// dereferences both rows; a failed ASSERT leaves this helper only, not the calling test.
void ExpectSameRow(const LeaderboardEntry& actual, const LeaderboardEntry& expected) {
    ASSERT_NE(actual, nullptr);
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(actual->Identifier, expected->Identifier);
    EXPECT_EQ(actual->TeamName, expected->TeamName);
    EXPECT_EQ(actual->Points, expected->Points);
    EXPECT_EQ(actual->Wins, expected->Wins);
    EXPECT_EQ(actual->Placement(), expected->Placement());
}

// ---------------------------------------------------------------------------
// The team container.

TEST_F(TeamSummariesTest, ABotsContainerIsBuiltFromItsGeneratedRecordWithoutCards) {
    // Every team in this league except the user's own is stored as a bot, and the container is
    // asked for one of them while no signed-in inventory has been set.
    const std::string bot = Id("bot");
    const auto cached = StoreTeam(bot, "V1", 3, true);
    for (const auto& user : {Id("t3"), Id("t4")}) StoreTeam(user, "V1", 0, true);
    StoreLeague({Id("me"), bot, Id("t3"), Id("t4")}, 5, {{{1, 0}, {2, 0}}, {{1, 1}, {1, 1}}});

    const auto [status, container] = GetTeamDataContainer(TeamOf(bot), LeagueDocument()).Get();
    ASSERT_TRUE(status.IsSuccess());
    // The expected record is generated a second time from the same cached team. The comparison
    // relies on generation being repeatable: the same team and league config must give the same
    // records and foundation date.
    const auto [madeStatus, made] = bots::BotData::GenerateFakeTeamResponse(cached, LeagueDocument()).Get();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(container.TeamGUID(), bot);
    EXPECT_TRUE(container.IsBot());
    EXPECT_EQ(container.Records(), containers::TeamRecordsDataContainer(made->Records));
    // The container has already moved the date to the device clock, so the raw generated date
    // needs the same conversion before the two can be equal.
    EXPECT_EQ(container.FoundationDate(), ServerTime::ToLocalUtc(made->FoundationDate));
    ASSERT_EQ(container.SelectedMatchCards().size(), 2u) << "as many as the user's team wants";
    // A bot is matched against no owned cards, so both slots are padding, which shows as an empty
    // id.
    for (const auto& card : container.SelectedMatchCards()) EXPECT_EQ(card.GUID(), "");
}

TEST_F(TeamSummariesTest, ARealTeamsContainerSelectsFromTheUsersOwnedCards) {
    const std::string me = Id("me");
    // A real team's cards are read through the signed-in inventory, so it has to be in place
    // before the container is requested.
    inventory::InventoryManager::MyInventory(std::make_shared<inventory::InventoryManager>(me));
    // Selection takes perfect matches only: this rarity and type must both equal one of the two
    // cards the user's team wants. Change either and slot 0 would be padding too.
    auto card = test_kit::inventory::MatchCard(Id("card"), CardRarity::EPIC, static_cast<MatchCardType>(1));
    card->Owner = me;
    card->Timestamp = ServerTime::UtcNow();
    service.Route(test_kit::inventory::GET_CARD_BY_OWNER_PATH + me, test_kit::player_data::Answer(std::vector{card}));

    const auto [status, container] = GetTeamDataContainer(TeamOf(me), LeagueDocument()).Get();
    ASSERT_TRUE(status.IsSuccess());
    EXPECT_FALSE(container.IsBot());
    ASSERT_EQ(container.SelectedMatchCards().size(), 2u);
    // One owned card against two wanted ones: slot 0 holds the match and slot 1 is padded.
    EXPECT_EQ(container.SelectedMatchCards()[0].GUID(), Id("card"));
    EXPECT_EQ(container.SelectedMatchCards()[1].GUID(), "");

    // A fresh inventory under another id reads from a path of its own, so the cards loaded above
    // cannot answer for it. The team is still the user's, which leaves the card read as the step
    // that fails.
    inventory::InventoryManager::MyInventory(std::make_shared<inventory::InventoryManager>(Id("other")));
    service.Route(test_kit::inventory::GET_CARD_BY_OWNER_PATH + Id("other"), test_kit::http::Reply{.status = 503});
    const auto [failed, empty] = GetTeamDataContainer(TeamOf(me), LeagueDocument()).Get();
    EXPECT_EQ(static_cast<int>(failed.Code()), 503);
    EXPECT_EQ(empty.TeamGUID(), "");
}

// ---------------------------------------------------------------------------
// The leaderboard entry.

TEST_F(TeamSummariesTest, GeneratedEntriesForBotsAndTheOnboardingUser) {
    const std::string opponent = Id("opponent"), plain = Id("plain"), newcomer = Id("newcomer");
    StoreTeam(opponent, "V1", 0, true);
    StoreTeam(plain, "V1", 0, true);
    StoreTeam(newcomer, "Q", 0, false);
    // The opponent stands at index 1 of the user's three onboarding teams, and those two numbers
    // are what OnboardingBotEntry is given below. The plain bot is missing from the list and
    // therefore gets the ordinary bot row.
    test_kit::client_data::StoreOnboardingAccount(Id("me"), {Id("first"), opponent, Id("third")});
    test_kit::client_data::StoreOnboardingAccount(newcomer, {Id("b1"), Id("b2"), Id("b3")}, 2);
    const auto league = LeagueDocument();

    const auto [opponentStatus, opponentRow] = GetLeagueLeaderboardEntry(TeamOf(opponent), EntryConfig(), false).Get();
    EXPECT_TRUE(opponentStatus.IsSuccess());
    ExpectSameRow(opponentRow, Rows::OnboardingBotEntry(league, 1, 3, opponent));
    const auto [plainStatus, plainRow] = GetLeagueLeaderboardEntry(TeamOf(plain), EntryConfig(), false).Get();
    EXPECT_TRUE(plainStatus.IsSuccess());
    ExpectSameRow(plainRow, Rows::BotEntry(league, plain, plain + " FC"));

    // The newcomer is no bot, so its row is chosen by its league Q and built from its own
    // onboarding matches, not from those of the signed-in user.
    const auto [newcomerStatus, newcomerRow] = GetLeagueLeaderboardEntry(TeamOf(newcomer), EntryConfig(), false).Get();
    EXPECT_TRUE(newcomerStatus.IsSuccess());
    const auto matches = user::UserManager::Users()->GetOrCreate(newcomer)->GetOnboardingData().Get().second->LeagueMatches;
    ExpectSameRow(newcomerRow, Rows::OnboardingUserEntry(league, matches, newcomer));
}

// The expected row is taken from the tracked league itself, so this checks that the entry read
// picks the right league and hands the flag through, not how placements are computed.
TEST_F(TeamSummariesTest, ATrackedLeaguesEntryPassesThePlaceDifferenceOn) {
    const std::string me = Id("me");
    for (const auto& user : {Id("t2"), Id("t3"), Id("t4")}) StoreTeam(user, "V1", 0, false);
    StoreLeague({me, Id("t2"), Id("t3"), Id("t4")}, 5, {{{1, 0}, {2, 0}}, {{1, 1}, {1, 1}}});
    const auto resolved = league::LeagueTrackerCurrentData::CurrentLeague()->GetTrackedLeague(LeagueDocument(), me).Get();
    ASSERT_TRUE(resolved.first.IsSuccess());
    // Both flag values run against the same resolved league; a flag that was dropped or fixed on
    // the way would show up in PlacementChange.
    for (const bool placeDiff : {false, true}) {
        SCOPED_TRACE(placeDiff);
        const auto [status, row] = GetLeagueLeaderboardEntry(TeamOf(me), EntryConfig(), placeDiff).Get();
        EXPECT_TRUE(status.IsSuccess());
        const auto expected = resolved.second->GetLeaderboardEntry(me, placeDiff).Get();
        ExpectSameRow(row, expected.second);
        EXPECT_EQ(row->PlacementChange(), expected.second->PlacementChange());
    }
}

// ---------------------------------------------------------------------------
// The short team card.

class TeamSummaryCardTest : public TeamSummariesTest {
protected:
    // Values follow the order of SummaryConfigs. Only the team config is built here, to carry the
    // average skill settings; the translations are empty and the rest comes from the fixture.
    SummaryConfigs Configs() {
        auto teamConfig = std::make_shared<::Config::TeamConfig>();
        teamConfig->AverageSkill = std::make_shared<::Config::TeamAverageSkillValues>();
        teamConfig->AverageSkill->BestPlayers = 11;
        return SummaryConfigs(std::make_shared<const ::Config::TranslationMapDataResult>(), documents.account, teamConfig,
                              documents.player, documents.league);
    }
};

TEST_F(TeamSummaryCardTest, ABotIsShownInTheUsersLeagueWithItsGeneratedPoints) {
    const std::string bot = Id("bot");
    StoreTeam(bot, "G2", 0, true);
    // The served record names G2 just as the cached one does, so the V1 expected below can only
    // come from the signed-in user.
    test_kit::player_data::ServeSquad(service, bot, {}, true, {}, [](::Message::Services::Team::TeamResponse& team) {
        team.League = std::make_shared<::Message::Services::Team::TeamLeagueData>();
        team.League->CurrentId = "G2";
    });
    // With an empty onboarding list the bot is nobody's onboarding opponent, so its points come
    // from BotEntry.
    test_kit::client_data::StoreOnboardingAccount(Id("me"), {});
    const auto [status, summary] = GetTeamSummaryDataContainerAsync(TeamOf(bot), Configs()).Get();
    ASSERT_TRUE(status.IsSuccess());
    EXPECT_EQ(summary.GUID(), bot);
    EXPECT_EQ(summary.Name(), bot + " FC");
    EXPECT_TRUE(summary.IsBot());
    EXPECT_EQ(summary.League().GUID(), "V1") << "the user's league, not G2";
    EXPECT_EQ(summary.RankingPoints(), Rows::BotEntry(LeagueDocument(), bot, bot + " FC")->Points);
}

TEST_F(TeamSummaryCardTest, AFailingReadOfTheGroupGivesItsStatus) {
    const std::string bot = Id("bot");
    StoreTeam(bot, "G2", 0, true);
    // The player read feeds the average skill, one of the reads made together. Its 503 must come
    // back unchanged, with an empty container instead of a partly filled card.
    service.Route(test_kit::player_data::GetPlayerByOwnerPath(bot), test_kit::http::Reply{.status = 503});
    const auto [status, summary] = GetTeamSummaryDataContainerAsync(TeamOf(bot), Configs()).Get();
    EXPECT_EQ(static_cast<int>(status.Code()), 503);
    EXPECT_EQ(summary.GUID(), "");
}

TEST_F(TeamSummaryCardTest, ABotWhileNobodyIsSignedInGivesUnauthorized) {
    const std::string bot = Id("bot");
    // The squad is served so that the group of reads has its answers; the status then comes from
    // the missing user, whose league a bot's card needs.
    test_kit::player_data::ServeSquad(service, bot, {}, true);
    callbacks::MyIdentifier::Set(std::nullopt);
    const auto [status, summary] = GetTeamSummaryDataContainerAsync(TeamOf(bot), Configs()).Get();
    EXPECT_EQ(status.Code(), RequestStatusCode::HttpUnauthorized);
    EXPECT_EQ(summary.GUID(), "");
}

}  // namespace
}  // namespace client_data::team::extensions::test
