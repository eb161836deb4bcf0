#pragma once
// The loading indicator that the network manager drives from the request
// tracker's events. Its view comes later and binds itself here; until then
// the counting default stands in.
//
// The tracker raises OnRequestTriggered again with the next request's name
// when the oldest of several finishes, and OnRequestFinished once the last
// has: Show may come many times before one Hide.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "common/singleton/binding.h"

namespace game::services::network {

class LoadingIndicator {
public:
    virtual ~LoadingIndicator() = default;

    // Shows the indicator for `requestName` (or renames it when shown).
    virtual void Show(std::string_view requestName) = 0;
    virtual void Hide() = 0;
};

// Counts the shows since the last hide: shown while the count is above 0.
// Main thread only, like the manager.
class CountingLoadingIndicator final : public LoadingIndicator {
public:
    void Show(std::string_view requestName) override;
    void Hide() override;

    bool IsShown() const noexcept { return count_ > 0; }
    std::size_t Count() const noexcept { return count_; }
    // The name of the last show; empty once hidden.
    const std::string& RequestName() const noexcept { return requestName_; }

private:
    std::size_t count_ = 0;
    std::string requestName_;
};

using LoadingIndicatorBinding = common::singleton::Binding<LoadingIndicator>;

// The bound indicator, or the process's counting default.
std::shared_ptr<LoadingIndicator> CurrentLoadingIndicator();

}  // namespace game::services::network
