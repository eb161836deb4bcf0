/*
 * Builds challenge documents and trackers for tests, serves them as replies and reads them back
 * through ChallengeManager. A typical test serves the documents, makes a tracker with Stamped,
 * fills it through Cup or Blitz, serves it, then fetches its entry with EntryOf and loads it with
 * Read. The manager's entries and the configuration documents are static state that outlives a
 * single test, which is why set-up and tear-down clear them. Two further fixtures build on the
 * same base, one for brackets and one for the user's own challenges.
 */
#pragma once
// The fixture of the challenge tracker tests: the tracker fixture with the
// challenge documents and trackers served; for the bracket, the cups of its
// rounds; for the user's list, the user's own trackers.

#include "client_data/challenge/trackers/challenge_data.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <optional>
#include <string>
#include <vector>

#include "client_data/challenge/trackers/challenge_manager.h"
#include "client_data/challenge/trackers/owned_challenge_data.h"
#include "client_data/challenge/trackers/tracker_test_fixture.h"
#include "network/cache/entry/cache_entry.h"
#include "network/core/time/server_time.h"
#include "network/message_rules/challenge_match_maker/cup_extensions.h"
#include "network/core/requests/request_factory.h"
#include "network/routing/frame/call_path.h"
#include "network/routing/services/challenge_match_maker_routing.h"
#include "network/routing/services/game_account_routing.h"
#include "client_data/user/data/user_manager.h"
#include "client_data/inventory/cache/inventory_manager.h"
#include "client_data/challenge/trackers/onboarding_challenge_data.h"
#include "network/messages/game_account/onboarding_data.h"
#include "client_data/match/cache/match_manager.h"
#include "network/messages/team/team_response.h"
#include "platform/errors/errors.h"
#include "platform/time/round_trip_text.h"
#include "testing/cache/pool_drain.h"
#include "testing/match_data/match_makers.h"
#include "testing/match_data/match_service.h"
#include "testing/logging/log_capture.h"


namespace client_data::challenge::trackers {


using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::TimeSpan;
using test_kit::http::Reply;
using ::Message::Services::ChallengeMatchMaker::CupEntryData;
using ::Message::Services::ChallengeMatchMaker::CupMatch;
using ::Message::Services::ChallengeMatchMaker::CupRound;
using ::Message::Services::ChallengeMatchMaker::CupTrackerData;
using TrackerPtr = std::shared_ptr<ChallengeTrackerResponse>;

// The paths end in a slash so that an id can be appended directly, as ServeTracker and
// TrackerCalls do. Being inline, each is one object across all files that include this header.
inline const std::string TRACKER_PATH =
    network::routing::CallPath<network::routing::ChallengeMatchMakerRouting>("GetChallengeTracker") + "/";
inline const std::string BY_USER_PATH =
    network::routing::CallPath<network::routing::ChallengeMatchMakerRouting>("GetChallengeTrackersByUser") + "/";
inline const std::string LEAVE_PATH =
    network::routing::CallPath<network::routing::ChallengeMatchMakerRouting>("LeaveChallengeMatchMaker") + "/";

// Tests derive from this for the shared helpers. A derived fixture that overrides SetUp or
// TearDown has to call the ones here, or entries and documents carry over into the next test.
class ChallengeDataTest : public TrackerTest {
protected:
    ChallengeDataTest();
    ~ChallengeDataTest() override;
    void SetUp() override;
    void TearDown() override;
    // Static, since it touches only the static configuration classes and no member of the fixture.
    static void ClearDocuments();

    // The challenge document: blitz "blitz", cup "cup" (two rounds) and cup
    // "cup8" (three rounds).
    template <class D = ::Config::ChallengeConfigResponse>
    std::shared_ptr<D> Document(std::shared_ptr<::Config::ChallengeActivationData> blitzActivation = nullptr) const {
        // Each call builds a new document, so a test may alter the one it gets without affecting
        // later calls. D can be another type, as long as it has the BlitzChallenges and
        // CupChallenges members filled here.
        auto document = std::make_shared<D>();
        auto blitz = std::make_shared<::Config::BlitzChallenge>();
        blitz->Identifier = Id("blitz");
        blitz->Rewards = Rewards({100});
        // A null activation is stored as it is, which is the default case.
        blitz->Activation = std::move(blitzActivation);
        // The parentheses select the count-and-value constructor: one element, the blitz above.
        document->BlitzChallenges = std::make_shared<std::vector<std::shared_ptr<::Config::BlitzChallenge>>>(1, blitz);
        document->CupChallenges = std::make_shared<std::vector<std::shared_ptr<::Config::CupChallenge>>>();
        // The first element spells out the pair type because the list's type is deduced from it; a
        // bare {"cup8", 3} has no type of its own.
        for (const auto& [name, rounds] : {std::pair<const char*, std::int32_t>{"cup", 2}, {"cup8", 3}}) {
            auto cup = std::make_shared<::Config::CupChallenge>();
            cup->Identifier = Id(name);
            // If each round halves the field, 2 rounds fit four entrants and 3 rounds fit eight,
            // so choose the cup by the number of entrants a test needs.
            cup->Rounds = rounds;
            // The first round and the later ones get different preparation times, so confusing the
            // two moves a computed time by 150 - 30 = 120 seconds and shows up in a test.
            cup->FirstPrepTimeSeconds = 150;
            cup->RoundPrepTimeSeconds = 30;
            cup->ParticipationCostCoins = 25;
            // Both cups get the same four rewards, whatever their number of rounds.
            cup->Rewards = Rewards({300, 200, 100, 100});
            document->CupChallenges->push_back(cup);
        }
        return document;
    }
    void ServeDocuments(std::shared_ptr<::Config::ChallengeConfigResponse> document = nullptr);
    // The end of cup round `round` of the cup of that id, by the served documents.
    DateTime RoundEnd(const std::shared_ptr<CupRound>& round, const std::string& cup = "cup") const;

