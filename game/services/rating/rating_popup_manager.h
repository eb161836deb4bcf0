#pragma once
// RatingPopupManager: asks the user to rate the app after a good moment.
// This client has no store rating dialog, so it shows nothing; it counts
// the requests so the screens that ask can be checked.
//
// Main thread only.

#include <cstddef>

namespace game::services::rating {

class RatingPopupManager {
public:
    RatingPopupManager() = delete;

    static void TryShowRatingPopup();
    // The requests since the last reset.
    static std::size_t Requests() noexcept;
    static void ResetRequests() noexcept;
};

}  // namespace game::services::rating
