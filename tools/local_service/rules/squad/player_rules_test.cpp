// The player calls beyond the squad's through the client's own requests on a
// seeded local world whose player document refills an outside-collection
// player's matches by 5 for 300 cash. The seed has no such player and no
// change of position under way: the tests make them.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "client_data/debug/debug_requests.h"
#include "client_data/player/requests/player_requests.h"
#include "network/messages/game_account/game_account.h"
#include "network/messages/player/formation_status.h"
#include "network/messages/player/player_response.h"
#include "network/messages/player/record_parts.h"
#include "testing/fs/temporary_folder.h"
#include "testing/local_service/changed_samples.h"
#include "testing/local_service/stored_records.h"
#include "testing/local_service/seeded_players.h"

namespace tools::local_service::rules {
namespace {

using client_data::player::requests::PlayerRequests;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using test_kit::local_service::Stored;
using ::Message::Services::GameAccount::GameAccountResponse;
using ::Message::Services::Player::PlayerResponse;
using Position = ::Enum::Services::Player::PlayingPosition;

// Runs each test on a local world of its own with a changed config. squad holds the ids of the
// account's players, read once in the constructor, and the tests pick from its first two by
// position. ChangePlayer edits the store directly, past the rules, while Ask sends a client
// request and keeps just the status code.
class PlayerRules : public ::testing::Test {
protected:
    PlayerRules() {
        // The world is ready at this point, since members are initialised before the constructor's
        // body runs.
        for (auto& record : world.Service().Store().Begin(world.Account())->OwnedBy(PlayerResponse::Desc(), world.Account()))
            squad.push_back(*static_cast<const PlayerResponse&>(*record).Identifier);
        EXPECT_GE(squad.size(), 2u);
    }
    // id must name a stored player, since the result of Find is dereferenced at once. Put writes
    // the edited record back within the same transaction.
    void ChangePlayer(const std::string& id, const std::function<void(PlayerResponse&)>& change) {
        test_kit::local_service::Change(world, [&](world::Transaction& stored) {
            auto player = std::static_pointer_cast<PlayerResponse>(stored.Find(PlayerResponse::Desc(), id));
            change(*player);
            stored.Put(*player);
        });
    }
    template <class Request>
    RequestStatusCode Ask(Request request) {
        auto [status] = world.Answer<RequestStatus>(std::move(request));
        return status.Code();
    }
    std::shared_ptr<PlayerResponse> Player(const std::string& id) { return Stored<PlayerResponse>(world, id); }

