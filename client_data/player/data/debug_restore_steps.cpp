/*
 * Hands the player data's alias step and store step to the developer restore request through one
 * shared adapter object. Everything below the includes drops out of a build that does not define
 * KLD_DEVELOPER_REQUESTS.
 */
#include "client_data/player/data/debug_restore_steps.h"

#include <memory>
#include <utility>

#include "client_data/debug/debug_requests.h"
#include "client_data/player/data/player_calls.h"

#ifdef KLD_DEVELOPER_REQUESTS

namespace client_data::player::data {

namespace {

class RestoreSteps final : public debug::PlayerRestoreSteps {
public:
    std::shared_ptr<PlayersRequest> WithAliases(std::shared_ptr<PlayersRequest> request) override {
        return detail::WithAliases(std::move(request));
    }
    // The request runs this under the store guard.
    void AddOrRefreshData(const Players& players) override { detail::AddOrRefreshPlayers(players); }
};

}  // namespace

void BindDebugRestoreSteps() {
    // A function-local static is built once, on the first call, so repeated binding passes the
    // same stateless object.
    static const auto steps = std::make_shared<RestoreSteps>();
    (void)debug::BindPlayerRestoreSteps(steps);
}

}  // namespace client_data::player::data

#endif  // KLD_DEVELOPER_REQUESTS
