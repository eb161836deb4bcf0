#pragma once
// Which simulator cluster the signed-in game account should prefer. The
// updater asks the simulator address of the environment with an HTTP client
// of its own and reports the answer to the game-account service: after each
// successful fetch while someone is signed in, and on each change of the
// signed-in id once a cluster is known; after a logout nothing is reported.
// The fetch and the report are detached and never retried; a failed fetch
// keeps the previous cluster.
//
// Threads: a fetch ends on a worker, the signed-in id's events arrive on the
// thread that sets it. Both ids sit under one lock; a report is built under
// it and sent after it is released.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "common/singleton/singleton.h"
#include "network/core/requests/request.h"
#include "network/messages/game_account/game_account.h"
#include "platform/time/time_span.h"

namespace client_data::user {

class PreferredSimulatorClusterUpdater final : public common::singleton::Singleton<PreferredSimulatorClusterUpdater> {
    friend class common::singleton::Singleton<PreferredSimulatorClusterUpdater>;

public:
    using ReportRequest = Message::Services::GameAccount::GameAccountPreferredSimulatorClusterRequest;

    static constexpr std::int32_t HTTP_CLIENT_TIMEOUT_SECONDS = 10;

    // An updater beside the process-wide one, for tests: its client gives up
    // after `timeout` and trusts the roots in `extraCaFile` beside the
    // system's. Like the instance it hears the signed-in id at once and
    // follows it until destroyed.
    PreferredSimulatorClusterUpdater(platform::time::TimeSpan timeout, std::string extraCaFile);
    ~PreferredSimulatorClusterUpdater() override;

    // Reads the simulator address of the current environment once and starts
    // the update with it; returns at once. A later change of environment
    // starts nothing.
    void UpdatePreferredSimulatorClusterInBackground();
    // Sends GetPreferredSimulatorCluster(uri) detached.
    void UpdatePreferredSimulatorClusterInBackground(std::string uri);

    // An unsent status-only request whose send is the fetch: a GET of `uri`.
    // SUCCESS stores the answer's cluster and reports; 400 when the HTTP
    // client refuses the address, 0 without an answer in time or with a
    // status outside 200-299, 705 (with an ERROR line holding the text) when
    // the answer names no cluster.
    std::shared_ptr<network::core::requests::Request<>> GetPreferredSimulatorCluster(std::string uri);

    // Sends the report detached when both ids are known.
    void TryReportPreferredSimulatorClusterDetachedUsingCurrentState();
    // The report message of the current ids; false (and none) when either is missing.
    bool TryCreateGameAccountPreferredSimulatorClusterRequest(std::shared_ptr<ReportRequest>& request) const;

    // The last cluster received; none before the first successful fetch.
    std::optional<std::string> PreferredSimulatorClusterId() const;
    // The signed-in game account as last heard; none when signed out.
    std::optional<std::string> MyGameAccountId() const;

private:
    struct State;
    class IdentifierListener;

    // The process-wide instance: HTTP_CLIENT_TIMEOUT_SECONDS and the system's roots.
    PreferredSimulatorClusterUpdater();
    void Initialize() override;
    void Listen();

    // Shared with the fetches under way and the listener, which may outlive
    // a test's updater.
    std::shared_ptr<State> state_;
    std::shared_ptr<IdentifierListener> listener_;
};

}  // namespace client_data::user
