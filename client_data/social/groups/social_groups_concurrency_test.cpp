// The data layer's lock order under load: finished blitz matches raised under
// the cache lock (each clearing the user's group) on some threads, while
// others store answers of that group that list the user and that do not (so
// its store hook adds it to the finish list and removes it again), and others
// read and replace the visited group. Raised without the cache lock, this
// load deadlocks within its rounds.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/social/groups/social_league_manager.h"
#include "network/config/social/social_document.h"
#include "network/core/requests/request_factory.h"
#include "network/core/time/server_time.h"
#include "network/messages/match/match.h"
#include "testing/cache/bounded_wait.h"
#include "testing/client_data/match_finish.h"
#include "testing/logging/log_capture.h"
#include "testing/social/social_fixture.h"
#include "testing/social/social_makers.h"

namespace client_data::social::groups::test {
namespace {

using test_kit::cache::BoundedThreads;
using namespace test_kit::social;

using SocialGroupsLockOrderTest = SocialTest;

::client_data::match::finish::MatchFinishEvent Blitz(const std::string& id) {
    auto match = test_kit::client_data::FinishedMatch(id, ::Enum::Services::Match::MatchType::CHALLENGE);
    match->Challenge = std::make_shared<::Message::Services::Match::ChallengeData>();
    match->Challenge->Challenge = std::make_shared<::Message::Services::Match::Challenge>();
    match->Challenge->Challenge->Type = ::Enum::Services::Match::ChallengeType::BLITZ;
    return match;
}

TEST_F(SocialGroupsLockOrderTest, FinishesRaisedUnderTheCacheLockRaceStoresThatRegisterAndUnregister) {
    config.Answer<::Config::SocialConfig>(SocialDocument());
    callbacks::MyIdentifier::Set("me");
    // Read once before the load, so that the validity of each stored group
    // reads the held document and no fetch is still on its way at the end.
    ASSERT_TRUE(Await(network::core::requests::RequestFactory::Swizzle::Create(::Config::SocialConfig::Request())).first.IsSuccess());
    const auto stamped = [](bool listsMe) {
        auto group = Group("mine", {Member(listsMe ? "me" : "u2"), Member("u3")});
        group->Timestamp = network::core::time::ServerTime::UtcNow();
        return group;
    };
    const auto mine = SocialLeagueManager::Groups()->AddOrRefreshData(stamped(true));
    {
        BoundedThreads threads;
        for (int raiser = 0; raiser < 2; ++raiser) {
            threads.Start([raiser] {
                for (int i = 0; i < 300; ++i) {
                    test_kit::client_data::RaiseMatchFinish(Blitz("m" + std::to_string(raiser) + "-" + std::to_string(i)));
                }
            });
        }
        for (int storer = 0; storer < 2; ++storer) {
            threads.Start([&, storer] {
                for (int i = 0; i < 300; ++i) SocialLeagueManager::Groups()->AddOrRefreshData(stamped((i + storer) % 2 == 0));
            });
        }
        threads.Start([] {
            for (int i = 0; i < 300; ++i) {
                SocialLeagueManager::SetVisitedGroupId("g" + std::to_string(i));
                (void)SocialLeagueManager::VisitedGroupId();
            }
        });
        threads.Start([] {
            for (int i = 0; i < 300; ++i) {
                const auto visited = SocialLeagueManager::VisitedGroupId();
                EXPECT_TRUE(!visited || visited->starts_with("g"));
            }
        });
    }
    Settle();

    const auto listenerCalls = [] {
        test_kit::logging::LogCapture::Instance().Clear();
        test_kit::client_data::RaiseMatchFinish(test_kit::client_data::FinishedMatch("last"));
        std::size_t called = 0;
        for (const std::string& line : test_kit::logging::LogCapture::Instance().At(test_kit::logging::LogLevel::INFORMATION)) {
            if (line.starts_with("Calling listener") && line.ends_with("with type SocialGroupData")) ++called;
        }
        return called;
    };
    // Whatever the interleaving, the record listens exactly when what it holds lists the user. A
    // blitz finish after the last store cleared the record, which then holds nothing to tell.
    std::shared_ptr<SocialGroupResponse> held;
    if (mine->TryGetCachedResponse(held) && held) {
        EXPECT_EQ(listenerCalls(), held->Members->front()->Identifier == "me" ? 1u : 0u);
    }
    // And the next stores still switch it: the race left its listening as it says.
    for (const bool listsMe : {true, false, true}) {
        SCOPED_TRACE(listsMe);
        SocialLeagueManager::Groups()->AddOrRefreshData(stamped(listsMe));
        EXPECT_EQ(listenerCalls(), listsMe ? 1u : 0u);
    }
}

}  // namespace
}  // namespace client_data::social::groups::test
