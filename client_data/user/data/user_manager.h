#pragma once
// The game accounts the client holds: one UserData entry per account id in
// the process-wide user map, and the signed-in user's entry.

#include <memory>

#include "client_data/user/data/user_data.h"
#include "network/cache/map/dynamic_data_map.h"
#include "network/cache/owner_group/cache_instances.h"

namespace client_data::user {

class UserManager {
public:
    using UserMap = network::cache::map::DynamicDataMap<UserData, Message::Services::GameAccount::GameAccountResponse>;

    UserManager() = delete;

    // Made on first use (safe under concurrent first uses) with the map's
    // default creator; it lives to the end of the process, and logout clears
    // its entries with every other cache.
    static const std::shared_ptr<UserMap>& Users();
    // The entry of the signed-in id, made on first use; null while nobody is
    // signed in.
    static std::shared_ptr<UserData> MyUser();
};

}  // namespace client_data::user

KLD_CACHE_ID_MAP(extern, ::client_data::user::UserData, ::Message::Services::GameAccount::GameAccountResponse);
