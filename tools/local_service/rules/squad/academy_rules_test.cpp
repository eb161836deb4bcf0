// The academy's signings through the client's own requests on a seeded local
// world: three recruits on the user's first list, one pick a season at the
// academy's level, a draft card among the user's cards.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client_data/facilities/academy/academy_requests.h"
#include "network/messages/club/club_response.h"
#include "network/messages/club/facilities.h"
#include "network/messages/game_account/game_account.h"
#include "network/messages/inventory_item/cards.h"
#include "network/messages/player/academy_lists.h"
#include "network/messages/player/player_contract.h"
#include "network/messages/player/player_response.h"
#include "testing/local_service/stored_records.h"

namespace tools::local_service::rules {
namespace {

using client_data::facilities::AcademyRecruitDataContainer;
using client_data::facilities::AcademyRequests;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using test_kit::local_service::Stored;
using test_kit::local_service::Transactions;
using ContractType = ::Enum::Services::Player::PlayerContractType;
using Label = ::Enum::Services::GameAccount::TransactionLabel;
using ::Message::Services::GameAccount::GameAccountResponse;
using ::Message::Services::Player::PlayerResponse;
using RecruitList = ::Message::Services::Player::RecruitableAcademyPlayerListResponse;

// Each test gets a freshly built world whose first list has already been read by the client, so a
// signing can be requested at once. The helpers send a request as the client does and then read
// the service's stored records, so a test checks what was kept and not only the status returned.
class AcademyRules : public ::testing::Test {
protected:
    AcademyRules() {
        // Into the season: the loop's clock starts at a season's start, and
        // the shared rule counts the picks made after it.
        world.Loop().Advance(platform::time::TimeSpan::FromTicks(platform::time::TimeSpan::kTicksPerHour));
        // The client signs the recruits it has read.
        auto [status, recruits] = world.Answer<RequestStatus, std::vector<AcademyRecruitDataContainer>>(
            [](auto callback) { AcademyRequests::RequestGetRecruitableAvademyPlayersListByIndex(0, std::move(callback)); });
        // EXPECT is used here because the ASSERT macros return from the function they stand in,
        // which a constructor does not allow. A failed read is therefore reported, but the test
        // body still runs.
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        EXPECT_EQ(recruits.size(), 3u);
    }
    RequestStatus Sign(const std::string& recruit) {
        auto [status] = world.Answer<RequestStatus>(
            [&](auto callback) { AcademyRequests::RequestSignAcademyRecruit(recruit, std::move(callback)); });
        return status;
    }
    // Names both the recruit and the card to spend, so a test can pair a good recruit with a wrong
    // card and the other way round.
    RequestStatus SignWithDraft(const std::string& recruit, const std::string& card) {
        auto [status] = world.Answer<RequestStatus>(
            [&](auto callback) { AcademyRequests::RequestSignDraftAcademyRecruit(recruit, card, std::move(callback)); });
        return status;
    }
    // Counts the stored list of index 0, the same index the constructor reads. It starts at 3, so
    // 2 means one recruit was taken off.
    std::size_t Listed() { return Stored<RecruitList>(world, world.Account() + "-academy-0")->Players->size(); }
    // Checks the player's record and the club's history together, since a signing writes both. A
    // failed ASSERT leaves only this helper; the calling test goes on.
    void ExpectSignedJunior(const std::string& recruit) {
        const auto signed_ = Stored<PlayerResponse>(world, recruit);
        ASSERT_TRUE(signed_);
        EXPECT_EQ(signed_->Owner, world.Account());
        ASSERT_TRUE(signed_->Contract);
        EXPECT_EQ(signed_->Contract->ContractType, ContractType::JUNIOR);
        EXPECT_EQ(signed_->Contract->DurationDays(), 60);
        const auto club = Stored<::Message::Services::Club::ClubResponse>(world, world.Account());
        // The history must be there and hold a pick before front() is read. The newest pick stands
        // first, so the recruit just signed is expected at the front and not at the end.
        ASSERT_TRUE(club->AcademyFacility->PickHistory && !club->AcademyFacility->PickHistory->empty());
        EXPECT_EQ(club->AcademyFacility->PickHistory->front()->PlayerId, recruit);
    }

