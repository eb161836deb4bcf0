// Setting the live teams up end to end: the match record, the configuration
// documents, both teams with their players and their manager-level tracks,
// all read through the real routings from the loopback services, with the
// request bodies on the headless loop's worker and the callbacks on this, the
// main thread.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/my_identifier.h"
#include "client_data/match/cache/match_manager.h"
#include "testing/client_data/headless_loop.h"
#include "testing/match_data/match_makers.h"
#include "testing/match_data/match_service.h"
#include "testing/player_data/cached_data_fixture.h"
#include "testing/logging/log_capture.h"
#include "client_data/player/data/player_manager.h"
#include "client_data/rewards/cache/reward_manager.h"
#include "live_match/match/live_match.h"
#include "network/config/league/league_document.h"
#include "network/config/player/player_document.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/config/team/team_document.h"
#include "platform/text/format.h"
#include "testing/player_data/league_config.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/squad.h"
#include "testing/player_data/translation_map.h"
#include "testing/reward_data/reward_documents.h"
#include "testing/reward_data/reward_service.h"

namespace live_match::match {
namespace {

using ::client_data::callbacks::CallbackQueue;
using ::client_data::callbacks::MyIdentifier;
using ::client_data::match::cache::MatchResponse;
using ::network::core::time::ServerTime;
using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;
using platform::time::TimeSpan;
using test_kit::http::Reply;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using test_kit::player_data::Member;
using ::network::core::status::RequestStatusCode;
using MatchState = ::Enum::Services::Match::MatchState;
using FormationSlot = ::Enum::Services::Player::FormationSlot;
using Pattern = TeamJerseyDataContainer::JerseyPatternType;
namespace rewards = test_kit::reward_data;

// Keeps the enumeration order, so comparing two results checks the order of the players as well as
// who they are.
std::vector<std::string> GuidsOf(const LiveTeam& team) {
    std::vector<std::string> guids;
    team.EnumeratePlayers([&guids](const LivePlayerDataContainer& player) { guids.push_back(player.GUID()); });
    return guids;
}

// A tactics record with an entry of each type the tactics record reads.
std::shared_ptr<::Message::Services::Team::TacticsData> EveryTactic() {
    using Type = ::Enum::Services::Team::TacticsType;
    std::vector<test_kit::player_data::TacticsEntry> entries;
    for (const Type type : {Type::TEAM_FORMATION, Type::MENTALITY, Type::TACKLE, Type::PASS, Type::PASSING_TEMPO,
                            Type::LONG_SHOOT, Type::LONG_PASS, Type::PRESSURE}) {
        entries.push_back({type, 1, {0, 1}});
    }
    return test_kit::player_data::Tactics(entries);
}

// Wants the whole line at exactly this level. Where a test knows just a part of the text it uses
// AnyContains instead.
bool AnyLine(LogLevel level, const std::string& line) {
    const auto lines = LogCapture::Instance().At(level);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Drives the real set-up against services answered by this fixture. SetUp answers the documents,
// two teams and the match "m" between them; a test then picks the user with SignInAs, replaces an
// answer if it wants a fault, and starts the set-up. New answers have to be in place before the
// read they are meant for.
class LiveMatchSetupTest : public test_kit::player_data::CachedDataTest {
protected:
    void SetUp() override {
        // The base comes first because the loop is started from its clock.
        CachedDataTest::SetUp();
        // The loop takes the pool, the timers and the clock over, on the fixture's time.
        loop.emplace(clock.UtcNow());
        // The teams, the callback queue and the configuration documents are static, so leftovers
        // from an earlier test have to go before this one's answers are put in place.
        LiveMatch::ClearTeams();
        CallbackQueue::ClearQueuedCallbacks();
        ClearDocuments();
        test_kit::player_data::ServeEmptyTranslationMap(service, config);
        config.Answer<::Config::PlayerConfig>(
            ::Config::PlayerConfig::GetResponseFromValue(test_kit::player_data::SquadPlayerConfig()));
        test_kit::player_data::AnswerSeasons(config, test_kit::player_data::DaySeasonsFromAnHourAgo());
        config.Answer<::Config::TeamConfig>(std::make_shared<::Config::TeamConfigResponse>());
        // The levels need 10 and 20, and ServeTeam gives its teams a count of 15, which lies above
        // the first need and below the second.
        auto tracks = std::make_shared<::Config::RewardTrackConfigResponse>();
        tracks->Definitions =
            rewards::RewardTrackDocument(rewards::ManagerLevelTrack({{.need = 10}, {.need = 20}}))->Definitions;
        config.Answer<::Config::RewardTrackConfig>(tracks);
        // Red against blue, so the jerseys do not clash unless a test serves other colours. The
        // home squad has three players with a slot; the away squad has a third with NONE, who is
        // left out of the live team.
        ServeTeam("home", {{.slot = FormationSlot::GOALKEEPER}, {}, {.slot = FormationSlot::BENCH}},
                  {"ff0000", "ffffff"});
        ServeTeam("away", {{.slot = FormationSlot::GOALKEEPER}, {}, {.slot = FormationSlot::NONE}},
                  {"0000ff", "ffff00"});
        match = test_kit::match_data::MatchRecord(Id("m"), MatchState::STARTED, ServerTime::UtcNow() + TimeSpan::FromMinutes(1));
        // "home" and "away" are fixed sides of the match. Which of them is the user's team is
        // decided by SignInAs alone.
        test_kit::match_data::SetSides(*match, Id("home"), Id("away"));
        match->Timestamp = ServerTime::UtcNow();
        test_kit::match_data::ServeMatches(service, {match});
    }
    // Takes down in the reverse of SetUp: listeners and queued calls first, then the work still
    // waiting on the worker, then the loop, and the base last. The loop has taken over the pool,
    // timers and clock, so it must be gone before the base ends.
    void TearDown() override {
        for (LiveTeam* team : LiveMatch::AllTeams()) team->ClearCallbacks();
        CallbackQueue::ClearQueuedCallbacks();
        MyIdentifier::Clear();
        loop->RunWorkers();
        loop.reset();
        CachedDataTest::TearDown();
        // These maps are static as well. Tracks left in them could answer the next set-up without
        // a request, and a test that serves a failing track read would then not see it fail.
        test_kit::player_data::EmptyMap(::client_data::rewards::cache::RewardManager::OwnedRewardTracks());
        test_kit::player_data::EmptyMap(::client_data::rewards::cache::RewardManager::RewardTracks());
        ClearDocuments();
    }
    // Called before the answers are installed and again at the end, so no document parsed in one
    // test is found by the next.
    static void ClearDocuments() {
        test_kit::player_data::ClearTranslationMap();
        ::Config::PlayerConfig::Clear();
        ::Config::LeagueConfig::Clear();
        ::Config::TeamConfig::Clear();
        ::Config::RewardTrackConfig::Clear();
    }

    struct Colours {
        std::string primary, secondary;
    };
    // Team `name` of this run with its squad, its jersey of these colours
    // (tertiary "00ff00") and a manager-level track at count 15.
    void ServeTeam(std::string_view name, std::vector<Member> members, const Colours& colours) {
        // Routes and record fields are all built from this one id, for example "-p0" for the first
        // player and "-level" for the track, so that a read by either path finds the same record.
        const std::string id = Id(name);
        // The player record needs the trait and status-effect lists.
        for (Member& member : members) {
            // The capture copies the member's own shape before the assignment replaces it. That
            // shape is called last, after the lists are filled in, so a test can take a list away
            // again, as the one with the throwing step does.
            member.shape = [shape = member.shape](::Message::Services::Player::PlayerResponse& player) {
                namespace P = ::Message::Services::Player;
                player.PlayerTraits = std::make_shared<std::vector<std::shared_ptr<P::PlayerTraitLevel>>>();
                // Made only when absent, so status effects that the record already carries are
                // kept.
                if (!player.StatusEffects) {
                    player.StatusEffects = std::make_shared<std::vector<std::shared_ptr<P::StatusEffectData>>>();
                }
                if (shape) shape(player);
            };
        }
        // Each player alone too, for a record read again after it expired.
        for (std::size_t i = 0; i < members.size(); ++i) {
            // The same naming as ServeSquad's, counted from 0 in the order of `members`, so the
            // single read returns the player the squad read lists.
            const std::string player = id + "-p" + std::to_string(i);
            service.Route(test_kit::player_data::GetPlayerPath({player}),
                          test_kit::player_data::Answer(std::vector{test_kit::player_data::MemberRecord(player, id, members[i])}));
        }
        test_kit::player_data::ServeSquad(service, id, members, false, {},
                                          [&](::Message::Services::Team::TeamResponse& team) {
                                              team.Jersey = std::make_shared<::Message::Services::Team::JerseyData>();
                                              team.Jersey->PrimaryColor = colours.primary;
                                              team.Jersey->SecondaryColor = colours.secondary;
                                              // The same for both teams. In the clash test this
                                              // third colour is the one that becomes the away
                                              // team's primary.
                                              team.Jersey->TertiaryColor = "00ff00";
                                              team.Tactics = EveryTactic();
                                          });
        auto track = rewards::TrackRecord({.identifier = id + "-level",
                                           .definitionId = "manager_level",
                                           .count = 15,
                                           .expirationTime = ServerTime::UtcNow() + TimeSpan::FromDays(30),
                                           .owner = id});
        track->Timestamp = ServerTime::UtcNow();
        // Kept so that a test can replay the good answer several times before it makes a read
        // fail.
        trackAnswers[id] = test_kit::player_data::Answer(std::vector{track});
        // The set-up reads the track both by its owner and by its own identifier, so both routes
        // need an answer.
        service.Route(rewards::GetRewardTrackByOwnerPath(id), trackAnswers[id]);
        service.Route(rewards::GetRewardTrackPath({id + "-level"}), trackAnswers[id]);
    }
    // TearDown clears this again. A test that does not call it runs with nobody signed in.
    void SignInAs(std::string_view name) { MyIdentifier::Set(Id(name)); }

    // SetupMatch of "m", then the loop until its follow step has run.
    void SetUpMatchAndWait() {
        // SetupMatch hands nothing back to wait on: success shows in IsSetupFinished and failure
        // in a log line, so the wait takes either. An earlier "Couldn't setup match" line still in
        // the log would end the wait at once, so clear the log before a second call in one test.
        LiveMatch::SetupMatch(Id("m"));
        EXPECT_TRUE(Settle([&] {
            return LiveMatch::IsSetupFinished() || LogCapture::Instance().AnyContains("Couldn't setup match");
        }));
        loop->RunWorkers();
    }
    // Drives the loop (its worker and the pump) until `predicate` holds.
    bool Settle(const std::function<bool()>& predicate) { return loop->WaitUntil(predicate); }
    template <class T>
    T Wait(platform::async::Task<T> task) {
        // Get comes after the task has completed, since the callbacks run on this thread: blocking
        // in Get would keep the loop from being driven.
        EXPECT_TRUE(Settle([&] { return task.IsCompleted(); }));
        return task.Get();
    }
    std::size_t RequestsMade() const { return service.Requests().size(); }

    std::shared_ptr<MatchResponse> match;
    // The answer of each team's track reads.
    std::map<std::string, Reply> trackAnswers;
    // Optional because it can be built only after the base's SetUp has made the clock ready, and
    // has to be destroyed before the base's TearDown.
    std::optional<test_kit::client_data::HeadlessLoop> loop;
};

// The plain run with nothing failing: the user is at home, so UsersTeam takes the match's home
// side and the copy is set up from the same data.
TEST_F(LiveMatchSetupTest, BothTeamsAndASeparatePreviewCopyAreSetUpWithTheUserAtHome) {
    SignInAs("home");
    SetUpMatchAndWait();

    ASSERT_TRUE(LiveMatch::IsSetupFinished());
    EXPECT_EQ(LiveMatch::MatchId(), Id("m"));
    EXPECT_TRUE(LiveMatch::IsUserHomeTeam());
    LiveTeam& users = LiveMatch::UsersTeam();
    LiveTeam& preview = LiveMatch::UsersTeamWithLocalChanges();
    EXPECT_EQ(users.GUID(), Id("home"));
    EXPECT_EQ(users.Name(), "Team " + Id("home"));
    EXPECT_EQ(LiveMatch::OpponentsTeam().GUID(), Id("away"));
    // Players with a slot, in the team's order; the opponent's unslotted one left out.
    EXPECT_EQ(GuidsOf(users), (std::vector<std::string>{Id("home") + "-p0", Id("home") + "-p1", Id("home") + "-p2"}));
    EXPECT_EQ(GuidsOf(LiveMatch::OpponentsTeam()), (std::vector<std::string>{Id("away") + "-p0", Id("away") + "-p1"}));
    EXPECT_EQ(preview.GUID(), users.GUID());
    EXPECT_EQ(GuidsOf(preview), GuidsOf(users));
    ASSERT_TRUE(preview.GetTactics() && users.GetTactics());
    // Equal because the user is at home. Only the away team's jersey is ever exchanged, and that
    // would make UsersTeam differ from its copy.
    EXPECT_EQ(preview.Jersey(), users.Jersey());

    // Separate teams: clearing the copy leaves UsersTeam as it was.
    const std::vector<std::string> usersPlayers = GuidsOf(users);
    // Cleared through the reference to the real copy. If the two teams shared their players,
    // UsersTeam would be emptied with it.
    preview.Clear();
    EXPECT_THAT(GuidsOf(preview), IsEmpty());
    EXPECT_TRUE(users.IsSetup());
    EXPECT_EQ(GuidsOf(users), usersPlayers);

    // Not similar jerseys: the away team wears its own.
    EXPECT_EQ(LiveMatch::AwayTeam().Jersey().PrimaryColor, "0000ff");
    const auto lines = LogCapture::Instance().At(LogLevel::INFORMATION);
    // Checks that each line is present, not in which order they came. The players line counts the
    // home team's three.
    for (const std::string& line :
         {"Live Match - Setting up match " + Id("m"), "Live Match - Retrieving MatchStart data for " + Id("m"),
          "Live Match - Retrieved MatchStart data for " + Id("m"),
          platform::text::Format("Live Match - Got {0} when using MatchData {1}", RequestStatus::SUCCESS, Id("m")), std::string("Live Match - Setting up User's team"),
          std::string("Live Match - Setting up Opponent's team"), std::string("Live Match - Setup - 3 players in team")}) {
        EXPECT_THAT(lines, Contains(line));
    }
}

// The home primary is ff0000 and the away one fe0000, one step apart in red, which counts as
// clashing. The away jersey then swaps its first and third colours: fe0000, 000000, 00ff00 becomes
// 00ff00, 000000, fe0000. This is done on the team that plays, so the preview copy keeps the
// colours as served and the home team keeps its own.
TEST_F(LiveMatchSetupTest, TheUserPlaysAwayAndOnlyTheAwayTeamChangesItsClashingJersey) {
    // The user's team "away" brings a jersey too close to the home team's.
    ServeTeam("away", {{.slot = FormationSlot::GOALKEEPER}, {}}, {"fe0000", "000000"});
    SignInAs("away");
    SetUpMatchAndWait();

    ASSERT_TRUE(LiveMatch::IsSetupFinished());
    EXPECT_FALSE(LiveMatch::IsUserHomeTeam());
    EXPECT_EQ(LiveMatch::UsersTeam().GUID(), Id("away"));
    EXPECT_EQ(LiveMatch::OpponentsTeam().GUID(), Id("home"));
    EXPECT_EQ(&LiveMatch::AwayTeam(), &LiveMatch::UsersTeam());
    EXPECT_EQ(LiveMatch::UsersTeam().Jersey(), TeamJerseyDataContainer(Pattern::DEFAULT, "00ff00", "000000", "fe0000"));
    EXPECT_EQ(LiveMatch::UsersTeamWithLocalChanges().Jersey(),
              TeamJerseyDataContainer(Pattern::DEFAULT, "fe0000", "000000", "00ff00"));
    EXPECT_EQ(LiveMatch::OpponentsTeam().Jersey().PrimaryColor, "ff0000");
}

TEST_F(LiveMatchSetupTest, ATeamAlreadySetUpIsSkippedWhileSetupMatchSetsEverythingUpAgain) {
    SignInAs("home");
    std::vector<std::string> setups;
    // Collects one entry for each delivered set-up of the user's team. It stays registered through
    // the second set-up below, which is how that one is counted.
    LiveMatch::UsersTeam().RegisterTeamSetupCallback([&setups](std::string guid) { setups.push_back(guid); });
    // Sets up the user's team alone, ahead of a match, so that SetupMatchAsync then meets one
    // finished team and one that is not.
    LiveMatch::OnChallengeMatchQueue();
    EXPECT_TRUE(Settle([] { return LiveMatch::UsersTeam().IsSetup(); }));
    EXPECT_FALSE(LiveMatch::OpponentsTeam().IsSetup());
    EXPECT_TRUE(AnyLine(LogLevel::INFORMATION, "Live Match - Setting up User's team"));

    // The "Setting up User's team" line from the step above would otherwise make the check for its
    // absence fail.
    LogCapture::Instance().Clear();
    EXPECT_EQ(Wait(LiveMatch::SetupMatchAsync(Id("m"))), RequestStatus::SUCCESS);
    EXPECT_TRUE(AnyLine(LogLevel::INFORMATION, "Live Match - User's team already set up"));
    EXPECT_FALSE(AnyLine(LogLevel::INFORMATION, "Live Match - Setting up User's team"));
    EXPECT_TRUE(LiveMatch::OpponentsTeam().IsSetup());
    // Lets the first announcement arrive before the next set-up starts. There is still one, as the
    // skipped team announces nothing.
    Settle([&setups] { return setups.size() == 1; });

    // SetupMatch starts over where SetupMatchAsync skipped, so the user's team is announced a
    // second time.
    SetUpMatchAndWait();
    EXPECT_TRUE(LiveMatch::IsSetupFinished());
    EXPECT_TRUE(Settle([&setups] { return setups.size() == 2; }));
    EXPECT_EQ(setups, (std::vector<std::string>{Id("home"), Id("home")}));
}

// Every fault but the configuration one concerns the away team, with the user at home, so the
// user's team still gets set up. Each step runs twice: once straight through GetTeamSetupArgsAsync
// for its status, and once through SetupMatch for the lines that follow from it.
TEST_F(LiveMatchSetupTest, AFailureAtEachStepLogsItsLineAndEndsWithItsStatus) {
    using Expirations = test_kit::cache::FakeDataExpirationSource;
    const std::string trackPath = rewards::GetRewardTrackPath({Id("away") + "-level"});
    // Reads of the away team's track before the one that fails.
    std::size_t trackReadsBefore = 0;
    struct Step {
        // A format in which {0} stands for the status. It is filled in when checked, and also
        // names the step in the trace.
        const char* line;
        // Once, before the first set-up.
        std::function<void()> prepare;
        // Before each of the two set-ups.
        std::function<void()> fault;
        // A configuration fault fails the user's team as well.
        bool usersTeamSetUp = true;
    };
    // A row leaves the reads ahead of its fault answering, so the line that appears tells which
    // step ended the set-up. The 503 is set as the last answer, because the set-up must see it and
    // not an earlier good one.
    const std::vector<Step> steps = {
        {"Live Match - Got {0} when requesting config", {},
         [this] { config.Reply<::Config::TeamConfig>(Reply{.status = 503}); }, false},
        {"Live Match - Got {0} when using team", {},
         [this] { service.Route(test_kit::player_data::GetTeamPath({Id("away")}), Reply{.status = 503}); }},
        {"Live Match - Got {0} when requesting players from team", {},
         [this] { service.Route(test_kit::player_data::GetPlayerByOwnerPath(Id("away")), Reply{.status = 503}); }},
        // Player records expire as soon as they are stored: the squad's bulk
        // read succeeds, then the first player's own read fails.
        {"Live Match - Got {0} when requesting player datacontainers",
         [this] { expirations.SetDefault(Expirations::Success({{"PlayerData", 0.0}})); },
         [this] { service.Route(test_kit::player_data::GetPlayerPath({Id("away") + "-p0"}), Reply{.status = 503}); }},
        {"Live Match - Got {0} when requesting manager level track", {},
         [this] { service.Route(rewards::GetRewardTrackByOwnerPath(Id("away")), Reply{.status = 503}); }},
        // Tracks and their owner lists expire as soon as they are stored, so
        // every set-up reads them alike: the last read, the progress's, fails.
        {"Live Match - Got {0} when requesting manager level progress",
         [&, this] {
             // With a lifetime of zero nothing is reused from the cache, so a trial run makes the
             // same reads as the later ones and its count can be relied on.
             expirations.SetDefault(Expirations::Success({{"RewardTrackData", 0.0}, {"OwnedRewardTrackData", 0.0}}));
             const std::size_t before = Calls(trackPath);
             EXPECT_TRUE(Wait(LiveMatch::GetTeamSetupArgsAsync(Id("away"))).first.IsSuccess());
             // The trial run's reads less the last one. If it made three, two are counted here,
             // and the fault then serves two good answers followed by a 503.
             trackReadsBefore = Calls(trackPath) - before - 1;
             LogCapture::Instance().Clear();
         },
         [&, this] {
             // Builds the whole list anew on each call, since the answers are used up by one
             // set-up.
             std::vector<Reply> replies(trackReadsBefore, trackAnswers[Id("away")]);
             replies.push_back(Reply{.status = 503});
             service.Route(trackPath, std::move(replies));
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.line);
        // Needed in every round, because the TearDown at the end of the last one cleared the user.
        SignInAs("home");
        if (step.prepare) step.prepare();
        step.fault();
        // Calls the away team's step directly, which gives the status that the formatted lines
        // below are compared with.
        const auto [status, args] = Wait(LiveMatch::GetTeamSetupArgsAsync(Id("away")));
        EXPECT_EQ(status.Code(), RequestStatusCode::HttpServiceUnavailable);
        EXPECT_FALSE(args.has_value());
        EXPECT_TRUE(AnyLine(LogLevel::WARNING, platform::text::Format(step.line, status)))
            << ::testing::PrintToString(LogCapture::Instance().AtLeast(LogLevel::WARNING));

        // Through the match set-up: the opponent stays not set up.
        LogCapture::Instance().Clear();
        // The first run has used the fault up where it was a list of answers, so it is put in
        // place again.
        step.fault();
        SetUpMatchAndWait();
        // The two teams are set up independently: a failure of the opponent's leaves the user's
        // team ready, though the match as a whole is not finished.
        EXPECT_EQ(LiveMatch::UsersTeam().IsSetup(), step.usersTeamSetUp);
        EXPECT_FALSE(LiveMatch::OpponentsTeam().IsSetup());
        EXPECT_FALSE(LiveMatch::IsSetupFinished());
        EXPECT_TRUE(AnyLine(LogLevel::WARNING, platform::text::Format(step.line, status)));
        // The same status travels from the failing step to the team's line and on to the match's
        // line.
        EXPECT_TRUE(AnyLine(LogLevel::ERROR, platform::text::Format("Live Match - Got {0} when setting up team {1}",
                                                                    status, Id("away"))));
        EXPECT_TRUE(AnyLine(LogLevel::ERROR, platform::text::Format("Live Match - Couldn't setup match {0} because {1}",
                                                                    Id("m"), status)));

        // A fresh start for the next step: no caches, documents or faults.
        TearDown();
        // Puts the fixture back as the test runner left it before the body, so the runner's own
        // TearDown after the last round also has something to take down.
        SetUp();
        // Takes back the zero lifetimes that a step's `prepare` may have set, so they do not carry
        // over into the next one.
        expirations.SetDefault(Expirations::Success({}));
    }
}

// Relies on ServeTeam calling the member's own shape last: the trait list is added first and then
// taken away again here. The exception is caught inside the away team's set-up, so it reaches
// neither the user's team nor this test.
TEST_F(LiveMatchSetupTest, AStepThatThrowsEndsItsTeamsSetUpWithFailAndTheUsualLines) {
    // The away team's first player comes without his trait list, which the
    // player record refuses with an exception.
    ServeTeam("away",
              {{.slot = FormationSlot::GOALKEEPER,
                .shape = [](::Message::Services::Player::PlayerResponse& player) { player.PlayerTraits = nullptr; }},
               {}},
              {"0000ff", "ffff00"});
    SignInAs("home");
    SetUpMatchAndWait();

    EXPECT_TRUE(LiveMatch::UsersTeam().IsSetup());
    EXPECT_FALSE(LiveMatch::OpponentsTeam().IsSetup());
    EXPECT_FALSE(LiveMatch::IsSetupFinished());
    EXPECT_TRUE(LogCapture::Instance().AnyContains("caught exception (setting up team " + Id("away") + ")"));
    // An exception carries no service status, so plain FAIL is what the team's and the match's
    // lines have to show.
    const RequestStatus failed = RequestStatus::FAIL;
    EXPECT_TRUE(AnyLine(LogLevel::ERROR,
                        platform::text::Format("Live Match - Got {0} when setting up team {1}", failed, Id("away"))));
    EXPECT_TRUE(AnyLine(LogLevel::ERROR,
                        platform::text::Format("Live Match - Couldn't setup match {0} because {1}", Id("m"), failed)));
}

TEST_F(LiveMatchSetupTest, AFailedMatchReadEndsTheSetUpBeforeAnyTeamIsRead) {
    SignInAs("home");
    // Replaces the good answer SetUp installed, before anything has read the match.
    service.Route(test_kit::match_data::GetMatchPath({Id("m")}), Reply{.status = 503});
    const RequestStatus status = Wait(LiveMatch::SetupMatchAsync(Id("m")));
    EXPECT_TRUE(status.IsFail());
    // Logged as information, at the same level as the success line, and not as a warning like the
    // steps of a team.
    EXPECT_TRUE(AnyLine(LogLevel::INFORMATION,
                        platform::text::Format("Live Match - Got {0} when using MatchData {1}", status, Id("m"))));
    // The user's own team would be read next, so no request for it shows that the set-up ended at
    // the match record.
    EXPECT_EQ(Calls(test_kit::player_data::GetTeamPath({Id("home")})), 0u);
    EXPECT_FALSE(LiveMatch::UsersTeam().IsSetup());
}

TEST_F(LiveMatchSetupTest, NobodySignedInEndsWith401AndSendsNothing) {
    // Taken as a starting point, so the check at the end does not depend on what SetUp may already
    // have requested.
    const std::size_t before = RequestsMade();
    EXPECT_EQ(Wait(LiveMatch::SetupMatchAsync(Id("m"))).Code(), RequestStatusCode::HttpUnauthorized);
    // Runs through SetupMatch as well, since that is the call whose failure is logged; the status
    // above came from the awaited form.
    SetUpMatchAndWait();
    const RequestStatus unauthorized = RequestStatus::FromCode(RequestStatusCode::HttpUnauthorized);
    EXPECT_TRUE(AnyLine(LogLevel::ERROR,
                        platform::text::Format("Live Match - Couldn't setup match {0} because {1}", Id("m"), unauthorized)));
    LiveMatch::OnChallengeMatchQueue();
    // OnChallengeMatchQueue gives nothing to wait on, so its log line marks the end.
    EXPECT_TRUE(Settle([] { return LogCapture::Instance().AnyContains("when setting up team"); }));
    // The line ends right after "team ", as there is no signed-in identifier to print.
    EXPECT_TRUE(AnyLine(LogLevel::ERROR, platform::text::Format("Live Match - Got {0} when setting up team ", unauthorized)));
    EXPECT_EQ(RequestsMade(), before);
    EXPECT_FALSE(LiveMatch::UsersTeam().IsSetup());
}

}  // namespace
}  // namespace live_match::match
