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
    void SetUp() override {
        MatchRequestTest::SetUp();
        ClearDocuments();
        callbacks::MyIdentifier::Set(Id("home"));
    }
    void TearDown() override {
        MatchRequestTest::TearDown();
        ClearDocuments();
    }
    static void ClearDocuments() {
        ::Config::PlayerConfig::Clear();
        ::Config::TeamConfig::Clear();
        ::Config::ChallengeConfig::Clear();
        ::Config::SimulatorSharedConfig::Clear();
    }

    // A finished match of `type` won 2:1 by home, its start with both team
    // records (the away jersey red like the home one) and a result of two
    // events.
    std::shared_ptr<MatchResponse> Finished(std::string_view name, MatchType type = MatchType::LEAGUE) {
        auto match = Between(name, "home", "away", MatchState::RECEIVED_RESULT, -TimeSpan::FromHours(1), type);
        auto home = test_kit::player_data::Team(Id("home"), "Home FC");
        home->Jersey = Jersey("ff0000", "ffffff", "000000");
        auto away = test_kit::player_data::Team(Id("away"), "Away FC");
        away->Jersey = Jersey("fe0000", "000000", "0000ff");
        match->MatchStart = md::Start(home, away);
        match->MatchResult = md::Score(Id("home"), 2, Id("away"), 1);
        match->MatchResult->Events = test_kit::messages::Vec(std::vector<md::EventPtr>{
            md::Event(MatchEvent::GOAL, 12, "p1", true), md::Event(MatchEvent::YELLOW_CARD, 40, "q1", false)});
        return match;
    }
    std::shared_ptr<M::ChallengeData> ChallengeOf(std::string id, ChallengeType type) {
        auto data = std::make_shared<M::ChallengeData>();
        data->Challenge = std::make_shared<M::Challenge>();
        data->Challenge->Identifier = std::move(id);
        data->Challenge->Type = type;
        return data;
    }
};

class TeamOutcomeRequestsTest : public MatchSummaryRequestsTest {
protected:
    // Home's report: three players, the first two on the pitch and one left
    // on the bench; energy -0.05, -0.064 and 0, morale 0.1, 0.2 and 0; injury
    // records of 1, 1 and 2; MVP "p1"; two cards; tactics changed.
    std::shared_ptr<MatchResponse> Reported(std::string_view name) {
        auto match = Finished(name);
        auto report = test_kit::records::ProcessedReport(
            {{{RecordType::INJURY, 1}}, {{RecordType::INJURY, 1}, {RecordType::INJURY, 2}}, {}}, {}, MatchOutcome::WIN);
        report->Identifier = Id("home");
        report->MostValuablePlayer = Id("p1");
        report->UsedCards = test_kit::messages::Vec(std::vector<std::optional<std::string>>{"card-1", "card-2"});
        report->ChangedTactics = true;
        const double energies[] = {-0.05, -0.064, 0};
        const double morales[] = {0.1, 0.2, 0};
        const std::vector<std::vector<std::pair<Slot, double>>> times = {
            {{Slot::GOALKEEPER, 90}}, {{Slot::BENCH, 80}, {Slot::CENTER_BACK_LEFT, 10}}, {{Slot::BENCH, 90}}};
        const char* ids[] = {"p1", "p2", "p3"};
        for (std::size_t i = 0; i < 3; ++i) {
            auto& player = (*report->Players)[i];
            player->Identifier = Id(ids[i]);
            player->EnergyDifference = energies[i];
            player->MoraleDifference = morales[i];
            player->Records->FormationSlotTimes =
                std::make_shared<std::vector<std::shared_ptr<P::FormationSlotTime>>>();
            for (const auto& [slot, time] : times[i]) player->Records->FormationSlotTimes->push_back(SlotTime(slot, time));
        }
        match->MatchResult->TeamHome = report;
        return match;
    }
    // A started match: no result yet.
    std::shared_ptr<MatchResponse> Unfinished(std::string_view name) {
        auto match = Finished(name);
        match->State = MatchState::STARTED;
        match->MatchResult = nullptr;
        return match;
    }
};

}  // namespace client_data::match::requests::test
