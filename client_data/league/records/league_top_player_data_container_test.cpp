// A league's top players: the row made from a player record (skill and tier,
// comfortable positions, the category's value, the signed-in user's own
// player) and the plain row.

#include "client_data/league/records/league_top_player_data_container.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "network/messages/player/player_records.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/record_makers.h"

namespace client_data::league {
namespace {

using ::Enum::Services::Player::PlayerRecordType;
using ::Enum::Services::Player::PlayingPosition;
using ::Enum::Services::Player::SeasonRecordsLeaderboardType;
using ::Enum::Services::Player::SidedPlayingPosition;
using ::Enum::Services::Player::SidePreference;
using ::Message::Services::Player::PlayerRecords;
using ::Message::Services::Player::PlayerRecordsGroup;
using ::Message::Services::Player::PlayerResponse;

// Holds the player config and the makers for players and season groups. GoogleTest creates a new
// fixture for each test, so a change to the config stays within one test.
class LeagueTopPlayerTest : public ::testing::Test {
protected:
    // The signed-in identifier is static state. Clearing it in the destructor also covers tests
    // that stop at a failed assertion, so the next test does not start with "me" signed in.
    ~LeagueTopPlayerTest() override { callbacks::MyIdentifier::Clear(); }

    // The member points to a mutable document while the record type takes a pointer to a const
    // one, hence the explicit conversion.
    PlayerConfigRecord Config() const { return {std::shared_ptr<const ::Config::PlayerConfig>(config)}; }

    // Main position SIDE_MIDFIELDER at 70.6 on the left, every other far below.
    static std::shared_ptr<PlayerResponse> Player(std::optional<std::string> owner) {
        auto player = test_kit::player_data::Player("p1", std::move(owner), "Ann", "Lee");
        test_kit::player_data::GiveSkills(*player, {20, 20, 20, 20, 70.6, 20, 20, 20, 20, 20},
                                          PlayingPosition::SIDE_MIDFIELDER, SidePreference::LEFT);
        player->JerseyNumber = 11;
        return player;
    }

    // Stores goals as SHOT_SUCCESS and assists as ASSIST_MADE, the two record types from which the
    // GOALS and ASSISTS categories get their values in these tests.
    static std::shared_ptr<PlayerRecordsGroup> Season(std::uint32_t goals, std::uint32_t assists) {
        auto group = std::make_shared<PlayerRecordsGroup>();
        group->RecordsLeague = PlayerRecords::Create();
        group->RecordsLeague->AddRecord(PlayerRecordType::SHOT_SUCCESS, goals);
        group->RecordsLeague->AddRecord(PlayerRecordType::ASSIST_MADE, assists);
        return group;
    }

