/*
 * Checks the tracker base class through Scripted trackers, whose fetch result, end time, hand-out
 * status and bracket come from a TrackerScript. The test keeps a pointer to the script, so it can
 * change the next fetch and call ClearCache to force one. Boards are attached by hand with
 * SetLeaderboardData, and leaderboard and team reads are answered by the routes set on the
 * service. Log lines are read back through LogCapture, which has to be cleared where an earlier
 * line could satisfy a later check.
 */
#include "client_data/challenge/trackers/challenge_data_base.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/challenge/trackers/challenge_manager.h"
#include "client_data/challenge/trackers/tracker_test_fixture.h"
#include "network/cache/entry/cache_entry.h"
#include "testing/logging/log_capture.h"

namespace client_data::challenge::trackers {
namespace {

using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using platform::time::DateTime;
using test_kit::http::Reply;
namespace kit = test_kit::records;

// A board that notes, when it is cleared, whether the tracker has already dropped its cached
// response. The shared log thus shows both the order of the boards and their place after the
// entry.
class RecordingBoard final : public leaderboards::ChallengeLeaderboardData {
public:
    // The base class is initialised before the members, so it reads name while it is still whole;
    // only then is name moved into name_.
    RecordingBoard(const network::cache::entry::EntryConstruction& c, std::string name,
                   std::shared_ptr<ScriptedTracker> tracker, std::shared_ptr<std::vector<std::string>> log)
        : ChallengeLeaderboardData(c, name, name, false, std::nullopt),
          name_(std::move(name)),
          tracker_(std::move(tracker)),
          log_(std::move(log)) {}
    void ClearCache() override {
        ScriptedTracker::ResponsePtr held;
        // No cached response means that the entry has been cleared already, provided the test
        // filled it beforehand.
        const bool trackerCleared = !tracker_->TryGetCachedResponse(held);
        log_->push_back(name_ + (trackerCleared ? " after the tracker" : " before the tracker"));
        ChallengeLeaderboardData::ClearCache();
    }

private:
    const std::string name_;
    const std::shared_ptr<ScriptedTracker> tracker_;
    const std::shared_ptr<std::vector<std::string>> log_;
};

// Nothing is fetched, so the empty script is enough and the latest time comes from the constructor
// alone.
TEST_F(TrackerTest, AFreshEntryExpiresAtTheLatestTime) {
    const auto tracker = Scripted(std::make_shared<TrackerScript>());
    EXPECT_EQ(tracker->ExpirationTime().Ticks(), DateTime::MaxValue().Ticks());
    EXPECT_EQ(tracker->LeaderboardData(), nullptr);
    EXPECT_EQ(tracker->SocialGroupLeaderboardData(), nullptr);
}

TEST_F(TrackerTest, ClearCacheClearsTheEntryThenEachBoard) {
    auto script = std::make_shared<TrackerScript>();
    script->tracker = Tracker(Id("tracker"), "blitz", Type::BLITZ, State::JOINABLE);
    const auto tracker = Scripted(script);
    // The answer doesn't matter here; the query is made to fill the tracker's cache.
    ASSERT_TRUE(tracker->GetHasEnded().Get().first.IsSuccess());
    auto log = std::make_shared<std::vector<std::string>>();

    // Without boards both handles are null, and ClearCache has to skip them.
    tracker->ClearCache();  // no board yet
    tracker->SetLeaderboardData(network::cache::entry::MakeEntry<RecordingBoard>(Id("blitz"), tracker, log));
    // The clear above emptied the entry. Unless it is filled again, the board would note "after
    // the tracker" whatever the order.
    ASSERT_TRUE(tracker->GetHasEnded().Get().first.IsSuccess());
    tracker->ClearCache();
    EXPECT_EQ(*log, (std::vector<std::string>{Id("blitz") + " after the tracker"}));

    log->clear();
    // The tracker is still empty from the last clear, so this part checks the order of the two
    // boards: blitz first, then social.
    tracker->SetSocialGroupLeaderboardData(network::cache::entry::MakeEntry<RecordingBoard>(Id("social"), tracker, log));
    tracker->ClearCache();
    EXPECT_EQ(*log, (std::vector<std::string>{Id("blitz") + " after the tracker", Id("social") + " after the tracker"}));

    // A new blitz board drops the social-group board.
    tracker->SetLeaderboardData(network::cache::entry::MakeEntry<RecordingBoard>(Id("blitz2"), tracker, log));
    EXPECT_EQ(tracker->SocialGroupLeaderboardData(), nullptr);
}

// Covers two kinds of failure: the plain FAIL for a tracker of the wrong type, and the status of a
// failed fetch passed on as it is.
TEST_F(TrackerTest, LeaderboardReadsFailOnACupAndPassAFailedFetchOn) {
    auto script = std::make_shared<TrackerScript>();
    script->tracker = Tracker(Id("tracker"), "cup", Type::CUP, State::JOINABLE);
    const auto cup = Scripted(script, "cup");
    // The cup is given a board, so that FAIL comes from the type check and not from a missing
    // board.
    cup->SetLeaderboardData(Board("cup"));
    const auto config = Document("cup", {100});
    const ChallengeDataBase::LeaderboardConfigs configs(config.Value1(), nullptr);
    EXPECT_EQ(cup->GetLeaderboardAsync(configs).Get().first, RequestStatus::FAIL);
    EXPECT_EQ(cup->GetMyLeaderboardEntryAsync(config).Get().first, RequestStatus::FAIL);

    auto failing = std::make_shared<TrackerScript>();
    failing->status = RequestStatus(RequestStatusCode::HttpServiceUnavailable);
    // The extra value shows that the whole status is passed on and not just its code.
    failing->status.SetValue("reason", "down");
    const auto broken = Scripted(failing, "broken");
    for (const RequestStatus& status :
         {broken->GetLeaderboardAsync(configs).Get().first, broken->GetMyLeaderboardEntryAsync(config).Get().first}) {
        EXPECT_EQ(status.Code(), RequestStatusCode::HttpServiceUnavailable);
        EXPECT_TRUE(status.HasValues());
    }
}

// Follows an entry from its place on the board to its reward, including a place past the last
// reward and a blitz that the document doesn't list.
TEST_F(TrackerTest, TheUsersEntryCarriesTheRewardOfItsPlacement) {
    ServeLeaderboardConfig();
    struct Case {
        const char* name;
        std::size_t above;  // rows ahead of the user
        std::string blitzId;
        rewards::ChallengeRewardData reward;
        bool lookUpError;
    };
    // The document offers 300 and 200. No rows ahead means placement 1, index 0 and 300 coins. Two
    // rows ahead mean placement 3 and index 2, past both amounts, so the default reward stays. An
    // unlisted blitz has no rewards at all and logs an error, yet the entry itself is still
    // returned.
    const std::vector<Case> cases = {
        {"first", 0, "blitz", {rewards::ChallengeRewardType::COINS, 300, {}}, false},
        {"third of two rewards", 2, "blitz", {}, false},
        {"not in the blitz list", 0, "unlisted", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last check searches the whole log, so a line left by an earlier case or test would
        // count.
        test_kit::logging::LogCapture::Instance().Clear();
        // The user's row goes last, behind c.above others, which makes the expected placement
        // c.above + 1.
        kit::LeaderboardRows rows = kit::Rows(T(), c.above);
        rows.push_back(kit::Row(Me(), "Me", 1));
        ServeTop(rows, static_cast<std::uint32_t>(rows.size()), std::string("top-") + c.name);
        service.Route(leaderboards::GET_LEADERBOARD_ENTRY_PATH,
                      test_kit::player_data::Answer(kit::LeaderboardRows{kit::Row(Me(), "Me", 1)}));
        auto script = std::make_shared<TrackerScript>();
        script->tracker = Tracker(Id(c.name), c.blitzId, Type::BLITZ, State::JOINABLE);
        const auto tracker = Scripted(script, c.name);
        // The board name must match the one given to ServeTop above. Each case has its own, so it
        // reads its own rows.
        tracker->SetLeaderboardData(Board(c.blitzId, std::string("top-") + c.name));

        // The document lists "blitz" in every case; only the tracker's challenge id varies, which
        // is what makes the "unlisted" look-up miss.
        const auto [status, mine] = tracker->GetMyLeaderboardEntryAsync(Document("blitz", {300, 200})).Get();
        ASSERT_TRUE(status.IsSuccess()) << status.ToString();
        EXPECT_EQ(mine.Placement(), static_cast<std::int32_t>(c.above + 1));
        EXPECT_TRUE(mine.IsMyTeam());
        EXPECT_TRUE(mine.IsOnline());
        EXPECT_EQ(mine.PlacementReward(), c.reward);
        // Compared in both directions: the line must appear for the unlisted blitz and must be
        // absent for the others, so a placement without a reward is not reported as an error.
        EXPECT_EQ(test_kit::logging::LogCapture::Instance().AnyContains("Couldn't find blitz with id unlisted, returning null"),
                  c.lookUpError);
    }
}

// Runs the simple queries over one table of trackers, then over a tracker whose fetch fails.
TEST_F(TrackerTest, QueriesAnswerFromTheTracker) {
    const std::string me = Me();
    using Entries = std::vector<std::shared_ptr<::Message::Services::ChallengeMatchMaker::CupEntryData>>;
    // Builds a cup with one other entrant and, if asked, the user. No value for rounds leaves the
    // list null, as in a lobby; 0 makes a present but empty list, which already counts as started.
    const auto cupOf = [&me](bool withUser, std::optional<std::size_t> rounds) {
        auto cup = std::make_shared<::Message::Services::ChallengeMatchMaker::CupTrackerData>();
        cup->Entries = std::make_shared<Entries>();
        auto other = std::make_shared<::Message::Services::ChallengeMatchMaker::CupEntryData>();
        other->Identifier = "other";
        cup->Entries->push_back(other);
        if (withUser) {
            auto mine = std::make_shared<::Message::Services::ChallengeMatchMaker::CupEntryData>();
            mine->Identifier = me;
            cup->Entries->push_back(mine);
        }
        // Tests whether a number was given, not whether it is above 0, so 0 still creates the
        // list.
        if (rounds)
            cup->Rounds =
                std::make_shared<std::vector<std::shared_ptr<::Message::Services::ChallengeMatchMaker::CupRound>>>(
                    *rounds, std::make_shared<::Message::Services::ChallengeMatchMaker::CupRound>());
        return cup;
    };
    struct Case {
        const char* name;
        Type type;
        State state;
        std::shared_ptr<::Message::Services::ChallengeMatchMaker::CupTrackerData> cup;
        bool inLobby;
    };
    // Each case answering false breaks the lobby rule at its own point. The blitz and the cup in
    // progress carry the same cup data as the first case, user included, so only the type or the
    // state can turn the answer to false.
    const std::vector<Case> cases = {
        {"lobby with the user", Type::CUP, State::JOINABLE, cupOf(true, std::nullopt), true},
        {"lobby without the user", Type::CUP, State::JOINABLE, cupOf(false, std::nullopt), false},
        {"empty rounds list", Type::CUP, State::JOINABLE, cupOf(true, 0), false},
        {"one round", Type::CUP, State::JOINABLE, cupOf(true, 1), false},
        {"no cup data", Type::CUP, State::JOINABLE, nullptr, false},
        {"cup in progress", Type::CUP, State::CUP_IN_PROGRESS, cupOf(true, std::nullopt), false},
        {"a blitz", Type::BLITZ, State::JOINABLE, cupOf(true, std::nullopt), false},
        {"finished", Type::BLITZ, State::FINISHED, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto script = std::make_shared<TrackerScript>();
        script->tracker = Tracker(Id(c.name), "right", c.type, c.state);
        script->tracker->Cup = c.cup;
        const auto tracker = Scripted(script, c.name);
        const bool finished = c.state == State::FINISHED;
        // Compares the pair as a whole: a tracker that isn't a lobby is a successful answer of
        // false, not a failure.
        EXPECT_EQ(tracker->UserIsInUnstartedCupLobby(me).Get(), std::make_pair(RequestStatus(RequestStatus::SUCCESS), c.inLobby));
        EXPECT_EQ(tracker->IsChallengeId("right").Get().second, true);
        EXPECT_EQ(tracker->IsChallengeId("wrong").Get().second, false);
        // The id matches in every case, so the answer depends on the state alone: just the
        // finished tracker is inactive.
        EXPECT_EQ(tracker->IsActiveWithChallengeId("right").Get().second, !finished);
        EXPECT_EQ(tracker->IsActiveWithChallengeId("wrong").Get().second, false);
        EXPECT_EQ(tracker->GetHasEnded().Get().second, finished);
        EXPECT_EQ(tracker->GetChallengeType().Get().second, c.type);
    }

    auto failing = std::make_shared<TrackerScript>();
    failing->status = RequestStatus(RequestStatusCode::HttpServiceUnavailable);
    const auto broken = Scripted(failing, "broken");
    const auto [typeStatus, type] = broken->GetChallengeType().Get();
    EXPECT_EQ(typeStatus.Code(), RequestStatusCode::HttpServiceUnavailable);
    // BLITZ is merely the default value that comes with a failed read, which is why the status has
    // to be looked at first.
    EXPECT_EQ(type, Type::BLITZ);
    EXPECT_EQ(broken->IsChallengeId("right").Get().second, false);
    EXPECT_EQ(broken->UserIsInUnstartedCupLobby(me).Get().second, false);
}

// Goes through the three outcomes of one tracker: joinable, not joinable, and a failed read.
TEST_F(TrackerTest, CanJoinLogsItsAnswer) {
    auto& log = test_kit::logging::LogCapture::Instance();
    auto script = std::make_shared<TrackerScript>();
    script->tracker = Tracker(Id("tracker"), "blitz", Type::BLITZ, State::JOINABLE);
    const auto tracker = Scripted(script);
    const auto config = Document("blitz", {});
    EXPECT_TRUE(tracker->CanJoin(config).Get());
    EXPECT_TRUE(log.AnyContains("Can join challenge blitz with tracker " + Id("tracker")));

    // The script is shared with the tracker, so this changes what the next fetch returns. The
    // cached joinable tracker would go on answering without the ClearCache below.
    script->tracker = Tracker(Id("tracker"), "blitz", Type::BLITZ, State::CLEANUP);
    tracker->ClearCache();
    EXPECT_FALSE(tracker->CanJoin(config).Get());
    EXPECT_TRUE(log.AnyContains("Can't join challenge blitz with tracker " + Id("tracker")));

    // Both messages contain "join challenge", so after clearing the log its absence proves that a
    // failed read writes neither of them.
    log.Clear();
    script->status = RequestStatus(RequestStatusCode::HttpServiceUnavailable);
    script->tracker = nullptr;
    tracker->ClearCache();
    EXPECT_FALSE(tracker->CanJoin(config).Get());
    EXPECT_FALSE(log.AnyContains("join challenge"));
}

// Walks through the steps of GetRewardTime: a blitz without an entry, a cup failing at each step
// in turn, and a blitz whose entry can't be read.
TEST_F(TrackerTest, RewardTime) {
    ServeLeaderboardConfig();
    const DateTime end = network::core::time::ServerTime::UtcNow() + platform::time::TimeSpan::FromHours(2);
    // Two different codes, so that a case can tell a scripted failure from another status.
    const RequestStatus down(RequestStatusCode::HttpServiceUnavailable);
    const RequestStatus refused(RequestStatusCode::HttpForbidden);

    // A blitz whose board has no entry of the user.
    {
        // The board holds two other teams and the entry route answers with no rows, so the user's
        // entry is NotFound. That must come out as success without a reward, with the end time
        // kept.
        ServeTop(kit::Rows(T(), 2), 2, "blitz-top");
        service.Route(leaderboards::GET_LEADERBOARD_ENTRY_PATH, test_kit::player_data::Answer(kit::LeaderboardRows{}));
        auto script = std::make_shared<TrackerScript>();
        script->tracker = Tracker(Id("blitz"), "blitz", Type::BLITZ, State::FINISHED);
        script->end = end;
        const auto tracker = Scripted(script, "blitz");
        tracker->SetLeaderboardData(Board("blitz", "blitz-top"));
        const auto [status, hasReward, time] = tracker->GetRewardTime(Document("blitz", {100}), Me()).Get();
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        EXPECT_FALSE(hasReward);
        EXPECT_EQ(time, end);
    }

    // A cup lost in the quarter-final: the fourth amount.
    using Matchup = records::ChallengeBracketMatchupDataContainer;
    auto cupRecord = std::make_shared<::Config::CupChallenge>();
    // Listed from the best result down; losing in the quarter-final pays the one at index 3, here
    // 100.
    const std::vector<rewards::ChallengeRewardData> cupRewards = {
        {rewards::ChallengeRewardType::COINS, 400, {}},
        {rewards::ChallengeRewardType::COINS, 300, {}},
        {rewards::ChallengeRewardType::COINS, 200, {}},
        {rewards::ChallengeRewardType::COINS, 100, {}}};
    // Makes a bracket with a single quarter-final that the user lost 0 to 1, and puts lastAmount
    // in place of the fourth amount.
    const auto bracketWith = [&](std::int32_t lastAmount) {
        std::vector<rewards::ChallengeRewardData> amounts = cupRewards;
        amounts[3].Value = lastAmount;
        std::vector<Matchup> quarters(1, Matchup(Me(), std::string("other"), 0, 1, std::string("other"), Matchup::TeamData{}));
        return records::ChallengeBracketDataContainer(quarters, cupRecord, amounts, 8, DateTime::MinValue());
    };
    // The defaults describe a run in which all steps succeed and 100 is won, so each case below
    // names only what differs from it.
    struct Case {
        const char* name;
        RequestStatus fetch = RequestStatus::SUCCESS;
        RequestStatus endStatus = RequestStatus::SUCCESS;
        RequestStatus rewardsStatus = RequestStatus::SUCCESS;
        RequestStatus bracketStatus = RequestStatus::SUCCESS;
        std::int32_t fourthAmount = 100;
        RequestStatus status = RequestStatus::SUCCESS;
        bool hasReward = true;
    };
    // An amount of 0 fails the test for at least 1, so the call succeeds without a reward. In the
    // type case only the tracker fetch fails: the scripted end time and hand-out still succeed, so
    // the failure is first met when the type is read.
    const std::vector<Case> cases = {
        {.name = "lost in the quarter-final"},
        {.name = "fourth place without an amount", .fourthAmount = 0, .hasReward = false},
        {.name = "end time fails", .endStatus = down, .status = down, .hasReward = false},
        {.name = "hand-out fails", .rewardsStatus = refused, .status = refused, .hasReward = false},
        {.name = "type read fails", .fetch = down, .status = down, .hasReward = false},
        {.name = "bracket fails", .bracketStatus = refused, .status = refused, .hasReward = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto script = std::make_shared<TrackerScript>();
        script->status = c.fetch;
        // A failing fetch leaves the script without a tracker, so only the status can decide the
        // outcome.
        if (c.fetch.IsSuccess()) script->tracker = Tracker(Id(c.name), "cup", Type::CUP, State::FINISHED);
        script->end = end;
        script->endStatus = c.endStatus;
        script->rewardsStatus = c.rewardsStatus;
        script->bracketStatus = c.bracketStatus;
        script->bracket = bracketWith(c.fourthAmount);
        const auto [status, hasReward, time] = Scripted(script, c.name)->GetRewardTime(Document("cup", {}), Me()).Get();
        EXPECT_EQ(status.Code(), c.status.Code());
        EXPECT_EQ(hasReward, c.hasReward);
        // A failure must give the smallest time even when the end time was already known, as in
        // the hand-out, type and bracket cases.
        EXPECT_EQ(time, c.status.IsSuccess() ? end : DateTime::MinValue());
    }

    // A failing read of the user's entry ends the operation.
    ServeTop(kit::Rows(T(), 2), 2, "failing-top");
    // A refused read differs from an empty answer: it must not be taken for a user without an
    // entry, which would end in success.
    service.Route(leaderboards::GET_LEADERBOARD_ENTRY_PATH, Reply{.status = 403});
    auto script = std::make_shared<TrackerScript>();
    script->tracker = Tracker(Id("failing"), "blitz", Type::BLITZ, State::FINISHED);
    script->end = end;
    const auto tracker = Scripted(script, "failing");
    tracker->SetLeaderboardData(Board("blitz", "failing-top"));
    const auto [status, hasReward, time] = tracker->GetRewardTime(Document("blitz", {100}), Me()).Get();
    EXPECT_TRUE(status.IsFail());
    // NotFound would have been turned into SUCCESS, so the failure has to keep a code of its own.
    EXPECT_NE(status.Code(), RequestStatusCode::NotFound);
    EXPECT_FALSE(hasReward);
    EXPECT_EQ(time, DateTime::MinValue());
}

// Covers both overloads: the first call passes a leaderboard row, the second a bare team id.
TEST_F(TrackerTest, TheLeaderIsNamedWithItsEmblem) {
    auto team = std::make_shared<::Message::Services::Team::TeamResponse>();
    team->Identifier = T(1);
    team->TeamName = "Leaders";
    team->Emblem = std::make_shared<::Message::Services::Team::EmblemData>();
    team->Emblem->MainColor = "#ff0000";
    service.Route(test_kit::player_data::GetTeamPath({T(1)}), test_kit::player_data::Answer(std::vector{team}));
    // The row's name differs from the team's, so the check below shows that the name comes from
    // the team read and not from the row.
    const auto [status, emblem, name] = ChallengeDataBase::GetLeaderInfoAsync(kit::Row(T(1), "Row name", 5)).Get();
    EXPECT_TRUE(status.IsSuccess()) << status.ToString();
    EXPECT_EQ(name, "Leaders");
    EXPECT_EQ(emblem, ChallengeDataBase::Emblem(team->Emblem));

    // A second team id, since the first team has already been read successfully.
    service.Route(test_kit::player_data::GetTeamPath({T(2)}), Reply{.status = 503});
    const auto [failure, noEmblem, noName] = ChallengeDataBase::GetLeaderInfoAsync(T(2)).Get();
    EXPECT_EQ(failure.Code(), RequestStatusCode::HttpServiceUnavailable);
    EXPECT_EQ(noEmblem, ChallengeDataBase::Emblem());
    // A failed read may leave the name absent or empty; both are accepted.
    EXPECT_FALSE(noName.has_value() && !noName->empty());
}

}  // namespace
}  // namespace client_data::challenge::trackers

namespace client_data::challenge::trackers {
namespace {

// A document whose social league plays blitz "social" with the board suffix "-groups".
ChallengeDataBase::ChallengeRecord SocialDocument() {
    auto document = std::make_shared<::Config::ChallengeConfig>();
    document->Identifier = "challengeconfig";
    document->SocialLeagueChallenge = std::make_shared<::Config::SocialLeagueChallenge>();
    document->SocialLeagueChallenge->Identifier = "social";
    document->SocialLeagueChallenge->LeaderboardIdSuffix = "-groups";
    return ChallengeDataBase::ChallengeRecord(std::shared_ptr<const ::Config::ChallengeConfig>(document));
}

// Takes one tracker through the whole life of a group board: refused without a blitz board,
// refused for another challenge, made, kept, dropped with its blitz board and made anew.
TEST_F(TrackerTest, TheGroupBoardIsMadeOncePerBlitzBoardOfTheSocialLeague) {
    auto& log = test_kit::logging::LogCapture::Instance();
    const auto tracker = Scripted(std::make_shared<TrackerScript>());
    const auto config = SocialDocument();

    EXPECT_EQ(tracker->SetupSocialGroupLeaderboard(config).Code(), RequestStatusCode::HttpBadRequest);
    EXPECT_TRUE(log.AnyContains("No leaderboard"));
    EXPECT_EQ(tracker->SocialGroupLeaderboardData(), nullptr);

    // The challenge id comes first and the board id second. "other" is not the league's "social",
    // so the call is refused although a blitz board now exists.
    tracker->SetLeaderboardData(Board("other", "blitz"));
    EXPECT_EQ(tracker->SetupSocialGroupLeaderboard(config).Code(), RequestStatusCode::HttpBadRequest);
    EXPECT_TRUE(log.AnyContains(
        "Leaderboard for challenge other can't get social group leaderboard: isn't social league challengeconfig"));
    EXPECT_EQ(tracker->SocialGroupLeaderboardData(), nullptr);

    tracker->SetLeaderboardData(Board("social", "blitz"));
    EXPECT_TRUE(tracker->SetupSocialGroupLeaderboard(config).IsSuccess());
    const auto first = tracker->SocialGroupLeaderboardData();
    ASSERT_NE(first, nullptr);
    // The id is the blitz board's with the league's suffix added, while the challenge id and the
    // active flag are taken over from the blitz board.
    EXPECT_EQ(first->Key().leaderboardId, Id("blitz") + "-groups");
    EXPECT_EQ(first->SortFieldId(), "wins");
    EXPECT_EQ(first->ChallengeId(), "social");
    EXPECT_TRUE(first->Active());

    // The second call checks nothing: even a document of another league keeps the board.
    auto other = std::make_shared<::Config::ChallengeConfig>(*config.Value1());
    // The copied document shares its league section with config, so the section is replaced
    // instead of edited; editing it would change config too, which is used again below.
    other->SocialLeagueChallenge = std::make_shared<::Config::SocialLeagueChallenge>();
    other->SocialLeagueChallenge->Identifier = "elsewhere";
    EXPECT_TRUE(tracker->SetupSocialGroupLeaderboard(
                           ChallengeDataBase::ChallengeRecord(std::shared_ptr<const ::Config::ChallengeConfig>(other)))
                    .IsSuccess());
    // The same pointer, so the board was kept and not made again with equal contents.
    EXPECT_EQ(tracker->SocialGroupLeaderboardData(), first);

    // A new blitz board drops it; the next call makes one for the new board.
    tracker->SetLeaderboardData(Board("social", "blitz2"));
    EXPECT_EQ(tracker->SocialGroupLeaderboardData(), nullptr);
    EXPECT_TRUE(tracker->SetupSocialGroupLeaderboard(config).IsSuccess());
    const auto second = tracker->SocialGroupLeaderboardData();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // The new id proves that the board was derived from "blitz2" and not from the blitz board it
    // replaced.
    EXPECT_EQ(second->Key().leaderboardId, Id("blitz2") + "-groups");
}

// The group board has no time of its own here: it asks the tracker through the getter set in Wire.
// Nothing has been fetched, so both give the latest time.
TEST_F(TrackerTest, TheGroupBoardExpiresWithTheTracker) {
    auto script = std::make_shared<TrackerScript>();
    const auto tracker = Scripted(script);
    tracker->SetLeaderboardData(Board("social", "blitz"));
    ASSERT_TRUE(tracker->SetupSocialGroupLeaderboard(SocialDocument()).IsSuccess());
    EXPECT_EQ(tracker->SocialGroupLeaderboardData()->ExpirationTime(), tracker->ExpirationTime());
}

TEST_F(TrackerTest, TheCurrentSocialChallengeFailsWithoutTheUsersList) {
    // The list is set on the class and not on an object, so the test empties it explicitly instead
    // of relying on what ran before.
    ChallengeManager::SetMyChallenges(nullptr);
    const auto found = ChallengeManager::GetCurrentSocialChallengeAsync(SocialDocument()).Get();
    EXPECT_EQ(found.first.Code(), RequestStatusCode::Fail);
    EXPECT_EQ(found.second, nullptr);
}

}  // namespace
}  // namespace client_data::challenge::trackers
