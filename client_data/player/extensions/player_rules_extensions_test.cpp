// The player rules that read other areas' caches, over squads, club and
// game-account records served by the loopback services: listing on the
// transfer market, the team booster's cost, signing an academy recruit, and
// the home tickets a player hands the ticket builder.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/events/subscribable_event_manager.h"
#include "client_data/player/data/player_manager.h"
#include "client_data/player/extensions/player_rules_extensions.h"
#include "client_data/team/data/team_manager.h"
#include "common/json/serializer.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/card/card_kinds.h"
#include "network/config/club/academy_values.h"
#include "network/config/team/team.h"
#include "network/config/values/curves.h"
#include "network/core/status/request_status_code.h"
#include "network/messages/game_account/game_account.h"
#include "network/messages/player/analysis.h"
#include "network/messages/player/contracts.h"
#include "network/messages/player/formation_status.h"
#include "network/messages/player/skills.h"
#include "platform/errors/errors.h"
#include "testing/client_data/event_counter.h"
#include "testing/client_data/request_answers.h"
#include "testing/logging/log_capture.h"
#include "testing/player_data/cached_data_fixture.h"
#include "testing/player_data/club_config.h"
#include "testing/player_data/league_config.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/recording_ticket_target.h"
#include "testing/player_data/squad.h"

namespace client_data::player::extensions::test {
namespace {

using network::cache::registry::CacheManager;
using network::core::status::RequestStatusCode;
using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::TimeSpan;
using test_kit::http::Reply;
using test_kit::player_data::Answer;
using test_kit::player_data::Member;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using PlayerResponse = ::Message::Services::Player::PlayerResponse;
using ContractType = ::Enum::Services::Player::PlayerContractType;
using Ticket = IPlayerTicketTarget::Ticket;
using TicketType = IPlayerTicketTarget::TicketType;
using LogLevel = common::logging::LogLevel;
using LogCapture = test_kit::logging::LogCapture;
namespace P = ::Message::Services::Player;

const std::string SIGN_PATH = "/api/player/signacademyrecruitplayer";
const std::string DRAFT_CARD_PATH = "/api/inventoryitem/usedraftcard";

using test_kit::client_data::Code;

// With an auction id the contract counts as listed on the market; the default leaves it unlisted.
std::shared_ptr<P::PlayerContract> Contract(ContractType type, DateTime end, std::optional<std::string> auction = {}) {
    auto contract = std::make_shared<P::PlayerContract>();
    contract->ContractType = type;
    contract->EndTime = end;
    contract->TransferAuction = std::move(auction);
    return contract;
}

// Shared ground for the rules' tests: a cached data fixture with an empty log at the start and
// nobody signed in at the end.
class PlayerRulesExtensionsTest : public test_kit::player_data::CachedDataTest {
protected:
    void SetUp() override {
        CachedDataTest::SetUp();
        // The log capture is one shared instance, so lines from an earlier test would otherwise
        // show up in this one's error checks.
        LogCapture::Instance().Clear();
    }
    void TearDown() override {
        // The signed-in identity is global as well. Left set, it would spoil a test that expects
        // to start signed out.
        callbacks::MyIdentifier::Clear();
        CachedDataTest::TearDown();
    }

