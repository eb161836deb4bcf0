#pragma once
// The fixture of the player and skill request tests: the cached-data fixture
// on the headless loop with the documents these requests read served.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/match/finish/match_finish_manager.h"
#include "client_data/player/data/player_manager.h"
#include "client_data/team/aliases/team_alias_collection_data.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/user/data/user_manager.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/platform/account_document.h"
#include "network/messages/game_account/game_account.h"
#include "client_data/player/requests/player_requests.h"
#include "client_data/player/requests/skill_requests.h"
#include "network/config/league/league_document.h"
#include "network/config/platform/client.h"
#include "network/config/platform/client_document.h"
#include "network/config/player/contract.h"
#include "network/config/player/player_document.h"
#include "network/core/status/request_status_code.h"
#include "network/message_rules/player/player_response_extensions.h"
#include "testing/client_data/frame_events.h"
#include "testing/client_data/game_account.h"
#include "testing/client_data/headless_loop.h"
#include "testing/client_data/request_answers.h"
#include "testing/logging/log_capture.h"
#include "testing/player_data/cached_data_fixture.h"
#include "testing/player_data/club_config.h"
#include "testing/player_data/contract_config.h"
#include "testing/player_data/league_config.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/translation_map.h"
#include "testing/player_data/squad.h"
#include "testing/rules/rule_fixtures.h"

namespace client_data::player::requests::test {


using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using test_kit::client_data::CallbackRecorder;
using test_kit::client_data::CallerOf;
using test_kit::client_data::Code;
using test_kit::client_data::HeadlessLoop;
using test_kit::http::Reply;
using R = PlayerRequests;
using S = SkillRequests;
using PlayerResponse = ::Message::Services::Player::PlayerResponse;
using PlayingPosition = ::Enum::Services::Player::PlayingPosition;
using SkillType = ::Enum::Services::Player::SkillType;
using TraitType = ::Enum::Services::Player::PlayerTraitType;
using RecordType = ::Enum::Services::Player::PlayerRecordType;

class PlayerRequestsTest : public test_kit::player_data::CachedDataTest {
public:
    PlayerRequestsTest();
    ~PlayerRequestsTest() override;
    void SetUp() override;
    void TearDown() override;

    // Serves playerConfig as it is now; the next request fetches it anew.
    void ServePlayerConfig();

    // A servable player with skills, shaped further by `shape`.
    std::shared_ptr<PlayerResponse> Served(const std::string& id,
                                           const std::function<void(PlayerResponse&)>& shape = {});

    // The one answer of `request`, on this thread under `tag`.
    template <class... Values, class Request>
    std::tuple<RequestStatus, Values...> Ask(const std::string& tag, Request request) {
        return test_kit::client_data::TaggedAnswerOf<Values...>(loop, tag, std::move(request));
    }

    // Signs `id` in with `cash` held.
    void SignIn(const std::string& id, std::int64_t cash);
    // The cached response of player `id`, or null.
    static std::shared_ptr<PlayerResponse> Cached(const std::string& id);
    // Caches `id` as the service sends it.
    std::shared_ptr<PlayerResponse> CacheServed(const std::string& id, const std::function<void(PlayerResponse&)>& shape = {});
    // A squad member with every list the player record needs, his main
    // position's average `skill`, then `more`.
    static test_kit::player_data::Member Full(double skill = 50, const std::function<void(PlayerResponse&)>& more = {});
    // The names of the containers in order.
    static std::vector<std::string> Guids(const std::vector<R::PlayerDataContainer>& players);

    std::shared_ptr<::Config::PlayerConfig> playerConfig;
    HeadlessLoop loop;
};

}  // namespace client_data::player::requests::test
