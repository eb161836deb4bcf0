#pragma once
// The fixture of the facility and arena screens' request tests: the cached
// data fixture with a headless loop, the club document of ClubWithArenaLevels
// and an empty translation map served, the user "me" of this run, and the
// club and team records as their reads answer them.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "network/config/club/club_document.h"
#include "network/core/status/request_status.h"
#include "network/core/time/server_time.h"
#include "network/messages/club/club_response.h"
#include "network/messages/team/team_response.h"
#include "testing/cache/pool_drain.h"
#include "testing/client_data/headless_loop.h"
#include "testing/client_data/request_answers.h"
#include "testing/http/service_double.h"
#include "testing/player_data/arena_config.h"
#include "testing/player_data/cached_data_fixture.h"
#include "testing/player_data/record_makers.h"
#include "testing/player_data/service_texts.h"
#include "testing/player_data/translation_map.h"

namespace test_kit::player_data {

class FacilityTest : public CachedDataTest {
protected:
    using ClubResponse = ::Message::Services::Club::ClubResponse;
    using ClubPtr = std::shared_ptr<ClubResponse>;

    // The answer of a read while the service is down.
    static inline const http::Reply kUnavailable{.status = 503};

    void SetUp() override;
    void TearDown() override;

    void SignIn();
    // The served club document as the data layer reads it.
    common::swizzle::Swizzle<std::shared_ptr<const ::Config::ClubConfig>> Document() const;

    // Club `id` with every facility at `levels`, stamped now on the server clock, then `shape`.
    ClubPtr Club(const std::string& id, FacilityLevels levels = {},
                 const std::function<void(ClubResponse&)>& shape = {}) const;
    void ServeClub(const ClubPtr& club);
    static std::string ClubPath(const std::string& id);
    // Team `id` as its read answers it, a bot team or not.
    void ServeTeam(const std::string& id, bool bot);

    // The one answer of `request`, on this thread under `tag`.
    template <class... Values, class Request>
    std::tuple<network::core::status::RequestStatus, Values...> Ask(std::string_view tag, Request request) {
        return client_data::TaggedAnswerOf<Values...>(loop, tag, std::move(request));
    }

    std::string me;
    std::shared_ptr<::Config::ClubConfigResponse> clubConfig;
    client_data::HeadlessLoop loop;
};

}  // namespace test_kit::player_data