    // Serves `players` as the squad of `team`: the owner's list and their one-call read.
    void ServeSquad(const std::string& team, const test_kit::player_data::PlayerList& players) {
        // Two routes are needed because a squad read asks for the owner's list and then for the
        // players themselves.
        service.Route(test_kit::player_data::GetPlayerByOwnerPath(team), Answer(players));
        ServePlayers(players);
    }
    // Gives the cache entry for the player without reading him, so a test decides when the first
    // fetch happens. The record must have an identifier.
    std::shared_ptr<data::PlayerData> Entry(const std::shared_ptr<PlayerResponse>& player) {
        return data::PlayerManager::Players()->GetOrCreate(*player->Identifier);
    }
};

// ---------------------------------------------------------------------------
// Listing on the transfer market.

class CanListPlayerTest : public PlayerRulesExtensionsTest {
protected:
    void SetUp() override {
        PlayerRulesExtensionsTest::SetUp();
        test_kit::player_data::AnswerClub(config);
    }
    // Transfer level 1 allows 3 auctions; at least 14 players stay unlisted.
    ListingConfigs Config() const {
        auto team = std::make_shared<::Config::TeamConfig>();
        team->PlayersPerTeam = std::make_shared<::Config::ConfigMinMaxUInt>();
        team->PlayersPerTeam->Min = 14;
        auto club = test_kit::player_data::ClubWithFacilityValues();
        // Removes the demand for remaining contract days, so the contract's length does not decide
        // any row.
        club->TransferFacility->Player->ContractDaysLeftMin = 0;
        return ListingConfigs(std::make_shared<::Config::AccountConfig>(), test_kit::player_data::ClubDocument(club),
                              std::shared_ptr<const ::Config::TeamConfig>(team));
    }
};

// Each row changes one condition of the listing rule and also checks how far the chain of reads
// went before the answer was known.
TEST_F(CanListPlayerTest, TheOwnerTheFacilityTheTransferRulesAndTheSquadDecide) {
    struct Row {
        const char* name;
        int unlisted;  // the player asked about is the first of them
        int listed;
        std::uint32_t transferLevel;
        // An empty function leaves the player as built; it is tested before the call, since
        // calling an empty std::function throws.
        std::function<void(PlayerResponse&)> shape;  // of the player asked about
        bool expected;
        // These two hold the expected requests, one or none, and so pin the order of the reads:
        // the player first, then the club, then the squad.
        bool readsClub;
        bool readsSquad;
    };
    // The first three rows sit on the limits: 14 unlisted fails against a minimum of 14, 15 passes
    // with 2 auctions, and 15 with 3 auctions fails because the facility has room for 3.
    const std::vector<Row> rows{
        {"16 with 2 listed: 14 unlisted is not more than 14", 14, 2, 1, {}, false, true, true},
        {"15 unlisted", 15, 2, 1, {}, true, true, true},
        {"15 unlisted, 3 auctions: no room for another", 15, 3, 1, {}, false, true, true},
        {"a player of another team", 15, 0, 1, [](PlayerResponse& p) { p.Owner = "someone else"; }, false, false, false},
        {"a player under analysis passes the transfer check", 15, 0, 1,
         [](PlayerResponse& p) {
             p.Analysis = std::make_shared<P::AnalysisData>();
             p.Analysis->Progress = std::make_shared<P::AnalysisProgressData>();
             p.Analysis->Progress->TargetStage = 1;
             // The end lies in the future, so the analysis is still running when the rule looks at
             // it.
             p.Analysis->Progress->End = ServerTime::UtcNow() + TimeSpan::FromHours(1);
         },
         true, true, true},
        {"an injured player is refused", 15, 0, 1,
         [](PlayerResponse& p) {
             auto injury = std::make_shared<P::StatusEffectData>();
             injury->Type = ::Enum::Services::Player::PlayerStatusEffect::INJURED;
             // Ends a day from now, so the injury is still in effect at the transfer check.
             injury->EndTime = ServerTime::UtcNow() + TimeSpan::FromDays(1);
             p.StatusEffects = std::make_shared<std::vector<std::shared_ptr<P::StatusEffectData>>>(1, injury);
         },
         false, true, true},
        {"a locked facility", 15, 0, 0, {}, false, true, false},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A team id of its own for each row keeps the cached clubs, the squads and the request
        // counts of the rows apart.
        const std::string team = Id("t" + std::to_string(index++));
        test_kit::player_data::PlayerList squad;
        for (int i = 0; i < row.unlisted + row.listed; ++i) {
            auto player = Player(team + "-p" + std::to_string(i), team);
            // The listed players come last. Since each row has at least one unlisted player, the
            // front of the squad, who is the one asked about, is unlisted.
            const bool listed = i >= row.unlisted;
            player->Contract = Contract(ContractType::PAID, ServerTime::UtcNow() + TimeSpan::FromDays(400),
                                        listed ? std::optional<std::string>("auction") : std::nullopt);
            squad.push_back(player);
        }
        // Applied before the squad is served, so the served and the stored copy of the player
        // agree.
        if (row.shape) row.shape(*squad.front());
        ServeSquad(team, squad);
        test_kit::player_data::FacilityLevels levels;
        // Level 0 stands for the locked facility, level 1 for one that allows 3 auctions.
        levels.transfer = row.transferLevel;
        service.Route(test_kit::player_data::GetClubPath({team}),
                      Answer(std::vector{test_kit::player_data::Club(team, levels, ServerTime::UtcNow())}));

        // Puts the player into the cache first, so that the requests counted below come from the
        // club and squad reads.
        const auto asked = data::PlayerManager::Players()->AddOrRefreshData(squad.front());
        const auto [status, mayList] = CanListPlayer(asked, Config(), team).Get();
        // Holds for the refused rows too: a refusal is an answer, not a failure.
        EXPECT_EQ(Code(status), 200);
        EXPECT_EQ(mayList, row.expected);
        // The foreign player expects 0 club and 0 squad requests, the locked facility 1 and 0, and
        // the other rows 1 and 1.
        EXPECT_EQ(Calls(test_kit::player_data::GetClubPath({team})), row.readsClub ? 1u : 0u);
        EXPECT_EQ(Calls(test_kit::player_data::GetPlayerByOwnerPath(team)), row.readsSquad ? 1u : 0u);
    }
}

// Fails one of the two reads in turn. The player himself is cached and belongs to the team, so the
// rule gets past its first checks in both passes.
TEST_F(CanListPlayerTest, AFailingClubOrSquadReadAnswersItsOwnStatus) {
    for (const bool clubFails : {true, false}) {
        SCOPED_TRACE(clubFails ? "the club" : "the squad");
        const std::string team = Id(clubFails ? "club" : "squad");
        auto player = Player(team + "-p0", team);
        player->Contract = Contract(ContractType::PAID, ServerTime::UtcNow() + TimeSpan::FromDays(400));
        ServePlayers({player});
        (void)data::PlayerManager::Players()->AddOrRefreshData(player);
        if (clubFails) {
            service.Route(test_kit::player_data::GetClubPath({team}), Reply{.status = 503});
        } else {
            test_kit::player_data::FacilityLevels levels;
            // The facility must be unlocked in this pass, otherwise the rule would refuse before
            // it reached the failing squad read.
            levels.transfer = 1;
            service.Route(test_kit::player_data::GetClubPath({team}),
                          Answer(std::vector{test_kit::player_data::Club(team, levels, ServerTime::UtcNow())}));
            service.Route(test_kit::player_data::GetPlayerByOwnerPath(team), Reply{.status = 503});
        }
        const auto [status, mayList] = CanListPlayer(Entry(player), Config(), team).Get();
        EXPECT_EQ(Code(status), 503);
        EXPECT_FALSE(mayList);
    }
}

// ---------------------------------------------------------------------------
// The team booster's cost.

std::shared_ptr<const ::Config::CardConfig> Cards(double base, double effectiveness) {
    // Both team boosts get the same numbers in objects of their own, so a row's cost does not
    // depend on which of the two a resource uses.
    auto config = std::make_shared<::Config::CardConfig>();
    config->BoosterCards = std::make_shared<::Config::BoosterCardValues>();
    for (auto* values : {&config->BoosterCards->ResourceTeamBoost, &config->BoosterCards->HealingTeamBoost}) {
        *values = std::make_shared<::Config::TeamBoostValues>();
        (*values)->CardBaseValue = base;
        (*values)->ValueEffectiveness = effectiveness;
    }
    return config;
}

// Checks the cost, the status and the logged errors together, because a cost of 0 can mean no
// need, a wrong line-up or an unusable configuration.
TEST_F(PlayerRulesExtensionsTest, TheTeamBoostCostsTheStartingElevensNeed) {
    struct Row {
        const char* name;
        std::vector<Member> members;
        BoosterCardType resource;
        std::shared_ptr<const ::Config::CardConfig> cards;
        int code;
        std::int32_t cost;
        std::vector<std::string> errors;
    };
    const Member full{};
    // Has no energy left, so it would show if it were counted: the energy need would rise from
    // 1.25 to 2.25 and the cost from 5 to 9.
    const Member bench{.slot = test_kit::player_data::FormationSlot::BENCH, .energy = 0};
    const std::vector<Member> eleven(11, full);
    std::vector<Member> mixed(11, full);
    // Needs of 0.5 and 0.75 in energy, and one full need in morale from a third player. The two
    // resources thus give different costs for the same squad.
    mixed[0].energy = 0.5;
    mixed[1].energy = 0.25;
    mixed[2].morale = 0;
    // Makes twelve members but still eleven starters, so this squad must not trigger the error
    // about too many players.
    mixed.push_back(bench);
    std::vector<Member> twelve = eleven;
    // A twelfth starter this time, not a bench player, which is what the line-up check has to
    // notice.
    twelve.push_back(full);
    // The line-up errors keep code 200 with cost 0, while an unknown resource or a configuration
    // without a cost gives 800. In the row with effectiveness 0.5 the divisor drops to 0.25 * 0.5
    // = 0.125, which doubles the cost from 5 to 10.
    const std::vector<Row> rows{
        {"all eleven at full energy", eleven, BoosterCardType::ENERGY, Cards(0.25, 1), 200, 0, {}},
        {"10 players in slots", std::vector<Member>(10, full), BoosterCardType::ENERGY, Cards(0.25, 1), 200, 0,
         {"Not enough players in start 11"}},
        {"a twelfth", twelve, BoosterCardType::ENERGY, Cards(0.25, 1), 200, 0, {"Too many players in start 11"}},
        {"the DEFAULT resource", mixed, BoosterCardType::DEFAULT, Cards(0.25, 1), 800, 0, {}},
        {"a base at 0", mixed, BoosterCardType::ENERGY, Cards(0, 1), 800, 0, {"Invalid config 0 1, team boost has no cost"}},
        {"an effectiveness at 0", mixed, BoosterCardType::ENERGY, Cards(0.25, 0), 800, 0,
         {"Invalid config 0.25 0, team boost has no cost"}},
        // Energy need 0.5 + 0.75 = 1.25 (the bench is not counted): ceil(1.25 / 0.25) = 5.
        {"a mixed squad's energy", mixed, BoosterCardType::ENERGY, Cards(0.25, 2), 200, 5, {}},
        // Against round(1.25 / 0.125) = 10.
        {"a mixed squad's energy, low effectiveness", mixed, BoosterCardType::ENERGY, Cards(0.25, 0.5), 200, 10, {}},
        // Morale need 1: ceil(1 / 0.25) = 4.
        {"a mixed squad's morale", mixed, BoosterCardType::MORALE, Cards(0.25, 2), 200, 4, {}},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Cleared for each row, or an error expected in one row would be found again in the next.
        LogCapture::Instance().Clear();
        const std::string team = Id("t" + std::to_string(index++));
        test_kit::player_data::ServeSquad(service, team, row.members);
        const auto [status, cost] =
            GetTeamBoostCost(CardConfigs(row.cards), team::data::TeamManager::Teams()->GetOrCreate(team), row.resource).Get();
        EXPECT_EQ(Code(status), row.code);
        EXPECT_EQ(cost, row.cost);
        std::vector<std::string> errors;  // the kit's squad records also log their validation
        for (const std::string& line : LogCapture::Instance().At(LogLevel::ERROR)) {
            // Keeps just the lines about the line-up and the boost, so the comparison with the
            // expected list stays exact in text, number and order.
            if (line.find("start 11") != std::string::npos || line.find("team boost") != std::string::npos) {
                errors.push_back(line);
            }
        }
        EXPECT_EQ(errors, row.errors);
    }
}

// Shows that one unreadable starter makes the whole cost unknown, and that the members are read
// strictly one after the other.
TEST_F(PlayerRulesExtensionsTest, AFailingMemberReadEndsTheTeamBoostWithItsStatus) {
    // Players expire at once, so each member is read again after the squad's bulk read.
    expirations.SetDefault(test_kit::cache::FakeDataExpirationSource::Success({{"PlayerData", 0.0}}));
    const std::string team = Id("t");
    test_kit::player_data::ServeSquad(service, team, std::vector<Member>(11));
    // Each player needs a route of his own, because the second read asks for him alone and not for
    // the whole squad.
    for (int i = 0; i < 11; ++i) {
        const std::string id = team + "-p" + std::to_string(i);
        // A member in the middle, so there are successful reads before him and members after him
        // whose reads must not happen.
        if (i == 3) {
            service.Route(test_kit::player_data::GetPlayerPath({id}), Reply{.status = 503});
        } else {
            service.Route(test_kit::player_data::GetPlayerPath({id}),
                          Answer(std::vector{test_kit::player_data::MemberRecord(id, team, Member{})}));
        }
    }
    const auto [status, cost] = GetTeamBoostCost(CardConfigs(Cards(0.25, 1)), team::data::TeamManager::Teams()->GetOrCreate(team),
                                                 BoosterCardType::ENERGY)
                                    .Get();
    EXPECT_EQ(Code(status), 503);
    EXPECT_EQ(cost, 0);
    // Had the reads been started together, the fourth path would have been called as well.
    EXPECT_EQ(Calls(test_kit::player_data::GetPlayerPath({team + "-p4"})), 0u) << "the members after it are not read";
}

// The signed-out half has to come first, since the identity set further down stays until the test
// is torn down.
TEST_F(PlayerRulesExtensionsTest, MyTeamBoostReadsTheSignedInTeamAndIsUnauthorizedSignedOut) {
    const auto [signedOut, none] = GetMyTeamBoostCost(CardConfigs(Cards(0.25, 1)), BoosterCardType::ENERGY).Get();
    EXPECT_EQ(signedOut.Code(), RequestStatusCode::HttpUnauthorized);
    EXPECT_EQ(none, 0);
    // Proves that the answer came without touching the service, not from a request that was
    // refused.
    EXPECT_EQ(service.RequestCount(), 0u);

    const std::string team = Id("mine");
    std::vector<Member> members(11);
    // A need of 0.25 against a card value of 0.25 gives a cost of exactly 1.
    members[0].energy = 0.75;
    test_kit::player_data::ServeSquad(service, team, members);
    callbacks::MyIdentifier::Set(team);
    const auto [status, cost] = GetMyTeamBoostCost(CardConfigs(Cards(0.25, 1)), BoosterCardType::ENERGY).Get();
    EXPECT_EQ(status, RequestStatus::SUCCESS);
    EXPECT_EQ(cost, 1);
}

// ---------------------------------------------------------------------------
// Signing an academy recruit.

class SignAcademyRecruitTest : public PlayerRulesExtensionsTest {
protected:
    // Runs after the base setup and signs the owner in, since signing for coins reads that user's
    // account.
    void SetUp() override {
        PlayerRulesExtensionsTest::SetUp();
        test_kit::player_data::AnswerSeasons(config, test_kit::player_data::DaySeasonsFromAnHourAgo());
        owner = Id("owner");
        callbacks::MyIdentifier::Set(owner);
    }

