// A league match streams to the client while it sends commands and other
// writers change the account's world: the service's request threads, the
// simulator host's owner thread (the card used up, the end written back) and
// a writer of its own all take the world one after the other.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "network/messages/team/team_response.h"
#include "network/link/protocol/simulator_shared.h"
#include "tools/local_service/rules/match/league_match_test_support.h"

namespace tools::local_service::rules::test {
namespace {

using ::Enum::Services::Team::TacticsType;
using ::Message::Services::Team::TeamResponse;
using TacticsMessage = KLDMatchProtocol::SimulatorShared::TacticsMessage;

TEST_F(LeagueMatchTest, AMatchStreamsWhileTheClientSendsCommandsAndOthersWriteTheWorld) {
    const auto first = LeagueMatch(0);
    ASSERT_TRUE(first);
    const std::string id = *first->Identifier;
    ASSERT_TRUE(ForceStart(id).IsSuccess());
    EXPECT_EQ(Connect(id), std::vector<MatchConnectStatus>{MatchConnectStatus::CONNECT_SUCCESS});

    std::atomic<bool> stop{false};
    std::atomic<int> written{0};
    std::thread writer([&] {
        while (!stop.load()) {
            auto transaction = world->Service().Store().Begin(world->Account());
            auto team = std::dynamic_pointer_cast<TeamResponse>(transaction->Find(TeamResponse::Desc(), world->Account()));
            team->TeamName = "Local FC " + std::to_string(written.load() + 1);
            transaction->Put(*team);
            transaction->Commit(platform::time::CurrentClock().UtcNow());
            ++written;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });

    int answered = 0;
    int sent = 0;
    const bool ended = PlayUntil(
        [&] {
            // A tactic change now and then, answered while the match streams.
            if (sent == answered && sent < 20) {
                ++sent;
                auto tactic = std::make_shared<TacticsMessage>();
                tactic->SetType(TacticsType::MENTALITY);
                tactic->SetValue(static_cast<std::uint32_t>(sent % 5));
                MatchService::ChangeTactic(tactic, [&answered](RequestStatus) { ++answered; });
            }
            return streamed.ends > 0 && Ended(id);
        },
        TimeSpan::FromMilliseconds(200));
    stop = true;
    writer.join();
    EXPECT_TRUE(ended);
    EXPECT_GT(answered, 0);
    EXPECT_GT(streamed.positions, 0);
    const auto record = Record(id);
    ASSERT_TRUE(record && record->MatchResult);
    EXPECT_EQ(::live_match::match::LiveMatch::ScoreString(), ScoreOf(*record));
    // Every write of the writer landed beside the match's.
    EXPECT_EQ(Stored<TeamResponse>(*world, world->Account())->TeamName, "Local FC " + std::to_string(written.load()));
}

}  // namespace
}  // namespace tools::local_service::rules::test
