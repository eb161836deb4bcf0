// The development, earnings and comments of a team in a played match end to
// end, on the headless loop against the loopback match service.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client_data/match/requests/match_summary_requests_fixture.h"

namespace client_data::match::requests::test {
namespace {

TEST_F(TeamOutcomeRequestsTest, TheDevelopmentIsBuiltFromThePlayersWhoChangedASkillAnd704WithoutAny) {
    const auto playerConfig = test_kit::player_data::SquadPlayerConfig();
    config.Answer<::Config::PlayerConfig>(::Config::PlayerConfig::GetResponseFromValue(playerConfig));
    auto teamConfig = std::make_shared<::Config::TeamConfigResponse>();
    teamConfig->AverageSkill = std::make_shared<::Config::TeamAverageSkillValues>();
    teamConfig->AverageSkill->BestPlayers = 2;
    // The same two configurations go to the factory call further down, so the request and the
    // expected value are computed by the same rules.
    config.Answer<::Config::TeamConfig>(teamConfig);
    const std::string home = Id("home");
    // The current skills come from the squad, not from the match report. The values 60 and 40
    // return below as the skills handed to the factory.
    test_kit::player_data::ServeSquad(service, home, {{.skill = 60}, {.skill = 40}});
    // The first player trained a skill in the match; the second did not.
    auto developed = Reported("developed");
    auto& players = *developed->MatchResult->TeamHome->Players;
    players.pop_back();
    // Changes come from the report and skills from the squad, so the reported players take the
    // squad's ids. With other ids the two could not be matched.
    players[0]->Identifier = home + "-p0";
    players[0]->SkillChanges = test_kit::player_data::SkillChanges(
        {{test_kit::rules::ProfileSkill(::Enum::Services::Player::PlayingPosition::CENTER_FORWARD), 0.5}});
    players[1]->Identifier = home + "-p1";
    Serve({developed});
    // Left as the fixture builds it: a finished match whose report holds no skill change.
    auto unchanged = Reported("unchanged");
    Serve({unchanged});

    using Development = facilities::TeamDevelopmentDataContainer;
    const auto [status, development] =
        Ask<Development>("RequestGetTeamDevelopment", [&](auto cb) { S::RequestGetTeamDevelopment(Id("developed"), cb); });
    ASSERT_EQ(Code(status), 200) << ::testing::PrintToString(LogCapture::Instance().At(LogLevel::ERROR));
    ASSERT_NE(development.PlayerDevelopments(), nullptr);
    std::vector<std::string> guids;
    for (const auto& entry : *development.PlayerDevelopments()) guids.push_back(entry.GUID());
    // The second player is in both the squad and the report, yet must not be listed, because none
    // of his skills changed.
    EXPECT_THAT(guids, ElementsAre(home + "-p0"));
    // As the container's own factory makes it from the same report and skills.
    const auto skills = std::make_shared<const std::vector<facilities::DevelopmentPlayerSkill>>(
        std::vector<facilities::DevelopmentPlayerSkill>{{home + "-p0", 60}, {home + "-p1", 40}});
    // The expected averages are made by the factory and not written as numbers, so this checks
    // what the request feeds into it, not the arithmetic. Only the changed player is passed as
    // developed, but the skills of both are, since the average is the team's.
    const auto [expectedStatus, made] = Wait(Development::FromMatchDevelopmentAsync(
        facilities::DevelopmentConfigs(playerConfig, ::Config::TeamConfig::GetValueFromResponse(teamConfig)),
        test_kit::messages::Vec(std::vector<std::shared_ptr<M::ProcessedMatchReportPlayer>>{players[0]}), skills));
    EXPECT_EQ(Code(expectedStatus), 200);
    EXPECT_FLOAT_EQ(development.NewAverageSkill().FloatValue(), made.NewAverageSkill().FloatValue());
    EXPECT_FLOAT_EQ(development.PreviousAverageSkill().FloatValue(), made.PreviousAverageSkill().FloatValue());

    const auto [none, empty] =
        Ask<Development>("RequestGetTeamDevelopment", [&](auto cb) { S::RequestGetTeamDevelopment(Id("unchanged"), cb); });
    EXPECT_EQ(Code(none), 704) << "no skill changed";
    // Without a change the list may be either null or empty, so readers have to allow for both.
    EXPECT_TRUE(empty.PlayerDevelopments() == nullptr || empty.PlayerDevelopments()->empty());

    callbacks::MyIdentifier::Clear();
    const auto [signedOut, nothing] =
        Ask<Development>("RequestGetTeamDevelopment", [&](auto cb) { S::RequestGetTeamDevelopment(Id("developed"), cb); });
    // Signed out, this request answers 800 and not 401, even though the same match was answered
    // with 200 before.
    EXPECT_EQ(Code(signedOut), 800);
}

TEST_F(TeamOutcomeRequestsTest, EarningsAreMappedFromTheMatchStartAndEmptyWithoutThem) {
    auto match = Reported("match");
    auto earnings = std::make_shared<::Message::Services::Club::MatchEarnings>();
    earnings->TotalTicketsSold = 900;
    earnings->TotalTicketsMax = 1000;
    earnings->TotalEarnedCash = 5000;
    earnings->TicketsSold = test_kit::messages::Vec(std::vector<std::uint32_t>{500, 300, 100});
    earnings->CapacityEarnedCash = test_kit::messages::Vec(std::vector<std::uint32_t>{1000, 1200, 800});
    earnings->RevenueEarnedCash = test_kit::messages::Vec(std::vector<std::uint32_t>{100, 200, 300, 400, 500});
    // Only the home side gets earnings, which leaves the away side to show the answer without
    // them.
    match->MatchStart->TeamHome->Earnings = earnings;
    Serve({match});

    using Earnings = records::MatchEarningsDataContainer;
    const auto [status, home] = Ask<Earnings>(
        "RequestGetMatchEarnings", [&](auto cb) { S::RequestGetMatchEarnings(Id("match"), Id("home"), cb); });
    EXPECT_EQ(Code(status), 200);
    // The five revenue entries are added up, 100 + 200 + 300 + 400 + 500 = 1500. The total of 5000
    // is taken as reported: the three capacity sums and the revenue would make only 4500.
    EXPECT_EQ(home, Earnings(900, 1000, 500, 300, 100, 1000, 1200, 800, 1500, 5000));

    const auto [awayStatus, away] = Ask<Earnings>(
        "RequestGetMatchEarnings", [&](auto cb) { S::RequestGetMatchEarnings(Id("match"), Id("away"), cb); });
    EXPECT_EQ(Code(awayStatus), 200);
    // Missing earnings are not a failure. The status is 200, and only HasContent tells that there
    // is nothing to show.
    EXPECT_FALSE(away.HasContent());
}

TEST_F(TeamOutcomeRequestsTest, TheCommentsGroupCallsBackOnceEachAlsoWhenTheReportCannotBeRead) {
    config.Answer<::Config::PlayerConfig>(
        ::Config::PlayerConfig::GetResponseFromValue(test_kit::player_data::ContainerPlayerConfig()));
    auto match = Reported("match");
    match->MatchStart->TeamHome->Players = test_kit::messages::Vec(
        std::vector<md::PlayerPtr>{Player("p1", Id("home")), Player("p2", Id("home")), Player("p3", Id("home"))});
    Serve({match});
    Serve({Unfinished("running")});
    const Guid failed = Failing("failed");

    // One finished match, one still unfinished and one whose report cannot be read: the callbacks
    // must come in all three cases.
    for (const Guid& id : std::vector<Guid>{Id("match"), Id("running"), failed}) {
        SCOPED_TRACE(id.value_or("-"));
        CallbackRecorder<RequestStatus, S::Players> players;
        CallbackRecorder<RequestStatus, Guid> mvp;
        CallbackRecorder<RequestStatus, std::int32_t> cards;
        CallbackRecorder<RequestStatus, bool> tactics;
        S::RequestGetPlayers(id, players.Callback());
        S::RequestGetMostValuablePlayer(id, mvp.Callback());
        S::RequestGetMatchTeamCardsPlayed(id, cards.Callback());
        S::RequestGetMatchTeamChangedTactics(id, tactics.Callback());
        const auto all = [&] { return players.Count() + mvp.Count() + cards.Count() + tactics.Count(); };
        EXPECT_TRUE(loop.WaitUntil([&] { return all() == 4u; }));
        // Four callbacks in total could also be one missing and one doubled, and a repeat could
        // still be queued. One more round of workers and a frame lets it arrive before each count
        // is checked.
        loop.RunWorkers();
        loop.Frame();
        EXPECT_EQ(players.Count(), 1u);
        EXPECT_EQ(mvp.Count(), 1u);
        EXPECT_EQ(cards.Count(), 1u);
        EXPECT_EQ(tactics.Count(), 1u);
        // Only the finished match can give a successful status. The other two must call back with
        // a failure and not stay silent.
        const bool read = id == Id("match");
        EXPECT_EQ(std::get<0>(cards.Calls()[0].arguments).IsSuccess(), read);
    }
}

}  // namespace
}  // namespace client_data::match::requests::test