    // 100 coins at no analysed skill, 1.5 more for each (so 104.5 at 3).
    static ClubConfigs Config() {
        auto club = test_kit::player_data::ClubWithFacilityValues();
        auto curve = std::make_shared<::Config::ConfigSegmentedLinear>();
        curve->StartY = 100;
        auto segment = std::make_shared<::Config::ConfigLinearSegment>();
        // A rise of 15 over a width of 10 makes the slope of 1.5. With at most five skills in
        // these tests, the curve's single segment is enough.
        segment->DeltaX = 10;
        segment->DeltaY = 15;
        curve->Segments = std::make_shared<std::vector<std::shared_ptr<::Config::ConfigLinearSegment>>>(1, segment);
        club->AcademyFacility->CoinCostByAnalysedSkills = curve;
        return ClubConfigs(test_kit::player_data::ClubDocument(club));
    }

    void ServeCoins(std::int64_t coins) { test_kit::player_data::ServeCoins(service, owner, coins); }

    // A recruit with `analysed` of its five skills analysed, served at its read.
    std::shared_ptr<data::PlayerData> Recruit(int analysed, const std::string& name = "recruit") {
        // A recruit belongs to nobody yet, which lets a test see from the owner whether the signed
        // answer replaced the record.
        auto player = Player(name, std::nullopt);
        player->Skills = std::make_shared<std::vector<std::shared_ptr<P::Skill>>>();
        for (int i = 0; i < 5; ++i) {
            auto skill = std::make_shared<P::Skill>();
            // The first skills in the list are the analysed ones; for 3 these are the indexes 0, 1
            // and 2.
            skill->MaximumKnown = i < analysed;
            player->Skills->push_back(std::move(skill));
        }
        ServePlayers({player});
        // The record is served but not stored, so the entry starts out empty and the signing's own
        // read fetches it.
        return Entry(player);
    }
    // The signed player as the service answers, owned by `owner` and newer than the recruit.
    Reply Signed(const std::string& name = "recruit") {
        // The same name gives the same identifier as the recruit, so the answer belongs to the
        // same cache entry.
        auto player = Player(name, owner);
        player->Timestamp = ServerTime::UtcNow() + TimeSpan::FromSeconds(1);
        return Answer(std::vector{player});
    }

