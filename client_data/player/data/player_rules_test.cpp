// The player's own rules against the loopback player service: the analysis
// reads on the server clock, the cancel with its store guard, the claimable
// ability slots and a league group's top five.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/player/data/player_test_support.h"
#include "network/config/league/league_values.h"
#include "network/core/status/request_status_code.h"
#include "testing/http/service_double.h"
#include "testing/player_data/league_config.h"
#include "testing/player_data/player_config.h"

namespace client_data::player::data::test {
namespace {

using network::core::status::RequestStatusCode;
using test_kit::http::Reply;
using test_kit::player_data::Answer;
using test_kit::player_data::ClaimedSlot;
using test_kit::player_data::UnclaimedSlot;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using SpecialAbilityType = ::Enum::Services::Player::SpecialAbilityType;

// Ends in a slash because the player's id is appended to it.
const std::string CANCEL_ANALYSIS_PATH = "/api/player/cancelanalyseplayer/";
const std::string LEADERBOARD_PATH = "/api/player/getseasonrecordsleaderboard";

// Builds records with or without progress and puts them both in the cache and behind the service,
// so a test sees the same record whichever one answers the read.
class PlayerRulesTest : public PlayerDataTest {
protected:
    // A player of team t1 whose analysis of stage 2 ends `fromNow` from now
    // on the server clock; none gives no progress.
    std::shared_ptr<PlayerResponse> Analysed(std::optional<TimeSpan> fromNow) {
        // The id is fixed, so caching a second record from here updates the same player rather
        // than adding another.
        auto player = Player("p1", Id("t1"));
        // The analysis is present even when `fromNow` is empty, which separates "no progress" from
        // "no analysis" in the tests below.
        player->Analysis = std::make_shared<::Message::Services::Player::AnalysisData>();
        if (fromNow) {
            player->Analysis->Progress = std::make_shared<AnalysisProgressData>();
            player->Analysis->Progress->TargetStage = 2;
            // An absolute time fixed at creation: advancing the clock later brings the end closer
            // or moves it into the past.
            player->Analysis->Progress->End = ServerTime::UtcNow() + *fromNow;
        }
        return player;
    }
    // Stores `player` and serves it at its read.
    std::shared_ptr<PlayerData> Cached(const std::shared_ptr<PlayerResponse>& player) {
        ServePlayers({player});
        return PlayerManager::Players()->AddOrRefreshData(player);
    }
    std::string CancelPath() const { return CANCEL_ANALYSIS_PATH + Id("p1"); }
};

// ---------------------------------------------------------------------------
// Analysis reads.

TEST_F(PlayerRulesTest, IsAnalysingHoldsWhileTheRecordHoldsProgressEvenPastItsEnd) {
    const auto player = Cached(Analysed(TimeSpan::FromHours(1)));
    EXPECT_TRUE(player->IsAnalysing().Get().second);
    EXPECT_FALSE(player->CanClaimAnalysis().Get().second);

    // The end was one hour ahead, so two hours on it lies one hour back. The progress itself is
    // untouched, hence both reads now hold.
    clock.Advance(TimeSpan::FromHours(2));
    const auto [status, analysing] = player->IsAnalysing().Get();
    EXPECT_TRUE(status.IsSuccess());
    EXPECT_TRUE(analysing);
    EXPECT_TRUE(player->CanClaimAnalysis().Get().second);
}

TEST_F(PlayerRulesTest, ClaimingIsJudgedOnTheServerClock) {
    // One hour past on the server clock is two hours ahead on the device's.
    EXPECT_TRUE(Cached(Analysed(-TimeSpan::FromHours(1)))->CanClaimAnalysis().Get().second);
    // The end equals the current server time here, which the inclusive comparison accepts.
    EXPECT_TRUE(Cached(Analysed(TimeSpan::Zero()))->CanClaimAnalysis().Get().second) << "claimable at its end";
}

TEST_F(PlayerRulesTest, WithoutProgressNothingIsAnalysedOrClaimable) {
    auto noAnalysis = Player("p2", Id("t1"));
    // The two rows cover the two ways progress can be missing: an analysis without it, and a
    // record whose analysis was never set.
    const struct {
        const char* name;
        std::shared_ptr<PlayerResponse> player;
    } rows[] = {{"no progress", Analysed(std::nullopt)}, {"no analysis", noAnalysis}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto player = Cached(row.player);
        EXPECT_FALSE(player->IsAnalysing().Get().second);
        EXPECT_FALSE(player->CanClaimAnalysis().Get().second);
    }

    // A failed read also yields false, so only the status tells "not claimable" from "could not be
    // read". The player is created without a record, which forces the read to reach the failing
    // route.
    service.Route(test_kit::player_data::GetPlayerPath({Id("p3")}), Reply{.status = 503});
    const auto failing = PlayerManager::Players()->GetOrCreate(Id("p3"));
    const auto [status, claimable] = failing->CanClaimAnalysis().Get();
    EXPECT_EQ(status.Code(), static_cast<RequestStatusCode>(503));
    EXPECT_FALSE(claimable);
    EXPECT_EQ(failing->IsAnalysing().Get().first.Code(), static_cast<RequestStatusCode>(503));
}

TEST_F(PlayerRulesTest, TheStaticAnalysisStatesAreTheContainersOnes) {
    const std::shared_ptr<const ::Config::PlayerConfig> config = test_kit::player_data::ContainerPlayerConfig();
    // Copies the shared pointer out of a temporary record, so the progress outlives the response
    // that held it.
    const auto progress = Analysed(TimeSpan::FromHours(1))->Analysis->Progress;
    // The step index counts from zero: with 1, the first state is claimed, the second is in
    // progress and the remaining two have not started.
    const auto [overall, states] = PlayerData::GetAnalysisStates(config, 1, progress);
    EXPECT_EQ(overall, AnalysisState::IN_PROGRESS);
    EXPECT_THAT(states, ElementsAre(AnalysisState::CLAIMED, AnalysisState::IN_PROGRESS, AnalysisState::NOT_STARTED,
                                    AnalysisState::NOT_STARTED));
}

// ---------------------------------------------------------------------------
// Cancel.

TEST_F(PlayerRulesTest, TheCancelIsSentOnlyWithProgressAndStoresTheNewerAnswer) {
    // Stored without progress, so the success below is the status of the read and not of a cancel.
    const auto idle = Cached(Analysed(std::nullopt));
    EXPECT_TRUE(idle->TryCancelAnalysisAsync().Get().IsSuccess());
    EXPECT_EQ(Calls(CancelPath()), 0u) << "nothing to cancel";

    const auto player = Cached(Analysed(TimeSpan::FromHours(1)));
    // The answer is built after this step and is therefore a second newer than the stored record,
    // which lets it replace that record.
    clock.Advance(TimeSpan::FromSeconds(1));
    service.Route(CancelPath(), Answer(Players{Analysed(std::nullopt)}));
    EXPECT_TRUE(player->TryCancelAnalysisAsync().Get().IsSuccess());
    EXPECT_EQ(Calls(CancelPath()), 1u);
    EXPECT_FALSE(player->IsAnalysing().Get().second) << "the answer is stored";
}

// Both rows must leave the progress in place, but their statuses differ: a refused store is not
// reported, so the older answer still returns HttpOK.
TEST_F(PlayerRulesTest, AnOlderOrFailedCancelAnswerChangesNothing) {
    auto older = Analysed(std::nullopt);
    // Five minutes back puts the answer behind the records the loop stores, so its age is what
    // keeps it out.
    older->Timestamp = ServerTime::UtcNow() - TimeSpan::FromMinutes(5);
    const struct {
        const char* name;
        Reply reply;
        RequestStatusCode code;
    } rows[] = {
        {"older than the record", Answer(Players{older}), RequestStatusCode::HttpOK},
        {"failed", Reply{.status = 503}, static_cast<RequestStatusCode>(503)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from a record with progress again, so the second does not depend on what
        // the first left behind.
        const auto player = Cached(Analysed(TimeSpan::FromHours(1)));
        service.Route(CancelPath(), row.reply);
        EXPECT_EQ(player->TryCancelAnalysisAsync().Get().Code(), row.code);
        EXPECT_TRUE(player->IsAnalysing().Get().second);
    }
}

TEST_F(PlayerRulesTest, ACancelAnswerArrivingAfterALogoutsClearIsNotStored) {
    const auto player = Cached(Analysed(TimeSpan::FromHours(1)));
    // Makes the answer newer than the record, so its age cannot be the reason it is not stored.
    clock.Advance(TimeSpan::FromSeconds(1));
    Reply held = Answer(Players{Analysed(std::nullopt)});
    // The reply stays pending until Release, which leaves room to clear the caches while the
    // cancel is under way.
    held.hold = true;
    service.Route(CancelPath(), held);

    const Task<RequestStatus> cancelling = player->TryCancelAnalysisAsync();
    // Waiting for the request proves that the coroutine has already taken its generation. A clear
    // made before that point would go unnoticed and the answer would be stored.
    ASSERT_TRUE(service.WaitForInFlight(1));
    CacheManager::ClearAllCaches();
    // Has to come before Get, which would otherwise wait for a reply that is still held.
    service.Release();

    EXPECT_TRUE(cancelling.Get().IsSuccess()) << "the caller still gets the call's status";
    std::shared_ptr<PlayerResponse> kept;
    EXPECT_FALSE(player->TryGetCachedResponse(kept)) << "cleared by the logout and not stored again";
}

// The 503 comes from the read, and the cancel path is never called: without a record there is no
// progress to act on.
TEST_F(PlayerRulesTest, AFailedReadCancelsNothing) {
    service.Route(test_kit::player_data::GetPlayerPath({Id("p9")}), Reply{.status = 503});
    EXPECT_EQ(PlayerManager::Players()->GetOrCreate(Id("p9"))->TryCancelAnalysisAsync().Get().Code(),
              static_cast<RequestStatusCode>(503));
    EXPECT_EQ(Calls(CANCEL_ANALYSIS_PATH + Id("p9")), 0u);
}

// ---------------------------------------------------------------------------
// Claimable abilities.

TEST_F(PlayerRulesTest, AnUnclaimedSlotAtOrBelowTheMainPositionAverageIsClaimable) {
    using Slots = std::vector<std::shared_ptr<::Message::Services::Player::SpecialAbilityData>>;
    const PlayerData::PlayerConfigs config = std::shared_ptr<const ::Config::PlayerConfig>(test_kit::player_data::ContainerPlayerConfig());
    // With the default average of 61.5 a slot requiring 61 is within reach and one requiring 62 is
    // not. The second row lowers the average to 61.0 to hit the bound exactly, and the fourth
    // shows that the search goes on past a slot out of reach.
    const struct {
        const char* name;
        std::optional<Slots> slots;
        bool claimable;
        double average = 61.5;
    } rows[] = {
        {"below the average", Slots{UnclaimedSlot(61)}, true},
        {"exactly at the average", Slots{UnclaimedSlot(61)}, true, 61.0},
        {"above it", Slots{UnclaimedSlot(62)}, false},
        {"a later slot within reach", Slots{UnclaimedSlot(62), UnclaimedSlot(60)}, true},
        {"claimed slots never", Slots{ClaimedSlot(SpecialAbilityType::MATCH_ABILITY, "strike", 0)}, false},
        {"no slots", std::nullopt, false},
    };
    // Gives the six rows the ids c0 to c5, so no row reads a record cached by an earlier one. The
    // cases after the loop use c8 and c9 for the same reason.
    int index = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto record = Player("c" + std::to_string(index++), Id("t1"));
        test_kit::player_data::GiveSkills(*record, row.average);
        // The row's slots are copied into the record; an empty optional leaves the field as Player
        // built it.
        if (row.slots) record->SpecialAbilities = std::make_shared<Slots>(*row.slots);
        const auto [status, claimable] = Cached(record)->HasClaimableSpecialAbility(config).Get();
        EXPECT_TRUE(status.IsSuccess());
        EXPECT_EQ(claimable, row.claimable);
    }
    // A read that brings no record reads as the empty record: no slots.
    service.Route(test_kit::player_data::GetPlayerPath({Id("c8")}), Answer(Players{}));
    // The service answers successfully but with an empty list, so the status stays a success and
    // the ability check has no slots to look at.
    const auto [emptyStatus, emptyClaimable] =
        PlayerManager::Players()->GetOrCreate(Id("c8"))->HasClaimableSpecialAbility(config).Get();
    EXPECT_TRUE(emptyStatus.IsSuccess());
    EXPECT_FALSE(emptyClaimable);

    // Unlike the empty answer above, a failed read passes its code on, although the flag is false
    // in both cases.
    service.Route(test_kit::player_data::GetPlayerPath({Id("c9")}), Reply{.status = 503});
    const auto [status, claimable] = PlayerManager::Players()->GetOrCreate(Id("c9"))->HasClaimableSpecialAbility(config).Get();
    EXPECT_EQ(status.Code(), static_cast<RequestStatusCode>(503));
    EXPECT_FALSE(claimable);
}

// ---------------------------------------------------------------------------
// League top five.

class TopFiveTest : public PlayerRulesTest {
protected:
    // The start lies 60 hours back and a season takes 24, so 60 / 24 = 2.5 seasons have passed and
    // the current one is number 3.
    PlayerData::LeagueConfigs League() {
        // Seasons of a day; two and a half have passed, so the third runs.
        auto response = test_kit::player_data::LeagueWithSeasons(
            {.startTime = ServerTime::UtcNow() - TimeSpan::FromHours(60), .roundLengthMinutes = 60, .seasonLengthRounds = 23});
        // Matches the id used by the onboarding test, while "L1" in the other tests does not match
        // and so reaches the service.
        response->OnboardingLeague = "onboarding";
        return std::shared_ptr<const ::Config::LeagueConfig>(::Config::LeagueConfig::FromResponse(*response));
    }
};

TEST_F(TopFiveTest, TheOnboardingLeagueSendsNothing) {
    const auto [status, players] =
        PlayerData::GetTop5PlayersFromLeague(League(), "onboarding", 1, SeasonRecordsLeaderboardType::GOALS).Get();
    EXPECT_TRUE(status.IsSuccess());
    // The list must exist even though it is empty, because null is what a failed request gives.
    ASSERT_NE(players, nullptr);
    EXPECT_TRUE(players->empty());
    // Counts requests to the whole service and not just to the leaderboard path, so an alias
    // lookup would fail the test as well.
    EXPECT_EQ(service.RequestCount(), 0u);
}

TEST_F(TopFiveTest, TheRequestNamesLeagueSeasonGroupTypeAndFiveAndTheAnswersAreAliasedNotStored) {
    // Only t1 gets an alias. The player of t2 is the control: p1 comes back as Jean with a French
    // nationality, while p2 keeps the name John.
    AliasTeamAsFrench(service, Id("t1"));
    service.Route(LEADERBOARD_PATH, Answer(Players{Player("p1", Id("t1")), Player("p2", Id("t2"))}));

    const auto [status, players] =
        PlayerData::GetTop5PlayersFromLeague(League(), "L1", 2, SeasonRecordsLeaderboardType::GOALS).Get();
    EXPECT_TRUE(status.IsSuccess());
    ASSERT_NE(players, nullptr);
    ASSERT_EQ(players->size(), 2u);
    EXPECT_EQ(*players->at(0)->Identifier, Id("p1")) << "in the service's order";
    EXPECT_EQ(*players->at(0)->FirstName, "Jean");
    EXPECT_EQ(players->at(0)->Nationality, test_kit::player_data::Nationality::FRANCE);
    EXPECT_EQ(*players->at(1)->FirstName, "John");
    // Leaderboard players are handed to the caller only; neither of them may enter the player
    // cache as a side effect.
    EXPECT_FALSE(PlayerManager::Players()->Contains(Id("p1")));
    EXPECT_FALSE(PlayerManager::Players()->Contains(Id("p2")));

    const auto bodies = Bodies(LEADERBOARD_PATH);
    ASSERT_EQ(bodies.size(), 1u);
    // Season 3 follows from League(), group 2 is the argument passed above, and GOALS travels as
    // the number 2. The keys are the names used in the request body, not those of the C++ fields.
    for (const char* part : {"\"lid\":\"L1\"", "\"season\":3", "\"group\":2", "\"leaderboardtype\":2", "\"entrycount\":5"}) {
        EXPECT_THAT(bodies[0], HasSubstr(part));
    }
    // Checks that true is absent rather than that false is present, so a body that leaves the
    // field out passes too.
    EXPECT_THAT(bodies[0], ::testing::Not(HasSubstr("\"alwaysincludeties\":true")));
}

TEST_F(TopFiveTest, AnyFailureOfTheRequestIsNotFound) {
    // A client error and a server error are both tried, since neither code may reach the caller.
    for (const int code : {400, 503}) {
        SCOPED_TRACE(code);
        service.Route(LEADERBOARD_PATH, Reply{.status = code});
        const auto [status, players] =
            PlayerData::GetTop5PlayersFromLeague(League(), "L1", 1, SeasonRecordsLeaderboardType::PLAYER_RATING).Get();
        EXPECT_EQ(status.Code(), RequestStatusCode::NotFound);
        // Null rather than empty, which sets a failure apart from the onboarding league's empty
        // list.
        EXPECT_EQ(players, nullptr);
    }
}

}  // namespace
}  // namespace client_data::player::data::test
