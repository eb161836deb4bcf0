/*
 * Builds the configuration, signed-in session and service answers that the transfer request tests
 * run against. SetUp answers the config documents and signs in; the Serve helpers then route what
 * a test needs. ReadsOf and ExpectSquadRefreshed work as a pair around a request, comparing call
 * counts from before and after it. The config documents are cleared through static calls on both
 * sides of a test, so none carries over into the next.
 */
#include "client_data/transfer/requests/transfer_requests_fixture.h"

namespace client_data::transfer::test {

void TransferRequestsTest::SetUp() {
    FacilityTest::SetUp();
    ClearDocuments();
    kit::AnswerSeasons(config, kit::DaySeasonsFromAnHourAgo());
    playerConfig = kit::ContainerPlayerConfig();
    kit::GiveRenewalLengths(*playerConfig, {{1, 0}, {2, 0.1}, {3, 0.25}});
    config.Answer<::Config::PlayerConfig>(
        ::Config::PlayerConfig::GetResponseFromValue(playerConfig));
    config.Answer<::Config::TeamConfig>(std::make_shared<::Config::TeamConfigResponse>());
    config.Answer<::Config::AccountConfig>(std::make_shared<::Config::AccountConfigResponse>());
    auto regions = std::make_shared<::Config::RegionConfigResponse>();
    regions->RegionLevels = kit::ScoutRegions()->RegionLevels;
    config.Answer<::Config::RegionConfig>(regions);
    auto& transfer = *clubConfig->TransferFacility;
    transfer.RecommendedAuction->NumberOfRecommendedAuctions = 1;
    transfer.Auction->TrialContractDurationDays = 21;
    // With 8 to 48 hours, the candidates 8, 16, 24 and 48 all fit, and the range in whole days is
    // 1 to 2.
    SetDurationHours(8, 48);
    kit::SetFinishScoutCost(*clubConfig, 10, 1, 1000);
    ServeClubConfig();
    // Comes last, once the documents above have their answers.
    SignIn();
}

void TransferRequestsTest::TearDown() {
    FacilityTest::TearDown();
    ClearDocuments();
}

void TransferRequestsTest::ClearDocuments() {
    ::Config::PlayerConfig::Clear();
    ::Config::TeamConfig::Clear();
    ::Config::AccountConfig::Clear();
    ::Config::RegionConfig::Clear();
}

// Reads the alias collection to its end before making it current, so later requests find it
// loaded. A failed ASSERT leaves only this function: SetCurrent is skipped and the caller runs on.
void TransferRequestsTest::UseAliasesOnLoop() {
    ServeAliases(me);
    auto collection = std::make_shared<::client_data::team::aliases::TeamAliasCollectionData>(me);
    auto reading = collection->Cache().GetCached();
    ASSERT_TRUE(loop.WaitUntil([&] { return reading.IsCompleted(); }));
    ASSERT_TRUE(reading.Get().first.IsSuccess());
    ::client_data::team::aliases::TeamAliasCollectionData::SetCurrent(collection);
}

// Changes clubConfig alone; a test that calls this after SetUp follows it with ServeClubConfig.
void TransferRequestsTest::SetDurationHours(std::uint32_t min, std::uint32_t max) {
    auto hours = std::make_shared<::Config::ConfigMinMaxUInt>();
    hours->Min = min;
    hours->Max = max;
    clubConfig->TransferFacility->Auction->DurationHours = hours;
}

// Clears the loaded document first, so that the next read fetches the new answer.
void TransferRequestsTest::ServeClubConfig() {
    ::Config::ClubConfig::Clear();
    kit::AnswerClub(config, clubConfig);
}

void TransferRequestsTest::ServeClubOf(const std::string& id, std::uint32_t level) {
    kit::FacilityLevels levels;
    levels.transfer = level;
    ServeClub(Club(id, levels));
}

void TransferRequestsTest::ServeSquad(const std::string& owner,
                                      const std::vector<PlayerPtr>& players) {
    service.Route(kit::GetPlayerByOwnerPath(owner), kit::Answer(players));
    // An empty squad still answers the owner's list, but gets no player routes.
    if (!players.empty())
        ServePlayers(players);
}

TransferRequestsTest::SquadReads TransferRequestsTest::ReadsOf(const std::string& playerId,
                                                               const std::string& owner) const {
    return {PlayerReads({playerId}), Calls(kit::GetPlayerByOwnerPath(owner))};
}

// `before` must be taken with ReadsOf ahead of the request. With `stored`, both counts must rise:
// from 1 and 1, 2 and 1 keeps waiting, 2 and 2 passes. Without it, both must be unchanged, unless
// `logout` is set, when neither is checked.
void TransferRequestsTest::ExpectSquadRefreshed(const SquadReads& before,
                                                const std::string& playerId,
                                                const std::string& owner, bool stored,
                                                bool logout) {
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

void TransferRequestsTest::ServeTeamOf(const std::string& id, int nationality) {
    auto team = kit::Team(id, "Team", static_cast<kit::Nationality>(nationality));
    team->Timestamp = ServerTime::UtcNow();
    service.Route(kit::GetTeamPath({id}), kit::Answer(std::vector{team}));
}

// The player's id derives from the auction's name, so different names give different players.
AuctionPtr TransferRequestsTest::Auction(std::string_view name, const std::string& seller) {
    auto auction = kit::Auction(Id(name), kit::Snapshot(Id("p-") + std::string(name), seller), 100);
    auction->Timestamp = ServerTime::UtcNow();
    auction->EndTime = ServerTime::UtcNow() + TimeSpan::FromHours(1);
    auction->Player->FirstName = "John";
    auction->Player->LastName = "Smith";
    return auction;
}

std::vector<std::string> TransferRequestsTest::Guids(const TransferPlayerList& list) {
    std::vector<std::string> ids;
    if (list) {
        for (const auto& record : *list) ids.push_back(record.Auction().GUID().value_or("<none>"));
    }
    return ids;
}

}  // namespace client_data::transfer::test
