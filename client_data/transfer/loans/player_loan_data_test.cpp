// The loan cache against the loopback club service: a team's loan group,
// the expiry by loan state on the server clock, and the screen record.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/transfer/loans/player_loan_data.h"
#include "network/cache/entry/cache_entry.h"
#include "network/core/status/request_status_code.h"
#include "testing/cache/fake_data_expiration_source.h"
#include "testing/player_data/cached_data_fixture.h"

namespace client_data::transfer::loans::test {
namespace {

using network::cache::entry::MakeEntry;
using network::core::status::RequestStatusCode;
using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::TimeSpan;
using test_kit::cache::FakeDataExpirationSource;
using test_kit::http::Reply;
using test_kit::player_data::Answer;
using ::testing::ElementsAre;
using Loans = std::vector<std::shared_ptr<PlayerTransferLoanResponse>>;

// Drives the shared loan map and a team's loan group against a loopback service whose routes each
// test sets, on a clock the tests move by hand. The tests build records with Loan, route them as
// answers, read them through an entry or a group, and then compare keys, call counts or the fields
// of the screen record. A record is stamped with the server time at which it is built, so the
// clock has to move before a newer version of it is made. The signed-in identifier is static
// state, which TearDown clears so that the next test starts without it.
class PlayerLoanTest : public test_kit::player_data::CachedDataTest {
protected:
    void TearDown() override {
        callbacks::MyIdentifier::Clear();
        CachedDataTest::TearDown();
    }

