// The whole set-up against loopback services answering the routes with
// canned records, run on a pump so that every continuation and scripted
// draw stays on the test's thread.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "network/core/status/request_status_code.h"
#include "network/core/time/server_time.h"
#include "network/message_rules/match_start/match_start_test_support.h"
#include "platform/async/async_pump.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"
#include "testing/http/service_double.h"
#include "testing/logging/log_capture.h"
#include "testing/random/scripted_draws.h"
#include "testing/routing/default_routing_service.h"
#include "testing/routing/fake_access_token_source.h"
#include "testing/routing/routing_conformance.h"

namespace Message::Services::Match {
namespace {

using namespace test_support;
using ::common::logging::LogLevel;
using ::network::core::status::RequestStatusCode;
using ::platform::time::DateTime;
using ::platform::time::DateTimeKind;
using ::platform::time::TimeSpan;
using ::test_kit::http::Reply;
using ::test_kit::logging::LogCapture;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// The lines of `level` that start with `prefix` (the records here are bare,
// so the routings also log them as invalid).
std::vector<std::string> Starting(LogLevel level, std::string_view prefix) {
    // Matching lines keep the order the capture gives them, which lets callers check the order of
    // events with ElementsAre.
    std::vector<std::string> out;
    for (auto& line : LogCapture::Instance().At(level)) {
        if (line.starts_with(prefix)) out.push_back(std::move(line));
    }
    return out;
}

// The answer of many records.
template <class T>
Reply Answer(const std::vector<std::shared_ptr<T>>& records) {
    // The array is joined by hand. The content is longer than the opening bracket once a record is
    // in, so a comma goes before each record but the first: two records give [A,B], and an empty
    // vector gives [], a successful answer without records.
    std::string content = "[";
    for (const auto& record : records) {
        if (content.size() > 1) content += ",";
        content += test_kit::messages::Written(*record);
    }
    return test_kit::routing::Envelope(content + "]");
}

// Holds the canned records, documents and counts of one set-up. A test changes them first, then
// calls Fetches to turn the records into answers, then Setup; a record changed after Fetches does
// not reach the service until it is routed again.
class MatchStartSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log capture is one instance shared by the tests, so lines left by an earlier test
        // would break the checks that compare whole lists of lines.
        LogCapture::Instance().Clear();
        token = test_kit::routing::FakeAccessTokenSource::Bind();
    }
    void TearDown() override { token->Unbind(); }

    // Routes the five fetches of `ids` (comma-joined) with these records.
    void Fetches(const std::string& ids, const std::string& userIds) {
        // The answers are written here, from the records as they stand now. Routing a path again
        // replaces its answer, so a test that wants one fetch to fail must route the failure after
        // this call. The ids are home first; userIds leaves out the bots, as no club, account or
        // card is fetched for them.
        service.Route("/api/team/getteam/" + ids, Answer(teams));
        service.Route("/api/player/getplayerbyowner/" + ids, Answer(players));
        service.Route("/api/club/getclub/" + userIds, Answer(clubs));
        service.Route("/api/gameaccount/getgameaccount/" + userIds, Answer(accounts));
        service.Route("/api/inventoryitem/getcardbyowner/" + userIds, Answer(cards));
    }
    RequestStatus Setup(const std::shared_ptr<TeamInfo>& home, const std::shared_ptr<TeamInfo>& away,
                        MatchType type = MatchType::LEAGUE) {
        // Run returns once the task has ended, so the lambda may capture by reference and the
        // record outlives the task. An error that fails the task comes out of this call as an
        // exception.
        return platform::async::AsyncPump::Run([&] {
            return MatchStartExtensions::SetupAsync(start, docs.Config(), docs.Config2(), type, counts.Wins(),
                                                    counts.Partial(), counts.Challenge(), {home, away});
        });
    }
    // The paths asked for, without their options, in order.
    std::vector<std::string> Paths() const {
        std::vector<std::string> out;
        // A target without options has no question mark; find then gives npos and substr keeps the
        // whole target.
        for (const auto& request : service.Requests()) out.push_back(request.method + " " + request.target.substr(0, request.target.find('?')));
        return out;
    }
    std::vector<std::string> Identifiers(const MatchStartTeam& side) const {
        std::vector<std::string> out;
        // The list must be present, even if empty. A card without an identifier shows as a
        // question mark instead of raising.
        for (const auto& card : *side.SelectedMatchCards) out.push_back(card->Identifier.value_or("?"));
        return out;
    }

