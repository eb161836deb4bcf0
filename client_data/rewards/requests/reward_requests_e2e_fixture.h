#pragma once
// The fixture of the reward request tests end to end: the whole reward-track
// document served ("mission" and "first" of two levels, the season pass
// "pass-1", the manager-level track), and for the claims the user signed in
// with a claimable mission "m".

#include "client_data/rewards/requests/reward_requests.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client_data/events/subscribable_event_manager.h"
#include "client_data/inventory/records/card_data_containers.h"
#include "client_data/player/data/player_manager.h"
#include "client_data/rewards/requests/reward_requests_fixture.h"
#include "network/cache/registry/cache_manager.h"
#include "network/messages/game_account/tutorial.h"
#include "network/messages/inventory_item/packs.h"
#include "testing/client_data/event_counter.h"
#include "testing/inventory/card_records.h"
#include "testing/inventory/pack_opening.h"
#include "testing/inventory/pack_records.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/record_makers.h"

namespace client_data::rewards::requests::test {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using R = RewardRequests;
using inventory::CardRarity;
using inventory::CardType;
using inventory::MatchCardType;
using records::ClaimReferenceDataContainer;
using records::RewardContentDataContainer;
using Content = std::tuple<RequestStatus, RewardContentDataContainer>;
namespace inv = test_kit::inventory;

inline const std::string REDEEM_PATH = "/api/gameaccount/redeempromocode";

// "mission" of two levels (10 coins, then 20 coins and 30 cash) in set
// "daily", "first" in the onboarding set "onb", the season pass "pass-1" in
// "sp", and the manager-level track of needs 10, 20, 30 with two tiers.
inline RewardTrackConfigDocument Document() {
    const std::vector<kit::LevelValues> levels{
        {.need = 1, .rewards = {{.amount = 10}}},
        {.need = 1,
         .rewards = {{.amount = 20},
                     {.currency = ::Enum::Services::GameAccount::PaymentCurrencyType::CASH_ABSOLUE, .amount = 30}}}};
    auto document = kit::RewardTrackDocument(
        kit::ManagerLevelTrack({{.need = 10}, {.need = 20}, {.need = 30}}, {kit::Tier(2, "#222"), kit::Tier(0, "#000")}),
        {kit::TrackDefinition("mission", levels), kit::TrackDefinition("first", levels)},
        {kit::SeasonPassDefinition("pass-1", levels)},
        {kit::ActivationSet("daily"), kit::ActivationSet("onb", SetType::ONBOARDING),
         kit::ActivationSet("sp", SetType::SEASON_PASS)});
    document->Mission = std::make_shared<::Config::RewardTrackMissionValues>();
    document->Mission->AbortMissionCostCoins = 25;
    document->Mission->FreeAbortMissionIntervalMinutes = 0;
    kit::SetSeasonPassShared(*document, {}, 40);
    return document;
}

class RewardRequestsE2ETest : public RewardRequestsTest {
protected:
    RewardRequestsE2ETest();
    ~RewardRequestsE2ETest() override;
    void SetUp() override;

    RewardTrackConfigDocument document = Document();
};

class ClaimRequestsTest : public RewardRequestsE2ETest {
protected:
    ClaimRequestsTest();
    ~ClaimRequestsTest() override;
    void SetUp() override;
    void TearDown() override;
    // The claim answers `answer`.
    void ServeClaim(const std::shared_ptr<cache::RewardClaimResponse>& answer);
    Content Claim(const ClaimReferenceDataContainer& reference);
    // Pack `id` as the inventory-item service sends it.
    void ServePack(const std::string& id);
    std::shared_ptr<::Message::Services::Player::PlayerResponse> OpenedPlayer(std::string_view id);
    // What a content shows: "card <id>", "cash <n>", "coins <n>", "player <id>".
    static std::vector<std::string> Shown(const RewardContentDataContainer::CardList& cards);
};

}  // namespace client_data::rewards::requests::test
