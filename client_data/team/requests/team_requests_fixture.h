#pragma once
// The fixture of the team request tests: the team record fixture on the
// headless loop against the loopback team, player, inventory and account
// services and the configuration double.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/inventory/cache/inventory_manager.h"
#include "client_data/player/data/player_manager.h"
#include "client_data/team/data/team_record_fixture.h"
#include "client_data/team/requests/team_requests.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/platform/public_document.h"
#include "network/config/player/player_document.h"
#include "network/config/team/generation.h"
#include "network/config/team/team.h"
#include "network/config/team/team_document.h"
#include "network/config/values/curves.h"
#include "network/config/values/shared_values.h"
#include "network/messages/player/analysis.h"
#include "network/messages/player/contracts.h"
#include "network/messages/team/team.h"
#include "testing/client_data/frame_events.h"
#include "testing/client_data/headless_loop.h"
#include "testing/player_data/squad.h"
#include "testing/player_data/translation_map.h"

namespace client_data::team::requests::test {

using containers::EstimatedTeamStrengthDataContainer;
using network::cache::registry::CacheManager;
using test_kit::client_data::AnswerOf;
using test_kit::http::Reply;
using test_kit::player_data::Answer;
using test_kit::player_data::Member;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using R = TeamRequests;
using Slot = ::Enum::Services::Player::FormationSlot;
using ContractType = ::Enum::Services::Player::PlayerContractType;
namespace Team = ::Message::Services::Team;

inline const std::string UPDATE_TEAM_PATH = "/api/team/updateteam";
inline const std::string RELEASE_PATH = "/api/player/releaseplayercontract/";
inline const std::string CLAIM_PATH = "/api/team/claimaverageskillup/";
inline const std::string OWNED_CARDS_PATH = "/api/inventoryitem/getcardbyowner/";
inline const std::string PROFANITY_PATH = "/api/vkdaccount/profanitycheck";

inline int CodeOf(const RequestStatus& status) { return static_cast<int>(status.Code()); }
inline std::string CallerOf(const RequestStatus& status) {
    std::string caller;
    status.TryGetValue(RequestStatus::VALUE_CALLER_KEY, caller);
    return caller;
}

class TeamRequestTest : public data::test::TeamRecordTest {
protected:
    TeamRequestTest();
    ~TeamRequestTest() override;
    // The loop takes the pool over, so it starts after the fixture's blocking
    // read of the league document and ends before the fixture drains the pool.
    void SetUp() override;
    void TearDown() override;
    static void ClearDocuments();
    // Squads of at most 20, names of at most 12 units without "bad",
    // promotion trophies named with "promo", and a red "cup".
    void AnswerTeamConfig();
    // The user's team as the service sends it, with `shape` applied.
    void ServeMyTeam(const std::function<void(data::TeamResponse&)>& shape = {});
    // Waits on the loop for `task`.
    template <class T>
    T Await(platform::async::Task<T> task) {
        EXPECT_TRUE(loop->WaitUntil([&task] { return task.IsCompleted(); }));
        return task.Get();
    }

    std::optional<test_kit::client_data::HeadlessLoop> loop;
};

}  // namespace client_data::team::requests::test
