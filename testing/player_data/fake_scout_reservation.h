#pragma once
// A scout reservation for player tests: answers every check with the
// scripted status (SUCCESS until set) and counts the checks. Safe from any
// thread.

#include <atomic>
#include <mutex>
#include <utility>

#include "client_data/player/data/player_data.h"

namespace test_kit::player_data {

class FakeScoutReservation final : public ::client_data::player::data::IScoutReservation {
public:
    using RequestStatus = network::core::status::RequestStatus;

    explicit FakeScoutReservation(RequestStatus status = RequestStatus::SUCCESS) : status_(std::move(status)) {}

    void SetStatus(RequestStatus status) {
        std::lock_guard lock(mutex_);
        status_ = std::move(status);
    }
    int Checks() const { return checks_.load(); }

    platform::async::Task<RequestStatus> HasResponseAsync() override {
        ++checks_;
        std::lock_guard lock(mutex_);
        return platform::async::Task<RequestStatus>::FromResult(status_);
    }

private:
    mutable std::mutex mutex_;
    RequestStatus status_;  // guarded by mutex_
    std::atomic<int> checks_{0};
};

}  // namespace test_kit::player_data
