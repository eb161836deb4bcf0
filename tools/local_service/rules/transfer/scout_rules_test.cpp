// Scouting through the client's own requests on a seeded local world (one
// ended scout of the user's out; at most two; the regions' levels of 4, 2 and
// 1 hours; finishing early 10 coins an hour, 1 to 50), the service clock moved
// by hand.

#include <gtest/gtest.h>

#include <regex>

#include <string>
#include <vector>

#include "client_data/transfer/requests/transfer_requests.h"
#include "network/messages/game_account/game_account.h"
#include "network/messages/player/creation.h"
#include "network/messages/player/player_contract.h"
#include "network/messages/player/player_response.h"
#include "network/messages/player/scouting.h"
#include "testing/local_service/direct_request.h"
#include "testing/local_service/stored_records.h"
#include "testing/local_service/seeded_players.h"
#include "tools/local_service/rules/transfer/scout_rules.h"

namespace tools::local_service::rules {
namespace {

using test_kit::local_service::SeededPlayer;

using client_data::transfer::ScoutDataContainer;
using client_data::transfer::TransferRequests;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using platform::time::TimeSpan;
using test_kit::local_service::Stored;
using test_kit::local_service::Transactions;
using ContractType = ::Enum::Services::Player::PlayerContractType;
using Label = ::Enum::Services::GameAccount::TransactionLabel;
using Sided = ::Enum::Services::Player::SidedPlayingPosition;
using ::Message::Services::GameAccount::GameAccountResponse;
using ::Message::Services::Player::PlayerResponse;
using ::Message::Services::Player::PlayerScoutResponse;
using ::Message::Services::Player::ScoutablePlayerResponse;
using ::Message::Services::Player::SignedScoutResultResponse;

// The helpers send the client's requests and mostly return just the status code, so the tests read
// what a request did from the stored records. Each test has a world of its own.
class ScoutRules : public ::testing::Test {
protected:
    // Position and region name are fixed, and only the level varies, because the level alone
    // decides the scouting time.
    std::pair<RequestStatus, ScoutDataContainer> Send(::Enum::Services::Player::NationalityRegionLevel level) {
        auto region = std::make_shared<::Message::Services::Player::NationalityRegionSettings>();
        region->Identifier = "british_isles";
        region->Level = level;
        auto [status, scout] = world.Answer<RequestStatus, ScoutDataContainer>([&](auto callback) {
            TransferRequests::RequestSendScout(TransferRequests::SidedPositions{Sided::CENTER_BACK}, region, std::move(callback));
        });
        return {status, scout};
    }
    RequestStatusCode Finish(const std::string& scout) {
        auto [status, record] = world.Answer<RequestStatus, ScoutDataContainer>(
            [&](auto callback) { TransferRequests::RequestFinishScout(scout, std::move(callback)); });
        return status.Code();
    }
    RequestStatusCode Claim(const std::string& scout) {
        auto [status, record] = world.Answer<RequestStatus, ScoutDataContainer>(
            [&](auto callback) { TransferRequests::RequestClaimFinishedScout(scout, std::move(callback)); });
        return status.Code();
    }
    RequestStatusCode SignScouted(const std::string& id) {
        auto [status, player] = world.Answer<RequestStatus, client_data::player::containers::PlayerDataContainer>(
            [&](auto callback) { TransferRequests::RequestSignScoutedPlayer(id, std::move(callback)); });
        return status.Code();
    }
    std::shared_ptr<GameAccountResponse> Account() { return Stored<GameAccountResponse>(world, world.Account()); }