    test_kit::local_service::LocalWorld world;
};

TEST_F(AcademyRules, ARecruitSignedForCoinsJoinsTheSquadOnAJuniorContract) {
    // The balance is read before the signing, so that the difference can be compared with the
    // recorded transaction afterwards.
    const auto before = Stored<GameAccountResponse>(world, world.Account());
    ASSERT_TRUE(Sign("academy-p01").IsSuccess());
    ExpectSignedJunior("academy-p01");
    EXPECT_EQ(Listed(), 2u);
    const auto paid = Transactions(world, Label::SIGN_ACADEMY_PLAYER);
    ASSERT_EQ(paid.size(), 1u);
    // The curve starts at 5 coins.
    EXPECT_GE(paid[0]->CurrencyAmount, 5u);
    // Ties the balance to the transaction's amount instead of to a fixed price, so the test holds
    // for whatever the recruit's skills cost on the curve.
    EXPECT_EQ(Stored<GameAccountResponse>(world, world.Account())->Coins, before->Coins - paid[0]->CurrencyAmount);
    // The season's one pick is made.
    EXPECT_EQ(Sign("academy-p02").Code(), RequestStatusCode::InsufficientSpace);
    EXPECT_EQ(Listed(), 2u);
}

// The refusals come first and the signing last, on the same world. With one pick a season, the
// final success also shows that neither refusal used up the pick.
TEST_F(AcademyRules, ADraftCardSignsInsteadOfCoinsAndIsSpent) {
    const std::string card = world.Account() + "-card-draft";
    const auto coins = Stored<GameAccountResponse>(world, world.Account())->Coins;
    struct Case {
        const char* what;
        std::string recruit;
        std::string card;
    };
    // Each case has one wrong part. The first pairs a listed recruit with another kind of card,
    // the second pairs the real draft card with a player outside the lists, so a refusal points to
    // the part that differs.
    const std::vector<Case> refused = {
        {"a card that is no draft card", "academy-p02", world.Account() + "-card-energy"},
        {"a player on no list of the user", "market-p01", card},
    };
    for (const Case& c : refused) EXPECT_EQ(SignWithDraft(c.recruit, c.card).Code(), RequestStatusCode::HttpForbidden) << c.what;
    // The second refused case named this very card; it must still be stored, because the signing
    // below pays with it.
    EXPECT_TRUE(Stored<::Message::Services::InventoryItem::CardResponse>(world, card));

    ASSERT_TRUE(SignWithDraft("academy-p02", card).IsSuccess());
    ExpectSignedJunior("academy-p02");
    EXPECT_FALSE(Stored<::Message::Services::InventoryItem::CardResponse>(world, card));
    // Equal to the balance read at the start, so neither the refused calls nor the signing by card
    // touched the coins.
    EXPECT_EQ(Stored<GameAccountResponse>(world, world.Account())->Coins, coins);
    EXPECT_EQ(Listed(), 2u);
}

// Short of coins: 703, the recruit stays on his list.
TEST_F(AcademyRules, ASigningShortOfCoinsChangesNothing) {
    // Empties the account directly in the store. The changed record has to be put back for the
    // change to be kept.
    test_kit::local_service::Change(world, [this](world::Transaction& stored) {
        auto account = std::static_pointer_cast<GameAccountResponse>(stored.Find(GameAccountResponse::Desc(), world.Account()));
        account->Coins = 0;
        stored.Put(*account);
    });
    EXPECT_EQ(Sign("academy-p01").Code(), RequestStatusCode::InsufficientCoins);
    EXPECT_EQ(Listed(), 3u);
    // A recruit has no player record of his own until he is signed, so a record here would mean
    // the failed signing had left something behind.
    EXPECT_FALSE(Stored<PlayerResponse>(world, "academy-p01"));
}

}  // namespace
}  // namespace tools::local_service::rules
