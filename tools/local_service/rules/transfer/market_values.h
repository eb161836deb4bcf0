#pragma once
// A player's public values as the market shows them: an auction's player and
// a signed scout result's snapshot.

#include <memory>

#include "network/config/player/player_document.h"
#include "network/messages/player/marketplace.h"
#include "network/messages/player/player_response.h"

namespace tools::local_service::rules {

std::shared_ptr<::Message::Services::Player::PlayerAuctionValues> MarketValuesOf(
    const std::shared_ptr<::Message::Services::Player::PlayerResponse>& player,
    const std::shared_ptr<const ::Config::PlayerConfig>& document);

}  // namespace tools::local_service::rules
