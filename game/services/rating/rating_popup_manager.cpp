/*
 * Adds each request to a process-wide count and writes a debug line, without showing anything.
 */
#include "game/services/rating/rating_popup_manager.h"

#include "common/logging/logger.h"

namespace game::services::rating {

namespace {
// A plain integer without a lock, so it relies on single-threaded use.
std::size_t requests = 0;
}

void RatingPopupManager::TryShowRatingPopup() {
    ++requests;
    common::logging::Logger::LogDebug("Rating popup - no rating dialog on this client");
}

std::size_t RatingPopupManager::Requests() noexcept { return requests; }

void RatingPopupManager::ResetRequests() noexcept { requests = 0; }

}  // namespace game::services::rating
