#pragma once
// The fixture of the match request tests: the match record fixture (the
// headless loop with its manual clock, the server clock three hours ahead,
// the loopback match service), a record read that fails, and one answer of
// a request taken on the loop with its tag checked.

#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "client_data/match/cache/match_data_fixture.h"
#include "client_data/match/cache/match_manager.h"
#include "network/core/status/request_status.h"
#include "testing/client_data/request_answers.h"

namespace client_data::match::requests::test {

class MatchRequestTest : public cache::test::MatchListTest {
protected:
    // The status of a record read that fails.
    static constexpr int FAILED = 503;

    void TearDown() override {
        test_kit::cache::DrainDefaultPool();
        test_kit::player_data::EmptyMap(cache::MatchManager::Matches());
        test_kit::player_data::EmptyMap(cache::MatchManager::UnfinishedMatches());
        test_kit::player_data::EmptyMap(cache::MatchManager::UnfinishedLeagueMatches());
        test_kit::player_data::EmptyMap(cache::MatchManager::OngoingMatches());
        MatchListTest::TearDown();
    }

    // The id of match `name`, whose read fails.
    std::optional<std::string> Failing(std::string_view name) {
        service.Route(test_kit::match_data::GetMatchPath({Id(name)}), test_kit::http::Reply{.status = FAILED});
        return Id(name);
    }

    template <class... Values, class Request>
    std::tuple<network::core::status::RequestStatus, Values...> Ask(std::string_view tag, Request request) {
        return test_kit::client_data::TaggedAnswerOf<Values...>(loop, tag, request);
    }
};

}  // namespace client_data::match::requests::test
