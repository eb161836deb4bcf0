// The tactics request end to end: on the headless loop, through the request
// frame, against the loopback team service and the configuration double.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/team/data/team_record_fixture.h"
#include "client_data/team/requests/team_tactics_requests.h"
#include "network/config/reward_track/reward_track_document.h"
#include "testing/client_data/headless_loop.h"

namespace client_data::team::requests::test {
namespace {

using test_kit::http::Reply;
using Formation = ::Enum::Services::Team::TeamFormation;

class TeamTacticsRequestsTest : public data::test::TeamRecordTest {
protected:
    // The loop takes the pool over, so it starts after the fixture's blocking
    // read of the league document and ends before the fixture drains the pool.
    void SetUp() override {
        TeamRecordTest::SetUp();
        ::Config::RewardTrackConfig::Clear();
        loop.emplace();
    }
    void TearDown() override {
        loop.reset();
        ::Config::RewardTrackConfig::Clear();
        TeamRecordTest::TearDown();
    }
    // "<code> <formation>"
    std::string GetFormation(const std::string& id) {
        const auto [status, formation] = test_kit::client_data::AnswerOf<RequestStatus, Formation>(
            *loop, [&id](TeamTacticsRequests::TacticCallback<Formation> callback) {
                TeamTacticsRequests::RequestGetTacticInTeam<Formation>(id, callback);
            });
        return std::to_string(static_cast<int>(status.Code())) + " " + std::to_string(static_cast<int>(formation));
    }

    std::optional<test_kit::client_data::HeadlessLoop> loop;
};

TEST_F(TeamTacticsRequestsTest, TheSettingOfTheTypeIsReadFromTheTeamAfterTheRewardTrackDocument) {
    struct Row {
        const char* name;
        std::optional<Reply> team;  // none: the tactics without a formation entry
        std::optional<std::uint32_t> formation;
        Reply rewardTrack;
        std::string answer;
        std::size_t teamReads;
    };
    const Reply rewardTrack = Reply{.body = test_kit::config::ConfigServiceDouble::EnvelopeOf(
                                        std::vector{std::make_shared<::Config::RewardTrackConfigResponse>()})};
    const std::vector<Row> rows{
        {"a fetched team", std::nullopt, 3u, rewardTrack, "200 3", 1},
        {"a team without the setting", std::nullopt, std::nullopt, rewardTrack, "400 0", 1},
        {"a team that cannot be fetched", Reply{.status = 503}, std::nullopt, rewardTrack, "503 0", 1},
        {"no reward-track document", std::nullopt, 3u, Reply{.status = 503}, "503 0", 0},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string id = Id("t" + std::to_string(index++));
        ::Config::RewardTrackConfig::Clear();
        config.Reply<::Config::RewardTrackConfig>(row.rewardTrack);
        const std::string path = test_kit::player_data::GetTeamPath({id});
        service.Route(path, row.team ? *row.team
                                     : test_kit::player_data::Answer(std::vector{TeamRecord("t" + std::to_string(index - 1),
                                                                                           row.formation)}));
        EXPECT_EQ(GetFormation(id), row.answer);
        EXPECT_EQ(Calls(path), row.teamReads);
    }
}

}  // namespace
}  // namespace client_data::team::requests::test
