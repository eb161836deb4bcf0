// Loans through the client's own requests on a seeded local world (two bot
// clubs' open offers: loan-01 for 500 cash; a signing costs 1 coin), the
// service clock moved by hand.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "client_data/transfer/requests/transfer_requests.h"
#include "network/messages/club/loan.h"
#include "network/messages/game_account/game_account.h"
#include "network/messages/player/player_contract.h"
#include "network/messages/player/player_response.h"
#include "testing/local_service/stored_records.h"

namespace tools::local_service::rules {
namespace {

using client_data::transfer::TransferRequests;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using platform::time::DateTime;
using platform::time::TimeSpan;
using test_kit::local_service::Stored;
using test_kit::local_service::Transactions;
using Loan = ::Message::Services::Club::PlayerTransferLoanResponse;
using LoanState = ::Enum::Services::Club::TransferLoanState;
using CreateCode = ::Enum::Services::Club::TransferCreateAuctionResponseCode;
using ContractType = ::Enum::Services::Player::PlayerContractType;
using Label = ::Enum::Services::GameAccount::TransactionLabel;
using ::Message::Services::GameAccount::GameAccountResponse;
using ::Message::Services::Player::PlayerResponse;

// GoogleTest builds a new fixture for each test, so each starts from its own world and no offer
// signed in one test reaches another. The helpers read records by identifier at every call, so a
// record held from before a step is compared with a second read after it.
class LoanRules : public ::testing::Test {
protected:
    std::shared_ptr<GameAccountResponse> Account() { return Stored<GameAccountResponse>(world, world.Account()); }
    std::shared_ptr<Loan> StoredLoan(const std::string& id) { return Stored<Loan>(world, id); }
    std::shared_ptr<PlayerResponse> Player(const std::string& id) { return Stored<PlayerResponse>(world, id); }

    // Gives back both the status and the loan's state and asserts neither, because the tests look
    // at different halves: a refusal is read from the status, a signing of a closed offer from the
    // state.
    std::pair<RequestStatus, LoanState> Sign(const std::string& loan) {
        auto [status, state] = world.Answer<RequestStatus, LoanState>(
            [&](auto callback) { TransferRequests::RequestSignPlayerLoan(loan, std::move(callback)); });
        return {status, state};
    }
    std::pair<RequestStatus, CreateCode> Offer(const std::string& player) {
        auto [status, code] = world.Answer<RequestStatus, CreateCode>(
            [&](auto callback) { TransferRequests::RequestOfferPlayerLoan(player, std::move(callback)); });
        return {status, code};
    }
    // A request of the account, which runs its due work first.
    void Touch() {
        // A plain query serves here because it neither opens nor signs a loan, so whatever changes
        // in the store comes from the due work alone.
        auto [status, count] = world.Answer<RequestStatus, std::int32_t>(
            [](auto callback) { TransferRequests::RequestGetMaxIncomingLoans(std::move(callback)); });
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        // Runs the account's due work once more, at the clock's present time, so that what the
        // tests read next does not hang on the query alone.
        world.Service().Clock().RunDue(world.Account(), platform::time::CurrentClock().UtcNow());
    }
    std::optional<DateTime> PendingAt(const std::string& identifier) { return test_kit::local_service::PendingAt(world, identifier); }
    // Moving the clock does not by itself show the loan's new state; the touch afterwards is what
    // has the work that fell due carried out before a test reads the store.
    void AdvanceTo(DateTime time) {
        test_kit::local_service::AdvancePast(world, time);
        Touch();
    }
    // A player of the account the shared loan rule lets go: a paid contract, no injury.
    std::string Loanable() {
        // Takes the first fitting player of the account. The transaction opened here is only read
        // from, and nothing is put back.
        for (auto& record : world.Service().Store().Begin(world.Account())->OwnedBy(PlayerResponse::Desc(), world.Account())) {
            const auto& candidate = static_cast<const PlayerResponse&>(*record);
            // A player with no contract is passed over before its type is read. A missing list of
            // status effects counts the same as an empty one.
            if (candidate.Contract && candidate.Contract->ContractType == ContractType::PAID &&
                (!candidate.StatusEffects || candidate.StatusEffects->empty()))
                return *candidate.Identifier;
        }
        // ADD_FAILURE marks the test as failed but does not stop it, so an empty identifier is
        // still returned and the caller runs on with it.
        ADD_FAILURE() << "no player to lend";
        return {};
    }

