#pragma once
// The player-restore steps of the team and player data, recorded: the alias
// step as "aliases <state of the request>" ("unsent" or "sent") and the store
// step as "store <number of players>". Users link client_data_debug; only
// builds with KLD_DEVELOPER_REQUESTS have it.

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "client_data/debug/debug_requests.h"

#ifdef KLD_DEVELOPER_REQUESTS

namespace test_kit::client_data {

class FakePlayerRestoreSteps final : public ::client_data::debug::PlayerRestoreSteps {
public:
    // Binds a new fake until Unbind.
    static std::shared_ptr<FakePlayerRestoreSteps> Bind() {
        auto fake = std::make_shared<FakePlayerRestoreSteps>();
        fake->previous_ = ::client_data::debug::BindPlayerRestoreSteps(fake);
        return fake;
    }
    void Unbind() { ::client_data::debug::BindPlayerRestoreSteps(std::move(previous_)); }

    std::shared_ptr<PlayersRequest> WithAliases(std::shared_ptr<PlayersRequest> request) override {
        Record(std::string("aliases ") + (request->HasSent() ? "sent" : "unsent"));
        return request;
    }
    void AddOrRefreshData(const Players& players) override {
        Record("store " + std::to_string(players == nullptr ? 0 : players->size()));
    }

    std::vector<std::string> Calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }

private:
    void Record(std::string call) {
        std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
    }

    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
    std::shared_ptr<::client_data::debug::PlayerRestoreSteps> previous_;
};

}  // namespace test_kit::client_data

#endif  // KLD_DEVELOPER_REQUESTS
