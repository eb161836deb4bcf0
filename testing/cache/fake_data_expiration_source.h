#pragma once
// A data-expiration source for tests: binds itself while it lives (restoring
// the previous binding after), answers each read with the next scripted
// outcome, or the default one once the script is used up, and counts reads.

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "network/cache/dynamic_data/data_expiration_source.h"

namespace test_kit::cache {

class FakeDataExpirationSource {
public:
    using Read = network::cache::dynamic_data::DataExpirationsRead;
    using Expirations = std::vector<network::cache::dynamic_data::DataExpiration>;

    FakeDataExpirationSource() : impl_(std::make_shared<Impl>()) {
        previous_ = network::cache::dynamic_data::DataExpirationSource::Bind(impl_);
    }
    ~FakeDataExpirationSource() { network::cache::dynamic_data::DataExpirationSource::Bind(std::move(previous_)); }
    FakeDataExpirationSource(const FakeDataExpirationSource&) = delete;
    FakeDataExpirationSource& operator=(const FakeDataExpirationSource&) = delete;

    static Read Success(Expirations expirations) {
        return Read{network::core::status::RequestStatus::SUCCESS, std::move(expirations)};
    }
    static Read Failure(network::core::status::RequestStatus status = network::core::status::RequestStatus::FAIL) {
        return Read{std::move(status), std::nullopt};
    }

    void Push(Read read) {
        std::lock_guard lock(impl_->mutex);
        impl_->script.push_back(std::move(read));
    }
    // Success without a list at first.
    void SetDefault(Read read) {
        std::lock_guard lock(impl_->mutex);
        impl_->fallback = std::move(read);
    }
    std::size_t CallCount() const {
        std::lock_guard lock(impl_->mutex);
        return impl_->calls;
    }

private:
    struct Impl final : network::cache::dynamic_data::IDataExpirationSource {
        mutable std::mutex mutex;
        std::deque<Read> script;
        Read fallback{network::core::status::RequestStatus::SUCCESS, std::nullopt};
        std::size_t calls = 0;

        platform::async::Task<Read> GetDataExpirationsAsync() override {
            Read read;
            {
                std::lock_guard lock(mutex);
                ++calls;
                read = fallback;
                if (!script.empty()) {
                    read = std::move(script.front());
                    script.pop_front();
                }
            }
            return platform::async::Task<Read>::FromResult(std::move(read));
        }
    };

    std::shared_ptr<Impl> impl_;
    std::shared_ptr<network::cache::dynamic_data::IDataExpirationSource> previous_;
};

}  // namespace test_kit::cache
