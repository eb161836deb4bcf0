#pragma once
// Developer requests: give cash, give coins, restore all players of the
// signed-in user. The services must refuse these calls in production, and
// only builds with KLD_DEVELOPER_REQUESTS have them. And placeholder
// requests that answer random values at once.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/reflection/class_desc.h"
#include "network/core/requests/request_many.h"
#include "network/core/status/request_status.h"
#include "network/messages/player/player_record.h"

namespace client_data::debug {

using network::core::status::RequestStatus;

#ifdef KLD_DEVELOPER_REQUESTS
// What the restore request needs of the team and player data, which sit
// above this layer: the team data binds the alias step, the player data the
// store step.
class PlayerRestoreSteps {
public:
    using PlayerResponse = Message::Services::Player::PlayerResponse;
    using PlayersRequest = network::core::requests::RequestMany<std::shared_ptr<PlayerResponse>>;
    using Players = common::reflection::Array<std::shared_ptr<PlayerResponse>>;

    virtual ~PlayerRestoreSteps() = default;
    // Attaches the player-alias step to the unsent request and returns it.
    virtual std::shared_ptr<PlayersRequest> WithAliases(std::shared_ptr<PlayersRequest> request) = 0;
    // Adds or refreshes the returned players in the player cache. Runs under
    // the store guard (unless a logout's clear came after the request
    // started), so it is short and never waits.
    virtual void AddOrRefreshData(const Players& players) = 0;
};

// Binds the steps process-wide (null unbinds) and returns the previous ones.
// Unbound, the restore is sent without aliases and nothing is stored.
std::shared_ptr<PlayerRestoreSteps> BindPlayerRestoreSteps(std::shared_ptr<PlayerRestoreSteps> steps);

class DebugRequests {
public:
    using Callback = std::function<void(RequestStatus)>;

    DebugRequests() = delete;

    // Each needs a signed-in user (401 otherwise, and nothing is sent) and
    // answers with the call's status.
    static void RequestCreateMoreCash(Callback callback);
    static void RequestCreateMoreCoins(Callback callback);
    static void RequestRestoreAllPlayers(Callback callback);
};

#endif  // KLD_DEVELOPER_REQUESTS

// Each answers SUCCESS and a random value at once, on the calling thread.
class TempTestRequests {
public:
    TempTestRequests() = delete;

    // 0 to 254.
    static void RequestGetRandomByte(const std::function<void(RequestStatus, std::uint8_t)>& callback);
    // 0 to 999.
    static void RequestGetRandomInt(const std::function<void(RequestStatus, std::int32_t)>& callback);
    // A fraction in [0, 1) times an integer from 0 to 999.
    static void RequestGetRandomFloat(const std::function<void(RequestStatus, float)>& callback);
    static void RequestGetRandomDouble(const std::function<void(RequestStatus, double)>& callback);
    // An integer from 0 to 1 that is 1.
    static void RequestGetRandomBool(const std::function<void(RequestStatus, bool)>& callback);
    // 7 to 19 characters of codes 65 to 121; the length bound is drawn again
    // before every character.
    static void RequestGetRandomString(const std::function<void(RequestStatus, std::string)>& callback);
    static void SetupTemporaryData() {}
};

}  // namespace client_data::debug