    test_kit::local_service::LocalWorld world;
};

TEST_F(LoanRules, ASignedOfferBringsThePlayerOnLoanUntilItsEndAndThenBack) {
    // Kept from before the signing: the expected balances below are this record's cash less 500
    // and its coins less 1.
    const auto before = Account();
    const std::string lent = *StoredLoan("loan-01")->PlayerId;
    // Read before signing, because from then until the loan's end the player carries the loan
    // contract and his old contract type could no longer be read from him.
    const auto contract = Player(lent)->Contract;
    const auto [status, state] = Sign("loan-01");
    ASSERT_TRUE(status.IsSuccess()) << status.ToString();
    EXPECT_EQ(state, LoanState::SIGNED);
    EXPECT_EQ(Account()->Cash, before->Cash - 500);
    EXPECT_EQ(Account()->Coins, before->Coins - 1);
    // One signing leaves two transactions under the same label, one for the cash price and one for
    // the coin.
    EXPECT_EQ(Transactions(world, Label::TRANSFER_SIGN_PLAYER_LOAN).size(), 2u);
    const auto loan = StoredLoan("loan-01");
    EXPECT_EQ(loan->LoanUserId, world.Account());
    EXPECT_GT(loan->EndTime, loan->SignTime);
    const auto borrowed = Player(lent);
    EXPECT_EQ(borrowed->Owner, world.Account());
    ASSERT_TRUE(borrowed->Contract);
    EXPECT_EQ(borrowed->Contract->ContractType, ContractType::LOAN);
    // The borrowed player's contract must stop at the very moment the loan does, or he would be
    // left without a contract, or under one, on the wrong side of his return.
    EXPECT_EQ(borrowed->Contract->EndTime, loan->EndTime);

    EXPECT_EQ(Sign("loan-01").second, LoanState::SIGNED) << "no longer open: the loan as it is";

    // The work's key is the kind of work, a slash and the loan's identifier. It has to be looked
    // up while still pending, so this comes before the clock is moved.
    const auto end = PendingAt("loan-end/loan-01");
    ASSERT_TRUE(end);
    AdvanceTo(*end);
    EXPECT_EQ(StoredLoan("loan-01")->State, LoanState::ENDED);
    const auto back = Player(lent);
    // The seeded lender of loan-01, so the player went back to the club he came from.
    EXPECT_EQ(back->Owner, "bot-team-02");
    ASSERT_TRUE(back->Contract);
    // The old contract may have been missing; a free contract is then expected on his return.
    EXPECT_EQ(back->Contract->ContractType, contract ? contract->ContractType : ContractType::FREE);
    // Counted from the loan's end and not from the signing. A longer old contract also passes,
    // since 72 hours is only the lower bound.
    EXPECT_GE(back->Contract->EndTime, *end + TimeSpan::FromHours(72)) << "the returning player's least contract";
}

TEST_F(LoanRules, AnOfferOfTheUsersPlayerIsSignedByABotAndComesBackAtItsEnd) {
    const std::string lent = Loanable();
    const auto before = Account();
    const auto [status, code] = Offer(lent);
    ASSERT_TRUE(status.IsSuccess()) << status.ToString();
    ASSERT_EQ(code, CreateCode::SUCCESS);
    // Offer returns only a code, so the identifier is put together here. The test therefore
    // depends on how the service numbers new loans, and on the loans the seed already holds.
    const std::string id = world.Account() + "-loan-3";
    const auto offered = StoredLoan(id);
    ASSERT_TRUE(offered);
    EXPECT_EQ(offered->State, LoanState::OPEN);
    EXPECT_EQ(offered->ExpireTime - offered->CreationTime, TimeSpan::FromHours(48));
    EXPECT_GT(offered->Price, 0);
    // The player's contract names the loan while it stands. The link is set by the offer already,
    // before anyone signs, and is expected to be cleared at the end.
    EXPECT_EQ(Player(lent)->Contract->TransferLoan, id);
    EXPECT_EQ(Offer(lent).second, CreateCode::FAIL_PLAYER_ALREADY_IN_AUCTION);
    // Only the status counts here: the loan is still open, so its state would not tell a refusal
    // apart.
    const auto own = Sign(id);
    EXPECT_FALSE(own.first.IsSuccess()) << "the user's own offer";

    const auto signing = PendingAt("loan-sign/" + id);
    ASSERT_TRUE(signing);
    // Strictly before the expiry; at the same instant the offer could expire instead of being
    // signed.
    EXPECT_LT(*signing, offered->ExpireTime);
    AdvanceTo(*signing);
    const auto signed_ = StoredLoan(id);
    EXPECT_EQ(signed_->State, LoanState::SIGNED);
    ASSERT_TRUE(signed_->LoanUserId);
    EXPECT_NE(signed_->LoanUserId, world.Account());
    EXPECT_EQ(Player(lent)->Owner, signed_->LoanUserId);
    // The balance was read before the offer was made, so the exact sum also shows that offering
    // takes no cash, only coins.
    EXPECT_EQ(Account()->Cash, before->Cash + offered->Price);

    AdvanceTo(signed_->EndTime);
    EXPECT_EQ(StoredLoan(id)->State, LoanState::ENDED);
    const auto back = Player(lent);
    EXPECT_EQ(back->Owner, world.Account());
    EXPECT_EQ(back->Contract->ContractType, ContractType::PAID);
    // With the link gone, nothing on the contract still ties the player to the finished loan.
    EXPECT_FALSE(back->Contract->TransferLoan);
}

TEST_F(LoanRules, RefusalsChangeNothing) {
    // Short of cash: 702, the offer still open.
    test_kit::local_service::Change(world, [&](world::Transaction& stored) {
        // The record is changed and then put back inside one transaction, leaving the account with
        // 10 cash against a price of 500.
        auto account = std::static_pointer_cast<GameAccountResponse>(stored.Find(GameAccountResponse::Desc(), world.Account()));
        account->Cash = 10;
        stored.Put(*account);
    });
    EXPECT_EQ(Sign("loan-01").first.Code(), RequestStatusCode::InsufficientCash);
    EXPECT_EQ(StoredLoan("loan-01")->State, LoanState::OPEN);
    // The cash must be exactly what was set, so no part of the price was taken before the refusal.
    EXPECT_EQ(Account()->Cash, 10);

    // Past its expiry the offer is gone.
    AdvanceTo(StoredLoan("loan-02")->ExpireTime);
    EXPECT_EQ(StoredLoan("loan-02")->State, LoanState::EXPIRED);
    // Signing an expired offer answers with the state the loan is in, just as a second signing of
    // a signed loan does.
    EXPECT_EQ(Sign("loan-02").second, LoanState::EXPIRED);
}

}  // namespace
}  // namespace tools::local_service::rules