    // The pointer is const but the document is not: a test can change values in it, though not
    // swap it for another. GoogleTest builds a new fixture object for each test, so such changes
    // end with the test. MatchTiming is created here so that timings can be set through it at
    // once.
    const std::shared_ptr<::Config::MatchConfigResponse> matchDocument = [] {
        auto match = std::make_shared<::Config::MatchConfigResponse>();
        match->MatchTiming = std::make_shared<::Config::MatchTimingValues>();
        return match;
    }();
    // Left with the values its type starts with; like the match document, it can be altered before
    // ServeDocuments.
    const std::shared_ptr<::Config::SimulatorSharedConfigResponse> simulatorDocument =
        std::make_shared<::Config::SimulatorSharedConfigResponse>();

    ChallengeDataBase::ChallengeRecord Record(
        std::shared_ptr<::Config::ChallengeActivationData> blitzActivation = nullptr) const;

    // The two ids are the short test names, such as "cup"; Id() is applied inside, so do not pass
    // one that has already been through it.
    TrackerPtr Stamped(const std::string& id, const std::string& challenge, Type type, State state) const;
    // Either team and the winner may be absent, and an absent value is stored as such. The winner
    // defaults to absent, which leaves the match undecided.
    static std::shared_ptr<CupMatch> Match(std::optional<std::string> first, std::optional<std::string> second,
                                           std::optional<std::string> winner = std::nullopt);
    static std::shared_ptr<CupRound> Round(std::vector<std::shared_ptr<CupMatch>> matches,
                                           std::optional<DateTime> start = std::nullopt);
    // Replaces any cup data the tracker had. Entrants are stored exactly as given, without Id(),
    // and in the given order.
    static void Cup(ChallengeTrackerResponse& tracker, const std::vector<std::string>& entrants,
                    std::optional<std::vector<std::shared_ptr<CupRound>>> rounds = std::nullopt);
    // Replaces any blitz data the tracker had. Without finalists the list is present but empty,
    // not null, and an absent finalist keeps its place in the list.
    static void Blitz(ChallengeTrackerResponse& tracker, const std::string& leaderboard,
                      std::vector<std::optional<std::string>> finalists = {});

    void ServeTracker(const TrackerPtr& tracker);
    std::shared_ptr<ChallengeDataBase> EntryOf(const std::string& id);
    // Takes the short name and applies Id(), so the count matches the path of ServeTracker when
    // the tracker's Identifier is that same Id(id).
    std::size_t TrackerCalls(const std::string& id) const { return Calls(TRACKER_PATH + Id(id)); }
    TrackerPtr Read(ChallengeDataBase& entry);
    static std::size_t CountContaining(const std::string& part);
};

// Adds helpers for teams, rounds and matches on top of the challenge fixture. It overrides neither
// SetUp nor TearDown, so the clearing of trackers and documents is the inherited one.
class BracketTest : public ChallengeDataTest {
protected:
    BracketTest();
    ~BracketTest() override;
    using Matchup = records::ChallengeBracketMatchupDataContainer;
    using Bracket = records::ChallengeBracketDataContainer;
    using MatchList = std::vector<Matchup>;

    // Teams `prefix`1 to `prefix`n, each with a name and an emblem colour of its own.
    std::vector<std::string> Teams(const std::string& prefix, std::size_t n) const;
    // Serves `ids` in one read and gives the team data the bracket should show.
    Matchup::TeamData ServeTeams(const std::vector<std::string>& ids);
    static std::shared_ptr<CupRound> Indexed(std::int32_t index, std::shared_ptr<CupRound> round);
    static std::shared_ptr<CupMatch> WithId(std::shared_ptr<CupMatch> match, std::string id);
    // A match record the map holds already: planned ahead, or decided with a result.
    static void Known(const std::string& id, std::shared_ptr<::Message::Services::Match::MatchResult> result);
    static void ExpectAllDefault(const Bracket& bracket);
    std::pair<RequestStatus, Bracket> BracketOf(const TrackerPtr& tracker);
};

// Before the start: entrants pair up in entry order, the free places stay

class OwnedChallengesTest : public ChallengeDataTest {
protected:
    // The inherited TearDown also resets the manager's list of the user's challenges, so the tests
    // here need not do it themselves.
    OwnedChallengesTest();
    ~OwnedChallengesTest() override;
    std::shared_ptr<OwnedChallengeData> Mine();
    static std::vector<std::string> Owned(OwnedChallengeData& mine);
};

}  // namespace client_data::challenge::trackers
