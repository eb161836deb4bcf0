#pragma once
// NetworkManager: joins the data layer to the frame loop. A SceneSingleton of
// the base scene's managers, woken after the event and login managers.
//
// Its set-up (Initiated) sets the environment to PRODUCTION, adds the client
// version as a constant A/B tag of the access token, records the version for
// the token requests and asks the config service which environment this
// version uses, sets the request tracker's time-out, subscribes the loading
// indicator to the request-tracking events, installs its status step in the
// pump, and binds itself as the central status policy and as the login
// manager's server-status slot. Its end takes these bindings back.
//
// Every frame (OnUpdate) it runs the pump's frame. The status step reads the
// statuses of the queued callbacks into CurrentServerStatus; a required new
// version (426) or maintenance (503) signs the user out, once until the data
// layer's OnLogout arrives, and ends that tick.
//
// Main thread only, like every manager.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client_data/pump/data_layer_pump.h"
#include "client_data/rewards/records/reward_content_data_container.h"
#include "game/framework/core/singleton/scene_singleton.h"
#include "game/services/network/server_status.h"
#include "network/core/enums/club.h"
#include "network/core/status/request_status.h"
#include "platform/time/time_span.h"

namespace game::services::network {

using ::network::core::status::RequestStatus;
using ::network::core::status::RequestStatusCode;

struct NetworkManagerSettings {
    static constexpr float DEFAULT_LOADING_INDICATOR_TIMEOUT_SECONDS = 20.0f;

    // The application's version, sent to the services.
    std::string clientVersion;
    // The request tracker's time-out: a request older than this stops
    // counting for the loading indicator.
    float loadingIndicatorTimeoutSeconds = DEFAULT_LOADING_INDICATOR_TIMEOUT_SECONDS;
    // The pump to drive; none: one of its own. A given pump outlives the
    // manager.
    client_data::pump::DataLayerPump* pump = nullptr;
};

class NetworkManager final : public framework::core::singleton::SceneSingleton<NetworkManager> {
public:
    using Exceptions = std::vector<RequestStatusCode>;
    using RefreshCallback = std::function<void(bool)>;
    using TransferCreateAuctionResponseCode = ::Enum::Services::Club::TransferCreateAuctionResponseCode;

    // A server-status refresh unanswered this long resets the HTTP client.
    static constexpr platform::time::TimeSpan SERVER_UNRESPONSIVE_RESET =
        platform::time::TimeSpan(5 * platform::time::TimeSpan::kTicksPerSecond);

    explicit NetworkManager(NetworkManagerSettings settings);

    // The instance's server status; DEFAULT without an instance.
    static ServerStatus CurrentServerStatus();

    // The central status policy. True for a success (200 to 299, 600 to 699)
    // or a code among `exceptions`. Otherwise false, after unlocking the top
    // bar and logging the status as an error; once the first loading has
    // completed it also resets the active tutorials and, unless a connection
    // loss is being handled or the code is 0 or 401, tells the user.
    bool HandleRequestStatus(const RequestStatus& status, const Exceptions& exceptions = {});
    // The same; the currency popup repeats `instantCashExchangeCallback`
    // after an instant currency exchange.
    bool HandleRequestStatus(const RequestStatus& status, std::function<void()> instantCashExchangeCallback,
                             const Exceptions& exceptions = {});

    // The answer to listing a player on the transfer market: true for
    // SUCCESS. Any other code is logged ("Failed to list player: " and the
    // code's name) and explained in an error popup that takes the place of
    // the top popup: too many auctions, a squad too small, an injured
    // player, the player under analysis (named), else "please try again".
    static bool HandleTransferCreateAuctionResponseCode(TransferCreateAuctionResponseCode code);

    // What a reward claim answered. A failure goes to the status policy;
    // InsufficientSpace (701) is answered with the not-enough-space popup.
    // A reward that opened a pack freezes the top bar and shows the pack's
    // cards in the pack opening popup, which takes the follow-up's place;
    // any other success runs `refreshCallback` (may be empty).
    static void CheckHandleClaimReward(const RequestStatus& status,
                                       const client_data::rewards::records::RewardContentDataContainer& reward,
                                       std::function<void()> refreshCallback);
    // The same for the season pass: the cards show in its details popup's
    // reward claim window.
    static void HandleClaimReward(const RequestStatus& status,
                                  const client_data::rewards::records::RewardContentDataContainer& reward,
                                  std::function<void()> refreshCallback);

    // Asks the maintenance service for the server state and calls back with
    // true when the answer succeeds and no logout started meanwhile, else
    // false (a logout calls back at once: the status step's when it sends
    // it, any other on the data layer's OnLogout). Unless
    // forced, it is skipped, without a callback, while a logout, another
    // status check or a login request runs, or before the transition stack
    // is ready; a forced one runs beside a running check. Unanswered after
    // SERVER_UNRESPONSIVE_RESET, the shared HTTP client is reset once.
    void RefreshServerStatus(RefreshCallback callback, bool forced = false);

    // Called when the server status turns to CRITICAL_CONNECTION_ERROR, and
    // when it leaves that for DEFAULT again; empty functions unset them.
    void SetConnectionSlots(std::function<void()> connectionLost, std::function<void()> connectionResumed);

    // Set by the transition stack once it can open screens; ready until then.
    void SetTransitionStackReady(bool ready) noexcept { transitionStackReady_ = ready; }
    // Whether the logout sent by the status step still waits for OnLogout.
    bool IsLogoutInProgress() const noexcept { return logoutInProgress_; }

protected:
    void Initiated() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    class Policy;
    struct StatusCheck {
        std::uint64_t id;
        RefreshCallback callback;
        platform::time::TimeSpan start;
        bool httpClientReset = false;
    };

    enum class ClaimPopup { PACK_OPENING, SEASON_PASS_DETAILS };
    static void HandleClaim(const RequestStatus& status,
                            const client_data::rewards::records::RewardContentDataContainer& reward,
                            const std::function<void()>& refreshCallback, ClaimPopup popup);

    static void OnDataLayerLogout(RequestStatus status, bool forced);
    static void OnRequestTriggered(std::string name, bool isDiscrete);
    static void OnRequestFinished(bool isDiscrete);

    // The pump's status step: reads `statuses` (oldest first) and answers
    // whether the tick goes on.
    bool ReadRequestStatuses(const std::vector<RequestStatus>& statuses);

    void SendLogout();
    // Ends the status checks running now with false: a logout started.
    void EndStatusChecks();
    // Ends the status check `id` (when it still runs) with `answer`.
    void EndStatusCheck(std::uint64_t id, bool answer);
    void ResetUnresponsiveHttpClient();

    NetworkManagerSettings settings_;
    std::unique_ptr<client_data::pump::DataLayerPump> ownPump_;
    client_data::pump::DataLayerPump* pump_;
    ServerStatus serverStatus_ = ServerStatus::DEFAULT;
    bool logoutInProgress_ = false;
    bool transitionStackReady_ = true;
    // Running, oldest first: a forced check may start beside another.
    std::vector<StatusCheck> statusChecks_;
    std::uint64_t nextStatusCheckId_ = 0;
    std::shared_ptr<Policy> policy_;
    std::shared_ptr<framework::core::status_policy::RequestStatusPolicy> previousPolicy_;
    std::function<bool()> previousServerStatusSlot_;
    std::function<void()> connectionLost_;
    std::function<void()> connectionResumed_;
};

}  // namespace game::services::network