    std::string owner;
};

// Three analysed skills put the curve at 104.5. The two rows show that the price is cut to 104,
// not rounded up to 105, and that one coin too few stops the signing before the call.
TEST_F(SignAcademyRecruitTest, CoinsPayTheCurvesTruncatedValueAtTheAnalysedSkills) {
    struct Row {
        const char* name;
        std::int64_t coins;
        int code;
        // The shortfall the status should carry: 104 - 103 = 1. None means that the status must
        // not carry the value at all.
        std::optional<std::int64_t> missing;
        std::size_t sent;
    };
    const std::vector<Row> rows{
        {"104 coins are enough for 104.5", 104, 200, std::nullopt, 1},
        {"103 are not", 103, 703, 1, 0},
    };
    // A running total, because both rows use the same path and the service's count goes on from
    // row to row.
    std::size_t sent = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new owner for each row, so the coins cached for the previous one do not decide this
        // row.
        owner = Id(std::string("owner-") + std::to_string(row.coins));
        callbacks::MyIdentifier::Set(owner);
        ServeCoins(row.coins);
        service.Route(SIGN_PATH, Signed(owner));
        const auto recruit = Recruit(3, owner);
        const RequestStatus status = SignAcademyRecruit(recruit, Config(), owner, std::nullopt).Get();
        EXPECT_EQ(Code(status), row.code);
        std::int64_t missing = 0;
        // TryGetValue has to return false for the row that succeeds, so this checks the value's
        // absence as well as its presence.
        EXPECT_EQ(status.TryGetValue("currency_amount", missing), row.missing.has_value());
        if (row.missing) {
            EXPECT_EQ(missing, *row.missing);
        }
        // Adds the row's expected calls to the total and compares in one step; the second row adds
        // 0, so the count must stay at 1.
        EXPECT_EQ(Calls(SIGN_PATH), sent += row.sent);
        // The body is looked at only when this row sent one. Otherwise back() would give the body
        // of an earlier row.
        if (row.sent) {
            const std::string body = Bodies(SIGN_PATH).back();
            EXPECT_THAT(body, ::testing::HasSubstr("\"id\":\"" + owner + "\""));
            EXPECT_THAT(body, ::testing::HasSubstr("\"player\":\"" + Id(owner) + "\""));
        }
    }
}

// No coins are served, and the account path must stay untouched: the card is the payment, even
// though the recruit has analysed skills that would cost coins.
TEST_F(SignAcademyRecruitTest, ADraftCardSignsWithoutACoinCheck) {
    service.Route(DRAFT_CARD_PATH, Signed());
    const auto recruit = Recruit(3);
    EXPECT_EQ(SignAcademyRecruit(recruit, Config(), owner, "card-1").Get(), RequestStatus::SUCCESS);
    EXPECT_EQ(Calls(test_kit::player_data::GET_GAME_ACCOUNT_PATH + owner), 0u);
    // The card goes through the inventory route instead of the signing route, never through both.
    EXPECT_EQ(Calls(SIGN_PATH), 0u);
    const auto bodies = Bodies(DRAFT_CARD_PATH);
    ASSERT_EQ(bodies.size(), 1u);
    // The card is the request's identifier; the owner and the recruit travel in fields of their
    // own.
    EXPECT_THAT(bodies.front(), ::testing::HasSubstr("\"id\":\"card-1\""));
    EXPECT_THAT(bodies.front(), ::testing::HasSubstr("\"userid\":\"" + owner + "\""));
    EXPECT_THAT(bodies.front(), ::testing::HasSubstr("\"playerid\":\"" + Id("recruit") + "\""));
}

// A failed signing leaves the cache without the player and raises no skill check.
TEST_F(SignAcademyRecruitTest, AFailedCallClearsThePlayersRecord) {
    service.Route(DRAFT_CARD_PATH, Reply{.status = 503});
    const auto recruit = Recruit(0);
    test_kit::client_data::EventCounter skillUps(events::SubscribableEventManager::OnCheckTeamSkillUp());
    EXPECT_EQ(Code(SignAcademyRecruit(recruit, Config(), owner, "card-1").Get()), 503);
    // Looks into the cache without fetching; a normal read would bring the record back and hide
    // that it was cleared.
    std::shared_ptr<PlayerResponse> kept;
    EXPECT_FALSE(recruit->TryGetCachedResponse(kept)) << "the next read fetches the player again";
    // The event is queued when raised, so the queue has to be run before a count of 0 proves
    // anything.
    events::SubscribableEventManager::TriggerQueuedEvents();
    EXPECT_EQ(skillUps.Count(), 0);
}

// Follows one signing for coins through its three effects: the stored answer, the cleared squad
// and the event.
TEST_F(SignAcademyRecruitTest, ASuccessStoresTheAnswerClearsTheCachedSquadAndRaisesTheSkillCheckOnce) {
    ServeCoins(1000);
    service.Route(SIGN_PATH, Signed());
    test_kit::player_data::ServeSquad(service, owner, std::vector<Member>(2));
    const auto squad = team::data::TeamManager::Teams()->GetOrCreate(owner)->Players();
    // Reads the squad beforehand, which makes the team known to the cache. Without that there
    // would be nothing to clear, and the call count below would stay at 1.
    ASSERT_TRUE(squad->GetItemsAsync(true, false).Get().first.IsSuccess());
    const auto recruit = Recruit(1);
    test_kit::client_data::EventCounter skillUps(events::SubscribableEventManager::OnCheckTeamSkillUp());

    // The empty string must act like no card. Only the signing route is set up, and 1 analysed
    // skill costs 101 of the 1000 coins.
    EXPECT_EQ(SignAcademyRecruit(recruit, Config(), owner, std::string()).Get(), RequestStatus::SUCCESS);
    std::shared_ptr<PlayerResponse> stored;
    ASSERT_TRUE(recruit->TryGetCachedResponse(stored));
    // The recruit had no owner, so this value can only come from the signing's answer.
    EXPECT_EQ(stored->Owner, owner);
    ASSERT_TRUE(squad->GetItemsAsync(true, false).Get().first.IsSuccess());
    // One call from the read before the signing and one from the read after it.
    EXPECT_EQ(Calls(test_kit::player_data::GetPlayerByOwnerPath(owner)), 2u) << "the squad is fetched anew";
    events::SubscribableEventManager::TriggerQueuedEvents();
    EXPECT_EQ(skillUps.Count(), 1);
}

// Holds the answer back, clears the caches while the call is under way, and then lets it arrive
// late.
TEST_F(SignAcademyRecruitTest, AnUncachedOwnerTeamIsNotMadeAndAnAnswerAfterALogoutIsNotStored) {
    Reply held = Signed();
    held.hold = true;
    service.Route(DRAFT_CARD_PATH, held);
    const auto recruit = Recruit(0);
    // Reads the record beforehand, so the signing takes it from the cache and the one request in
    // flight is the signing call itself.
    ASSERT_TRUE(recruit->HasResponseAsync().Get().IsSuccess());

    const auto signing = SignAcademyRecruit(recruit, Config(), owner, "card-1");
    // The clear must come after the call has gone out. Waiting here fixes that order, and it works
    // because the task runs up to the held request without Get.
    ASSERT_TRUE(service.WaitForInFlight(1));
    CacheManager::ClearAllCaches();
    service.Release();

    EXPECT_EQ(signing.Get(), RequestStatus::SUCCESS) << "the caller still gets the call's status";
    std::shared_ptr<PlayerResponse> kept;
    EXPECT_FALSE(recruit->TryGetCachedResponse(kept)) << "cleared by the logout and not stored again";
    std::shared_ptr<team::data::TeamData> team;
    // The team was never cached, and storing the answer must not have created an entry for it.
    EXPECT_FALSE(team::data::TeamManager::Teams()->TryGet(owner, team));
}

// ---------------------------------------------------------------------------
// Home tickets.

class HomescreenTicketsTest : public PlayerRulesExtensionsTest {
protected:
    // Thresholds: energy 0.3, morale 0.4. The document's four analysis steps
    // know five skills each; "strike" suits the centre midfield, "boost" the
    // centre back.
    TicketConfigs Config() const {
        auto document = test_kit::player_data::ContainerPlayerConfig();
        // A reference into the document just built, so the positions set below end up in the
        // configuration that is returned.
        auto& definitions = *document->SpecialAbility->Definitions;
        using Position = ::Enum::Services::Player::PlayingPosition;
        definitions.MatchAbilities->front()->Positions =
            std::make_shared<std::vector<Position>>(1, Position::CENTER_MIDFIELDER);
        definitions.SkillBonusAbilities->front()->Positions = std::make_shared<std::vector<Position>>(1, Position::CENTER_BACK);
        auto tickets = std::make_shared<::Config::TicketConfig>();
        tickets->TypeSpecific = std::make_shared<::Config::TicketTypeSpecificeValues>();
        tickets->TypeSpecific->PlayerLowEnergyThreshold = 0.3;
        tickets->TypeSpecific->PlayerLowMoraleThreshold = 0.4;
        return TicketConfigs(std::shared_ptr<const ::Config::PlayerConfig>(document),
                             std::shared_ptr<const ::Config::TicketConfig>(tickets));
    }