    // Declared before world, whose initialiser takes a path in this folder; being destroyed after
    // it, the folder outlasts the world.
    test_kit::fs::TemporaryFolder samples;
    // The edit swaps one piece of the config text for itself plus the two refill fields, so it
    // depends on that text standing in the sample as spelled here.
    test_kit::local_service::LocalWorld world{test_kit::local_service::ChangedSamples(
        samples.Path() / "samples", {{"config/PlayerConfig.json", "\"releaserefundrate\": 0.0",
                                      "\"releaserefundrate\": 0.0, \"matchrefillamount\": 5, \"matchrefillcost\": 300"}})};
    std::vector<std::string> squad;
};

TEST_F(PlayerRules, AChangeOfPositionUnderWayEndsOnce) {
    // Picks a position the player does not have yet, so the check below can't pass without a
    // change: a goalkeeper learns CENTER_FORWARD, anyone else GOALKEEPER.
    const Position learned = Player(squad[0])->MainPlayingPosition == Position::GOALKEEPER ? Position::CENTER_FORWARD : Position::GOALKEEPER;
    ChangePlayer(squad[0], [&](PlayerResponse& player) {
        // GamesPlayed stays at its default, so the call succeeds as long as the document asks for
        // no more games than that.
        player.RespecPlayingPosition = std::make_shared<::Message::Services::Player::RespecializingPlayingPositionData>();
        player.RespecPlayingPosition->NewPosition = learned;
    });
    const auto respec = [&](const std::string& id) {
        return Ask([&](auto callback) { PlayerRequests::RequestFinishPlayingPositionRespec(id, std::move(callback)); });
    };
    ASSERT_EQ(respec(squad[0]), RequestStatusCode::HttpOK);
    EXPECT_EQ(Player(squad[0])->MainPlayingPosition, learned);
    EXPECT_FALSE(Player(squad[0])->RespecPlayingPosition);
    // The first call cleared the pending change, so the second finds nothing under way.
    EXPECT_EQ(respec(squad[0]), RequestStatusCode::NoChange);
    // A seeded player of another owner, refused before his position is looked at.
    EXPECT_EQ(respec(test_kit::local_service::SeededPlayer("market", 1)), RequestStatusCode::HttpForbidden);
}

TEST_F(PlayerRules, AnOutsideCollectionPlayersMatchesAreToppedUpForCash) {
    ChangePlayer(squad[0], [](PlayerResponse& player) {
        // A non-empty ExternalId is what the rule takes for an outside collection; 2 matches and
        // the refill of 5 must give 7.
        player.ExternalId = "collection-7";
        player.MatchesLeft = 2;
    });
    const std::int64_t cash = Stored<GameAccountResponse>(world, world.Account())->Cash;
    const auto topUp = [&](const std::string& id) {
        return Ask([&](auto callback) { PlayerRequests::RequestAddMatches(id, std::move(callback)); });
    };
    ASSERT_EQ(topUp(squad[0]), RequestStatusCode::HttpOK);
    EXPECT_EQ(Player(squad[0])->MatchesLeft, 7);
    EXPECT_EQ(Stored<GameAccountResponse>(world, world.Account())->Cash, cash - 300);
    EXPECT_EQ(topUp(squad[1]), RequestStatusCode::HttpForbidden) << "of no outside collection";
    // The refusal comes ahead of both the charge and the refill, so the count stays at 0.
    EXPECT_EQ(Player(squad[1])->MatchesLeft, 0);
}

TEST_F(PlayerRules, AConversionMarksThePlayerWaitingOnce) {
    const auto convert = [&](const std::string& id) {
        return Ask([&](auto callback) { PlayerRequests::RequestConvertPlayer(id, std::move(callback)); });
    };
    ASSERT_EQ(convert(squad[0]), RequestStatusCode::HttpOK);
    // The reference is the player's own id, and once set it makes the next call answer NoChange.
    EXPECT_EQ(Player(squad[0])->ExternalRef, squad[0]);
    EXPECT_EQ(convert(squad[0]), RequestStatusCode::NoChange);
    EXPECT_EQ(convert(test_kit::local_service::SeededPlayer("market", 1)), RequestStatusCode::HttpForbidden);
}

#ifdef KLD_DEVELOPER_REQUESTS  // the client's debug requests exist only with it
TEST_F(PlayerRules, TheDebugRestoreRestsEveryPlayerOfTheAccount) {
    // Starts away from the rested values and with one effect in the list, so that all three fields
    // have to change.
    ChangePlayer(squad[0], [](PlayerResponse& player) {
        player.Energy = 0.2;
        player.Morale = 0.3;
        player.StatusEffects = std::make_shared<std::vector<std::shared_ptr<::Message::Services::Player::StatusEffectData>>>(
            1, std::make_shared<::Message::Services::Player::StatusEffectData>());
    });
    ASSERT_EQ(Ask([](auto callback) { client_data::debug::DebugRequests::RequestRestoreAllPlayers(std::move(callback)); }),
              RequestStatusCode::HttpOK);
    const auto rested = Player(squad[0]);
    EXPECT_EQ(rested->Energy, 1);
    EXPECT_EQ(rested->Morale, 1);
    ASSERT_TRUE(rested->StatusEffects) << "an empty list, as the client reads it";
    EXPECT_TRUE(rested->StatusEffects->empty());
}
#endif  // KLD_DEVELOPER_REQUESTS

}  // namespace
}  // namespace tools::local_service::rules
