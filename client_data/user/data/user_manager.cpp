#include "client_data/user/data/user_manager.h"

#include "client_data/callbacks/my_identifier.h"

namespace client_data::user {

const std::shared_ptr<UserManager::UserMap>& UserManager::Users() {
    // Never destroyed: entries are used until the process ends, also while
    // static objects are torn down.
    static const auto* const users = new std::shared_ptr<UserMap>(std::make_shared<UserMap>());
    return *users;
}

std::shared_ptr<UserData> UserManager::MyUser() { return callbacks::MyIdentifier::MyData(*Users()); }

}  // namespace client_data::user

KLD_CACHE_ID_MAP(, ::client_data::user::UserData, ::Message::Services::GameAccount::GameAccountResponse);
