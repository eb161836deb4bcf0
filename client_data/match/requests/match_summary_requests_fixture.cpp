// The bodies of the summary request fixtures, compiled once for the test
// program rather than in each of its test files.

#include "client_data/match/requests/match_summary_requests_fixture.h"

namespace client_data::match::requests::test {

MatchSummaryRequestsTest::MatchSummaryRequestsTest() = default;
MatchSummaryRequestsTest::~MatchSummaryRequestsTest() = default;

void MatchSummaryRequestsTest::SetUp() {
    MatchRequestTest::SetUp();
    // The documents are held statically and outlive a test, so set-up and tear-down both clear
    // them; otherwise one test's document would still answer in the next.
    ClearDocuments();
    // Comes after the base set-up, so the test starts signed in as home whatever id the base left.
    callbacks::MyIdentifier::Set(Id("home"));
}

void MatchSummaryRequestsTest::TearDown() {
    MatchRequestTest::TearDown();
    ClearDocuments();
}

void MatchSummaryRequestsTest::ClearDocuments() {
    ::Config::PlayerConfig::Clear();
    ::Config::TeamConfig::Clear();
    ::Config::ChallengeConfig::Clear();
    ::Config::SimulatorSharedConfig::Clear();
}

std::shared_ptr<MatchResponse> MatchSummaryRequestsTest::Finished(std::string_view name, MatchType type) {
    auto match = Between(name, "home", "away", MatchState::RECEIVED_RESULT, -TimeSpan::FromHours(1), type);
    auto home = test_kit::player_data::Team(Id("home"), "Home FC");
    home->Jersey = Jersey("ff0000", "ffffff", "000000");
    auto away = test_kit::player_data::Team(Id("away"), "Away FC");
    // One step of red away from home's ff0000, so the two clash; the blue tertiary is the colour
    // the away team can change into.
    away->Jersey = Jersey("fe0000", "000000", "0000ff");
    match->MatchStart = md::Start(home, away);
    match->MatchResult = md::Score(Id("home"), 2, Id("away"), 1);
    // Written onto the result that Score has just made, so it must follow that line. The last
    // argument is true for an event of the home side.
    match->MatchResult->Events = test_kit::messages::Vec(std::vector<md::EventPtr>{
        md::Event(MatchEvent::GOAL, 12, "p1", true), md::Event(MatchEvent::YELLOW_CARD, 40, "q1", false)});
    return match;
}

std::shared_ptr<M::ChallengeData> MatchSummaryRequestsTest::ChallengeOf(std::string id, ChallengeType type) {
    auto data = std::make_shared<M::ChallengeData>();
    data->Challenge = std::make_shared<M::Challenge>();
    data->Challenge->Identifier = std::move(id);
    data->Challenge->Type = type;
    return data;
}

TeamOutcomeRequestsTest::TeamOutcomeRequestsTest() = default;
TeamOutcomeRequestsTest::~TeamOutcomeRequestsTest() = default;

std::shared_ptr<MatchResponse> TeamOutcomeRequestsTest::Reported(std::string_view name) {
    auto match = Finished(name);
    // One inner list per player: one injury record, two, then none. The records count 3 while
    // their values add up to 4, so a count can be told from a sum.
    auto report = test_kit::records::ProcessedReport(
        {{{RecordType::INJURY, 1}}, {{RecordType::INJURY, 1}, {RecordType::INJURY, 2}}, {}}, {}, MatchOutcome::WIN);
    report->Identifier = Id("home");
    report->MostValuablePlayer = Id("p1");
    report->UsedCards = test_kit::messages::Vec(std::vector<std::optional<std::string>>{"card-1", "card-2"});
    report->ChangedTactics = true;
    // Energy averages -0.114 / 3 = -0.038; times 100 that is -3.8, cut to -3 where rounding would
    // give -4. Morale averages 0.3 / 3 = 0.1, giving 10.
    const double energies[] = {-0.05, -0.064, 0};
    const double morales[] = {0.1, 0.2, 0};
    // p2 has both a bench and a pitch slot and so counts as having played; p3 has the bench alone
    // and does not.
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

std::shared_ptr<MatchResponse> TeamOutcomeRequestsTest::Unfinished(std::string_view name) {
    auto match = Finished(name);
    match->State = MatchState::STARTED;
    // The start with both teams stays, so only what depends on the result goes missing.
    match->MatchResult = nullptr;
    return match;
}

}  // namespace client_data::match::requests::test
