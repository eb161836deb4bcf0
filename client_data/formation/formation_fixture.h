#pragma once
// The fixture of the line-up request tests: the signed-in user "me" over the
// cache fixture, and the user's players cached in given slots.

#include <memory>
#include <string_view>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/player/data/player_manager.h"
#include "network/core/enums/player.h"
#include "network/messages/player/player_response.h"
#include "testing/player_data/cached_data_fixture.h"

namespace client_data::formation::test {

class FormationTest : public test_kit::player_data::CachedDataTest {
protected:
    using Slot = ::Enum::Services::Player::FormationSlot;
    using PlayerResponse = ::Message::Services::Player::PlayerResponse;

    void SetUp() override {
        CachedDataTest::SetUp();
        callbacks::MyIdentifier::Set(Id("me"));
    }
    void TearDown() override {
        callbacks::MyIdentifier::Clear();
        CachedDataTest::TearDown();
    }
    // Player `name` of the user's team in `slot`, cached.
    std::shared_ptr<PlayerResponse> Cache(std::string_view name, Slot slot) {
        auto player = Player(name, Id("me"));
        player->FormationSlot = slot;
        player::data::PlayerManager::Players()->AddOrRefreshData(player);
        return player;
    }
    // The cached response of player `name`; null when none.
    std::shared_ptr<PlayerResponse> Held(std::string_view name) {
        std::shared_ptr<player::data::PlayerData> player;
        std::shared_ptr<PlayerResponse> held;
        if (player::data::PlayerManager::Players()->TryGet(Id(name), player)) player->TryGetCachedResponse(held);
        return held;
    }
    Slot CachedSlot(std::string_view name) {
        const auto held = Held(name);
        return held ? held->FormationSlot : Slot::NONE;
    }
};

}  // namespace client_data::formation::test
