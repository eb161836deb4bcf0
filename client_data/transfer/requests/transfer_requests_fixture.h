#pragma once
// The fixture of the transfer and scouting request tests: the facility
// fixture (headless loop, loopback services, manual clock, user "me" of the
// run) with every document these requests read served, and the records the
// club and player services answer for them. The bodies are in
// transfer_requests_fixture.cpp, compiled once for the test program.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/club/club_manager.h"
#include "client_data/club/transfer_manager.h"
#include "client_data/team/aliases/team_alias_collection_data.h"
#include "client_data/transfer/requests/transfer_requests.h"
#include "network/config/club/transfer_values.h"
#include "network/config/platform/account_document.h"
#include "network/config/player/player_document.h"
#include "network/config/region/region_document.h"
#include "network/config/team/team_document.h"
#include "network/config/values/curves.h"
#include "network/core/time/server_time.h"
#include "testing/player_data/facility_fixture.h"
#include "testing/player_data/league_config.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/region_config.h"

namespace client_data::transfer::test {

namespace kit = test_kit::player_data;
using network::core::time::ServerTime;
using platform::time::TimeSpan;
using AuctionPtr = std::shared_ptr<PlayerTransferAuctionResponse>;
using PlayerPtr = std::shared_ptr<::Message::Services::Player::PlayerResponse>;
using R = TransferRequests;

class TransferRequestsTest : public kit::FacilityTest {
protected:
    void SetUp() override;
    void TearDown() override;
    static void ClearDocuments();

    // The aliases of ServeAliases as the current collection, read through the loop.
    void UseAliasesOnLoop();

    // The task's value once the loop has run it to its end.
    template <class T>
    T Await(platform::async::Task<T> task) {
        EXPECT_TRUE(loop.WaitUntil([&] { return task.IsCompleted(); }));
        return task.Get();
    }

    void SetDurationHours(std::uint32_t min, std::uint32_t max);
    // Serves clubConfig as it is now; the next request fetches it anew.
    void ServeClubConfig();

    // The user's club with its transfer facility at `level` (0: locked).
    void ServeMyClub(std::uint32_t level = 1) { ServeClubOf(me, level); }
    void ServeClubOf(const std::string& id, std::uint32_t level);
    // The squad of `owner`, as its group and a read of its ids answer it.
    void ServeSquad(const std::string& owner, const std::vector<PlayerPtr>& players);
    // How often player `playerId` and the squad of `owner` were read so far.
    struct SquadReads {
        std::size_t player = 0;
        std::size_t squad = 0;
    };
    SquadReads ReadsOf(const std::string& playerId, const std::string& owner) const;
    // A request that stored refreshes the player and his squad in the
    // background: both are read again. One that stored nothing reads neither
    // (not checked after a logout, which clears them).
    void ExpectSquadRefreshed(const SquadReads& before, const std::string& playerId, const std::string& owner,
                              bool stored, bool logout);
    // Team `id` of `nationality`.
    void ServeTeamOf(const std::string& id, int nationality);

    // Auction `name` of player "p-<name>" from `seller`, running for an hour.
    AuctionPtr Auction(std::string_view name, const std::string& seller = "seller");
    std::shared_ptr<::Config::PlayerConfig> playerConfig;

    static std::vector<std::string> Guids(const TransferPlayerList& list);
};

}  // namespace client_data::transfer::test
