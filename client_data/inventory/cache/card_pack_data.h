#pragma once
// CardPackData: the cached record of one card pack, keyed by the pack id,
// whether the user owns it, the shop sells it or a reward promises it. It
// turns the record into the pack's display record: the translated name and
// description with the pack's own numbers filled in, the currency resources
// as coins and cash for the user's league, the card counts, and the user's
// team look and skill for the player previews.
//
// - Fetch: GetPack of the default inventory-item routing; a bulk read asks
//   for all its ids in one call.
// - Validity: no condition of its own; the configured "CardPackData" expiry
//   applies, otherwise the record stays until cleared or replaced.
// - The operations keep no state: every answer is built from the current
//   record and the configurations given.
//
// The class name stays "CardPackData": the configured data expirations look
// records up by it. Records are made through MakeEntry.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "client_data/inventory/records/card_pack_data_container.h"
#include "client_data/player/containers/container_configs.h"
#include "client_data/values/vkd_range.h"
#include "common/reflection/type_info.h"
#include "common/swizzle/swizzle.h"
#include "network/cache/dynamic_data/keyed_data.h"
#include "network/cache/owner_group/cache_instances.h"
#include "network/config/team/team_document.h"
#include "network/core/messages/shared.h"
#include "network/core/status/request_status.h"
#include "network/messages/inventory_item/packs.h"
#include "network/rules/currency/game_account_utils.h"
#include "platform/async/task.h"

namespace client_data::inventory {

using network::core::status::RequestStatus;
using PackResponse = ::Message::Services::InventoryItem::PackResponse;
using PackResourcesList =
    ::common::reflection::Array<std::shared_ptr<::Message::Services::InventoryItem::PackResources>>;
using PackCardsList =
    ::common::reflection::Array<std::shared_ptr<::Message::Services::InventoryItem::PackCards>>;
// Named values filled into translated texts.
using DynamicValues =
    ::common::reflection::Array<std::shared_ptr<::Message::Shared::StringKeyValue>>;

class CardPackData final : public network::cache::dynamic_data::DynamicDataId<PackResponse> {
    using Base = network::cache::dynamic_data::DynamicDataId<PackResponse>;

public:
    // The translation map, the player, league, team and pack documents, all
    // fetched by the caller.
    using Configs = common::swizzle::Swizzle<
        player::containers::TranslationMap, player::containers::PlayerDocument,
        player::containers::LeagueDocument, std::shared_ptr<const ::Config::TeamConfig>,
        PlayerPreview::PackDocument>;
    using ContainerRead = std::pair<RequestStatus, CardPackDataContainer>;
    using RangeRead = std::pair<RequestStatus, values::VKDRange>;
    using Rewards = std::tuple<RequestStatus, PackResourcesList, PackCardsList>;

    // Keyed by the pack id, empty; with `requestImmediately` it starts
    // fetching once made.
    CardPackData(const network::cache::entry::EntryConstruction& c,
                 std::optional<std::string> identifier, bool requestImmediately = false);
    // Keyed by the pack id, holding `initial`.
    CardPackData(const network::cache::entry::EntryConstruction& c,
                 std::optional<std::string> identifier, std::shared_ptr<PackResponse> initial);

    // The pack's display record. Checks in the order pack record, account
    // document, currency amounts, the user's team record, its average skill,
    // and answers the first failure with an unassigned container (401 when
    // nobody is signed in). `includeDefaultCards` goes to the container.
    platform::async::Task<ContainerRead> GetCardPackDataContainerAsync(Configs configs,
                                                                       bool includeDefaultCards);
    // From the largest count of every group and the smallest of the groups
    // without conditions; (0, 0) with a failing read.
    platform::async::Task<RangeRead> GetCardRange();
    // The record's resources and card groups with the read's status,
    // whatever it is; none without a record.
    platform::async::Task<Rewards> GetResourceAndCardRewards();

    // "num_coins", "num_cash", "num_cards" (each range's minimum) and
    // "num_players", in decimal digits, then the custom pairs in order.
    static DynamicValues GetDynamicValues(const values::VKDRange& coin,
                                          const values::VKDRange& cash,
                                          const values::VKDRange& cards, std::int32_t players,
                                          const DynamicValues& customPairs);
    // The four fixed pairs alone.
    static DynamicValues GetDynamicValuesFromContents(const values::VKDRange& coin,
                                                      const values::VKDRange& cash,
                                                      const values::VKDRange& cards,
                                                      std::int32_t players);

protected:
    GetResponseByRequestData DefaultComm() const override;

private:
    struct Bodies;
};

class CardPackUtils {
public:
    // (status, coins, cash)
    using CashCoin = std::tuple<RequestStatus, std::uint32_t, std::uint32_t>;

    CardPackUtils() = delete;

    // The resources without conditions converted for the user's current
    // league and summed, each sum held at the 32-bit maximum. The league is
    // read only for a daily-salary resource; when it cannot be read (401
    // when nobody is signed in) that status answers with 0 and 0.
    static platform::async::Task<CashCoin> GetCashCoinRanges(
        network::rules::GameAccountUtils::ConversionConfig configs, PackResourcesList resources);
};

}  // namespace client_data::inventory

KLD_CACHE_ID_DATA(extern, ::client_data::inventory::PackResponse);
