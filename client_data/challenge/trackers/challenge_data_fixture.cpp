// The bodies of the challenge tracker fixtures, compiled once for the test
// program.

#include "client_data/challenge/trackers/challenge_data_fixture.h"

namespace client_data::challenge::trackers {

ChallengeDataTest::ChallengeDataTest() = default;
ChallengeDataTest::~ChallengeDataTest() = default;

void ChallengeDataTest::SetUp() {
    TrackerTest::SetUp();
    ClearDocuments();
}

void ChallengeDataTest::TearDown() {
    ChallengeManager::SetMyChallenges(nullptr);
    test_kit::cache::DrainDefaultPool();
    std::vector<std::string> keys;
    for (const auto& entry : ChallengeManager::Challenges()->GetAll()) keys.push_back(entry->Key());
    ChallengeManager::Challenges()->TryRemove(keys);
    TrackerTest::TearDown();
    ClearDocuments();
}

void ChallengeDataTest::ClearDocuments() {
    ::Config::ChallengeConfig::Clear();
    ::Config::MatchConfig::Clear();
    ::Config::SimulatorSharedConfig::Clear();
}

void ChallengeDataTest::ServeDocuments(std::shared_ptr<::Config::ChallengeConfigResponse> document) {
    config.Answer<::Config::ChallengeConfig>(document ? document : Document());
    config.Answer<::Config::MatchConfig>(matchDocument);
    config.Answer<::Config::SimulatorSharedConfig>(simulatorDocument);
}

DateTime ChallengeDataTest::RoundEnd(const std::shared_ptr<CupRound>& round, const std::string& cup) const {
    const auto document = Document<::Config::ChallengeConfig>();
    const auto challenge = ::Config::ChallengeExtensions::CupById(document->CupChallenges, Id(cup));
    const auto read = network::core::requests::RequestFactory::Swizzle::Create(
                          ::Config::SimulatorSharedConfig::Request(), ::Config::MatchConfig::Request())
                          .Get();
    EXPECT_TRUE(read.first.IsSuccess());
    return ::Message::Services::ChallengeMatchMaker::CupRoundExtensions::EndTime(round, read.second, challenge);
}

ChallengeDataBase::ChallengeRecord ChallengeDataTest::Record(std::shared_ptr<::Config::ChallengeActivationData> blitzActivation) const {
    return ChallengeDataBase::ChallengeRecord(std::shared_ptr<const ::Config::ChallengeConfig>(
        Document<::Config::ChallengeConfig>(std::move(blitzActivation))));
}

TrackerPtr ChallengeDataTest::Stamped(const std::string& id, const std::string& challenge, Type type, State state) const {
    auto tracker = Tracker(Id(id), Id(challenge), type, state);
    tracker->Timestamp = ServerTime::UtcNow();
    tracker->JoinableTime = DateTime::MaxValue();
    tracker->FinishTime = DateTime::MaxValue();
    return tracker;
}

std::shared_ptr<CupMatch> ChallengeDataTest::Match(std::optional<std::string> first, std::optional<std::string> second, std::optional<std::string> winner) {
    auto match = std::make_shared<CupMatch>();
    match->TeamFirst = std::move(first);
    match->TeamSecond = std::move(second);
    match->WinnerId = std::move(winner);
    return match;
}

std::shared_ptr<CupRound> ChallengeDataTest::Round(std::vector<std::shared_ptr<CupMatch>> matches, std::optional<DateTime> start) {
    auto round = std::make_shared<CupRound>();
    round->Matches = std::make_shared<std::vector<std::shared_ptr<CupMatch>>>(std::move(matches));
    if (start) {
        round->StartTime = *start;
        for (auto& match : *round->Matches) match->MatchId = "m";
    }
    return round;
}

void ChallengeDataTest::Cup(ChallengeTrackerResponse& tracker, const std::vector<std::string>& entrants, std::optional<std::vector<std::shared_ptr<CupRound>>> rounds) {
    tracker.Cup = std::make_shared<CupTrackerData>();
    tracker.Cup->Entries = std::make_shared<std::vector<std::shared_ptr<CupEntryData>>>();
    for (const auto& id : entrants) {
        auto entry = std::make_shared<CupEntryData>();
        entry->Identifier = id;
        tracker.Cup->Entries->push_back(entry);
    }
    if (rounds) tracker.Cup->Rounds = std::make_shared<std::vector<std::shared_ptr<CupRound>>>(*rounds);
}

void ChallengeDataTest::Blitz(ChallengeTrackerResponse& tracker, const std::string& leaderboard, std::vector<std::optional<std::string>> finalists) {
    tracker.Blitz = std::make_shared<::Message::Services::ChallengeMatchMaker::BlitzTrackerData>();
    tracker.Blitz->Leaderboard = leaderboard;
    tracker.Blitz->FinalParticipants = std::make_shared<std::vector<std::optional<std::string>>>(finalists);
}

void ChallengeDataTest::ServeTracker(const TrackerPtr& tracker) {
    service.Route(TRACKER_PATH + *tracker->Identifier, test_kit::player_data::Answer(std::vector{tracker}));
}

std::shared_ptr<ChallengeDataBase> ChallengeDataTest::EntryOf(const std::string& id) {
    return ChallengeManager::Challenges()->GetOrCreate(Id(id));
}

TrackerPtr ChallengeDataTest::Read(ChallengeDataBase& entry) {
    auto read = entry.GetResponseAsync().Get();
    test_kit::cache::DrainDefaultPool();  // the condition is computed in the background
    return read.second;
}

std::size_t ChallengeDataTest::CountContaining(const std::string& part) {
    std::size_t count = 0;
    for (const auto& line : test_kit::logging::LogCapture::Instance().All())
        count += line.find(part) != std::string::npos ? 1 : 0;
    return count;
}

BracketTest::BracketTest() = default;
BracketTest::~BracketTest() = default;

std::vector<std::string> BracketTest::Teams(const std::string& prefix, std::size_t n) const {
    std::vector<std::string> ids;
    for (std::size_t i = 1; i <= n; ++i) ids.push_back(Id(prefix + std::to_string(i)));
    return ids;
}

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

std::shared_ptr<CupRound> BracketTest::Indexed(std::int32_t index, std::shared_ptr<CupRound> round) {
    round->RoundIndex = index;
    return round;
}

std::shared_ptr<CupMatch> BracketTest::WithId(std::shared_ptr<CupMatch> match, std::string id) {
    match->MatchId = std::move(id);
    return match;
}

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

std::pair<RequestStatus, BracketTest::Bracket> BracketTest::BracketOf(const TrackerPtr& tracker) {
    ServeTracker(tracker);
    return ChallengeManager::Challenges()->GetOrCreate(*tracker->Identifier)->GetChallengeBracket(Record()).Get();
}

OwnedChallengesTest::OwnedChallengesTest() = default;
OwnedChallengesTest::~OwnedChallengesTest() = default;

std::shared_ptr<OwnedChallengeData> OwnedChallengesTest::Mine() {
    ServeDocuments();
    service.Route(BY_USER_PATH + Me(), test_kit::player_data::Answer(std::vector<TrackerPtr>{}));
    auto mine = network::cache::entry::MakeEntry<OwnedChallengeData>(Me());
    EXPECT_TRUE(mine->GetAll().Get().first.IsSuccess());
    test_kit::cache::DrainDefaultPool();
    return mine;
}

std::vector<std::string> OwnedChallengesTest::Owned(OwnedChallengeData& mine) {
    std::vector<std::string> ids;
    auto read = mine.GetItemsAsync(false, false).Get();
    if (read.second) {
        for (const auto& entry : *read.second) ids.push_back(entry->Key());
    }
    return ids;
}

}  // namespace client_data::challenge::trackers
