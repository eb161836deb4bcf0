// The local service through the client's own request functions: a new
// account's records read back, a rename through the generic patch stays,
// also in the next run on the same folder, and accounts share nothing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/facilities/arena/arena_requests.h"
#include "client_data/session/manager/session_manager.h"
#include "client_data/team/records/team_data_container.h"
#include "client_data/team/requests/team_requests.h"
#include "client_data/user/requests/user_requests.h"
#include "network/cache/token/jwt_reader.h"
#include "network/messages/team/team_response.h"
#include "testing/local_service/local_world.h"

namespace tools::local_service {
namespace {

using client_data::facilities::ArenaRequests;
using client_data::team::requests::TeamRequests;
using client_data::team::records::TeamDataContainer;
using client_data::user::UserRequests;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;

std::optional<std::string> StoredTeamName(LocalService& service, const std::string& account) {
    const auto team = std::dynamic_pointer_cast<Message::Services::Team::TeamResponse>(
        service.Store().Begin(account)->Find(Message::Services::Team::TeamResponse::Desc(), account));
    return team ? team->TeamName : std::nullopt;
}

TEST(LocalServiceClient, TheAccountsTeamAndClubReadBackAndARenameStaysAcrossRuns) {
    test_kit::local_service::LocalWorld world;
    const auto [cashStatus, cash] = world.Answer<RequestStatus, std::int64_t>(
        [](auto callback) { UserRequests::RequestGetMyCash(std::move(callback)); });
    EXPECT_TRUE(cashStatus.IsSuccess()) << cashStatus.ToString();
    EXPECT_EQ(cash, 25000);  // the seeded balance
    const auto [teamStatus, team] = world.Answer<RequestStatus, TeamDataContainer>(
        [](auto callback) { TeamRequests::RequestGetMyTeam(std::move(callback)); });
    ASSERT_TRUE(teamStatus.IsSuccess()) << teamStatus.ToString();
    EXPECT_EQ(team.TeamName(), "Local FC");
    const auto [arenaStatus, arena] = world.Answer<RequestStatus, std::optional<std::string>>(
        [](auto callback) { ArenaRequests::RequestGetArenaName(std::move(callback)); });
    EXPECT_TRUE(arenaStatus.IsSuccess()) << arenaStatus.ToString();
    EXPECT_EQ(arena, "Local Park");

    const auto [renamed] = world.Answer<RequestStatus>(
        [](auto callback) { TeamRequests::RequestChangeName("Harbour United", std::move(callback)); });
    ASSERT_TRUE(renamed.IsSuccess()) << renamed.ToString();
    EXPECT_EQ(StoredTeamName(world.Service(), world.Account()), "Harbour United");
    const auto [readStatus, read] = world.Answer<RequestStatus, TeamDataContainer>(
        [](auto callback) { TeamRequests::RequestGetMyTeam(std::move(callback)); });
    EXPECT_EQ(read.TeamName(), "Harbour United");

    // The next run on the same folder: the service reads the world back, and
    // the client's fresh read of its team finds the new name.
    world.Restart();
    EXPECT_EQ(StoredTeamName(world.Service(), world.Account()), "Harbour United");
    TeamRequests::RequestRefreshTeamCache();
    const auto [againStatus, again] = world.Answer<RequestStatus, TeamDataContainer>(
        [](auto callback) { TeamRequests::RequestGetMyTeam(std::move(callback)); });
    ASSERT_TRUE(againStatus.IsSuccess()) << againStatus.ToString();
    EXPECT_EQ(again.TeamName(), "Harbour United");
}

// The refresh token's "sub" is the new account's id; a resume from the
// refresh token alone signs the same account in again (the session start
// reads the id from it, the access token and the account check from the
// service), also after the service was made again on the same folder.
TEST(LocalServiceClient, AResumeFromTheRefreshTokenSignsTheSameAccountIn) {
    test_kit::local_service::LocalWorld world;
    network::cache::token::JwtReader reader;
    ASSERT_TRUE(network::cache::token::JwtReader::TryRead(world.RefreshToken(), reader));
    std::string sub;
    ASSERT_TRUE(reader.TryGetClaim("sub", sub));
    EXPECT_EQ(sub, world.Account());
    for (const bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "after a restart" : "same service");
        client_data::session::SessionManager::Logout();
        if (restart) world.Restart();
        EXPECT_FALSE(client_data::callbacks::MyIdentifier::Value().has_value());
        const auto [resumed] = world.Answer<RequestStatus>([&world](auto callback) {
            UserRequests::RequestResume(world.RefreshToken(), client_data::session::BuildEnvironment::ANDROID,
                                        std::move(callback));
        });
        EXPECT_TRUE(resumed.IsSuccess()) << resumed.ToString();
        EXPECT_EQ(client_data::callbacks::MyIdentifier::Value(), world.Account());
    }
}

TEST(LocalServiceClient, AnotherAccountsRecordsAreNotAmongTheUsers) {
    test_kit::local_service::LocalWorld world;
    // A second account, in a world of its own.
    const std::string other = "second-account";
    ASSERT_TRUE(world.Service().Store().Create(other, platform::time::CurrentClock().UtcNow()));
    {
        auto records = world.Service().Store().Begin(other);
        Message::Services::Team::TeamResponse team = *LoadSamples(DefaultSamplesFolder()).team;
        team.Identifier = other;
        team.TeamName = "Other FC";
        records->Put(team);
        records->Commit(platform::time::CurrentClock().UtcNow());
    }
    const auto [status, team] = world.Answer<RequestStatus, TeamDataContainer>(
        [other](auto callback) { TeamRequests::RequestGetTeam(other, std::move(callback)); });
    EXPECT_TRUE(status.IsFail());
    EXPECT_EQ(status.Code(), RequestStatusCode::NotFound) << status.ToString();
    EXPECT_EQ(StoredTeamName(world.Service(), world.Account()), "Local FC");
}

}  // namespace
}  // namespace tools::local_service