    test_kit::local_service::LocalWorld world;
};

TEST_F(ScoutRules, AScoutRunsIsFinishedEarlyClaimedOnceAndItsPlayerSigned) {
    // The number is the enum's value, not a count of hours; the service looks up the level's
    // scouting time in the club document.
    const auto [status, sent] = Send(::Enum::Services::Player::NationalityRegionLevel{1});
    ASSERT_TRUE(status.IsSuccess()) << status.ToString();
    const std::string id = sent.GUID();
    const auto scout = Stored<PlayerScoutResponse>(world, id);
    ASSERT_TRUE(scout);
    // Level 1 is the two-hour one. Both times come from the stored scout, so the check does not
    // depend on the moment of sending.
    EXPECT_EQ(scout->Endtime - scout->StartTime, TimeSpan::FromMinutes(120));
    // The seed's scout has ended but is unclaimed and still holds a place. With the one just sent
    // that makes two, the most allowed.
    EXPECT_EQ(Send(::Enum::Services::Player::NationalityRegionLevel{2}).first.Code(), RequestStatusCode::HttpForbidden)
        << "two scouts out already";

    // Leaves 90 of the 120 minutes, a part of an hour on purpose: a price by full hours would come
    // to 10 or 20.
    world.Loop().Advance(TimeSpan::FromMinutes(30));
    const std::int64_t coins = Account()->Coins;
    ASSERT_EQ(Finish(id), RequestStatusCode::HttpOK);
    EXPECT_EQ(Account()->Coins, coins - 15) << "an hour and a half at 10 an hour";
    // The scout's end is now the present time, which counts as ended, so the second finish changes
    // nothing.
    EXPECT_EQ(Finish(id), RequestStatusCode::NoChange);

    // Works without moving the clock again, since finishing set the end to this same moment.
    ASSERT_EQ(Claim(id), RequestStatusCode::HttpOK);
    // The scout's own record goes with the claim; from here on only its results can be found.
    EXPECT_FALSE(Stored<PlayerScoutResponse>(world, id));
    std::vector<std::shared_ptr<ScoutablePlayerResponse>> results;
    // Counts from 1, as the results' identifiers do. The claim's answer carries one result, so the
    // others are reached by working out their identifiers.
    for (std::uint32_t n = 1; n <= SCOUTED_PLAYERS; ++n) {
        const auto result = Stored<ScoutablePlayerResponse>(world, ScoutedId(id, n));
        // A fatal check, because the lines below read through the reservation. The number printed
        // tells which result is missing.
        ASSERT_TRUE(result && result->Reservation) << n;
        // The protocol's form: a live match names a signed result by it.
        EXPECT_TRUE(std::regex_match(*result->Identifier, std::regex("[0-9a-f]{24}"))) << *result->Identifier;
        EXPECT_EQ(result->Reservation->UserId, world.Account());
        // 1440 minutes is one day from the claim. The clock stands still between the claim and
        // this line, so the times can be compared exactly.
        EXPECT_EQ(result->Reservation->ReservationEndtime, platform::time::CurrentClock().UtcNow() + TimeSpan::FromMinutes(1440));
        // A lower bound only, as the price follows the value of whichever bot player was drawn.
        EXPECT_GE(result->Reservation->ContractCostCoins, 100u);
        const auto found = Stored<PlayerResponse>(world, *result->Identifier);
        ASSERT_TRUE(found);
        // Reserved is not yet owned: the player exists in the store but belongs to no team until
        // he is signed.
        EXPECT_FALSE(found->Owner);
        results.push_back(result);
    }
    // Sent straight to the service's route, so the number checked is the service's own answer.
    EXPECT_EQ(test_kit::local_service::SendDirect(world, "POST", "/api/player/claimfinishedscout/" + id), 707) << "claimed once";

    // The seed's user has 150 coins: a result priced within them is signed.
    test_kit::local_service::Change(world, [&](world::Transaction& stored) {
        auto account = std::static_pointer_cast<GameAccountResponse>(stored.Find(GameAccountResponse::Desc(), world.Account()));
        // Far more than the seeded balance, so the signing below does not depend on which player
        // was drawn or what he costs.
        account->Coins = 1000000;
        stored.Put(*account);
    });
    const std::string signing = *results.front()->Identifier;
    // The price is noted before signing, because the reservation it comes from is removed by it.
    const std::uint32_t price = results.front()->Reservation->ContractCostCoins;
    ASSERT_EQ(SignScouted(signing), RequestStatusCode::HttpOK);
    const auto joined = Stored<PlayerResponse>(world, signing);
    EXPECT_EQ(joined->Owner, world.Account());
    ASSERT_TRUE(joined->Contract);
    EXPECT_EQ(joined->Contract->ContractType, ContractType::PAID);
    // The contract runs for the days fixed when the scout was claimed, not for a length worked out
    // anew at the signing.
    EXPECT_EQ(joined->Contract->DurationDays(), static_cast<std::int32_t>(results.front()->Reservation->ContractDurationDays));
    EXPECT_EQ(Account()->Coins, 1000000 - price);
    EXPECT_FALSE(Stored<ScoutablePlayerResponse>(world, signing));
    // Found under the same identifier as the player and the removed reservation, but as a record
    // of another type.
    const auto signedResult = Stored<SignedScoutResultResponse>(world, signing);
    ASSERT_TRUE(signedResult && signedResult->PlayerSnapshot);
    EXPECT_EQ(signedResult->Cost, price);
    // Shows that the snapshot was made after the player got his owner.
    EXPECT_EQ(signedResult->PlayerSnapshot->Owner, world.Account());
    // Any refusal will do. The reservation has gone, and the player has an owner by now.
    EXPECT_NE(SignScouted(signing), RequestStatusCode::HttpOK) << "signed once";
}

TEST_F(ScoutRules, AnUnsignedResultIsGoneAtItsReservationsEnd) {
    // The seed's scouted players are reserved for the user until the second day.
    const auto seeded = Stored<ScoutablePlayerResponse>(world, SeededPlayer("scouted", 1));
    // Without this check a seed lacking the player would let the test pass at its end, where his
    // absence is just what is expected.
    ASSERT_TRUE(seeded && seeded->Reservation);
    const auto end = seeded->Reservation->ReservationEndtime;
    // The time left is measured from the present clock, and a minute is added to land clearly past
    // the end.
    world.Loop().Advance(end - platform::time::CurrentClock().UtcNow() + TimeSpan::FromMinutes(1));
    // No request is sent here, so the due work is run by hand; moving the loop's time is not
    // relied on to remove the result.
    world.Service().Clock().RunDue(world.Account(), platform::time::CurrentClock().UtcNow());
    EXPECT_FALSE(Stored<ScoutablePlayerResponse>(world, SeededPlayer("scouted", 1)));
    // The refusal is the same one an unknown result gets, since nothing of the reservation is left
    // to look up.
    EXPECT_EQ(SignScouted(SeededPlayer("scouted", 1)), RequestStatusCode::HttpForbidden);
}

}  // namespace
}  // namespace tools::local_service::rules