    std::shared_ptr<PlayerTransferLoanResponse> Loan(std::string_view id, std::string_view owner,
                                                     TransferLoanState state = TransferLoanState::OPEN) {
        auto loan = test_kit::player_data::Loan(Id(id), Id(owner), Id("player"), state);
        loan->Timestamp = ServerTime::UtcNow();
        return loan;
    }
    // Keeps the order of the list, which the tests check as well. A null list gives an empty
    // vector, so a group that holds nothing shows up as a mismatch and not as a null dereference.
    static std::vector<std::string> IdsOf(const OwnedPlayerLoanData::OwnedList& owned) {
        std::vector<std::string> ids;
        if (owned) {
            for (const auto& entry : *owned) ids.push_back(entry->Key());
        }
        return ids;
    }
};

TEST_F(PlayerLoanTest, TheGroupHoldsTheLoansTheTeamLends) {
    service.Route(test_kit::player_data::GetPlayerLoanByOwnerPath(Id("t1")), Answer(Loans{Loan("l1", "t1"), Loan("l2", "t1")}));
    const auto group = MakeEntry<OwnedPlayerLoanData>(Id("t1"));
    const auto [status, owned] = group->GetItemsAsync(false, false).Get();
    ASSERT_TRUE(status.IsSuccess());
    EXPECT_THAT(IdsOf(owned), ElementsAre(Id("l1"), Id("l2")));
    // Compares the pointers, not the contents: the group has to share the map's entry, or an
    // update through the map would not show in the group.
    EXPECT_EQ(owned->front(), PlayerLoans()->GetOrCreate(Id("l1"))) << "the group's loans are the map's entries";

    // Gives the next three records a later stamp than the two already cached, so that l1 below is
    // a newer version of the held one.
    clock.Advance(TimeSpan::FromSeconds(1));
    // Starting from l1 and l2, the group passes over l3 of t2, takes in l4 behind l2, and gives up
    // l1, whose owner is now t2. That leaves l2 and l4.
    PlayerLoans()->AddOrRefreshData(Loans{Loan("l3", "t2"), Loan("l4", "t1"), Loan("l1", "t2")});
    EXPECT_THAT(IdsOf(group->Response()->owned), ElementsAre(Id("l2"), Id("l4")))
        << "a loan of another lender is not taken up, one that changed lender leaves";
}

TEST_F(PlayerLoanTest, ALoanExpiresByItsState) {
    struct Row {
        const char* name;
        TransferLoanState state;
        std::optional<TimeSpan> validFor;  // none: always valid
    };
    // Every row gets the same two times below, 2 hours for ExpireTime and 30 hours for EndTime, so
    // the moment of the second fetch tells which of them the state selected. Both lie inside the
    // configured 48 hours, so that setting cannot be what ends them.
    const std::vector<Row> rows{
        {"an open offer until it lapses", TransferLoanState::OPEN, TimeSpan::FromHours(2)},
        {"a signed loan until it ends", TransferLoanState::SIGNED, TimeSpan::FromHours(30)},
        {"an expired offer", TransferLoanState::EXPIRED, std::nullopt},
        {"an ended loan", TransferLoanState::ENDED, std::nullopt},
    };
    // A configured expiry of two days, which only running loans heed.
    expirations.SetDefault(FakeDataExpirationSource::Success({{"PlayerLoanData", 48 * 60.0}}));
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Earlier rows have moved the clock, so each row measures from its own start.
        const DateTime storedAt = clock.UtcNow();
        auto loan = Loan("l" + std::to_string(index++), "t1", row.state);
        loan->ExpireTime = ServerTime::UtcNow() + TimeSpan::FromHours(2);
        loan->EndTime = ServerTime::UtcNow() + TimeSpan::FromHours(30);
        service.Route(test_kit::player_data::GetPlayerLoanPath({*loan->Identifier}), Answer(Loans{loan}));
        const auto entry = PlayerLoans()->GetOrCreate(*loan->Identifier);
        // Sets the clock to an absolute offset from storedAt, reads twice, and returns the calls
        // made for this loan so far. At offset zero two reads must cost one call, which shows that
        // the second was served from the cache.
        const auto readsAt = [&](TimeSpan sinceStore) {
            clock.SetUtcNow(storedAt + sinceStore);
            EXPECT_TRUE(entry->HasResponseAsync().Get().IsSuccess());
            EXPECT_TRUE(entry->HasResponseAsync().Get().IsSuccess());
            return Calls(test_kit::player_data::GetPlayerLoanPath({*loan->Identifier}));
        };
        EXPECT_EQ(readsAt(TimeSpan::Zero()), 1u);
        if (row.validFor) {
            EXPECT_EQ(readsAt(*row.validFor - TimeSpan::FromSeconds(1)), 1u);
            // The route still answers with the same loan, whose time has now passed, so each of
            // the two reads may fetch. The check therefore asks for more than one call and not for
            // exactly two.
            EXPECT_GT(readsAt(*row.validFor + TimeSpan::FromSeconds(1)), 1u) << "fetched again";
        } else {
            EXPECT_EQ(readsAt(TimeSpan::FromDays(30)), 1u) << "never fetched again, the configured expiry ignored";
        }
    }
}

TEST_F(PlayerLoanTest, TheScreenRecordFollowsTheLoanAndIsTheDefaultOnAFailedRead) {
    callbacks::MyIdentifier::Set(Id("t1"));
    auto signed_ = Loan("l1", "t1", TransferLoanState::SIGNED);
    signed_->LoanUserId = Id("t2");
    signed_->Price = 1200;
    signed_->EndTime = ServerTime::UtcNow() + TimeSpan::FromDays(3);
    service.Route(test_kit::player_data::GetPlayerLoanPath({Id("l1")}), Answer(Loans{signed_}));
    const auto [status, record] = PlayerLoans()->GetOrCreate(Id("l1"))->GetPlayerLoanDataContainerAsync().Get();
    EXPECT_TRUE(status.IsSuccess());
    EXPECT_EQ(record.GUID(), Id("l1"));
    EXPECT_EQ(record.Lender(), Id("t1"));
    EXPECT_EQ(record.Borrower(), Id("t2"));
    EXPECT_TRUE(record.IAmLender());
    EXPECT_EQ(record.PlayerGUID(), Id("player"));
    EXPECT_EQ(record.State(), TransferLoanState::SIGNED);
    EXPECT_EQ(record.Price(), 1200);
    EXPECT_EQ(record.EndTime(), signed_->EndTime);
    EXPECT_TRUE(record.IsActive());

    // These containers are built straight from a record, without the cache. The signed-in team is
    // t1 and the lender t3, so IAmLender has to be false in every state.
    for (const auto state : {TransferLoanState::OPEN, TransferLoanState::SIGNED, TransferLoanState::EXPIRED,
                             TransferLoanState::ENDED}) {
        const auto loan = Loan("l2", "t3", state);
        EXPECT_EQ(PlayerLoanDataContainer(*loan).IsActive(),
                  state == TransferLoanState::OPEN || state == TransferLoanState::SIGNED);
        EXPECT_FALSE(PlayerLoanDataContainer(*loan).IAmLender());
    }
    // With neither an owner nor a signed-in user, two absent values meet, and they must not count
    // as a match.
    auto ownerless = Loan("l3", "t1");
    ownerless->Owner.reset();
    callbacks::MyIdentifier::Clear();
    EXPECT_FALSE(PlayerLoanDataContainer(*ownerless).IAmLender()) << "nobody signed in lends nothing";

    // The status of the failed read is passed on unchanged, next to a record that can still be
    // read without a null check.
    service.Route(test_kit::player_data::GetPlayerLoanPath({Id("l9")}), Reply{.status = 503});
    const auto [failed, empty] = PlayerLoans()->GetOrCreate(Id("l9"))->GetPlayerLoanDataContainerAsync().Get();
    EXPECT_EQ(failed.Code(), static_cast<RequestStatusCode>(503));
    EXPECT_EQ(empty.GUID(), "");
    EXPECT_EQ(empty.State(), TransferLoanState::OPEN) << "the default record";
    EXPECT_EQ(empty.Price(), 0);
}

}  // namespace
}  // namespace client_data::transfer::loans::test