    // Must stay declared before the override that refers to it: members are built in this order
    // and destroyed in reverse, so the override ends while the clock still exists.
    platform::time::ManualClock clock{kNow};
    platform::time::ScopedClockOverride useClock{clock};
    // The double that the default routings of the whole test program address.
    test_kit::http::ServiceDouble& service = test_kit::routing::DefaultRoutingService();
    std::shared_ptr<test_kit::routing::FakeAccessTokenSource> token;
    Documents docs;
    Counts counts;
    // The set-up expects a new record, so a test that runs it more than once assigns a fresh one
    // before each run.
    MatchStart start;
    std::vector<std::shared_ptr<Team::TeamResponse>> teams{TeamRecord("t1"), TeamRecord("t2")};
    std::vector<std::shared_ptr<Player::PlayerResponse>> players{PlayerRecord("p1", "t1"), PlayerRecord("p2", "t2")};
    std::vector<std::shared_ptr<Club::ClubResponse>> clubs{ClubRecord("t1"), ClubRecord("t2")};
    // The home account's time lies two days before the clock, the away account's at the clock's
    // own now, so the two sides differ in inactivity.
    std::vector<std::shared_ptr<GameAccount::GameAccountResponse>> accounts{
        AccountRecord("t1", false, kNow - TimeSpan::FromDays(2)), AccountRecord("t2", false, kNow)};
    // Empty by default: the card fetch then succeeds without cards, and no match card can be
    // selected.
    std::vector<std::shared_ptr<InventoryItem::CardResponse>> cards;
};

TEST_F(MatchStartSetupTest, TwoBotsFetchOnlyTeamsAndPlayersAndArePredetermined) {
    docs.match->MatchBegin->PredeterminedMatchesEnabled = true;
    teams = {TeamRecord("b1"), TeamRecord("b2")};
    // The home bot wishes for a card, yet a bot's cards are not fetched, so its selection must
    // come out as an empty list rather than an absent one.
    teams[0]->DesiredMatchCards = Vec<std::shared_ptr<Team::MatchCardDescription>>({Wish(MatchCardType::GOLAZO, CardRarity::EPIC)});
    players = {PlayerRecord("p1", "b1"), PlayerRecord("p2", "b2")};
    // No side is a user, so the three routes under "none" are there only to fill the argument; the
    // check of the paths proves that they are not asked for.
    Fetches("b1,b2", "none");
    // Each bot player takes two draws, energy then morale, home side first. The home draws of 0
    // give the lower bounds 0.5 and 0.2. The away draws give 0.5 x 1023/1024 + 0.5, just under 1,
    // and 0.4 x 0.5 + 0.2 = 0.4.
    test_kit::random::ScriptedDraws draws({0, 0, 1 - 1.0 / 1024, 0.5});
    EXPECT_EQ(Setup(Info("b1", true), Info("b2", true)), RequestStatus::SUCCESS);
    EXPECT_THAT(Paths(),
                UnorderedElementsAre("GET /api/team/getteam/b1,b2", "GET /api/player/getplayerbyowner/b1,b2"));
    EXPECT_TRUE(start.PredeterminedMatch);
    const auto sides = start.Teams();
    for (const auto& side : *sides) {
        ASSERT_NE(side, nullptr);
        EXPECT_EQ(side->Earnings, nullptr);
        ASSERT_NE(side->SelectedMatchCards, nullptr);
        EXPECT_THAT(*side->SelectedMatchCards, IsEmpty());
        // The cast matters: 0.3 has no exact binary form, so the float value differs from the
        // double literal and a plain comparison would fail.
        EXPECT_EQ(side->BotSkillModifier, static_cast<float>(0.3));
        EXPECT_EQ(side->Players->size(), 1u);
    }
    EXPECT_EQ((*start.TeamHome->Players)[0]->Energy, 0.5);
    EXPECT_EQ((*start.TeamHome->Players)[0]->Morale, static_cast<float>(0.2));
    EXPECT_EQ((*start.TeamAway->Players)[0]->Energy, static_cast<float>(0.5 * (1 - 1.0 / 1024) + 0.5));
    EXPECT_EQ((*start.TeamAway->Players)[0]->Morale, static_cast<float>((0.6 - 0.2) * 0.5 + 0.2));
    // Together with the values above this fixes the number of draws at four; a draw dropped from
    // the set-up would leave one over.
    EXPECT_TRUE(draws.Exhausted());
    EXPECT_THAT(counts.calls, IsEmpty());
}

