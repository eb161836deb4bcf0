// The bodies of the bracket and user's-list fixtures of the challenge tracker
// tests, apart from the tracker fixture's so that neither unit grows large.

#include "client_data/challenge/trackers/challenge_data_fixture.h"

namespace client_data::challenge::trackers {

BracketTest::BracketTest() = default;
BracketTest::~BracketTest() = default;

// The numbers start at 1: for the prefix "t" and n = 3 the ids are made from "t1", "t2" and "t3".
// With n = 0 the list is empty.
std::vector<std::string> BracketTest::Teams(const std::string& prefix, std::size_t n) const {
    std::vector<std::string> ids;
    for (std::size_t i = 1; i <= n; ++i) ids.push_back(Id(prefix + std::to_string(i)));
    return ids;
}

// Makes up a name and an emblem from each id, so that no two teams look alike, and sets one answer
// for the whole list. The returned data is what a bracket should show, in the order of `ids`.
BracketTest::Matchup::TeamData BracketTest::ServeTeams(const std::vector<std::string>& ids) {
    std::vector<std::shared_ptr<::Message::Services::Team::TeamResponse>> teams;
    Matchup::TeamData shown;
    for (const auto& id : ids) {
        auto team = std::make_shared<::Message::Services::Team::TeamResponse>();
        team->Identifier = id;
        team->TeamName = "Team " + id;
        team->Emblem = std::make_shared<::Message::Services::Team::EmblemData>();
        team->Emblem->MainColor = "#" + id;
        teams.push_back(team);
        shown.push_back({id, ChallengeDataBase::Emblem(team->Emblem), team->TeamName});
    }
    service.Route(test_kit::player_data::GetTeamPath(ids), test_kit::player_data::Answer(teams));
    return shown;
}

// Changes the given round itself and hands the same pointer back, so it can be used inside a
// larger expression; WithId does the same for a match.
std::shared_ptr<CupRound> BracketTest::Indexed(std::int32_t index, std::shared_ptr<CupRound> round) {
    round->RoundIndex = index;
    return round;
}

std::shared_ptr<CupMatch> BracketTest::WithId(std::shared_ptr<CupMatch> match, std::string id) {
    match->MatchId = std::move(id);
    return match;
}

// Puts a match straight into the shared match map, so a bracket can find it without a request. A
// null result makes it a planned match, any other a match with a received result; the state is
// chosen before `result` is moved away.
void BracketTest::Known(const std::string& id, std::shared_ptr<::Message::Services::Match::MatchResult> result) {
    auto match = test_kit::match_data::MatchRecord(
        id, result ? test_kit::match_data::MatchState::RECEIVED_RESULT : test_kit::match_data::MatchState::PLANNED,
        ServerTime::UtcNow() + TimeSpan::FromDays(1));
    match->Timestamp = ServerTime::UtcNow();
    match->MatchResult = std::move(result);
    match::cache::MatchManager::Matches()->GetOrCreate(id)->SetCache(match);
}

void BracketTest::ExpectAllDefault(const Bracket& bracket) {
    EXPECT_TRUE(bracket.QuarterFinalBracket().empty());
    EXPECT_TRUE(bracket.SemiFinalBracket().empty());
    EXPECT_EQ(bracket.FinalBracket(), Matchup());
    EXPECT_EQ(bracket.PlayerCount(), 0);
    EXPECT_EQ(bracket.MaxPlayerCount(), 0);
    EXPECT_EQ(bracket.EntryFeeCoins(), 0);
    EXPECT_TRUE(bracket.RewardAmounts().empty());
    EXPECT_EQ(bracket.TimerEndTime(), DateTime::MinValue());
}

// The tracker is served before its entry is asked for the bracket, because that read may fetch it.
// The tracker must have an identifier.
std::pair<RequestStatus, BracketTest::Bracket> BracketTest::BracketOf(const TrackerPtr& tracker) {
    ServeTracker(tracker);
    return ChallengeManager::Challenges()->GetOrCreate(*tracker->Identifier)->GetChallengeBracket(Record()).Get();
}

OwnedChallengesTest::OwnedChallengesTest() = default;
OwnedChallengesTest::~OwnedChallengesTest() = default;

// The list starts from an empty answer by the service.
std::shared_ptr<OwnedChallengeData> OwnedChallengesTest::Mine() {
    ServeDocuments();
    service.Route(BY_USER_PATH + Me(), test_kit::player_data::Answer(std::vector<TrackerPtr>{}));
    auto mine = network::cache::entry::MakeEntry<OwnedChallengeData>(Me());
    EXPECT_TRUE(mine->GetAll().Get().first.IsSuccess());
    // Background work started by the read has to end here, or it could still change the list while
    // a test makes its checks.
    test_kit::cache::DrainDefaultPool();
    return mine;
}

// A failed read and an empty list both give an empty result, so a test that expects no ids cannot
// tell them apart.
std::vector<std::string> OwnedChallengesTest::Owned(OwnedChallengeData& mine) {
    std::vector<std::string> ids;
    auto read = mine.GetItemsAsync(false, false).Get();
    if (read.second) {
        for (const auto& entry : *read.second) ids.push_back(entry->Key());
    }
    return ids;
}

}  // namespace client_data::challenge::trackers
