// The loan requests end to end: on the headless loop, through the request
// frame and the real club, social-league and player routings, against the
// loopback services and the configuration double, on the manual clock.
// Signing, the store guard after a logout, and the four loan counters.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client_data/transfer/requests/loan_requests_fixture.h"

namespace client_data::transfer::test {
namespace {

// Drives the loan requests against replies that a test routes beforehand, then checks what reaches
// the callback, what the service was sent and what the caches hold. The signing tests work on one
// cached loan and its player, and count calls to the shared signing path from a baseline, because
// that count runs on through a test. Logouts are placed inside a call by holding the reply,
// clearing the caches and then releasing it. The counter tests route a list, a squad or a
// configuration and compare one status and one number.
const std::string SIGN_PATH = "/api/club/signplayerloan";

// ---------------------------------------------------------------------------
// Signing

TEST_F(LoanRequestsTest, SigningStoresTheAnswerOrReadsTheLoanAgainAfter706) {
    // One signing scenario: the first members set up the replies and the logout, the rest are the
    // expected outcome. The status and state are what the callback receives, which is separate
    // from what is stored: in the last row the callback gets 200 and SIGNED although the caches
    // stay empty.
    struct Row {
        const char* name;
        Reply sign;
        std::optional<Reply> reload;  // the loan read after the signing; none: no read expected
        bool logout;
        int status;
        LoanState state;
        bool stored;  // the answered loan and player are in the caches
        bool playerReloaded;
        int events;
    };
    // An empty Reply{} is a placeholder for a successful answer, since the real body needs the
    // loan and player that the loop creates for the row. Status 706 leads to a second read of the
    // loan, and that read then decides the result: 200 and SIGNED if it succeeds, its own 500 and
    // ENDED if it fails. Status 705 has no such second read.
    const std::vector<Row> rows{
        {"signed", Reply{}, std::nullopt, false, 200, LoanState::SIGNED, true, false, 1},
        {"signed by someone else first", StatusEnvelope(706), Reply{}, false, 200, LoanState::SIGNED, false, true, 1},
        {"706 and a failing reload", StatusEnvelope(706), Reply{.status = 500}, false, 500, LoanState::ENDED, false, false, 0},
        {"another failure", Reply{.status = 500}, std::nullopt, false, 500, LoanState::ENDED, false, false, 0},
        {"refused by the service", StatusEnvelope(705), std::nullopt, false, 705, LoanState::ENDED, false, false, 0},
        {"706 and a logout during the call", StatusEnvelope(706), std::nullopt, true, 706, LoanState::ENDED, false, false, 0},
        {"a logout during the call", Reply{}, std::nullopt, true, 200, LoanState::SIGNED, false, false, 0},
    };
    int index = 0;
    // The row is copied because its replies are filled in below while the table itself is const.
    for (Row row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh name for each row, "l0", "l1" and so on, gives it its own loan, player and loan
        // path, so records cached by an earlier row cannot satisfy a later one.
        const std::string name = "l" + std::to_string(index++);
        // The offer is cached open; its player, lent by "lender", is in the player map.
        const auto lent = Player("p-" + name, "lender");
        CachePlayer(lent);
        const LoanPtr open = Loan(name, "lender", *lent->Identifier, LoanState::OPEN);
        loans::PlayerLoans()->AddOrRefreshData(open);
        // Taken after the caches are filled and before the request, so a higher figure later means
        // that signing caused another read of the player.
        const std::size_t playerReads = PlayerReads({*lent->Identifier});

        // Two versions of the same loan and player exist side by side: the cached ones are OPEN
        // and owned by "lender", the answered ones SIGNED and owned by the user. Both pairs share
        // their identifiers, so storing the answer replaces the cached records and the checks can
        // tell which version is held.
        const LoanPtr signedLoan = Loan(name, "lender", *lent->Identifier, LoanState::SIGNED);
        signedLoan->LoanUserId = me;
        auto borrowed = Player("p-" + name, me);
        // Fills in the placeholder. The test for empty headers keeps a status envelope from being
        // overwritten with a successful answer, which would turn the 705 and 706 rows into plain
        // signings.
        if (row.sign.status == 200 && row.sign.headers.empty()) row.sign = SignAnswer(borrowed, signedLoan);
        // A held reply stays unanswered until service.Release(), which leaves time for the logout
        // between the sending and the answer.
        row.sign.hold = row.logout;
        service.Route(SIGN_PATH, row.sign);
        const std::string loanPath = kit::GetPlayerLoanPath({Id(name)});
        if (row.reload) {
            // A successful reload has to show the loan as signed by another user, "someone", so
            // that the later check can tell the reloaded loan from the user's own signing.
            if (row.reload->status == 200) {
                auto other = Loan(name, "lender", *lent->Identifier, LoanState::SIGNED);
                other->LoanUserId = "someone";
                *row.reload = kit::Answer(std::vector{other});
            }
            // Without an expected reload the path gets no route here, and the call count further
            // down must be 0.
            service.Route(loanPath, *row.reload);
        }
        // The signing path is shared by the rows, so its calls are compared with this count. The
        // loan path carries the row's name and is compared with 0 or 1 directly.
        const std::size_t signs = Calls(SIGN_PATH);
        chatChanges = 0;

        CallbackRecorder<RequestStatus, LoanState> recorder;
        R::RequestSignPlayerLoan(Id(name), recorder.Callback());
        if (row.logout) {
            // The request must have reached the service before the caches are cleared. Clearing
            // earlier would test a logout before the call, not one during it.
            ASSERT_TRUE(loop.WaitUntil([&] { return Calls(SIGN_PATH) > signs; }));
            CacheManager::ClearAllCaches();
            service.Release();
        }
        ASSERT_TRUE(loop.WaitUntil([&] { return recorder.Count() > 0; }));
        // The callback can arrive before the change events do, so chatChanges is compared after
        // this step.
        Deliver();
        const auto [status, state] = recorder.Calls().at(0).arguments;
        EXPECT_EQ(Code(status), row.status);
        EXPECT_EQ(state, row.state);
        EXPECT_EQ(chatChanges, row.events);

        // Stops the test if there was no call, since the next line takes the last body and needs
        // one to exist.
        ASSERT_EQ(Calls(SIGN_PATH), signs + 1);
        const std::string body = Bodies(SIGN_PATH).back();
        EXPECT_THAT(body, HasSubstr("\"loanid\":\"" + Id(name) + "\""));
        EXPECT_THAT(body, HasSubstr("\"userid\":\"" + me + "\""));
        EXPECT_EQ(Calls(loanPath), row.reload ? 1u : 0u) << "the loan is read again after 706 only";

        // The order of the branches matters. A logout row has no reload either, so it must be
        // caught before the branch that expects the old OPEN loan to be still cached.
        const auto loan = Held(loans::PlayerLoans(), Id(name));
        const auto player = Held(player::data::PlayerManager::Players(), *lent->Identifier);
        if (row.stored) {
            ASSERT_NE(loan, nullptr);
            EXPECT_EQ(loan->State, LoanState::SIGNED);
            ASSERT_NE(player, nullptr);
            EXPECT_EQ(player->Owner, me) << "the borrower has the player";
        } else if (row.reload && row.status == 200) {
            // The user lost the race, yet the request counts as a success. The cache must show the
            // other borrower and not the user.
            ASSERT_NE(loan, nullptr);
            EXPECT_EQ(loan->LoanUserId, "someone");
        } else if (row.logout) {
            // The logout forgot both records, and the late answer stored nothing.
            EXPECT_EQ(loan, nullptr);
            EXPECT_EQ(player, nullptr);
        } else if (!row.reload) {
            ASSERT_NE(loan, nullptr);
            EXPECT_EQ(loan->State, LoanState::OPEN) << "nothing stored";
            ASSERT_NE(player, nullptr);
            EXPECT_EQ(player->Owner, "lender");
        }
        // The reload of the player is not finished when the callback arrives, so the test waits
        // for the read count to rise. In the other rows without a logout the count must be
        // unchanged.
        if (row.playerReloaded) {
            EXPECT_TRUE(loop.WaitUntil([&] { return PlayerReads({*lent->Identifier}) > playerReads; }));
        } else if (!row.logout) {
            EXPECT_EQ(PlayerReads({*lent->Identifier}), playerReads);
        }
    }
}

TEST_F(LoanRequestsTest, TheRequestHandsOnWhatSigningAnswersAndNeedsASignIn) {
    // Signing for another borrowing team names that team; the answered
    // player, now of team "t1", is stored under the user's aliases.
    UseAliasesOnLoop();
    const auto lent = Player("lent", "t1");
    const LoanPtr loan = Loan("l1", "lender", *lent->Identifier, LoanState::SIGNED);
    service.Route(SIGN_PATH, SignAnswer(lent, loan));
    // Signing is called directly on the cached entry first, with a team other than the user's. The
    // request itself takes no team and signs for the user, so this case can be reached through the
    // extension alone.
    const auto entry = loans::PlayerLoans()->GetOrCreate(Id("l1"));
    const auto other = team::data::TeamManager::Teams()->GetOrCreate(Id("other"));
    const auto direct = Await(PlayerLoanDataExtensions::SignLoan(*entry, *other));
    EXPECT_EQ(Code(direct.first), 200);
    EXPECT_EQ(direct.second, LoanState::SIGNED);
    // The loan is signed for the team passed in, so the message carries its identifier and not the
    // signed-in user's.
    EXPECT_THAT(Bodies(SIGN_PATH).back(), HasSubstr("\"userid\":\"" + Id("other") + "\""));
    const auto stored = Held(player::data::PlayerManager::Players(), *lent->Identifier);
    ASSERT_NE(stored, nullptr);
    // The answered player carries a name of his own, so finding the alias "Jean" in the cache
    // shows that aliasing ran before the record was stored.
    EXPECT_EQ(stored->FirstName, "Jean") << "aliased";

    // The request's pair is the one signing answers, default results included.
    service.Route(SIGN_PATH, StatusEnvelope(705));
    // Signing is asked directly for its pair on a refusal, and the request must deliver the same
    // one. Comparing the two keeps the test valid if the default pair changes, while the last
    // check pins the state to ENDED.
    const auto viaSigning = Await(PlayerLoanDataExtensions::SignLoan(*entry, *other));
    const auto [status, state] = Ask<LoanState>(
        "RequestSignPlayerLoan", [this](R::Callback<LoanState> callback) { R::RequestSignPlayerLoan(Id("l1"), callback); });
    EXPECT_EQ(Code(status), Code(viaSigning.first));
    EXPECT_EQ(state, viaSigning.second);
    EXPECT_EQ(state, LoanState::ENDED);

    // Signing out here removes the identifier and leaves the caches as they are, so the request
    // has to stop at the missing sign-in and not at a missing loan.
    callbacks::MyIdentifier::Clear();
    const std::size_t before = Calls(SIGN_PATH);
    const auto [signedOut, none] = Ask<LoanState>(
        "RequestSignPlayerLoan", [this](R::Callback<LoanState> callback) { R::RequestSignPlayerLoan(Id("l1"), callback); });
    EXPECT_EQ(Code(signedOut), 401);
    // The state differs by the kind of failure: a request stopped before sending answers OPEN,
    // whereas a signing refused by the service answers ENDED.
    EXPECT_EQ(none, LoanState::OPEN);
    EXPECT_EQ(Calls(SIGN_PATH), before) << "nothing sent";
}

// ---------------------------------------------------------------------------
// The counters

TEST_F(LoanRequestsTest, TheOutgoingCountCountsOpenAndSignedLoans) {
    // One loan in each of four states, and "open" and "signed" are the two that count. EXPIRED and
    // ENDED loans stay in the owner's list but no longer take up a place, so the answer is 2 and
    // not 4.
    service.Route(kit::GetPlayerLoanByOwnerPath(me),
                  kit::Answer(std::vector{Loan("open", me, "p1", LoanState::OPEN), Loan("signed", me, "p2", LoanState::SIGNED),
                                          Loan("expired", me, "p3", LoanState::EXPIRED),
                                          Loan("ended", me, "p4", LoanState::ENDED)}));
    const auto [status, count] = Count("RequestGetCurrentOutgoingLoans", &R::RequestGetCurrentOutgoingLoans);
    EXPECT_EQ(Code(status), 200);
    EXPECT_EQ(count, 2);
}

TEST_F(LoanRequestsTest, TheIncomingCountCountsTheUsersPlayersOnLoanContracts) {
    // Builds a player of the user with the given contract type. Passing std::nullopt leaves the
    // contract unset, which is a different case from a contract of another type.
    const auto contracted = [this](std::string_view name, std::optional<ContractType> type) {
        auto player = Player(name, me);
        if (type) {
            player->Contract = std::make_shared<::Message::Services::Player::PlayerContract>();
            player->Contract->ContractType = *type;
        }
        return player;
    };
    // "a" and "c" are on LOAN contracts and give the 2. "b" has a PAID contract and "d" has none,
    // so a missing contract must be passed over without failing the request.
    ServeSquad(me, {contracted("a", ContractType::LOAN), contracted("b", ContractType::PAID),
                    contracted("c", ContractType::LOAN), contracted("d", std::nullopt)});
    const auto [status, count] = Count("RequestGetCurrentIncomingLoans", &R::RequestGetCurrentIncomingLoans);
    EXPECT_EQ(Code(status), 200);
    EXPECT_EQ(count, 2) << "a player without a contract does not count";
}

TEST_F(LoanRequestsTest, AnUnreadableGroupOrRecordEndsTheCount) {
    // An offer that has lapsed since the list was answered is read again.
    const LoanPtr lapsed = Loan("lapsed", me, "p2", LoanState::OPEN, -TimeSpan::FromMinutes(1));
    // The first loan is readable and would count as 1 by itself. The answer must still be 0 with
    // status 705, because one unreadable record fails the whole count.
    const std::vector<LoanPtr> loans{Loan("open", me, "p1", LoanState::OPEN), lapsed};
    service.Route(kit::GetPlayerLoanByOwnerPath(me), kit::Answer(loans));
    service.Route(kit::GetPlayerLoanPath({Id("lapsed")}), StatusEnvelope(705));
    const auto [unreadable, none] = Count("RequestGetCurrentOutgoingLoans", &R::RequestGetCurrentOutgoingLoans);
    EXPECT_EQ(Code(unreadable), 705) << "not a count that skipped the record";
    EXPECT_EQ(none, 0);
    EXPECT_EQ(Calls(kit::GetPlayerLoanPath({Id("lapsed")})), 1u);

    // Background work from the first half is finished before the caches are cleared. Otherwise it
    // could store records after the clearing, and the failing routes below might not be asked.
    test_kit::cache::DrainDefaultPool();
    CacheManager::ClearAllCaches();
    service.Route(kit::GetPlayerLoanByOwnerPath(me), Reply{.status = 500});
    service.Route(kit::GetPlayerByOwnerPath(me), Reply{.status = 500});
    // The outgoing count reads the loans by owner and the incoming count reads the squad by owner,
    // so both paths have been made to fail before the loop.
    for (const auto& [tag, request] : {std::pair{"RequestGetCurrentOutgoingLoans", &R::RequestGetCurrentOutgoingLoans},
                                       std::pair{"RequestGetCurrentIncomingLoans", &R::RequestGetCurrentIncomingLoans}}) {
        SCOPED_TRACE(tag);
        const auto [status, count] = Count(tag, request);
        EXPECT_EQ(Code(status), 500);
        EXPECT_EQ(count, 0);
    }
}

TEST_F(LoanRequestsTest, SignedOutTheCurrentCountsFail) {
    // With no user there is no owner to count for. These requests then answer 800, unlike the
    // signing request, which answers 401 in the same situation.
    callbacks::MyIdentifier::Clear();
    for (const auto& [tag, request] : {std::pair{"RequestGetCurrentOutgoingLoans", &R::RequestGetCurrentOutgoingLoans},
                                       std::pair{"RequestGetCurrentIncomingLoans", &R::RequestGetCurrentIncomingLoans}}) {
        SCOPED_TRACE(tag);
        const auto [status, count] = Count(tag, request);
        EXPECT_EQ(Code(status), 800);
        EXPECT_EQ(count, 0);
    }
}

TEST_F(LoanRequestsTest, TheMaximaComeFromTheConfigurationAndSaturate) {
    // The configured limits are unsigned and the answers signed, so the two pairs of members have
    // different types on purpose.
    struct Row {
        std::uint32_t incoming;
        std::uint32_t outgoing;
        std::int32_t incomingAnswer;
        std::int32_t outgoingAnswer;
    };
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // A limit above 2147483647 does not fit the signed answer and is held at that maximum.
    // 4294967295 and 2147483648, which is 1 too large, both give 2147483647, while 2147483647
    // itself and 0 pass unchanged.
    const std::vector<Row> rows{
        {3, 5, 3, 5},
        {std::numeric_limits<std::uint32_t>::max(), std::uint32_t{1} << 31, kMax, kMax},
        {std::uint32_t{kMax}, 0, kMax, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.incoming);
        // The shared document is changed first and served afterwards, so that the requests read
        // this row's limits.
        clubConfig->TransferFacility->Loan->NumberOfIncomingLoansMax = row.incoming;
        clubConfig->TransferFacility->Loan->NumberOfOutgoingLoansMax = row.outgoing;
        ServeClubConfig();
        const auto [inStatus, incoming] = Count("RequestGetMaxIncomingLoans", &R::RequestGetMaxIncomingLoans);
        EXPECT_EQ(Code(inStatus), 200);
        EXPECT_EQ(incoming, row.incomingAnswer);
        const auto [outStatus, outgoing] = Count("RequestGetMaxOutgoingLoans", &R::RequestGetMaxOutgoingLoans);
        EXPECT_EQ(Code(outStatus), 200);
        EXPECT_EQ(outgoing, row.outgoingAnswer);
    }

    ::Config::ClubConfig::Clear();
    // The configuration was cleared just before, so the request has to load it again and meets the
    // failing reply. The check accepts any status other than 200, and the value must fall back to
    // 0.
    config.Reply<::Config::ClubConfig>(Reply{.status = 500});
    const auto [failed, none] = Count("RequestGetMaxIncomingLoans", &R::RequestGetMaxIncomingLoans);
    EXPECT_THAT(Code(failed), Not(200)) << "the configuration's failure";
    EXPECT_EQ(none, 0);
}

}  // namespace
}  // namespace client_data::transfer::test
