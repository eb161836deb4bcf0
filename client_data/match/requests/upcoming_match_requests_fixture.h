#pragma once
// The fixture of the next-match, record, analysis and forced-start request
// tests: the signed-in user "me" in void league V1, its opponent "rival" in a
// void league of its own with "me", "t3" and "t4", the team, account and match
// documents served; the server clock three hours ahead of the device's.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "client_data/account/cache/account_manager.h"
#include "client_data/callbacks/my_identifier.h"
#include "client_data/league/cache/tracked_league_data.h"
#include "client_data/match/cache/match_manager.h"
#include "client_data/match/requests/match_requests.h"
#include "client_data/team/bots/bot_data_fixture.h"
#include "client_data/team/extensions/team_summaries.h"
#include "client_data/user/data/user_data_test_fixture.h"
#include "client_data/user/data/user_manager.h"
#include "network/cache/registry/cache_manager.h"
#include "network/core/status/request_status_code.h"
#include "network/config/team/team_document.h"
#include "network/core/time/server_time.h"
#include "testing/client_data/frame_events.h"
#include "testing/client_data/request_answers.h"
#include "testing/client_data/headless_loop.h"
#include "testing/logging/log_capture.h"
#include "testing/match_data/match_makers.h"
#include "testing/match_data/match_service.h"
#include "testing/match_data/opponent_summary.h"
#include "testing/player_data/translation_map.h"

namespace client_data::match::requests::test {

namespace md = test_kit::match_data;
namespace M = ::Message::Services::Match;
using ::Enum::Services::Match::MatchOutcome;
using ::Enum::Services::Match::MatchState;
using ::Enum::Services::Match::MatchType;
using network::cache::registry::CacheManager;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::TimeSpan;
using records::AnalysisState;
using records::UpcomingMatchDataContainer;
using test_kit::client_data::AnswerOf;
using test_kit::client_data::FrameEventRecorder;
using test_kit::client_data::HeadlessLoop;
using test_kit::http::Reply;
using test_kit::logging::LogCapture;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using R = MatchRequests;

inline const std::string START_ANALYSIS_PATH = "/api/match/startopponentanalysis";
inline const std::string FINISH_ANALYSIS_PATH = "/api/match/finishopponentanalysis";
inline const std::string CLAIM_ANALYSIS_PATH = "/api/match/claimopponentanalysis";

using test_kit::client_data::Code;

inline std::shared_ptr<M::AnalyzeOpponentProgress> Progress(DateTime start, DateTime end, bool claimed) {
    auto progress = std::make_shared<M::AnalyzeOpponentProgress>();
    progress->StartTime = start;
    progress->EndTime = end;
    progress->AnalysisClaimed = claimed;
    return progress;
}

class UpcomingMatchRequestsTest : public team::bots::test::BotDataTest {
protected:
    UpcomingMatchRequestsTest();
    ~UpcomingMatchRequestsTest() override;
    void SetUp() override;
    void TearDown() override;
    // The translation map and the team, account and match documents.
    void ServeDocuments();

    std::string Me() const { return Id("me"); }

    test_kit::match_data::Opponent Rival() const;

    // The user's game account held in its entry, its onboarding as given.
    void StoreUser(user::test::Progress progress);
    std::shared_ptr<M::MatchResponse> Match(const std::string& id, MatchType type, TimeSpan fromNow,
                                            bool home = true);
    void CacheMatch(const std::shared_ptr<M::MatchResponse>& match);
    // The record of `match`, held in the match cache, as the match-id form answers it.
    UpcomingMatchDataContainer RecordOf(const std::shared_ptr<M::MatchResponse>& match);
    // The rival's figures read straight from their caches.
    std::int32_t RivalSkill();
    team::extensions::LeaderboardEntry RivalRow(bool placeDifference);
    std::shared_ptr<M::MatchResponse> Cached(const std::string& id);

    // AnswerOf, also collecting the tracking events the request raised.
    template <class... Args, class Request>
    std::tuple<std::decay_t<Args>...> AnswerWithEvents(Request request, std::vector<std::string>& lines) {
        return test_kit::client_data::AnswerWithEvents<Args...>(loop, std::move(request), lines);
    }

    HeadlessLoop loop;
};

}  // namespace client_data::match::requests::test
