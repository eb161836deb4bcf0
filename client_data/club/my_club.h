#pragma once
// The signed-in user's club record for request bodies that need it.

#include <memory>

#include "client_data/club/club_manager.h"
#include "platform/errors/errors.h"

namespace client_data::club {

// Nobody signed in (or a sign-out since the request's check) leaves none,
// which fails the body.
inline std::shared_ptr<ClubData> RequireMyClub() {
    std::shared_ptr<ClubData> club = ClubManager::MyClub();
    if (!club) throw platform::errors::InvalidOperationError("Nobody is signed in");
    return club;
}

}  // namespace client_data::club
