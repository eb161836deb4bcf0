#pragma once
// The fixture of the transfer and scouting request tests: the facility
// fixture (headless loop, loopback services, manual clock, user "me" of the
// run) with every document these requests read served, and the records the
// club and player services answer for them.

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
    void SetUp() override {
        FacilityTest::SetUp();
        ClearDocuments();
        kit::AnswerSeasons(config, kit::DaySeasonsFromAnHourAgo());
        playerConfig = kit::ContainerPlayerConfig();
        kit::GiveRenewalLengths(*playerConfig, {{1, 0}, {2, 0.1}, {3, 0.25}});
        config.Answer<::Config::PlayerConfig>(::Config::PlayerConfig::GetResponseFromValue(playerConfig));
        config.Answer<::Config::TeamConfig>(std::make_shared<::Config::TeamConfigResponse>());
        config.Answer<::Config::AccountConfig>(std::make_shared<::Config::AccountConfigResponse>());
        auto regions = std::make_shared<::Config::RegionConfigResponse>();
        regions->RegionLevels = kit::ScoutRegions()->RegionLevels;
        config.Answer<::Config::RegionConfig>(regions);
        auto& transfer = *clubConfig->TransferFacility;
        transfer.RecommendedAuction->NumberOfRecommendedAuctions = 1;
        transfer.Auction->TrialContractDurationDays = 21;
        SetDurationHours(8, 48);
        kit::SetFinishScoutCost(*clubConfig, 10, 1, 1000);
        ServeClubConfig();
        SignIn();
    }
    void TearDown() override {
        FacilityTest::TearDown();
        ClearDocuments();
    }
    static void ClearDocuments() {
        ::Config::PlayerConfig::Clear();
        ::Config::TeamConfig::Clear();
        ::Config::AccountConfig::Clear();
        ::Config::RegionConfig::Clear();
    }

    // The aliases of ServeAliases as the current collection, read through the loop.
    void UseAliasesOnLoop() {
        ServeAliases(me);
        auto collection = std::make_shared<::client_data::team::aliases::TeamAliasCollectionData>(me);
        auto reading = collection->Cache().GetCached();
        ASSERT_TRUE(loop.WaitUntil([&] { return reading.IsCompleted(); }));
        ASSERT_TRUE(reading.Get().first.IsSuccess());
        ::client_data::team::aliases::TeamAliasCollectionData::SetCurrent(collection);
    }

    // The task's value once the loop has run it to its end.
    template <class T>
    T Await(platform::async::Task<T> task) {
        EXPECT_TRUE(loop.WaitUntil([&] { return task.IsCompleted(); }));
        return task.Get();
    }

    void SetDurationHours(std::uint32_t min, std::uint32_t max) {
        auto hours = std::make_shared<::Config::ConfigMinMaxUInt>();
        hours->Min = min;
        hours->Max = max;
        clubConfig->TransferFacility->Auction->DurationHours = hours;
    }
    // Serves clubConfig as it is now; the next request fetches it anew.
    void ServeClubConfig() {
        ::Config::ClubConfig::Clear();
        kit::AnswerClub(config, clubConfig);
    }

    // The user's club with its transfer facility at `level` (0: locked).
    void ServeMyClub(std::uint32_t level = 1) { ServeClubOf(me, level); }
    void ServeClubOf(const std::string& id, std::uint32_t level) {
        kit::FacilityLevels levels;
        levels.transfer = level;
        ServeClub(Club(id, levels));
    }
    // The squad of `owner`, as its group and a read of its ids answer it.
    void ServeSquad(const std::string& owner, const std::vector<PlayerPtr>& players) {
        service.Route(kit::GetPlayerByOwnerPath(owner), kit::Answer(players));
        if (!players.empty()) ServePlayers(players);
    }
    // How often player `playerId` and the squad of `owner` were read so far.
    struct SquadReads {
        std::size_t player = 0;
        std::size_t squad = 0;
    };
    SquadReads ReadsOf(const std::string& playerId, const std::string& owner) const {
        return {PlayerReads({playerId}), Calls(kit::GetPlayerByOwnerPath(owner))};
    }
    // A request that stored refreshes the player and his squad in the
    // background: both are read again. One that stored nothing reads neither
    // (not checked after a logout, which clears them).
    void ExpectSquadRefreshed(const SquadReads& before, const std::string& playerId, const std::string& owner,
                              bool stored, bool logout) {
        if (stored) {
            EXPECT_TRUE(loop.WaitUntil([&] {
                const SquadReads now = ReadsOf(playerId, owner);
                return now.player > before.player && now.squad > before.squad;
            }));
        } else if (!logout) {
            const SquadReads now = ReadsOf(playerId, owner);
            EXPECT_EQ(now.player, before.player) << "no cache changed";
            EXPECT_EQ(now.squad, before.squad);
        }
    }
    // Team `id` of `nationality`.
    void ServeTeamOf(const std::string& id, int nationality) {
        auto team = kit::Team(id, "Team", static_cast<kit::Nationality>(nationality));
        team->Timestamp = ServerTime::UtcNow();
        service.Route(kit::GetTeamPath({id}), kit::Answer(std::vector{team}));
    }

    // Auction `name` of player "p-<name>" from `seller`, running for an hour.
    AuctionPtr Auction(std::string_view name, const std::string& seller = "seller") {
        auto auction = kit::Auction(Id(name), kit::Snapshot(Id("p-") + std::string(name), seller), 100);
        auction->Timestamp = ServerTime::UtcNow();
        auction->EndTime = ServerTime::UtcNow() + TimeSpan::FromHours(1);
        auction->Player->FirstName = "John";
        auction->Player->LastName = "Smith";
        return auction;
    }
    std::shared_ptr<::Config::PlayerConfig> playerConfig;

    static std::vector<std::string> Guids(const TransferPlayerList& list) {
        std::vector<std::string> ids;
        if (list) {
            for (const auto& record : *list) ids.push_back(record.Auction().GUID().value_or("<none>"));
        }
        return ids;
    }
};

}  // namespace client_data::transfer::test
