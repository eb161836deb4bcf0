#pragma once
// The comfort level of each playing position for one player.

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "common/reflection/type_info.h"
#include "network/config/player/player_document.h"
#include "network/core/enums/player.h"
#include "network/messages/player/record_parts.h"
#include "network/messages/player/skill.h"

namespace network::rules {

class PlayingPositionComforts {
public:
    using Comfort = ::Message::Services::Player::PlayingPositionComfort;
    // Never changed once made: FlagDirty drops the array instead.
    using ComfortArray = std::vector<std::shared_ptr<const Comfort>>;
    using Skills = ::common::reflection::Array<std::shared_ptr<::Message::Services::Player::Skill>>;

    // Stores its arguments; nothing is computed yet.
    PlayingPositionComforts(std::shared_ptr<const ::Config::PlayerConfig> config,
                            std::function<::Enum::Services::Player::PlayingPosition()> mainPlayingPositionFunc,
                            Skills skills);

    // One comfort per playing position (ten), main position first, then by
    // average; computed on the first read after creation or FlagDirty, from
    // the skills as they are then. A failed computation keeps nothing.
    //
    // The object sits on cached player records that many request bodies read
    // at once, so the array is computed at most once under a small lock.
    std::shared_ptr<const ComfortArray> Value() const;
    void FlagDirty();

private:
    std::shared_ptr<const ComfortArray> Calculate() const;

    std::shared_ptr<const ::Config::PlayerConfig> config_;
    std::function<::Enum::Services::Player::PlayingPosition()> mainPlayingPositionFunc_;
    Skills skills_;
    mutable std::mutex lock_;
    mutable std::shared_ptr<const ComfortArray> value_;
};

}  // namespace network::rules
