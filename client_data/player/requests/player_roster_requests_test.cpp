// The roster, renewals, the match refill, conversions and the readers of the
// player requests end to end, on the headless loop against the loopback
// player service and the configuration double.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client_data/player/requests/player_requests_fixture.h"

namespace client_data::player::requests::test {
namespace {

// ---------------------------------------------------------------------------
// The squad of a team

TEST_F(PlayerRequestsTest, RosterFollowsTheOwnedListAndCombinesTheStatuses) {
    const std::string team = Id("team");
    // The values 40, 90, 70 neither rise nor fall, so a roster sorted by them in either direction
    // would fail the order check below.
    test_kit::player_data::ServeSquad(service, team, {Full(40), Full(90), Full(70)});
    const auto [status, players] = Ask<std::vector<R::PlayerDataContainer>>(
        "RequestGetAllPlayersInTeam", [&](auto c) { R::RequestGetAllPlayersInTeam(team, c); });
    EXPECT_EQ(Code(status), 200);
    EXPECT_EQ(Guids(players), (std::vector<std::string>{team + "-p0", team + "-p1", team + "-p2"}));

    // Conversions finishing out of order: the first member's loan answers last.
    const std::string late = Id("late");
    std::vector<test_kit::player_data::Member> members;
    for (int i = 0; i < 3; ++i) {
        const std::string loanId = late + "-loan" + std::to_string(i);
        // loanId is captured by copy because the shape is applied later, in ServeSquad, when this
        // pass of the loop is over.
        members.push_back(Full(50, [loanId](PlayerResponse& p) {
            p.Contract = std::make_shared<::Message::Services::Player::PlayerContract>();
            p.Contract->TransferLoan = loanId;
        }));
        // Each loan names the player at the same index, which lets the check at the end tell
        // whether loans and players were mixed up.
        auto loan = test_kit::player_data::Loan(loanId, late, late + "-p" + std::to_string(i));
        loan->Timestamp = network::core::time::ServerTime::UtcNow();
        Reply reply = test_kit::player_data::Answer(std::vector{loan});
        // The first loan waits 300 ms and the others do not, so the conversion of p0 finishes
        // last. A roster filled in order of completion would put p0 at the end.
        reply.delay = std::chrono::milliseconds(i == 0 ? 300 : 0);
        service.Route(test_kit::player_data::GetPlayerLoanPath({loanId}), reply);
    }
    // The loan routes are in place before the squad is asked for, since converting a member reads
    // his loan.
    test_kit::player_data::ServeSquad(service, late, members);
    const auto [lateStatus, latePlayers] = Ask<std::vector<R::PlayerDataContainer>>(
        "RequestGetAllPlayersInTeam", [&](auto c) { R::RequestGetAllPlayersInTeam(late, c); });
    EXPECT_EQ(Code(lateStatus), 200);
    EXPECT_EQ(Guids(latePlayers), (std::vector<std::string>{late + "-p0", late + "-p1", late + "-p2"}));
    for (int i = 0; i < 3; ++i) {
        // One read per loan, so no conversion fetches the loan of another member or repeats its
        // own.
        EXPECT_EQ(Calls(test_kit::player_data::GetPlayerLoanPath({late + "-loan" + std::to_string(i)})), 1u);
        // An ASSERT, because the next line indexes the list and a short answer must stop the test
        // first.
        ASSERT_EQ(latePlayers.size(), 3u);
        EXPECT_EQ(latePlayers[static_cast<std::size_t>(i)].LoanGUID(), late + "-loan" + std::to_string(i));
    }

    // No players: success, an empty array, no bulk read.
    const std::string empty = Id("empty");
    test_kit::player_data::ServeSquad(service, empty, {});
    // Taken after the routes are set and just before the request, so the difference counts this
    // request's traffic alone.
    const std::size_t before = service.RequestCount();
    const auto [none, noPlayers] = Ask<std::vector<R::PlayerDataContainer>>(
        "RequestGetAllPlayersInTeam", [&](auto c) { R::RequestGetAllPlayersInTeam(empty, c); });
    EXPECT_EQ(Code(none), 200);
    EXPECT_TRUE(noPlayers.empty());
    EXPECT_EQ(service.RequestCount() - before, 1u) << "the owner's list alone";

    // A team whose list fails: the list's status.
    const std::string gone = Id("gone");
    service.Route(test_kit::player_data::GetPlayerByOwnerPath(gone), Reply{.status = 503});
    const auto [failed, nobody] = Ask<std::vector<R::PlayerDataContainer>>(
        "RequestGetAllPlayersInTeam", [&](auto c) { R::RequestGetAllPlayersInTeam(gone, c); });
    // The 503 of the list is passed on unchanged, and the caller still receives an array, though
    // an empty one.
    EXPECT_EQ(Code(failed), 503);
    EXPECT_TRUE(nobody.empty());

    // Statistics of the same squad: in order, combined statuses.
    const auto [stats, records] = Ask<std::vector<R::PlayerStatDataContainer>>(
        "RequestGetStatsAllPlayersInTeam", [&](auto c) { R::RequestGetStatsAllPlayersInTeam(team, R::PlayerStatType::LIFETIME, c); });
    // The three members are the squad served at the top of the test.
    EXPECT_EQ(Code(stats), 200);
    EXPECT_EQ(records.size(), 3u);
    const auto [statsGone, noRecords] = Ask<std::vector<R::PlayerStatDataContainer>>(
        "RequestGetStatsAllPlayersInTeam", [&](auto c) { R::RequestGetStatsAllPlayersInTeam(gone, R::PlayerStatType::LIFETIME, c); });
    // The statistics build on the same owner list, so its failure reaches them in the same way as
    // it reached the roster.
    EXPECT_EQ(Code(statsGone), 503);
    EXPECT_TRUE(noRecords.empty());

    // Members that must be fetched again, whose bulk read fails: the group
    // gives no list, the callback its failing status and an empty array.
    for (int i = 0; i < 3; ++i) {
        std::shared_ptr<data::PlayerData> member;
        // TryGet only looks the record up and creates none, so it also proves that the earlier
        // roster left a record for each member.
        ASSERT_TRUE(data::PlayerManager::Players()->TryGet(team + "-p" + std::to_string(i), member));
        // The team's list stays valid while its members lose their data. The next roster therefore
        // gets past the list and fails in the read of the members.
        member->ClearCache();
    }
    // The path names all three ids in list order, because the group asks for its stale members in
    // one call.
    service.Route(test_kit::player_data::GetPlayerPath({team + "-p0", team + "-p1", team + "-p2"}), Reply{.status = 503});
    const auto [bulkFailed, noMembers] = Ask<std::vector<R::PlayerDataContainer>>(
        "RequestGetAllPlayersInTeam", [&](auto c) { R::RequestGetAllPlayersInTeam(team, c); });
    EXPECT_EQ(Code(bulkFailed), 503);
    EXPECT_TRUE(noMembers.empty());
    // One read for the whole group: no read per member and no retry after the 503.
    EXPECT_EQ(PlayerReads({team + "-p0", team + "-p1", team + "-p2"}), 1u);

    // A null id faults in the body.
    const auto [null, nothing] = Ask<std::vector<R::PlayerDataContainer>>(
        "RequestGetAllPlayersInTeam", [&](auto c) { R::RequestGetAllPlayersInTeam(std::nullopt, c); });
    // The fault is turned into a callback with 800; it does not escape to the caller of the
    // request.
    EXPECT_EQ(Code(null), 800);

}

TEST_F(PlayerRequestsTest, OwnTeamFormsNeedASignedInUser) {
    // Without a user the answer comes under the common tag "My" and not under the name of the
    // request, for all four own-team forms.
    const auto [players, none] = Ask<std::vector<R::PlayerDataContainer>>(
        "My", [](auto c) { R::RequestGetAllPlayersInMyTeam(c); });
    EXPECT_EQ(Code(players), 401);
    const auto [loans, noLoans] =
        Ask<std::vector<R::PlayerDataContainer>>("My", [](auto c) { R::RequestGetAllPlayersOnLoanFromMyTeam(c); });
    EXPECT_EQ(Code(loans), 401);
    const auto [claimable, noIds] =
        Ask<std::vector<std::string>>("My", [](auto c) { R::RequestGetAllPlayersWithClaimableSpecialAbilityInMyTeam(c); });
    EXPECT_EQ(Code(claimable), 401);
    const auto [stats, noStats] = Ask<std::vector<R::PlayerStatDataContainer>>(
        "My", [](auto c) { R::RequestGetStatsAllPlayersInMyTeam(R::PlayerStatType::LIFETIME, c); });
    EXPECT_EQ(Code(stats), 401);
    // The total is compared with zero, which works because nothing in this test has reached the
    // service so far. The refusals are decided before any request is sent.
    EXPECT_EQ(service.RequestCount(), 0u);

    // Signed in: the user's own team.
    const std::string me = Id("me");
    test_kit::player_data::ServeSquad(service, me, {Full()});
    // Has to precede the request, which takes its team from the signed-in identifier.
    callbacks::MyIdentifier::Set(me);
    // With a user present the own-team form hands over to the team request, so the answer carries
    // that request's tag instead of "My".
    const auto [mine, squad] = Ask<std::vector<R::PlayerDataContainer>>(
        "RequestGetAllPlayersInTeam", [](auto c) { R::RequestGetAllPlayersInMyTeam(c); });
    EXPECT_EQ(Code(mine), 200);
    EXPECT_EQ(Guids(squad), std::vector<std::string>{me + "-p0"});
}

TEST_F(PlayerRequestsTest, LoansCountOnlySignedOnesWithAPlayer) {
    using State = ::Enum::Services::Club::TransferLoanState;
    const std::string team = Id("lender");
    const std::string lent = Id("lent");
    // Builds a loan lent out by the team. The player is optional and the state is given, because
    // these two fields decide whether a loan counts.
    const auto loan = [&](const std::string& id, std::optional<std::string> player, State state) {
        auto made = test_kit::player_data::Loan(Id(id), team, std::move(player), state);
        made->Timestamp = network::core::time::ServerTime::UtcNow();
        return made;
    };
    // Of six loans two qualify. OPEN, EXPIRED and ENDED fail on their state, and "noplayer" is
    // signed but has an empty player id. Both qualifying loans name the same player.
    const std::vector loans = {loan("open", Id("a"), State::OPEN),         loan("signed1", lent, State::SIGNED),
                               loan("expired", Id("b"), State::EXPIRED),   loan("ended", Id("c"), State::ENDED),
                               loan("noplayer", std::string(), State::SIGNED), loan("signed2", lent, State::SIGNED)};
    // The owner's list gives all six loans. The second read asks for indices 0, 1, 4 and 5,
    // leaving out the expired and the ended one. The open loan is still among them, so it is
    // dropped later by its state and not by this read.
    service.Route(test_kit::player_data::GetPlayerLoanByOwnerPath(team), test_kit::player_data::Answer(loans));
    // The group reads its live loans again in one call.
    service.Route(test_kit::player_data::GetPlayerLoanPath({Id("open"), Id("signed1"), Id("noplayer"), Id("signed2")}),
                  test_kit::player_data::Answer(std::vector{loans[0], loans[1], loans[4], loans[5]}));
    // Only the lent player is served; the players of the loans that do not count are never needed.
    Served(lent);
    const auto [status, players] = Ask<std::vector<R::PlayerDataContainer>>(
        "RequestGetAllPlayersOnLoanFromTeam", [&](auto c) { R::RequestGetAllPlayersOnLoanFromTeam(team, c); });
    EXPECT_EQ(Code(status), 200);
    // One entry per signed loan, not one per player: the same player appears twice and is not
    // merged.
    ASSERT_EQ(Guids(players), (std::vector<std::string>{lent, lent}));
    // Both entries have to be filled completely; the second must not be an empty container because
    // the player was already in hand.
    EXPECT_EQ(players[0].FirstName(), players[1].FirstName());
    EXPECT_EQ(players[0].AverageSkill().UnconvertedSkillAverage(), players[1].AverageSkill().UnconvertedSkillAverage());
}

TEST_F(PlayerRequestsTest, ClaimableAbilitiesPassTheTeamSearchOn) {
    const std::string team = Id("team");
    // Returns a shape that gives the player one unclaimed ability slot. The required value is
    // copied into the inner lambda, since the parameter ends with the outer call.
    const auto slot = [](std::uint32_t required) {
        return [required](PlayerResponse& p) {
            p.SpecialAbilities = std::make_shared<std::vector<std::shared_ptr<::Message::Services::Player::SpecialAbilityData>>>(
                1, test_kit::player_data::UnclaimedSlot(required));
        };
    };
    // Both players stand at 50. The first slot asks for 60, which he does not reach; the second
    // asks for 40, which he does, so only p1 is claimable.
    test_kit::player_data::ServeSquad(service, team,
                                      {Full(50, slot(60)), Full(50, slot(40))});
    const auto [status, ids] = Ask<std::vector<std::string>>(
        "RequestGetAllPlayersWithClaimableSpecialAbilityInTeam",
        [&](auto c) { R::RequestGetAllPlayersWithClaimableSpecialAbilityInTeam(team, c); });
    EXPECT_EQ(Code(status), 200);
    EXPECT_EQ(ids, std::vector<std::string>{team + "-p1"});
}

// ---------------------------------------------------------------------------
// Contract, match allowance, conversion

TEST_F(PlayerRequestsTest, RenewalChecksTheLengthAndTheCashBeforeItCalls) {
    const std::string renewPath = "/api/player/renewplayercontract";
    // A reference into playerConfig, so the edits below change the document itself;
    // ServePlayerConfig then makes the requests use it.
    auto& options = *playerConfig->Contract->RenewContractDurations;
    options[0]->ContractCostModifier = 0.25;  // one season, a day
    auto ten = std::make_shared<::Config::PlayerContractSeasonValues>();
    // Ten seasons of one day: a salary of 100 gives 1000, the modifier of 0.5 adds 500, and the
    // price is 1500.
    ten->DurationSeasons = 10;
    ten->ContractCostModifier = 0.5;
    options.push_back(ten);
    ServePlayerConfig();

    struct Row {
        const char* name;
        std::int32_t salary;
        std::uint32_t seasons;
        std::int64_t cash;
        int code;
        // The shortfall that the status carries under "currency_amount"; it is present only when
        // the cash does not suffice.
        std::optional<std::int64_t> missing;
        bool calls;
    };
    // The first row has ample cash, so its 400 can only come from the length of 3. The cash rows
    // sit on both sides of the price: 1499 is 1 short of 1500, and 2 is 1 short of 3, which is
    // 3.75 with the fraction dropped. Without a salary the price is 0 and an empty purse is
    // enough.
    const std::vector<Row> rows = {
        {"a length not offered", 100, 3, 1000000, 400, std::nullopt, false},
        {"1000 + 500 is one short", 100, 10, 1499, 702, 1, false},
        {"1000 + 500 paid", 100, 10, 1500, 200, std::nullopt, true},
        {"3 + 0.75 dropped, short", 3, 1, 2, 702, 1, false},
        {"3 + 0.75 dropped, paid", 3, 1, 3, 200, std::nullopt, true},
        {"no salary, no cost", 0, 10, 0, 200, std::nullopt, true},
    };
    int i = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string id = Id("renew" + std::to_string(i));
        // The counter advances here, after the player's id has used it, so player and user of a
        // row share a number and no row sees the cash or the cache of another.
        SignIn(Id("me" + std::to_string(i++)), row.cash);
        CacheServed(id, [&](PlayerResponse& p) { p.DailySalary = row.salary; });
        auto renewed = Player(id, Id("team"));
        renewed->Identifier = id;
        // A marker that the cached player does not have, his number being 0, so it shows whether
        // the answer was stored.
        renewed->JerseyNumber = 42;
        // One minute ahead makes the answer newer than the cached player. An older one would be
        // refused, as the next test shows.
        renewed->Timestamp = network::core::time::ServerTime::UtcNow() + platform::time::TimeSpan::FromMinutes(1);
        // Routed for the refused rows too. A call that should not happen would then succeed, be
        // counted and store the 42, instead of failing unnoticed.
        service.Route(renewPath, test_kit::player_data::Answer(std::vector{renewed}));
        // The rows share one path, so each compares against its own starting count.
        const std::size_t calls = Calls(renewPath);

        const auto [status] = Ask<>("RequestExtendContract", [&](auto c) { R::RequestExtendContract(id, row.seasons, c); });
        EXPECT_EQ(Code(status), row.code);
        std::int64_t missing = 0;
        // Both outcomes are checked: a refused length or a paid renewal must not carry an amount
        // at all.
        EXPECT_EQ(status.TryGetValue("currency_amount", missing), row.missing.has_value());
        if (row.missing) {
            EXPECT_EQ(missing, *row.missing);
        }
        EXPECT_EQ(Calls(renewPath) - calls, row.calls ? 1u : 0u);
        if (row.calls) {
            // The number of seasons must reach the service as the caller gave it; the key is all
            // lower case in the body.
            EXPECT_NE(Bodies(renewPath).back().find("\"durationseasons\":" + std::to_string(row.seasons)), std::string::npos)
                << Bodies(renewPath).back();
        }
        // Stops the test before the next line reads through the pointer. The player must stay
        // cached even when the renewal is refused.
        ASSERT_NE(Cached(id), nullptr);
        EXPECT_EQ(Cached(id)->JerseyNumber, row.calls ? 42 : 0) << "the answer is stored";
    }
}

// Both halves keep the cached player, for different reasons: first the answer is older than he is,
// then there is no answer to store.
TEST_F(PlayerRequestsTest, RenewalRefusesAnOlderAnswerAndKeepsTheCacheOnFailure) {
    const std::string renewPath = "/api/player/renewplayercontract";
    SignIn(Id("me"), 1000000);
    const std::string id = Id("p");
    // A salary of 1 keeps the price far below the cash, so the request passes its checks and
    // reaches the service.
    CacheServed(id, [](PlayerResponse& p) { p.DailySalary = 1; });
    auto older = Player(id, Id("team"));
    older->Identifier = id;
    older->JerseyNumber = 42;
    older->Timestamp = network::core::time::ServerTime::UtcNow() - platform::time::TimeSpan::FromHours(1);
    service.Route(renewPath, test_kit::player_data::Answer(std::vector{older}));
    const auto [status] = Ask<>("RequestExtendContract", [&](auto c) { R::RequestExtendContract(id, 2, c); });
    // The caller still gets a success, because the service did accept the renewal; only the stored
    // copy of the player is protected from going back in time.
    EXPECT_EQ(Code(status), 200);
    EXPECT_EQ(Cached(id)->JerseyNumber, 0) << "an older answer is refused";

    service.Route(renewPath, Reply{.status = 503});
    const auto before = Cached(id);
    const auto [failed] = Ask<>("RequestExtendContract", [&](auto c) { R::RequestExtendContract(id, 2, c); });
    EXPECT_EQ(Code(failed), 503);
    // Compares pointers and not contents: after a failure the cache must hold the very same
    // object.
    EXPECT_EQ(Cached(id), before);
}

TEST_F(PlayerRequestsTest, RenewalStoresTheAnswerWithTheUsersAliases) {
    const std::string me = Id("me");
    const std::string club = Id("club");
    SignIn(me, 1000000);
    // The alias belongs to the club and sets a nationality but no name.
    service.Route(test_kit::player_data::GetTeamAliasPath(me),
                  test_kit::player_data::TeamAliasAnswer(me, {test_kit::player_data::Alias(club, std::nullopt,
                                                                                           ::Enum::Services::Player::Nationality::FRANCE)}));
    service.Route(test_kit::player_data::GET_PLAYER_NAME_ALIAS_PATH, test_kit::player_data::NameAliasAnswer({"Jean"}));
    const std::string id = Id("p");
    // The player is cached before the aliases are set, and the renewed answer arrives after. The
    // alias must therefore be applied while that answer is being stored.
    CacheServed(id, [](PlayerResponse& p) { p.DailySalary = 1; });
    // This is state of the whole process and not of the fixture, which is why the test sets it
    // back to null at the end; later tests would otherwise see these aliases.
    team::data::TeamManager::SetAliases(std::make_shared<team::aliases::TeamAliasCollectionData>(me));

    // Owned by the club that the alias is for; with another owner the alias would not match.
    auto renewed = Player(id, club);
    renewed->Identifier = id;
    renewed->Timestamp = network::core::time::ServerTime::UtcNow() + platform::time::TimeSpan::FromMinutes(1);
    service.Route("/api/player/renewplayercontract", test_kit::player_data::Answer(std::vector{renewed}));
    const auto [status] = Ask<>("RequestExtendContract", [&](auto c) { R::RequestExtendContract(id, 2, c); });
    EXPECT_EQ(Code(status), 200);
    ASSERT_NE(Cached(id), nullptr);
    EXPECT_EQ(Cached(id)->Nationality, ::Enum::Services::Player::Nationality::FRANCE) << "the owner's alias applied";
    team::data::TeamManager::SetAliases(nullptr);
}

TEST_F(PlayerRequestsTest, MatchesCostTheRefillAndATopUpOfAnUncachedPlayerStoresNothing) {
    const auto [status, cost] =
        Ask<std::int64_t>("RequestGetAddMatchesCost", [](auto c) { R::RequestGetAddMatchesCost(c); });
    EXPECT_EQ(Code(status), 200);
    // 4000000000 is above 2147483647, the largest signed 32-bit value, and would turn into
    // -294967296 if it were narrowed.
    EXPECT_EQ(cost, 4000000000LL) << "widened, not wrapped";

    // Never cached in this test, so both requests below have to work without a record.
    const std::string id = Id("external");
    auto answer = Player(id, Id("team"));
    answer->Identifier = id;
    service.Route("/api/player/addmatchesexternalplayer/" + id, test_kit::player_data::Answer(std::vector{answer}));
    service.Route("/api/player/convertplayertoexternal/" + id, test_kit::player_data::Answer(std::vector{answer}));

    // One less than the cost, so the request ends with 702 before anything is sent.
    SignIn(Id("poor"), 3999999999LL);
    const auto [short_] = Ask<>("RequestAddMatches", [&](auto c) { R::RequestAddMatches(id, c); });
    EXPECT_EQ(Code(short_), 702);
    EXPECT_EQ(Calls("/api/player/addmatchesexternalplayer/" + id), 0u);

    // Exactly the cost is enough.
    SignIn(Id("rich"), 4000000000LL);
    const auto [added] = Ask<>("RequestAddMatches", [&](auto c) { R::RequestAddMatches(id, c); });
    EXPECT_EQ(Code(added), 200);
    EXPECT_EQ(Calls("/api/player/addmatchesexternalplayer/" + id), 1u);
    // Conversion follows the same rule as the top-up: an answer for a player without a record is
    // accepted and not stored.
    const auto [converted] = Ask<>("RequestConvertPlayer", [&](auto c) { R::RequestConvertPlayer(id, c); });
    EXPECT_EQ(Code(converted), 200);
    std::shared_ptr<data::PlayerData> none;
    // TryGet creates nothing itself, so asking does not disturb what is being checked.
    EXPECT_FALSE(data::PlayerManager::Players()->TryGet(id, none)) << "no record is created";
}

TEST_F(PlayerRequestsTest, ConversionClearsTheSignedInRosterOnlyOnSuccess) {
    const std::string me = Id("me");
    test_kit::player_data::ServeSquad(service, me, {Full(), Full()});
    callbacks::MyIdentifier::Set(me);
    const std::string ownerList = test_kit::player_data::GetPlayerByOwnerPath(me);
    // Reads the user's roster through the own-team form. Whether a read reached the service is
    // told by the calls to ownerList, since the size is the same for a cached answer.
    const auto roster = [&] {
        const auto [status, players] = Ask<std::vector<R::PlayerDataContainer>>(
            "RequestGetAllPlayersInTeam", [](auto c) { R::RequestGetAllPlayersInMyTeam(c); });
        EXPECT_EQ(Code(status), 200);
        return players.size();
    };
    EXPECT_EQ(roster(), 2u);
    EXPECT_EQ(Calls(ownerList), 1u);

    const std::string id = me + "-p0";
    const std::string convertPath = "/api/player/convertplayertoexternal/" + id;
    service.Route(convertPath, Reply{.status = 503});
    const auto [failed] = Ask<>("RequestConvertPlayer", [&](auto c) { R::RequestConvertPlayer(id, c); });
    EXPECT_EQ(Code(failed), 503);
    EXPECT_EQ(roster(), 2u);
    // The roster was read twice and the list fetched once, so the second read came from the cache.
    EXPECT_EQ(Calls(ownerList), 1u) << "a failed conversion clears nothing";

    auto answer = Player(id, Id("elsewhere"));
    // Applied first, so that the identifier, number and timestamp set afterwards are the ones that
    // remain.
    Full().shape(*answer);
    answer->Identifier = id;
    answer->JerseyNumber = 42;
    // Newer than the cached member, as the store refuses older answers.
    answer->Timestamp = network::core::time::ServerTime::UtcNow() + platform::time::TimeSpan::FromMinutes(1);
    service.Route(convertPath, test_kit::player_data::Answer(std::vector{answer}));
    const auto [converted] = Ask<>("RequestConvertPlayer", [&](auto c) { R::RequestConvertPlayer(id, c); });
    EXPECT_EQ(Code(converted), 200);
    EXPECT_EQ(Cached(id)->JerseyNumber, 42);
    (void)roster();
    // The successful conversion dropped the list, so the read just made had to go to the service
    // for the second time.
    EXPECT_EQ(Calls(ownerList), 2u) << "fetched again on the next read";

    // An answer arriving after a logout's clear is not stored.
    Reply held = test_kit::player_data::Answer(std::vector{answer});
    // The service keeps the answer back until Release(), which opens the gap in which the caches
    // are cleared.
    held.hold = true;
    service.Route(convertPath, held);
    // Ask would wait for the answer, but here the test has to act while the request is still open.
    CallbackRecorder<RequestStatus> recorder;
    R::RequestConvertPlayer(id, recorder.Callback());
    // Waits until the request has really arrived. Clearing earlier would empty the cache before
    // the request was on its way, which is a different case. The workers are run on each turn
    // because they carry the request out.
    EXPECT_TRUE(test_kit::client_data::TickUntil(loop.Pump(), [&] { return service.InFlight() == 1; },
                                                 [&] { loop.RunWorkers(); }));
    // The order is the point of the test: the clear falls between sending the request and
    // receiving its answer.
    network::cache::registry::CacheManager::ClearAllCaches();
    service.Release();
    EXPECT_TRUE(loop.WaitUntil([&] { return recorder.Count() > 0; }));
    ASSERT_EQ(recorder.Count(), 1u);
    // The caller is told of the success all the same; only the write into the cleared cache is
    // left out, so a player of the previous user does not reappear.
    EXPECT_EQ(Code(std::get<0>(recorder.Calls()[0].arguments)), 200);
    EXPECT_EQ(Cached(id), nullptr);
}

// ---------------------------------------------------------------------------
// Readers

TEST_F(PlayerRequestsTest, ReadersPassTheirBuildersOnUnderTheirOwnTags) {
    test_kit::player_data::AnswerClub(config, test_kit::player_data::ClubWithFacilityValues());
    const std::string id = Id("p");
    Served(id, [](PlayerResponse& p) {
        // Without an owner the rating history has nothing to list, which the last check of this
        // test relies on.
        p.Owner = std::nullopt;
        // Lifetime and season figures are kept apart, 3 here against 2 + 5 in the season group
        // below, so a reader that takes the wrong source gives a wrong number.
        p.Records->GamesActiveIn = 3;
        auto group = std::make_shared<::Message::Services::Player::PlayerRecordsGroup>();
        group->RecordsLeague = ::Message::Services::Player::PlayerRecords::Create();
        group->RecordsChallenge = ::Message::Services::Player::PlayerRecords::Create();
        group->RecordsLeague->GamesActiveIn = 2;
        group->RecordsChallenge->GamesActiveIn = 5;
        p.SeasonRecords = std::make_shared<std::vector<std::shared_ptr<::Message::Services::Player::PlayerRecordsGroup>>>(1, group);
    });
    // Takes the request as a generic callable, so both the readers with a name of their own and
    // the one that is told its type can be checked alike.
    const auto stat = [&](const std::string& tag, auto request) {
        const auto [status, record] = Ask<R::PlayerStatDataContainer>(tag, request);
        EXPECT_EQ(Code(status), 200) << tag;
        return record.GamesPlayed();
    };
    const auto current = stat("RequestGetCurrentSeasonStats", [&](auto c) { R::RequestGetCurrentSeasonStats(id, c); });
    const auto lifetime = stat("RequestGetLifetimeStats", [&](auto c) { R::RequestGetLifetimeStats(id, c); });
    // The league's 2 and the challenge's 5 added up.
    EXPECT_EQ(current, 7);
    EXPECT_EQ(lifetime, 3);
    // Asking by type must give the same numbers as the named readers, while the tag stays that of
    // the general request.
    EXPECT_EQ(stat("RequestGetStatsPlayer", [&](auto c) { R::RequestGetStatsPlayer(id, R::PlayerStatType::SEASONAL_ALL, c); }),
              current);
    EXPECT_EQ(stat("RequestGetStatsPlayer", [&](auto c) { R::RequestGetStatsPlayer(id, R::PlayerStatType::LIFETIME, c); }),
              lifetime);

    // Without a contract the contract builders answer 704, in full.
    const auto [contract, none] =
        Ask<R::PlayerContractDataContainer>("RequestGetContract", [&](auto c) { R::RequestGetContract(id, c); });
    EXPECT_EQ(Code(contract), 704);
    const auto [extend, noOffer] = Ask<R::PlayerContractExtendDataContainer>(
        "RequestGetContractExtend", [&](auto c) { R::RequestGetContractExtend(id, c); });
    EXPECT_EQ(Code(extend), 704);
    const auto [listing, noRange] = Ask<R::PlayerContractTransferListingDataContainer>(
        "RequestGetContractTransferListing", [&](auto c) { R::RequestGetContractTransferListing(id, c); });
    EXPECT_EQ(Code(listing), 704);
    const auto [history, noHistory] = Ask<std::vector<R::PlayerContractDataContainer>>(
        "RequestGetContractHistory", [&](auto c) { R::RequestGetContractHistory(id, c); });
    // A missing contract is an error for the history too, not a success with an empty list.
    EXPECT_EQ(Code(history), 704);
    const auto [seasons, groups] = Ask<std::vector<R::PlayerStatDataContainer>>(
        "RequestGetAllSeasonalStats", [&](auto c) { R::RequestGetAllSeasonalStats(id, false, c); });
    EXPECT_EQ(Code(seasons), 200);
    // One entry for the single season group served; its league and challenge parts are not listed
    // separately.
    EXPECT_EQ(groups.size(), 1u);
    const auto [rating, noEntries] = Ask<R::PlayerRatingHistoryDataContainer>(
        "RequestGetRatingHistory", [&](auto c) { R::RequestGetRatingHistory(id, c); });
    EXPECT_EQ(Code(rating), 200) << "a player without owner has no entries";
}

}  // namespace
}  // namespace client_data::player::requests::test
