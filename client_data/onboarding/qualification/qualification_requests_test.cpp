// The three qualification requests end to end, against the sign-in services
// with the team, match, pack and claim routes scripted.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "client_data/events/subscribable_event_manager.h"
#include "client_data/match/cache/match_manager.h"
#include "client_data/onboarding/qualification/qualification_test_fixture.h"
#include "client_data/session/manager/session_manager.h"
#include "client_data/user/data/user_manager.h"
#include "platform/async/run.h"
#include "testing/cache/pool_drain.h"
#include "testing/client_data/event_counter.h"
#include "testing/inventory/inventory_fixture.h"
#include "testing/routing/routing_conformance.h"

namespace client_data::onboarding::test {
namespace {

using State = QualificationRoundState;
using Reward = QualificationRoundRewardType;
using test_kit::player_data::GetPlayerByOwnerPath;
using test_kit::player_data::GetTeamPath;

// Dereferences the list, so a test has to assert that it is not null before calling this.
std::vector<State> States(const QualificationRequests::RoundList& rounds) {
    std::vector<State> states;
    for (const auto& round : *rounds) states.push_back(round.State());
    return states;
}
// Pairs type and amount so that one comparison covers every round in order; a round without a
// reward appears as DEFAULT with 0.
std::vector<std::pair<Reward, std::int32_t>> Rewards(const QualificationRequests::RoundList& rounds) {
    std::vector<std::pair<Reward, std::int32_t>> rewards;
    for (const auto& round : *rounds) rewards.emplace_back(round.RewardType(), round.RewardAmount());
    return rewards;
}

// ---------------------------------------------------------------------------
// The rounds.

TEST_F(QualificationRequestsTest, TheCurrentRoundWonAndNotClaimedAndTheRoundsAfterIt) {
    // The scripted values are the opponent, its match, whether the round is won and whether it is
    // claimed. The second round is the first unclaimed one and already won, so it shows as
    // claimable rather than CURRENT.
    SignInWith({{"b1", "m1", true, true}, {"b2", "m2", true, false}, {"b3", std::nullopt, false, false}});
    test_kit::match_data::ServeMatches(services.Cluster(), {Finished("m1", "b1", 3, 1), Finished("m2", "b2", 2, 0)});
    // No "p3" is served: the pack of the last configured round is left out of the request.
    ServePacks({CoinPack("p1", 500), CoinPack("p2", 700)});

    const auto [status, rounds] = GetRounds();
    ASSERT_EQ(status, RequestStatus::SUCCESS) << static_cast<int>(status.Code());
    EXPECT_EQ(CallerOf(status), "RequestGetQualificationRounds");
    ASSERT_NE(rounds, nullptr);
    ASSERT_EQ(rounds->size(), 3u);
    EXPECT_EQ(States(rounds), (std::vector{State::FINISHED_AND_CLAIMED, State::FINISHED_AND_CLAIMABLE, State::FUTURE}));
    // Checking each opponent in its place shows that the teams from the bulk answer were matched
    // to the rounds by id.
    const std::vector<std::string> opponents{"b1", "b2", "b3"};
    for (std::size_t i = 0; i < rounds->size(); ++i) {
        const auto& round = (*rounds)[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(round.OpponentSummary().GUID(), opponents[i]);
        EXPECT_EQ(round.OpponentSummary().Name(), opponents[i] + " FC");
        EXPECT_TRUE(round.OpponentSummary().IsBot());
        EXPECT_EQ(round.OpponentEmblem().MainColor, "#" + opponents[i]);
        EXPECT_EQ(round.OnboardingLeagueName(), "Qualifier");
    }
    // A finished match gives its points: home scored, away conceded; none 0 to 0.
    EXPECT_EQ((*rounds)[0].VictoryResult(), (MatchResult{3, 1}));
    EXPECT_EQ((*rounds)[1].VictoryResult(), (MatchResult{2, 0}));
    EXPECT_EQ((*rounds)[2].VictoryResult(), (MatchResult{0, 0}));
    // The third round is the last configured one: no reward though "p3" is named.
    EXPECT_EQ(Rewards(rounds), (std::vector<std::pair<Reward, std::int32_t>>{
                                   {Reward::COINS, 500}, {Reward::COINS, 700}, {Reward::DEFAULT, 0}}));
    // Both won matches travel in one request, and the third round adds nothing to its path.
    EXPECT_EQ(services.RequestsAt(test_kit::match_data::GetMatchPath({"m1", "m2"})).size(), 1u);
}

TEST_F(QualificationRequestsTest, EveryRoundClaimedHasNoCurrentRound) {
    // With two claimed rounds the search for the current one ends at 2, which is no round's index,
    // so neither shows as CURRENT.
    SignInWith({{"b1", "m1", true, true}, {"b2", "m2", true, true}});
    test_kit::match_data::ServeMatches(services.Cluster(), {Finished("m1", "b1", 1, 0), Finished("m2", "b2", 4, 2)});
    ServePacks({CoinPack("p1", 500), CoinPack("p2", 700)});

    const auto [status, rounds] = GetRounds();
    ASSERT_EQ(status, RequestStatus::SUCCESS) << static_cast<int>(status.Code());
    ASSERT_NE(rounds, nullptr);
    EXPECT_EQ(States(rounds), (std::vector{State::FINISHED_AND_CLAIMED, State::FINISHED_AND_CLAIMED}));
}

TEST_F(QualificationRequestsTest, TheLastConfiguredRoundAndTheRoundsBeyondShowNoRewardAndTheDocumentIsKept) {
    // Two configured rounds face four user rounds. Round 0 takes p1, round 1 is the last
    // configured one, and rounds 2 and 3 are mapped onto it, so three of the four show no reward.
    AnswerDocuments({"p1", "p2"});
    // The first round's match is an empty text and not won, which must not lead to a match
    // request.
    SignInWith({{"b1", "", false, false}, {"b2"}, {"b3"}, {"b4"}});
    auto cash = test_kit::inventory::Pack("p1");
    test_kit::inventory::AddResource(*cash, test_kit::inventory::Resource(CurrencyType::CASH_ABSOLUE, 25));
    ServePacks({cash});

    // The second pass would show it if the first had changed the shared document or relied on a
    // cached account.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        const auto [status, rounds] = GetRounds();
        ASSERT_EQ(status, RequestStatus::SUCCESS) << static_cast<int>(status.Code());
        ASSERT_NE(rounds, nullptr);
        EXPECT_EQ(States(rounds), (std::vector{State::CURRENT, State::FUTURE, State::FUTURE, State::FUTURE}));
        EXPECT_EQ(Rewards(rounds), (std::vector<std::pair<Reward, std::int32_t>>{
                                       {Reward::CASH, 25}, {Reward::DEFAULT, 0}, {Reward::DEFAULT, 0}, {Reward::DEFAULT, 0}}));
        // Nothing was written into the shared document.
        const auto [documentStatus, account] = ::Config::AccountConfig::Get().Get();
        ASSERT_TRUE(documentStatus.IsSuccess());
        // The last round's pack is hidden from the list but still named in the document, so the
        // request did not blank it there.
        EXPECT_EQ(account->Onboarding->LeagueMatches->back()->PackReward, "p2");
    }
    EXPECT_TRUE(services.RequestsAt(test_kit::match_data::GET_MATCH_PATH).empty()) << "no round was won";
    // The rounds request reads the game account afresh each time.
    EXPECT_EQ(services.RequestsAt(test_kit::session::kGetGameAccount + ME).size(), 3u);
}

TEST_F(QualificationRequestsTest, WithoutAnOnboardingLeagueTheRoundsHaveNoLeagueName) {
    // Leaves the league document without an onboarding league, which must cost the rounds their
    // league name and nothing else.
    AnswerLeague(false);
    SignInWith({{"b1"}});
    ServePacks({CoinPack("p1", 5), CoinPack("p2", 6)});
    const auto [status, rounds] = GetRounds();
    ASSERT_EQ(status, RequestStatus::SUCCESS) << static_cast<int>(status.Code());
    ASSERT_NE(rounds, nullptr);
    ASSERT_EQ(rounds->size(), 1u);
    EXPECT_EQ((*rounds)[0].OnboardingLeagueName(), std::nullopt);
    // The opponent's own league comes through its team summary, so it is known even though the
    // onboarding league is not.
    EXPECT_EQ((*rounds)[0].OpponentSummary().League().GUID(), "V1");
}

// One failing step per case, each in a fresh process.
enum class Failure { SignedOut, NoLeagueMatches, Settings, Teams, Matches, Packs, Summary, TwoResources, NoRounds };
// `code` is the number the caller must see, whether it was a service, a check in the body or a
// thrown error that ended the request.
struct FailureCase {
    const char* name;
    Failure failure;
    int code;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name with it;
// otherwise it would print the struct's raw bytes.
void PrintTo(const FailureCase& failureCase, std::ostream* os) { *os << failureCase.name; }

class QualificationRoundsFailureTest : public QualificationRequestsTest,
                                       public ::testing::WithParamInterface<FailureCase> {
protected:
    // Scripts the services so that the named step is the one that fails. The steps before it have
    // to succeed, since the first failure decides the code: the summary case therefore serves its
    // packs, while the team case does not need them.
    void Script(Failure failure) {
        switch (failure) {
            // Nothing is scripted because the missing sign-in is itself the failure.
            case Failure::SignedOut:
                break;
            case Failure::NoLeagueMatches: {
                // The list has to be null and not just empty: an empty one passes as a user with
                // no rounds and would not give 704.
                auto account = Account({});
                account->Onboarding->LeagueMatches = nullptr;
                SignIn(ME, account);
                break;
            }
            case Failure::Settings:
                SignInWith({{"b1"}});
                // The rounds read nothing from the challenge document, but the task waits for it
                // with the others, so its 502 ends the request before the body starts.
                services.Config().Reply<::Config::ChallengeConfig>(Reply{.status = 502});
                break;
            case Failure::Teams:
                SignInWith({{"b1"}});
                services.Cluster().Route(GetTeamPath({"b1"}), Reply{.status = 503});
                break;
            case Failure::Matches:
                // The round has to be won, because a match that is not won is never asked for and
                // its 503 would go unnoticed.
                SignInWith({{"b1", "m1", true, false}});
                services.Cluster().Route(test_kit::match_data::GetMatchPath({"m1"}), Reply{.status = 503});
                break;
            case Failure::Packs:
                SignInWith({{"b1"}});
                // A single user round still asks for two packs, since the request covers the
                // configured rounds except the last.
                services.Cluster().Route(test_kit::inventory::GetPackPath({"p1", "p2"}), Reply{.status = 503});
                break;
            case Failure::Summary:
                // The first opponent's summary succeeds and the second's fails, so a record
                // already exists when the request ends; it must not reach the caller.
                SignInWith({{"b1"}, {"b2"}});
                ServePacks({CoinPack("p1", 5), CoinPack("p2", 6)});
                services.Cluster().Route(GetPlayerByOwnerPath("b2"), Reply{.status = 500});
                break;
            // The pack holds 5 coins and 1 cash. Every service answers here, so the failure comes
            // from the pack's content and is expected as FAIL, not as an HTTP code.
            case Failure::TwoResources: {
                SignInWith({{"b1"}});
                auto pack = CoinPack("p1", 5);
                test_kit::inventory::AddResource(*pack, test_kit::inventory::Resource(CurrencyType::CASH_ABSOLUE, 1));
                // The second pack is ordinary and served as well, so the bulk read succeeds and
                // the first pack alone can be the cause.
                ServePacks({pack, CoinPack("p2", 6)});
                break;
            }
            case Failure::NoRounds:
                // An account document without configured rounds makes ConfiguredRounds throw,
                // which the task turns into FAIL.
                AnswerDocuments({});
                SignInWith({{"b1"}});
                break;
        }
    }
};

TEST_P(QualificationRoundsFailureTest, AFailingStepGivesItsCodeAndNoList) {
    // The script comes first because GetRounds sends its requests straight away and would
    // otherwise meet the default routes.
    Script(GetParam().failure);
    const auto [status, rounds] = GetRounds();
    EXPECT_EQ(static_cast<int>(status.Code()), GetParam().code);
    EXPECT_EQ(rounds, nullptr) << "no list, not a shorter one";
}

const int FAIL = static_cast<int>(RequestStatus::FAIL.Code());

// The services' own codes (502, 503, 500) must arrive unchanged, 401 and 704 come from checks in
// the body, and FAIL covers the two cases in which no service refuses anything.
INSTANTIATE_TEST_SUITE_P(Steps, QualificationRoundsFailureTest,
                         ::testing::Values(FailureCase{"SignedOut", Failure::SignedOut, 401},
                                           FailureCase{"NoLeagueMatches", Failure::NoLeagueMatches, 704},
                                           FailureCase{"Settings", Failure::Settings, 502},
                                           FailureCase{"Teams", Failure::Teams, 503},
                                           FailureCase{"Matches", Failure::Matches, 503},
                                           FailureCase{"Packs", Failure::Packs, 503},
                                           FailureCase{"OneSummary", Failure::Summary, 500},
                                           FailureCase{"TwoResources", Failure::TwoResources, FAIL},
                                           FailureCase{"NoConfiguredRounds", Failure::NoRounds, FAIL}),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// The next match.

TEST_F(QualificationRequestsTest, TheNextMatchIsTheFirstRoundWithAMatchNotWon) {
    // `match` tells no id (nullopt) from an empty id (""): the latter is a successful answer with
    // 200. The rounds use the same four values as elsewhere, and flags left out stand for a round
    // neither won nor claimed.
    const struct {
        const char* name;
        std::vector<ScriptedRound> rounds;
        int code;
        std::optional<std::string> match;
    } cases[] = {
        {"all claimed", {{"b1", "m1", true, true}, {"b2", "m2", true, true}}, 706, std::nullopt},
        {"the current round won, not claimed", {{"b1", "m1", true, true}, {"b2", "m2", true, false}, {"b3", "m3"}},
         400, std::nullopt},
        {"the first unplayed round", {{"b1", "m1", true, true}, {"b2", "m2"}, {"b3", "m3"}}, 200, "m2"},
        {"an empty match text counts", {{"b1", "m1", true, true}, {"b2", ""}, {"b3", "m3"}}, 200, ""},
        {"a claimed round without a match is passed over", {{"b1", std::nullopt, false, true}, {"b2", "m2"}}, 200,
         "m2"},
        {"an unclaimed round without a match", {{"b1", std::nullopt, false, false}, {"b2", "m2"}}, 400, std::nullopt},
        {"no rounds at all", {}, 706, std::nullopt},
    };
    // One sign-in serves all cases; each then swaps the account the service gives.
    SignIn(ME, Account({}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        services.AnswerAccount(Account(c.rounds));
        // The next-match request is content with a cached account, so without this a case would be
        // judged on the rounds of an earlier one.
        user::UserManager::Users()->GetOrCreate(ME)->ClearCache();
        const auto [status, match] = GetNextMatch();
        EXPECT_EQ(static_cast<int>(status.Code()), c.code);
        EXPECT_EQ(CallerOf(status), "RequestGetNextQualificationMatch");
        // Compared in the failing cases too, where no id may come along with the code.
        EXPECT_EQ(match, c.match);
    }
}

TEST_F(QualificationRequestsTest, TheNextMatchWithoutLeagueMatchesIsNotFoundAndKeepsTheCachedAccount) {
    auto account = Account({});
    account->Onboarding->LeagueMatches = nullptr;
    SignIn(ME, account);
    // Counted after the sign-in, so the equality at the end means that the request itself fetched
    // nothing.
    const std::size_t fetched = services.RequestsAt(test_kit::session::kGetGameAccount + ME).size();
    const auto [status, match] = GetNextMatch();
    EXPECT_EQ(static_cast<int>(status.Code()), 704);
    EXPECT_EQ(match, std::nullopt);
    EXPECT_EQ(services.RequestsAt(test_kit::session::kGetGameAccount + ME).size(), fetched) << "not read afresh";
}

TEST_F(QualificationRequestsTest, TheNextMatchChecksTheSignInBeforeItsTask) {
    // No test step signs in before this call, so the answer must come from the check made ahead of
    // the task.
    const auto [status, match] = GetNextMatch();
    EXPECT_EQ(status.Code(), RequestStatusCode::HttpUnauthorized);
    EXPECT_EQ(CallerOf(status), "RequestGetNextQualificationMatch");
    EXPECT_EQ(match, std::nullopt);
    // The challenge document is one the task fetches before its body, so no request for it shows
    // that the task was never started.
    EXPECT_TRUE(services.Config().RequestsFor<::Config::ChallengeConfig>().empty()) << "no settings were fetched";
}

// ---------------------------------------------------------------------------
// The claim.

class QualificationClaimTest : public QualificationRequestsTest {
protected:
    // Fills the caches a claim touches, so that the tests can tell a cleared list from one that
    // never held anything. The signed-in user has one round won and not claimed, which is the one
    // to claim.
    void SetUp() override {
        QualificationRequestsTest::SetUp();
        SignInWith({{"b1", "m1", true, false}, {"b2"}});
        // A claim skips the inventory refresh when there is no inventory manager, so one has to be
        // in place for the refetch to be seen.
        inventory::InventoryManager::MyInventory(std::make_shared<inventory::InventoryManager>(ME));
        using Cards = std::vector<std::shared_ptr<::Message::Services::InventoryItem::CardResponse>>;
        using Packs = std::vector<std::shared_ptr<::Message::Services::InventoryItem::PackResponse>>;
        // Empty lists are enough here: the tests count the fetches and do not look at the cards or
        // packs.
        services.Cluster().Route(test_kit::inventory::GET_CARD_BY_OWNER_PATH + ME, test_kit::player_data::Answer(Cards{}));
        services.Cluster().Route(test_kit::inventory::GET_PACK_BY_OWNER_PATH + ME, test_kit::player_data::Answer(Packs{}));
        // The user's unfinished lists hold a match planned for tomorrow.
        auto planned = test_kit::match_data::MatchRecord(
            "m2", ::Enum::Services::Match::MatchState::PLANNED,
            network::core::time::ServerTime::UtcNow() + platform::time::TimeSpan::FromHours(24));
        // Makes the signed-in user one of the two sides of the planned match.
        test_kit::match_data::SetSides(*planned, ME, "b2");
        test_kit::match_data::ServeUnfinished(services.Cluster(), ME, {{planned}});
        // Reads the league list on the pool while the test pumps the loop. The check at the end of
        // the set-up requires the plain unfinished list to be held as well.
        auto reading = platform::async::Run([] {
            return match::cache::MatchManager::MyUnfinishedLeagueMatches()->GetItemsAndResponsesAsync();
        });
        ASSERT_TRUE(loop.WaitUntil([&] { return reading.IsCompleted(); }));
        ASSERT_TRUE(std::get<0>(reading.Get()).IsSuccess());
        // Lets work started by the set-up finish, so that it does not show up later in a test's
        // request counts.
        test_kit::cache::DrainDefaultPool();
        ASSERT_EQ(UnfinishedHeld(), (std::pair{true, true}));
    }

    // Whether the user's unfinished list and unfinished league list hold an answer.
    static std::pair<bool, bool> UnfinishedHeld() {
        // TryGetCachedResponse needs somewhere to put the answer; the two values are dropped and
        // just the results count.
        match::cache::UnfinishedMatchesData::OwnerResponsePtr unfinished;
        match::cache::UnfinishedMatchesData::OwnerResponsePtr league;
        return {match::cache::MatchManager::MyUnfinishedMatches()->TryGetCachedResponse(unfinished),
                match::cache::MatchManager::MyUnfinishedLeagueMatches()->TryGetCachedResponse(league)};
    }
    // The fetches that a successful claim starts again.
    std::size_t Refetches() const {
        // One sum over cards, packs and team is enough for the tests that expect no fetch at all,
        // since any single one raises it.
        return services.RequestsAt(test_kit::inventory::GET_CARD_BY_OWNER_PATH + ME).size() +
               services.RequestsAt(test_kit::inventory::GET_PACK_BY_OWNER_PATH + ME).size() +
               services.RequestsAt(GetTeamPath({ME})).size();
    }
    static std::int64_t StoredCoins() {
        std::shared_ptr<GA::GameAccountResponse> stored;
        const auto entry = user::UserManager::Users()->GetOrCreate(ME);
        // -1 means that no account is held. GetOrCreate makes an entry if there is none, so this
        // also works after a logout, when the new entry has nothing stored.
        return entry->TryGetCachedResponse(stored) && stored ? stored->Coins : -1;
    }
    // Builds the service's answer to a claim: the same rounds with the first now claimed, and a
    // coin count by which a test recognises this account in the cache.
    static Reply Claimed(std::int64_t coins) {
        auto answer = std::make_shared<GA::OnboardingRewardClaimResponse>();
        answer->Account = Account({{"b1", "m1", true, true}, {"b2"}});
        answer->Account->Coins = coins;
        return test_kit::session::SignInServices::Envelope(answer);
    }
};

TEST_F(QualificationClaimTest, ASuccessStoresTheAccountRefreshesAndRaisesTheTutorialRefresh) {
    services.Cluster().Route(CLAIM_PATH + ME, Claimed(99));
    // The set-up may already have used these routes, so the counts are noted now and the test
    // looks for growth instead of fixed numbers.
    const std::size_t cards = services.RequestsAt(test_kit::inventory::GET_CARD_BY_OWNER_PATH + ME).size();
    const std::size_t packs = services.RequestsAt(test_kit::inventory::GET_PACK_BY_OWNER_PATH + ME).size();
    const std::size_t teams = services.RequestsAt(GetTeamPath({ME})).size();
    // Has to exist before the claim, or the event could be raised with nobody counting it.
    test_kit::client_data::EventCounter refreshes(events::SubscribableEventManager::OnTutorialRefresh());

    const RequestStatus status = Claim();
    EXPECT_TRUE(status.IsSuccess()) << static_cast<int>(status.Code());
    EXPECT_EQ(CallerOf(status), "RequestClaimNextQualificationMatchReward");
    const auto claims = services.RequestsAt(CLAIM_PATH + ME);
    ASSERT_EQ(claims.size(), 1u) << "the call carries the signed-in id";
    EXPECT_EQ(claims[0].method, "POST");
    // 99 occurs in the claim's answer alone, so finding it proves that the returned account
    // replaced the stored one.
    EXPECT_EQ(StoredCoins(), 99);
    // The set-up ended with both lists held, so this is the effect of the claim.
    EXPECT_EQ(UnfinishedHeld(), (std::pair{false, false}));
    // The refreshes run detached from the callback, so they may still be under way when Claim
    // returns and have to be waited for.
    EXPECT_TRUE(loop.WaitUntil([&] {
        return services.RequestsAt(test_kit::inventory::GET_CARD_BY_OWNER_PATH + ME).size() > cards &&
               services.RequestsAt(test_kit::inventory::GET_PACK_BY_OWNER_PATH + ME).size() > packs &&
               services.RequestsAt(GetTeamPath({ME})).size() > teams;
    })) << "the inventory and the team are fetched again";
    EXPECT_TRUE(loop.WaitUntil([&] { return refreshes.Count() == 1; }));
}

TEST_F(QualificationClaimTest, ARefusalGivesItsStatusAndChangesNothing) {
    // The status arrives in the service's envelope, so the request has to unwrap it to see the
    // refusal.
    services.Cluster().Route(CLAIM_PATH + ME, test_kit::routing::StatusEnvelope(706));
    // The state before the claim is noted, because the test is about it being the same afterwards.
    const std::int64_t coins = StoredCoins();
    const std::size_t fetches = Refetches();
    test_kit::client_data::EventCounter refreshes(events::SubscribableEventManager::OnTutorialRefresh());

    const RequestStatus status = Claim();
    EXPECT_EQ(static_cast<int>(status.Code()), 706);
    EXPECT_EQ(StoredCoins(), coins);
    EXPECT_EQ(UnfinishedHeld(), (std::pair{true, true}));
    // The pool is drained and the loop ticked before counting; otherwise a fetch or event that was
    // merely late would pass as one that never happened.
    test_kit::cache::DrainDefaultPool();
    loop.Pump().Tick();
    EXPECT_EQ(Refetches(), fetches);
    EXPECT_EQ(refreshes.Count(), 0);
}

TEST_F(QualificationClaimTest, AnAnswerAfterALogoutStoresNothing) {
    Reply held = Claimed(99);
    // Holding the reply keeps the claim in flight, which leaves room for a logout between sending
    // and answer.
    held.hold = true;
    services.Cluster().Route(CLAIM_PATH + ME, held);
    test_kit::client_data::EventCounter refreshes(events::SubscribableEventManager::OnTutorialRefresh());
    test_kit::client_data::CallbackRecorder<RequestStatus> recorder;
    // The request is started directly with a recorder, because the logout has to happen before its
    // answer is waited for.
    QualificationRequests::RequestClaimNextQualificationMatchReward(recorder.Callback());
    // Once the call is in flight, the cache generation has been noted. Logging out earlier would
    // test the sign-in check instead of the late answer.
    ASSERT_TRUE(loop.WaitUntil([&] { return services.Cluster().InFlight() == 1; }));
    ASSERT_EQ(session::SessionManager::Logout(), RequestStatus::SUCCESS);
    // Counted after the logout, so that a later increase could come from the released answer
    // alone.
    const std::size_t fetches = Refetches();

    services.Cluster().Release();
    ASSERT_TRUE(loop.WaitUntil([&] { return recorder.Count() == 1; }));
    // The service did accept the claim, so the caller is told of success even though nothing is
    // stored.
    EXPECT_TRUE(std::get<0>(recorder.Calls().front().arguments).IsSuccess()) << "the claim's own status";
    // Neither the old account nor the one with 99 coins may be held: the logout emptied the cache
    // and the late answer must not fill it again.
    EXPECT_EQ(StoredCoins(), -1);
    test_kit::cache::DrainDefaultPool();
    loop.Pump().Tick();
    EXPECT_EQ(Refetches(), fetches);
    // Listeners must not be told to refresh for a user who has logged out, so the event is tied to
    // the storing and not to the claim's status.
    EXPECT_EQ(refreshes.Count(), 0);
}

}  // namespace
}  // namespace client_data::onboarding::test
