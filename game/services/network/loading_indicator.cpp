/*
 * Supplies the counting indicator and picks the one to drive, looking up the bound view on each
 * call so that a view bound later takes over.
 */
#include "game/services/network/loading_indicator.h"

namespace game::services::network {

void CountingLoadingIndicator::Show(std::string_view requestName) {
    ++count_;
    requestName_ = requestName;
}

void CountingLoadingIndicator::Hide() {
    count_ = 0;
    requestName_.clear();
}

std::shared_ptr<LoadingIndicator> CurrentLoadingIndicator() {
    if (auto bound = LoadingIndicatorBinding::Get()) return bound;
    static const auto counting = std::make_shared<CountingLoadingIndicator>();
    return counting;
}

}  // namespace game::services::network
