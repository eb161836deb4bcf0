// Offering a player loan end to end: the refreshed player and squad, the
// lender's loans, the chat-changed event and the sign-in it needs.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client_data/transfer/requests/loan_requests_fixture.h"

namespace client_data::transfer::test {
namespace {

// Sends offers through the request layer to routed answers and checks what comes back: the status
// and code, the posted body, the loan map, the lender's group and the chat event counter. The
// first test takes four outcomes over a cached player, squad and loan group, and the other two
// take away the cached team, the group's chat or the sign-in. Call counts add up within a test, so
// they are compared with a value taken just before the offer. Deliver runs before the last look at
// chatChanges, because events arrive apart from the callback.
const std::string CREATE_PATH = "/api/club/createplayerloan";

// ---------------------------------------------------------------------------
// Offering

TEST_F(LoanRequestsTest, AnAcceptedOfferRefreshesThePlayerAndSquadAndJoinsTheLendersLoans) {
    struct Row {
        const char* name;
        Reply reply;
        bool logout;
        int status;
        CreateCode code;
        bool stored;
    };
    ServeGroupOf("g1", "chat-g1");
    const std::vector<Row> rows{
        {"accepted", Reply{}, false, 200, CreateCode::SUCCESS, true},
        {"the team is too small", CreateAnswer(CreateCode::FAIL_TEAM_TOO_SMALL, nullptr), false, 200,
         CreateCode::FAIL_TEAM_TOO_SMALL, false},
        {"a failed call", Reply{.status = 500}, false, 500, CreateCode::NONE, false},
        {"a logout during the call", Reply{}, true, 200, CreateCode::SUCCESS, false},
    };
    int index = 0;
    // Taken by value because the loop rewrites the reply. Each row also uses a new name, o0 to o3,
    // so no player or loan of an earlier row is cached under it.
    for (Row row : rows) {
        SCOPED_TRACE(row.name);
        const std::string name = "o" + std::to_string(index++);
        // The player, the user's squad and the user's loans are cached.
        const auto player = Player(name, me);
        ServeSquad(me, {player});
        // The service lists no loans for the user, so a loan found in the group afterwards can
        // only have come from the offer's own answer.
        service.Route(kit::GetPlayerLoanByOwnerPath(me), kit::Answer(std::vector<LoanPtr>{}));
        const auto mine = team::data::TeamManager::MyTeam();
        ASSERT_TRUE(Await(player::data::PlayerManager::Players()->GetOrCreate(*player->Identifier)->HasResponseAsync()).IsSuccess());
        ASSERT_TRUE(Await(mine->Players()->GetItemsAsync(true, false)).first.IsSuccess());
        ASSERT_TRUE(Await(mine->PlayerLoans()->GetItemsAsync(true, false)).first.IsSuccess());
        // Taken after the three loads above, so that their fetches are not mistaken for the
        // refresh the offer causes.
        const SquadReads reads = ReadsOf(*player->Identifier, me);
        // The loan must name this row's player, who does not exist yet when the table is built, so
        // both SUCCESS rows get their answer here.
        if (row.code == CreateCode::SUCCESS) row.reply = CreateAnswer(CreateCode::SUCCESS, Loan(name, me, *player->Identifier, LoanState::OPEN));
        // Holds the answer back until Release, which leaves room for a logout between the call and
        // its answer.
        row.reply.hold = row.logout;
        service.Route(CREATE_PATH, row.reply);
        const std::size_t before = Calls(CREATE_PATH);
        chatChanges = 0;

        CallbackRecorder<RequestStatus, CreateCode> recorder;
        R::RequestOfferPlayerLoan(*player->Identifier, recorder.Callback());
        if (row.logout) {
            // Waits until the service has the call. The clear then falls after the request has
            // noted its cache generation and before the answer arrives.
            ASSERT_TRUE(loop.WaitUntil([&] { return Calls(CREATE_PATH) > before; }));
            CacheManager::ClearAllCaches();
            service.Release();
        }
        ASSERT_TRUE(loop.WaitUntil([&] { return recorder.Count() > 0; }));
        Deliver();
        const auto [status, code] = recorder.Calls().at(0).arguments;
        EXPECT_EQ(Code(status), row.status);
        EXPECT_EQ(code, row.code);
        EXPECT_EQ(chatChanges, row.stored ? 1 : 0);

        // Stops here on a wrong count, since the body read next is the last one posted and could
        // belong to another row.
        ASSERT_EQ(Calls(CREATE_PATH), before + 1);
        const std::string body = Bodies(CREATE_PATH).back();
        EXPECT_THAT(body, HasSubstr("\"owner\":\"" + me + "\""));
        EXPECT_THAT(body, HasSubstr("\"playerid\":\"" + *player->Identifier + "\""));
        EXPECT_THAT(body, HasSubstr("\"chatid\":\"chat-g1\""));

        // Held looks without fetching, so a loan that was not stored shows as null.
        EXPECT_EQ(Held(loans::PlayerLoans(), Id(name)) != nullptr, row.stored);
        const auto owned = mine->PlayerLoans()->Response();
        const bool joined = owned && owned->owned && !owned->owned->empty() && owned->owned->back()->Key() == Id(name);
        EXPECT_EQ(joined, row.stored) << "the stored loan is one of the lender's";
        ExpectSquadRefreshed(reads, *player->Identifier, me, row.stored, row.logout);
        if (row.logout) SignIn();
    }
}

TEST_F(LoanRequestsTest, AnOfferReloadsNoSquadOfATeamNotYetInTheTeamMap) {
    ServeGroupOf("g1", "chat-g1");
    const auto player = Player("p1", Id("elsewhere"));
    CachePlayer(player);
    // Counted after CachePlayer, whose own fetch would otherwise pass for the reload.
    const std::size_t playerReads = PlayerReads({*player->Identifier});
    service.Route(CREATE_PATH, CreateAnswer(CreateCode::SUCCESS, Loan("l1", me, *player->Identifier, LoanState::OPEN)));
    const auto [status, code] = Ask<CreateCode>("RequestOfferPlayerLoan", [&](R::Callback<CreateCode> callback) {
        R::RequestOfferPlayerLoan(*player->Identifier, callback);
    });
    EXPECT_EQ(Code(status), 200);
    EXPECT_EQ(code, CreateCode::SUCCESS);
    Deliver();
    EXPECT_GT(PlayerReads({*player->Identifier}), playerReads) << "the player reloads";
    EXPECT_EQ(Calls(kit::GetPlayerByOwnerPath(Id("elsewhere"))), 0u);
    // Contains leaves the map as it is, while GetOrCreate would add the very team whose absence is
    // checked.
    EXPECT_FALSE(team::data::TeamManager::Teams()->Contains(Id("elsewhere"))) << "looked up, not made";
    EXPECT_EQ(chatChanges, 1);
}

TEST_F(LoanRequestsTest, AnOfferNeedsASignInAndTheGroupsChat) {
    struct Row {
        const char* name;
        std::optional<std::string> group;
        bool signedIn;
        int status;
    };
    const std::vector<Row> rows{
        {"in no group", std::nullopt, true, 704},
        {"a group without a chat", "g1", true, 704},
        {"signed out", "g1", false, 401},
    };
    // The route would accept an offer, so the zero calls below are due to the checks made before
    // sending.
    service.Route(CREATE_PATH, CreateAnswer(CreateCode::SUCCESS, nullptr));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ServeGroupOf(row.group);
        if (!row.signedIn) callbacks::MyIdentifier::Clear();
        const auto [status, code] = Ask<CreateCode>("RequestOfferPlayerLoan", [this](R::Callback<CreateCode> callback) {
            R::RequestOfferPlayerLoan(Id("p1"), callback);
        });
        EXPECT_EQ(Code(status), row.status);
        EXPECT_EQ(code, CreateCode::NONE);
        SignIn();
    }
    Deliver();
    // Checked once after the loop, as one count covers all three rows.
    EXPECT_EQ(Calls(CREATE_PATH), 0u) << "nothing reaches the club service";
    EXPECT_EQ(chatChanges, 0);
}

}  // namespace
}  // namespace client_data::transfer::test
