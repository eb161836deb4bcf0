// The bodies of the challenge tracker fixture, compiled once for the test
// program.

#include "client_data/challenge/trackers/challenge_data_fixture.h"

namespace client_data::challenge::trackers {

ChallengeDataTest::ChallengeDataTest() = default;
ChallengeDataTest::~ChallengeDataTest() = default;

// The base set-up runs first and the documents are cleared after it, so a test begins with no
// configuration kept from an earlier test and has to call ServeDocuments before it needs one.
void ChallengeDataTest::SetUp() {
    TrackerTest::SetUp();
    ClearDocuments();
}

// The order matters: the user's list goes first, then the background work is drained so that
// nothing queued still runs against the entries, and only then are the entries removed. The
// documents are cleared last, after the base tear-down.
void ChallengeDataTest::TearDown() {
    ChallengeManager::SetMyChallenges(nullptr);
    test_kit::cache::DrainDefaultPool();
    std::vector<std::string> keys;
    // Keys are gathered before anything is removed, so the removal does not take place during the
    // walk over GetAll().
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

// Null stands for the default Document(). The match and simulator answers come from the fixture's
// own members, so a test that needs other timings changes those before calling this.
void ChallengeDataTest::ServeDocuments(std::shared_ptr<::Config::ChallengeConfigResponse> document) {
    config.Answer<::Config::ChallengeConfig>(document ? document : Document());
    config.Answer<::Config::MatchConfig>(matchDocument);
    config.Answer<::Config::SimulatorSharedConfig>(simulatorDocument);
}

DateTime ChallengeDataTest::RoundEnd(const std::shared_ptr<CupRound>& round, const std::string& cup) const {
    // The cup is looked up in a newly built default document, so its round count and preparation
    // times are those set in Document(), even if the test served a challenge document of its own.
    const auto document = Document<::Config::ChallengeConfig>();
    const auto challenge = ::Config::ChallengeExtensions::CupById(document->CupChallenges, Id(cup));
    const auto read = network::core::requests::RequestFactory::Swizzle::Create(
                          ::Config::SimulatorSharedConfig::Request(), ::Config::MatchConfig::Request())
                          .Get();
    // A fatal ASSERT cannot be used in a function that returns a value, so a failed read is
    // recorded as a test failure and the code carries on to the next line.
    EXPECT_TRUE(read.first.IsSuccess());
    return ::Message::Services::ChallengeMatchMaker::CupRoundExtensions::EndTime(round, read.second, challenge);
}

// Builds the record directly from a document, with no request, so it works without ServeDocuments.
ChallengeDataBase::ChallengeRecord ChallengeDataTest::Record(std::shared_ptr<::Config::ChallengeActivationData> blitzActivation) const {
    return ChallengeDataBase::ChallengeRecord(std::shared_ptr<const ::Config::ChallengeConfig>(
        Document<::Config::ChallengeConfig>(std::move(blitzActivation))));
}

TrackerPtr ChallengeDataTest::Stamped(const std::string& id, const std::string& challenge, Type type, State state) const {
    auto tracker = Tracker(Id(id), Id(challenge), type, state);
    tracker->Timestamp = ServerTime::UtcNow();
    // With both times at the largest DateTime neither has been reached, so a test about joining or
    // finishing has to lower the one it needs.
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

// A start time also marks the round as having matches: each one gets the MatchId "m", replacing an
// id set earlier. The match objects are shared with the caller, which sees the change too. Without
// a start, both StartTime and the ids stay untouched.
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
    // An absent `rounds` leaves Rounds as CupTrackerData creates it, while an empty vector gives a
    // list that is present but has no rounds. The list is copied, the rounds in it are shared with
    // the caller.
    if (rounds) tracker.Cup->Rounds = std::make_shared<std::vector<std::shared_ptr<CupRound>>>(*rounds);
}

void ChallengeDataTest::Blitz(ChallengeTrackerResponse& tracker, const std::string& leaderboard, std::vector<std::optional<std::string>> finalists) {
    tracker.Blitz = std::make_shared<::Message::Services::ChallengeMatchMaker::BlitzTrackerData>();
    tracker.Blitz->Leaderboard = leaderboard;
    tracker.Blitz->FinalParticipants = std::make_shared<std::vector<std::optional<std::string>>>(finalists);
}

// Identifier must be set, as it is dereferenced to build the path. The answer is a list holding
// just this tracker.
void ChallengeDataTest::ServeTracker(const TrackerPtr& tracker) {
    service.Route(TRACKER_PATH + *tracker->Identifier, test_kit::player_data::Answer(std::vector{tracker}));
}

// Creates the entry if the manager has none under that id; it then stays in the shared collection
// until TearDown removes it.
std::shared_ptr<ChallengeDataBase> ChallengeDataTest::EntryOf(const std::string& id) {
    return ChallengeManager::Challenges()->GetOrCreate(Id(id));
}

// Waits for the response and then for the pool, so a test can check the entry's condition as soon
// as this returns. Only the response half of the result is handed back.
TrackerPtr ChallengeDataTest::Read(ChallengeDataBase& entry) {
    auto read = entry.GetResponseAsync().Get();
    test_kit::cache::DrainDefaultPool();  // the condition is computed in the background
    return read.second;
}

// Counts lines, not occurrences: a line that holds `part` twice adds 1.
std::size_t ChallengeDataTest::CountContaining(const std::string& part) {
    std::size_t count = 0;
    for (const auto& line : test_kit::logging::LogCapture::Instance().All())
        count += line.find(part) != std::string::npos ? 1 : 0;
    return count;
}

}  // namespace client_data::challenge::trackers