    // A player of full energy and morale averaging 60 in the centre midfield
    // only, nothing analysed, stored with `shape` applied.
    std::shared_ptr<data::PlayerData> Stored(const std::function<void(PlayerResponse&)>& shape = {}) {
        // One fixed id for all the players of these tests, which is why tests that store more than
        // one clear the caches in between.
        auto player = Player("p", Id("t"), 1);
        player->Morale = 1;
        std::array<double, 10> averages{};
        // Index 3 is the centre midfield. The other positions average 0, so the player is good at
        // that one alone.
        averages[3] = 60;
        test_kit::player_data::GiveSkills(*player, averages);
        // An analysis record without progress reads as not started, which would give a
        // recommendation unless a test changes it.
        player->Analysis = std::make_shared<P::AnalysisData>();
        // Runs last, so a test can override any default set above.
        if (shape) shape(*player);
        ServePlayers({player});
        return data::PlayerManager::Players()->AddOrRefreshData(player);
    }
    // Every analysis step done (with the ability slots drawn), so no analysis ticket.
    static void AllAnalysed(PlayerResponse& player) {
        // Relies on the skills being there already, which Stored sees to before it applies a
        // shape.
        for (const auto& skill : *player.Skills) skill->MaximumKnown = true;
        // The list is present but empty. Tests about ability slots replace it after calling this.
        player.SpecialAbilities = std::make_shared<std::vector<std::shared_ptr<P::SpecialAbilityData>>>();
    }

