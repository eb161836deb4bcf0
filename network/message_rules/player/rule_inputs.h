#pragma once
// The inputs of the player rules: a present record and the player document
// out of its one-value Swizzle, or ArgumentNullError naming what is absent.

#include <memory>
#include <string_view>

#include "common/swizzle/swizzle.h"
#include "network/config/player/player_document.h"
#include "platform/errors/errors.h"
#include "platform/errors/need.h"

namespace Message::Services::Player::rule_inputs {

using platform::errors::Need;

inline const ::Config::PlayerConfig& Document(
    const ::common::swizzle::Swizzle<std::shared_ptr<const ::Config::PlayerConfig>>& config) {
    return Need(::Config::PlayerConfigExtensions::PlayerConfig(config), "config");
}

}  // namespace Message::Services::Player::rule_inputs