TEST_F(MatchStartSetupTest, ATeamAgainstItselfIsFetchedOnceAndBuildsBothSides) {
    teams = {TeamRecord("t1")};
    players = {PlayerRecord("p1", "t1")};
    // The id appears once in the paths although both entries name it: the set-up joins distinct
    // ids, not one per side.
    Fetches("t1", "t1");
    EXPECT_EQ(Setup(Info("t1"), Info("t1")), RequestStatus::SUCCESS);
    EXPECT_THAT(LogCapture::Instance().At(LogLevel::WARNING), ElementsAre("Team t1 is starting match against itself"));
    // Sent together, so in any order.
    EXPECT_THAT(Paths(), UnorderedElementsAre("GET /api/team/getteam/t1", "GET /api/player/getplayerbyowner/t1",
                                              "GET /api/club/getclub/t1", "GET /api/gameaccount/getgameaccount/t1",
                                              "GET /api/inventoryitem/getcardbyowner/t1"));
    EXPECT_EQ(start.TeamHome->Team, start.TeamAway->Team);
    // Both sides hold the same fetched player, not one each, so whatever is written to it through
    // one side also shows on the other.
    EXPECT_EQ((*start.TeamHome->Players)[0], (*start.TeamAway->Players)[0]);
    // League: full income at home, none away.
    ASSERT_NE(start.TeamHome->Earnings, nullptr);
    EXPECT_EQ(start.TeamHome->Earnings->TotalEarnedCash, 3000u);
    EXPECT_EQ(start.TeamAway->Earnings, nullptr);
    EXPECT_EQ(start.TeamHome->InactiveUserSkillModifier, 1);
    EXPECT_EQ(start.TeamAway->SimulatorClusterId, "cluster-1");
    EXPECT_FALSE(start.PredeterminedMatch);
}

TEST_F(MatchStartSetupTest, TeamsOrPlayersFailingEndWith903) {
    for (const std::string failing : {"/api/team/getteam/t1,t2", "/api/player/getplayerbyowner/t1,t2"}) {
        SCOPED_TRACE(failing);
        LogCapture::Instance().Clear();
        // Without a fresh record, sides left by an earlier run could not be told from sides built
        // in this one, and the null checks below would mean nothing.
        start = MatchStart();
        // Restores all five good answers, including the path that failed in the round before, so
        // just one fetch fails per round. It has to come before the failing route, which it would
        // otherwise overwrite.
        Fetches("t1,t2", "t1,t2");
        service.Route(failing, Reply{.status = 503});
        EXPECT_EQ(Setup(Info("t1"), Info("t2")).Code(), RequestStatusCode::InternalCommunicationFailed);
        EXPECT_TRUE(LogCapture::Instance().AnyContains("Can't get teams and players when starting match simulation"));
        EXPECT_EQ(start.TeamHome, nullptr);
        EXPECT_EQ(start.TeamAway, nullptr);
    }
    // The other fetches failing do not stop it.
    Fetches("t1,t2", "t1,t2");
    // Clubs, accounts and cards fail together here, while teams and players answer again.
    for (const std::string path : {"/api/club/getclub/t1,t2", "/api/gameaccount/getgameaccount/t1,t2",
                                   "/api/inventoryitem/getcardbyowner/t1,t2"}) {
        service.Route(path, Reply{.status = 503});
    }
    start = MatchStart();
    EXPECT_EQ(Setup(Info("t1"), Info("t2")), RequestStatus::SUCCESS);
    // Without a club the earnings request ends at once with success and no earnings, so a league
    // home side, which would otherwise have income, has none.
    EXPECT_EQ(start.TeamHome->Earnings, nullptr);
    EXPECT_EQ(start.TeamHome->InactiveUserSkillModifier, 0);
    // The calls add up over the whole test, so this covers the two failing rounds as well: no
    // count is asked for when teams or players fail, nor when the clubs are absent.
    EXPECT_THAT(counts.calls, IsEmpty());
}

