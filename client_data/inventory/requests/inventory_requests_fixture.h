#pragma once
// The fixture of the inventory request tests: the inventory fixture on the
// headless loop with every document these requests read served; for the
// packs, the owned packs and their opening as the inventory-item service
// sends them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/inventory/requests/inventory_requests.h"
#include "client_data/player/data/player_manager.h"
#include "client_data/team/aliases/team_alias_collection_data.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/translation/translation_manager.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/card/card_document.h"
#include "network/config/card/card_kinds.h"
#include "network/config/economy/pack_document.h"
#include "network/config/platform/account_document.h"
#include "network/config/platform/client_document.h"
#include "network/config/platform/inbox_document.h"
#include "network/config/player/player_document.h"
#include "network/config/team/team.h"
#include "network/config/team/team_document.h"
#include "network/config/platform/translation_document.h"
#include "network/core/message/network_response.h"
#include "network/core/status/request_status_code.h"
#include "network/core/time/server_time.h"
#include "network/messages/inventory_item/card_use.h"
#include "network/messages/inventory_item/packs.h"
#include "network/routing/frame/call_path.h"
#include "network/routing/services/config_routing.h"
#include "testing/cache/fake_data_expiration_source.h"
#include "testing/cache/recording_map_listener.h"
#include "testing/client_data/frame_events.h"
#include "testing/client_data/headless_loop.h"
#include "testing/client_data/request_answers.h"
#include "testing/inventory/card_effects.h"
#include "testing/inventory/inventory_fixture.h"
#include "testing/inventory/pack_definitions.h"
#include "testing/inventory/pack_opening.h"
#include "testing/logging/log_capture.h"
#include "testing/player_data/club_config.h"
#include "testing/player_data/league_config.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/record_makers.h"
#include "testing/player_data/service_texts.h"
#include "testing/player_data/translation_map.h"
#include "testing/player_data/squad.h"
#include "testing/rules/currency_documents.h"

namespace client_data::inventory {

using network::cache::registry::CacheManager;
using network::core::status::RequestStatusCode;
using player::data::PlayerManager;
using test_kit::client_data::AnswerOf;
using test_kit::client_data::CallbackRecorder;
using test_kit::client_data::HeadlessLoop;
using test_kit::http::Reply;
using test_kit::player_data::Answer;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using R = InventoryRequests;
using PlayerMapListener = test_kit::cache::RecordingMapListener<PlayerManager::PlayerMap::Listener>;
using test_kit::inventory::CardList;
namespace kit = test_kit::inventory;
namespace Messages = ::Message::Services::InventoryItem;

inline const std::string BOOST_TEAM_PATH = "/api/inventoryitem/boostteam";
inline const std::string SPECIAL_ABILITY_PATH = "/api/inventoryitem/usespecialabilitycard";
inline const std::string MERGE_PATH = "/api/inventoryitem/mergedraftcard";
inline const std::string SELL_PATH = "/api/inventoryitem/sellcard/";

using test_kit::client_data::CallerOf;
using test_kit::client_data::Code;
template <class T>
std::vector<std::string> Guids(const std::vector<T>& cards) {
    std::vector<std::string> ids;
    for (const auto& card : cards) ids.push_back(card.GUID());
    return ids;
}

class InventoryRequestsTest : public kit::InventoryTest {
protected:
    InventoryRequestsTest();
    ~InventoryRequestsTest() override;
    void SetUp() override;
    void TearDown() override;
    static void ClearDocuments();

    std::shared_ptr<CardResponse> Energy(std::string id, CardRarity rarity);
    std::shared_ptr<CardResponse> Healing(std::string id, CardRarity rarity);
    std::shared_ptr<CardResponse> Match(std::string id, CardRarity rarity, MatchCardType type);
    // A mixed inventory: three energy boosters, a healing booster, two match
    // cards and a draft card, in this owned order.
    CardList Mixed();
    // "<code> <values>" of a status callback.
    int Status(const std::function<void(R::StatusCallback)>& request);
    std::shared_ptr<player::data::PlayerResponse> HeldPlayer(const std::string& id);

    // The user's team shows as FRANCE: its players are stored as Jean Dupont
    // of FRANCE (one player per alias fetch).
    void UseAliases();
    static std::string NameOf(const std::shared_ptr<player::data::PlayerResponse>& player);

    // Fetches the owned card list through a request.
    void Load();

    HeadlessLoop loop;
    std::shared_ptr<InventoryManager> manager;
};

inline std::shared_ptr<Messages::TeamBoostResponse> BoostAnswer(std::vector<std::string> used,
                                                         test_kit::player_data::PlayerList players) {
    auto answer = std::make_shared<Messages::TeamBoostResponse>();
    answer->UsedCards = std::make_shared<std::vector<std::optional<std::string>>>(used.begin(), used.end());
    answer->BoostedPlayers = std::make_shared<test_kit::player_data::PlayerList>(std::move(players));
    return answer;
}

class PackRequestsTest : public InventoryRequestsTest {
protected:
    PackRequestsTest();
    ~PackRequestsTest() override;
    void SetUp() override;
    void TearDown() override;
    // Serves pack `id` owned by the user at its own read.
    std::shared_ptr<kit::PackResponse> ServePack(const std::string& id);
    // An opened player with skills, as the player cards need.
    std::shared_ptr<::Message::Services::Player::PlayerResponse> OpenedPlayer(std::string_view id);
    std::vector<std::string> PackGuids(const std::vector<CardPackDataContainer>& packs);
    using Opened = std::tuple<RequestStatus, R::CardList, CardPackDataContainer>;
    Opened Open(const std::string& id);
    // The presentation as "<kind> <id or amount>" lines.
    static std::vector<std::string> Shown(const R::CardList& cards);
};

}  // namespace client_data::inventory