    // Get also passes on an exception raised in the coroutine, which the test for missing ticket
    // values relies on.
    RequestStatus Add(const std::shared_ptr<data::PlayerData>& player) {
        return AddHomescreenTickets(player, Config(), target).Get();
    }
    // Covers the tickets added directly. Proposals for energy, morale, analysis and ability cards
    // are recorded in separate lists of the target.
    std::vector<std::string> Added() const {
        std::vector<std::string> added;
        for (const Ticket& ticket : target->added) added.push_back(ticket.Serialize());
        return added;
    }
    std::string PlayerId() const { return Id("p"); }

    std::shared_ptr<test_kit::player_data::RecordingTicketTarget> target =
        std::make_shared<test_kit::player_data::RecordingTicketTarget>();
};

// Separates the two conditions of the reminder: the time left and the type of the contract.
TEST_F(HomescreenTicketsTest, AContractEndingWithinTheReminderIsOfferedUnlessItsTypeRunsOnItsOwn) {
    struct Row {
        const char* name;
        ContractType type;
        TimeSpan left;
        bool offered;
    };
    // LOAN, JUNIOR and PERPETUAL end within the 24 hours as well, so their type alone keeps the
    // ticket away.
    const std::vector<Row> rows{
        {"PAID within the reminder", ContractType::PAID, TimeSpan::FromHours(10), true},
        {"TRIAL within the reminder", ContractType::TRIAL, TimeSpan::FromHours(10), true},
        {"PAID beyond the reminder", ContractType::PAID, TimeSpan::FromHours(30), false},
        {"LOAN ending tomorrow", ContractType::LOAN, TimeSpan::FromDays(1) - TimeSpan::FromHours(1), false},
        {"JUNIOR", ContractType::JUNIOR, TimeSpan::FromHours(10), false},
        {"PERPETUAL", ContractType::PERPETUAL, TimeSpan::FromHours(10), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh recorder for each row, so the tickets of earlier rows do not count.
        target = std::make_shared<test_kit::player_data::RecordingTicketTarget>();
        target->Script(TicketType::PLAYER_CONTRACT_ENDING, 24);
        const auto player = Stored([&row](PlayerResponse& p) {
            // Finishes the analysis, so the contract is the one possible source of a ticket.
            AllAnalysed(p);
            p.Contract = Contract(row.type, ServerTime::UtcNow() + row.left);
            // Two earlier contracts, which must appear as the 2 in the expected ticket.
            p.ContractHistory = std::make_shared<std::vector<std::shared_ptr<P::PlayerContract>>>(
                2, Contract(ContractType::JUNIOR, DateTime()));
        });
        EXPECT_EQ(Add(player), RequestStatus::SUCCESS);
        if (row.offered) {
            EXPECT_THAT(Added(), ElementsAre(Ticket::PlayerContractEnding(PlayerId(), 2).Serialize()));
        } else {
            EXPECT_THAT(Added(), IsEmpty());
        }
        // The next row stores another contract under the same player id and must not meet this one
        // in the cache.
        CacheManager::ClearAllCaches();
    }
}

// Checks that the start time comes from the first injury in the list, neither from another kind of
// effect nor from a later injury.
TEST_F(HomescreenTicketsTest, AnInjuryGivesItsFirstEffectsStart) {
    const DateTime first = ServerTime::UtcNow() - TimeSpan::FromHours(5);
    const auto player = Stored([first](PlayerResponse& p) {
        AllAnalysed(p);
        // HOT stands first and starts earliest, so taking the first entry or the earliest start
        // without looking at the type would fail.
        for (const auto& [type, start] : std::vector<std::pair<::Enum::Services::Player::PlayerStatusEffect, DateTime>>{
                 {::Enum::Services::Player::PlayerStatusEffect::HOT, first - TimeSpan::FromHours(1)},
                 {::Enum::Services::Player::PlayerStatusEffect::INJURED, first},
                 {::Enum::Services::Player::PlayerStatusEffect::INJURED, first + TimeSpan::FromHours(1)}}) {
            auto effect = std::make_shared<P::StatusEffectData>();
            effect->Type = type;
            effect->StartTime = start;
            p.StatusEffects->push_back(effect);
        }
    });
    EXPECT_EQ(Add(player), RequestStatus::SUCCESS);
    EXPECT_THAT(Added(), ElementsAre(Ticket::PlayerInjured(PlayerId(), first).Serialize()));
}

// The first half lies below both thresholds as stored, the second exactly on them.
TEST_F(HomescreenTicketsTest, TheStoredEnergyAndMoraleCountNotTheRegeneratedOnes) {
    const auto player = Stored([](PlayerResponse& p) {
        AllAnalysed(p);
        // Below the threshold of 0.3 as stored, but full again after the day that passes next. A
        // rule based on regenerated energy would propose nothing.
        p.Energy = 0.2;
        p.Morale = 0.35;
    });
    // A day regenerates the full energy (EnergyRegenPerDay is 1 in the document).
    clock.Advance(TimeSpan::FromDays(1));
    EXPECT_EQ(Add(player), RequestStatus::SUCCESS);
    ASSERT_EQ(target->lowEnergy.size(), 1u);
    EXPECT_DOUBLE_EQ(target->lowEnergy.front().value, 0.2);
    // The recorder calls the factory it was given, so this also checks that the factory carries
    // the right player id.
    EXPECT_EQ(target->lowEnergy.front().ticket, Ticket::PlayerLowEnergy(PlayerId()));
    ASSERT_EQ(target->lowMorale.size(), 1u);
    EXPECT_DOUBLE_EQ(target->lowMorale.front().value, 0.35);
    EXPECT_EQ(target->lowMorale.front().ticket, Ticket::PlayerLowMorale(PlayerId()));

    // At the thresholds nothing is proposed.
    target = std::make_shared<test_kit::player_data::RecordingTicketTarget>();
    // The second player has the same id, so the first record has to leave the cache.
    CacheManager::ClearAllCaches();
    const auto fine = Stored([](PlayerResponse& p) {
        AllAnalysed(p);
        // Equal to the threshold, and the comparison is strict, so 0.3 is not low.
        p.Energy = 0.3;
        p.Morale = 0.4;
    });
    EXPECT_EQ(Add(fine), RequestStatus::SUCCESS);
    EXPECT_THAT(target->lowEnergy, IsEmpty());
    EXPECT_THAT(target->lowMorale, IsEmpty());
}

// Leads the record into each of the four analysis states, with the running one tried on both sides
// of the reminder.
TEST_F(HomescreenTicketsTest, EachAnalysisStateGivesItsTicketOrNone) {
    struct Row {
        const char* name;
        // Positive means still running, negative means already over, and no value leaves the
        // record without progress.
        std::optional<TimeSpan> endFromNow;  // none: no progress
        bool allAnalysed;
        std::vector<std::string> added;
        bool recommended;
    };
    const std::vector<Row> rows{
        {"not started", std::nullopt, false, {}, true},
        {"in progress within the reminder", TimeSpan::FromHours(1), false,
         {Ticket::InProgressPlayerAnalysis(PlayerId()).Serialize()}, false},
        {"in progress beyond the reminder", TimeSpan::FromHours(3), false, {}, false},
        {"claimable", -TimeSpan::FromHours(1), false, {Ticket::FinishedPlayerAnalysis(PlayerId()).Serialize()}, false},
        {"claimed", std::nullopt, true, {}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        target = std::make_shared<test_kit::player_data::RecordingTicketTarget>();
        // A reminder of 2 hours, so an analysis with 1 hour left gives a ticket and one with 3
        // hours left does not.
        target->Script(TicketType::IN_PROGRESS_PLAYER_ANALYSIS, 2);
        const auto player = Stored([&row](PlayerResponse& p) {
            if (row.allAnalysed) AllAnalysed(p);
            if (row.endFromNow) {
                p.Analysis->Progress = std::make_shared<P::AnalysisProgressData>();
                p.Analysis->Progress->TargetStage = 1;
                // For the claimable row this lies an hour in the past, which turns the same record
                // from running into finished.
                p.Analysis->Progress->End = ServerTime::UtcNow() + *row.endFromNow;
            }
        });
        EXPECT_EQ(Add(player), RequestStatus::SUCCESS);
        EXPECT_EQ(Added(), row.added);
        if (row.recommended) {
            ASSERT_EQ(target->recommendAnalysis.size(), 1u);
            // The value handed over is the current step, which is 0 while nothing has been
            // analysed.
            EXPECT_EQ(target->recommendAnalysis.front().value, 0);
            EXPECT_EQ(target->recommendAnalysis.front().ticket, Ticket::RecommendStartAnalysis(PlayerId()));
        } else {
            // Checked for the other states too, so a recommendation cannot slip in next to the
            // expected ticket.
            EXPECT_THAT(target->recommendAnalysis, IsEmpty());
        }
        CacheManager::ClearAllCaches();
    }
}

// The target has no scripted values here, so whichever check asks for them first raises.
TEST_F(HomescreenTicketsTest, MissingTicketValuesFailWhenTheirCheckIsReached) {
    const auto contract = Stored([](PlayerResponse& p) {
        AllAnalysed(p);
        p.Contract = Contract(ContractType::PAID, ServerTime::UtcNow() + TimeSpan::FromHours(10));
    });
    // The contract is PAID and passes the type check, so the rule goes on to ask the target for
    // its values.
    EXPECT_THROW(Add(contract), platform::errors::InvalidOperationError);
    CacheManager::ClearAllCaches();

    // A LOAN contract never reaches the check.
    const auto loan = Stored([](PlayerResponse& p) {
        AllAnalysed(p);
        p.Contract = Contract(ContractType::LOAN, ServerTime::UtcNow() + TimeSpan::FromHours(10));
    });
    // The type check comes first in the condition and cuts it short, so the same missing values do
    // no harm.
    EXPECT_EQ(Add(loan), RequestStatus::SUCCESS);
}

// Both kinds of slot appear more than once, to show that each gives one ticket or proposal at most
// and that the list's order decides which.
TEST_F(HomescreenTicketsTest, OneClaimableSlotTicketAndTheFirstEmptyClaimedSlotsCard) {
    using Type = ::Enum::Services::Player::SpecialAbilityType;
    // The skill is 60: the slot at index 1 asks 70 and is out of reach, index 2 asks exactly 60
    // and wins, and index 4 asks 40 but comes too late.
    const auto player = Stored([](PlayerResponse& p) {
        AllAnalysed(p);
        p.SpecialAbilities = std::make_shared<std::vector<std::shared_ptr<P::SpecialAbilityData>>>(
            std::vector<std::shared_ptr<P::SpecialAbilityData>>{
                test_kit::player_data::ClaimedSlot(Type::MATCH_ABILITY, "strike", 0),
                test_kit::player_data::UnclaimedSlot(70),  // out of reach
                test_kit::player_data::UnclaimedSlot(60),
                test_kit::player_data::ClaimedSlot(Type::EMPTY_SLOT, "", 0),
                test_kit::player_data::UnclaimedSlot(40),
                test_kit::player_data::ClaimedSlot(Type::EMPTY_SLOT, "", 0),
            });
    });
    EXPECT_EQ(Add(player), RequestStatus::SUCCESS);
    EXPECT_THAT(Added(), ElementsAre(Ticket::ClaimableSpecialAbility(PlayerId(), 2).Serialize()));

    // Two claimed slots are empty, at indexes 3 and 5, but only the first leads to a proposal.
    ASSERT_EQ(target->assignments.size(), 1u);
    const auto& assignment = target->assignments.front();
    EXPECT_FLOAT_EQ(assignment.skill, 60);
    EXPECT_EQ(assignment.ticket("strike"), Ticket::RecommendAssignSpecialAbilityCard(PlayerId(), "strike"));
    // Builds the kind of ability the target would pass to the wish when it goes through the cards.
    const auto ability = [](Type type, std::string id) {
        auto made = std::make_shared<P::SpecialAbility>();
        made->Type = type;
        made->Identifier = std::move(id);
        return std::shared_ptr<const P::SpecialAbility>(made);
    };
    // The wish is called after the ticket task has ended, which works because it shares ownership
    // of what it reads.
    EXPECT_TRUE(assignment.wish(ability(Type::MATCH_ABILITY, "strike"))) << "suits a GOOD position";
    EXPECT_FALSE(assignment.wish(ability(Type::SKILL_BONUS, "boost"))) << "suits only a position he is bad at";
    // An identifier without a definition is refused, not treated as suiting every position.
    EXPECT_FALSE(assignment.wish(ability(Type::MATCH_ABILITY, "unknown")));
}

TEST_F(HomescreenTicketsTest, AFailingCardLoadIsReturned) {
    // The recorder answers the card proposal with this status, standing in for a target that
    // cannot load the cards.
    target->assignStatus = RequestStatus(static_cast<RequestStatusCode>(503));
    const auto player = Stored([](PlayerResponse& p) {
        AllAnalysed(p);
        p.SpecialAbilities = std::make_shared<std::vector<std::shared_ptr<P::SpecialAbilityData>>>(
            1, test_kit::player_data::ClaimedSlot(::Enum::Services::Player::SpecialAbilityType::EMPTY_SLOT, "", 0));
    });
    EXPECT_EQ(Code(Add(player)), 503);
}

// Runs three rules on a player whose record cannot be read; each must pass on the 503 before doing
// anything else.
TEST_F(PlayerRulesExtensionsTest, AFailingPlayerReadAnswersItsStatusEverywhere) {
    const std::string id = Id("gone");
    service.Route(test_kit::player_data::GetPlayerPath({id}), Reply{.status = 503});
    const auto player = data::PlayerManager::Players()->GetOrCreate(id);
    auto target = std::make_shared<test_kit::player_data::RecordingTicketTarget>();
    auto tickets = std::make_shared<::Config::TicketConfig>();
    // The ticket and team configurations have to be present: the rules check them before the read
    // and would otherwise raise instead of answering a status.
    tickets->TypeSpecific = std::make_shared<::Config::TicketTypeSpecificeValues>();
    auto teamConfig = std::make_shared<::Config::TeamConfig>();
    teamConfig->PlayersPerTeam = std::make_shared<::Config::ConfigMinMaxUInt>();
    EXPECT_EQ(Code(AddHomescreenTickets(player, TicketConfigs(test_kit::player_data::ContainerPlayerConfig(), tickets),
                                        target)
                       .Get()),
              503);
    // The failed read ends the rule before its first check, so no ticket has been added.
    EXPECT_THAT(target->added, IsEmpty());
    // The account configuration may be null because the listing rule does not read it. The team id
    // plays no part either, as the read fails before owners are compared.
    EXPECT_EQ(Code(CanListPlayer(player, ListingConfigs(nullptr, test_kit::player_data::ClubDocument(), teamConfig),
                                 "t")
                       .Get()
                       .first),
              503);
    EXPECT_EQ(Code(SignAcademyRecruit(player, ClubConfigs(test_kit::player_data::ClubDocument()), "t", "card").Get()), 503);
    // The card would be spent by this call, so it must not go out for a player who could not be
    // read.
    EXPECT_EQ(Calls(DRAFT_CARD_PATH), 0u);
}

}  // namespace
}  // namespace client_data::player::extensions::test