TEST_F(MatchStartSetupTest, ASideWhoseTeamIsNotAnsweredFailsTheSetUp) {
    teams = {TeamRecord("t1")};
    Fetches("t1,t2", "t1,t2");
    // The fetch itself succeeds but holds no record for t2, so building the away side raises. That
    // is an error of the set-up, not a remote failure, and so it surfaces as an exception instead
    // of a status.
    EXPECT_THROW(Setup(Info("t1"), Info("t2")), platform::errors::InvalidOperationError);
    EXPECT_NE(start.TeamHome, nullptr);  // the home side was built before
}

TEST_F(MatchStartSetupTest, PredeterminedByFrozenAccounts) {
    // One row of the table; the rows are filled by position, so a new field must be added to each
    // of them in the same place. The rule they trace: with the switch on, a match is predetermined
    // when each side is either a bot or a user whose account is known to be frozen.
    struct Case {
        const char* name;
        bool enabled;
        bool homeFrozen;
        bool awayFrozen;
        bool awayBot;
        // The account fetch answers 503. Unknown accounts count as not frozen, so two frozen users
        // then play a normal match.
        bool accountsFail;
        bool predetermined;
    };
    const std::vector<Case> cases = {
        {"both frozen", true, true, true, false, false, true},
        {"one unfrozen", true, true, false, false, false, false},
        {"a frozen user against a bot", true, true, false, true, false, true},
        {"an unfrozen user against a bot", true, false, false, true, false, false},
        {"no accounts answer", true, true, true, false, true, false},
        {"switched off", false, true, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        docs.match->MatchBegin->PredeterminedMatchesEnabled = c.enabled;
        // Both accounts are answered even when the away side is a bot. In the row of a frozen user
        // against a bot the answer thus carries an unfrozen t2, and the match is still
        // predetermined: for a bot the account does not count.
        accounts = {AccountRecord("t1", c.homeFrozen, kNow), AccountRecord("t2", c.awayFrozen, kNow)};
        Fetches("t1,t2", c.awayBot ? "t1" : "t1,t2");
        // This path names both users, so it fits only rows without a bot; a row with a bot asks
        // for t1 alone and would not meet the failure.
        if (c.accountsFail) service.Route("/api/gameaccount/getgameaccount/t1,t2", Reply{.status = 503});
        start = MatchStart();
        EXPECT_EQ(Setup(Info("t1"), Info("t2", c.awayBot)), RequestStatus::SUCCESS);
        EXPECT_EQ(start.PredeterminedMatch, c.predetermined);
    }
}

// Adds match cards: three wishes at home and two away, each met by an owned card of the same type
// and rarity. Both sides wish for TIKI_TAKA in different rarities, so five selected cards share
// four types.
class MatchCardSetupTest : public MatchStartSetupTest {
protected:
    void SetUp() override {
        // The base set-up must be called by hand, as this override hides it; it binds the token
        // source and clears the log.
        MatchStartSetupTest::SetUp();
        using Wishes = std::vector<std::shared_ptr<Team::MatchCardDescription>>;
        teams[0]->DesiredMatchCards = Vec(Wishes{Wish(MatchCardType::TIKI_TAKA, CardRarity::EPIC),
                                                  Wish(MatchCardType::GOLAZO, CardRarity::COMMON),
                                                  Wish(MatchCardType::ENERGY_BOOST, CardRarity::COMMON)});
        teams[1]->DesiredMatchCards = Vec(Wishes{Wish(MatchCardType::TIKI_TAKA, CardRarity::RARE),
                                                  Wish(MatchCardType::BRICK_WALL, CardRarity::COMMON)});
        cards = {MatchCardRecord("c1", "t1", MatchCardType::TIKI_TAKA, CardRarity::EPIC),
                 MatchCardRecord("c2", "t1", MatchCardType::GOLAZO, CardRarity::COMMON),
                 MatchCardRecord("c3", "t1", MatchCardType::ENERGY_BOOST, CardRarity::COMMON),
                 MatchCardRecord("c4", "t2", MatchCardType::TIKI_TAKA, CardRarity::RARE),
                 MatchCardRecord("c5", "t2", MatchCardType::BRICK_WALL, CardRarity::COMMON)};
        // Comes last, because the answers are written from the wishes and cards set above. A test
        // that changes them afterwards has to call Fetches again.
        Fetches("t1,t2", "t1,t2");
    }
    // Not routed by SetUp; each test decides how the effects are answered.
    const std::string kEffects = "/api/inventoryitem/getmatchcardeffect";
};

TEST_F(MatchCardSetupTest, EffectsOfDistinctTypesAndTheSelectionsTheyComplete) {
    // TIKI_TAKA at both rarities; GOLAZO lacks COMMON; ENERGY_BOOST's COMMON
    // has no effect; BRICK_WALL is not answered.
    service.Route(kEffects,
                  Answer(std::vector<std::shared_ptr<InventoryItem::MatchCardEffectResponse>>{
                      EffectAnswer(MatchCardType::TIKI_TAKA, {{CardRarity::RARE, true}, {CardRarity::EPIC, true}}),
                      EffectAnswer(MatchCardType::GOLAZO, {{CardRarity::RARE, true}}),
                      EffectAnswer(MatchCardType::ENERGY_BOOST, {{CardRarity::COMMON, false}})}));
    EXPECT_EQ(Setup(Info("t1"), Info("t2")), RequestStatus::SUCCESS);
    const auto sent = service.Requests();
    // Five fetches and one effect request. The first five go out together in any order, but the
    // effect request is built from the cards they answer, so it is always the last.
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(sent[5].method + " " + sent[5].target, "POST " + kEffects);
    // Four entries for five selected cards: the type that both sides selected is asked for once.
    EXPECT_THAT(sent[5].body, HasSubstr(R"("c":[{"type":104},{"type":105},{"type":101},{"type":100}])"));
    EXPECT_THAT(Identifiers(*start.TeamHome), ElementsAre("c1"));
    EXPECT_THAT(Identifiers(*start.TeamAway), ElementsAre("c4"));
    const auto& home = *(*start.TeamHome->SelectedMatchCards)[0];
    EXPECT_EQ(home.Effect->Type, MatchCardType::TIKI_TAKA);
    // One answered type serves both sides, and each card takes the entry of its own rarity: EPIC
    // here, RARE for the away card.
    EXPECT_EQ(home.Effect->Rarity->Rarity, CardRarity::EPIC);
    EXPECT_NE(home.Effect->Rarity->Effect, nullptr);
    EXPECT_EQ((*start.TeamAway->SelectedMatchCards)[0]->Effect->Rarity->Rarity, CardRarity::RARE);
    EXPECT_THAT(Starting(LogLevel::ERROR, "Couldn't"),
                ElementsAre("Couldn't find effect for selected match card id: c2, type: GOLAZO, rarity: COMMON",
                            "Couldn't find effect for selected match card id: c3, type: ENERGY_BOOST, rarity: COMMON",
                            "Couldn't find effect for selected match card id: c5, type: BRICK_WALL, rarity: COMMON"));
}

TEST_F(MatchCardSetupTest, AFailedEffectRequestLeavesEveryCardOut) {
    service.Route(kEffects, Reply{.status = 503});
    // A failed effect request costs only the cards; the set-up still answers success.
    EXPECT_EQ(Setup(Info("t1"), Info("t2")), RequestStatus::SUCCESS);
    EXPECT_THAT(*start.TeamHome->SelectedMatchCards, IsEmpty());
    EXPECT_THAT(*start.TeamAway->SelectedMatchCards, IsEmpty());
    const std::string unavailable = RequestStatus(static_cast<RequestStatusCode>(503)).ToString();
    EXPECT_THAT(Starting(LogLevel::WARNING, "All"),
                ElementsAre("All additional match start requests didn't finish successfully: " + unavailable));
    // The reason differs from that of an effect missing in a good answer, and so does the level: a
    // warning per card here, an error there.
    EXPECT_THAT(Starting(LogLevel::WARNING, "Can't"),
                ElementsAre("Can't apply selected match card id: c1, type: TIKI_TAKA, rarity: EPIC because effect "
                            "request failed",
                            "Can't apply selected match card id: c2, type: GOLAZO, rarity: COMMON because effect "
                            "request failed",
                            "Can't apply selected match card id: c3, type: ENERGY_BOOST, rarity: COMMON because "
                            "effect request failed",
                            "Can't apply selected match card id: c4, type: TIKI_TAKA, rarity: RARE because effect "
                            "request failed",
                            "Can't apply selected match card id: c5, type: BRICK_WALL, rarity: COMMON because "
                            "effect request failed"));
    // The earnings still came.
    ASSERT_NE(start.TeamHome->Earnings, nullptr);
}

TEST_F(MatchCardSetupTest, TheSecondGroupRunsHomeBeforeAwayEarningsBeforeChallengeAndEffectsLast) {
    // Each count request notes how many requests had asked for a token when
    // it was sent; the effect request asks for one as it is sent.
    std::vector<int> tokensAtWins;
    // Taken before the wrapper is made, which notes the token count and then passes the call on.
    // The wrapper refers to locals, so these must live until the run below ends.
    const auto wins = counts.Wins();
    const GetRecentCompletedMatches noting = [&](const std::optional<std::string>& id, std::int32_t count) {
        tokensAtWins.push_back(token->tokenCalls.load());
        return wins(id, count);
    };
    // Both counts fail on purpose: a follow-up logs a line on failure, and those lines make the
    // order of the follow-ups visible.
    counts.winsStatus = RequestStatus::FAIL;
    counts.challengeStatus = RequestStatus::FAIL;
    // Partial income on both sides, failing on a zero interval.
    (*docs.match->MatchFinish->Income)[1]->Home = MatchIncomeType::PARTIAL_INCOME;
    docs.match->MatchFinish->PartialIncome->IntervalMinutes = 0;
    teams[1]->DesiredMatchCards = nullptr;
    service.Route(kEffects, Answer(std::vector<std::shared_ptr<InventoryItem::MatchCardEffectResponse>>{}));
    // Routes again because the bot shrinks the user ids to t1. The club answer still holds t2's
    // club; without it the away earnings request would end at once with success and log nothing.
    Fetches("t1,t2", "t1");
    const auto status = platform::async::AsyncPump::Run([&] {
        return MatchStartExtensions::SetupAsync(start, docs.Config(), docs.Config2(), MatchType::CHALLENGE, noting,
                                                counts.Partial(), counts.Challenge(), {Info("t1"), Info("t2", true)});
    });
    EXPECT_EQ(status, RequestStatus::SUCCESS);
    // The challenge count comes first although its request is added after the home earnings: it is
    // asked for while the side is built, whereas the wins are asked for only when an earnings
    // request is sent.
    EXPECT_THAT(counts.calls, ElementsAre("challenge t1 5", "wins t1 10", "wins t2 10"));
    // Five tokens are those of the first group's fetches. Had the effect request been sent before
    // an earnings request, a 6 would stand here.
    EXPECT_THAT(tokensAtWins, ElementsAre(5, 5));
    EXPECT_EQ(token->tokenCalls.load(), 6);
    std::vector<std::string> lines;
    for (const auto& line : LogCapture::Instance().AtLeast(LogLevel::WARNING)) {
        // The longer prefix "Couldn't get" keeps out the errors about the home cards, whose
        // effects are missing from the empty answer.
        if (line.starts_with("Failed") || line.starts_with("Couldn't get")) lines.push_back(line);
    }
    const std::string failed = RequestStatus::FAIL.ToString();
    // The order is that in which the requests joined the group, home earnings, home challenge,
    // away earnings, since their follow-ups run one at a time.
    EXPECT_THAT(lines, ElementsAre("Failed to calculate match earnings for team 't1': " + failed,
                                   "Couldn't get recent challenge results for t1",
                                   "Failed to calculate match earnings for team 't2': " + failed));
}

}  // namespace
}  // namespace Message::Services::Match