    std::shared_ptr<::Config::PlayerConfig> config = test_kit::player_data::ContainerPlayerConfig();
};

TEST_F(LeagueTopPlayerTest, RowFromAPlayerRecord) {
    // The identifier has to be set before the row is built, because the constructor settles
    // ownership once and keeps the answer.
    callbacks::MyIdentifier::Set("me");
    auto player = Player("me");
    // The second season holds 9 for both records, so reading the wrong group would give 9 instead
    // of the 5 goals and 2 assists of the first.
    player->SeasonRecords = std::make_shared<std::vector<std::shared_ptr<PlayerRecordsGroup>>>(
        std::vector<std::shared_ptr<PlayerRecordsGroup>>{Season(5, 2), Season(9, 9)});
    auto jersey = std::make_shared<::Message::Services::Team::JerseyData>();
    jersey->PrimaryColor = "112233";

    const LeagueTopPlayerEntryDataContainer row(Config(), player, jersey, "Lions", SeasonRecordsLeaderboardType::GOALS);
    EXPECT_EQ(row.GUID(), "p1");
    EXPECT_EQ(row.FirstName(), "Ann");
    EXPECT_EQ(row.LastName(), "Lee");
    EXPECT_EQ(row.TeamName(), "Lions");
    EXPECT_EQ(row.JerseyNumber(), 11);
    EXPECT_EQ(row.PlayerNationality(), test_kit::player_data::Nationality::ENGLAND);
    EXPECT_EQ(row.Jersey(), team::containers::TeamJerseyDataContainer(jersey));
    // The sided position joins the main position with the preferred side: SIDE_MIDFIELDER on the
    // left becomes LEFT_MIDFIELDER. The other skills of 20 bring no further position up to GOOD.
    EXPECT_EQ(row.PlayingPositions(), (std::vector<SidedPlayingPosition>{SidedPlayingPosition::LEFT_MIDFIELDER}));
    EXPECT_EQ(row.AverageSkill().AchievedSkill(), 70) << "truncated to a whole number";
    // Even the unconverted average is 70.0, not 70.6, because the row hands the already truncated
    // number to the skill record.
    EXPECT_DOUBLE_EQ(row.AverageSkill().UnconvertedSkillAverage(), 70.0);
    EXPECT_EQ(row.SkillTier().BorderColor(), "silver");
    EXPECT_FLOAT_EQ(row.TopPlayerValue(), 5.0f) << "the first season's league records";
    EXPECT_TRUE(row.IsMyPlayer());

    // The same player asked for another category gives the 2 assists, so the value follows the
    // category argument.
    EXPECT_FLOAT_EQ(LeagueTopPlayerEntryDataContainer(Config(), player, jersey, "Lions", SeasonRecordsLeaderboardType::ASSISTS)
                        .TopPlayerValue(),
                    2.0f);
}

TEST_F(LeagueTopPlayerTest, NoRecordsGiveZeroAndAnotherOwnerIsNotMine) {
    callbacks::MyIdentifier::Set("me");
    auto player = Player("rival");
    const auto goals = SeasonRecordsLeaderboardType::GOALS;
    // Three ways of having no value are tried in turn: no season list, an empty list, and a first
    // group without league records. Each one passes the check before it and stops at the next.
    EXPECT_FLOAT_EQ(LeagueTopPlayerEntryDataContainer(Config(), player, nullptr, "R", goals).TopPlayerValue(), 0.0f);
    player->SeasonRecords = std::make_shared<std::vector<std::shared_ptr<PlayerRecordsGroup>>>();
    EXPECT_FLOAT_EQ(LeagueTopPlayerEntryDataContainer(Config(), player, nullptr, "R", goals).TopPlayerValue(), 0.0f);
    player->SeasonRecords->push_back(std::make_shared<PlayerRecordsGroup>());
    player->SeasonRecords->front()->RecordsLeague = nullptr;
    const LeagueTopPlayerEntryDataContainer row(Config(), player, nullptr, "R", goals);
    EXPECT_FLOAT_EQ(row.TopPlayerValue(), 0.0f);
    EXPECT_FALSE(row.IsMyPlayer());
    // A null jersey is accepted and gives the same result as a default jersey record.
    EXPECT_EQ(row.Jersey(), team::containers::TeamJerseyDataContainer());

    callbacks::MyIdentifier::Clear();
    // The owner and the signed-in identifier are both empty here, which must not count as a match.
    EXPECT_FALSE(LeagueTopPlayerEntryDataContainer(Config(), Player(std::nullopt), nullptr, "R", goals).IsMyPlayer())
        << "nobody signed in and no owner";
}

TEST_F(LeagueTopPlayerTest, PlainRowDerivesSkillAndIsNeverMine) {
    // With a user signed in, the false result below comes from the row having no owner and not
    // from a missing user.
    callbacks::MyIdentifier::Set("me");
    const LeagueTopPlayerEntryDataContainer row(Config(), team::containers::TeamJerseyDataContainer(), 9, "Bo", "Kim",
                                                "Bears", test_kit::player_data::Nationality::ENGLAND,
                                                {SidedPlayingPosition::CENTER_FORWARD}, 85, 7.5f, "p9");
    EXPECT_EQ(row.GUID(), "p9");
    EXPECT_EQ(row.AverageSkill().AchievedSkill(), 85);
    // The tier is still derived from the config, so the plain form needs a complete player
    // document as well.
    EXPECT_EQ(row.SkillTier().BorderColor(), "gold");
    EXPECT_FLOAT_EQ(row.TopPlayerValue(), 7.5f);
    EXPECT_FALSE(row.IsMyPlayer());

    // A list holding one copy of the row; the category record then keeps the list pointer itself,
    // as the pointer comparison below shows.
    const auto rows = std::make_shared<const std::vector<LeagueTopPlayerEntryDataContainer>>(1, row);
    const LeagueTopPlayerCategoryDataContainer category(300, rows);
    EXPECT_EQ(category.BonusCoins(), 300);
    EXPECT_EQ(category.Top5Players(), rows);
}

}  // namespace
}  // namespace client_data::league
