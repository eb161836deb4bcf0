#pragma once
// The fixture of the summary request tests: the match request fixture with
// the documents the summaries read served; for the team outcomes, a finished
// match of "home" and "away" with its report. This run's "home" beat "away"
// in each finished match; the user plays home unless a test signs in otherwise.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/match/requests/match_request_fixture.h"
#include "client_data/match/requests/match_summary_requests.h"
#include "network/config/challenge/challenge_document.h"
#include "network/config/league/league_document.h"
#include "network/config/match/match_sections.h"
#include "network/config/match/simulator_shared_document.h"
#include "network/config/player/player_document.h"
#include "network/config/team/team_document.h"
#include "network/core/status/request_status_code.h"
#include "testing/client_data/headless_loop.h"
#include "testing/client_data/request_answers.h"
#include "testing/logging/log_capture.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/record_makers.h"
#include "testing/player_data/squad.h"
#include "testing/records/record_makers.h"

namespace client_data::match::requests::test {

namespace md = test_kit::match_data;
namespace M = ::Message::Services::Match;
namespace P = ::Message::Services::Player;
using cache::MatchManager;
using cache::MatchResponse;
using network::core::status::RequestStatus;
using platform::time::TimeSpan;
using records::MatchResultDataContainer;
using records::MatchResultTeamDataContainer;
using records::MatchSummaryEventDataContainer;
using team::containers::TeamJerseyDataContainer;
using test_kit::client_data::CallbackRecorder;
using test_kit::client_data::Code;
using test_kit::client_data::Listed;
using test_kit::http::Reply;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using test_kit::records::Slot;
using test_kit::records::SlotTime;
using ::testing::ElementsAre;
using ChallengeType = ::Enum::Services::Match::ChallengeType;
using MatchEvent = ::Enum::Services::Match::MatchEvent;
using MatchOutcome = ::Enum::Services::Match::MatchOutcome;
using MatchState = ::Enum::Services::Match::MatchState;
using MatchType = ::Enum::Services::Match::MatchType;
using RecordType = ::Enum::Services::Player::PlayerRecordType;
using S = MatchSummaryRequests;
using Guid = S::Id;

inline std::shared_ptr<::Message::Services::Team::JerseyData> Jersey(std::string primary, std::string secondary,
                                                             std::string tertiary) {
    auto jersey = std::make_shared<::Message::Services::Team::JerseyData>();
    jersey->PrimaryColor = std::move(primary);
    jersey->SecondaryColor = std::move(secondary);
    jersey->TertiaryColor = std::move(tertiary);
    return jersey;
}

inline std::vector<std::string> Colours(const TeamJerseyDataContainer& jersey) {
    return {jersey.PrimaryColor.value_or("-"), jersey.SecondaryColor.value_or("-"), jersey.TertiaryColor.value_or("-")};
}

class MatchSummaryRequestsTest : public MatchRequestTest {
protected:
    MatchSummaryRequestsTest();
    ~MatchSummaryRequestsTest() override;
    void SetUp() override;
    void TearDown() override;
    static void ClearDocuments();

    // A finished match of `type` won 2:1 by home, its start with both team
    // records (the away jersey red like the home one) and a result of two
    // events.
    std::shared_ptr<MatchResponse> Finished(std::string_view name, MatchType type = MatchType::LEAGUE);
    std::shared_ptr<M::ChallengeData> ChallengeOf(std::string id, ChallengeType type);
};

class TeamOutcomeRequestsTest : public MatchSummaryRequestsTest {
protected:
    TeamOutcomeRequestsTest();
    ~TeamOutcomeRequestsTest() override;
    // Home's report: three players, the first two on the pitch and one left
    // on the bench; energy -0.05, -0.064 and 0, morale 0.1, 0.2 and 0; injury
    // records of 1, 1 and 2; MVP "p1"; two cards; tactics changed.
    std::shared_ptr<MatchResponse> Reported(std::string_view name);
    // A started match: no result yet.
    std::shared_ptr<MatchResponse> Unfinished(std::string_view name);
};

}  // namespace client_data::match::requests::test
